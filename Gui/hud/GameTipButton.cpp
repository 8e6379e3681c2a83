/*
 * Lets one button either use a ready hint or offer one for sale while the meter recharges. Each
 * update picks the hint or the buy pictures from the level's state, and a click goes through
 * on_use, which opens the buying screen or runs the stored callback. The buying switch is looked
 * up again each time; while it is off, updates leave the pictures to the base class.
 */
#include "Gui/hud/GameTipButton.h"

#include "Core/CampaignPlayer.h"
#include "Core/Session.h"
#include "Gui/hud/HudDesktop.h"
#include "Gui/modal/TipBuyScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "logic/game/Game.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {

// The index is the button state passed to state_image and set_state_image, so both lists have to
// keep the same order.
const char* const tip_names[3] = {"/normal", "/active", "/selected"};
const char* const buy_names[3] = {"/buy-normal", "/buy-active", "/buy-selected"};

} // namespace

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

void GameTipButton::load_picture_sets() {
    // Set before the skin is looked up, so loading is tried once, even when there is no skin.
    m_sets_loaded = true;
    popcap::Skin* s = popcap::skin();
    if (!s)
        return;
    // The first picture alone gives the mask, which then serves all three states of the set.
    const auto load = [&](const char* const(&names)[3], PictureSet& set) {
        for (int i = 0; i < 3; ++i)
            set.images[i] = s->find_image(skin_path() + names[i]);
        // Only a picture kept in memory gives a mask.
        if (const auto* memory = dynamic_cast<const Sexy::MemoryImage*>(set.images[0]))
            set.mask = boost::make_shared<Sexy::MemoryImage>(*memory);
    };
    load(tip_names, m_tip);
    load(buy_names, m_buy);
}

void GameTipButton::show(const PictureSet& set) {
    // Comparing first keeps the button from being marked dirty on every update; normally the
    // pictures differ only when the meter goes from recharging to ready or back.
    for (int i = 0; i < 3; ++i)
        if (state_image(i) != set.images[i]) {
            set_state_image(set.images[i], i);
            mark_dirty();
        }
    set_input_mask(set.mask);
}

void GameTipButton::on_update(float dt) {
    popcap::ImageTextPushButton::on_update(dt);
    if (!tip_buy_enabled())
        return;
    if (!m_sets_loaded)
        load_picture_sets();
    show(is_tip_recharged() ? m_tip : m_buy);
}

void GameTipButton::on_use() {
    logic::Game* game = m_owner ? m_owner->scene_game() : nullptr;
    // At a progress of 0.4 with buying on, the click ends in this branch even when the player's
    // data or the controller is missing, so the callback does not run for a hint still recharging.
    if (game && game->tip_progress() < 1.0f && tip_buy_enabled()) {
        core::Session* session = m_owner->session();
        core::CampaignPlayer* player = session ? session->current_player() : nullptr;
        logic::CampaignProgressData* progress = player ? player->campaign_data() : nullptr;
        ScreenSystem* system = m_owner->screen_system();
        SessionControllerBase* controller = system ? system->session_controller().get() : nullptr;
        if (progress && controller)
            controller->push_modal_screen(
                boost::make_shared<TipBuyScreen>(system, *game, *progress));
        return;
    }
    if (!is_not_available() && m_use)
        m_use();
}

} // namespace tarvo::game::gui
