#pragma once
// Buys a hint with the level's score ("menu/TipBuyScreen"): the text names the game's current
// hint price; "ok" (Enter, disabled while the level's score is below the price) takes the price
// off and fills the hint meter, "cancel" (Esc) only closes the screen.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <cstdint>

namespace tarvo::game::logic {
class CampaignProgressData;
class Game;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class TipBuyScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/TipBuyScreen";
    static constexpr std::size_t ok_button = 0, cancel_button = 1;

    TipBuyScreen(popcap::ScreenSystem* system, logic::Game& game,
                 logic::CampaignProgressData& progress);

    std::int32_t cost() const { return m_cost; }
    popcap::ImageTextPushButton& ok() { return *m_ok; }

    void on_forward() override;
    void on_back() override;

private:
    void buy();

    logic::Game& m_game;
    logic::CampaignProgressData& m_progress;
    std::int32_t m_cost;
    popcap::ImageTextPushButton* m_ok;
};

} // namespace tarvo::game::gui
