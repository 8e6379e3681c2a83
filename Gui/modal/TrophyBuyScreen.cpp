/*
 * Shows one trophy for sale and passes it to the buy callback; no coins are taken here. The item
 * is copied, so the caller's own may go away, and the progress is read only during construction.
 */
#include "Gui/modal/TrophyBuyScreen.h"

#include "logic/game/CampaignProgressData.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"

#include <string>

namespace tarvo::game::gui {

TrophyBuyScreen::TrophyBuyScreen(popcap::ScreenSystem* system, const core::TrophyShopItem& item,
                                 logic::CampaignProgressData& progress)
    : ScreenWithTextAndButtons(system, skin_path_name), m_item(item) {
    m_ok = &add_button(
        "ok",
        [this] {
            // The local copy keeps the callback alive while it runs, even if it replaces m_on_buy.
            const auto on_buy = m_on_buy;
            if (on_buy)
                on_buy(m_item);
        },
        true);
    add_button("cancel", nullptr, true);
    // The item's fname serves twice: "cup" would name the text "menu/trophies/@cup" here and the
    // icon file below.
    if (popcap::Skin* skin = popcap::skin())
        set_text(skin->text("menu/trophies/@" + m_item.fname) + L"\n" +
                 skin->text_with_values(std::string(skin_path_name) + "/@text",
                                        {{L"%cost%", std::to_wstring(m_item.price)}}));
    // Coins equal to the price are enough. The state is set once and does not follow later
    // changes.
    m_ok->set_enabled(progress.score(logic::score_kind_money) >= m_item.price);
    m_icon = m_images.load_image(icons_folder + m_item.fname);
}

TrophyBuyScreen::~TrophyBuyScreen() = default;

void TrophyBuyScreen::on_forward() {
    on_button(ok_button);
}

void TrophyBuyScreen::on_back() {
    on_button(cancel_button);
}

void TrophyBuyScreen::on_screen_control_draw(Sexy::Graphics* g) {
    ScreenWithTextAndButtons::on_screen_control_draw(g);
    popcap::Skin* skin = popcap::skin();
    // A missing icon leaves the text and buttons, which the base has already drawn.
    if (!g || !m_icon || !skin)
        return;
    const math::Point2<int> at = skin->position(std::string(skin_path_name) + "/icon");
    g->DrawImage(m_icon.get(), at.x, at.y);
}

} // namespace tarvo::game::gui
