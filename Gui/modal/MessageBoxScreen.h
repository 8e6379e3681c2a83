#pragma once
// A question or error of the program asked in its own window ("menu/message-box"), where no
// native message box can be shown: the box's caption as the title, its text, and its buttons
// left to right along the dialog's foot, each from the node + "/" + its name ("ok", "cancel",
// "abort", "retry", "ignore", "yes", "no", "tryagain", "continue"). Enter presses the default
// button, Esc the box's escape button (Cancel, or OK alone). A button closes the screen and
// reports its answer, once the screen is the top one.
#include "Gui/screens/ScreenWithTextAndButtons.h"
#include "platform/os/MessageBox.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvo::game::gui {

class MessageBoxScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/message-box";

    MessageBoxScreen(popcap::ScreenSystem* system, const os::MessageBoxRequest& request,
                     std::function<void(int answer)> answered);

    // The answers of the buttons, in their order (the on_button indices).
    const std::vector<int>& answers() const { return m_answers; }

    void on_calculate(float dt) override;
    void on_forward() override;
    void on_back() override;

private:
    void press(int answer);

    unsigned m_style;
    std::vector<int> m_answers;
    std::function<void(int answer)> m_answered;
    std::vector<popcap::ImageTextPushButton*> m_buttons;
};

// The skin name of an answer's button ("ok", "yes", ...).
std::string message_box_button_name(int answer);

// Asks the request over the system's screens and runs frames until the player has answered
// and the screen is closed. A question asked from inside those frames comes up modally over
// this one and is answered first. run_frame: one frame of the application, false once it is
// ending (the answer is then that of a box closed without a button). os::message_box_not_asked
// when it cannot ask: no session on the screens, or questions nested beyond any reason (code
// asking in every frame); or when a frame throws (the error is logged and the screen taken
// back).
int ask_on_screens(popcap::ScreenSystem* system, const os::MessageBoxRequest& request,
                   const std::function<bool()>& run_frame);

} // namespace tarvo::game::gui
