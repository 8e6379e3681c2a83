#include "Gui/hud/GameTipButton.h"

#include "Gui/hud/HudDesktop.h"
#include "logic/game/Game.h"
#include "popcap/Skin.h"

namespace tarvo::game::gui {

GameTipButton::GameTipButton(popcap::Control* parent, const std::string& skin_path,
                             HudDesktop* owner)
    : popcap::ImageTextPushButton(parent, skin_path), m_owner(owner) {
    set_on_click([this] { on_use(); });
}

GameTipButton::~GameTipButton() = default;

void GameTipButton::set_use_callback(const boost::function<void()>& callback) {
    m_use = callback;
}

bool GameTipButton::is_tip_recharged() const {
    const logic::Game* game = m_owner ? m_owner->scene_game() : nullptr;
    return game && game->is_tip_ready();
}

bool GameTipButton::tip_buy_enabled() {
    popcap::Skin* common = popcap::common_skin();
    return common && common->bool_value("menu/game", "tip_buy", false);
}

bool GameTipButton::is_not_available() const {
    return !is_tip_recharged() && !tip_buy_enabled();
}

void GameTipButton::on_use() {
    if (!is_not_available() && m_use)
        m_use();
}

} // namespace tarvo::game::gui
