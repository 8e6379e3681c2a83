// The desktop as the logic's action handler: every packet reaches the bus's subscribers first,
// then the desktop reacts to the types it handles and leaves every other type alone.
#include "tests/support/DesktopFixture.h"

#include "Gui/modal/ConfirmTakeObjScreen.h"
#include "Gui/modal/GameMessageScreen.h"
#include "Gui/render/RendererList.h"
#include "Gui/scene/effects/EffectRenderers.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/story/DialogScreen.h"
#include "Gui/story/DialogScreenData.h"
#include "base/log/Log.h"
#include "logic/game/GameMessage.h"
#include "logic/objects/ObjData.h"
#include "logic/scene/DynamicObj.h"
#include "platform/sexy/sound/DSoundManager.h"
#include "popcap/ScreenDataRequests.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;
using game::logic::GamePacketType;

using game::logic::GameAction;
using game::logic::GameActionData;
using game::logic::GameActionData_Bool;
using PayloadPtr = boost::shared_ptr<GameActionData>;

// Each test opens the level through start(), hands packets to process_game_action and judges the
// reaction from four sides: the log file, the sounds loaded, the top of the screen stack and a
// Seen snapshot of the desktop's switches. The helpers that read the level, such as chest(),
// first_obj() and seen(), use the desktop and so need start() first.
class DesktopActionsTest : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // The settings have to be on disk before the log is reset, since the reset is given this
        // file's path. Messages then go to run.log, which log_text() reads back.
        logs.write("run.log.ini", "[!] =* [*] e=* w=* i=*\n");
        testing_reset_log(logs / "run.log.ini", logs / "run.log");
        app.InitSoundManager();
        // One file for each sound the tests look for. The three creak files match a chest of three
        // states whose change sound is "creak": the reaction adds the number.
        for (const char* sound : {"compound_obj_changed", "light_source_changed", "creak_0",
                                  "creak_1", "creak_2", "dyn_obj_unlock"})
            sounds.write(std::string("data/sound/game/") + sound + ".wav", test::make_wav(0.05));
    }
    void TearDown() override {
        // The current folder belongs to the whole process, and start() moves it into a temporary
        // folder. It is put back here while that folder still exists, because members are
        // destroyed only after TearDown, and so that the next test starts from the usual place.
        std::filesystem::current_path(cwd);
        testing_reset_log("", "");
        DesktopFixture::TearDown();
    }

    // The level, with the sound folders relative to the test's own folder from its loading on
    // (the level's data preloads the desktop's sounds).
    GameDesktop& start() {
        // From here until TearDown every relative path of the process resolves inside the sounds
        // folder, where SetUp wrote data/sound/game.
        std::filesystem::current_path(sounds.path());
        return start_demo_level();
    }
    std::string log_text() const {
        // Everything logged since SetUp comes back, not just the latest packet's lines, so the
        // tests give each request an id of its own ("p1", "w1", "c1", "r1") to tell the messages
        // apart. Without a log file the text is empty and a search for a message fails as an
        // ordinary expectation.
        return std::filesystem::exists(logs / "run.log") ? logs.read("run.log") : "";
    }
    screens::Screen* top() const {
        const std::vector<screens::Screen*> stack = system->pending_stack();
        return stack.empty() ? nullptr : stack.back();
    }
    // The demo's chest: its last dynamic object.
    boost::shared_ptr<game::logic::DynamicObj> chest() const {
        // Each dynamic object met overwrites the one before, so the last in the level's order is
        // left, or null when there is none.
        boost::shared_ptr<game::logic::DynamicObj> last;
        for (const auto& obj : desktop->game().objs())
            if (auto dynamic = boost::dynamic_pointer_cast<game::logic::DynamicObj>(obj))
                last = dynamic;
        return last;
    }

    // The demo's chest with as many states as asked, in the given one, and its change sound.
    PayloadPtr chest_changed(std::size_t states, std::uint32_t state) {
        // EXPECT with an explicit return is used because the ASSERT macros work only in functions
        // returning void. On failure the payload is null and the test is already marked as failed.
        const boost::shared_ptr<game::logic::DynamicObj> chest = this->chest();
        EXPECT_TRUE(chest);
        if (!chest)
            return PayloadPtr();
        auto data = boost::dynamic_pointer_cast<game::logic::DynamicObjData>(chest->obj_data_sp());
        EXPECT_TRUE(data);
        if (!data)
            return PayloadPtr();
        // Silent while it is brought into the state.
        data->change_state_sound.clear();
        // The argument is built in full from the present first state before set_states replaces
        // the list. All the states are copies of one another, so the payload's two states cannot
        // tell which was left; the number in the sound's name has to come from the chest's own
        // state.
        chest->set_states(std::vector<game::logic::DynObjState>(states, chest->states().at(0)));
        // Ten steps are the limit, so a chest that never reaches the state fails the check below
        // instead of hanging the test.
        for (int i = 0; chest->state() != state && i < 10; ++i)
            chest->change_state();
        EXPECT_EQ(chest->state(), state);
        // The name is set only after the stepping, so a creak variant found loaded later is the
        // packet's doing and not that of the steps above.
        data->change_state_sound = "creak";
        return boost::make_shared<game::logic::GameActionData_DynObjChangeState>(
            chest, chest->states().front(), chest->states().front());
    }

    boost::shared_ptr<game::logic::MaterialObj> first_obj() const {
        // The order of the objects decides, so two calls on an unchanged level give the same
        // object. The obj_placed row relies on this: it asks once for the payload and again to
        // find the renderer.
        for (const auto& obj : desktop->game().objs())
            if (auto material = boost::dynamic_pointer_cast<game::logic::MaterialObj>(obj))
                return material;
        return nullptr;
    }

    // What the desktop shows of its reactions.
    struct Seen {
        // seen() fills these by position. The first four are all bool, so swapping two of them
        // here or there would still compile and compare the wrong switches.
        bool input = true, tutor = true, tooltips = true, paused = false;
        std::size_t screens = 0;
        screens::Screen* top = nullptr;
        // A new field must be added here too, or a change in it would go unnoticed by every
        // comparison. The top screen is compared by address, so another screen of the same kind
        // counts as a difference.
        bool operator==(const Seen& o) const {
            return input == o.input && tutor == o.tutor && tooltips == o.tooltips &&
                   paused == o.paused && screens == o.screens && top == o.top;
        }
    };
    Seen seen() const {
        return Seen{desktop->input_enabled(),       desktop->tutor_allowed(),
                    desktop->tooltips_allowed(),    desktop->is_paused(),
                    system->pending_stack().size(), top()};
    }

    test::TempFolder logs{"tarvo-desktop-log"};
    test::TempFolder sounds{"tarvo-desktop-sounds"};
    // Taken when the fixture is constructed, before start() can change the folder.
    std::filesystem::path cwd = std::filesystem::current_path();
};

