// The rotation puzzle on the mini-game harness: its settings and their refusal of a cell size
// of 0, the board it rolls, which presses reach a tile, a tile's lift, turn and settle with and
// without 3D, completion, the hand cursor and the board as drawn.
#include "minigames/PuzzleRotation/PuzzleRotation.h"

#include "tests/support/MiniGameHarness.h"
#include "tests/support/StoredPicture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace tarvo::test {
namespace {

using puzzle_rotation::PuzzleRotation;
using puzzle_rotation::PuzzleRotationElement;
using puzzle_rotation::PuzzleRotationSettings;

// The colours are 0xAARRGGBB and opaque. Pixels are compared with them exactly, so each kind of
// picture needs a colour of its own to show which one was drawn.
constexpr std::uint32_t marker = 0xFFFF0000;
constexpr std::uint32_t active = 0xFFF0F0F0;
constexpr std::uint32_t lifted = 0xFF00C000;
constexpr std::uint32_t table = 0xFF202040;
// Indexed by column + row * 3, the order in which the game keeps its tiles.
const std::uint32_t tile_colours[6] = {0xFF2040C0, 0xFFC0A020, 0xFF20A0A0,
                                       0xFFA020A0, 0xFF808080, 0xFF40C040};

// 2 rows of 3 cells of 40 x 30 from (100, 50); tiles of 30 x 20, lifted ones of 36 x 24.
class PuzzleRotationTest : public MiniGameHarness {
protected:
    void SetUp() override {
        MiniGameHarness::SetUp();
        write_pictures(36, 24);
        set_settings_xml(settings_xml({}));
    }

    // A tile's colour with a red corner at its top left, so that its turn shows.
    static std::uint32_t tile_pixel(std::uint32_t colour, int x, int y) {
        // The corner is off the centre in both directions, so each of the four quarter turns puts
        // it in a different place.
        return x < 8 && y < 6 ? marker : colour;
    }
    // The size of the lifted picture is a parameter because a tile lifts only when that picture is
    // larger than the resting one. All six tiles are written; a test with a smaller board uses the
    // first of them.
    void write_pictures(int up_w, int up_h) {
        write_image("rot/background", 400, 300, table);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                const std::string stem =
                    "rot/Elements/" + std::to_string(c) + "_" + std::to_string(r);
                const std::uint32_t colour = tile_colours[c + r * 3];
                write_image(stem + "_down", 30, 20,
                            [colour](int x, int y) { return tile_pixel(colour, x, y); });
                write_image(stem + "_down_active", 30, 20,
                            [](int x, int y) { return tile_pixel(active, x, y); });
                write_image(stem + "_up", up_w, up_h, lifted);
            }
        write_sound("data/sound/game/game/rotation");
    }
    // Keys "rotation/<name>" go to the turn's node; "-" leaves a key out.
    static std::string settings_xml(std::map<std::string, std::string> attributes) {
        const std::map<std::string, std::string> defaults = {{"graphics_dir", "rot"},
                                                             {"board_pos", "100;50"},
                                                             {"board_rows_cols", "2;3"},
                                                             {"cell_size", "40;30"},
                                                             {"time_up", "0.1"},
                                                             {"time_down", "0.1"},
                                                             {"rotation/accel_abs", "100"},
                                                             {"rotation/speed_max_abs", "20"},
                                                             {"rotation/back_accel_abs", "100"}};
        // insert leaves a key that is already there alone, so the caller's value wins over the
        // default. A "-" also stays in the map and is then skipped below, which is how a default
        // is left out.
        for (const auto& d : defaults)
            attributes.insert(d);
        std::string board;
        std::string turn;
        for (const auto& a : attributes) {
            if (a.second == "-")
                continue;
            // The prefix is 9 characters long: "rotation/accel_abs" becomes accel_abs on the inner
            // node, while "cell_size" goes to the outer one unchanged.
            const bool of_turn = a.first.rfind("rotation/", 0) == 0;
            (of_turn ? turn : board) +=
                " " + a.first.substr(of_turn ? 9 : 0) + "=\"" + a.second + "\"";
        }
        return "<mini_games><test><rotation" + board + "><rotation" + turn +
               "/></rotation></test></mini_games>";
    }

