/*
 * Lays an invisible-until-needed editing widget over the application, through which registered
 * rectangles are selected, dragged, nudged, aligned and restored by undo. Mouse and key events
 * reach the widget, which finds the holders concerned, moves them and tells their listeners. The
 * selection itself belongs to the property window and is asked for afresh each time. A move is
 * gathered in one pending record, which enters the undo list when the mouse button or a key is
 * released. Holders are kept as plain addresses, so they must be unregistered before they go.
 */
#include "popcap/PopCapVisualHoldersManager.h"

#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/widget/Widget.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/ControlPropertyHolder.h"
#include "popcap/PropertyWindow.h"

#include <algorithm>
#include <map>
#include <vector>

namespace tarvo::popcap {

namespace {

// Returns a reference, so the same function serves for reading and for setting. The pointer is
// null until a manager is set.
PopCapVisualHoldersManager*& global_manager() {
    static PopCapVisualHoldersManager* manager = nullptr;
    return manager;
}

constexpr int key_shift = 16, key_control = 17, key_left = 37, key_up = 38, key_right = 39,
              key_down = 40;

// The frame is drawn after the fill so that it stays on top, and the colour found at the start is
// put back. Both sizes are one less than the holder's: 100 by 20 is passed on as 99 by 19.
void draw_outline(Sexy::Graphics* g, RectanglePropertyHolderBase* holder, const Sexy::Color& fill,
                  const Sexy::Color& frame) {
    const Sexy::Color saved = g->GetColor();
    const math::Point2<int> at = holder->screen_position();
    const math::Dimensions2<int> d = holder->dimensions();
    g->SetColor(fill);
    g->FillRect(at.x, at.y, d.width - 1, d.height - 1);
    g->SetColor(frame);
    g->DrawRect(at.x, at.y, d.width - 1, d.height - 1);
    g->SetColor(saved);
}

math::Point2<int> operator+(const math::Point2<int>& a, const math::Point2<int>& b) {
    return math::Point2<int>(a.x + b.x, a.y + b.y);
}
math::Point2<int> operator-(const math::Point2<int>& a, const math::Point2<int>& b) {
    return math::Point2<int>(a.x - b.x, a.y - b.y);
}
bool is_zero(const math::Point2<int>& p) {
    return p.x == 0 && p.y == 0;
}

} // namespace

// The three outlines differ only in colour; a fill alpha of 25 out of 255 leaves the holder's
// content visible.
void draw_selected_outline(Sexy::Graphics* g, RectanglePropertyHolderBase* holder) {
    draw_outline(g, holder, Sexy::Color(155, 155, 255, 25), Sexy::Color(0, 0, 255));
}

void draw_dragged_outline(Sexy::Graphics* g, RectanglePropertyHolderBase* holder) {
    draw_outline(g, holder, Sexy::Color(255, 255, 155, 25), Sexy::Color(255, 0, 0));
}

void draw_hovered_outline(Sexy::Graphics* g, RectanglePropertyHolderBase* holder) {
    draw_outline(g, holder, Sexy::Color(255, 255, 255, 25), Sexy::Color(255, 0, 0));
}

// The overlay widget together with all editing state. The outer class switches it on and off and
// keeps the registrations; the event handlers here do the editing.
class PopCapVisualHoldersManager::Impl : public Sexy::Widget {
public:
    using Holder = RectanglePropertyHolderBase;
    using ListenerPtr = boost::shared_ptr<PopCapVisualHoldersEventListener>;

    explicit Impl(Sexy::SexyAppBase* app) : m_app(app) { mHasAlpha = true; }

    void Draw(Sexy::Graphics* g) override { draw_outlines(g); }
    void KeyChar(wchar_t c) override { char_typed(c); }
    void KeyDown(int key) override { key_pressed(key); }
    void KeyUp(int key) override { key_released(key); }
    void MouseMove(int x, int y) override { mouse_moved(x, y); }
    void MouseDown(int x, int y, int button, int) override { mouse_pressed(x, y, button); }
    void MouseUp(int x, int y, int button, int) override { mouse_released(x, y, button); }
    void MouseDrag(int x, int y) override { mouse_dragged(x, y); }
    void MouseWheel(int delta) override { wheel_turned(delta); }

