// The carving game on the mini-game harness: its settings, the pattern's targets, stamps on and
// off the board, layered stamps, a missing mark, the completion check's cases as the game sees
// them, the game cursor and the board as drawn in the multiplying mode.
#include "minigames/Carving/Carving.h"

#include "base/config/ConfigValues.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/minigame_carving/CarvingPictures.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace tarvo::test {
namespace {

using carving::Carving;
using carving::CarvingSettings;
using Points = std::vector<math::Point2<int>>;

// Plays whole carving games without a real screen. SetUp writes the standard pictures and
// settings, begin loads the settings and makes a game from them, and stamp sends clicks in board
// coordinates. The tests then read the recorded marks, the pixels and change counts of the upper
// and shadow layers, or the drawn frame. A test that needs other pictures or settings must replace
// them after SetUp and before begin, which is where they are read.
class CarvingTest : public CarvingPictures<MiniGameHarness> {
protected:
    void SetUp() override {
        MiniGameHarness::SetUp();
        write_pictures();
        set_settings_xml(settings_xml());
    }
    // Makes new settings and a new game on each call, so a second call within a test starts again
    // without the earlier marks. The returned reference holds until the next begin or
    // game.reset(). When loading throws, game keeps what it held before.
    Carving& begin() {
        settings = boost::make_shared<CarvingSettings>();
        load_settings(*settings, "test/carving");
        // The cursor is only a flag here, and each call of the setter is counted. Both functions
        // are in place before start hands the settings to the game. They capture the fixture,
        // which owns the game.
        settings->set_cursor_functions([this] { return cursor_shown; },
                                       [this](bool shown) {
                                           cursor_shown = shown;
                                           ++cursor_changes;
                                       });
        game = std::make_unique<Carving>();
        start(*game, settings);
        return *game;
    }
    // A click with instrument i on a board point.
    void stamp(int i, int x, int y) {
        // The instrument is chosen first because the click stamps with the current one. It stays
        // chosen for later plain clicks.
        game->set_instrument(i);
        click(board_x + x, board_y + y);
    }
    // One stamp on each of the pattern's marks, carried to the board by the scale.
    void stamp_pattern(int scale = 1) {
        // With a scale of 2 the mark at (30, 15) is stamped at (60, 30).
        stamp(0, 5 * scale, 5 * scale);
        stamp(0, 20 * scale, 10 * scale);
        stamp(1, 30 * scale, 15 * scale);
    }
    // A wrong index throws from at() instead of reading past the list; a negative one turns into a
    // huge index and throws as well.
    std::size_t marks(int i) const { return game->marks().at(std::size_t(i)).size(); }
    // Rows lie one after another, width pixels each. The point is not checked against the image.
    static std::uint32_t pixel(Sexy::MemoryImage* image, int x, int y) {
        return image->GetBits()[y * image->GetWidth() + x];
    }
    std::uint32_t upper(int x, int y) const { return pixel(game->layer_upper(), x, y); }
    std::uint32_t shadow(int x, int y) const { return pixel(game->layer_shadow(), x, y); }
    // Both layers' change counts, to tell that a click left them alone.
    std::pair<int, int> changes() const {
        return {game->layer_upper()->GetBitsChangedCount(),
                game->layer_shadow()->GetBitsChangedCount()};
    }

