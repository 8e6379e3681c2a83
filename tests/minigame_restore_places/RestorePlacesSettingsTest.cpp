// The restore-places settings as read from "mini_games.xml" and the data prepared ahead of the
// game: the keys that are required in each mode, the items box and the mask.
#include "support/ImagesCache.h"
#include "support/MaskImage.h"
#include "tests/minigame_restore_places/RestorePlacesFixture.h"

namespace tarvo::test {
namespace {

using restore_places::RestorePlacesPrecomputeData;

// Settings are read here without a game being made: read() swaps in an XML text and loads the node
// into a fresh object, so a field whose key is absent shows its default. The log gathers over a
// whole test, so a check made after a second read counts the lines of both.
class RestorePlacesSettingsTest : public RestorePlacesFixture {
protected:
    RestorePlacesSettings read(const std::string& xml) {
        set_settings_xml(xml);
        RestorePlacesSettings s;
        load_settings(s, "test/places");
        return s;
    }
};

TEST_F(RestorePlacesSettingsTest, EveryKeyIsReadIntoItsField) {
    box = "position=\"10;20\" dimensions=\"300;200\"";
    // Replaces the default attributes entirely, so the success count has to be given again, and
    // the leading space keeps it apart from the attribute before it. The cursor for user input is
    // missing here because node() writes that one itself.
    extra = " iterations_success_need=\"3\" items_positions_mask=\"rp/mask\" items_dist_min=\"7\""
            " state_show_items_cursor_id=\"a\" state_iteration_complete_cursor_id=\"c\""
            " state_game_complete_cursor_id=\"d\"";
    permissible_error = 12.5f;
    const RestorePlacesSettings s = read(node(true));
    EXPECT_EQ(s.graphics_dir, "rp");
    EXPECT_EQ(s.background_path, "rp/background");
    EXPECT_EQ(s.texts_node, "generate_random");
    EXPECT_TRUE(s.generate_random());
    // The cursors are held in the order of the states: showing items, user input, iteration
    // complete, game complete.
    EXPECT_EQ(s.cursor_names, (std::array<std::string, 4>{"a", "hand", "c", "d"}));
    EXPECT_EQ(s.successes_needed, 3u);
    EXPECT_EQ(s.items_per_iteration, 2u);
    EXPECT_EQ(s.items_positions_mask, "rp/mask");
    // The box is kept as two corners, not as a position and a size: 10 + 300 gives x1 = 310 and 20
    // + 200 gives y1 = 220.
    EXPECT_EQ(s.items_box.x0, 10);
    EXPECT_EQ(s.items_box.y0, 20);
    EXPECT_EQ(s.items_box.x1, 310);
    EXPECT_EQ(s.items_box.y1, 220);
    EXPECT_EQ(s.items_dist_min, 7);
    // 12.5 and 0.5 are exact in binary, so the floats can be compared for equality.
    EXPECT_EQ(s.permissible_error, 12.5f);
    EXPECT_EQ(s.marks_showing_time, 0.5f);
    EXPECT_EQ(s.tries_text.style.font_id, "tries");
    EXPECT_EQ(s.tries_text.width, 400);
    EXPECT_EQ(s.complete_a3d_path(), "rp/complete.a3d");
    EXPECT_EQ(s.complete_1_a3d_path(), "rp/complete_1.a3d");
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

TEST_F(RestorePlacesSettingsTest, TheRandomModeAloneRequiresItsSuccessesAndDistance) {
    // Drops the success count, and the node never has a minimum distance of its own, so both keys
    // are absent and the fields keep their defaults of 2 and 20.
    extra = "";
    const RestorePlacesSettings random = read(node(true));
    EXPECT_EQ(random.successes_needed, 2u);
    EXPECT_EQ(random.items_dist_min, 20);
    EXPECT_EQ(log_count("Not exists value for: test/places/@iterations_success_need"), 1u);
    EXPECT_EQ(log_count("Not exists value for: test/places/@items_dist_min"), 1u);
    EXPECT_EQ(log_count("EXPECT"), 2u) << log_text();

    const RestorePlacesSettings normal = read(node(false));
    EXPECT_FALSE(normal.generate_random());
    EXPECT_EQ(normal.successes_needed, 2u);
    // The two lines are those of the random read above. An unchanged total shows that the normal
    // mode accepts the same absence silently.
    EXPECT_EQ(log_count("EXPECT"), 2u) << "nothing more for the normal mode: " << log_text();
}

TEST_F(RestorePlacesSettingsTest, MissingRequiredKeysAreLoggedAndABoxNeedsItsPosition) {
    // Dimensions without a position: the box stays empty and its dimensions are not read.
    const RestorePlacesSettings s =
        read("<mini_games><test><places><items_box dimensions=\"5\"/></places></test>"
             "</mini_games>");
    EXPECT_EQ(s.items_box.x0, 0);
    EXPECT_EQ(s.items_box.x1, 0);
    EXPECT_EQ(s.items_box.y1, 0);
    EXPECT_TRUE(s.items_positions_mask.empty());
    // One read has to report every one of these keys, so loading carries on after a missing key
    // instead of stopping at the first.
    for (const char* key : {"@graphics_dir", "@background_file_path", "@lang_xml_path",
                            "@items_num", "@permissible_error", "@user_marks_showing_time",
                            "tries_text_params/@font_id", "tries_text_params/@color",
                            "tries_text_params/@position", "tries_text_params/@dimensions"})
        EXPECT_EQ(log_count(std::string("Not exists value for: test/places/") + key), 1u) << key;
    EXPECT_EQ(log_count("items_box"), 0u);
    EXPECT_EQ(log_count("cursor_id"), 0u) << "the cursors are optional";
}

// Unlike a missing key, which is logged and leaves the default, a value that cannot be parsed
// throws.
TEST_F(RestorePlacesSettingsTest, ANumberThatIsNoNumberIsRefusedNamingTheFileAndKey) {
    for (const char* key : {"items_num", "permissible_error", "user_marks_showing_time"}) {
        // Only the key under test is present. The other required keys are missing, which is merely
        // logged, so the exception can come only from the bad number.
        set_settings_xml(std::string("<mini_games><test><places ") + key +
                         "=\"many\"/></test></mini_games>");
        RestorePlacesSettings s;
        try {
            load_settings(s, "test/places");
            ADD_FAILURE() << key << " read";
        } catch (const std::exception& e) {
            // The text is searched for anywhere in the message, so wording around the file and key
            // may change freely.
            EXPECT_NE(
                std::string(e.what()).find("mini_games.xml: test/places/@" + std::string(key)),
                std::string::npos)
                << e.what();
        }
    }
}

TEST_F(RestorePlacesSettingsTest, TheMaskIsMadeOnlyFromAPictureThatLoads) {
    // The bright block covers x 30 to 39 and y 20 to 29, which makes the 10 * 10 = 100 points
    // expected of the mask below.
    write_image("rp/mask", 40, 30,
                [](int x, int y) { return x >= 30 && y >= 20 ? 0xFFFFFFFFu : 0xFF000000u; });
    // An absent mask is a normal choice and stays silent, while a named picture that does not load
    // is reported once. Both leave the mask empty.
    const struct {
        const char* mask_attribute;
        bool made;
        std::size_t reports;
    } cases[] = {
        {"", false, 0},
        {" items_positions_mask=\"rp/mask\"", true, 0},
        {" items_positions_mask=\"rp/none\"", false, 1},
    };
    for (const auto& c : cases) {
        extra =
            std::string(" iterations_success_need=\"2\" items_dist_min=\"3\"") + c.mask_attribute;
        RestorePlacesSettings s = read(node(true));
        // Counted before computing, so that each case is charged only with its own reports.
        const std::size_t before = log_count("Could not load items_positions_mask = rp/none");
        RestorePlacesPrecomputeData data;
        data.compute(&s);
        EXPECT_EQ(bool(data.mask), c.made) << c.mask_attribute;
        EXPECT_EQ(log_count("Could not load items_positions_mask = rp/none") - before, c.reports)
            << c.mask_attribute;
        if (data.mask) {
            // The distance comes from the settings' items_dist_min, which was set to 3 above.
            EXPECT_EQ(data.mask->m_dist_min, 3);
            EXPECT_EQ(data.mask->m_points.size(), 100u) << "the bright block's pixels";
        }
        // The background and both completions wait in the data's cache.
        EXPECT_TRUE(data.cache().has_image("rp/background"));
        EXPECT_EQ(data.cache().animations_num(), 3u);
    }
}

TEST_F(RestorePlacesSettingsTest, SettingsOfAnotherKindPrepareNothing) {
    // A plain base object stands for the settings of some other game. The data has to notice the
    // wrong type, log it once and leave the mask empty.
    game::lib::MiniGameSettingsBase other;
    RestorePlacesPrecomputeData data;
    data.compute(&other);
    EXPECT_FALSE(data.mask);
    EXPECT_EQ(log_count("EXPECT: settings"), 1u);
}

} // namespace
} // namespace tarvo::test
