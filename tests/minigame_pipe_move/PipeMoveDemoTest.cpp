// The demo pipe assembly on a freshly generated demo data folder: its pieces prepared on a
// worker as the preloader prepares them, then carried home one by one and the pipe tested.
#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "tests/minigame_pipe_move/PipeMoveFixture.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace tarvo::test {
namespace {

// Fills a temporary folder with generated demo content, makes it the current directory and builds
// screen data from the settings found there. The pieces which that data prepares on a second
// thread are handed to the fixture's pipe, so the fixture's carrying and settling helpers work on
// the demo pipe too. The middle pieces are put in place in index order before the pipe test is
// switched on.
class PipeMoveDemoTest : public PipeMoveFixture {};

TEST_F(PipeMoveDemoTest, TheDemoPipeHasFivePiecesThatJoinFromInToOut) {
    TempFolder demo("tarvo-pipe-move-demo");
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + demo.path() + "' >/dev/null").c_str()), 0);
    // The settings paths are relative, so this must come before the first load.
    std::filesystem::current_path(demo.path());
    ASSERT_TRUE(values.load("Data/Logic/Levels/mini_games.xml")) << values.load_error();
    load_settings(*settings, "demo/pipe_move");
    game::gui::clear_mini_game_rows();
    pipe_move::install_row();
    game::gui::MiniGamesSettingsFile file(
        [] { return std::string("Data/Logic/Levels/mini_games.xml"); });
    game::gui::set_mini_games_settings_file(&file);
    game::gui::MiniGameBasicScreenData screen_data(nullptr, game::lib::mini_game_pipe_move,
                                                   "demo/pipe_move");
    std::thread worker([&screen_data] { screen_data.load(); });
    // Joining first makes the worker's writes visible here before precompute_data() is read.
    worker.join();
    // The setter was given the address of a local, so it is reset before an ASSERT below can
    // return early.
    game::gui::set_mini_games_settings_file(nullptr);
    game::gui::clear_mini_game_rows();
    const auto data =
        boost::dynamic_pointer_cast<PipeMovePrecomputeData>(screen_data.precompute_data());
    ASSERT_TRUE(data);
    ASSERT_EQ(data->elements.size(), 5u) << log_text();
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
    start(pipe, settings, data);
    ASSERT_TRUE(pipe.begin_element());
    ASSERT_TRUE(pipe.end_element());
    for (std::size_t i = 1; i < 4; ++i) {
        const P g = piece(i).grid_position();
        EXPECT_GE(g.y, 480) << "in the tray below the pipe";
        EXPECT_LE(g.x + piece(i).width(), 1024);
        EXPECT_EQ(piece(i).side(pipe_move::side_left).joints.size(), 1u);
        EXPECT_EQ(piece(i).side(pipe_move::side_right).joints.size(), 1u);
    }
    for (std::size_t i = 1; i < 4; ++i) {
        const auto variants = pipe.attach_variants(piece(i), 100000);
        ASSERT_FALSE(variants.empty()) << i;
        // The variant's key is the grid position for the piece's corner; put() returns once
        // nothing moves or welds, or after 600 frames.
        put(piece(i), variants.begin()->first);
        EXPECT_TRUE(piece(i).is_attached()) << i;
    }
    pipe.set_pipe_test(true);
    EXPECT_TRUE(pipe.is_complete());
    // Each piece: taken, gliding in, standing, welding; the demo's sounds under their paths.
    std::string names;
    // One joined string lets each sound be found as a substring, whatever its folder or extension.
    for (const std::string& file : played())
        names += file + "\n";
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
    for (const char* sound :
         {"element_catch", "element_start_attaching", "element_attached", "element_start_welding"})
        EXPECT_NE(names.find(sound), std::string::npos) << sound << "\n" << names;
}

} // namespace
} // namespace tarvo::test
