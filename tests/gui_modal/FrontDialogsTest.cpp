// The front end's question screens, the options and the credits over a headless screen stack:
// what each button and key answers, which screens close themselves, the options' settings
// applied and stored at each change, and the credits' slides.
#include "Gui/modal/ConfirmRemoveResultsScreen.h"
#include "Gui/modal/ContinueSavedGameScreen.h"
#include "Gui/modal/CreditsScreen.h"
#include "Gui/modal/GameBreakScreen.h"
#include "Gui/modal/OptionsScreen.h"
#include "Gui/modal/SelectGameModeScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"

#include "base/config/ConfigValues.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Skin.h"
#include "popcap/SlideShow.h"
#include "popcap/Sounds.h"
#include "popcap/UserSettings.h"
#include "popcap/gui/ImageCheckButton.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/Slidebar.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/RecordingSounds.h"
#include "tests/support/ScreenSkins.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
using namespace tarvo::game::gui;

// An application whose mode switches take effect at once and are counted.
class ModeApp : public Sexy::SexyAppBase {
public:
    // Nothing is really switched: the flags are written where the tests and the options read the
    // mode, and the third argument is ignored.
    void SwitchScreenMode(bool windowed, bool is_3d, bool) override {
        mIsWindowed = windowed;
        mIs3D = is_3d;
        ++switches;
    }
    // Counts calls only. The tests also write the mode flags directly, and such a change leaves
    // this number alone.
    int switches = 0;
};

// The screen stack is declared last because it points at the widgets and the application: it is
// destroyed before them. The skins likewise follow the folder, the resources and the thumb picture
// they draw on.
class FrontDialogs : public ::testing::Test {
protected:
    // The pictures and the sound file come first, since the skins are made from them. A screen can
    // only be created once the skins exist.
    void SetUp() override {
        thumb.Create(4, 4);
        for (const char* slider : {"sound", "music"})
            resources.images[std::string("menu/options-screen/") + slider + "/thumb"] = &thumb;
        dir.write("measure.wav", test::make_wav(0.05));
        test::ScreenSkins::Files files;
        // The sliders 104 wide with a 4-pixel thumb: 100 pixels of travel.
        files.layout = "<menu><options-screen>"
                       "<sound position=\"10; 10\" dimensions=\"104; 20\"/>"
                       "<music position=\"10; 40\" dimensions=\"104; 20\"/>"
                       "</options-screen></menu>";
        // The sound's path is known only at run time, as it lies in the temporary folder, so the
        // skin text is put together here.
        files.skin = "<menu><options-screen><measuring-sound path=\"" + (dir / "measure.wav") +
                     "\"/></options-screen></menu>";
        skins = std::make_unique<test::ScreenSkins>(dir, &resources, files);
        // The user values are reached through a free function and outlive a single test, so they
        // are loaded again both here and in the teardown.
        popcap::user_config_values().load(dir / "none_user.cfg.xml");
        // The starting mode is set by hand and not through the switch, which keeps the switch
        // count at 0 for the tests that expect none.
        app.mIsWindowed = true;
        app.mIs3D = true;
        system.set_session_controller(boost::make_shared<SessionControllerBase>(&system, nullptr));
        system.calculate(0);
    }
    // The screens have to be gone before the skins they were built from. Popping only queues the
    // removal, and the step after it carries it out.
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        skins.reset();
        popcap::user_config_values().load(dir / "none_user.cfg.xml");
    }

    SessionControllerBase& controller() { return *system.session_controller(); }
    // A push is queued as well. A step of zero seconds puts the screen on the stack without
    // letting any time pass for it.
    void push(const boost::shared_ptr<screens::Screen>& screen) {
        controller().push_modal_screen(screen);
        system.calculate(0);
    }
    // Reads the pending stack, where a queued pop already shows. The confirmation test depends on
    // it: its callback asks before any step has applied the pop.
    bool on_stack(const screens::Screen* screen) {
        for (const screens::Screen* s : system.pending_stack())
            if (s == screen)
                return true;
        return false;
    }
    // Pressed and let go: the pair makes one click, so one answer is expected from it.
    static void click(popcap::BasicButton& button) {
        button.set_selected(true);
        button.set_selected(false);
    }
    // The marker keeps a key that was never stored apart from one stored with an empty text.
    std::string user_text(const std::string& key) {
        const popcap::ConfigAttribute* a = popcap::user_config_values().find(key);
        return a ? a->text() : "<missing>";
    }

    test::TempFolder dir;
    test::FakeSkinResources resources;
    // The resources hold this picture's address, so it has to live as long as they do.
    Sexy::MemoryImage thumb;
    std::unique_ptr<test::ScreenSkins> skins;
    ModeApp app;
    Sexy::WidgetManager widgets{&app};
    ScreenSystem system{&widgets, &app, nullptr, nullptr};
};

