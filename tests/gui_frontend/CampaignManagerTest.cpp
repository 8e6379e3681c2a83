// The level-action runner over a campaign file of the test's own, its real progress and a
// headless screen stack, with screens that only record who made them: the order of the
// screens shown, the skip stage, the preload list, the groups continuation, the campaign's end,
// the screen-change effect and the debug start.
#include "Gui/frontend/CampaignManager.h"

#include "Core/CampaignKinds.h"
#include "Core/CampaignProgressBase.h"
#include "Gui/game/screen/LevelLaunchData.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/Control.h"
#include "popcap/ScreenDataBasic.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/ScreenDataRequests.h"
#include "tests/gui_frontend/NamedScreens.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tarvo::test {
namespace {

using namespace game;
using core::LevelId;
using gui::ScreenDataBasic;
using Callback = LevelActionHost::Callback;
using Finished = LevelActionHost::Finished;

// FakeHost keeps a reference to a World and World creates a FakeHost, so the host's methods that
// touch the world are defined after both.
struct World;

// Answers the runner with data and screens that carry only a name, such as "dialog:a", and files
// the callbacks it is handed in the World under that name. A test then ends a screen by calling
// its callback by name. The host has no state besides the reference, so whatever a test sets in
// the World takes effect at the runner's next question.
class FakeHost : public LevelActionHost {
public:
    FakeHost(gui::SessionControllerBase& controller, World& world)
        : LevelActionHost(controller), w(world) {}

    core::CampaignBase* campaign() override;
    core::CampaignProgressBase* progress() override;
    logic::GamePacketSender* packet_sender() override;
    void delete_saved_game(const LevelId& id) override;
    void add_best_result(std::int32_t score) override;
    DataPtr dialog_data(const std::string& id, bool) override {
        return boost::make_shared<NamedData>(ScreenDataBasic::kind_dialog, "dialog:" + id);
    }
    // The type goes into the name as a number: "puzzle_rotation" arrives as 13, which is why the
    // tests speak of "mini:13:r".
    DataPtr mini_game_data(std::int32_t type, const std::string& id) override {
        return boost::make_shared<NamedData>(ScreenDataBasic::kind_mini_game,
                                             "mini:" + std::to_string(type) + ":" + id);
    }
    DataPtr animation_data(const std::string& id) override {
        return boost::make_shared<NamedData>(ScreenDataBasic::kind_animation, "animation:" + id);
    }
    DataPtr game_data(const boost::shared_ptr<gui::LevelLaunchData>& launch, const Callback& won,
                      const Callback& failed, const Callback& closed,
                      const Callback& leave) override;
    bool set_dialog_finished(const ScreenPtr& screen, const Finished& finished) override;
    bool set_mini_game_callbacks(const ScreenPtr& screen, const Callback& complete,
                                 const Callback& close) override;
    bool set_animation_finished(const ScreenPtr& screen, const Finished& finished) override;
    bool make_background(const ScreenPtr& screen) override;
    bool has_sub_quest(const std::string& id) override;
    bool sub_quest_diary_record(const std::string& id, core::DiaryRecord& record) override;
    ScreenPtr scenario_action_screen(const std::string& id, const std::string& image,
                                     const Callback& closed,
                                     const Callback& closed_quickly) override;
    ScreenPtr comics_screen(const std::string& folder, const std::string&,
                            const Callback& finished) override;
    ScreenPtr loading_screen(gui::ScreenDataRequests& list, const DataPtr& data,
                             const Callback& loaded) override;
    bool show_exit_image() override;
    // Only the waiting effect can be switched by a test, through effect_waiting; a pending change
    // is never reported.
    bool has_pending_screen_change() override { return false; }
    bool change_effect_about_to_start() override;
    void set_covered_callback(const Callback& callback) override;

