// The reserved painter type: it reads its folder, never completes and says so once, so the
// player leaves it by the close or the skip button.
#include "minigames/Painter/MiniGamePainter.h"
#include "Gui/minigame/MiniGameTable.h"
#include "base/xml/XmlValues.h"
#include "minigames/MiniGames.h"
#include "tests/support/LogFixture.h"

#include <boost/make_shared.hpp>

namespace {

using namespace tarvo;

// Takes the painter's row from the installed table, loads its settings from a small XML file, and
// runs the game for a few frames to see that it stays incomplete.
class MiniGamePainterTest : public test::LogFixture {
protected:
    void TearDown() override {
        // The installed rows outlive the test object, so they are cleared here for the next test.
        game::gui::clear_mini_game_rows();
        LogFixture::TearDown();
    }
};

TEST_F(MiniGamePainterTest, ThePainterNeverCompletesAndLogsThatOnce) {
    start_logging("[!] =*\n[*] e=* w=* i=*\n");
    game::install_mini_games();
    const game::gui::MiniGameRow& row =
        game::gui::built_mini_game_row(game::lib::mini_game_painter);
    const auto settings = row.make_settings();
    dir.write("mini_games.xml", "<mini_games><demo><painter graphics_dir=\"data/paint\"/>"
                                "</demo></mini_games>");
    settings->load(popcap::XmlValues(dir / "mini_games.xml"), "demo/painter");
    const auto* own = dynamic_cast<mini_game_painter::MiniGamePainterSettings*>(settings.get());
    ASSERT_TRUE(own);
    // The path is the graphics_dir attribute with "/background" added.
    EXPECT_EQ(own->background_path(), "data/paint/background");
    const auto painter = row.make_game();
    painter->create(settings, {});
    // Three rounds of asking and updating would show a message that repeats.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(painter->is_complete());
        painter->update(0.5f);
    }
    EXPECT_EQ(log_count("The painter mini-game cannot be completed"), 1u);
    // The painter has no precomputed data, so the result is null and create() above gets an empty
    // pointer.
    EXPECT_FALSE(game::gui::create_mini_game_precompute_data(game::lib::mini_game_painter));
}

} // namespace
