#include "popcap/BasicScreen.h"

#include "base/error/Exception.h"
#include "popcap/Control.h"
#include "popcap/ScreenControl.h"
#include "popcap/ScreenSystem.h"

namespace tarvo::popcap {

BasicScreen::BasicScreen(ScreenSystem* system, const std::string& skin_path)
    : BasicScreen(system, skin_path, nullptr) {
    m_control = std::make_unique<ScreenControl>(skin_path, this);
}

BasicScreen::BasicScreen(ScreenSystem* system, const std::string& skin_path,
                         std::unique_ptr<Control> control)
    : screens::Screen(system), m_skin_path(skin_path), m_control(std::move(control)) {}

BasicScreen::~BasicScreen() = default;

Control* BasicScreen::control() const {
    if (!m_control)
        throw_logic_error(TARVO_HERE, "There is no control installed.");
    return m_control.get();
}

ScreenSystem* BasicScreen::screen_system() const {
    return static_cast<ScreenSystem*>(screens::Screen::screen_system());
}

void BasicScreen::on_activated() {
    if (ScreenSystem* system = screen_system())
        system->set_cursor(0);
    if (auto* root = dynamic_cast<ScreenControl*>(m_control.get()))
        root->set_centered(is_modal());
}

} // namespace tarvo::popcap
