// The lock picking chest of the demo level "demo_minigames": a click on it plays the demo lock
// over the level; the key grabbed, turned and pushed through every iteration opens the chest.
#include "tests/gui/MiniGameRoomFixture.h"

#include "animation/SkinAnimationLibrary.h"
#include "minigames/PickLock/PickLock.h"
#include "tests/support/GridFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tarvo::test {
namespace {

using pick_lock::PickLock;
using pick_lock::PickLockKey;

constexpr double two_pi = 6.283185307179586;

class DesktopPickLockChestTest : public MiniGameRoomFixture {
protected:
    void SetUp() override {
        MiniGameRoomFixture::SetUp();
        // The demo's hint font, as the fixture's resources give fonts.
        resources.fonts["menu/buttons/hud/font"] = &font;
        // The animation library, which plays the demo's door handle.
        popcap::a3d::install_skin_animations();
    }

    // The mouse at the angle and distance from the keyhole, then a frame.
    void key_at(MiniGameScreen& screen, const PickLock& lock, double angle, double radius) {
        const math::Point2<float>& k = lock.settings()->keyhole_pos;
        mouse(screen, {float(std::lround(k.x + radius * std::cos(angle))),
                       float(std::lround(k.y + radius * std::sin(angle)))});
        system->calculate(1.0f / 60);
    }

    GridFont font;
};

TEST_F(DesktopPickLockChestTest, PickingEveryDemoIterationOpensTheLockChest) {
    play("demo_minigames", 2);
    const auto lock_chest = chest("pick_lock_chest");
    ASSERT_TRUE(lock_chest);
    EXPECT_TRUE(lock_chest->locked());
    MiniGameScreen* screen = open_chest(650, 60);
    ASSERT_TRUE(screen) << "the mini-game screen over the level";
    EXPECT_EQ(screen->mini_game_type(), game::lib::mini_game_pick_lock);
    auto* lock = dynamic_cast<PickLock*>(screen->mini_game());
    ASSERT_TRUE(lock);
    PickLockKey& key = *lock->key();
    ASSERT_TRUE(key.image()) << "the demo's key";
    ASSERT_TRUE(lock->door_handle()->drawer().a3d()) << "the demo's handle animation";
    const auto& iterations = lock->settings()->pick_iterations;
    ASSERT_EQ(iterations.size(), 3u);

    // Grabbed on its shaft, 100 pixels out: the radius then sets the depth.
    double angle = key.angle();
    const double reach = 100 + key.depth();
    key_at(*screen, *lock, angle, 100);
    screen->mini_game()->on_select_press_event();
    ASSERT_EQ(key.state(), PickLockKey::state_held);
    for (std::size_t i = 0; i < iterations.size(); ++i) {
        double radius = reach - key.target_depth();
        double turn = std::remainder(double(iterations[i].angle_xoy) - angle, two_pi);
        for (int n = 0; n < 400 && key.action() == PickLockKey::action_rotation; ++n) {
            angle += std::clamp(turn, -0.01, 0.01);
            turn -= std::clamp(turn, -0.01, 0.01);
            key_at(*screen, *lock, angle, radius);
        }
        ASSERT_EQ(key.action(), PickLockKey::action_pushing) << "iteration " << i;
        for (int n = 0; n < 200 && key.iteration() == i; ++n)
            key_at(*screen, *lock, angle, --radius);
        ASSERT_EQ(key.iteration(), i + 1) << "iteration " << i;
    }
    screen->mini_game()->on_select_release_event();
    for (int n = 0; n < 600 && !screen->completed(); ++n)
        system->calculate(1.0f / 60);
    EXPECT_TRUE(screen->completed());
    EXPECT_TRUE(back_to_the_level_after_the_win()) << "back to the level";
    EXPECT_FALSE(lock_chest->locked());
}

} // namespace
} // namespace tarvo::test
