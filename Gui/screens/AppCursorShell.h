#pragma once
// The cursor manager's view of the framework application: its cursor number, which framework
// widgets set too (a hand over a button), and the system cursor over the window, hidden apart
// from the number so that the number still says which cursor the game draws.
#include "logic/game/CursorManager.h"

namespace Sexy {
class SexyAppBase;
}

namespace tarvo::game::gui {

class AppCursorShell : public logic::CursorShell {
public:
    // Without an application the number and the visibility are only kept.
    explicit AppCursorShell(Sexy::SexyAppBase* app) : m_app(app) {}

    int sexy_cursor() const override;
    void set_sexy_cursor(int number) override;
    void show_system_cursor(bool show) override;
    bool system_cursor_hidden() const;

private:
    Sexy::SexyAppBase* m_app;
    bool m_hidden = false;
    int m_number = 0;
};

} // namespace tarvo::game::gui