    // The game made and created as its host does, its rolls taken in turn from the list.
    PuzzleRotation& begin(std::vector<int> rolls = {1}) {
        // Settings and game are made anew on each call, so a test may change the XML or the
        // pictures and begin again. The draws counter is not reset here.
        settings = boost::make_shared<PuzzleRotationSettings>();
        load_settings(*settings, "test/rotation");
        puzzle = std::make_unique<PuzzleRotation>();
        // The source of rolls must be set before start, which rolls the board. The list is copied
        // into the function and repeats when it runs out: {1} gives every tile a 1.
        puzzle->set_random([this, rolls] { return rolls[draws++ % rolls.size()]; });
        start(*puzzle, settings);
        return *puzzle;
    }
    // board_rows_cols holds rows in x and columns in y, so y is the width of a row: tile (2, 1) of
    // the 2 x 3 board is element 2 + 1 * 3 = 5. It reads settings and puzzle, so begin must come
    // first.
    PuzzleRotationElement& tile(int c, int r) const {
        return *puzzle->elements().at(std::size_t(c + r * settings->board_rows_cols.y));
    }
    // Frames until no tile moves; false when one still moves after two seconds.
    bool rest() {
        // The tiles are looked at before each frame, so a board already at rest returns at once
        // without advancing the game.
        for (int n = 0; n < 120; ++n) {
            bool moving = false;
            for (const auto& e : puzzle->elements())
                moving = moving || e->state != PuzzleRotationElement::resting;
            if (!moving)
                return true;
            frame();
        }
        return false;
    }
    // Presses 10 pixels inside the cell's top left corner, so tile (2, 1) is pressed at (190, 90),
    // and waits for the turn to end. A failed ASSERT in here leaves only this helper; the calling
    // test goes on.
    void turn(int c, int r, bool context = false) {
        click(110 + c * 40, 60 + r * 30, context);
        ASSERT_TRUE(rest());
    }

    boost::shared_ptr<PuzzleRotationSettings> settings;
    std::unique_ptr<PuzzleRotation> puzzle;
    // Both the number of rolls taken and the position in the list of rolls, so a test that checks
    // it after a second begin has to set it to 0 first.
    std::size_t draws = 0;
};

TEST_F(PuzzleRotationTest, TheSettingsReadTheirKeysAndAbsentOnesKeepZero) {
    PuzzleRotationSettings full;
    load_settings(full, "test/rotation");
    EXPECT_EQ(full.graphics_dir, "rot");
    EXPECT_EQ(full.board_pos, math::Point2<int>(100, 50));
    EXPECT_EQ(full.board_rows_cols, math::Point2<int>(2, 3)) << "rows, then columns";
    EXPECT_EQ(full.cell_size, math::Point2<int>(40, 30));
    EXPECT_FLOAT_EQ(full.time_up, 0.1f);
    EXPECT_FLOAT_EQ(full.rotation.speed_max_abs, 20.0f);
}

