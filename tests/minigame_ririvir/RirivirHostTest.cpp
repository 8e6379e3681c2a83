// The ririvir game on the real mini-game screen, made from its screen data through the table
// and the settings file and played through the screen's mouse input: won with the progress bar
// climbing to full before the completion notice, and left by the close button on a board that
// ran out of moves, where the shuffle notice pauses the game until it deals a playable board.
#include "Gui/minigame/MiniGameDecorations.h"
#include "Gui/minigame/RirivirNeedShuffleScreen.h"
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/minigame_ririvir/RirivirFixture.h"
#include "tests/support/MiniGameHostHarness.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using ririvir::Ririvir;

const std::vector<int> board_a = {0, 1, 4, 2, 3, 1, 4, 2, 3, 0, 2, 3, 4, 0, 1, 3, 0, 1, 4, 2};

class RirivirHostTest : public MiniGameHostOn<RirivirFixture> {
protected:
    RirivirHostTest() {
        skin_xml = "<menu><MiniGameScreen><progress speed_max=\"1\" accel=\"4\" "
                   "back_accel_path=\"0.05\"/></MiniGameScreen>"
                   "<ririvir_need_shuffle title=\"No moves\" text=\"New board\"/></menu>";
    }
    void SetUp() override {
        RirivirFixture::SetUp();
        write_image("data/Gui/MiniGames/progress", 100, 10, 0xFF00FF00);
        Config c;
        c.target = "3";
        dir.write("levels/mini_games.xml", settings_xml(c));
        start_host([] { ririvir::install_row(); });
    }

    Ririvir& open() {
        auto* game = dynamic_cast<Ririvir*>(
            MiniGameHostOn<RirivirFixture>::open(game::lib::mini_game_ririvir, "test/ririvir", 11));
        EXPECT_TRUE(game);
        return *game;
    }
    using MiniGameHostOn<RirivirFixture>::mouse_to;
    void mouse_to(const math::Point2<int>& p) { mouse_to(p.x, p.y); }
    // A drag by (dx, dy) through the screen's mouse input, then frames until it all settled.
    void drag_on_screen(Ririvir& game, const math::Point2<int>& from, int dx, int dy) {
        mouse_to(from);
        system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON,
                               Sexy::make_lparam(from.x, from.y));
        step();
        const math::Point2<int> to(from.x + dx, from.y + dy);
        system.process_message(Sexy::WM_MOUSEMOVE, Sexy::MK_LBUTTON, Sexy::make_lparam(to.x, to.y));
        step();
        system.process_message(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(to.x, to.y));
        for (int n = 0;
             n < 600 && (!game.lines().empty() || game.consuming()) && !game.is_complete(); ++n)
            step();
    }
};

TEST_F(RirivirHostTest, ASnapThatConsumesTheTargetFillsTheBarBeforeTheCompletion) {
    Ririvir& game = open();
    game.set_board(board_a);
    drag_on_screen(game, centre(1, 1), 45, 0);
    ASSERT_TRUE(game.is_complete()) << game.consumed_count();
    // The bar climbs after the game is complete, and the completion waits for it.
    float previous = screen->decorations().displayed_progress();
    EXPECT_LT(previous, 1.0f);
    int frames = 0;
    while (!screen->decorations().completion_handled() && frames < 300) {
        step();
        ++frames;
        const float now = screen->decorations().displayed_progress();
        EXPECT_GE(now, previous);
        if (screen->decorations().completion_handled()) {
            EXPECT_EQ(previous, 1.0f) << "completed before the bar was full";
        }
        previous = now;
    }
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(screen->decorations().completion_handled());
    step(0);
    auto* notice = dynamic_cast<game::gui::MiniGameCompleteScreen*>(system.top_screen());
    ASSERT_TRUE(notice);
    notice->on_button(0);
    step(0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(system.top_screen(), level.get());
}

TEST_F(RirivirHostTest,
       ABoardWithoutAMovePausesForTheShuffleNoticeEnterShufflesAndTheCloseButtonLeaves) {
    Ririvir& game = open();
    std::vector<int> stuck;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            stuck.push_back((x + 2 * y) % 5);
    game.set_board(stuck);
    step();
    EXPECT_TRUE(game.paused());
    step(0);
    auto* notice = dynamic_cast<game::gui::RirivirNeedShuffleScreen*>(system.top_screen());
    ASSERT_TRUE(notice) << "the shuffle notice over the game";
    EXPECT_TRUE(game.paused());
    const float paused_at = game.elapsed_time();
    step();
    step();
    EXPECT_EQ(game.elapsed_time(), paused_at);
    EXPECT_EQ(system.top_screen(), notice) << "one notice only";

    // Esc leaves the notice up; Enter answers it as its button does.
    notice->on_back();
    step();
    EXPECT_EQ(system.top_screen(), notice);
    notice->on_forward();
    step();
    EXPECT_EQ(system.top_screen(), screen.get());
    EXPECT_FALSE(game.need_shuffle());
    EXPECT_FALSE(has_group(game.kinds(), 4, 5, 3));
    EXPECT_NE(game.kinds(), stuck);
    step();
    EXPECT_FALSE(game.paused());

    expect_closed_unsolved();
    EXPECT_FALSE(game.is_complete());
}

TEST_F(RirivirHostTest, TheScreenDrawsTheHeldRowWrappedAndTheBarAsFarAsTheProgress) {
    Config c;
    c.target = "30";
    dir.write("levels/mini_games.xml", settings_xml(c));
    Ririvir& game = open();
    game.set_board(board_a);
    drag_on_screen(game, centre(1, 1), 45, 0);
    ASSERT_GE(game.consumed_count(), 3u);
    for (int n = 0; n < 120; ++n)
        step();
    const float progress = screen->decorations().displayed_progress();
    EXPECT_FLOAT_EQ(progress, float(game.consumed_count()) / 30.0f);

    // Row 1 held two cells to the left: its first two elements show again at the right.
    const std::vector<int> kinds = game.kinds();
    mouse_to(centre(2, 1));
    system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON,
                           Sexy::make_lparam(centre(2, 1).x, centre(2, 1).y));
    step();
    system.process_message(Sexy::WM_MOUSEMOVE, Sexy::MK_LBUTTON,
                           Sexy::make_lparam(centre(2, 1).x - 100, centre(2, 1).y));
    step();
    ASSERT_NE(game.held_line(), nullptr);
    Sexy::MemoryImage target;
    target.Create(400, 300);
    std::fill(target.GetBits(), target.GetBits() + 400 * 300, 0u);
    target.BitsChanged();
    {
        Sexy::Graphics g(&target);
        screen->decorations().draw(g, {});
    }
    const auto pixel = [&](int x, int y) { return target.GetBits()[y * 400 + x]; };
    const int row = centre(0, 1).y;
    EXPECT_EQ(pixel(centre(0, 1).x, row), kind_colours[kinds[5 + 2]]);
    EXPECT_EQ(pixel(centre(3, 1).x, row), kind_colours[kinds[5 + 0]]);
    EXPECT_EQ(pixel(centre(4, 1).x, row), kind_colours[kinds[5 + 1]]);
    // The bar of 100 px slides in from the left as far as the progress.
    const int filled = 100 - int((1.0f - progress) * 100.0f);
    EXPECT_EQ(pixel(filled - 2, 5), 0xFF00FF00u);
    EXPECT_EQ(pixel(filled + 2, 5), 0u);
}

} // namespace
} // namespace tarvo::test