    boost::shared_ptr<CarvingSettings> settings;
    std::unique_ptr<Carving> game;
    // Starts visible. Some tests set it to false directly, which does not add to cursor_changes.
    bool cursor_shown = true;
    int cursor_changes = 0;
};

TEST_F(CarvingTest, SettingsReadEveryKeyAndTheInstrumentsUpToTheFirstGap) {
    // The two points are written differently on purpose: the unit after the 7 and the space before
    // the 4 must not disturb the numbers. instrument_3 is present but must not be read, since
    // counting stops at the missing instrument_2.
    set_settings_xml("<mini_games><test><carving graphics_dir=\"g\" "
                     "layer_upper_relative_path=\"u\" layer_lower_relative_path=\"l\" "
                     "layers_pos=\"12;7px\" original_pos=\"-3; 4\" error_dist_max=\"2.5\">"
                     "<instruments><instrument_0 cursor_shift=\"1;2\"/>"
                     "<instrument_1 cursor_shift=\"3;4\"/><instrument_3 cursor_shift=\"5;6\"/>"
                     "</instruments></carving><bare/></test></mini_games>");
    CarvingSettings s;
    load_settings(s, "test/carving");
    EXPECT_EQ(s.graphics_dir, "g");
    EXPECT_EQ(s.layer_upper_relative_path, "u");
    EXPECT_EQ(s.layer_lower_relative_path, "l");
    EXPECT_EQ(s.layers_pos, math::Point2<int>(12, 7));
    EXPECT_EQ(s.original_pos, math::Point2<int>(-3, 4));
    EXPECT_FLOAT_EQ(s.error_dist_max, 2.5f);
    EXPECT_EQ(s.instruments, (Points{{1, 2}, {3, 4}})) << "instrument_2 is missing: the end";
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();

    // A node without any keys still loads and gives empty or zero values. The missing points are
    // logged, while the missing folder name is not.
    CarvingSettings bare;
    load_settings(bare, "test/bare");
    EXPECT_EQ(bare.graphics_dir, "");
    EXPECT_EQ(bare.error_dist_max, 0.0f);
    EXPECT_TRUE(bare.instruments.empty());
    EXPECT_EQ(bare.layers_pos, math::Point2<int>(0, 0));
    EXPECT_EQ(log_count("Not exists value for: test/bare/@layers_pos"), 1u) << log_text();
    EXPECT_EQ(log_count("Not exists value for: test/bare/@original_pos"), 1u);
    EXPECT_EQ(log_count("Not exists value for: test/bare/@graphics_dir"), 0u);
}

TEST_F(CarvingTest, TheTargetsArePatternPixelsAboveAlpha100ColumnByColumn) {
    // Replaces the standard pattern before begin reads it. 0x65 is alpha 101, just above the
    // limit, and 0x64 is alpha 100, just not.
    write_image("cv/instrument_0_marks_orig", 40, 20, [](int x, int y) -> std::uint32_t {
        if ((x == 3 && y == 8) || (x == 9 && y == 1) || (x == 9 && y == 4))
            return 0x65FFFFFF;
        return x == 6 && y == 6 ? 0x64FFFFFF : 0;
    });
    begin();
    ASSERT_EQ(game->targets().size(), 2u);
    // The order shows the scan: x runs outside and y inside. Row by row, (9, 1) would come before
    // (3, 8).
    EXPECT_EQ(game->targets()[0], (Points{{3, 8}, {9, 1}, {9, 4}})) << "(6, 6) has alpha 100 only";
    EXPECT_EQ(game->targets()[1], (Points{{30, 15}}));
    EXPECT_EQ(game->instrument(), 0);
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

TEST_F(CarvingTest, AMissingOrMisfitPatternAndMissingLayersAreReported) {
    std::filesystem::remove("cv/instrument_1_marks_orig.png");
    // The picture is opaque all over, so each of its 10 x 10 pixels becomes a target, although the
    // pattern it belongs to is 40 x 20.
    write_image("cv/instrument_0_marks_orig", 10, 10, 0xFF000000);
    std::filesystem::remove("cv/lower.png");
    // All three faults are reported in the log and the game is made all the same.
    begin();
    EXPECT_EQ(log_count("EXPECT: Could not load: cv/instrument_1_marks_orig"), 1u) << log_text();
    EXPECT_EQ(log_count("EXPECT: image_size(*image) == image_size(*m->original)"), 1u);
    EXPECT_EQ(log_count("EXPECT: m->layer_upper && m->layer_lower"), 1u);
    EXPECT_EQ(game->targets()[0].size(), 100u) << "a misfit pattern still gives its targets";
    EXPECT_TRUE(game->targets()[1].empty());
    EXPECT_TRUE(game->layer_shadow()) << "the shadow layer follows the upper one";
}

TEST_F(CarvingTest, ClicksThatStampNothing) {
    struct Case {
        const char* what;
        int instrument;
        int x, y; // screen
    };
    // The board covers x 0 to 39 and y 0 to 19, so 40 and 20 are the first positions off it. The
    // settings define instruments 0 and 1 only, which makes 2 the first index out of range.
    const Case cases[] = {
        {"left of the board", 0, board_x - 1, board_y + 5},
        {"at the right edge", 0, board_x + 40, board_y + 5},
        {"at the bottom edge", 0, board_x + 5, board_y + 20},
        {"no such instrument", 2, board_x + 5, board_y + 5},
        {"a negative instrument", -1, board_x + 5, board_y + 5},
    };
    begin();
    const auto before = changes();
    for (const Case& c : cases) {
        game->set_instrument(c.instrument);
        // The cases hold screen positions, so they are clicked directly and not through stamp,
        // which would add the board's corner again.
        click(c.x, c.y);
        EXPECT_EQ(marks(0) + marks(1), 0u) << c.what;
        EXPECT_EQ(changes(), before) << c.what;
    }
    // A click that stamps nothing must not put the tutor off either.
    EXPECT_EQ(tutor_postpones, 0);
}

TEST_F(CarvingTest, AStampCutsTheMaskAndPressesItsShadowOnceAPoint) {
    begin();
    stamp(0, 5, 5);
    EXPECT_EQ(marks(0), 1u);
    EXPECT_EQ(tutor_postpones, 1);
    EXPECT_EQ(upper(5, 5), 0x00C0A080u) << "the mask's opaque middle cuts right through";
    // The layer's new alpha is 255 less the mask's: 255 - 0x80 = 0x7F at the sides and 255 - 0xFF
    // = 0 in the middle. Only the alpha changes, so the wood's colour can still be compared.
    EXPECT_EQ(upper(4, 4), 0x7FC0A080u) << "half cut around it, the colour kept";
    EXPECT_EQ(upper(7, 5), upper_wood);
    EXPECT_EQ(shadow(6, 6), shadow0);
    // The shadow layer is white wherever nothing was pressed. The mark covers 4 to 6 in both
    // directions, so (7, 7) is the first clear pixel on the diagonal.
    EXPECT_EQ(shadow(7, 7), 0xFFFFFFFFu);

    const auto once = changes();
    // A repeated point is dropped before it does anything: no second mark, no change notice and no
    // tutor delay. Without this, a double click would leave one mark too many and spoil the game.
    stamp(0, 5, 5);
    EXPECT_EQ(marks(0), 1u) << "the same point again";
    EXPECT_EQ(changes(), once);
    EXPECT_EQ(tutor_postpones, 1);

    stamp(0, 6, 5);
    EXPECT_EQ(marks(0), 2u) << "one pixel beside it";
    EXPECT_EQ(tutor_postpones, 2);
    EXPECT_EQ(upper(7, 5), 0x7FC0A080u);
    // The second mask covers 5 to 7 and has only its half cut at (5, 5). The lower alpha wins, so
    // the hole is not filled up again.
    EXPECT_EQ(upper(5, 5), 0x00C0A080u) << "the deeper cut stays";
}

TEST_F(CarvingTest, AStampOverTheBoardsEdgeChangesOnlyThePixelsOnIt) {
    begin();
    const auto before = changes();
    // No instrument is chosen first: a new game starts with instrument 0. Its mask covers -1 to 1
    // here, and just the part from 0 on is written.
    click(board_x, board_y); // the 3 x 3 mask reaches one pixel past the corner
    EXPECT_EQ(marks(0), 1u);
    EXPECT_EQ(upper(0, 0), 0x00C0A080u);
    EXPECT_EQ(upper(1, 1), 0x7FC0A080u);
    EXPECT_EQ(upper(2, 0), upper_wood);
    EXPECT_EQ(shadow(1, 0), shadow0);
    // Told once per layer.
    EXPECT_EQ(changes(), (std::pair<int, int>(before.first + 1, before.second + 1)));

    // The mask now reaches over the other two sides, to x = 40 and y = 20. Without clipping, x =
    // 40 would land at the start of the next row.
    click(board_x + 39, board_y + 19); // the far corner
    EXPECT_EQ(upper(39, 19), 0x00C0A080u);
    EXPECT_EQ(upper(38, 18), 0x7FC0A080u);
    EXPECT_EQ(shadow(38, 19), shadow0);
}

TEST_F(CarvingTest, AStampOverAnEarlierOneKeepsTheLowerAlphaAndTheDarkerChannels) {
    begin();
    stamp(0, 5, 5);
    // Instrument 1's 2 x 2 mark at (5, 5) covers (4..5, 4..5): alpha 255 - 200.
    stamp(1, 5, 5);
    EXPECT_EQ(marks(1), 1u) << "another instrument's index";
    EXPECT_EQ(upper(5, 5), 0x00C0A080u) << "the deeper cut of instrument 0";
    // 255 - 200 = 55 = 0x37, which is below the 0x7F that instrument 0 left there.
    EXPECT_EQ(upper(4, 4), 0x37C0A080u) << "instrument 1 cuts deeper than the half cut";
    EXPECT_EQ(upper(6, 6), 0x7FC0A080u) << "outside instrument 1's mark";
    // The darker value is taken channel by channel, so the result, 40 60 40, is a colour that
    // neither mark has by itself.
    EXPECT_EQ(shadow(4, 4), 0xFF406040u) << "the darker of (80, 60, 40) and (40, A0, C0)";
    EXPECT_EQ(shadow(6, 6), shadow0);

    // A stamp wholly over deeper cuts and darker shadows tells neither layer.
    stamp(1, 6, 7);
    stamp(1, 7, 6);
    // The two stamps above covered (5..6, 6..7) and (6..7, 5..6), and the one at (5, 5) covered
    // (5, 5). Together they already hold all four pixels of the next stamp.
    const auto covered = changes();
    stamp(1, 6, 6); // (5..6, 5..6)
    EXPECT_EQ(marks(1), 4u);
    // The mark is recorded although no pixel changes, so marks and change counts must not be taken
    // for each other.
    EXPECT_EQ(changes(), covered);
}

TEST_F(CarvingTest, AMissingMarkCountsTheStampButLeavesTheBoard) {
    // Only the shadow is taken away. The mask is still there, yet without its partner it cuts
    // nothing.
    std::filesystem::remove("cv/Instrument_1/mark_shadow.png");
    begin();
    const auto before = changes();
    stamp(1, 30, 15);
    EXPECT_EQ(marks(1), 1u);
    EXPECT_EQ(changes(), before);
    EXPECT_EQ(log_count("EXPECT: mark_mask && mark_shadow"), 1u) << log_text();
    // The remaining targets of instrument 0 are stamped to show that completion compares the
    // recorded marks with the targets and does not look at the layers' pixels.
    stamp(0, 5, 5);
    stamp(0, 20, 10);
    EXPECT_TRUE(game->is_complete()) << "the counted mark matches its target";
}

TEST_F(CarvingTest, OneStampOnEveryTargetCompletesAndAnExtraOneNeverDoes) {
    begin();
    EXPECT_FALSE(game->is_complete());
    stamp(0, 20, 10);
    // One off in both directions is a distance of 1.41, inside the tolerance of 1.5. The stamp at
    // (4, 4) below lies as far from (5, 5).
    stamp(1, 29, 14); // within 1.5 of (30, 15)
    EXPECT_FALSE(game->is_complete());
    stamp(0, 4, 4);
    EXPECT_TRUE(game->is_complete());
    // All the targets are still matched, but instrument 0 now has three marks for two targets.
    stamp(0, 30, 2);
    EXPECT_FALSE(game->is_complete()) << "a stamp cannot be taken back";
    // A frame later the answer is the same, so the surplus mark is not dropped with time.
    frame();
    EXPECT_FALSE(game->is_complete());
}

// A board without a layer to cut or a mark to match would be complete at once: refused when
// read or made, naming the file and the key.
TEST_F(CarvingTest, ABoardWithNothingToCarveIsRefusedNamingTheFileAndTheKey) {
    // Swaps the folder in the standard settings. It relies on settings_xml writing
    // graphics_dir="cv" in just this form; if the text is not found, replace throws
    // std::out_of_range.
    const auto with_folder = [](const std::string& folder) {
        std::string xml = settings_xml();
        const std::string from = "graphics_dir=\"cv\"";
        return xml.replace(xml.find(from), from.size(), "graphics_dir=\"" + folder + "\"");
    };
    // In turn: no instruments at all, a folder without pictures, and a tolerance below its range.
    const struct {
        std::string xml;
        const char* error;
    } cases[] = {
        {settings_xml("error_dist_max=\"1.5\"", ""),
         "mini_games.xml: test/carving/@graphics_dir: \"cv\" gives no layer"},
        {with_folder("missing"),
         "mini_games.xml: test/carving/@graphics_dir: \"missing\" gives no layer"},
        {settings_xml("error_dist_max=\"-1\""),
         "mini_games.xml: test/carving/@error_dist_max: \"-1\" lies outside 0..10000"},
    };
    for (const auto& c : cases) {
        set_settings_xml(c.xml);
        try {
            begin();
            ADD_FAILURE() << "made: " << c.xml;
        } catch (const std::runtime_error& e) {
            // rfind from position 0 tests for a prefix, so the message may go on after the
            // expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
        // Loading can throw before a game is made, or making it can throw afterwards. In the
        // second case the half-made game is still here and must not count as won.
        if (game) {
            EXPECT_FALSE(game->is_complete());
        }
        // Otherwise the next case could find this game in the check above.
        game.reset();
    }
}

TEST_F(CarvingTest, AnInstrumentWithoutTargetsNeedsNoMarksAndTakesNone) {
    // Without its pattern picture instrument 1 has an empty target list. No marks then match no
    // targets, so instrument 0 alone decides, until a stamp of instrument 1 makes one mark too
    // many.
    std::filesystem::remove("cv/instrument_1_marks_orig.png");
    begin();
    stamp(0, 5, 5);
    stamp(0, 20, 10);
    EXPECT_TRUE(game->is_complete());
    stamp(1, 10, 10);
    EXPECT_FALSE(game->is_complete());
}

TEST_F(CarvingTest, LayersTwiceThePatternsSizeLookForTheTargetsTwiceAsFar) {
    // Doubles the two layers only; the pattern and its marks stay 40 x 20. The target (5, 5) is
    // therefore looked for at (10, 10), about 7 pixels from a stamp at (5, 5).
    write_pictures(80, 40);
    begin();
    stamp_pattern();
    EXPECT_FALSE(game->is_complete()) << "at the pattern's own points";

    // Stamps cannot be taken back, so the second half needs a new game.
    begin();
    stamp_pattern(2);
    EXPECT_TRUE(game->is_complete());
}

TEST_F(CarvingTest, AZeroToleranceNeverMatches) {
    set_settings_xml(settings_xml("error_dist_max=\"0\""));
    begin();
    // These stamps lie exactly on the targets, at distance 0. They still fail, so a mark must be
    // nearer than the tolerance, not just as near.
    stamp_pattern();
    EXPECT_FALSE(game->is_complete());
}

TEST_F(CarvingTest, WithoutItsScreenTheGameCursorIsGivenBackAndNoInstrumentDrawn) {
    begin();
    // Hides the cursor behind the game's back. Drawing then has to show it again, even with the
    // mouse over the board, because the harness gives the game no owner screen.
    cursor_shown = false;
    move(board_x + 5, board_y + 5);
    draw(200, 100);
    EXPECT_TRUE(cursor_shown);
    EXPECT_GE(log_count("EXPECT: settings().owner_screen"), 1u);
    EXPECT_EQ(drawn(board_x + 5, board_y + 5), upper_wood) << "no cursor picture, no preview";

    cursor_shown = false;
    // Taken after the flag was set by hand, so the one change counted below comes from destroying
    // the game.
    const int before = cursor_changes;
    game.reset();
    EXPECT_TRUE(cursor_shown) << "the game gives the hidden cursor back as it goes";
    EXPECT_EQ(cursor_changes, before + 1);
}

TEST_F(CarvingTest, TheBoardAfterTwoStampsIsDrawnThroughItsShadowLayer) {
    begin();
    stamp(0, 5, 5);
    stamp(1, 20, 10);
    // Takes the mouse off the board before the picture is read.
    move(0, 0);
    draw(200, 100);
    EXPECT_EQ(drawn(0, 0), backdrop);
    EXPECT_EQ(drawn(10, 10), pattern_ink);
    EXPECT_EQ(drawn(board_x + 10, board_y + 2), upper_wood) << "white multiplies to nothing";
    // The middle of instrument 0's mark: the lower layer times (80, 60, 40).
    EXPECT_EQ(drawn(board_x + 5, board_y + 5), 0xFF200C04u);
    // Around it the half cut mixes the layers, then the shadow darkens them.
    const std::uint32_t half = drawn(board_x + 4, board_y + 5);
    // The masks leave the red channel alone. Half upper and half lower wood gives about 0x80, and
    // the shadow's 0x80 halves that to about 0x40. The two bounds, 0xC0 for bare wood and 0x20 for
    // the full cut, leave room for rounding.
    EXPECT_LT(half & 0xFF0000, upper_wood & 0xFF0000);
    EXPECT_GT(half & 0xFF0000, 0x200000u);
    // Instrument 1's even mark covers (19..20, 9..10).
    for (const auto& [x, y] : Points{{19, 9}, {20, 10}})
        EXPECT_NE(drawn(board_x + x, board_y + y), upper_wood) << x << ", " << y;
    // One pixel left, right and below: an even mark has no middle pixel and lies towards the top
    // left of the clicked point.
    for (const auto& [x, y] : Points{{18, 10}, {21, 10}, {20, 11}})
        EXPECT_EQ(drawn(board_x + x, board_y + y), upper_wood) << x << ", " << y;

    // The developers' dots, added on both pictures: red for instrument 0, green for 1.
    popcap::app_config_values().set("debug/@cheating", true);
    // Synchronised after each set, so that the drawing sees the flag on and what follows sees it
    // off.
    popcap::app_config_values().sync_values();
    draw(200, 100);
    // Switched off straight after the drawing, since the values are shared by the whole program
    // and not owned by this test.
    popcap::app_config_values().set("debug/@cheating", false);
    popcap::app_config_values().sync_values();
    // The dot is added to the pattern's 80 60 40: red stops at 0xFF and the other channels keep
    // their values. For instrument 1 the same happens to green.
    EXPECT_EQ(drawn(10 + 5, 10 + 5), 0xFFFF6040u);
    EXPECT_EQ(drawn(10 + 30, 10 + 15), 0xFF80FF40u);
    // (20, 10) is a target of instrument 0 that instrument 1 has stamped over, so only the red
    // channel is compared.
    EXPECT_EQ(drawn(board_x + 20, board_y + 10) & 0x00FF0000, 0x00FF0000u);
}

} // namespace
} // namespace tarvo::test
