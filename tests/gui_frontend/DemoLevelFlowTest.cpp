// The demo campaign's first level played through the runner on the real story screens of the
// demo data, over a headless screen stack with the application's clock: the dialog over its
// background level, the scenario action, the comics and the animation, each closed without
// hurry; the level itself stands in as a screen with its four hooks (won, then its completion
// screens closed); the rotation puzzle is completed with the cheat key and closed by a click
// after its texts. The progress records every action, the diary the scenario's record.
#include "Gui/frontend/CampaignManager.h"

#include "Core/CampaignKinds.h"
#include "Core/CampaignProgressBase.h"
#include "Gui/game/screen/LevelLaunchData.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/screens/GameAppBase.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/story/AnimationA3D_Screen.h"
#include "Gui/story/ComicsScreen.h"
#include "Gui/story/DialogCatalogue.h"
#include "Gui/story/DialogScreen.h"
#include "Gui/story/ScenarioActionScreen.h"
#include "animation/SkinAnimationLibrary.h"
#include "base/config/ConfigValues.h"
#include "base/property/PropertyManagerRegistry.h"
#include "logic/game/GamePacketSender.h"
#include "minigames/MiniGames.h"
#include "platform/os/Folders.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/Control.h"
#include "popcap/ScreenDataBasic.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "tests/gui_frontend/NamedScreens.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

