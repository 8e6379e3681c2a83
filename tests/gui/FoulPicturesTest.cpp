// Fouls on the demo level as the demo data makes them, drawn by the software pipeline at fixed
// times into pictures held against the ones stored in tests/data/draw/fouls
// (TARVO_WRITE_DRAW_FIXTURE=1 rewrites them): a ghost of the panel's row growing out of the
// heads-up panel, and an ink blot with its left half wiped away by the eraser.
#include "tests/support/HudFixture.h"

#include "base/config/ConfigValues.h"
#include "logic/game/GameAction.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace tarvo;

using game::gui::GameDesktop;

class FoulPictures : public test::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The software way, as a player without 3D drawing sees it; put back afterwards.
        was_3d = popcap::user_config_values().get<bool>("screen/@acceleration_3d", false);
        popcap::user_config_values().set("screen/@acceleration_3d", false);
        popcap::app_config_values().sync_values();
    }
    void TearDown() override {
        HudFixture::TearDown();
        popcap::user_config_values().set("screen/@acceleration_3d", was_3d);
    }
    // The demo level with its titles in, under the fouls kind; a frame is 10 ms.
    GameDesktop& level_with_fouls(const char* kind, int fouls) {
        session().fouls_settings().type = game::core::fouls_type_from_str(kind);
        progress().increase_fouls(0, fouls - progress().fouls(0));
        return demo_with_its_titles();
    }
    void foul(GameDesktop& level) {
        level.process_game_action(game::logic::GameAction(game::logic::GamePacketType::foul));
    }
    void frames(GameDesktop& level, int n) {
        for (int i = 0; i < n; ++i)
            level.calculate();
    }

    bool was_3d = false;
};

// Six tenths of a second after the foul the last ghost of the row, grown to its big size, is
// half out of the panel; two ghosts are left in the row.
TEST_F(FoulPictures, AGhostHalfOutOfThePanel) {
    GameDesktop& level = level_with_fouls("ghosts", 3);
    draw(level);
    foul(level);
    frames(level, 60);
    ASSERT_TRUE(level.any_ghost_alive());
    test::expect_picture_as_stored(draw(level), W, H, "draw/fouls/demo_ghost_leaving_panel.png",
                                   "fouls_demo_ghost_leaving_panel.png");
}

// The eraser has gone over the blot's left half in rows closer than its size; the control
// comes back only once the rest is wiped too.
TEST_F(FoulPictures, ABlotHalfWipedAway) {
    GameDesktop& level = level_with_fouls("blot", 3);
    const std::vector<std::uint32_t> before = draw(level);
    foul(level);
    frames(level, 1);
    const std::vector<std::uint32_t> blotted = draw(level);
    // The blot is where the play area turned ink-dark, about the middle of those pixels (the
    // butterfly, the flame and the panel's ghosts move too).
    const auto ink = [&](int x, int y) {
        const std::uint32_t p = blotted[std::size_t(y * W + x)];
        return p != before[std::size_t(y * W + x)] && (p >> 16 & 0xFF) < 60 &&
               (p >> 8 & 0xFF) < 60 && (p & 0xFF) < 100;
    };
    const int play_bottom = level.play_area().bottom;
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < play_bottom; ++y)
        for (int x = 0; x < W; ++x)
            if (ink(x, y)) {
                sx += x;
                sy += y;
                ++n;
            }
    ASSERT_GT(n, 0) << "a blot shows";
    const int cx = int(sx / n), cy = int(sy / n);
    int left = W, top = H, right = -1, bottom = -1;
    for (int y = std::max(0, cy - 160); y < std::min(play_bottom, cy + 160); ++y)
        for (int x = std::max(0, cx - 160); x < std::min(W, cx + 160); ++x)
            if (ink(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_LT(left, right) << "a blot shows";
    // The eraser's rim (60 pixels across, softened by 12) short of the middle.
    const int middle = (left + right) / 2 - 36;
    for (int y = top - 20; y <= bottom + 20; y += 20) {
        for (int x : {left - 20, middle}) {
            system->input().set_cursor_position(math::Point2<int>(x, y));
            frames(level, 1);
        }
        system->input().set_cursor_position(math::Point2<int>(left - 20, y + 10));
        frames(level, 1);
    }
    EXPECT_FALSE(level.player_has_control()) << "half of it is left to wipe";
    test::expect_picture_as_stored(draw(level), W, H, "draw/fouls/demo_blot_half_wiped.png",
                                   "fouls_demo_blot_half_wiped.png");
}

} // namespace
