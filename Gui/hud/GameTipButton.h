#pragma once
// The heads-up panel's hint button: a push button whose click uses a hint. It is not available
// while the level's hint meter is not full and buying hints is off (the common skin's
// "menu/game" "tip_buy"); the panel then keeps it disabled. With buying on, the button shows
// the skin's buy pictures while the meter recharges and a click offers the hint for points.
#include "popcap/gui/ImageTextPushButton.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::game::gui {

class HudDesktop;

class GameTipButton : public popcap::ImageTextPushButton {
public:
    GameTipButton(popcap::Control* parent, const std::string& skin_path, HudDesktop* owner);
    ~GameTipButton() override;

    // Run by a click while a hint is ready (or buying is off and it is ready).
    void set_use_callback(const boost::function<void()>& callback);
    bool is_not_available() const;
    // The level's hint meter is full.
    bool is_tip_recharged() const;
    // "menu/game" "tip_buy" of the common skin, off when missing.
    static bool tip_buy_enabled();

    // With buying on: the hint pictures once the meter is full, the buy pictures until then.
    void on_update(float dt) override;

private:
    // The picture set of states 0 to 2 with its input mask.
    struct PictureSet {
        Sexy::Image* images[3] = {nullptr, nullptr, nullptr};
        boost::shared_ptr<Sexy::MemoryImage> mask;
    };
    void on_use();
    void load_picture_sets();
    void show(const PictureSet& set);

    HudDesktop* m_owner;
    boost::function<void()> m_use;
    bool m_sets_loaded = false;
    PictureSet m_tip;
    PictureSet m_buy;
};

} // namespace tarvo::game::gui