    // Asks the widget manager for the present state instead of following key events, so a key
    // pressed before the overlay had the focus counts too. Without an application or widget
    // manager no key is held.
    bool key_held(int key) const {
        Sexy::WidgetManager* widgets = m_app ? m_app->mWidgetManager : nullptr;
        return widgets && widgets->mKeyDown[key];
    }
    bool shift() const { return key_held(key_shift); }
    bool ctrl() const { return key_held(key_control); }

    // Compares addresses only and never looks into the holder, so it can be asked about one that
    // is no longer registered.
    bool registered(Holder* holder) const {
        return std::find(holders.begin(), holders.end(), holder) != holders.end();
    }

    // For each node of the window's selection, in its order, the holders viewing it.
    std::vector<Holder*> selected_holders(bool* any = nullptr) const {
        // The order of the nodes matters, because align takes the first holder as its reference.
        // any passes on the window's own answer, separate from the list, which is empty when no
        // registered holder views a selected node.
        std::vector<properties::Properties*> nodes;
        const bool has = property_window().selected_nodes(nodes);
        if (any)
            *any = has;
        std::vector<Holder*> out;
        for (properties::Properties* node : nodes)
            for (Holder* holder : holders)
                if (holder->node() == node)
                    out.push_back(holder);
        return out;
    }

    template <class F> void for_listeners(const std::vector<Holder*>& of, F f) {
        for (Holder* holder : of) {
            // Looked up anew for each holder, so one whose listeners were dropped by an earlier
            // callback is passed over.
            auto it = listeners.find(holder);
            if (it == listeners.end())
                continue;
            // The copy keeps the loop valid and the listeners alive if a callback adds or removes
            // some.
            const std::set<ListenerPtr> copy = it->second;
            for (const ListenerPtr& l : copy)
                f(holder, *l);
        }
    }
    template <class F> void for_all_listeners(F f) {
        // Copied for the same reason: a callback may register or unregister holders.
        std::vector<Holder*> all(holders.begin(), holders.end());
        for_listeners(all, f);
    }

    // The first match in list order wins where holders overlap; wheel_turned changes that order.
    Holder* holder_at(const math::Point2<int>& p) const {
        for (Holder* holder : holders)
            if (contains(holder, p))
                return holder;
        return nullptr;
    }
    static bool contains(Holder* holder, const math::Point2<int>& p) {
        if (!holder->is_visible())
            return false;
        const math::Point2<int> at = holder->screen_position();
        const math::Dimensions2<int> d = holder->dimensions();
        // The right and bottom edges are outside: a holder at x 10 with width 5 covers 10 to 14,
        // and a zero size contains no point.
        return p.x >= at.x && p.y >= at.y && p.x < at.x + d.width && p.y < at.y + d.height;
    }

    // Changes the holder's own position, while hit tests and outlines use its screen position.
    static void move_by(Holder* holder, const math::Point2<int>& delta) {
        holder->set_position(holder->position() + delta);
    }

    void draw_outlines(Sexy::Graphics* g) {
        for (Holder* holder : selected_holders())
            draw_selected_outline(g, holder);
        if (dragged)
            draw_dragged_outline(g, dragged);
        else if (hovered)
            draw_hovered_outline(g, hovered);
    }

    void mouse_moved(int x, int y) {
        // Kept because a wheel event brings no position of its own.
        last_mouse = math::Point2<int>(x, y);
        hovered = holder_at(last_mouse);
    }

