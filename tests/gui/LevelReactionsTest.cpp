// The desktop's reactions a player sees in a demo level with its pictures and its panel: the
// bonus task's end by the bonus box, a lock opening under its stars, a placed object fading in
// and a message showing the picture of the object it names.
#include "tests/support/HudFixture.h"

#include "Gui/hud/Interface.h"
#include "Gui/modal/GameMessageScreen.h"
#include "Gui/render/RendererList.h"
#include "Gui/scene/effects/EffectRenderers.h"
#include "Gui/scene/effects/TextRenderer.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "logic/game/GameMessage.h"
#include "logic/scene/DynamicObj.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;
using game::logic::GameAction;
using game::logic::GamePacketType;

// The helpers read the running desktop straight from the fixture, so a test has to call play
// before it uses any of them.
class LevelReactionsTest : public test::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        app.InitSoundManager();
    }

    // Compares the whole first line only, and takes the first renderer that matches. A text
    // without lines is passed over before front() is called on it, because front() on an empty
    // vector is undefined. Null means that no such text is on the desktop, so callers assert the
    // result before they ask its position.
    boost::shared_ptr<game::gui::TextRenderer> text_showing(const std::wstring& line) const {
        for (const auto& text : desktop_renderers<game::gui::TextRenderer>())
            if (!text->lines().empty() && text->lines().front() == line)
                return text;
        return nullptr;
    }
    // The rectangle's centre is in whole pixels, so the conversion to float adds no fraction and
    // the tests can compare positions for exact equality.
    math::Point2<float> bonus_box_centre() const {
        const math::Point2<int> c = desktop->hud_interface()->bonus_task_rect().center();
        return {float(c.x), float(c.y)};
    }
    // A dynamic object of the level drawn with a picture (the demo's chest).
    boost::shared_ptr<game::logic::DynamicObj> chest() const {
        // An object counts only if its renderer is an ObjRenderer and that renderer's drawer
        // yields a snapshot; the walk goes on past objects that fail either check. Each call
        // searches anew, so tests that call it several times rely on the same object still being
        // the first match.
        for (const auto& obj : desktop->game().objs())
            if (auto dynamic = boost::dynamic_pointer_cast<game::logic::DynamicObj>(obj))
                if (const auto renderer = boost::dynamic_pointer_cast<game::gui::ObjRenderer>(
                        desktop->renderers().find_renderer(dynamic.get())))
                    if (game::gui::presentation_snapshot(renderer->obj_drawer()))
                        return dynamic;
        return nullptr;
    }
    // Reads the pending stack, so the message test can ask for the new screen directly after the
    // action, with no system step between. Null when the stack is empty.
    screens::Screen* top() const {
        const std::vector<screens::Screen*> stack = system->pending_stack();
        return stack.empty() ? nullptr : stack.back();
    }
};

TEST_F(LevelReactionsTest, ABonusWonIsPaidPoppedUpAndSoundedByTheBonusBox) {
    GameDesktop& level = play("demo", 20);
    ASSERT_TRUE(level.hud_interface());
    // Both scores are read before the action, so the test checks the gain and does not depend on
    // what the profile already holds.
    const std::int32_t money = progress().score(game::logic::score_kind_money),
                       total = progress().score(game::logic::score_kind_total);
    // The 250 carried here has to turn up three times: added to the money, added to the total, and
    // written in the pop-up as "+250!".
    level.process_game_action(
        GameAction(GamePacketType::bonus_task_complete,
                   boost::make_shared<game::logic::GameActionData_BonusTaskComplete>(250)));
    EXPECT_EQ(progress().score(game::logic::score_kind_money), money + 250);
    EXPECT_EQ(progress().score(game::logic::score_kind_total), total + 250);
    const auto pop_up = text_showing(L"+250!");
    ASSERT_TRUE(pop_up);
    EXPECT_EQ(pop_up->position(), bonus_box_centre());
    EXPECT_TRUE(sound_loaded("BonusTask/success"));
}

TEST_F(LevelReactionsTest, ABonusMissedIsSaidByTheBonusBoxAndPaysNothing) {
    GameDesktop& level = play("demo", 20);
    ASSERT_TRUE(level.hud_interface());
    const std::int32_t money = progress().score(game::logic::score_kind_money);
    // This action carries no data, so the expected words cannot come from the packet.
    level.process_game_action(GameAction(GamePacketType::bonus_task_failed));
    const auto message = text_showing(L"Bonus missed: out of order");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->position(), bonus_box_centre());
    EXPECT_EQ(progress().score(game::logic::score_kind_money), money);
    EXPECT_TRUE(sound_loaded("BonusTask/fail"));
}