// A board that cannot be played, a turn that never ends and a set-up too large to build are
// refused when the settings are read, naming the file and the key; nothing is won.
TEST_F(PuzzleRotationTest, SettingsThatGiveNoPlayableBoardAreRefusedNamingTheFileAndTheKey) {
    // Each case spoils one key of settings that are otherwise good, so the refusal can only come
    // from that key. "400;400" would be 160000 tiles, "1e20" does not fit an int, and "nan" is a
    // value that a plain test for less than zero would let through.
    const struct {
        const char* key;
        const char* text;
        const char* named;
    } cases[] = {
        {"cell_size", "0;30", "@cell_size"},
        {"cell_size", "40;0", "@cell_size"},
        {"cell_size", "-40;30", "@cell_size"},
        {"cell_size", "-", "@cell_size"},
        {"board_rows_cols", "abc", "@board_rows_cols"},
        {"board_rows_cols", "-", "@board_rows_cols"},
        {"board_rows_cols", "0;3", "@board_rows_cols"},
        {"board_rows_cols", "400;400", "@board_rows_cols"},
        {"board_pos", "1e20;0", "@board_pos"},
        {"graphics_dir", "-", "@graphics_dir"},
        {"time_up", "nan", "@time_up"},
        {"rotation/speed_max_abs", "0", "rotation/@speed_max_abs"},
        {"rotation/accel_abs", "-", "rotation/@accel_abs"},
        {"rotation/accel_abs", "fast", "rotation/@accel_abs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        set_settings_xml(settings_xml({{c.key, c.text}}));
        PuzzleRotationSettings refused;
        try {
            load_settings(refused, "test/rotation");
            // A load that does not throw would otherwise pass the case without a single check.
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // Finding the text at position 0 means the message starts with it; the reason after
            // the last colon is left open. For the turn's node the start is "mini_games.xml:
            // test/rotation/rotation/@speed_max_abs: ".
            EXPECT_EQ(what.rfind("mini_games.xml: test/rotation/" + std::string(c.named) + ": ", 0),
                      0u)
                << what;
        }
    }
}

TEST_F(PuzzleRotationTest, TheBoardIsBuiltRowByRowWithRolledQuarterTurns) {
    // The rolls 5, 6 and 7 are there to show that a roll is taken modulo 4: they give 1, 2 and 3.
    begin({1, 2, 3, 5, 6, 7});
    ASSERT_EQ(puzzle->elements().size(), 6u);
    const int turns[6] = {1, 2, 3, 1, 2, 3};
    for (int i = 0; i < 6; ++i) {
        const PuzzleRotationElement& e = *puzzle->elements()[std::size_t(i)];
        // Columns run fastest: element 4 is column 1 of row 1.
        EXPECT_EQ(e.grid_pos, math::Point2<int>(i % 3, i / 3)) << i;
        EXPECT_EQ(e.rotation, turns[i]) << i;
        EXPECT_TRUE(e.rotatable && e.image_down && e.image_down_active && e.image_up) << i;
    }
    EXPECT_EQ(draws, 6u) << "an unsolved board is not rolled again";
    EXPECT_FALSE(puzzle->is_complete());
}

TEST_F(PuzzleRotationTest, ASolvedStartIsRolledAgainAtMostTenTimes) {
    set_settings_xml(settings_xml({{"board_rows_cols", "1;1"}}));
    struct Case {
        std::vector<int> rolls;
        std::size_t draws;
        int rotation;
    };
    // A lone 0 is drawn once and then ten times more, 11 in all, and stays solved. In the last
    // case 4 and 8 are whole turns and count as 0 like the third roll, so the fourth, 7, is the
    // first to leave the tile turned, by 3.
    for (const Case& c : {Case{{0}, 11, 0}, Case{{0, 0, 2}, 3, 2}, Case{{4, 8, 0, 7}, 4, 3}}) {
        SCOPED_TRACE(c.draws);
        // The list is read from position draws, so without this a later case would start in the
        // middle of its rolls.
        draws = 0;
        begin(c.rolls);
        EXPECT_EQ(draws, c.draws);
        EXPECT_EQ(tile(0, 0).rotation, c.rotation);
        EXPECT_EQ(puzzle->is_complete(), c.rotation == 0) << "solved only when every roll was 0";
    }
}

TEST_F(PuzzleRotationTest, OnlyPressesInsideTheGridReachATile) {
    begin();
    struct Case {
        int x, y;
        int tile; // -1: none
    };
    // The grid spans x 100..219 and y 50..109.
    const Case cases[] = {{99, 60, -1},   {110, 49, -1}, {100, 50, 0},  {139, 79, 0},
                          {140, 50, 1},   {219, 109, 5}, {220, 60, -1}, {110, 110, -1},
                          {220, 110, -1}, {-5, -5, -1},  {101, 81, 3}};
    // The points lie on both sides of each edge. (219, 109) is the last pixel of element 5: column
    // 119 / 40 = 2, row 59 / 30 = 1. Integer division alone would put (99, 60) in column 0, since
    // -1 / 40 is 0, so the left and upper edges need a check of their own.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        move(c.x, c.y);
        const PuzzleRotationElement* under = puzzle->element_under_mouse();
        EXPECT_EQ(under, c.tile < 0 ? nullptr : puzzle->elements()[std::size_t(c.tile)].get());
    }
    // Only the points outside are pressed, with both buttons, so any tile moving, sound or tutor
    // call afterwards would come from a press that should have missed.
    for (const Case& c : cases)
        if (c.tile < 0) {
            click(c.x, c.y);
            click(c.x, c.y, true);
        }
    for (const auto& e : puzzle->elements())
        EXPECT_EQ(e->state, PuzzleRotationElement::resting);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(tutor_postpones, 0);
}

