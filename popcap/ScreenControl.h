#pragma once
// The root control of a screen, laid out from the screen's skin node. It draws the screen's
// background, an image or an ".a3d" animation, sees every event after the screen's other controls,
// so the screen hears of the left presses, Enter and Esc that nothing else took, and a modal
// screen's root takes every event, so nothing under the dialog reacts. While the screen is covered,
// its inactive-screen drawer shows it in place of the background.
#include "popcap/Control.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Image;
}

namespace tarvo::popcap {

class BasicScreen;
namespace a3d {
class AnimationRender;
}

class ScreenControl : public Control {
public:
    ScreenControl(const std::string& skin_path, BasicScreen* screen);
    ~ScreenControl() override;

    BasicScreen* screen() const;
    const std::string& skin_path() const;
    // Only the copy changes; nothing is read again.
    void set_skin_path(const std::string& skin_path);
    // True moves the control to the middle of the logical screen.
    void set_centered(bool centered);

    // The image drawn; the screen may replace the one its skin named.
    void set_background_image(Sexy::Image* image);
    Sexy::Image* background_image() const;
    // The background's playback, played and drawn in place of the image when it holds an
    // animation; empty without the animation library.
    const boost::shared_ptr<a3d::AnimationRender>& background_animation() const;

    void show_inactive_drawer();
    void hide_inactive_drawer();

    EventAccepted accept_event(const events::Event& event) override;
    EventHandled handle_event(const events::Event& event) override;
    void on_update(float dt) override;
    void on_draw(Sexy::Graphics* g) override;
    void on_mouse_move(int x, int y) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
