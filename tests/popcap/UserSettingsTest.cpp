// The player's settings in the user store: a first run writes the defaults, the application
// file can change the defaults of new players only, a hand-edited value that does not convert
// reads as its default, and saving applies the screen mode and writes the five keys.
#include "popcap/UserSettings.h"

#include "base/log/Log.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/ScreenSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;
using game::UserSettings;
using game::UserSettingsHolder;
using popcap::ConfigValues;

// Opening of each settings file the tests write; load_app and load_user add the body and the
// closing root tag.
const char* const header = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n";

// The two value stores are shared by the whole process, so SetUp and TearDown both point them at
// files that don't exist, and no test sees the values of another. The members are built in the
// order declared: the screen system needs the widget manager and the application, and is destroyed
// before them.
class UserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_reset_log("", "");
        // Fresh stores: the application file with the given defaults, no user file.
        popcap::app_config_values().load(dir / "none.cfg.xml");
        popcap::user_config_values().load(dir / "none_user.cfg.xml");
    }
    void TearDown() override {
        popcap::app_config_values().load(dir / "none.cfg.xml");
        popcap::app_config_values().sync_values();
        popcap::user_config_values().load(dir / "none_user.cfg.xml");
    }
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it; the failure is
    // recorded and the test goes on.
    void load_app(const std::string& body) {
        dir.write("app.cfg.xml", header + body + "</root>\r\n");
        ASSERT_TRUE(popcap::app_config_values().load(dir / "app.cfg.xml"));
        popcap::app_config_values().sync_values();
    }
    void load_user(const std::string& body) {
        dir.write("user.cfg.xml", header + body + "</root>\r\n");
        ASSERT_TRUE(popcap::user_config_values().load(dir / "user.cfg.xml"));
    }
    // A key that is absent gives a readable text, so the comparison fails with a message instead
    // of reading through a null pointer.
    std::string user_text(const std::string& key) {
        const popcap::ConfigAttribute* a = popcap::user_config_values().find(key);
        return a ? a->text() : "<missing>";
    }

    test::TempFolder dir;
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    popcap::ScreenSystem system{&widgets, &app};
};

// Nothing is saved here: load alone puts the defaults into the store, as text.
TEST_F(UserSettingsTest, AFirstRunWritesTheDefaultsIntoTheUserStore) {
    load_app("");
    UserSettingsHolder holder;
    UserSettings::load(holder, &system);
    EXPECT_TRUE(holder->full_screen());
    EXPECT_TRUE(holder->acceleration_3d());
    EXPECT_TRUE(holder->custom_cursors());
    EXPECT_EQ(holder->sound_volume(), 50);
    EXPECT_EQ(holder->music_volume(), 50);
    EXPECT_EQ(user_text("screen/@full_screen"), "true");
    EXPECT_EQ(user_text("screen/@acceleration_3d"), "true");
    EXPECT_EQ(user_text("screen/@custom_cursors"), "true");
    EXPECT_EQ(user_text("sound/@volume"), "50");
    EXPECT_EQ(user_text("music/@volume"), "50");
}

// Without a user file the default of 30 is taken; once the user file says 70, the 30 no longer
// counts.
TEST_F(UserSettingsTest, TheApplicationFileChangesTheDefaultOfNewPlayersOnly) {
    load_app("  <user_config_defaults\r\n    music_volume=\"30\"/>\r\n");
    {
        UserSettingsHolder holder;
        UserSettings::load(holder, &system);
        EXPECT_EQ(holder->music_volume(), 30);
    }
    load_user("  <music\r\n    volume=\"70\"/>\r\n");
    UserSettingsHolder holder;
    UserSettings::load(holder, &system);
    EXPECT_EQ(holder->music_volume(), 70);
}

