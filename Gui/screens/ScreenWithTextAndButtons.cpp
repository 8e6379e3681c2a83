/*
 * Keeps the dialog's buttons in a list with their callbacks and routes every click through
 * on_button() by position. That method queues the pop first when the entry asks for it, then runs
 * the callback.
 */
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "popcap/gui/ImageTextPushButton.h"

namespace tarvo::game::gui {

ScreenWithTextAndButtons::ScreenWithTextAndButtons(popcap::ScreenSystem* system,
                                                   const std::string& skin_path)
    : ModalScreenWithText(system, skin_path), m_skin_path(skin_path) {}

ScreenWithTextAndButtons::~ScreenWithTextAndButtons() = default;

popcap::ImageTextPushButton& ScreenWithTextAndButtons::add_button(const std::string& name,
                                                                  std::function<void()> callback,
                                                                  bool pop_first) {
    // The handler keeps the index, not a pointer to the entry, because a later push_back may move
    // the entries. Indexes stay valid since entries are only ever appended.
    const std::size_t index = m_buttons.size();
    m_buttons.push_back(
        {std::make_unique<popcap::ImageTextPushButton>(control(), m_skin_path + "/" + name),
         std::move(callback), pop_first});
    m_buttons.back().button->set_on_click([this, index] { on_button(index); });
    return *m_buttons.back().button;
}

void ScreenWithTextAndButtons::on_button(std::size_t index) {
    // An index outside the list throws std::out_of_range.
    const Entry& entry = m_buttons.at(index);
    if (entry.pop_first)
        pop_top_screen();
    // A copy: the callback may drop this screen.
    const std::function<void()> callback = entry.callback;
    if (callback)
        callback();
}

void ScreenWithTextAndButtons::pop_top_screen() {
    // The controller is preferred because its pop also notifies screens still waiting in the
    // queue.
    if (SessionControllerBase* controller = session_controller_of(screen_system()))
        controller->pop_screen();
    else if (screen_system())
        screen_system()->pop_screen();
}

std::size_t ScreenWithTextAndButtons::button_count() const {
    return m_buttons.size();
}

} // namespace tarvo::game::gui
