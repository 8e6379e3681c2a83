#pragma once
// The visual layout editor: while active, a transparent widget over the whole window takes the
// mouse and the keyboard and lets a developer drag, nudge and align the rectangles of the
// registered holders, with undo and redo of moves. The selection comes from the property
// window; components may listen to their holders' selection, keys and characters.
//
// Holders register and unregister themselves; an unregistered holder is forgotten everywhere,
// so the undo history never keeps a pointer to a destroyed holder.
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <memory>
#include <set>

namespace Sexy {
class Graphics;
class SexyAppBase;
} // namespace Sexy

namespace tarvo::popcap {

class RectanglePropertyHolderBase;

class PopCapVisualHoldersEventListener {
public:
    virtual ~PopCapVisualHoldersEventListener() = default;
    virtual void on_key_down(RectanglePropertyHolderBase* /*holder*/, int /*key*/) {}
    virtual void on_char(RectanglePropertyHolderBase* /*holder*/, wchar_t /*c*/) {}
    virtual void on_selected(RectanglePropertyHolderBase* /*holder*/) {}
    virtual void on_deselected(RectanglePropertyHolderBase* /*holder*/) {}

    void set_ctrl_down(bool down) { m_ctrl_down = down; }
    void set_shift_down(bool down) { m_shift_down = down; }
    bool ctrl_down() const { return m_ctrl_down; }
    bool shift_down() const { return m_shift_down; }

private:
    bool m_ctrl_down = false;
    bool m_shift_down = false;
};

// Undo subtracts the offset from every holder of the set, redo adds it.
struct MoveRecord {
    std::set<RectanglePropertyHolderBase*> holders;
    math::Point2<int> offset{0, 0};
};

class PopCapVisualHoldersManager {
public:
    class Impl;

    // The application gives the widget manager, the window size and the cursor.
    explicit PopCapVisualHoldersManager(Sexy::SexyAppBase* app);
    // The overlay goes with the manager, taken off the widget manager first when active.
    ~PopCapVisualHoldersManager();
    PopCapVisualHoldersManager(const PopCapVisualHoldersManager&) = delete;
    PopCapVisualHoldersManager& operator=(const PopCapVisualHoldersManager&) = delete;

    void activate();
    void deactivate();
    bool is_active() const;
    // Moves a registered holder to the end of the list.
    void register_holder(RectanglePropertyHolderBase* holder);
    void unregister_holder(RectanglePropertyHolderBase* holder);
    void add_listener(RectanglePropertyHolderBase* holder,
                      const boost::shared_ptr<PopCapVisualHoldersEventListener>& listener);

    void start_editing();
    void end_editing();
    void show_system_cursor();
    void restore_cursor();
    void forget_holder(RectanglePropertyHolderBase* holder);

    const std::list<RectanglePropertyHolderBase*>& holders() const;
    const std::list<MoveRecord>& undo_list() const;
    const std::list<MoveRecord>& redo_list() const;
    Impl* impl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

PopCapVisualHoldersManager* visual_holders_manager();
void set_visual_holders_manager(PopCapVisualHoldersManager* manager);
// The global manager exists and is active.
bool visual_editor_active();

void draw_selected_outline(Sexy::Graphics* g, RectanglePropertyHolderBase* holder);
void draw_dragged_outline(Sexy::Graphics* g, RectanglePropertyHolderBase* holder);
void draw_hovered_outline(Sexy::Graphics* g, RectanglePropertyHolderBase* holder);

} // namespace tarvo::popcap
