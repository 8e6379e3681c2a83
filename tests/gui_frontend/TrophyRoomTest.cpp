// The trophy room over the test's shop: what each mode lets the player do, free trophies, a
// purchase the coins do not cover, the trophies standing by group, the last level's "/done",
// the campaign's end and Esc.
#include "Gui/frontend/BestResultsScreen.h"
#include "Gui/frontend/TrophyScreen.h"
#include "Gui/frontend/TrophyScreenBuyInterface.h"
#include "Gui/modal/TrophyBuyScreen.h"
#include "Gui/scene/effects/EffectRenderers.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "popcap/ScreenControl.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "tests/gui_frontend/RoomFixture.h"

namespace tarvo::test {
namespace {

using game::core::LevelId;
using game::core::TrophyId;
using game::gui::TrophyScreen;

// Opens the trophy room on a one-chapter shop with two slots, acts through its buttons, mouse
// handlers and buy method, then reads back purchases, coins, standing trophies, the screen stack
// and, in the last test, pixels. start_room has to come first, because it creates the campaign and
// progress that coins and levels are set on. open then pushes a room and advances the stack, which
// already gives away the free trophies, so coins are set before it. Trophy ids read chapter, slot,
// number: {0, 0, 2} is the lamp.
const char* const room_skin =
    "<menu><game visible_pixel_alpha=\"100\"/>"
    "<trophy-room show_button_done_before_last_level=\"true\">"
    "<BuyInterface position_hide_x=\"-120\"/>"
    "<chapter0 background=\"data/room\"><items_sell>"
    "<slot0 pos=\"0; 0\" size=\"80; 80\">"
    "<trophy0 fname=\"ribbon\" price=\"0\" pos=\"100; 10\" depth=\"1\"/>"
    "<trophy1 fname=\"cup\" price=\"0\" pos=\"130; 10\" depth=\"1\"/>"
    "<trophy2 fname=\"lamp\" price=\"30\" pos=\"100; 40\" depth=\"2\" group=\"shelf\"/>"
    "<trophy3 fname=\"clock\" price=\"500\" pos=\"200; 100\" depth=\"1\"/></slot0>"
    "<slot1 pos=\"0; 80\" size=\"80; 80\">"
    "<trophy0 fname=\"vase\" price=\"20\" pos=\"100; 40\" depth=\"3\" group=\"shelf\"/></slot1>"
    "</items_sell></chapter0></trophy-room></menu>";

// Levels start here in place of the runner.
class RecordingRoom : public TrophyScreen {
public:
    using TrophyScreen::TrophyScreen;
    // Only the id is noted, so a test can press a button and compare at once which level the room
    // asked for.
    void start_level(const LevelId& id) override { started.push_back(id.str()); }
    std::vector<std::string> started;
};

class TrophyRoomTest : public RoomFixture {
protected:
    // The clock gets no standing picture, since no test here buys it; the drawing test writes just
    // its icon.
    void SetUp() override {
        RoomFixture::SetUp();
        const std::pair<const char*, std::uint32_t> pictures[] = {{"ribbon", 0xFFFF0000u},
                                                                  {"cup", 0xFFFFFF00u},
                                                                  {"lamp", 0xFF00FF00u},
                                                                  {"vase", 0xFF0000FFu}};
        // The lamp larger than the vase of its group, so that either shows.
        for (const auto& [name, argb] : pictures)
            picture(std::string("data/gui/trophy/") + name + ".png",
                    name == std::string("lamp") ? 30 : 20, 20, argb);
    }
    // The zero-length step activates the room, so on return the free trophies of the campaign mode
    // are already bought and standing.
    boost::shared_ptr<RecordingRoom> open(TrophyScreen::Mode mode) {
        auto room = boost::make_shared<RecordingRoom>(&system, mode);
        controller().push_screen(room);
        system.calculate(0);
        return room;
    }
    bool bought(const TrophyId& id) {
        const auto& ids = player().bought_trophies();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // Keeps the order in which the room holds its trophies, so the comparisons check order as well
    // as presence.
    std::vector<std::string> standing(const TrophyScreen& room) {
        std::vector<std::string> names;
        for (const auto& placed : room.placed())
            names.push_back(placed.trophy.fname);
        return names;
    }
    // Returns a copy, so the item handed to buy does not depend on the slot's own list.
    // room_of_items must be set before the call, as it is used without a check.
    game::core::TrophyShopItem item(int slot, int number) {
        return room_of_items->buy_interface().slot(slot).items().at(std::size_t(number));
    }
    void start_room() {
        start("<ui/>", room_skin);
        // Three levels with the middle one active: the number left to complete and the level to
        // start can be varied apart from each other.
        campaign().levels = {LevelId("0;0"), LevelId("0;1"), LevelId("0;2")};
        progress->active = {LevelId("0;1")};
    }
    boost::shared_ptr<TrophyScreen> room_of_items;
};

TEST_F(TrophyRoomTest, FreeTrophiesAreGivenOnActivationWithoutTheEffectAndTheLoopEnds) {
    start_room();
    // 40 coins would cover the lamp at 30, so its absence shows that activation gives only what
    // costs nothing.
    set_coins(40);
    auto room = open(TrophyScreen::mode_campaign);
    EXPECT_TRUE(bought({0, 0, 0}));
    EXPECT_TRUE(bought({0, 0, 1})) << "the next free one of the slot too";
    EXPECT_FALSE(bought({0, 0, 2}));
    EXPECT_EQ(progress->score(game::logic::score_kind_money), 40);
    EXPECT_EQ(standing(*room), (std::vector<std::string>{"ribbon", "cup"}));
    for (const auto& placed : room->placed())
        EXPECT_EQ(placed.renderer->alpha(), 255) << "no appear effect";

    // Coins below zero: the buy records nothing, and the activation still ends.
    controller().pop_screen();
    system.calculate(0);
    // A new campaign drops the purchases made above. The campaign can make a progress of its own
    // through new_progress, so the test's is set again before set_coins, which works on that one.
    player().new_campaign(&campaign());
    player().set_progress(progress);
    // With a balance of -5 even a price of 0 is not covered.
    set_coins(-5);
    auto poor = open(TrophyScreen::mode_campaign);
    EXPECT_TRUE(player().bought_trophies().empty());
}

TEST_F(TrophyRoomTest, APurchaseNeedsTheCoinsAndOfOneGroupOnlyTheLaterStands) {
    start_room();
    set_coins(25);
    auto room = open(TrophyScreen::mode_campaign);
    room_of_items = room;
    room->buy(item(0, 2), false);
    EXPECT_FALSE(bought({0, 0, 2})) << "30 coins asked, 25 held";
    EXPECT_EQ(progress->score(game::logic::score_kind_money), 25);
    // The vase costs 20, leaving 25 - 20 = 5. The second argument asks for the appear effect, and
    // no time has passed since, so the renderer is still at alpha 0.
    room->buy(item(1, 0), true);
    EXPECT_TRUE(bought({0, 1, 0}));
    EXPECT_EQ(progress->score(game::logic::score_kind_money), 5);
    EXPECT_EQ(room->placed().back().renderer->alpha(), 0) << "bought by click: it fades in";
    // The purchases now run ribbon, cup, vase, lamp. Both vase and lamp belong to "shelf", so the
    // vase gives up its place to the later lamp.
    set_coins(100);
    room->buy(item(0, 2), false);
    system.calculate(0.016f);
    EXPECT_EQ(standing(*room), (std::vector<std::string>{"ribbon", "cup", "lamp"}))
        << "the lamp replaced the vase of its group";

    // Shown anew: the bought trophies in purchase order, the last of the group standing.
    room->hide();
    // Hiding empties the list at once; showing the room builds it again from the player's
    // purchases.
    EXPECT_TRUE(room->placed().empty());
    room->set_shown(true);
    system.calculate(0.016f);
    EXPECT_EQ(standing(*room), (std::vector<std::string>{"ribbon", "cup", "lamp"}));
}

TEST_F(TrophyRoomTest, OnlyTheCampaignModeOpensTheBuyConfirmationAndEscLeavesBothModes) {
    start_room();
    set_coins(100);
    for (auto mode : {TrophyScreen::mode_view, TrophyScreen::mode_campaign}) {
        SCOPED_TRACE(mode);
        auto room = open(mode);
        const bool campaign = mode == TrophyScreen::mode_campaign;
        EXPECT_EQ(room->button(TrophyScreen::show_buy_interface).is_enabled(), campaign);
        EXPECT_EQ(room->button(TrophyScreen::play).is_visible(), campaign);
        EXPECT_EQ(room->button(TrophyScreen::back).is_visible(), !campaign);
        // The point lies in the second slot, which spans y from 80 to 160 and offers the vase for
        // 20. 100 coins cover it, so only the mode decides whether the confirmation opens.
        room->on_mouse_move(10, 90);
        room->on_click();
        system.calculate(0);
        auto* buy = dynamic_cast<game::gui::TrophyBuyScreen*>(system.top_screen());
        EXPECT_EQ(buy != nullptr, campaign);
        if (buy) {
            buy->on_back();
            system.calculate(0);
        }
        // In view mode the click opened nothing, in campaign mode the confirmation has closed;
        // either way the room is on top again.
        EXPECT_EQ(system.top_screen(), room.get()) << system.stack().size();
        room->on_back();
        system.calculate(0);
        EXPECT_TRUE(system.is_empty());
    }
}

TEST_F(TrophyRoomTest, WithOneLevelLeftDoneReplacesPlayAndStartsThatLevel) {
    start_room();
    // Of three levels, 1 completed leaves two and 2 completed leaves one, the only case for
    // "done". With all 3 completed none is left and "play" returns.
    const struct {
        int completed;
        bool done;
    } cases[] = {{1, false}, {2, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.completed);
        // The progress is shared by all cases, so the marks of the previous one are wiped first.
        // The keys set below have the form level_info looks up, such as "0;1".
        progress->info.clear();
        for (int i = 0; i < c.completed; ++i)
            progress->info["0;" + std::to_string(i)].complete = true;
        auto room = open(TrophyScreen::mode_campaign);
        EXPECT_EQ(room->button(TrophyScreen::done).is_visible(), c.done);
        EXPECT_EQ(room->button(TrophyScreen::play).is_visible(), !c.done);
        room->button(c.done ? TrophyScreen::done : TrophyScreen::play).set_selected(true);
        // The active level stays "0;1" throughout, so either button has to start that same level.
        EXPECT_EQ(room->started, std::vector<std::string>{"0;1"});
        controller().pop_screen();
        system.calculate(0);
    }
}

TEST_F(TrophyRoomTest, WithNoActiveLevelTheRoomClosesAndTheBestResultsFollow) {
    start_room();
    progress->active.clear();
    auto view = open(TrophyScreen::mode_view);
    system.calculate(0.016f);
    EXPECT_EQ(system.top_screen(), view.get()) << "the view stays";
    controller().pop_screen();
    system.calculate(0);

    auto room = open(TrophyScreen::mode_campaign);
    system.calculate(0.016f);
    system.calculate(0.016f);
    // A stack of one proves that the results took the room's place instead of being pushed over
    // it.
    ASSERT_EQ(system.stack().size(), 1u);
    EXPECT_NE(dynamic_cast<game::gui::BestResultsScreen*>(system.top_screen()), nullptr);
}

TEST_F(TrophyRoomTest, TheRoomDrawsItsTrophiesThePanelAndTheHoveredTrophyInPlaceOfItsGroup) {
    start_room();
    picture("data/room.png", 320, 240, 0xFF202020u);
    picture("data/Gui/trophy/buy_interface.png", 90, 240, 0xFF000080u);
    picture("data/gui/trophy/slot_background.png", 60, 60, 0xFF404040u);
    picture("data/gui/trophy/icons/clock.png", 30, 30, 0xFF00C000u);
    picture("data/gui/trophy/icons/vase.png", 30, 30, 0xFF0000C0u);
    set_coins(100);
    auto room = open(TrophyScreen::mode_campaign);
    room_of_items = room;
    // With the lamp bought, the first slot moves on to the clock, whose icon is probed below.
    room->buy(item(0, 2), false);
    system.calculate(0.016f);
    ASSERT_EQ(standing(*room), (std::vector<std::string>{"ribbon", "cup", "lamp"}));
    auto* root = dynamic_cast<popcap::ScreenControl*>(room->control());
    ASSERT_NE(root, nullptr);
    // The background belongs to the root control and the draw call below does not paint it, which
    // is why the probe at 200;200 expects black and not 0x202020.
    EXPECT_NE(root->background_image(), nullptr) << "the chapter's background";

    // The vase's slot under the cursor: the vase stands where the lamp of its group stood.
    // Packet 52 goes once, when the vase comes under the cursor; the second frame draws the
    // vase in place of the lamp as well.
    int hover_packets = 0;
    game::logic::GamePacketClient listener;
    listener.set_sender(&session().game_packet_sender());
    listener.subscribe(game::logic::GamePacketType::trophy_screen_trophy,
                       [&](const game::logic::GameAction&) { ++hover_packets; });
    // The middle of the second slot, whose unbought vase shares the group of the standing lamp.
    room->on_mouse_move(40, 120);
    Canvas canvas(320, 240);
    Sexy::Graphics g(&canvas.image);
    room->on_screen_control_draw(&g);
    room->on_screen_control_draw(&g);
    EXPECT_EQ(hover_packets, 1);
    ASSERT_NE(room->hovered(), nullptr);
    EXPECT_EQ(room->hovered()->fname, "vase");
    // The vase covers x from 100 to 119 and the lamp would reach 129, so 125;45 tells them apart.
    // 85;5 is right of the 80 pixel slots but still on the 90 pixel panel.
    const struct {
        int x, y;
        std::uint32_t rgb;
        const char* what;
    } probes[] = {
        {105, 15, 0xFF0000, "the ribbon"},
        {135, 15, 0xFFFF00, "the cup"},
        {105, 45, 0x0000FF, "the hovered vase"},
        {125, 45, 0x000000, "not the lamp of its group"},
        {85, 5, 0x000080, "the panel"},
        {15, 15, 0x404040, "the first slot's background"},
        {40, 40, 0x00C000, "the first slot's icon: the clock, the lamp being bought"},
        {40, 120, 0x0000C0, "the second slot's icon"},
        {200, 200, 0x000000, "nothing over the room elsewhere"},
    };
    for (const auto& p : probes)
        EXPECT_EQ(canvas.at(p.x, p.y), p.rgb) << p.what;
    // The handler refers to the local counter, so it is disconnected before the counter goes out
    // of scope.
    listener.disconnect_all();
}

} // namespace
} // namespace tarvo::test
