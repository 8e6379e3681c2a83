#pragma once
// The options ("menu/options-screen"): sliders for the sound and music volumes and check
// buttons for full screen, 3D acceleration and the game's own cursors. Every change takes
// effect at once and is written into the user configuration at once (there is no undo).
// "ok" reports 0 and Esc 1 to the opener, which closes the screen; Enter does nothing; the
// "cancel" button is hidden. "credits" opens the credits over the options.
#include "Gui/screens/BasicScreen.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>

namespace tarvo::popcap {
class ImageCheckButton;
class ImageTextPushButton;
class Slidebar;
} // namespace tarvo::popcap

namespace tarvo::game {
class UserSettings;
}

namespace tarvo::game::gui {

class OptionsScreen : public BasicModalScreen {
public:
    static constexpr const char* skin_path_name = "menu/options-screen";
    enum ButtonId { ok = 0, cancel = 1 };
    using Notify = boost::function<void(ButtonId)>;

    static boost::shared_ptr<OptionsScreen> create(popcap::ScreenSystem* system,
                                                   Notify notify = {});
    OptionsScreen(popcap::ScreenSystem* system, Notify notify);
    ~OptionsScreen() override;

    void set_notify(Notify notify);

    UserSettings& settings();
    popcap::ImageTextPushButton& ok_button();
    popcap::ImageTextPushButton& cancel_button();
    popcap::ImageTextPushButton& credits_button();
    popcap::Slidebar& music_slider();
    popcap::Slidebar& sound_slider();
    popcap::ImageCheckButton& full_screen_button();
    popcap::ImageCheckButton& acceleration_button();
    popcap::ImageCheckButton& custom_cursors_button();

    // Follows a change of the window mode made elsewhere.
    void on_calculate(float dt) override;
    void on_forward() override {}
    void on_back() override;
    // The titles of the sliders and of the check buttons.
    void on_screen_control_draw(Sexy::Graphics* g) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::game::gui
