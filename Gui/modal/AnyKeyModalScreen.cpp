/*
 * Closes a modal screen in two stages: a request, from the control laid over the whole screen or
 * from another caller, only sets a flag, and the next on_calculate pops the screen and runs the
 * creator's callback.
 */
#include "Gui/modal/AnyKeyModalScreen.h"

#include "Gui/modal/DummyAnyKeyScreenControl.h"

namespace tarvo::game::gui {

AnyKeyModalScreen::AnyKeyModalScreen(popcap::ScreenSystem* system, const std::string& skin_path)
    : ScreenWithTextAndButtons(system, skin_path),
      m_any_key(std::make_unique<DummyAnyKeyScreenControl>(control())) {
    m_any_key->set_position(math::Point2<int>(0, 0));
    m_any_key->set_dimensions(control()->dimensions());
    m_any_key->set_callback([this] { request_close(true); });
}

AnyKeyModalScreen::~AnyKeyModalScreen() = default;

void AnyKeyModalScreen::request_close(bool any_key) {
    if (!popcap::Control::is_in_top_screen(control()))
        return;
    if (any_key && !accepts_any_key())
        return;
    // Several requests before the next frame still make one pop.
    m_close_requested = true;
}

void AnyKeyModalScreen::on_calculate(float dt) {
    ScreenWithTextAndButtons::on_calculate(dt);
    if (!m_close_requested)
        return;
    // Cleared before the pop, as the callback may free this screen and a later frame must not pop
    // again.
    m_close_requested = false;
    pop_top_screen();
    // A copy: the creator may let the screen go.
    const boost::function<void()> on_close = m_on_close;
    if (on_close)
        on_close();
}

} // namespace tarvo::game::gui
