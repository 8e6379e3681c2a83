#include "Gui/frontend/CampaignScreen.h"

#include "Core/CampaignKinds.h"
#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/Session.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "popcap/Skin.h"
#include "popcap/gui/TextTooltip.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tarvo::game::gui {

namespace {

const char* const campaign_node = "menu/campaign";

core::CampaignProgressBase* current_progress() {
    core::Session* s = session();
    core::CampaignPlayer* player = s ? s->current_player() : nullptr;
    return player ? player->progress().get() : nullptr;
}

} // namespace

CampaignScreen::CampaignScreen(popcap::ScreenSystem* system, bool autostart)
    : LevelMapScreen(system, campaign_node), m_autostart(autostart) {}

boost::shared_ptr<CampaignScreen> new_campaign_screen(popcap::ScreenSystem* system,
                                                      bool autostart) {
    return boost::make_shared<CampaignScreen>(system, autostart);
}

CampaignScreen::~CampaignScreen() = default;

std::string level_button_node(const BasicStrDup<char>& button_id) {
    return "menu/campaign/level-button/" + button_id.str();
}

const std::vector<CampaignScreen::LevelButtonPtr>& CampaignScreen::level_buttons() {
    if (m_buttons_dirty) {
        update_level_buttons();
        m_buttons_dirty = false;
    }
    return m_buttons;
}

void CampaignScreen::update_level_buttons() {
    core::Session* s = session();
    core::CampaignBase* campaign = s ? s->campaign() : nullptr;
    core::CampaignProgressBase* progress = current_progress();
    const auto* buttons_of =
        dynamic_cast<const core::campaign::CampaignButtonsInterface*>(campaign);
    const std::vector<core::LevelId> playable =
        progress && buttons_of ? progress->levels_active() : std::vector<core::LevelId>();
    m_buttons.erase(std::remove_if(m_buttons.begin(), m_buttons.end(),
                                   [&](const LevelButtonPtr& button) {
                                       return std::find(playable.begin(), playable.end(),
                                                        button->level_id()) == playable.end();
                                   }),
                    m_buttons.end());
    for (const core::LevelId& id : playable) {
        const BasicStrDup<char> button_id = buttons_of->level_button_id(id);
        if (button_id.empty() ||
            std::any_of(m_buttons.begin(), m_buttons.end(),
                        [&](const LevelButtonPtr& b) { return b->button_id() == button_id.str(); }))
            continue;
        auto button = boost::make_shared<LevelButton>(control(), level_button_node(button_id),
                                                      button_id.str(), id);
        LevelButton* raw = button.get();
        button->set_on_click([this, raw] { on_level_click(*raw); });
        m_buttons.push_back(button);
    }
    for (const LevelButtonPtr& button : m_buttons)
        button->set_tooltip(popcap::make_text_tooltip(std::string(campaign_node) + "/tooltip",
                                                      level_tooltip_text(*button)));
}

std::wstring CampaignScreen::level_tooltip_text(const LevelButton& button) const {
    popcap::Skin* language = popcap::skin();
    if (!language)
        return std::wstring();
    core::CampaignProgressBase* progress = current_progress();
    const std::string base =
        std::string(campaign_node) + "/levels/" + button.button_id() + "/tooltip";
    if (progress) {
        const std::string step =
            base + "/level_action_" +
            std::to_string(progress->level_action_curr_index(button.level_id()));
        if (language->text_exists(step))
            return language->text(step);
    }
    return language->text(base);
}

void CampaignScreen::on_level_click(const LevelButton& button) {
    core::Session* s = session();
    core::CampaignPlayer* player = s ? s->current_player() : nullptr;
    if (!player || player->game_mode() != 0 || !m_starter)
        return;
    const LevelStarter start = m_starter;
    start(button.level_id());
}

void CampaignScreen::set_level_starter(const LevelStarter& starter) {
    m_starter = starter;
}

void CampaignScreen::on_activated() {
    BasicScreen::on_activated();
    m_buttons_dirty = true;
}

} // namespace tarvo::game::gui