// One level receives all the packets in turn and is not reset between them, so screens and blocks
// left by earlier packets stay. That is why every reaction is measured against a snapshot taken in
// its own round and not against a fixed state.
TEST_F(DesktopActionsTest, EveryTypeIsBroadcastFirstAndOnlyTheHandledOnesGetTheirReaction) {
    GameDesktop& level = start();
    int mini_game_results = 0, dialog_ends = 0, unlocked = 0;
    boost::shared_ptr<game::logic::GameActionData_GamePacketSender> query;
    // The payload is a function so that it is built only when its packet's turn comes. Some
    // builders act on the level, as chest_changed does when it steps the chest, and must not do so
    // for all rows at once.
    struct Row {
        std::function<PayloadPtr()> payload;
        std::function<void(const Seen& before)> reaction;
    };
    // False means that the object has not arrived yet, so the move is beginning.
    const auto moving_starts = [] { return boost::make_shared<GameActionData_Bool>(false); };
    // The whole snapshot is compared with a copy of the earlier one in which a single field is
    // false, so a packet that also touched another switch would fail. The field is captured by
    // value because the returned function runs long after this call's parameter is gone.
    const auto only_cleared = [&](bool Seen::*field) {
        return [this, field](const Seen& before) {
            Seen expected = before;
            expected.*field = false;
            EXPECT_EQ(seen(), expected);
        };
    };
    using Message = game::logic::GameActionData_Value<boost::shared_ptr<game::logic::GameMessage>>;
    // Presence in this table decides how a type is judged: with a row its reaction runs, without
    // one the snapshot must stay the same. A type the desktop starts to handle visibly needs a row
    // here.
    const std::map<int, Row> handled = {
        {GamePacketType::light_source_change,
         {[] {
              // The packet names no object, and the sound is expected all the same.
              return boost::make_shared<game::logic::GameActionLightSourceChange>(
                  boost::weak_ptr<game::logic::MaterialObj>());
          },
          [&](const Seen&) { EXPECT_TRUE(sound_loaded("light_source_changed")); }}},
        {GamePacketType::load_mini_game,
         {[] {
              return boost::make_shared<game::logic::GameActionLoadMiniGame>("puzzle", "p1", true);
          },
          [&](const Seen&) {
              EXPECT_NE(log_text().find("\"p1\" is not loaded ahead: Incorrect mini-game type 2"),
                        std::string::npos);
          }}},
        {GamePacketType::run_mini_game,
         {[&] {
              return boost::make_shared<game::logic::GameActionRunMiniGame>(
                  "walk", "w1", [&](bool) { ++mini_game_results; });
          },
          [&](const Seen& before) {
              EXPECT_NE(log_text().find("\"w1\" is not opened: Incorrect mini-game type 6"),
                        std::string::npos);
              EXPECT_EQ(mini_game_results, 0) << "no mini-game ran";
              // A refused mini-game must leave the level's pause as it was; a level paused for a
              // game that never opens would stay stuck.
              EXPECT_EQ(level.is_paused(), before.paused);
          }}},
        // This suite's level draws no pictures: with nothing to open on screen the lock opens
        // at once (the effect itself: LevelReactionsTest).
        {GamePacketType::dyn_obj_unlock,
         {[&] {
              // The packet takes a plain pointer. The shared pointer from chest() ends with this
              // statement, but the level's object list still holds the chest.
              return boost::make_shared<game::logic::GameActionDynObjUnlock>(chest().get(),
                                                                             [&] { ++unlocked; });
          },
          [&](const Seen&) {
              EXPECT_EQ(unlocked, 1);
              EXPECT_TRUE(desktop_renderers<game::gui::OpenObjRenderer>().empty());
          }}},
        {GamePacketType::dyn_obj_change_state,
         {[&] { return chest_changed(3, 0); },
          [&](const Seen&) { EXPECT_TRUE(sound_loaded("creak_2")); }}},
        {GamePacketType::compound_obj_changed,
         {[] { return boost::make_shared<game::logic::GameActionCompoundObjChanged>(nullptr); },
          [&](const Seen&) { EXPECT_TRUE(sound_loaded("compound_obj_changed")); }}},
        {GamePacketType::request_take_confirmation,
         {[] { return PayloadPtr(); },
          [&](const Seen&) {
              EXPECT_TRUE(dynamic_cast<game::gui::ConfirmTakeObjScreen*>(top()));
          }}},
        {GamePacketType::query_packet_sender,
         {[&] {
              // The payload is also kept in the outer variable, because the desktop answers by
              // writing into it and the reaction reads the answer there.
              return query = boost::make_shared<game::logic::GameActionData_GamePacketSender>();
          },
          [&](const Seen&) { EXPECT_EQ(query->sender, &session().game_packet_sender()); }}},
        {GamePacketType::start_dialog,
         {[&] {
              return boost::make_shared<game::logic::GameActionData_StartDialog>(
                  "talk", [&] { ++dialog_ends; });
          },
          [&](const Seen&) {
              EXPECT_NE(log_text().find("No dialog screen for talk"), std::string::npos);
              EXPECT_EQ(dialog_ends, 0) << "no dialog ran";
          }}},
        {GamePacketType::game_message,
         {[] {
              return boost::make_shared<Message>(boost::make_shared<game::logic::GameMessage>());
          },
          [&](const Seen&) { EXPECT_TRUE(dynamic_cast<game::gui::GameMessageScreen*>(top())); }}},
        // The placed object's renderer is asked to fade in; without a picture to fade it is
        // drawn as before.
        {GamePacketType::obj_placed,
         {[&] {
              return boost::make_shared<game::logic::GameActionData_ObjPlaced>(
                  boost::weak_ptr<game::logic::MaterialObj>(), first_obj());
          },
          [&](const Seen& before) {
              const auto renderer = boost::dynamic_pointer_cast<game::gui::ObjRenderer>(
                  level.renderers().find_renderer(first_obj().get()));
              // Inside a lambda this leaves only the reaction; the loop goes on with the next
              // packet.
              ASSERT_TRUE(renderer);
              EXPECT_FALSE(renderer->is_appearing());
              EXPECT_EQ(seen(), before);
          }}},
        // An object starts moving: only its own block goes up.
        {GamePacketType::obj_moving_counter_a, {moving_starts, only_cleared(&Seen::tutor)}},
        {GamePacketType::obj_moving_counter_b, {moving_starts, only_cleared(&Seen::tooltips)}},
        {GamePacketType::obj_moving_input_flag, {moving_starts, only_cleared(&Seen::input)}},
    };

    for (int type = 0; type < GamePacketType::types_num; ++type) {
        SCOPED_TRACE("packet " + std::to_string(type));
        const auto row = handled.find(type);
        // A packet the desktop leaves alone carries a payload that a wrong reaction would use.
        const PayloadPtr payload = row != handled.end()
                                       ? row->second.payload()
                                       : boost::make_shared<GameActionData_Bool>(false);
        // Taken after the payload is built, so whatever the builder did to the level is not
        // counted as the desktop's reaction.
        const Seen before = seen();
        Seen at_delivery;
        int deliveries = 0;
        // The listener writes to variables of this round by reference, so it has to be
        // disconnected before the round ends.
        const auto listener = session().game_packet_sender().connect(type, [&](const GameAction&) {
            ++deliveries;
            at_delivery = seen();
        });
        const int recorded = count(type);
        level.process_game_action(GameAction(type, payload));
        session().game_packet_sender().disconnect(listener);
        EXPECT_EQ(count(type), recorded + 1);
        // Without a delivery at_delivery would still hold its default values, and comparing it
        // would say nothing about the order.
        ASSERT_EQ(deliveries, 1);
        EXPECT_EQ(at_delivery, before) << "the subscribers hear it before the desktop reacts";
        if (row != handled.end())
            row->second.reaction(before);
        else
            EXPECT_EQ(seen(), before);
    }
}

