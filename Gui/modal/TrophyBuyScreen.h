#pragma once
// Buys a trophy with the player's coins ("menu/TrophyBuyScreen"): the trophy's name and price
// over its icon; "ok" (Enter, disabled while the coins are below the price) hands the item to
// the buy callback (the trophy room buys it), "cancel" (Esc) only closes the screen.
#include "Gui/screens/ScreenWithTextAndButtons.h"
#include "logic/game/TrophyShopItem.h"
#include "support/ImagesCache.h"

#include <boost/function.hpp>

namespace tarvo::game::logic {
class CampaignProgressData;
}

namespace tarvo::game::gui {

class TrophyBuyScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/TrophyBuyScreen";
    static constexpr const char* icons_folder = "data/Gui/trophy/icons/";
    static constexpr std::size_t ok_button = 0, cancel_button = 1;

    // progress: the current player's, whose coins pay.
    TrophyBuyScreen(popcap::ScreenSystem* system, const core::TrophyShopItem& item,
                    logic::CampaignProgressData& progress);
    ~TrophyBuyScreen() override;

    void set_on_buy(boost::function<void(const core::TrophyShopItem&)> callback) {
        m_on_buy = std::move(callback);
    }
    popcap::ImageTextPushButton& ok() { return *m_ok; }
    // Empty when the trophy's icon does not load.
    const lib::ImagesCache::ImagePtr& icon() const { return m_icon; }

    void on_forward() override;
    void on_back() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

private:
    core::TrophyShopItem m_item;
    lib::ImagesCache m_images;
    lib::ImagesCache::ImagePtr m_icon;
    boost::function<void(const core::TrophyShopItem&)> m_on_buy;
    popcap::ImageTextPushButton* m_ok;
};

} // namespace tarvo::game::gui