    void mouse_pressed(int x, int y, int button) {
        const math::Point2<int> p(x, y);
        if (button == 0) {
            // A move not yet finished keeps its record; a new press must not replace it.
            if (pending)
                return;
            last_drag = p;
            // With shift held nothing is grabbed, so the following drag moves the whole selection
            // instead.
            if (!shift())
                dragged = holder_at(p);
            if (dragged) {
                pending = std::make_unique<MoveRecord>();
                pending->holders.insert(dragged);
                // For a mouse drag the offset first holds the press point; mouse_released turns it
                // into the distance.
                pending->offset = p;
            }
            return;
        }
        if (button != 1)
            return;
        // Told before the selection changes, since afterwards the old one could not be asked for.
        // With ctrl held, holders that stay selected are therefore told of both the deselection
        // and the new selection.
        for_listeners(selected_holders(),
                      [](Holder* h, PopCapVisualHoldersEventListener& l) { l.on_deselected(h); });
        if (Holder* hit = holder_at(p)) {
            if (ctrl()) {
                property_window().add_selected_nodes(hit->node());
            } else {
                property_window().select_nodes(hit->node());
                Sexy::Rect client;
                int sx = 0, sy = 0;
                if (m_app && m_app->GetClientRect(&client)) {
                    sx = client.m_x;
                    sy = client.m_y;
                }
                const Sexy::Point abs = GetAbsPos();
                // Adds the client corner, the widget's absolute position and the mouse point: 200
                // + 0 + 30 gives 230. Without a client rectangle the corner counts as 0.
                property_window().show_nodes_at(hit->node(), sx + abs.m_x + x, sy + abs.m_y + y);
            }
        } else {
            property_window().clear_selection();
        }
        for_listeners(selected_holders(),
                      [](Holder* h, PopCapVisualHoldersEventListener& l) { l.on_selected(h); });
    }

    void mouse_dragged(int x, int y) {
        const math::Point2<int> p(x, y);
        last_mouse = p;
        const bool shift_down = shift();
        if (dragged && !shift_down) {
            // Moves by the distance since the last event only. The record is left alone here,
            // because its offset still holds the press point.
            move_by(dragged, p - last_drag);
            last_drag = p;
            return;
        }
        if (!shift_down)
            return;
        const math::Point2<int> delta = p - last_drag;
        last_drag = p;
        if (is_zero(delta) || dragged)
            return;
        bool any = false;
        const std::vector<Holder*> selected = selected_holders(&any);
        if (!any)
            return;
        // Must come first, because the offset is added to the pending record below. Steps add up:
        // drags of (3, 0) and (2, 1) leave (5, 1) in one record.
        begin_group_move(selected);
        for (Holder* holder : selected)
            move_by(holder, delta);
        pending->offset = pending->offset + delta;
    }

    void mouse_released(int x, int y, int button) {
        if (button != 0)
            return;
        // Only the drag of a single holder ends here. A group move has no dragged holder and stays
        // pending until a key is released.
        if (pending && dragged) {
            // Pressed at (100, 50) and released at (130, 45) gives (30, -5). A zero result is a
            // plain click and leaves no history.
            pending->offset = math::Point2<int>(x, y) - pending->offset;
            if (!is_zero(pending->offset)) {
                undo.push_back(*pending);
                // A new move makes the undone ones stale, so they can no longer be redone.
                redo.clear();
            }
            pending.reset();
        }
        dragged = nullptr;
    }

    // Cycles through overlapping holders under the mouse. With first, second and third all there,
    // turning up brings the third to the front; turning down sends the first to the back. Either
    // way holder_at then finds another one.
    void wheel_turned(int delta) {
        if (delta > 0) {
            for (auto it = holders.rbegin(); it != holders.rend(); ++it)
                if (contains(*it, last_mouse)) {
                    Holder* holder = *it;
                    // base() of the next reverse position is the forward iterator to this same
                    // element. The erase invalidates the loop's iterator, so the loop is left at
                    // once.
                    holders.erase(std::next(it).base());
                    holders.push_front(holder);
                    break;
                }
        } else if (delta < 0) {
            for (auto it = holders.begin(); it != holders.end(); ++it)
                if (contains(*it, last_mouse)) {
                    Holder* holder = *it;
                    holders.erase(it);
                    holders.push_back(holder);
                    break;
                }
        }
        hovered = holder_at(last_mouse);
    }

