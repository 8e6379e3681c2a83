/*
 * Offers a hint for a price read once, at construction, so the text, the button's state and the
 * amount charged agree even if the game's price changes meanwhile. The game and the progress are
 * held by reference and must outlive the screen.
 */
#include "Gui/modal/TipBuyScreen.h"

#include "Core/CampaignProgressBase.h"
#include "logic/game/CampaignProgressData.h"
#include "logic/game/Game.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"

#include <string>

namespace tarvo::game::gui {

TipBuyScreen::TipBuyScreen(popcap::ScreenSystem* system, logic::Game& game,
                           logic::CampaignProgressData& progress)
    : ScreenWithTextAndButtons(system, skin_path_name), m_game(game), m_progress(progress),
      m_cost(game.tip_cost()) {
    m_ok = &add_button(
        "ok", [this] { buy(); }, true);
    add_button("cancel", nullptr, true);
    if (popcap::Skin* skin = popcap::skin())
        set_text(skin->text_with_values(std::string(skin_path_name) + "/@text",
                                        {{L"%cost%", std::to_wstring(m_cost)}}));
    m_ok->set_enabled(m_progress.score(logic::score_kind_level) >= m_cost);
}

// Checked again: the scores may have changed since the screen was made. The price comes off
// the coins too, which never go below 0.
void TipBuyScreen::buy() {
    // Both amounts must cover the price: at 50, a level score of 60 with 40 coins buys nothing.
    if (m_progress.score(logic::score_kind_level) < m_cost ||
        m_progress.score(logic::score_kind_money) < m_cost)
        return;
    m_progress.dec_score(m_cost, core::score_event_tips_bought);
    m_game.add_tip_progress(1.0f);
}

void TipBuyScreen::on_forward() {
    // The indices follow the order of the add_button calls in the constructor.
    on_button(ok_button);
}

void TipBuyScreen::on_back() {
    on_button(cancel_button);
}

} // namespace tarvo::game::gui