TEST_F(DesktopActionsTest, TheSenderQueryReachesItsSubscribersEmptyAndTheDesktopAnswersAfter) {
    GameDesktop& level = start();
    std::vector<game::logic::GamePacketSender*> heard;
    session().game_packet_sender().connect(
        GamePacketType::query_packet_sender, [&](const GameAction& p) {
            // The pointer is copied at the moment of delivery. Keeping the payload instead would
            // show the sender filled in later, since the desktop writes into the same object.
            heard.push_back(p.data<game::logic::GameActionData_GamePacketSender>()->sender);
        });
    auto query = boost::make_shared<game::logic::GameActionData_GamePacketSender>();
    level.process_game_action(GameAction(GamePacketType::query_packet_sender, query));
    EXPECT_EQ(heard, std::vector<game::logic::GamePacketSender*>{nullptr});
    EXPECT_EQ(query->sender, &session().game_packet_sender());
}

// Two departures raise the block to 2, the first arrival lowers it to 1 and it still holds, the
// second brings it to 0 and lifts it. A plain flag would fail after the first arrival.
TEST_F(DesktopActionsTest, TwoObjectsMovingAtOnceBlockUntilBothHaveArrived) {
    GameDesktop& level = start();
    const auto move = [&](int type, bool arrived) {
        level.process_game_action(
            GameAction(type, boost::make_shared<GameActionData_Bool>(arrived)));
    };
    for (int type :
         {int(GamePacketType::obj_moving_counter_a), int(GamePacketType::obj_moving_counter_b)}) {
        const auto allowed = [&] {
            return type == GamePacketType::obj_moving_counter_a ? level.tutor_allowed()
                                                                : level.tooltips_allowed();
        };
        move(type, false);
        move(type, false);
        EXPECT_FALSE(allowed());
        move(type, true);
        EXPECT_FALSE(allowed()) << "one object is still on its way";
        move(type, true);
        EXPECT_TRUE(allowed());
    }
    // The input follows the last word, it does not count.
    move(GamePacketType::obj_moving_input_flag, false);
    // Two departures and one arrival tell a flag from a counter: a counter would still stand at 1
    // and keep the input off.
    move(GamePacketType::obj_moving_input_flag, false);
    move(GamePacketType::obj_moving_input_flag, true);
    EXPECT_TRUE(level.input_enabled());
}

