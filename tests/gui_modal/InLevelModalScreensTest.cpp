// The modal screens of a level over a headless screen stack: when the game message and the
// pause give way to a key or a click, what the hint purchase takes, and what the confirmations
// and notices report.
#include "Gui/modal/ConfirmLevelRestartScreen.h"
#include "Gui/modal/ConfirmTakeObjScreen.h"
#include "Gui/modal/GameBreakScreen.h"
#include "Gui/modal/GameMessageScreen.h"
#include "Gui/modal/GamePauseScreen.h"
#include "Gui/modal/MissionFailedScreen.h"
#include "Gui/modal/TipBuyScreen.h"
#include "Gui/modal/TrophyBuyScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"

#include "Core/CampaignProgressBase.h"
#include "base/property/PropertyManagerRegistry.h"
#include "logic/game/CampaignProgressData.h"
#include "logic/game/Game.h"
#include "logic/game/GameMessage.h"
#include "logic/game/GamePacketSender.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/TextSpot.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace {

using namespace tarvo;
using namespace tarvo::game::gui;

// A controller on a bus of the test's, as the session's would be.
class BusController : public SessionControllerBase {
public:
    // The controller gets the address of the bus and does not own it, so the bus must outlive the
    // controller.
    BusController(ScreenSystem* system, game::logic::GamePacketSender* bus)
        : SessionControllerBase(system, nullptr) {
        set_game_packet_sender(bus);
    }
};

// The level's scores as the purchase sees them, with the events that changed them.
class Progress : public game::logic::CampaignProgressData {
public:
    Progress(int level, int coins) : level_score(level), money(coins) {}
    // One collection is returned whatever the argument, and the two methods after it leave it
    // unchanged.
    Items& items(std::int32_t) override { return m_items; }
    void add_item(std::int32_t, const std::string&) override {}
    bool remove_item(std::int32_t, const std::string&) override { return false; }
    std::int32_t fouls(std::int32_t) override { return 3; }
    // Kind 0 is the score of the level and kind 1 the coins. Any other kind reads as 0.
    std::int32_t score(std::int32_t kind) override {
        return kind == 0 ? level_score : kind == 1 ? money : 0;
    }
    // Both amounts go down together and neither stops at zero. A purchase that did not check the
    // coins would therefore show up as a negative number: 10 coins less 40 gives -30.
    void dec_score(std::int32_t amount, std::int32_t event) override {
        level_score -= amount;
        money -= amount;
        events.push_back(event);
    }
    int level_score, money;
    // Holds the event of each deduction in order, so a test can tell one deduction from two or
    // none.
    std::vector<int> events;

private:
    Items m_items;
};

// The bus is declared before the screen stack, whose controller points at it, so the stack is
// destroyed first. The registry and the resources precede the stack for the same reason.
class InLevelModalScreens : public ::testing::Test {
protected:
    // The order matters: the files are written, then the property managers and skin paths are set,
    // and only then are the skins created from them.
    void SetUp() override {
        dir.write("common.xml", "<menu/>");
        dir.write("lang.xml", "<menu>"
                              "<GameMessageScreen dimensions=\"400; 300\"/>"
                              "<game-pause dimensions=\"300; 100\"/>"
                              "<other dimensions=\"100; 100\"/>"
                              "</menu>");
        dir.write("skin.xml", "<menu><GameMessageScreen><image position=\"200; 100\"/>"
                              "</GameMessageScreen></menu>");
        dir.write("common_skin.xml",
                  "<menu><game><tips><buy cost0=\"40\" cost1=\"70\"/></tips></game></menu>");
        dir.write("texts.xml",
                  "<menu><game><messages><clock_found>You found the clock!</clock_found></messages>"
                  "</game><TipBuyScreen text=\"A hint for %cost% points?\"/>"
                  "</menu>");
        // The registry is filled first, then closed to further additions, and handed out last.
        registry.add(popcap::common_property_manager_id, dir / "common.xml");
        registry.add(popcap::lang_property_manager_id, dir / "lang.xml");
        registry.make_read_only();
        popcap::set_property_managers(&registry);
        popcap::set_skin_file_path(dir / "skin.xml");
        popcap::set_common_skin_file_path(dir / "common_skin.xml");
        popcap::set_language_xml_path(dir / "texts.xml");
        popcap::set_resources_xml_path(dir / "none.xml");
        popcap::create_skin(&resources);
        popcap::create_common_skin(&resources);
        // The hint prices are kept by the class and not by one game. Forgetting them makes the
        // next game read 40 and 70 from the skin just written.
        game::logic::Game::forget_tip_skin_values();
        system.set_session_controller(boost::make_shared<BusController>(&system, &bus));
        system.calculate(0);
    }
    // Takes the setup back in reverse: the screens go while the skins still exist, then the kept
    // prices, then the skins.
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        game::logic::Game::forget_tip_skin_values();
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        // The registry is a member and dies with the fixture, so the global pointer to it is
        // cleared before that.
        popcap::set_property_managers(nullptr);
    }

    SessionControllerBase& controller() { return *system.session_controller(); }
    void push(const boost::shared_ptr<screens::Screen>& screen) {
        controller().push_modal_screen(screen);
        system.calculate(0);
    }
    // Sent as window messages through the stack, so it is the stack that decides which screen gets
    // the key. Calling a method of the screen would skip that choice.
    void key() {
        system.process_message(Sexy::WM_KEYDOWN, ' ', 0);
        system.process_message(Sexy::WM_KEYUP, ' ', 0);
    }
    // Both parameters are zero, which puts the click at the window's corner 0, 0.
    void click() {
        system.process_message(Sexy::WM_LBUTTONDOWN, 0, 0);
        system.process_message(Sexy::WM_LBUTTONUP, 0, 0);
    }
    // A screen whose pop is queued but not yet applied already counts as gone here.
    bool on_stack(const screens::Screen* screen) {
        for (const screens::Screen* s : system.pending_stack())
            if (s == screen)
                return true;
        return false;
    }

    test::TempFolder dir;
    popcap::PropertyManagerRegistry registry;
    test::FakeSkinResources resources;
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    game::logic::GamePacketSender bus;
    ScreenSystem system{&widgets, &app, nullptr, nullptr};
};