    // Stays valid because the World owns the runner, which owns this host, and lets the runner go
    // first in its destructor.
    World& w;
};

// One campaign, progress, screen stack and runner.
struct World {
    World(TempFolder& dir, const std::string& kind, const std::string& body) {
        // The file goes to the folder that the fixture's SetUp has set as "levels/@dir", where the
        // campaign is read from.
        dir.write("campaign.xml", "<campaign num_fouls_for_level=\"3\" type=\"" + kind + "\">" +
                                      body + "</campaign>");
        // The campaign file's contents are kept between uses. Without the reset the second case of
        // a test would play the first case's campaign.
        core::testing_reset_campaign_xml();
        campaign = core::create_campaign(core::campaign_type_from_str(kind));
        progress = campaign->new_progress();
        progress->attach(campaign.get(), &bus);
        progress->init(campaign.get());
        // Records that the runner announced a change on the bus, so a test can check its place
        // among the other events.
        bus.connect(logic::GamePacketType::level_runner_notice,
                    [this](const logic::GameAction&) { events.push_back("packet 83"); });
        // One factory serves the four kinds numbered 0 to 3: dialog, mini-game, animation and
        // game. The name in the data decides what comes out.
        for (int kind_id = 0; kind_id < 4; ++kind_id)
            loader.set_screen_factory(kind_id, [this](const LevelActionHost::DataPtr& data) {
                // Two names raise as a damaged file would, "dialog:none" gives a null screen, and
                // any other name gives a screen that make() registers. Data of another class would
                // raise here, since the cast is to a reference.
                const std::string& name = dynamic_cast<NamedData&>(*data).name;
                if (name == "animation:broken")
                    throw std::runtime_error("the animation file is damaged");
                if (name == "game:broken")
                    throw std::runtime_error("levels/broken.dat: the marking file is truncated");
                // The catalogue has no such dialog.
                return name == "dialog:none" ? nullptr : make(name);
            });
        // The controller was built on the system, so the link back can be made only now that both
        // exist.
        system.set_session_controller(controller);
        system.calculate(0);
    }
    ~World() {
        // The configuration values are shared by the whole process, so a switch left on would
        // change the tests that follow.
        for (const char* key : {"debug/@play_all_game_actions", "debug/@skip_dialogs",
                                "debug/@skip_level_game_actions", "debug/@cheating"})
            popcap::app_config_values().set(key, false);
        popcap::app_config_values().sync_values();
        // The runner goes before the screens are popped, so it can't react to their going. The
        // pops are only queued, and calculate(0) applies them while the system and the controller
        // still exist.
        runner.reset();
        system.pop_all_screens();
        system.calculate(0);
        core::testing_reset_campaign_xml();
    }

    // debug: "debug/@start_level_id" for the runner's construction.
    CampaignManager& run(const std::string& debug_start = std::string()) {
        // The key is read while the CampaignManager is being constructed. It is therefore set just
        // before and emptied just after, so that no later runner starts at this level.
        popcap::app_config_values().set("debug/@start_level_id", debug_start);
        popcap::app_config_values().sync_values();
        runner = std::make_unique<CampaignManager>(
            *controller, std::make_unique<FakeHost>(*controller, *this), &loader);
        popcap::app_config_values().set("debug/@start_level_id", std::string());
        popcap::app_config_values().sync_values();
        // The handlers are set after the construction, so levels that a debug start plays through
        // leave no "level finished" in events.
        runner->set_level_finished_handler([this] { events.push_back("level finished"); });
        runner->set_campaign_finished_handler([this] { events.push_back("campaign finished"); });
        return *runner;
    }
    void start(const std::string& level) {
        runner->start_level(LevelId(level));
        settle();
    }

    LevelActionHost::ScreenPtr make(const std::string& name) {
        auto screen = boost::make_shared<NamedScreen>(&system, name);
        // Screens are known by address. The entry doesn't keep the screen alive, and it stays
        // after the screen has gone until a new screen at that address overwrites it.
        made[screen.get()] = name;
        // A screen let go before may have left its address to this one.
        seen.erase(screen.get());
        return screen;
    }
    // Notes the screens pushed since the last look, applies the queued commands and looks
    // again: the controller lets a screen go once the stack has popped it.
    void settle() {
        // Both looks are needed: a screen pushed and gone again once the queue has run would be
        // missed by the second look alone, and one pushed by the queued commands by the first.
        note_pushed();
        system.calculate(0);
        note_pushed();
    }
    void note_pushed() {
        for (const auto& screen : controller->screens())
            if (seen.insert(screen.get()).second)
                shown.push_back(made[screen.get()]);
    }
    // The screen ends as a story screen does: its own pop first, then its callback.
    void end(const std::string& name, bool hurried = false) {
        SCOPED_TRACE(name);
        // A failed ASSERT leaves only this method, not the test. The check also keeps the lookup
        // below from adding an empty callback for a mistyped name.
        ASSERT_TRUE(finished.count(name)) << "no hook on " << name;
        // Called through a copy, because the callback can start the next action, which may file a
        // new callback under the same name and replace this one while it runs.
        const Finished hook = finished[name];
        controller->pop_screen();
        hook(hurried);
        settle();
    }
    // For callbacks that are not the end of a story screen, such as "game:forest won". Unlike
    // end(), it pops nothing, so a test that needs the screen gone pops it first.
    void hook(const std::string& name) {
        ASSERT_TRUE(callbacks.count(name)) << "no hook " << name;
        const Callback call = callbacks[name];
        call();
        settle();
    }
    std::int32_t action_index(const std::string& level) {
        return progress->level_action_curr_index(LevelId(level));
    }