// The fallback is the application file's 40, not the built-in 50. Truth values have no such
// fallback: "yes" converts, and gives false.
TEST_F(UserSettingsTest, AHandEditedValueThatDoesNotConvertReadsAsItsDefault) {
    load_app("  <user_config_defaults\r\n    sound_volume=\"40\"/>\r\n");
    load_user("  <sound\r\n    volume=\"loud\"/>\r\n  <music\r\n    volume=\"12\"/>\r\n"
              "  <screen\r\n    full_screen=\"1\"\r\n    acceleration_3d=\"yes\"/>\r\n");
    UserSettingsHolder holder;
    ASSERT_NO_THROW(UserSettings::load(holder, &system));
    EXPECT_EQ(holder->sound_volume(), 40);
    EXPECT_EQ(user_text("sound/@volume"), "40") << "repaired for the next save";
    EXPECT_EQ(holder->music_volume(), 12);
    EXPECT_TRUE(holder->full_screen()) << "\"1\" is true";
    EXPECT_FALSE(holder->acceleration_3d()) << "any other text is false";
}

// A number out of range is not treated like text that does not convert: 140 becomes 100, not the
// default of 50.
TEST_F(UserSettingsTest, VolumesOutsideZeroToAHundredAreTakenAtTheNearestEnd) {
    const struct {
        const char* sound;
        const char* music;
        int want_sound, want_music;
    } cases[] = {{"-40", "140", 0, 100}, {"0", "100", 0, 100}, {"101", "-1", 100, 0}};
    for (const auto& c : cases) {
        load_user(std::string("  <sound\r\n    volume=\"") + c.sound +
                  "\"/>\r\n  <music\r\n    volume=\"" + c.music + "\"/>\r\n");
        UserSettingsHolder holder;
        UserSettings::load(holder, &system);
        EXPECT_EQ(holder->sound_volume(), c.want_sound) << c.sound;
        EXPECT_EQ(holder->music_volume(), c.want_music) << c.music;
        // Loading also hands the volumes to the application, as fractions: 100 becomes 1.0.
        EXPECT_DOUBLE_EQ(app.mSfxVolume, c.want_sound / 100.0) << c.sound;
        EXPECT_DOUBLE_EQ(app.mMusicVolume, c.want_music / 100.0) << c.music;
        EXPECT_EQ(user_text("sound/@volume"), std::to_string(c.want_sound));
        EXPECT_EQ(user_text("music/@volume"), std::to_string(c.want_music));
    }
    // A default of the application file outside the range is taken the same way.
    load_app("  <user_config_defaults\r\n    music_volume=\"-40\"/>\r\n");
    // The last case left the music volume at 0 in the user store. Without this reset that 0 would
    // be read, and the check below would pass without the default of -40 being used.
    popcap::user_config_values().load(dir / "none_user.cfg.xml");
    UserSettingsHolder holder;
    UserSettings::load(holder, &system);
    EXPECT_EQ(holder->music_volume(), 0);
}

TEST_F(UserSettingsTest, SavingAppliesTheScreenModeAndWritesTheKeys) {
    load_app("");
    load_user("  <screen\r\n    full_screen=\"false\"\r\n    acceleration_3d=\"false\"\r\n"
              "    custom_cursors=\"false\"/>\r\n");
    // The application starts in the opposite mode, so both checks after the save need a real
    // change.
    app.mIsWindowed = false;
    app.mIs3D = true;
    UserSettingsHolder holder;
    UserSettings::load(holder, &system);
    holder->save();
    EXPECT_TRUE(app.mIsWindowed);
    EXPECT_FALSE(app.mIs3D);
    EXPECT_FALSE(system.custom_cursors());

    // Only one setting changes; the second save must keep the others, including the volume that
    // the user file never named.
    holder->set_full_screen(true);
    holder->save();
    EXPECT_FALSE(app.mIsWindowed);
    EXPECT_EQ(user_text("screen/@full_screen"), "true");
    EXPECT_EQ(user_text("screen/@acceleration_3d"), "false");
    EXPECT_EQ(user_text("sound/@volume"), "50");
}

} // namespace