TEST_F(PuzzleRotationTest, FourSelectTurnsOrASelectAndAContextTurnBringATileBack) {
    begin({1, 2, 3, 1, 2, 3});
    // Tile (1, 0) starts at 2 and goes through 3, 0 and 1 back to 2, so the wrap from 3 to 0 is
    // covered.
    for (int n = 1; n <= 4; ++n) {
        turn(1, 0);
        EXPECT_EQ(tile(1, 0).rotation, (2 + n) % 4) << "select turn " << n;
    }
    turn(2, 1);
    EXPECT_EQ(tile(2, 1).rotation, 0) << "3 + 1";
    // The tile stands at 0, so the turn back has to wrap to 3 and not give -1.
    turn(2, 1, true);
    EXPECT_EQ(tile(2, 1).rotation, 3) << "back by the context turn";
    EXPECT_EQ(played().size(), 6u);
    EXPECT_NE(played().front().find("rotation"), std::string::npos) << played().front();
    EXPECT_EQ(tutor_postpones, 12) << "two for each press on a resting tile";
}

TEST_F(PuzzleRotationTest, APressOnAMovingTileIsIgnoredButStillPutsTheTutorOff) {
    begin();
    click(110, 60);
    frame();
    // Which moving state the tile has reached does not matter here, only that the two presses
    // leave it as it was.
    const int state = tile(0, 0).state;
    EXPECT_NE(state, PuzzleRotationElement::resting);
    click(110, 60);
    click(110, 60, true);
    EXPECT_EQ(tile(0, 0).state, state);
    // The first press counts two, as the tile was at rest; the two ignored ones count one each.
    EXPECT_EQ(tutor_postpones, 4);
    ASSERT_TRUE(rest());
    EXPECT_EQ(tile(0, 0).rotation, 2) << "one turn, nothing queued";
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(PuzzleRotationTest, NoLiftTimeOrNoLargerUpImageEndsLiftingAndSettlingInTheFirstFrame) {
    struct Case {
        const char* time;
        int up_w, up_h;
    };
    // No time, a lifted picture of the same size, and a smaller one: each leaves nothing to
    // animate, and the state must still move on rather than wait for growth that never comes.
    for (const Case& c : {Case{"0", 36, 24}, Case{"0.1", 30, 20}, Case{"0.1", 20, 10}}) {
        SCOPED_TRACE(std::string(c.time) + " " + std::to_string(c.up_w));
        write_pictures(c.up_w, c.up_h);
        set_settings_xml(settings_xml({{"time_up", c.time}, {"time_down", c.time}}));
        begin();
        click(110, 60);
        // The press itself sets the state; the lift ends only in the next frame, so lifting is
        // still seen here even with a time of 0.
        EXPECT_EQ(tile(0, 0).state, PuzzleRotationElement::lifting);
        frame();
        EXPECT_EQ(tile(0, 0).state, PuzzleRotationElement::turning);
        while (tile(0, 0).state == PuzzleRotationElement::turning)
            frame();
        EXPECT_EQ(tile(0, 0).state, PuzzleRotationElement::settling);
        frame();
        EXPECT_EQ(tile(0, 0).state, PuzzleRotationElement::resting);
        EXPECT_EQ(tile(0, 0).rotation, 2);
    }
}

TEST_F(PuzzleRotationTest, WithoutThreeDOnlyTheTurnIsAnimated) {
    app.mIs3D = false;
    begin();
    click(110, 60);
    frame();
    EXPECT_EQ(tile(0, 0).state, PuzzleRotationElement::turning) << "no lift";
    int turning_frames = 0;
    // The limit lets the test fail rather than run on if the turn does not end.
    while (tile(0, 0).state == PuzzleRotationElement::turning && turning_frames < 100) {
        frame();
        ++turning_frames;
    }
    EXPECT_GT(turning_frames, 3) << "the turn takes its time";
    frame();
    EXPECT_EQ(tile(0, 0).state, PuzzleRotationElement::resting) << "no settling";

    // The same game goes on with the flag changed, so 3D has to be looked at while playing and not
    // just once when the board is made.
    app.mIs3D = true;
    click(110, 60);
    frame();
    EXPECT_EQ(tile(0, 0).state, PuzzleRotationElement::lifting) << "with 3D the tile lifts";
}

TEST_F(PuzzleRotationTest, TheLastTileIsNotCompleteWhileItSettlesAndTheHandShowsOnlyAtRest) {
    set_settings_xml(settings_xml({{"board_rows_cols", "1;1"}}));
    // From 3 a single turn gives (3 + 1) % 4 = 0, so this one press solves the board of one tile.
    begin({3});
    move(120, 65);
    frame();
    EXPECT_EQ(cursors.back(), "hand");
    click(120, 65);
    std::vector<int> states;
    // The check comes before each frame, so the last one is made just before the frame that brings
    // the tile to rest. An upright rotation alone must not count as complete while the tile is
    // still moving.
    while (tile(0, 0).state != PuzzleRotationElement::resting || states.empty()) {
        EXPECT_FALSE(puzzle->is_complete()) << "state " << tile(0, 0).state;
        frame();
        states.push_back(tile(0, 0).state);
        if (tile(0, 0).state != PuzzleRotationElement::resting) {
            EXPECT_EQ(cursors.back(), "") << "no hand while the tile moves";
        }
    }
    // Without a frame spent settling, the loop above would have shown nothing about that state.
    EXPECT_EQ(std::count(states.begin(), states.end(), int(PuzzleRotationElement::settling)) > 0,
              true);
    EXPECT_TRUE(puzzle->is_complete());
    EXPECT_EQ(cursors.back(), "hand");
    move(10, 10);
    frame();
    EXPECT_EQ(cursors.back(), "");
}

TEST_F(PuzzleRotationTest, TheBoardDrawsEachTileTurnedAndTheSolvedBoardUpright) {
    const int start[6] = {0, 1, 2, 3, 2, 1};
    // One roll for each tile. The 0 for the first is kept, since the board as a whole is not
    // solved and is not rolled again.
    begin(std::vector<int>(start, start + 6));
    // The mouse is kept off the board because the tile under it is drawn with its active picture,
    // which has other colours.
    move(5, 5);
    // A tile's picture has its top left at (105, 55) + the cell; its red corner is 8 x 6.
    auto corner = [this](int c, int r, int x, int y) {
        // The 5 pixels centre a picture of 30 x 20 in a cell of 40 x 30: (40 - 30) / 2 across and
        // (30 - 20) / 2 down.
        return drawn(105 + 40 * c + x, 55 + 30 * r + y);
    };
    draw(240, 140);
    expect_picture_as_stored(draw(240, 140), 240, 140, "draw/minigame/rotation_start.png",
                             "minigame_rotation_start.png");
    EXPECT_EQ(drawn(50, 20), table);
    EXPECT_EQ(corner(0, 0, 2, 2), marker) << "upright";
    EXPECT_EQ(corner(0, 0, 20, 12), tile_colours[0]);
    // Half a turn takes the red corner from x 0..7, y 0..5 to x 22..29, y 14..19, so (2, 2) shows
    // the plain colour and (27, 17) the red.
    EXPECT_EQ(corner(2, 0, 2, 2), tile_colours[2]) << "half a turn";
    EXPECT_EQ(corner(2, 0, 27, 17), marker);
    EXPECT_EQ(corner(1, 1, 27, 17), marker);
    // A quarter turn about the centre makes the tile 20 wide and 30 high, covering x 5..24 of its
    // upright place, so (2, 2) falls beside it.
    for (const auto& [c, r] : {std::pair(1, 0), std::pair(0, 1), std::pair(2, 1)})
        EXPECT_NE(corner(c, r, 2, 2), marker) << c << "," << r << " is turned";

    // Counts from the rolled start up to the next multiple of 4: three turns from 1, two from 2,
    // one from 3 and none from 0.
    for (int i = 0; i < 6; ++i)
        for (int n = start[i]; n % 4 != 0; ++n)
            turn(i % 3, i / 3);
    ASSERT_TRUE(puzzle->is_complete());
    // The last turn left the mouse on a tile, which would be drawn active in the stored picture.
    move(5, 5);
    expect_picture_as_stored(draw(240, 140), 240, 140, "draw/minigame/rotation_solved.png",
                             "minigame_rotation_solved.png");
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(corner(i % 3, i / 3, 2, 2), marker);
        EXPECT_EQ(corner(i % 3, i / 3, 20, 12), tile_colours[i]);
        EXPECT_EQ(corner(i % 3, i / 3, 27, 17), tile_colours[i]);
    }
    move(150, 70);
    draw(240, 140);
    EXPECT_EQ(corner(1, 0, 20, 12), active) << "the tile under the mouse";
    EXPECT_EQ(corner(0, 0, 20, 12), tile_colours[0]);

    // A moving tile shows its lifted picture, over the resting ones.
    click(120, 65);
    // The states are waited for in the order a tile goes through them. The solved game itself
    // still takes this press; keeping presses away after the win is left to its host.
    for (const int state : {PuzzleRotationElement::lifting, PuzzleRotationElement::turning}) {
        while (tile(0, 0).state != state)
            frame();
        draw(240, 140);
        EXPECT_EQ(drawn(120, 65), lifted) << "state " << state;
        // This is (2, 1) within the resting picture, where its red corner would show. The lifted
        // one has no such corner and covers x 102..137 and y 53..76 before it turns.
        EXPECT_EQ(drawn(107, 56), lifted) << "not the resting picture's corner";
    }
}