TEST_F(LevelReactionsTest, AnUnlockedObjectOpensOnceItsStarsHavePlayed) {
    GameDesktop& level = play("demo", 20);
    ASSERT_TRUE(chest());
    int unlocked = 0;
    // The callback counts its calls instead of setting a flag, so a double call within the same
    // step would show as 2.
    auto unlock =
        boost::make_shared<game::logic::GameActionDynObjUnlock>(chest().get(), [&] { ++unlocked; });
    level.process_game_action(GameAction(GamePacketType::dyn_obj_unlock, unlock));
    ASSERT_EQ(desktop_renderers<game::gui::OpenObjRenderer>().size(), 1u);
    EXPECT_EQ(unlocked, 0) << "the stars play first";
    EXPECT_TRUE(sound_loaded("dyn_obj_unlock"));
    // At most 400 steps of 0.05, which is 20 seconds of renderer time. The bound makes a callback
    // that never comes fail the test instead of hanging it.
    for (int i = 0; i < 400 && unlocked == 0; ++i)
        level.update_renderers(0.05f);
    EXPECT_EQ(unlocked, 1);
    // The loop stops on the step that ran the callback, so the stars' renderer has to leave the
    // list within that same step.
    EXPECT_TRUE(desktop_renderers<game::gui::OpenObjRenderer>().empty());
}

TEST_F(LevelReactionsTest, APlacedObjectFadesIn) {
    GameDesktop& level = play("demo", 20);
    const auto obj = chest();
    ASSERT_TRUE(obj);
    // The first argument is an empty weak pointer, so the fade has to work from the placed object
    // alone.
    level.process_game_action(GameAction(GamePacketType::obj_placed,
                                         boost::make_shared<game::logic::GameActionData_ObjPlaced>(
                                             boost::weak_ptr<game::logic::MaterialObj>(), obj)));
    const auto renderer = boost::dynamic_pointer_cast<game::gui::ObjRenderer>(
        level.renderers().find_renderer(obj.get()));
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->is_appearing());
    // The test shares ownership of the renderer, so it can still be asked after the last step. As
    // with the lock, the 400 steps only bound the wait.
    for (int i = 0; i < 400 && renderer->is_appearing(); ++i)
        level.update_renderers(0.05f);
    EXPECT_FALSE(renderer->is_appearing());
}

TEST_F(LevelReactionsTest, AMessageNamingALevelObjectShowsItsPicture) {
    GameDesktop& level = play("demo", 20);
    ASSERT_TRUE(chest());
    // The message finds its object by id, so the chest is given the id that the first case names.
    chest()->set_id("chest");
    using Message = game::logic::GameActionData_Value<boost::shared_ptr<game::logic::GameMessage>>;
    // The first id belongs to an object of the level. The second belongs to none: the message
    // screen must open all the same, only without a picture.
    for (const auto& [id, pictured] :
         std::vector<std::pair<std::string, bool>>{{"chest", true}, {"nowhere", false}}) {
        SCOPED_TRACE(id);
        auto message = boost::make_shared<game::logic::GameMessage>();
        message->obj_for_image_id = id;
        level.process_game_action(
            GameAction(GamePacketType::game_message, boost::make_shared<Message>(message)));
        // Nothing in the loop closes the first message's screen, so the second round relies on its
        // own screen being the last on the stack.
        auto* screen = dynamic_cast<game::gui::GameMessageScreen*>(top());
        ASSERT_TRUE(screen);
        EXPECT_EQ(bool(screen->picture()), pictured);
    }
}

} // namespace

namespace {

TEST_F(LevelReactionsTest, TheLevelsDataPreloadsTheDesktopsSounds) {
    // The test sends no action of its own, so the sounds are expected in the cache from the
    // level's start, before any reaction needs them.
    play("demo", 1);
    std::vector<std::string> held;
    for (const auto& [path, id] : data->cache().sounds())
        held.push_back(path);
    // The demo's recordings of them; the ones it lacks are simply not held.
    for (const char* sound : {"data/Sound/Game/take_obj", "data/Sound/Game/take_obj_to_inventory",
                              "data/Sound/Game/dyn_obj_unlock",
                              "data/Sound/Game/TaskElementPlaceObjects/disappearance_start"})
        EXPECT_NE(std::find(held.begin(), held.end(), sound), held.end()) << sound;
}

} // namespace