// The variant is the state before the present one, wrapping at the start: (state + 3 - 1) % 3
// gives 2 for state 0, 0 for state 1 and 1 for state 2. Each variant is expected in one round
// only, so a sound left loaded by an earlier round cannot pass for the right one.
TEST_F(DesktopActionsTest, TheChangeSoundIsNumberedByTheStateLeftCountedRoundTheStates) {
    start();
    // State 0 of three was left from state 2.
    for (const auto& [state, variant] : std::vector<std::pair<std::uint32_t, const char*>>{
             {0, "creak_2"}, {1, "creak_0"}, {2, "creak_1"}}) {
        SCOPED_TRACE(variant);
        desktop->process_game_action(
            GameAction(GamePacketType::dyn_obj_change_state, chest_changed(3, state)));
        EXPECT_TRUE(sound_loaded(variant));
    }
}

TEST_F(DesktopActionsTest, AnUnknownMiniGameIsReportedAndGetsTheTypeAfterTheLast) {
    GameDesktop& level = start();
    level.process_game_action(
        GameAction(GamePacketType::load_mini_game,
                   boost::make_shared<game::logic::GameActionLoadMiniGame>("chess", "c1", false)));
    EXPECT_NE(log_text().find("Not exists enum string = chess"), std::string::npos);
    EXPECT_NE(log_text().find("\"c1\" is not loaded ahead: Incorrect mini-game type 15"),
              std::string::npos);
    level.process_game_action(GameAction(
        GamePacketType::load_mini_game,
        boost::make_shared<game::logic::GameActionLoadMiniGame>("restore_places", "r1", false)));
    // A known name gives 14 here and the unknown one gave 15, which shows that an unknown name
    // becomes the number just past the last type and not that of a real game.
    EXPECT_NE(log_text().find("\"r1\" is not loaded ahead: Incorrect mini-game type 14"),
              std::string::npos);
}