namespace tarvo::test {
namespace {

using namespace game;
using core::LevelId;

// The application object the story screens take their clock from.
class FlowApp : public GameAppBase {
public:
    bool should_quit() override { return false; }
    popcap::AppScreenSystem* create_screen_system() override { return nullptr; }
    void play_music(const std::string&, bool) override {}
    gui::ScreenSystem* screens() const override { return system; }
    // Null until SetUp fills it in: the screen system is constructed with this application, so the
    // pointer can only be set once both exist.
    gui::ScreenSystem* system = nullptr;
};

// Every character a 10-pixel box; drawn as nothing.
class AnyFont : public Sexy::Font {
public:
    AnyFont() { m_height = 12; }
    int CharWidthKern(wchar_t, wchar_t) override { return 10; }
    void DrawString(Sexy::Graphics*, int, int, const std::wstring&, const Sexy::Color&,
                    const Sexy::Rect&) override {}
};

// Every font the skins name is the one font.
class AnyFontResources : public FakeSkinResources {
public:
    // Hands out the address of a member, so this object has to outlive the skins created from it;
    // TearDown destroys both skins while the fixture still holds it.
    Sexy::Font* font_by_id(const std::string&) override { return &font; }
    AnyFont font;
};

// FlowHost keeps a reference to Flow, and Flow names a type of FlowHost's base. Declaring Flow
// first lets the host's class come before it, and the methods that reach into Flow are defined
// after both.
struct Flow;

// The real screens of the defaults; the campaign, the progress and the level are the test's.
class FlowHost : public LevelActionHost {
public:
    FlowHost(gui::SessionControllerBase& controller, Flow& flow)
        : LevelActionHost(controller), f(flow) {}
    core::CampaignBase* campaign() override;
    core::CampaignProgressBase* progress() override;
    logic::GamePacketSender* packet_sender() override;
    void delete_saved_game(const LevelId&) override {}
    void add_best_result(std::int32_t) override {}
    // The callbacks for the level's other two hooks are ignored; just the won and closed ones are
    // kept for the test to call.
    DataPtr game_data(const boost::shared_ptr<gui::LevelLaunchData>& launch, const Callback& won,
                      const Callback&, const Callback& closed, const Callback&) override;
    bool make_background(const ScreenPtr& screen) override {
        return dynamic_cast<NamedScreen*>(screen.get()) != nullptr;
    }
    // No loading screen is shown: the screen for the data is created at once and returned in its
    // place, and the callback is dropped.
    ScreenPtr loading_screen(gui::ScreenDataRequests& list, const DataPtr& data,
                             const Callback&) override {
        return list.create_screen(data);
    }
    Flow& f;
};

// State shared between the test body and the host inside the runner. The campaign and the progress
// are null until the test creates them, and the host hands out whatever is here at the time of the
// call.
struct Flow {
    // Declared before the progress attached to it, so it is destroyed after it.
    std::unique_ptr<core::CampaignBase> campaign;
    std::unique_ptr<core::CampaignProgressBase> progress;
    logic::GamePacketSender bus;
    std::map<std::string, LevelActionHost::Callback> hooks;
};

core::CampaignBase* FlowHost::campaign() {
    return f.campaign.get();
}
core::CampaignProgressBase* FlowHost::progress() {
    return f.progress.get();
}
logic::GamePacketSender* FlowHost::packet_sender() {
    return &f.bus;
}
LevelActionHost::DataPtr FlowHost::game_data(const boost::shared_ptr<gui::LevelLaunchData>& launch,
                                             const Callback& won, const Callback&,
                                             const Callback& closed, const Callback&) {
    // A request without a won callback leaves the stored hooks alone, so it can't overwrite those
    // of the level being played.
    if (won) {
        f.hooks["won"] = won;
        f.hooks["closed"] = closed;
    }
    // The launch path becomes the data's name, and the factory for game screens copies it to the
    // NamedScreen. That is how the test can tell from a screen's name which level was asked for.
    return boost::make_shared<NamedData>(gui::ScreenDataBasic::kind_game, launch->path);
}

class DemoLevelFlowTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =*\n[*] e=* w=* i=*\n");
        ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + dir.path() + "' >/dev/null").c_str()),
                  0);
        // Kept before the change of folder, since TearDown returns the whole process to it.
        old_folder = std::filesystem::current_path().string();
        os::set_current_directory(dir.path());
        gui::reset_dialog_catalogue_for_tests();
        core::testing_reset_campaign_xml();
        popcap::app_config_values().set("levels/@dir", dir / "Data/Logic/Levels");
        popcap::app_config_values().sync_values();
        registry.add(popcap::common_property_manager_id, dir / "Data/properties.xml");
        registry.add(popcap::lang_property_manager_id, dir / "Data/properties_en.xml");
        // Both property files are added before the registry is closed to changes and published
        // through a global pointer. The registry is a fixture member, so TearDown clears that
        // pointer before the member dies.
        registry.make_read_only();
        popcap::set_property_managers(&registry);
        popcap::set_skin_file_path(dir / "Data/skin_en.xml");
        popcap::set_common_skin_file_path(dir / "Data/common_skin.xml");
        popcap::set_language_xml_path(dir / "Data/en.xml");
        popcap::set_resources_xml_path(dir / "none.xml");
        // The animation library and all the paths above are in place before the two skins are
        // created.
        popcap::a3d::install_skin_animations();
        popcap::create_skin(&resources);
        popcap::create_common_skin(&resources);
        app.system = &system;
        system.set_session_controller(controller);
        system.calculate(0);
    }
    void TearDown() override {
        // The runner goes first: it was built on the controller and the loader, and the host it
        // owns refers to the flow.
        runner.reset();
        gui::clear_mini_game_rows();
        // The test turns this on; turning it off here also covers a test that an assertion ended
        // early.
        popcap::app_config_values().set("debug/@cheating", false);
        popcap::app_config_values().sync_values();
        system.pop_all_screens();
        system.calculate(0);
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        popcap::set_skin_animations(nullptr);
        popcap::set_property_managers(nullptr);
        popcap::set_language_xml_path(std::string());
        gui::reset_dialog_catalogue_for_tests();
        core::testing_reset_campaign_xml();
        popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
        popcap::app_config_values().sync_values();
        os::set_current_directory(old_folder);
        LogFixture::TearDown();
    }

    // Null both for an empty stack and for a top screen that is not a BasicScreen. It looks at the
    // pending stack, so callers step the system first when they expect a change.
    popcap::BasicScreen* top() {
        const std::vector<screens::Screen*> stack = system.pending_stack();
        return stack.empty() ? nullptr : dynamic_cast<popcap::BasicScreen*>(stack.back());
    }
    template <class T> T* top_as() { return dynamic_cast<T*>(top()); }
    void step(float dt) { system.calculate(dt); }
    // Past the screens' thresholds of a hurried close, on the application's clock.
    static void wait(float seconds) {
        // Real time has to pass here, since step() only advances the screen system by the number
        // it is given: wait(0.6f) sleeps for 600 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(int(seconds * 1000)));
    }

    FlowApp app;
    Sexy::WidgetManager widgets{&app};
    gui::ScreenSystem system{&widgets, &app, nullptr, &app};
    boost::shared_ptr<gui::SessionControllerBase> controller =
        boost::make_shared<gui::SessionControllerBase>(&system, nullptr);
    popcap::PropertyManagerRegistry registry;
    AnyFontResources resources;
    gui::ScreenDataLoader loader;
    Flow flow;
    // Declared after the flow, the loader and the controller that it uses, so it would be
    // destroyed before them even without the reset in TearDown.
    std::unique_ptr<CampaignManager> runner;
    std::string old_folder;
};