    // A pending move with the selected holders and no offset yet, unless one is pending.
    void begin_group_move(const std::vector<Holder*>& selected) {
        if (pending)
            return;
        pending = std::make_unique<MoveRecord>();
        pending->holders.insert(selected.begin(), selected.end());
    }

    void key_pressed(int key) {
        if (key == key_control) {
            ctrl_held = true;
            for_all_listeners(
                [](Holder*, PopCapVisualHoldersEventListener& l) { l.set_ctrl_down(true); });
        }
        const bool shift_down = shift(), ctrl_down = ctrl();
        // The shift state goes out with every key press, the ctrl state only when that key itself
        // goes down or up.
        for_all_listeners([shift_down](Holder*, PopCapVisualHoldersEventListener& l) {
            l.set_shift_down(shift_down);
        });
        const bool arrow = key == key_left || key == key_right || key == key_up || key == key_down;
        // Not during a mouse drag, whose record holds the press point: a step added to it would
        // falsify the distance. With both keys held, ctrl wins and the holders are aligned.
        if (arrow && (ctrl_down || shift_down) && !dragged) {
            bool any = false;
            const std::vector<Holder*> selected = selected_holders(&any);
            if (any && !selected.empty()) {
                begin_group_move(selected);
                if (ctrl_down)
                    align(selected, key);
                else
                    step(selected, key);
            }
        }
        for_listeners(selected_holders(), [key](Holder* h, PopCapVisualHoldersEventListener& l) {
            l.on_key_down(h, key);
        });
    }

    // Never recorded: the pending offset stays as it is.
    static void align(const std::vector<Holder*>& selected, int key) {
        // The first selected holder stays where it is and the others line up with it. The list
        // must not be empty, which key_pressed checks.
        Holder* reference = selected.front();
        const math::Point2<int> r = reference->position();
        const math::Dimensions2<int> rd = reference->dimensions();
        for (std::size_t i = 1; i < selected.size(); ++i) {
            Holder* holder = selected[i];
            if (holder == reference)
                continue;
            const math::Point2<int> p = holder->position();
            const math::Dimensions2<int> d = holder->dimensions();
            switch (key) {
            case key_left:
                holder->set_position({r.x, p.y});
                break;
            case key_right:
                // Lines up the right edges: a reference at x 100 with width 50 puts a holder of
                // width 20 at 130, so both end at 150.
                holder->set_position({r.x + rd.width - d.width, p.y});
                break;
            case key_up:
                holder->set_position({p.x, r.y});
                break;
            // The caller lets only the four arrow keys through, so this is the down key: bottom
            // edges are lined up.
            default:
                holder->set_position({p.x, r.y + rd.height - d.height});
                break;
            }
        }
    }

    void step(const std::vector<Holder*>& selected, int key) {
        const math::Point2<int> delta(key == key_left    ? -1
                                      : key == key_right ? 1
                                                         : 0,
                                      key == key_up     ? -1
                                      : key == key_down ? 1
                                                        : 0);
        for (Holder* holder : selected)
            move_by(holder, delta);
        // Needs the pending record that begin_group_move made. Key repeats add up, so three steps
        // to the right make one record of (3, 0).
        pending->offset = pending->offset + delta;
    }

    // Moves the record's still registered holders.
    void replay(const MoveRecord& record, int sign) {
        for (Holder* holder : record.holders)
            if (registered(holder))
                move_by(holder, math::Point2<int>(sign * record.offset.x, sign * record.offset.y));
    }