TEST_F(InLevelModalScreens, AGameMessageIgnoresKeysAndClicksForTwoSecondsButNotItsOkButton) {
    game::logic::GameMessage message;
    message.text_skin_path = "menu/game/messages/clock_found";
    // The limit itself is still too early: at exactly 2.0 seconds the key is ignored, and at 2.1
    // the click closes.
    const struct {
        const char* name;
        float seconds_up; // since the activation
        bool click;       // else a key
        bool closes;
    } cases[] = {
        {"a click at once", 0.0f, true, false},       {"a key at 1.9 s", 1.9f, false, false},
        {"a key at exactly 2 s", 2.0f, false, false}, {"a click at 2.1 s", 2.1f, true, true},
        {"a key at 5 s", 5.0f, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock does not start at zero. A screen that measured from 0 and not from its
        // activation would see 100 seconds and close at the first click.
        float now = 100.0f;
        auto screen = GameMessageScreen::create(&system, message, {});
        // The clock is set before the push, because the activation is the moment the wait counts
        // from. It reads the variable by reference, so moving that later moves the screen's time.
        screen->set_clock([&now] { return now; });
        int closed = 0;
        screen->set_on_close([&] { ++closed; });
        // Before the activation nothing counts as time passed.
        screen->request_close(true);
        // The request came before the push, when no activation time exists yet, and it must not be
        // remembered for later.
        EXPECT_FALSE(screen->close_requested());
        push(screen);
        ASSERT_EQ(system.top_screen(), screen.get());
        EXPECT_EQ(screen->text().text(), L"You found the clock!");
        // With 1.9 the clock stands at 101.9, so 1.9 seconds have passed since the activation at
        // 100.
        now += c.seconds_up;
        if (c.click)
            click();
        else
            key();
        // In the first step the screen acts on its request and queues its own pop. The second step
        // applies that pop.
        system.calculate(0);
        system.calculate(0);
        EXPECT_EQ(on_stack(screen.get()), !c.closes);
        EXPECT_EQ(closed, c.closes ? 1 : 0);
        if (!c.closes) {
            // "ok" closes it at once, and once.
            ASSERT_EQ(screen->button_count(), 1u);
            // Reached in the three rows that ignored the input, at 0, 1.9 and 2.0 seconds. The
            // clock has not moved on, so the button works inside the wait.
            screen->on_button(0);
            system.calculate(0);
            system.calculate(0);
            EXPECT_FALSE(on_stack(screen.get()));
            // Across the ignored input and the button the closing was reported a single time.
            EXPECT_EQ(closed, 1);
        }
    }
}

TEST_F(InLevelModalScreens, AGameMessageWithoutTextShowsTheMarkerAndCentresItsObjectsPicture) {
    game::logic::GameMessage message;
    message.text_skin_path = "menu/game/messages/nowhere";
    message.obj_for_image_id = "clock";
    message.image_shift = math::Vector2<int>(5, -3);
    auto picture = boost::make_shared<Sexy::MemoryImage>();
    picture->Create(40, 20);
    std::vector<std::string> asked;
    const auto screen = GameMessageScreen::create(&system, message, [&](const std::string& id) {
        asked.push_back(id);
        return boost::shared_ptr<Sexy::Image>(picture);
    });
    EXPECT_EQ(screen->text().text(), L"!!!ADD_TEXT!!!");
    // Asking for the missing text has added it to the skin, so the path exists from then on.
    EXPECT_TRUE(popcap::skin()->text_exists("menu/game/messages/nowhere"));
    // The picture was asked for once, by the object's id.
    EXPECT_EQ(asked, std::vector<std::string>{"clock"});
    EXPECT_EQ(screen->picture(), picture);
    // The skin's 200, 100 is where the picture's middle goes. Half of the 40 by 20 picture is
    // taken off and the shift of 5, -3 added, which gives 185, 87.
    EXPECT_EQ(screen->picture_position(), math::Point2<int>(200 - 20 + 5, 100 - 10 - 3));

    // When the lookup returns no picture, the screen is still made and simply has none.
    message.obj_for_image_id = "gone";
    EXPECT_FALSE(GameMessageScreen::create(&system, message, [](const std::string&) {
                     return boost::shared_ptr<Sexy::Image>();
                 })->picture());
}

TEST_F(InLevelModalScreens, APauseUnderAnotherModalScreenIgnoresKeysAndClicks) {
    auto pause = GamePauseScreen::create(&system);
    int closed = 0;
    pause->set_on_close([&] { ++closed; });
    push(pause);
    // A plain modal screen that only has to lie on top. Its size comes from the "other" entry of
    // the language file.
    auto above = boost::make_shared<BasicModalScreen>(&system, "menu/other");
    push(above);
    ASSERT_EQ(system.top_screen(), above.get());
    key();
    click();
    system.calculate(0);
    // The pause must not even note the request. If it did, it would close by itself as soon as the
    // screen above had gone.
    EXPECT_FALSE(pause->close_requested());
    EXPECT_TRUE(on_stack(pause.get()));
    EXPECT_EQ(closed, 0);

    controller().pop_screen();
    system.calculate(0);
    ASSERT_EQ(system.top_screen(), pause.get());
    // Once on top again, the pause closes at the first key. It has no waiting time like the game
    // message.
    key();
    system.calculate(0);
    system.calculate(0);
    EXPECT_FALSE(on_stack(pause.get()));
    EXPECT_EQ(closed, 1);
}

TEST_F(InLevelModalScreens, AHintIsBoughtWithTheLevelsScoreAndNeverLeavesTheCoinsBelowZero) {
    // The button looks at the level's score alone, the purchase at the coins as well. With 40 and
    // 10 the button is enabled and yet nothing is bought.
    const struct {
        const char* name;
        int level_score, money;
        bool enabled, bought;
    } cases[] = {
        {"score equal to the price", 40, 40, true, true},
        {"more than enough", 90, 500, true, true},
        {"score one short", 39, 500, false, false},
        // Coins spent on trophies since the level began: the level's score allows it, the
        // coins do not.
        {"coins short of the price", 40, 10, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each row, because the hints already used raise the price.
        game::logic::Game game;
        Progress progress(c.level_score, c.money);
        auto screen = boost::make_shared<TipBuyScreen>(&system, game, progress);
        EXPECT_EQ(screen->cost(), 40);
        // The price replaces the %cost% mark in the text, here the 40 for a game with no hint
        // used.
        EXPECT_EQ(screen->text().text(), L"A hint for 40 points?");
        EXPECT_EQ(screen->ok().is_enabled(), c.enabled);
        push(screen);
        // The ready hint is used up first, so that a hint ready afterwards can only be the bought
        // one. The screen was made before this and still takes the 40 it showed, not the next
        // price of 70.
        game.use_tip();
        ASSERT_FALSE(game.is_tip_ready());
        // Enter checks again, whatever the button shows.
        screen->on_forward();
        system.calculate(0);
        EXPECT_FALSE(on_stack(screen.get())) << "closes either way";
        EXPECT_EQ(game.is_tip_ready(), c.bought);
        // For the row with 90 and 500 this leaves 50 and 460. When nothing is bought both stay as
        // they were.
        EXPECT_EQ(progress.level_score, c.bought ? c.level_score - 40 : c.level_score);
        EXPECT_EQ(progress.money, c.bought ? c.money - 40 : c.money);
        // A purchase is a single deduction with its own event. A refused one leaves the list
        // empty.
        EXPECT_EQ(progress.events, c.bought ? std::vector<int>{game::core::score_event_tips_bought}
                                            : std::vector<int>{});
        // The price grows with the hints used.
        EXPECT_EQ(TipBuyScreen(&system, game, progress).cost(), 70);
    }
}

TEST_F(InLevelModalScreens, TheTakeConfirmationAnswersOnTheBusBeforeItCloses) {
    // Cancel answers too, with false, so whoever waits on the bus hears of both outcomes.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "ok" : "cancel");
        game::logic::Game game;
        auto screen = ConfirmTakeObjScreen::create(&system, game);
        push(screen);
        std::vector<bool> answers;
        bool open_when_answered = false;
        // The handler refers to variables of this round, so it has to be disconnected before the
        // round ends.
        const auto connection = bus.connect(
            game::logic::GamePacketType::confirm_take_obj, [&](const game::logic::GameAction& a) {
                auto* value = a.data<game::logic::GameActionData_Bool>();
                ASSERT_NE(value, nullptr);
                answers.push_back(value->value);
                // Looked up while the answer is being delivered. Here the screen is still open,
                // unlike the restart confirmation, which closes first.
                open_when_answered = on_stack(screen.get());
            });
        if (ok)
            screen->on_forward();
        else
            screen->on_back();
        // Checked before any step: the answer is sent within the call itself, and only the closing
        // waits for the stack.
        EXPECT_EQ(answers, std::vector<bool>{ok});
        EXPECT_TRUE(open_when_answered);
        system.calculate(0);
        EXPECT_FALSE(on_stack(screen.get()));
        bus.disconnect(connection);
    }
}

TEST_F(InLevelModalScreens, TheRestartConfirmationClosesBeforeItsCallbackAndTheRestart) {
    std::vector<std::string> calls;
    // Declared on its own because the callback handed to create looks the screen up through this
    // variable, which is filled only when create returns.
    boost::shared_ptr<ConfirmLevelRestartScreen> screen;
    screen = ConfirmLevelRestartScreen::create(&system, [&] {
        calls.push_back(std::string("restart") + (on_stack(screen.get()) ? " open" : ""));
    });
    screen->set_on_confirm(
        [&] { calls.push_back(std::string("confirm") + (on_stack(screen.get()) ? " open" : "")); });
    push(screen);
    // Cancelled first: the list has to stay empty, and the same screen can then be pushed again
    // for the confirmation.
    screen->on_back();
    system.calculate(0);
    EXPECT_FALSE(on_stack(screen.get()));
    EXPECT_TRUE(calls.empty()) << "cancel only closes";
    push(screen);
    screen->on_forward();
    // Neither entry ends in " open", so the pop was queued before both callbacks. The
    // confirmation's own callback comes ahead of the restart.
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "restart"}));
}

