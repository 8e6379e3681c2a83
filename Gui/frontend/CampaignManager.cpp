#include "Gui/frontend/CampaignManager.h"

#include "Core/CampaignProgressBase.h"
#include "Gui/screens/SessionController.h"
#include "popcap/BasicScreen.h"
#include "popcap/ScreenDataBasic.h"
#include "popcap/ScreenDataRequests.h"

namespace tarvo::game {

int level_action_stage(std::int32_t type) {
    switch (type) {
    case core::LevelActionDescriptor::dialog:
        return 2;
    case core::LevelActionDescriptor::scenario_action:
        return 1;
    case core::LevelActionDescriptor::mini_game:
    case core::LevelActionDescriptor::game:
        return 5;
    case core::LevelActionDescriptor::comics:
        return 3;
    case core::LevelActionDescriptor::animation_a3d:
        return 4;
    default:
        return 0;
    }
}

LevelActionHost::LevelActionHost(gui::SessionControllerBase& controller)
    : m_controller(controller) {}
LevelActionHost::~LevelActionHost() = default;
core::CampaignBase* LevelActionHost::campaign() {
    return nullptr;
}
core::CampaignProgressBase* LevelActionHost::progress() {
    return nullptr;
}
logic::GamePacketSender* LevelActionHost::packet_sender() {
    return nullptr;
}
void LevelActionHost::delete_saved_game(const core::LevelId&) {}
void LevelActionHost::add_best_result(std::int32_t) {}
LevelActionHost::DataPtr LevelActionHost::dialog_data(const std::string&, bool) {
    return {};
}
LevelActionHost::DataPtr LevelActionHost::mini_game_data(std::int32_t, const std::string&) {
    return {};
}
LevelActionHost::DataPtr LevelActionHost::animation_data(const std::string&) {
    return {};
}
LevelActionHost::DataPtr LevelActionHost::game_data(const boost::shared_ptr<gui::LevelLaunchData>&,
                                                    const Callback&, const Callback&,
                                                    const Callback&, const Callback&) {
    return {};
}
bool LevelActionHost::set_dialog_finished(const ScreenPtr&, const Finished&) {
    return false;
}
bool LevelActionHost::set_mini_game_callbacks(const ScreenPtr&, const Callback&, const Callback&) {
    return false;
}
bool LevelActionHost::set_animation_finished(const ScreenPtr&, const Finished&) {
    return false;
}
bool LevelActionHost::make_background(const ScreenPtr&) {
    return false;
}
bool LevelActionHost::has_sub_quest(const std::string&) {
    return false;
}
bool LevelActionHost::sub_quest_diary_record(const std::string&, core::DiaryRecord&) {
    return false;
}
LevelActionHost::ScreenPtr LevelActionHost::scenario_action_screen(const std::string&,
                                                                   const std::string&,
                                                                   const Callback&,
                                                                   const Callback&) {
    return {};
}
LevelActionHost::ScreenPtr LevelActionHost::comics_screen(const std::string&, const std::string&,
                                                          const Callback&) {
    return {};
}
LevelActionHost::ScreenPtr LevelActionHost::loading_screen(gui::ScreenDataRequests&,
                                                           const DataPtr&) {
    return {};
}
LevelActionHost::ScreenPtr LevelActionHost::exit_image_screen() {
    return {};
}
bool LevelActionHost::screen_change_pending() {
    return false;
}
void LevelActionHost::set_covered_callback(const Callback&) {}

class CampaignManager::Impl {
public:
    Impl(gui::SessionControllerBase& controller, std::unique_ptr<LevelActionHost> h,
         gui::ScreenDataLoader* loader)
        : host(h ? std::move(h) : std::make_unique<LevelActionHost>(controller)),
          list(loader ? std::make_unique<gui::ScreenDataRequests>(*loader)
                      : std::make_unique<gui::ScreenDataRequests>()) {}

    std::unique_ptr<LevelActionHost> host;
    std::unique_ptr<gui::ScreenDataRequests> list;
    Handler campaign_finished;
    Handler level_finished;
    int skip_stage = 0;
};

CampaignManager::CampaignManager(gui::SessionControllerBase& controller,
                                 std::unique_ptr<LevelActionHost> host,
                                 gui::ScreenDataLoader* loader)
    : m(std::make_unique<Impl>(controller, std::move(host), loader)) {}
CampaignManager::~CampaignManager() = default;
void CampaignManager::set_level_finished_handler(const Handler& handler) {
    m->level_finished = handler;
}
void CampaignManager::set_campaign_finished_handler(const Handler& handler) {
    m->campaign_finished = handler;
}
void CampaignManager::start_level(const core::LevelId&) {}
void CampaignManager::on_level_action_complete(const logic::GameAction&) {}
void CampaignManager::on_level_action(const logic::GameAction&) {}
int CampaignManager::skip_stage() const {
    return m->skip_stage;
}
gui::ScreenDataRequests& CampaignManager::preload_list() {
    return *m->list;
}
LevelActionHost& CampaignManager::host() {
    return *m->host;
}

} // namespace tarvo::game