    std::unique_ptr<core::CampaignBase> campaign;
    std::unique_ptr<core::CampaignProgressBase> progress;
    logic::GamePacketSender bus;
    gui::ScreenDataLoader loader;
    // The order of these members counts: the widget manager takes the application, the system
    // takes both, and the controller takes the system. Each must be declared after what it is
    // built on.
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    boost::shared_ptr<gui::SessionControllerBase> controller =
        boost::make_shared<gui::SessionControllerBase>(&system, nullptr);
    std::unique_ptr<CampaignManager> runner;

    // Screen address to name, filled by make() and read both for the list of shown screens and for
    // filing callbacks.
    std::map<const void*, std::string> made;
    std::set<const void*> seen;
    // Names in the order in which the screens were first seen in the controller. This is what the
    // cases compare, so a screen that was made but never pushed doesn't appear.
    std::vector<std::string> shown;
    // Host calls, runner notices and finish handlers in one list, so their order among each other
    // can be checked.
    std::vector<std::string> events;
    // Callbacks that end a screen and are told whether the player hurried. A second screen of the
    // same name replaces the first one's entry.
    std::map<std::string, Finished> finished;
    // The other callbacks, under the screen's name, a space and what happened: "game:forest
    // closed", "loading:game:forest loaded".
    std::map<std::string, Callback> callbacks;
    // The ids for which a scenario action exists; an id left out is refused by the runner.
    std::set<std::string> sub_quests;
    std::map<std::string, std::string> diary;
    bool survival = false;
    // While true, the host says that a screen change waits for its effect, and the runner must
    // hold back the next action until covered is called.
    bool effect_waiting = false;
    Callback covered;
};

core::CampaignBase* FakeHost::campaign() {
    return w.campaign.get();
}
core::CampaignProgressBase* FakeHost::progress() {
    return w.progress.get();
}
logic::GamePacketSender* FakeHost::packet_sender() {
    return &w.bus;
}
void FakeHost::delete_saved_game(const LevelId& id) {
    w.events.push_back("delete save " + id.str());
}
void FakeHost::add_best_result(std::int32_t score) {
    w.events.push_back("best result " + std::to_string(score));
}
LevelActionHost::DataPtr FakeHost::game_data(const boost::shared_ptr<gui::LevelLaunchData>& launch,
                                             const Callback& won, const Callback& failed,
                                             const Callback& closed, const Callback& leave) {
    // A launch without a level id is a level used as a backdrop, so it gets its own prefix and
    // can't be mistaken for a played one.
    const std::string name = (launch->has_level_id() ? "game:" : "background:") + launch->file_name;
    // Data is also asked for without callbacks, for a backdrop for example. Such a call must not
    // overwrite the callbacks filed for a level that is being played.
    if (won) {
        w.callbacks[name + " won"] = won;
        w.callbacks[name + " failed"] = failed;
        w.callbacks[name + " closed"] = closed;
        w.callbacks[name + " leave"] = leave;
    }
    return boost::make_shared<NamedData>(ScreenDataBasic::kind_game, name);
}
bool FakeHost::set_dialog_finished(const ScreenPtr& screen, const Finished& finished) {
    w.finished[w.made[screen.get()]] = finished;
    return true;
}
bool FakeHost::set_mini_game_callbacks(const ScreenPtr& screen, const Callback& complete,
                                       const Callback& close) {
    const std::string name = w.made[screen.get()];
    // A mini-game has no hurried end. Wrapping its callback lets end() finish it in the same way
    // as a dialog or an animation.
    w.finished[name] = [complete](bool) { complete(); };
    w.callbacks[name + " close"] = close;
    return true;
}
bool FakeHost::set_animation_finished(const ScreenPtr& screen, const Finished& finished) {
    w.finished[w.made[screen.get()]] = finished;
    return true;
}
bool FakeHost::make_background(const ScreenPtr&) {
    return true;
}
bool FakeHost::has_sub_quest(const std::string& id) {
    return w.sub_quests.count(id) != 0;
}
bool FakeHost::sub_quest_diary_record(const std::string& id, core::DiaryRecord& record) {
    // With no entry the record is left untouched and the answer is false.
    const auto found = w.diary.find(id);
    if (found == w.diary.end())
        return false;
    record.lang_xml_path = found->second;
    return true;
}
LevelActionHost::ScreenPtr FakeHost::scenario_action_screen(const std::string& id,
                                                            const std::string&,
                                                            const Callback& closed,
                                                            const Callback& closed_quickly) {
    const std::string name = "scenario:" + id;
    // Both callbacks are captured by copy, since the references end with this call while the
    // screen ends much later. The hurried flag chooses between them.
    w.finished[name] = [closed, closed_quickly](bool hurried) {
        hurried ? closed_quickly() : closed();
    };
    return w.make(name);
}
LevelActionHost::ScreenPtr FakeHost::comics_screen(const std::string& folder, const std::string&,
                                                   const Callback& finished) {
    const std::string name = "comics:" + folder;
    w.finished[name] = [finished](bool) { finished(); };
    return w.make(name);
}
LevelActionHost::ScreenPtr FakeHost::loading_screen(gui::ScreenDataRequests&, const DataPtr& data,
                                                    const Callback& loaded) {
    // Named after the level it loads, so "loading:game:forest" in the shown list tells both that a
    // loading screen came up and for which level.
    const std::string name = "loading:" + dynamic_cast<NamedData&>(*data).name;
    w.callbacks[name + " loaded"] = loaded;
    return w.make(name);
}
bool FakeHost::show_exit_image() {
    // An event is noted only when there is a picture to show, so its place before "campaign
    // finished" can be checked.
    if (w.survival)
        w.events.push_back("survival");
    return w.survival;
}
bool FakeHost::change_effect_about_to_start() {
    return w.effect_waiting;
}
void FakeHost::set_covered_callback(const Callback& callback) {
    w.covered = callback;
}

// Off again when the world goes.
void set_switch(const std::string& key) {
    // World's destructor switches off only the keys in its own list; a key newly used here must be
    // added there too, or it stays on for later tests.
    popcap::app_config_values().set(key, true);
    popcap::app_config_values().sync_values();
}

std::string action(int i, const std::string& attributes) {
    return "<action" + std::to_string(i) + " " + attributes + "/>";
}

// One graph chapter: level 0 with the actions given, level 1 opened by level 0.
std::string one_level(const std::string& actions) {
    // The second level keeps the campaign open: completing level 0 ends a level and not the whole
    // campaign. A test of the campaign's end writes its own chapter without it.
    return "<chapter0 background=\"a\"><level0 level_button_id=\"b0\">" + actions +
           "</level0><level1 level_button_id=\"b1\" level_for_activation_0=\"0\">" +
           action(0, "type=\"game\" fname=\"next\"") + "</level1></chapter0>";
}

const std::string dialog_a = "type=\"dialog\" id=\"a\"";
const std::string dialog_b = "type=\"dialog\" id=\"b\"";
const std::string scenario_s = "type=\"scenario_action\" id=\"s\" image=\"pic\"";
const std::string comics_c =
    "type=\"comics\" images_folder=\"data/Gui/Comics/c\" fragments_skin_path=\"menu/comics/c\"";
const std::string animation_n = "type=\"animation_a3d\" id=\"n\"";
const std::string mini_rotation = "type=\"mini_game\" mini_game_type=\"puzzle_rotation\" id=\"r\"";
const std::string game_forest = "type=\"game\" fname=\"forest\"";

class CampaignManagerTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =*\n[*] e=* w=* i=*\n");
        // Points the campaign reader at the test's temporary folder, into which World writes
        // campaign.xml.
        popcap::app_config_values().set("levels/@dir", dir.path());
    }
    void TearDown() override {
        // Puts the usual folder back, since the temporary one is gone after the test.
        popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
        popcap::app_config_values().sync_values();
        LogFixture::TearDown();
    }
};