TEST_F(PuzzleRotationTest, MissingPicturesAreToldAndTheirTileStillTurnsAndCounts) {
    // The files are taken away after SetUp wrote them and before begin loads the board. The names
    // are column then row, so the two tiles of the single row lack one picture each.
    std::filesystem::remove(dir / "rot/Elements/0_0_up.png");
    std::filesystem::remove(dir / "rot/Elements/1_0_down.png");
    std::filesystem::remove(dir / "rot/background.png");
    set_settings_xml(settings_xml({{"board_rows_cols", "1;2"}}));
    begin({1, 3});
    EXPECT_EQ(log_count("EXPECT: m_image_up"), 1u);
    // The line break ties the match to the end of the message, so a longer name with the same
    // beginning is not counted.
    EXPECT_EQ(log_count("EXPECT: m_image_down\n"), 1u) << log_text();
    draw(240, 140);
    draw(240, 140);
    EXPECT_EQ(log_count("EXPECT: background"), 1u) << "told once";
    // The point is inside the second tile's place, x 145..174, and 0 is a pixel on which nothing
    // was drawn.
    EXPECT_EQ(drawn(150, 65), 0u) << "the tile without its picture";
    EXPECT_EQ(drawn(20, 20), 0u) << "no background";
    // Three turns bring the first tile from 1 to 0 and one brings the second from 3, so a tile
    // with a missing picture still counts for the win.
    turn(0, 0);
    turn(0, 0);
    turn(0, 0);
    turn(1, 0);
    EXPECT_TRUE(puzzle->is_complete());
}

TEST_F(PuzzleRotationTest, SettingsOfAnotherTypeAreToldAndBuildNothing) {
    PuzzleRotation other;
    // The base type makes the cast to the puzzle's own settings give null, which is the path
    // tested here.
    auto base = boost::make_shared<game::lib::MiniGameSettingsBase>();
    start(other, base);
    EXPECT_EQ(log_count("EXPECT: dynamic_pointer_cast<PuzzleRotationSettings>(settings)"), 1u);
    EXPECT_TRUE(other.elements().empty());
    // With no tiles, "every tile is upright" would hold by itself, so the empty board has to be
    // ruled out separately.
    EXPECT_FALSE(other.is_complete()) << "left by closing, never won by itself";
    // Nothing is checked after these calls: the test is that a game with neither settings nor
    // tiles gets through a frame, a press and a drawing.
    frame();
    click(120, 65);
    draw(50, 50);
}

} // namespace
} // namespace tarvo::test