TEST_F(DesktopActionsTest, ADialogAskedForAheadIsQueuedOnTheApplicationsRequestList) {
    GameDesktop& level = start();
    game::gui::ScreenDataPreloader preloader;
    // This object is never handed to the desktop, whose packet carries just the name. The list
    // must therefore match requests by what they ask for and not by address, and the path and name
    // here have to equal those the desktop uses.
    const boost::shared_ptr<game::gui::ScreenDataBasic> talk =
        boost::make_shared<game::gui::DialogScreenData>(
            system.get(), game::gui::dialog_screen_skin_path(), "talk", false);
    // The count is -1 while the request is not on the list, and 1 once the desktop has asked for
    // it.
    EXPECT_EQ(game::gui::screen_data_requests().users(talk), -1);
    level.process_game_action(
        GameAction(GamePacketType::load_dialog,
                   boost::make_shared<game::logic::GameActionData_LoadDialog>("talk", true)));
    EXPECT_EQ(game::gui::screen_data_requests().users(talk), 1);
}

TEST(DesktopDialogTiming, ADialogSoonAfterTheLevelsStartOrThePreviousDialogOpensAtOnce) {
    // Infinity is not below any limit, so a dialog that never closed cannot count as a recent one.
    const float never = std::numeric_limits<float>::infinity();
    struct Case {
        bool started;
        float since_start, since_dialog_end;
        bool immediate;
    };
    // Any one of three conditions is enough: the level has not started, it started under half a
    // second ago, or a dialog closed a short while ago. The first row has started false with 10
    // seconds passed, so the flag alone decides; the fifth has 0.6 since the last dialog, too long
    // by itself, and 0.3 since the start makes it immediate.
    for (const Case& c :
         std::vector<Case>{{false, 10.0f, never, true}, // the level has not started
                           {true, 0.3f, never, true},   // its first half second
                           {true, 10.0f, 0.3f, true},   // right after the previous dialog
                           {true, 10.0f, 0.6f, false},  // a while after it
                           {true, 0.3f, 0.6f, true}, // ... unless the level has only just started
                           {true, 10.0f, never, false}}) // no dialog has closed yet
        EXPECT_EQ(GameDesktop::dialog_is_immediate(c.started, c.since_start, c.since_dialog_end),
                  c.immediate)
            << c.started << " " << c.since_start << " " << c.since_dialog_end;
}

} // namespace
