#pragma once
// The base of every button: lights up while the cursor is over it, is pressed by the left
// button going down on it and clicks when the button is released over it again. Each change
// plays the state sound. It draws nothing; derived buttons draw state().
#include "popcap/Control.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Sexy {
class MemoryImage;
}

namespace tarvo::popcap {

class BasicButton : public Control {
public:
    // Laid out from the skin node on the language manager; reads "<path>/input_mask" and the
    // sound template "<path>/sound".
    BasicButton(Control* parent, const std::string& skin_path);
    // No skin key is read.
    BasicButton();
    // Puts the arrow back when the button set the hand.
    ~BasicButton() override;

    bool hit_test(const math::Point2<int>& p) const override;
    // Only while the cursor is over the button.
    boost::shared_ptr<Tooltip> tooltip() const override;
    EventAccepted accept_event(const events::Event& event) override;
    EventHandled handle_event(const events::Event& event) override;
    void on_visibility_changed() override;
    void on_enabled_changed() override;

    virtual void on_selected();
    virtual void on_deselected();
    virtual void on_activated();
    virtual void on_deactivated();

    void set_on_click(const boost::function<void()>& on_click);
    void set_on_activated(const boost::function<void(bool)>& on_activated);
    // Plays the state sounds in place of the sound manager.
    void set_sound_player(const boost::function<void(const std::string&)>& player);
    // "%state%" is replaced by the state's name.
    void set_sound_path(const std::string& path);
    // With a mask the button shows the hand itself, over opaque mask pixels only.
    void set_input_mask(const boost::shared_ptr<Sexy::MemoryImage>& mask);
    void use_hand_cursor();
    void use_framework_cursor();

    // 0 normal, 1 active, 2 selected, 3 disabled.
    int state() const;
    // Selecting calls the click callback.
    void set_selected(bool selected);
    void deselect() { set_selected(false); }
    bool is_selected() const;
    bool is_activated() const;
    void play_state_sound(const std::string& state_name);

private:
    void put_arrow_back();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