    void char_typed(wchar_t c) {
        // Character 26 undoes the latest move, or redoes with shift held. The record changes lists
        // each time: one of (5, 1) is undone by moving (-5, -1) and can then be redone by (5, 1).
        if (c == 26) {
            if (shift()) {
                if (!redo.empty()) {
                    // A copy, because the list's own element is removed below.
                    const MoveRecord record = redo.back();
                    replay(record, 1);
                    undo.push_back(record);
                    redo.pop_back();
                }
            } else if (!undo.empty()) {
                const MoveRecord record = undo.back();
                replay(record, -1);
                redo.push_back(record);
                undo.pop_back();
            }
        }
        for_listeners(selected_holders(),
                      [c](Holder* h, PopCapVisualHoldersEventListener& l) { l.on_char(h, c); });
    }

    void key_released(int key) {
        // The release of any key closes a group move, so one held arrow key gives one undo step. A
        // mouse drag is left to mouse_released.
        if (!dragged && pending) {
            if (!is_zero(pending->offset)) {
                undo.push_back(*pending);
                redo.clear();
            }
            pending.reset();
        }
        if (key == key_control) {
            ctrl_held = false;
            for_all_listeners(
                [](Holder*, PopCapVisualHoldersEventListener& l) { l.set_ctrl_down(false); });
        }
    }

