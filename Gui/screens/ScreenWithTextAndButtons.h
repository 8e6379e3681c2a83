#pragma once
// A dialog with a title, a text and a row of buttons, each from the node skin path + "/" +
// its name. A button may pop the top screen before its callback runs, so a screen the
// callback pushes lands above the dialog's pop.
#include "Gui/screens/ModalScreenWithText.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::popcap {
class ImageTextPushButton;
}

namespace tarvo::game::gui {

class ScreenWithTextAndButtons : public ModalScreenWithText {
public:
    ScreenWithTextAndButtons(popcap::ScreenSystem* system, const std::string& skin_path);
    ~ScreenWithTextAndButtons() override;

    popcap::ImageTextPushButton& add_button(const std::string& name, std::function<void()> callback,
                                            bool pop_first);
    void on_button(std::size_t index);
    std::size_t button_count() const;
    // Pops the top screen through the session controller (the stack itself without one).
    void pop_top_screen();

private:
    struct Entry {
        std::unique_ptr<popcap::ImageTextPushButton> button;
        std::function<void()> callback;
        bool pop_first;
    };
    std::string m_skin_path;
    std::vector<Entry> m_buttons;
};

} // namespace tarvo::game::gui