// Each answer screen's buttons in the order they are made, then Esc and Enter: the numbers
// reported, and the screen still open (its opener closes it). -1: the key answers nothing.
TEST_F(FrontDialogs, TheAnswerScreensReportTheirButtonIdsAndLeaveTheClosingToTheOpener) {
    std::vector<int> reported;
    // One recorder serves all three screens: their different button enumerations arrive as plain
    // numbers.
    auto record = [&](int id) { reported.push_back(id); };
    auto resume = ContinueSavedGameScreen::create(&system, record);
    auto menu = GameBreakScreen::create(&system, record);
    auto mode = SelectGameModeScreen::create(&system, record);
    // Esc repeats one of the buttons or is silent: 0 is the cancel of the saved game question, 1
    // the continue of the break menu, and the mode selection gives no answer.
    const struct {
        ScreenWithTextAndButtons* screen;
        std::vector<int> buttons;
        int esc;
    } cases[] = {
        {resume.get(),
         {ContinueSavedGameScreen::load_saved_game, 2, ContinueSavedGameScreen::cancel},
         0},
        {menu.get(),
         {GameBreakScreen::continue_game, GameBreakScreen::options, GameBreakScreen::exit},
         1},
        {mode.get(), {SelectGameModeScreen::campaign, 1, SelectGameModeScreen::back}, -1},
    };
    // The table is written with the enumerators, so renumbering them would pass unseen in the
    // loop. These three lines pin the actual values.
    EXPECT_EQ(cases[0].buttons, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(cases[1].buttons, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(cases[2].buttons, (std::vector<int>{0, 1, 2}));
    for (const auto& c : cases) {
        // The table holds bare pointers while the variables above own the screens. The empty
        // deleter lets the stack hold a screen without deleting it a second time.
        push(boost::shared_ptr<screens::Screen>(c.screen, [](screens::Screen*) {}));
        ASSERT_EQ(c.screen->button_count(), c.buttons.size());
        for (std::size_t i = 0; i < c.screen->button_count(); ++i) {
            // Cleared before every button, so the comparison proves exactly one report, not merely
            // that the number turned up.
            reported.clear();
            c.screen->on_button(i);
            EXPECT_EQ(reported, std::vector<int>{c.buttons[i]}) << c.screen->skin_path() << i;
        }
        reported.clear();
        c.screen->on_back();
        EXPECT_EQ(reported, c.esc < 0 ? std::vector<int>{} : std::vector<int>{c.esc})
            << c.screen->skin_path() << " Esc";
        reported.clear();
        c.screen->on_forward();
        EXPECT_TRUE(reported.empty()) << c.screen->skin_path() << " Enter";
        // A screen that closed itself would have queued its pop by now. The step applies it, so
        // the check after it would notice.
        system.calculate(0);
        EXPECT_TRUE(on_stack(c.screen)) << c.screen->skin_path();
        // The test closes the screen in the opener's place, and the next row starts on an empty
        // stack.
        controller().pop_screen();
        system.calculate(0);
    }
    // Without a callback a button does nothing.
    auto silent = SelectGameModeScreen::create(&system);
    // There is nothing to compare: the test passes if the call returns.
    silent->on_button(0);
}

// A confirmation closes itself before its callback runs; cancel only closes it.
TEST_F(FrontDialogs, TheResultsConfirmationClosesBeforeItsCallback) {
    auto screen = ConfirmRemoveResultsScreen::create(&system);
    std::vector<std::string> calls;
    // The stack is searched when the callback runs, not when it is set, so the word records the
    // order of closing and notifying.
    screen->set_notify([&] { calls.push_back(on_stack(screen.get()) ? "open" : "closed"); });
    // The same screen is pushed twice, cancelled first and then confirmed.
    for (const bool confirm : {false, true}) {
        push(screen);
        if (confirm)
            screen->on_forward();
        else
            screen->on_back();
        system.calculate(0);
        EXPECT_FALSE(on_stack(screen.get())) << confirm;
    }
    // One entry for two rounds: the cancelled one added nothing, and the confirmed one found the
    // screen already off the pending stack.
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
}

TEST_F(FrontDialogs, OptionsAnswerOkWithTheirButtonCancelWithEscAndNothingWithEnter) {
    std::vector<int> answers;
    auto options =
        OptionsScreen::create(&system, [&](OptionsScreen::ButtonId id) { answers.push_back(id); });
    push(options);
    click(options->ok_button());
    options->on_back();
    options->on_forward();
    // The OK click gave 0 and Esc gave 1. Enter came last and added nothing.
    EXPECT_EQ(answers, (std::vector<int>{0, 1}));
    // The cancel button exists but is not shown, so Esc is the way to that answer.
    EXPECT_FALSE(options->cancel_button().is_visible());
    system.calculate(0);
    EXPECT_TRUE(on_stack(options.get())) << "the opener closes the options";
    // The credits open over the options; Esc closes them again.
    click(options->credits_button());
    system.calculate(0);
    // The cast gives null if any other kind of screen is on top, and the assertion then ends the
    // test before the pointer is used.
    auto* credits = dynamic_cast<CreditsScreen*>(system.top_screen());
    ASSERT_NE(credits, nullptr);
    credits->on_back();
    system.calculate(0);
    EXPECT_EQ(system.top_screen(), options.get());
}

// On a machine without 3D the display runs 2D whatever the player stored: the button shows it
// off and disabled, and a volume change does not try the 3D display again.
TEST_F(FrontDialogs, WithoutThreeDTheAccelerationButtonIsUncheckedAndDisabled) {
    // The stored wish stays true in both rounds, so a difference between them can come only from
    // what the machine supports.
    popcap::user_config_values().set("screen/@acceleration_3d", true);
    for (const bool supported : {true, false}) {
        system.set_3d_supported(supported);
        // The running mode is made to agree with the support, as it would be after a start on such
        // a machine.
        app.mIs3D = supported;
        auto options = OptionsScreen::create(&system);
        EXPECT_EQ(options->acceleration_button().is_checked(), supported) << supported;
        EXPECT_EQ(options->acceleration_button().is_enabled(), supported) << supported;
        // A press at 42 moves the music to 40 and makes the options apply their settings. If they
        // asked for the stored 3D mode here, the unsupported round would count a switch.
        options->music_slider().MouseDown(2 + 40, 5, 0, 1);
        options->music_slider().MouseUp(2 + 40, 5, 0, 1);
        EXPECT_EQ(app.switches, 0) << supported;
    }
}

// Dragging changes the volume at every move; the measuring sound plays on the release only,
// and a click on the track is a press and a release.
TEST_F(FrontDialogs, TheSoundSliderChangesTheVolumeWhileDraggedAndSoundsOnRelease) {
    app.InitSoundManager();
    test::RecordingSounds sounds;
    auto options = OptionsScreen::create(&system);
    popcap::Slidebar& slider = options->sound_slider();
    // The thumb's left edge at x - 2 for a press at x.
    slider.MouseDown(2 + 20, 5, 0, 1);
    // The thumb's edge lands at 22 - 2 = 20 of the 100 pixels of travel, which is 20 percent.
    EXPECT_EQ(popcap::sounds_volume_percent(), 20);
    slider.MouseDrag(2 + 35, 5);
    EXPECT_EQ(popcap::sounds_volume_percent(), 35);
    // The stored value follows the drag before the button is let go, so storing does not wait for
    // the release.
    EXPECT_EQ(user_text("sound/@volume"), "35");
    slider.MouseDrag(2 + 60, 5);
    EXPECT_EQ(options->settings().sound_volume(), 60);
    EXPECT_TRUE(sounds.play_times("measure.wav").empty()) << "silent while dragged";
    // Released where the drag ended: the volume stays at 60 and only the sound is due.
    slider.MouseUp(2 + 60, 5, 0, 1);
    EXPECT_EQ(sounds.play_times("measure.wav").size(), 1u);
    slider.MouseDown(2 + 80, 5, 0, 1);
    slider.MouseUp(2 + 80, 5, 0, 1);
    // The press at 82 set 80 percent, and the release added the second play to the one after the
    // drag.
    EXPECT_EQ(sounds.play_times("measure.wav").size(), 2u);
    EXPECT_EQ(user_text("sound/@volume"), "80");
    // The music slider is silent.
    options->music_slider().MouseDown(2 + 10, 5, 0, 1);
    options->music_slider().MouseUp(2 + 10, 5, 0, 1);
    EXPECT_EQ(popcap::music_volume_percent(), 10);
    EXPECT_EQ(user_text("music/@volume"), "10");
    // Still the two plays of the sound slider, although the music slider was also pressed and
    // released.
    EXPECT_EQ(sounds.play_times("measure.wav").size(), 2u);
}

// Each check button switches at once and stores all five keys; Esc keeps what was changed.
TEST_F(FrontDialogs, TheCheckButtonsApplyAndStoreAtOnceAndEscKeepsThem) {
    // Without this the acceleration button could be disabled, and the change to 2D further down
    // would have nothing to work on.
    system.set_3d_supported(true);
    std::vector<int> answers;
    // This callback takes the opener's part and pops the options. The pop is queued, so the screen
    // stays valid while it is still answering.
    auto options = OptionsScreen::create(&system, [&](OptionsScreen::ButtonId id) {
        answers.push_back(id);
        controller().pop_screen();
    });
    push(options);
    EXPECT_FALSE(options->full_screen_button().is_checked()) << "the window is windowed";
    // Changing the check from code has the same effect as a player's click, so whoever only wants
    // to show a state must not go this way unguarded.
    options->full_screen_button().set_checked(true);
    EXPECT_FALSE(app.mIsWindowed) << "switched at once";
    EXPECT_EQ(app.switches, 1);
    EXPECT_EQ(user_text("screen/@full_screen"), "true");
    // Only the full screen setting was touched, yet the other four keys are there too: a change
    // writes the whole set.
    for (const char* key :
         {"screen/@acceleration_3d", "screen/@custom_cursors", "sound/@volume", "music/@volume"})
        EXPECT_NE(user_text(key), "<missing>") << key;
    options->acceleration_button().set_checked(false);
    EXPECT_FALSE(app.mIs3D);
    EXPECT_EQ(user_text("screen/@acceleration_3d"), "false");
    // Flipped from whatever it starts as, so the test does not depend on the default for the
    // cursors.
    options->custom_cursors_button().set_checked(!options->custom_cursors_button().is_checked());
    EXPECT_EQ(user_text("screen/@custom_cursors"),
              options->custom_cursors_button().is_checked() ? "true" : "false");
    EXPECT_EQ(app.mCustomCursorsEnabled, options->custom_cursors_button().is_checked())
        << "the switch the screen stack reads at every step for who draws the cursor";
    options->on_back();
    system.calculate(0);
    // The 1 is the cancel answer. It ends the dialog but takes back none of the changes made
    // before it.
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_FALSE(on_stack(options.get()));
    EXPECT_FALSE(app.mIsWindowed) << "no undo";
    EXPECT_EQ(user_text("screen/@full_screen"), "true");
}

// A mode changed elsewhere shows at the next step, without a switch or a write of its own.
TEST_F(FrontDialogs, TheFullScreenButtonFollowsTheWindowMode) {
    auto options = OptionsScreen::create(&system);
    push(options);
    // The stored value is made to disagree with the window on purpose. A button that followed the
    // store would stay unchecked, and one that wrote back would turn this into true.
    popcap::user_config_values().set("screen/@full_screen", false);
    app.mIsWindowed = false;
    // The step brings the button in line with the window. Had that run the button's usual change,
    // a switch would be counted below.
    system.calculate(0);
    EXPECT_TRUE(options->full_screen_button().is_checked());
    EXPECT_EQ(app.switches, 0);
    EXPECT_EQ(user_text("screen/@full_screen"), "false");
}

// Keeps the stack and folder of the other dialogs and only replaces the common skin, so that each
// test can describe its own slides.
class Credits : public FrontDialogs {
protected:
    // Has to run before the credits are created, which read the skin and the folder. A failed
    // assertion in here leaves only this helper, and the calling test goes on.
    void make_skin(const std::string& slides, int pictures) {
        skins->remake_common_skin("<menu><credits>" + slides + "</credits></menu>");
        for (int k = 0; k < pictures; ++k) {
            // Four pixels for the 2 by 2 picture. What they show does not matter, as the tests
            // count slides and read the fade.
            const std::uint32_t bits[4] = {0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu};
            const ImageLib::Image picture(2, 2, bits);
            dir.write("slides/slide" + std::to_string(k) + ".png", "");
            ASSERT_TRUE(ImageLib::WritePNGImage(dir / ("slides/slide" + std::to_string(k) + ".png"),
                                                &picture));
        }
    }
};

TEST_F(Credits, ASingleSlideCrossFadesIntoItself) {
    make_skin("<slides slide_time=\"1\" alpha_inc_time=\"0.5\" images_dir=\"" + (dir / "slides") +
                  "\"/>",
              1);
    auto credits = CreditsScreen::create(&system);
    ASSERT_EQ(credits->slides().slide_count(), 1);
    controller().push_screen(credits);
    // The two steps add up to 1.1 seconds and pass the slide time of 1 in the second one. The fade
    // starts there at alpha 0, and the 0.1 second left over is not counted into it.
    system.calculate(0.5f);
    system.calculate(0.6f);
    EXPECT_EQ(credits->slides().current(), 0);
    EXPECT_EQ(credits->slides().previous(), 0) << "the one slide follows itself";
    EXPECT_FLOAT_EQ(credits->slides().alpha(), 0);
}

TEST_F(Credits, WithoutSlideTimeThereAreNoSlides) {
    make_skin("<slides alpha_inc_time=\"0.5\" images_dir=\"" + (dir / "slides") + "\"/>", 1);
    // The folder does hold a picture, so it is the absent slide_time alone that brings the count
    // to 0.
    EXPECT_EQ(CreditsScreen::create(&system)->slides().slide_count(), 0);
}

} // namespace