    Sexy::SexyAppBase* m_app;
    // Front to back is the order of the hit test.
    std::list<Holder*> holders;
    std::map<Holder*, std::set<ListenerPtr>> listeners;
    bool active = false;
    bool ctrl_held = false;
    bool saved_custom_cursors = false;
    int saved_cursor = 0;
    math::Point2<int> last_mouse{0, 0};
    // Plain addresses like the one below; forget_holder clears both when their holder goes.
    Holder* dragged = nullptr;
    Holder* hovered = nullptr;
    math::Point2<int> last_drag{0, 0};
    // In both lists the latest record is at the back.
    std::list<MoveRecord> undo;
    std::list<MoveRecord> redo;
    // Null while no move is under way. Its offset is the press point during a mouse drag and a
    // running sum during a group move.
    std::unique_ptr<MoveRecord> pending;
};

PopCapVisualHoldersManager::PopCapVisualHoldersManager(Sexy::SexyAppBase* app)
    : m_impl(std::make_unique<Impl>(app)) {}

PopCapVisualHoldersManager::~PopCapVisualHoldersManager() {
    // Clears the global pointer only if it is this manager, so another one set meanwhile stays.
    if (global_manager() == this)
        global_manager() = nullptr;
    // The widget leaves the widget manager as it goes.
    m_impl.reset();
}

// The widget has to be added before it can take the focus. The flag is set before start_editing,
// so listeners called from there already find the editor active.
void PopCapVisualHoldersManager::activate() {
    Impl& impl = *m_impl;
    if (impl.active || !impl.m_app)
        return;
    impl.Resize(0, 0, impl.m_app->mWidth, impl.m_app->mHeight);
    impl.m_app->mWidgetManager->AddWidget(&impl);
    impl.active = true;
    impl.m_app->mWidgetManager->SetFocus(&impl);
    start_editing();
}

void PopCapVisualHoldersManager::deactivate() {
    Impl& impl = *m_impl;
    if (!impl.active)
        return;
    // The widget may have been taken out of its parent already; the rest of the shutdown still has
    // to run.
    if (impl.mParent)
        impl.mParent->RemoveWidget(&impl);
    // Cleared before end_editing, so listeners told of the deselection find the editor inactive.
    impl.active = false;
    end_editing();
}

bool PopCapVisualHoldersManager::is_active() const {
    return m_impl->active;
}

void PopCapVisualHoldersManager::start_editing() {
    m_impl->for_listeners(m_impl->selected_holders(),
                          [](RectanglePropertyHolderBase* h, PopCapVisualHoldersEventListener& l) {
                              l.on_selected(h);
                          });
    show_system_cursor();
}

void PopCapVisualHoldersManager::end_editing() {
    restore_cursor();
    m_impl->for_listeners(m_impl->selected_holders(),
                          [](RectanglePropertyHolderBase* h, PopCapVisualHoldersEventListener& l) {
                              l.on_deselected(h);
                          });
    // The history covers one editing session: nothing done before this point can be undone after
    // the next activation.
    m_impl->undo.clear();
    m_impl->redo.clear();
    // A move still pending belongs to the history that ends here.
    m_impl->pending.reset();
    m_impl->dragged = nullptr;
}

void PopCapVisualHoldersManager::show_system_cursor() {
    Sexy::SexyAppBase* app = m_impl->m_app;
    if (!app)
        return;
    // Both values are read before they are changed. A second call without restore_cursor in
    // between would save the values set here and lose the first ones.
    m_impl->saved_custom_cursors = app->mCustomCursorsEnabled;
    m_impl->saved_cursor = app->GetCursor();
    app->SetCursor(0);
    // Without custom cursors the pointer is the system's.
    app->EnableCustomCursors(false);
}

void PopCapVisualHoldersManager::restore_cursor() {
    Sexy::SexyAppBase* app = m_impl->m_app;
    if (!app)
        return;
    // Relies on show_system_cursor having saved the values earlier.
    app->SetCursor(m_impl->saved_cursor);
    // Whether the system cursor shows follows from the number and the switch again.
    app->EnableCustomCursors(m_impl->saved_custom_cursors);
}

void PopCapVisualHoldersManager::register_holder(RectanglePropertyHolderBase* holder) {
    // Keeps a holder from being listed twice. Registering again moves it to the back and drops its
    // listeners, which then have to be added anew.
    unregister_holder(holder);
    m_impl->holders.push_back(holder);
}

void PopCapVisualHoldersManager::unregister_holder(RectanglePropertyHolderBase* holder) {
    // Nothing happens for an unknown holder, and listeners added for it before its registration
    // stay.
    if (!m_impl->registered(holder))
        return;
    forget_holder(holder);
    m_impl->holders.remove(holder);
}

// Removes the address from everything except the holder list itself, which unregister_holder takes
// care of.
void PopCapVisualHoldersManager::forget_holder(RectanglePropertyHolderBase* holder) {
    Impl& impl = *m_impl;
    if (impl.hovered == holder)
        impl.hovered = nullptr;
    if (impl.dragged == holder)
        impl.dragged = nullptr;
    for (std::list<MoveRecord>* records : {&impl.undo, &impl.redo}) {
        for (MoveRecord& record : *records)
            record.holders.erase(holder);
        // A record that loses its last holder is dropped, since undoing it would use up a step
        // without moving anything. A record of two holders stays and moves the other one.
        records->remove_if([](const MoveRecord& r) { return r.holders.empty(); });
    }
    // The pending move forgets it too, so nothing keeps its address.
    if (impl.pending)
        impl.pending->holders.erase(holder);
    impl.listeners.erase(holder);
}

void PopCapVisualHoldersManager::add_listener(
    RectanglePropertyHolderBase* holder,
    const boost::shared_ptr<PopCapVisualHoldersEventListener>& listener) {
    if (!listener)
        return;
    // Ctrl changes are announced only as they happen, so a listener joining while the key is down
    // has to be told now.
    listener->set_ctrl_down(m_impl->ctrl_held);
    // The set keeps a listener once per holder, however often it is added.
    m_impl->listeners[holder].insert(listener);
}

const std::list<RectanglePropertyHolderBase*>& PopCapVisualHoldersManager::holders() const {
    return m_impl->holders;
}

const std::list<MoveRecord>& PopCapVisualHoldersManager::undo_list() const {
    return m_impl->undo;
}

const std::list<MoveRecord>& PopCapVisualHoldersManager::redo_list() const {
    return m_impl->redo;
}

PopCapVisualHoldersManager* visual_holders_manager() {
    return global_manager();
}

// Only the address is stored; the manager stays with its owner, and its destructor clears the
// pointer.
void set_visual_holders_manager(PopCapVisualHoldersManager* manager) {
    global_manager() = manager;
}

bool visual_editor_active() {
    PopCapVisualHoldersManager* manager = global_manager();
    // Without a manager the editor counts as inactive, so callers need no check of their own.
    return manager && manager->is_active();
}

} // namespace tarvo::popcap
