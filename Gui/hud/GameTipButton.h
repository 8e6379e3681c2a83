#pragma once
// The heads-up panel's hint button: a push button whose click uses a hint. It is not available
// while the level's hint meter is not full and buying hints is off (the common skin's
// "menu/game" "tip_buy"); the panel then keeps it disabled.
#include "popcap/gui/ImageTextPushButton.h"

#include <boost/function.hpp>

#include <string>

namespace tarvo::game::gui {

class HudDesktop;

class GameTipButton : public popcap::ImageTextPushButton {
public:
    GameTipButton(popcap::Control* parent, const std::string& skin_path, HudDesktop* owner);
    ~GameTipButton() override;

    // Run by a click while a hint is available.
    void set_use_callback(const boost::function<void()>& callback);
    bool is_not_available() const;
    // The level's hint meter is full.
    bool is_tip_recharged() const;
    // "menu/game" "tip_buy" of the common skin, off when missing.
    static bool tip_buy_enabled();

private:
    void on_use();

    HudDesktop* m_owner;
    boost::function<void()> m_use;
};

} // namespace tarvo::game::gui