TEST_F(InLevelModalScreens, NoticesAndTheMenuReportTheirButtonsAndLeaveTheClosingToTheOpener) {
    std::vector<int> reported;
    auto failed = MissionFailedScreen::create(&system);
    // The notice reports its plain number, while the menu below adds 10, so the two stay apart in
    // one list. Otherwise the menu's exit, 0, would look like the notice's button.
    failed->set_on_result([&](MissionFailedScreen::ButtonId id) { reported.push_back(id); });
    push(failed);
    failed->on_button(0);
    failed->on_forward();
    failed->on_back();
    auto menu = GameBreakScreen::create(
        &system, [&](GameBreakScreen::ButtonId id) { reported.push_back(10 + id); });
    push(menu);
    for (std::size_t i = 0; i < menu->button_count(); ++i)
        menu->on_button(i);
    menu->on_back();
    system.calculate(0);
    // The notice gave one 0 for its button and nothing for Enter or Esc. The menu gave 1, 2 and 0
    // for its buttons and 1 again for Esc.
    EXPECT_EQ(reported, (std::vector<int>{0, 11, 12, 10, 11}));
    EXPECT_TRUE(on_stack(failed.get()));
    EXPECT_TRUE(on_stack(menu.get()));
}

TEST_F(InLevelModalScreens, ATrophyIsOfferedForItsPriceInCoins) {
    game::core::TrophyShopItem item;
    item.fname = "golden_lamp";
    item.price = 50;
    // One coin short and exactly the price. The level's score is 0 in both rounds, so the offer
    // depends on the coins alone.
    for (const int coins : {49, 50}) {
        Progress progress(0, coins);
        auto screen = boost::make_shared<TrophyBuyScreen>(&system, item, progress);
        std::vector<std::string> bought;
        screen->set_on_buy(
            [&](const game::core::TrophyShopItem& what) { bought.push_back(what.fname); });
        push(screen);
        EXPECT_EQ(screen->ok().is_enabled(), coins >= 50) << coins;
        // Enter reports the purchase even at 49 coins, when the button is disabled, and the screen
        // closes in both rounds. The receiver of the callback therefore has to check the coins
        // itself.
        screen->on_forward();
        system.calculate(0);
        EXPECT_EQ(bought, std::vector<std::string>{"golden_lamp"}) << "the room decides";
        EXPECT_FALSE(on_stack(screen.get()));
    }
}

} // namespace