TEST_F(CampaignManagerTest, EachLevelPlaysItsScreensInTheOrderTheRunnerMustShowThem) {
    // play drives the world and may check it on the way; shown is the complete list of screens
    // expected at its end.
    struct Case {
        const char* what;
        std::string kind;
        std::string body;
        std::function<void(World&)> play;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"a game alone, not preloaded, shows the loading screen",
         "graph",
         one_level(action(0, game_forest)),
         [](World& w) { w.start("0;0"); },
         {"loading:game:forest"}},
        {"a game left and started again once preloaded shows the level screen",
         "graph",
         one_level(action(0, game_forest)),
         [](World& w) {
             w.start("0;0");
             // Leaving ends the play without a result, so no level is current, yet the action is
             // not done and can be started again. The callback exists although only the loading
             // screen was shown, because the game's data is made together with it.
             w.hook("game:forest leave");
             EXPECT_TRUE(w.progress->level_id_curr().empty());
             w.loader.step();
             // A new object with the same kind and name finds the entry, since the list compares
             // data by what it holds and not by address.
             const auto data =
                 boost::make_shared<NamedData>(ScreenDataBasic::kind_game, "game:forest");
             // The loading finishes on another thread, so the test waits here for the loaded
             // state. Starting earlier would bring up the loading screen once more.
             while (w.runner->preload_list().state(data) != 2)
                 std::this_thread::yield();
             w.start("0;0");
         },
         {"loading:game:forest", "game:forest"}},
        {"a hurried dialog completes the scenario action and dialog after it, not the comics",
         "graph",
         one_level(action(0, dialog_a) + action(1, scenario_s) + action(2, dialog_b) +
                   action(3, comics_c)),
         [](World& w) {
             w.start("0;0");
             w.end("dialog:a", true);
             // Actions 0, 1 and 2 are done, so the next is the comics at 3. The skipped scenario
             // action never showed a screen.
             EXPECT_EQ(w.action_index("0;0"), 3);
             // A scenario action that is skipped must still write its diary record.
             EXPECT_EQ(w.progress->diary_records(0).size(), 1u);
             w.end("comics:data/Gui/Comics/c");
         },
         {"dialog:a", "comics:data/Gui/Comics/c"}},
        {"a hurried animation skips every story action up to the mini-game",
         "graph",
         one_level(action(0, animation_n) + action(1, scenario_s) + action(2, dialog_b) +
                   action(3, comics_c) + action(4, animation_n) + action(5, mini_rotation)),
         [](World& w) {
             w.start("0;0");
             w.end("animation:n", true);
             // A hurried animation reaches further than a hurried dialog: the comics at 3 and the
             // second animation at 4 go as well, and only the mini-game at 5 stops the skipping.
             EXPECT_EQ(w.action_index("0;0"), 5);
             w.end("mini:13:r");
             EXPECT_EQ(w.runner->skip_stage(), 0);
         },
         {"animation:n", "mini:13:r"}},
        {"a won level's closed completion screens bring the skip stage back to 0",
         "graph",
         one_level(action(0, dialog_a) + action(1, game_forest) + action(2, dialog_b)),
         [](World& w) {
             w.start("0;0");
             w.end("dialog:a", true);
             // The stage outlasts the dialog that set it and stays at 2 while the level is played.
             EXPECT_EQ(w.runner->skip_stage(), 2);
             w.hook("game:forest won");
             // The win counts at once: the index moves from 1 to 2 before the completion screens
             // are closed, and the next dialog waits for the closing.
             EXPECT_EQ(w.action_index("0;0"), 2);
             w.hook("game:forest closed");
             EXPECT_EQ(w.runner->skip_stage(), 0);
         },
         {"dialog:a", "loading:game:forest", "dialog:b"}},
        {"a dialog over its background level pops the level with itself",
         "graph",
         one_level(action(0, "type=\"dialog\" id=\"a\" background_level=\"hall\"") +
                   action(1, comics_c)),
         [](World& w) {
             w.start("0;0");
             EXPECT_EQ(w.system.stack().size(), 2u);
             w.end("dialog:a");
             // end() pops one screen, the dialog. The single screen left is the comics, so the
             // runner itself has taken the backdrop away.
             EXPECT_EQ(w.system.stack().size(), 1u);
         },
         {"background:/dialogs/hall", "dialog:a", "comics:data/Gui/Comics/c"}},
        {"with play_all_game_actions only the game and the animations show",
         "graph",
         one_level(action(0, dialog_a) + action(1, scenario_s) + action(2, game_forest) +
                   action(3, comics_c) + action(4, animation_n) + action(5, mini_rotation)),
         [](World& w) {
             // Set before the start, since the first action is already one that must be passed
             // over.
             set_switch("debug/@play_all_game_actions");
             w.start("0;0");
             w.hook("game:forest won");
             w.hook("game:forest closed");
             w.end("animation:n");
             // The mini-game after the animation is passed over without a screen, and as the last
             // action it completes the level.
             EXPECT_TRUE(w.progress->level_info(LevelId("0;0")).complete);
         },
         {"loading:game:forest", "animation:n"}},
        {"a groups campaign goes on with the group's next incomplete level, then from the start",
         "graph_groups",
         "<chapter0 background=\"a\"><group0 level_button_id=\"g\">"
         "<level0>" +
             action(0, comics_c) + "</level0><level1>" + action(0, dialog_a) + "</level1><level2>" +
             action(0, dialog_b) + "</level2></group0></chapter0>",
         [](World& w) {
             w.start("0;0;1");
             w.end("dialog:a");
             // Level 1 is done and level 2 is the next incomplete one.
             EXPECT_EQ(w.progress->level_id_curr(), LevelId("0;0;2"));
             w.end("dialog:b");
             // After the group's last level the search goes round to level 0, which was skipped by
             // starting at level 1.
             EXPECT_EQ(w.progress->level_id_curr(), LevelId("0;0;0"));
             w.end("comics:data/Gui/Comics/c");
             EXPECT_EQ(w.events.back(), "campaign finished");
         },
         {"dialog:a", "dialog:b", "comics:data/Gui/Comics/c"}},
        {"the last action of the last open level finishes the campaign after the exit picture",
         "graph",
         "<chapter0 background=\"a\"><level0 level_button_id=\"b0\">" + action(0, dialog_a) +
             "</level0></chapter0>",
         [](World& w) {
             w.survival = true;
             w.start("0;0");
             w.end("dialog:a");
             // When a level's end is also the campaign's end, only the campaign's handler is
             // called.
             EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "level finished"), 0);
             EXPECT_EQ(std::vector<std::string>(w.events.end() - 2, w.events.end()),
                       (std::vector<std::string>{"survival", "campaign finished"}));
         },
         {"dialog:a"}},
        {"an action end while a screen change waits for the effect starts the next one covered",
         "graph",
         one_level(action(0, dialog_a) + action(1, dialog_b)),
         [](World& w) {
             w.start("0;0");
             w.effect_waiting = true;
             w.end("dialog:a");
             // The dialog has ended, but the next one must not be shown while the change still
             // waits.
             EXPECT_EQ(w.shown, std::vector<std::string>{"dialog:a"});
             ASSERT_TRUE(w.covered);
             // Cleared before the call, or the runner would find the effect still waiting and hold
             // the next action back again.
             w.effect_waiting = false;
             // A copy again, since the call may give the host a new callback and so replace
             // w.covered.
             const Callback covered = w.covered;
             covered();
             w.settle();
         },
         {"dialog:a", "dialog:b"}},
        {"a dialog, scenario action or mini-game that cannot be shown counts as done",
         "graph",
         one_level(action(0, "type=\"dialog\" id=\"none\" background_level=\"hall\"") +
                   action(1, "type=\"scenario_action\" id=\"none\" image=\"p\"") +
                   action(2, "type=\"mini_game\" mini_game_type=\"Gears\" id=\"g\"") +
                   action(3, animation_n)),
         [](World& w) {
             // One start runs through all three refused actions: a dialog with no screen, a
             // scenario action with an unknown id and a mini-game of an unknown type. The
             // animation is the first that can be shown.
             w.start("0;0");
             EXPECT_EQ(w.system.stack().size(), 1u); // the background went with its dialog
         },
         {"background:/dialogs/hall", "animation:n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a world of its own, so progress, preloaded data and debug switches don't
        // carry over to the next.
        World w(dir, c.kind, c.body);
        // Only "s" is known, which is what makes the scenario action "none" in the last case one
        // that cannot be shown.
        w.sub_quests = {"s"};
        w.diary = {{"s", "menu/diary/s"}};
        w.run();
        c.play(w);
        // Runs even if a check inside play gave up early, so a failure also tells how far the
        // screens had come.
        EXPECT_EQ(w.shown, c.shown);
    }
}

} // namespace
} // namespace tarvo::test

