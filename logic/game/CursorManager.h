#pragma once
// The game's own mouse cursors: descriptions read from the skin ("menu/cursors"), each an
// image or .a3d animation with its hot spot and the framework cursor to fall back on while the
// game does not draw the cursor itself. Screens choose a cursor by id or type number, show,
// hide and fade it; the application draws it last in every frame.
#include "base/util/Math.h"
#include "support/UniversalDrawer.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
}

namespace tarvo::game::logic {

// What the manager needs of the application shell: the framework's current cursor number
// (0 pointer, 1 hand, 2 dragging, 3 text, 11 none) and the system cursor's visibility.
class CursorShell {
public:
    virtual ~CursorShell() = default;
    virtual int sexy_cursor() const = 0;
    virtual void set_sexy_cursor(int number) = 0;
    virtual void show_system_cursor(bool show) = 0;
};

struct CursorData {
    std::string id;
    int sexy_cursor = 0;
    // The hot spot inside the picture.
    math::Point2<int> offset;
    gui::UniversalDrawer drawer;
};

class CursorManager {
public:
    using CursorDataPtr = boost::shared_ptr<CursorData>;

    explicit CursorManager(CursorShell& shell);
    ~CursorManager();
    CursorManager(const CursorManager&) = delete;
    CursorManager& operator=(const CursorManager&) = delete;

    // Reads "menu/cursors/cursor_0", "cursor_1", ... up to the first without an id, then
    // chooses the pointer.
    void init();
    // An id without a description keeps the current cursor.
    void set_cursor(const std::string& id);
    void set_cursor_id(int cursor_type);
    const std::string& current_id() const;

    void show();
    void hide();
    bool is_visible() const;
    // True while the game draws the cursor itself; the system cursor is hidden then.
    void set_custom(bool on);
    bool custom() const;
    int alpha() const;
    void set_alpha(int alpha);

    void update(float dt, const math::Point2<int>& position);
    void draw_at(Sexy::Graphics& g, const math::Point2<int>& position);
    void draw(Sexy::Graphics& g);
    // Whether what draw puts on the screen may have changed since the last call: whether it
    // draws, the cursor in use at the last update and its frame, the place and the alpha. A
    // frame that is otherwise unchanged is shown again for it.
    bool take_look_change();
    // Without a single description there is nothing of the game's own to draw.
    bool has_descriptions() const;

    // In id order.
    std::vector<CursorDataPtr> all_descriptions() const;

    struct State;

private:
    CursorData* cursor_in_use() const;
    CursorData* find(const std::string& id) const;

    CursorShell& m_shell;
    std::unique_ptr<State> m;
};

} // namespace tarvo::game::logic
