/*
 * Forwards the cursor number and visibility to the application while keeping copies; the getters
 * ask the application when there is one, because it can change without this class, and use the
 * copies otherwise.
 */
#include "Gui/screens/AppCursorShell.h"

#include "platform/sexy/app/SexyAppBase.h"

namespace tarvo::game::gui {

int AppCursorShell::sexy_cursor() const {
    return m_app ? m_app->GetCursor() : m_number;
}

void AppCursorShell::set_sexy_cursor(int number) {
    m_number = number;
    if (m_app)
        m_app->SetCursor(number);
}

void AppCursorShell::show_system_cursor(bool show) {
    m_hidden = !show;
    if (m_app)
        m_app->ShowSystemCursor(show);
}

bool AppCursorShell::system_cursor_hidden() const {
    return m_app ? !m_app->SystemCursorShown() : m_hidden;
}

} // namespace tarvo::game::gui
