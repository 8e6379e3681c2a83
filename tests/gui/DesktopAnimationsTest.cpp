// The desktop's answer to a clicked animation (packet 0) on the demo level: a renderer plays
// the presentation where the object stands, and a presentation the level lacks shows nothing.
#include "tests/support/LevelPicturesFixture.h"

#include "Gui/render/RendererList.h"
#include "Gui/scene/objects/AnimationRenderer.h"
#include "logic/game/Game.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;

// In the demo folder: a picture the run once found missing stays missing for the later tests.
class DesktopAnimationsTest : public test::LevelPicturesFixture {
protected:
    std::vector<boost::shared_ptr<game::gui::AnimationRenderer>> animations() {
        std::vector<boost::shared_ptr<game::gui::AnimationRenderer>> found;
        for (const auto& r : desktop->renderers().renderers())
            if (const auto a = boost::dynamic_pointer_cast<game::gui::AnimationRenderer>(r))
                found.push_back(a);
        return found;
    }
    void send_animation(const std::string& presentation, float seconds) {
        game::logic::ObjPlacement at(0, 2, math::Point2<float>(300, 400), 17, true);
        desktop->process_game_action(game::logic::GameAction(
            game::logic::GamePacketType::animation,
            boost::make_shared<game::logic::GameActionAnimation>(presentation, at, seconds)));
    }
};

TEST_F(DesktopAnimationsTest, AClickedAnimationPlaysForItsTimeWhereTheObjectStands) {
    game::gui::GameDesktop& level = start_demo_level();
    send_animation("vase", 0.5f);
    EXPECT_EQ(count(game::logic::GamePacketType::animation), 1) << "the bus hears it first";
    const auto playing = animations();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0]->layer, 2);
    EXPECT_EQ(playing[0]->order, 17);
    level.update_renderers(0.3f);
    EXPECT_EQ(animations().size(), 1u);
    level.update_renderers(0.3f);
    EXPECT_TRUE(animations().empty()) << "over after the click's half second";
}

TEST_F(DesktopAnimationsTest, APresentationTheLevelLacksAddsNothing) {
    start_demo_level();
    const std::size_t before = desktop->renderers().size();
    send_animation("no such presentation", 1.0f);
    EXPECT_TRUE(animations().empty());
    EXPECT_EQ(desktop->renderers().size(), before);
    // A packet without its payload is only heard.
    desktop->process_game_action(game::logic::GameAction(game::logic::GamePacketType::animation));
    EXPECT_TRUE(animations().empty());
}

} // namespace
