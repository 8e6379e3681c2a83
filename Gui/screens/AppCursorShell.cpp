#include "Gui/screens/AppCursorShell.h"

#include "platform/sexy/app/SexyAppBase.h"

namespace tarvo::game::gui {

int AppCursorShell::sexy_cursor() const {
    return m_hidden || !m_app ? m_number : m_app->GetCursor();
}

void AppCursorShell::set_sexy_cursor(int number) {
    m_number = number;
    if (m_app && !m_hidden)
        m_app->SetCursor(number);
}

void AppCursorShell::show_system_cursor(bool show) {
    if (show == !m_hidden)
        return;
    if (!show)
        m_number = sexy_cursor();
    m_hidden = !show;
    if (m_app)
        m_app->SetCursor(show ? m_number : cursor_none);
}

} // namespace tarvo::game::gui
