#include "main/MainMenuScreen.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/game/GameScreenData.h"
#include "Gui/game/LevelLaunchData.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/log/Log.h"
#include "main/GameApp.h"
#include "popcap/CommonLoadingScreen.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/gui/ImageTextPushButton.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

MainMenuScreen::MainMenuScreen(popcap::ScreenSystem* system)
    : BasicScreen(system, "menu/main"),
      m_exit(std::make_unique<popcap::ImageTextPushButton>(control(), "menu/main/exit")),
      m_play(std::make_unique<popcap::ImageTextPushButton>(control(), "menu/main/play")) {
    m_exit->set_on_click([this] { on_exit(); });
    m_play->set_on_click([this] { on_play(); });
}

MainMenuScreen::~MainMenuScreen() = default;

void MainMenuScreen::on_pushed() {
    if (core::Session* current = session())
        log_in_a_player(*current);
}

popcap::ImageTextPushButton& MainMenuScreen::play_button() {
    return *m_play;
}

void MainMenuScreen::on_play() {
    core::Session* current = session();
    if (!current)
        return;
    log_in_a_player(*current);
    const boost::shared_ptr<GameScreenData> data = first_open_level_data(*current, screen_system());
    if (!data)
        return;
    ScreenDataRequests& requests = screen_data_requests();
    requests.enqueue(data);
    push_screen(create_common_loading_screen("menu/LevelLoadingScreen", &requests, data, true,
                                             std::function<void()>()));
}

boost::shared_ptr<GameScreenData> first_open_level_data(core::Session& session,
                                                        popcap::ScreenSystem* system) {
    core::CampaignPlayer* player = session.current_player();
    core::CampaignBase* campaign = session.campaign();
    core::CampaignProgressBase* progress = player ? player->progress().get() : nullptr;
    if (!campaign || !progress) {
        soft_check("player");
        return nullptr;
    }
    for (const core::LevelId& id : progress->levels_active()) {
        const core::LevelActions& actions = campaign->level_actions(id);
        const std::int32_t index = core::first_game_action_index(actions);
        if (index < 0)
            continue;
        const auto* game =
            dynamic_cast<const core::LevelActionData_Game*>(actions[std::size_t(index)].data.get());
        if (!game)
            continue;
        const core::LevelActionID action{id, index};
        progress->set_level_curr(id);
        auto data = boost::make_shared<GameScreenData>(
            system, boost::make_shared<LevelLaunchData>(action, game->fname));
        core::Session* flow_session = &session;
        // The menu plays a level's game alone: the level's other actions count as seen with it,
        // so that the level completes and the next ones open.
        data->level_completed = [flow_session, action, campaign] {
            core::CampaignPlayer* p = flow_session->current_player();
            if (core::CampaignProgressBase* progress = p ? p->progress().get() : nullptr) {
                const std::size_t count = campaign->level_actions(action.level_id).size();
                for (std::int32_t a = progress->level_action_curr_index(action.level_id);
                     a >= 0 && std::size_t(a) < count && !progress->level_id_curr().empty(); ++a)
                    progress->on_level_action_complete(action.level_id, a);
            }
            flow_session->delete_saved_game(action.level_id);
        };
        return data;
    }
    log_info_channel.record() << "No open level to play" << std::endl;
    return nullptr;
}

void log_in_a_player(core::Session& session) {
    if (session.has_profile())
        return;
    core::ProfilesManager& profiles = session.profiles_manager();
    boost::shared_ptr<core::Profile> profile = profiles.find(session.last_logged_profile());
    if (!profile)
        profile = profiles.profile_at(0);
    if (!profile) {
        profiles.add(boost::make_shared<core::Profile>("Player"));
        profile = profiles.find("Player");
    }
    session.set_current_profile(profile);
}

popcap::ImageTextPushButton& MainMenuScreen::exit_button() {
    return *m_exit;
}

void MainMenuScreen::on_exit() {
    ScreenSystem* game = game_screen_system(screen_system());
    if (auto* app = game ? dynamic_cast<GameApp*>(game->game_app()) : nullptr)
        app->ask_to_close();
}

boost::shared_ptr<BasicScreen> new_main_menu_screen(popcap::ScreenSystem* system) {
    return boost::make_shared<MainMenuScreen>(system);
}

} // namespace tarvo::game::gui