namespace tarvo::test {
namespace {

// Returns those of the given names that stand in the runner's preload list, in the order given and
// not in the list's own. Expected results must therefore follow the order of names.
std::vector<std::string> queued(CampaignManager& runner, const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const std::string& name : names) {
        // The kind must match the one the host gave the data, or the entry isn't found.
        // "background:" falls through to the game kind, as in FakeHost::game_data.
        const int kind = name.rfind("dialog:", 0) == 0      ? ScreenDataBasic::kind_dialog
                         : name.rfind("mini:", 0) == 0      ? ScreenDataBasic::kind_mini_game
                         : name.rfind("animation:", 0) == 0 ? ScreenDataBasic::kind_animation
                                                            : ScreenDataBasic::kind_game;
        // A negative count means that the list has no such entry; zero users still counts as
        // queued.
        if (runner.preload_list().users(boost::make_shared<NamedData>(kind, name)) >= 0)
            found.push_back(name);
    }
    return found;
}

TEST_F(CampaignManagerTest, WhatMayFollowIsPreloadedAndTheLevelsEndIsAnnounced) {
    World w(dir, "graph",
            one_level(action(0, comics_c) +
                      action(1, "type=\"dialog\" id=\"a\" "
                                "background_level=\"hall\"") +
                      action(2, animation_n) + action(3, game_forest) + action(4, mini_rotation) +
                      action(5, dialog_b)));
    const std::vector<std::string> all = {"dialog:a",    "background:/dialogs/hall",
                                          "animation:n", "game:forest",
                                          "mini:13:r",   "dialog:b"};
    CampaignManager& runner = w.run();
    w.start("0;0");
    // After the comics (stage 3): the dialog that follows and the animation (stage 4).
    EXPECT_EQ(queued(runner, all),
              (std::vector<std::string>{"dialog:a", "background:/dialogs/hall", "animation:n"}));
    EXPECT_EQ(log_count("level_action start, type = 4\n"), 1u);

    // The level screen announces its start: after a game (stage 5) only the next action.
    runner.preload_list().clear();
    // Action 3 is the game. The runner still stands at the comics, so the result shows that
    // preloading follows the packet and not the current action.
    w.bus.send_packet(
        logic::GameAction(logic::GamePacketType::level_action,
                          boost::make_shared<logic::GameActionData_Value<core::LevelActionID>>(
                              core::LevelActionID{LevelId("0;0"), 3})));
    // The dialog at 5 is left out: a game lets only the action right after it be preloaded.
    EXPECT_EQ(queued(runner, all), std::vector<std::string>{"mini:13:r"});

    // A won level: its action is recorded, its save goes and the map hears of it.
    w.end("comics:data/Gui/Comics/c");
    w.end("dialog:a");
    w.end("animation:n");
    // Drops what the earlier actions recorded, so the comparison below sees only what the win
    // caused.
    w.events.clear();
    w.hook("game:forest won");
    EXPECT_EQ(w.action_index("0;0"), 4);
    // The order is part of the check: the saved game is deleted before the notice goes out, so
    // whoever hears it finds the save gone.
    EXPECT_EQ(w.events, (std::vector<std::string>{"delete save 0;0", "packet 83"}));
}

TEST_F(CampaignManagerTest, TheCampaignsLastActionAddsOneBestResult) {
    World w(dir, "graph",
            "<chapter0 background=\"a\"><level0 level_button_id=\"b0\">" + action(0, dialog_a) +
                action(1, dialog_b) + "</level0></chapter0>");
    w.run();
    // The score is given before the start, so the 700 looked for in the events can only come from
    // the progress.
    w.progress->inc_score(700, core::score_event_taken_coins);
    w.start("0;0");
    w.end("dialog:a");
    // The first dialog ends an action but not the campaign, so no result may be added yet.
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "best result 700"), 0);
    w.end("dialog:b");
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "best result 700"), 1);
}