TEST_F(DemoLevelFlowTest, TheFirstLevelPlaysItsStoryItsGameAndItsMiniGameInOrder) {
    flow.campaign = core::create_campaign(core::campaign_type_graph);
    flow.progress = flow.campaign->new_progress();
    // The progress is made by the campaign, then attached to it and to the packet bus, and only
    // after that initialised. A failed attach stops the test here.
    ASSERT_TRUE(flow.progress->attach(flow.campaign.get(), &flow.bus));
    flow.progress->init(flow.campaign.get());
    loader.set_screen_factory(gui::ScreenDataBasic::kind_dialog, gui::create_dialog_screen);
    loader.set_screen_factory(gui::ScreenDataBasic::kind_animation, gui::create_animation_screen);
    loader.set_screen_factory(gui::ScreenDataBasic::kind_mini_game, gui::create_mini_game_screen);
    // The story screens and the puzzle get their real factories, while a game screen becomes a
    // NamedScreen. The cast to a reference throws if the data is not the NamedData that the host's
    // game_data() makes.
    loader.set_screen_factory(gui::ScreenDataBasic::kind_game, [this](const auto& data) {
        return boost::make_shared<NamedScreen>(&system, dynamic_cast<NamedData&>(*data).name);
    });
    runner = std::make_unique<CampaignManager>(
        *controller, std::make_unique<FlowHost>(*controller, flow), &loader);
    game::install_mini_games();
    // Cheating has to be on before the 'C' key is sent to the puzzle further down.
    popcap::app_config_values().set("debug/@cheating", true);
    popcap::app_config_values().sync_values();
    const LevelId level("0;0");
    runner->start_level(level);
    step(0);

    // The dialog over its background level, a copy of the demo level under "dialogs".
    ASSERT_EQ(system.pending_stack().size(), 2u);
    auto* background = dynamic_cast<NamedScreen*>(system.pending_stack()[0]);
    ASSERT_TRUE(background);
    EXPECT_NE(background->name.find("Levels//dialogs/demo"), std::string::npos);
    auto* dialog = top_as<gui::DialogScreen>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->dialog_id(), "demo_intro");
    // Closing sooner could count as a hurried close; the check of skip_stage() after the scenario
    // screen expects 0.
    wait(0.6f);
    dialog->on_ok();
    step(0);

    auto* scenario = top_as<amber_vale::ScenarioActionScreen>();
    ASSERT_TRUE(scenario) << "the background left with the dialog: " << system.stack().size();
    EXPECT_EQ(system.pending_stack().size(), 1u);
    wait(0.6f);
    scenario->on_click();
    step(0);
    EXPECT_EQ(runner->skip_stage(), 0);

    auto* comics = top_as<gui::ComicsScreen>();
    ASSERT_TRUE(comics);
    ASSERT_EQ(comics->fragments().size(), 3u);
    // The comics are given at most 2000 x 0.032 = 64 seconds of screen time, so a screen that
    // never closes ends in a failed check below instead of an endless loop.
    for (int i = 0; i < 2000 && top() == comics; ++i) {
        step(0.032f);
        // The button is pressed and released on every 40th frame (i = 39, 79, ...), which is every
        // 1.28 seconds of screen time.
        if (i % 40 == 39) {
            comics->next().set_selected(true);
            comics->next().set_selected(false);
        }
    }
    step(0);

    auto* animation = top_as<gui::AnimationA3D_Screen>();
    ASSERT_TRUE(animation);
    // Nothing is pressed here: the animation has to leave the stack by itself within 200 x 0.1 =
    // 20 seconds.
    for (int i = 0; i < 200 && top() == animation; ++i)
        step(0.1f);
    step(0);
    EXPECT_EQ(runner->skip_stage(), 0) << "the animation ran to its end";

    // The level: won, then its completion screens close.
    auto* game_screen = top_as<NamedScreen>();
    ASSERT_TRUE(game_screen);
    EXPECT_NE(game_screen->name.find("Levels/demo"), std::string::npos);
    // Actions count from 0: dialog 0, scenario 1, comics 2, animation 3, and so the level is 4 and
    // the puzzle 5.
    EXPECT_EQ(flow.progress->level_action_curr_index(level), 4);
    flow.hooks["won"]();
    controller->pop_screen();
    flow.hooks["closed"]();
    step(0);

    // The rotation puzzle over the map: the cheat key completes it, a click after its texts
    // closes it.
    auto* mini = top_as<gui::MiniGameScreen>();
    ASSERT_TRUE(mini);
    EXPECT_EQ(mini->mini_game_type(), lib::mini_game_puzzle_rotation);
    // One frame runs before the key is sent, and another after its release, before the result is
    // read.
    step(0.032f);
    system.process_message(Sexy::WM_KEYDOWN, 'C', 0);
    system.process_message(Sexy::WM_KEYUP, 'C', 0);
    step(0.032f);
    EXPECT_TRUE(mini->completed());
    EXPECT_FALSE(flow.progress->level_info(level).complete) << "until the screen is closed";
    // A click is meant to close the puzzle only after its texts, so 1.2 seconds of real time pass
    // first.
    wait(1.2f);
    // The mouse position is packed with y in the high 16 bits and x in the low ones, so this is x
    // = 512, y = 700. The move comes before the press and release at the same point.
    system.process_message(Sexy::WM_MOUSEMOVE, 0, (700 << 16) | 512);
    system.process_message(Sexy::WM_LBUTTONDOWN, 0, (700 << 16) | 512);
    system.process_message(Sexy::WM_LBUTTONUP, 0, (700 << 16) | 512);
    step(0.032f);
    step(0);
    EXPECT_EQ(top_as<gui::MiniGameScreen>(), nullptr);

    EXPECT_TRUE(flow.progress->level_info(level).complete);
    ASSERT_EQ(flow.progress->level_actions_completed().size(), 6u);
    // The order matters as well as the number: entry a has to be action a of this level.
    for (std::int32_t a = 0; a < 6; ++a)
        EXPECT_EQ(flow.progress->level_actions_completed()[std::size_t(a)],
                  (core::LevelActionID{level, a}));
    bool scenario_record = false;
    for (const core::DiaryRecord& record : flow.progress->diary_records(1))
        scenario_record = scenario_record || record.lang_xml_path == "menu/diary/demo_scenario";
    EXPECT_TRUE(scenario_record);
    // Each of the six action types must have started exactly once. The newline in the searched
    // text keeps "type = 1" from also matching a longer number such as 10.
    for (std::size_t t = 0; t < 6; ++t)
        EXPECT_EQ(log_count("level_action start, type = " + std::to_string(t) + "\n"), 1u);
}

} // namespace
} // namespace tarvo::test
