// The gears edit mode and its points file: axes made under gears dropped in empty space and
// removed when left empty, the ends renumbered, the file's exact text, the cheating switch it
// needs, and a failing disk that leaves the previous file.
#include "tests/minigame_gears/GearsFixture.h"

#include "tests/support/FileFaults.h"

#include <fstream>
#include <sstream>

namespace tarvo::test {
namespace {

using gears::Gear;
using gears::Gears;

// Adds a way to compare the saved points file byte for byte. The tests steer the game through the
// fixture's mouse helpers or developer_key, then check the axes, the gears and the text on disk
// against each other.
class GearsEditTest : public GearsFixture {
protected:
    // Binary mode keeps line endings as written. A file that cannot be opened gives an empty text
    // instead of an error, so a comparison with the expected text fails.
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(GearsEditTest, AGearDroppedInEmptySpaceMakesItsAxisAndLiftingItRemovesIt) {
    Gears& game = begin();
    game.set_mode(Gears::edit_mode);
    ASSERT_EQ(game.axes().size(), 6u);
    Gear& g = small(0);
    // Axes 0 and 1 carry the end gears and survive the press, so the axis made by the drop gets
    // index 2.
    drag(g, 450, 150);
    // The press on the loose gear cleared the four free axes; the drop made one.
    ASSERT_EQ(game.axes().size(), 3u);
    EXPECT_EQ(game.axes()[2].position.x, 450.0f);
    EXPECT_EQ(game.axis_of(g), 2) << "the new axis takes the gear";
    settle(g);
    EXPECT_TRUE(g.is_attached());
    EXPECT_EQ(g.position().x, 450.0f);

    move(450, 150);
    press_select();
    EXPECT_EQ(game.axes().size(), 2u) << "lifted, its axis goes";
    EXPECT_EQ(g.state(), Gear::detaching);
    move(480, 200);
    frame();
    release_select();
    // Released while it still lifts, it makes an axis where it is but stays free beside it.
    EXPECT_EQ(game.axes().size(), 3u);
    EXPECT_EQ(game.axis_of(g), -1);

    // In play mode a drop in empty space leaves the gear free and makes nothing.
    game.set_mode(Gears::play_mode);
    // The gear was released while still lifting; it is given time to come to rest before the next
    // drag starts.
    settle(g);
    drag(small(1), 450, 400);
    EXPECT_TRUE(small(1).is_free());
    // Three also means that the press in play mode left the empty axis alone, where a press in
    // edit mode would have removed it.
    EXPECT_EQ(game.axes().size(), 3u);
}

TEST_F(GearsEditTest, RemovalsKeepTheEndsRenumberThemAndTheDriverKeepsTurning) {
    set_cheating(true);
    // Axis 0 is free, the start is 1 and the finish the last one (2).
    Gears& game = begin({{"points@point0", "400;100"},
                         {"points@point1", "100;300"},
                         {"points@point2", "250;300"},
                         {"points@point3", "-"},
                         {"ends/start@point", "1"},
                         {"ends/finish@point", "2"}});
    game.set_mode(Gears::edit_mode);
    // Nothing lies under (5, 5), yet the press alone clears the free axis. Its slot is filled by
    // the last axis instead of shifting the rest down: finish goes from 2 to 0, while start keeps
    // index 1.
    move(5, 5);
    press_select();
    release_select();
    ASSERT_EQ(game.axes().size(), 2u);
    EXPECT_EQ(game.settings()->ends.finish_point, 0) << "the last axis moved into slot 0";
    EXPECT_EQ(game.settings()->ends.start_point, 1);
    EXPECT_EQ(game.axes()[0].position.x, 250.0f);
    EXPECT_EQ(game.axis_of(gear(1)), 0);
    // The driving gear has to follow the renumbered start; an end left pointing at an old index
    // would show here as a gear that stands still.
    const float before = gear(0).angle();
    frame();
    EXPECT_NE(gear(0).angle(), before) << "the driving gear turns on";

    // The text follows the new numbering, so the finish axis comes out as point0. The uneven
    // spacing around the equals signs is part of the expected output.
    ASSERT_TRUE(game.save_points("gears_points.xml"));
    EXPECT_EQ(read("gears_points.xml"), "<points\n"
                                        "  point0 = \"250; 300\"\n"
                                        "  point1 = \"100; 300\"\n"
                                        "/>\n"
                                        "\n"
                                        "<ends>\n"
                                        "  <start point=\"1\" gear=\"0\" speed = \"1\"/>\n"
                                        "  <finish point=\"0\" gear=\"0\"/>\n"
                                        "</ends>\n");
}

TEST_F(GearsEditTest, SWritesTheAxesAddedInEditModeAfterTheConfiguredOnesAndReadsBack) {
    Gears& game = begin({{"points@point1", "150.5;200"}, {"ends/start@speed", "0.25"}});
    game.set_mode(Gears::edit_mode);
    // The drag helper cuts coordinates to whole pixels, so 150.25 is dropped, and later saved, as
    // 150. The configured 150.5 never passes through the mouse and keeps its fraction.
    drag(small(0), 450, 150.25f);
    gears::developer_key(game, 'S');
    EXPECT_FALSE(std::filesystem::exists(dir / "gears_points.xml")) << "only with cheating";

    set_cheating(true);
    gears::developer_key(game, 'S');
    const std::string golden = "<points\n"
                               "  point0 = \"100; 300\"\n"
                               "  point1 = \"150.5; 200\"\n"
                               "  point2 = \"450; 150\"\n"
                               "/>\n"
                               "\n"
                               "<ends>\n"
                               "  <start point=\"0\" gear=\"0\" speed = \"0.25\"/>\n"
                               "  <finish point=\"1\" gear=\"0\"/>\n"
                               "</ends>\n";
    EXPECT_EQ(read("gears_points.xml"), golden);

    // The settings reader takes the file's two elements under a gears node.
    std::map<std::string, std::string> without;
    // Removing every attribute of points and ends makes the fixture leave out both elements, so
    // whatever is read back can only come from the saved text.
    for (const char* key : {"ends/start@point", "ends/start@gear", "ends/start@speed",
                            "ends/finish@point", "ends/finish@gear"})
        without[key] = "-";
    for (int i = 0; i < 6; ++i)
        without["points@point" + std::to_string(i)] = "-";
    std::string node = settings_xml(without);
    // Inserted just before the closing tag, the saved elements become children of the gears node,
    // where load_settings looks for them.
    node.insert(node.find("</gears></test>"), golden);
    set_settings_xml(node);
    gears::GearsSettings back;
    load_settings(back, "test/gears");
    ASSERT_EQ(back.points.size(), 3u);
    EXPECT_EQ(back.points[1].x, 150.5f);
    EXPECT_EQ(back.points[2].y, 150.0f);
    EXPECT_EQ(back.ends.start_speed, 0.25f);
    EXPECT_EQ(back.ends.finish_point, 1);
}

TEST_F(GearsEditTest, TheOtherDeveloperKeysSwitchModeAndOutlines) {
    // Cheating is not switched on here, yet E, P and G take effect: called directly, developer_key
    // holds back only the write on S.
    Gears& game = begin();
    gears::developer_key(game, 'E');
    EXPECT_EQ(game.mode(), Gears::edit_mode);
    gears::developer_key(game, 'P');
    EXPECT_EQ(game.mode(), Gears::play_mode);
    gears::developer_key(game, 'G');
    EXPECT_TRUE(game.debug_draw());
    gears::developer_key(game, 'G');
    EXPECT_FALSE(game.debug_draw());
    // A key without a meaning leaves the mode as it was.
    gears::developer_key(game, 'X');
    EXPECT_EQ(game.mode(), Gears::play_mode);
}

TEST_F(GearsEditTest, AFailingWriteIsLoggedAndLeavesThePreviousFile) {
    set_cheating(true);
    Gears& game = begin();
    const std::string previous = "<points\n/>\n";
    const std::string path = dir / "gears_points.xml";
    // The first callback puts the previous file back, the second saves over it, and the third
    // judges the result. A save that succeeds must leave exactly points_text; a refused one must
    // leave the old bytes and a log line.
    const std::size_t refusals = refuse_each_call(
        [&] { dir.write("gears_points.xml", previous); }, [&] { return game.save_points(path); },
        [&](std::size_t nth, bool written) {
            const std::string now = read("gears_points.xml");
            if (written) {
                EXPECT_EQ(now, game.points_text()) << nth;
            } else {
                EXPECT_EQ(now, previous) << "refused call " << nth;
                EXPECT_GE(log_count("Could not write the gears points file"), 1u) << nth;
            }
            // Checked after success and failure alike, so a save may not leave its temporary file
            // behind either way.
            EXPECT_FALSE(std::filesystem::exists(dir / "gears_points.xml.tmp")) << nth;
        });
    // Without a lower bound the test would also pass if no call had been refused at all.
    EXPECT_GE(refusals, 3u) << "the write, the sync and the rename each failed in turn";
}

} // namespace
} // namespace tarvo::test