TEST_F(CampaignManagerTest, AnActionThatCannotBeShownIsLoggedWithItsLevelAndAction) {
    World w(dir, "graph",
            one_level(action(0, "type=\"mini_game\" mini_game_type=\"Gears\" id=\"g\"") +
                      action(1, "type=\"scenario_action\" id=\"none\" image=\"p\"") +
                      action(2, "type=\"animation_a3d\" id=\"broken\"")));
    w.run();
    // All three actions are refused within this one call, and each must leave its own line in the
    // log.
    w.start("0;0");
    // The unknown type is logged once by the conversion of its name and once more, with level and
    // action, by the runner.
    EXPECT_EQ(log_count("Not exists enum string = Gears"), 1u);
    EXPECT_EQ(log_count("Level 0;0, action 0: the mini-game \"g\" of type \"Gears\" is refused"),
              1u);
    EXPECT_EQ(log_count("Level 0;0, action 1: no scenario action \"none\""), 1u);
    EXPECT_EQ(log_count("Level 0;0, action 2: animation:broken does not load: the animation file "
                        "is damaged"),
              1u);
    // Refused actions count as done, so the level completes without a screen being shown.
    EXPECT_TRUE(w.progress->level_info(LevelId("0;0")).complete);
}

TEST_F(CampaignManagerTest, TheDebugStartPlaysThroughTheOpenLevelsUpToTheOneNamed) {
    const std::string campaign =
        "<chapter0 background=\"a\"><level0 level_button_id=\"b0\">" + action(0, dialog_a) +
        action(1, dialog_b) +
        "</level0><level1 level_button_id=\"b1\" level_for_activation_0=\"0\">" +
        action(0, game_forest) +
        "</level1></chapter0><chapter1 background=\"b\">"
        "<level0 level_button_id=\"c0\">" +
        action(0, comics_c) + "</level0></chapter1>";
    {
        World w(dir, "graph", campaign);
        // The levels are played through while the runner is constructed, so the checks follow
        // without a call to start().
        w.run("0;1");
        EXPECT_TRUE(w.progress->level_info(LevelId("0;0")).complete);
        // The named level is only opened: its first action is still to be done.
        EXPECT_EQ(w.action_index("0;1"), 0);
    }
    {
        // A level that never opens: the whole campaign is played through.
        World w(dir, "graph", campaign);
        w.run("7;7");
        // With no level of that name to stop at, playing through ends when no level is open any
        // more.
        EXPECT_TRUE(w.progress->levels_active().empty());
        EXPECT_TRUE(w.shown.empty());
    }
    {
        // An open level without actions never completes: the start stops instead of looping.
        World w(dir, "graph",
                "<chapter0 background=\"a\"><level0 level_button_id=\"b0\"/>"
                "<level1 level_button_id=\"b1\" level_for_activation_0=\"0\">" +
                    action(0, game_forest) + "</level1></chapter0>");
        w.run("0;1");
        // Level 0 has no action whose end could complete it, so it stays the only open level and
        // level 1, which depends on it, stays shut.
        EXPECT_EQ(w.progress->levels_active(), std::vector<LevelId>{LevelId("0;0")});
        EXPECT_EQ(log_count("debug/@start_level_id: the level 0;1 does not open"), 1u);
    }
}

