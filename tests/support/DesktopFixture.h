#pragma once
// A game desktop over a real session, screen stack and the demo level: the demo folder made
// once per suite, a profile logged in, and every packet of the session's bus recorded.
#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/screen/GameScreenData.h"
#include "Gui/render/RendererList.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/GameAppBase.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "base/util/Path.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/sexy/sound/DSoundManager.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/AppScreenSystem.h"
#include "popcap/Events.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/SpotSkin.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {

using game::gui::GameDesktop;
using game::logic::GamePacketType;

// The game's side of the application: its screen stack and the players' profiles.
class DesktopApp : public game::GameAppBase {
public:
    bool should_quit() override { return false; }
    popcap::AppScreenSystem* create_screen_system() override { return nullptr; }
    void play_music(const std::string&, bool) override {}
    game::gui::ScreenSystem* screens() const override { return system; }
    game::core::ProfilesManager* profiles_manager() override { return &profiles; }

    game::core::ProfilesManager profiles;
    game::gui::ScreenSystem* system = nullptr;
};

// A controller that only holds the session of the run.
class SessionHolder : public game::gui::SessionControllerBase {
public:
    SessionHolder(game::gui::ScreenSystem* system, void* profiles)
        : SessionControllerBase(system, profiles),
          session(*static_cast<game::core::ProfilesManager*>(profiles)) {
        set_session(&session);
    }
    ~SessionHolder() override {
        drop_screens();
        set_session(nullptr);
    }
    game::core::SingleSession session;
};

class DesktopFixture : public test::SpotSkin {
protected:
    static void SetUpTestSuite() {
        demo = new test::TempFolder("tarvo-desktop-demo");
        ASSERT_TRUE(write_demo_data(demo->path()));
    }
    static void TearDownTestSuite() {
        delete demo;
        demo = nullptr;
    }

    void SetUp() override {
        reset_app_data_folder_for_tests();
        SetAppDataSubFolder("\\Maker\\Desktop\\Pub\\");
        popcap::app_config_values().set("levels/@dir", *demo / "Data/Logic/Levels");
        popcap::app_config_values().set("debug/@play_mode_prefer", std::string("by_title"));
        popcap::app_config_values().sync_values();
        game::core::testing_reset_campaign_xml();
        // The demo's own pixel alpha: what is drawn is what a click hits. The level ends
        // without its complete screen unless a test shows it.
        make_skins("<ui/>",
                   "<menu><game score_initial=\"100\" visible_pixel_alpha=\"128\"/>"
                   "<LevelCompleteScreen enable=\"false\"/></menu>",
                   "<menu><LevelCompleteScreen><table_bonuses>"
                   "<level_complete>Level complete</level_complete>"
                   "<BonusGoodClicks>Good clicks</BonusGoodClicks>"
                   "<BonusWithoutTips>No hints</BonusWithoutTips>"
                   "</table_bonuses></LevelCompleteScreen></menu>");
        app.profiles.set_path(GetAppDataFolder() + "saves\\profiles.dat");
        open_session();
        app.profiles.add(boost::make_shared<game::core::Profile>("Ann"));
        session().set_current_profile(app.profiles.find("Ann"));
    }
    // The screen stack and its session over the profiles in memory, every packet recorded.
    void open_session() {
        system = std::make_unique<game::gui::ScreenSystem>(
            &widgets, &app, &app.profiles, &app, [](game::gui::ScreenSystem* s, void* profiles) {
                return boost::make_shared<SessionHolder>(s, profiles);
            });
        app.system = system.get();
        session().objs_data_reader().reread_folder(*demo / "Data/Logic/Objects");
        session().game_packet_sender().send_packet(
            game::logic::GameAction(GamePacketType::skin_loaded));
        if (const auto ann = app.profiles.find("Ann"))
            session().set_current_profile(ann);
        for (int type = 0; type < GamePacketType::types_num; ++type)
            session().game_packet_sender().connect(
                type, [this](const game::logic::GameAction& p) { packets.push_back(p.type); });
    }
    void TearDown() override {
        // The level goes before the session it saves into.
        desktop.reset();
        screen.reset();
        system.reset();
        app.system = nullptr;
        test::SpotSkin::TearDown();
        popcap::app_config_values().set("debug/@play_mode_prefer", std::string());
        popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
        popcap::app_config_values().sync_values();
        game::core::testing_reset_campaign_xml();
        reset_app_data_folder_for_tests();
    }

    game::core::Session& session() { return *system->session_controller()->session(); }
    game::core::CampaignProgressBase& progress() { return *session().current_player()->progress(); }
    int count(int type) const { return int(std::count(packets.begin(), packets.end(), type)); }
    // The player's click on the desktop: the pointer there, the select button pressed and let
    // go, through the desktop's input.
    void click_at(const math::Point2<int>& p) {
        system->input().set_cursor_position(p);
        popcap::SelectPressEvent press(&system->input());
        desktop->handle_event(press);
        popcap::SelectReleaseEvent release(&system->input());
        desktop->handle_event(release);
    }
    // The desktop's renderers of that class, in list order.
    template <class T> std::vector<boost::shared_ptr<T>> desktop_renderers() const {
        std::vector<boost::shared_ptr<T>> found;
        for (const auto& r : desktop->renderers().renderers())
            if (auto t = boost::dynamic_pointer_cast<T>(r))
                found.push_back(t);
        return found;
    }
    // Whether the application's sound manager holds that sound (a ".wav" of that name).
    bool sound_loaded(const std::string& name) {
        for (unsigned id = 0; id < 256; ++id)
            if (app.mSoundManager->GetSoundFileName(id).find(name + ".wav") != std::string::npos)
                return true;
        return false;
    }

    // The campaign's first level on a screen of its own at the top of the stack, started; sized
    // first when a size is given, as the game screen sizes it.
    GameDesktop& start_demo_level(const math::Dimensions2<int>& size = {}) {
        auto info = boost::make_shared<game::gui::LevelLaunchData>(
            game::core::LevelActionID{game::core::level_id_from_indices(0, 0), 0}, "demo");
        data = boost::make_shared<game::gui::GameScreenData>(system.get(), info);
        data->load();
        screen = boost::make_shared<game::gui::BasicScreen>(system.get(), "");
        system->session_controller()->push_screen(screen);
        system->calculate(0.032f);
        desktop = std::make_unique<GameDesktop>(screen->control(), *data);
        if (size.width > 0)
            desktop->set_dimensions(size);
        desktop->start_level(*data);
        return *desktop;
    }

    static inline test::TempFolder* demo = nullptr;
    test::TempHome home{"home", "tarvo-desktop"};
    DesktopApp app;
    Sexy::WidgetManager widgets{&app};
    std::unique_ptr<game::gui::ScreenSystem> system;
    boost::shared_ptr<game::gui::GameScreenData> data;
    boost::shared_ptr<game::gui::BasicScreen> screen;
    std::unique_ptr<GameDesktop> desktop;
    std::vector<int> packets;
};

} // namespace tarvo::test
