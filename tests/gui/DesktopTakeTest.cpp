// The desktop's reaction to a take: the prize drawn from the object's score group and carried
// to the score, the purse a prize claimed elsewhere keeps away, the hint meter's share, and the
// flight into the task line that the skin allows.
#include "tests/support/DesktopFixture.h"
#include "tests/support/HudFixture.h"

#include "Gui/hud/TaskElementInterfaceTakeObjRenderer.h"
#include "Gui/render/RendererList.h"
#include "Gui/scene/flights/PurseRenderer.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjQueries.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "platform/os/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;
using game::logic::GameAction;
using game::logic::GamePacketType;

// The manager of the task that wants the object, as the level asks before a take.
game::logic::TaskElementManagerPtr wanting(GameDesktop& level,
                                           const game::logic::MaterialObj& obj) {
    using Query = game::logic::GameActionData_Value<
        std::pair<const game::logic::MaterialObj*, const game::logic::TaskElementManagerBase*>>;
    auto query = boost::make_shared<Query>(std::make_pair(&obj, nullptr));
    level.game().action(GameAction(GamePacketType::query_task_wants_obj, query));
    return level.game().manager_sp(query->value.second);
}

// An object a task wants, shown on the level, and that task's manager.
std::pair<boost::shared_ptr<game::logic::MaterialObj>, game::logic::TaskElementManagerPtr>
wanted_obj(GameDesktop& level) {
    for (const auto& o : level.game().objs())
        if (const auto obj = boost::dynamic_pointer_cast<game::logic::MaterialObj>(o))
            if (obj->placement().visible && level.renderer_of(obj.get()))
                if (const auto manager = wanting(level, *obj))
                    return {obj, manager};
    return {};
}

template <class T> int renderers_of(GameDesktop& level) {
    int n = 0;
    for (const auto& r : level.scene_renderers())
        n += bool(boost::dynamic_pointer_cast<T>(r));
    return n;
}

class DesktopTakeTest : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        prizes_listener = session().game_packet_sender().connect(
            GamePacketType::take_obj_score_prize, [this](const GameAction& p) {
                if (const auto* prize = p.data<game::logic::GameActionData_TakeObjScorePrize>())
                    prizes.push_back(prize->prize);
            });
    }
    void TearDown() override {
        session().game_packet_sender().disconnect(prizes_listener);
        DesktopFixture::TearDown();
    }
    void take(const boost::shared_ptr<game::logic::MaterialObj>& obj) {
        desktop->process_game_action(GameAction(
            GamePacketType::take_obj,
            boost::make_shared<game::logic::GameActionTakeObj>(obj.get(), nullptr, false)));
    }

    std::vector<int> prizes;
    game::logic::GamePacketSender::Connection prizes_listener;
};

TEST_F(DesktopTakeTest, ThePrizeComesFromTheScoreGroupAndNeverReachesItsMaximum) {
    GameDesktop& level = start_demo_level();
    const auto vase = game::logic::find_obj_by_name(level.game(), StrDup("vase"));
    ASSERT_TRUE(vase);
    ASSERT_TRUE(level.renderer_of(vase.get()));
    session().campaign()->score_groups = {{5, 5}, {5, 10}, {0, 0}};
    struct Case {
        int group;
        int min, max;
    } cases[] = {{0, 5, 5}, {1, 5, 9}, {2, 0, 0}, {3, 0, 0}, {-1, 0, 0}};
    os::srand(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        game::logic::ObjCreationData creation = vase->obj_creation_data();
        creation.score_group = c.group;
        vase->set_obj_creation_data(creation);
        prizes.clear();
        std::set<int> seen;
        for (int i = 0; i < 60; ++i) {
            const int before = progress().score(game::logic::score_kind_money);
            take(vase);
            const int paid = progress().score(game::logic::score_kind_money) - before;
            EXPECT_GE(paid, c.min);
            EXPECT_LE(paid, c.max);
            seen.insert(paid);
        }
        // Without a purse the prize is paid at once; nothing pays nothing and tells nobody.
        EXPECT_EQ(*seen.begin(), c.min);
        EXPECT_EQ(*seen.rbegin(), c.max);
        EXPECT_EQ(prizes.size(), c.max > 0 ? 60u : 0u);
    }
    EXPECT_EQ(renderers_of<game::gui::PurseRenderer>(level), 0);
}

TEST_F(DesktopTakeTest, TheHintMeterFillsByTheObjectsShareUpToOne) {
    GameDesktop& level = start_demo_level();
    const auto vase = game::logic::find_obj_by_name(level.game(), StrDup("vase"));
    ASSERT_TRUE(vase && vase->presentation_data_curr());
    vase->presentation_data_curr()->tip_progress = 0.3f;
    level.game().use_tip();
    ASSERT_EQ(level.game().tip_progress(), 0.0f);
    take(vase);
    EXPECT_FLOAT_EQ(level.game().tip_progress(), 0.3f);
    for (int i = 0; i < 5; ++i)
        take(vase);
    EXPECT_EQ(level.game().tip_progress(), 1.0f);
}