// A level whose files are damaged, once its loading screen has left: a player passes it by (its
// action counts as done, the level is over); under "debug/@cheating" its author is shown
// the file and the reason, and the level stays current, its action not done.
TEST_F(CampaignManagerTest, ADamagedLevelIsPassedByForAPlayerAndShownToItsAuthor) {
    for (const bool cheating : {false, true}) {
        SCOPED_TRACE(cheating ? "cheating" : "playing");
        // The message boxes are collected by the fixture and not by the World, so those of an
        // earlier round would still be there.
        boxes.clear();
        World w(dir, "graph", one_level(action(0, "type=\"game\" fname=\"broken\"")));
        popcap::app_config_values().set("debug/@cheating", cheating);
        popcap::app_config_values().sync_values();
        w.run();
        w.start("0;0");
        ASSERT_EQ(w.shown, std::vector<std::string>{"loading:game:broken"});
        // A loading screen leaves before it reports that it is done, and hook() doesn't pop, so
        // the test does it here.
        w.controller->pop_screen();
        // Now the game's screen is asked for, and World's factory raises for "game:broken".
        w.hook("loading:game:broken loaded");
        if (!cheating) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_TRUE(w.progress->level_info(LevelId("0;0")).complete);
            EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "level finished"), 1);
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find("levels/broken.dat: the marking file is truncated"),
                  std::string::npos)
            << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("\"broken\""), std::string::npos) << boxes[0].text;
        // The mask keeps only the bits of the style that choose the icon, so the buttons of the
        // box don't matter here.
        EXPECT_EQ(boxes[0].style & 0xF0, unsigned(os::mb_iconerror));
        EXPECT_EQ(w.shown, std::vector<std::string>{"loading:game:broken"}) << "nothing follows";
        EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "level finished"), 0);
        EXPECT_FALSE(w.progress->level_info(LevelId("0;0")).complete);
        // The level stays current with its action open, so it can be started again once its file
        // has been mended.
        EXPECT_EQ(w.progress->level_id_curr(), LevelId("0;0"));
        EXPECT_EQ(w.action_index("0;0"), 0);
    }
}

} // namespace
} // namespace tarvo::test
