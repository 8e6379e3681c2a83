#pragma once
// The cursor manager's view of the framework application: its cursor number, and the system
// cursor hidden by switching to the framework's "none" cursor, whose number returns on show.
#include "logic/game/CursorManager.h"

namespace Sexy {
class SexyAppBase;
}

namespace tarvo::game::gui {

class AppCursorShell : public logic::CursorShell {
public:
    // Without an application the numbers are only kept.
    explicit AppCursorShell(Sexy::SexyAppBase* app) : m_app(app) {}

    static constexpr int cursor_none = 11;

    // While hidden, the number to come back to.
    int sexy_cursor() const override;
    void set_sexy_cursor(int number) override;
    void show_system_cursor(bool show) override;
    bool system_cursor_hidden() const { return m_hidden; }

private:
    Sexy::SexyAppBase* m_app;
    bool m_hidden = false;
    int m_number = 0;
};

} // namespace tarvo::game::gui