TEST_F(DesktopTakeTest, WithoutTheSkinsLeaveNoObjectFliesIntoItsTaskLine) {
    GameDesktop& level = start_demo_level();
    int interface_queries = 0;
    const auto listener =
        session().game_packet_sender().connect(GamePacketType::query_task_element_interface,
                                               [&](const GameAction&) { ++interface_queries; });
    const auto wanted = game::logic::find_obj_by_name(level.game(), StrDup("vase"));
    ASSERT_TRUE(wanted);
    // Without the panel's skins no line shows a task: any manager will do.
    struct Manager : game::logic::TaskElementManagerBase {};
    const auto manager = boost::make_shared<Manager>();
    desktop->process_game_action(GameAction(
        GamePacketType::take_obj,
        boost::make_shared<game::logic::GameActionTakeObj>(wanted.get(), manager.get(), false)));
    session().game_packet_sender().disconnect(listener);
    EXPECT_EQ(interface_queries, 0);
    EXPECT_EQ(renderers_of<game::gui::TaskElementInterface_TakeObjRenderer>(level), 0);
}

// The demo level with the demo's own skins: purse, coins and the flight into the task line on.
class DesktopTakeHudTest : public test::HudFixture {};

// An object taken for its task: its picture flies into its line, the purse hangs at the cursor,
// and a subscriber that claims the prize first keeps the purse away.
TEST_F(DesktopTakeHudTest, AWantedObjectFliesIntoItsLineWithThePurseAtTheCursor) {
    for (const bool claimed_elsewhere : {false, true}) {
        SCOPED_TRACE(claimed_elsewhere);
        GameDesktop& level = demo_with_its_titles();
        const auto [wanted, manager] = wanted_obj(level);
        ASSERT_TRUE(manager);
        std::vector<int> prizes;
        const auto listener = session().game_packet_sender().connect(
            GamePacketType::take_obj_score_prize, [&](const GameAction& p) {
                auto* prize = p.data<game::logic::GameActionData_TakeObjScorePrize>();
                prizes.push_back(prize->prize);
                if (claimed_elsewhere)
                    prize->unclaimed = false;
            });
        desktop->process_game_action(
            GameAction(GamePacketType::take_obj, boost::make_shared<game::logic::GameActionTakeObj>(
                                                     wanted.get(), manager.get(), false)));
        session().game_packet_sender().disconnect(listener);
        EXPECT_EQ(renderers_of<game::gui::TaskElementInterface_TakeObjRenderer>(level), 1);
        ASSERT_EQ(prizes.size(), 1u);
        EXPECT_GE(prizes[0], 5);
        EXPECT_LT(prizes[0], 10);
        EXPECT_EQ(renderers_of<game::gui::PurseRenderer>(level), claimed_elsewhere ? 0 : 1);
        desktop.reset();
    }
}

// The level's desktop goes while the coins fly: the purse and every coin pay what they hold,
// once, and add nothing to the desktop on their way out.
TEST_F(DesktopTakeHudTest, ADesktopTornDownMidFlightPaysThePrizeOnce) {
    GameDesktop& level = demo_with_its_titles();
    const auto [wanted, manager] = wanted_obj(level);
    ASSERT_TRUE(manager);
    int prize = 0;
    const auto listener = session().game_packet_sender().connect(
        GamePacketType::take_obj_score_prize, [&](const GameAction& p) {
            prize += p.data<game::logic::GameActionData_TakeObjScorePrize>()->prize;
        });
    const int before = progress().score(game::logic::score_kind_money);
    level.game().take(wanted.get(), manager.get());
    session().game_packet_sender().disconnect(listener);
    ASSERT_GT(prize, 0);
    for (int i = 0; i < 40; ++i)
        level.calculate();
    ASSERT_EQ(renderers_of<game::gui::PurseRenderer>(level), 1);
    ASSERT_GT(renderers_of<game::gui::CoinRenderer>(level), 0);
    EXPECT_LT(progress().score(game::logic::score_kind_money), before + prize);
    desktop.reset();
    EXPECT_EQ(progress().score(game::logic::score_kind_money), before + prize);
}

// Where the player clicks an object: the middle of what is drawn of it.
math::Point2<int> visible_centre(const game::logic::MaterialObj& obj) {
    const math::Rect box = obj.shape()->visible_box();
    return {int((box.x0 + box.x1) / 2), int((box.y0 + box.y1) / 2)};
}

// The player does not wait for a found object's picture to land before clicking the next.
TEST_F(DesktopTakeHudTest, ATaskObjectClickedWhileTheLastOneFliesIsTaken) {
    GameDesktop& level = demo_with_its_titles();
    (void)draw(level);
    level.calculate();
    std::vector<boost::shared_ptr<game::logic::MaterialObj>> wanted;
    for (const auto& o : level.game().objs())
        if (const auto obj = boost::dynamic_pointer_cast<game::logic::MaterialObj>(o))
            if (obj->placement().visible && level.renderer_of(obj.get()) && wanting(level, *obj))
                wanted.push_back(obj);
    ASSERT_GE(wanted.size(), 2u);
    const int takes = count(GamePacketType::take_obj);
    click_at(visible_centre(*wanted[0]));
    ASSERT_EQ(count(GamePacketType::take_obj), takes + 1);
    for (int i = 0; i < 5; ++i)
        level.calculate();
    (void)draw(level);
    ASSERT_EQ(renderers_of<game::gui::TaskElementInterface_TakeObjRenderer>(level), 1)
        << "the first picture still flies";
    const int bad = count(GamePacketType::bad_click);
    click_at(visible_centre(*wanted[1]));
    EXPECT_EQ(count(GamePacketType::take_obj), takes + 2);
    EXPECT_EQ(count(GamePacketType::bad_click), bad);
}

} // namespace
