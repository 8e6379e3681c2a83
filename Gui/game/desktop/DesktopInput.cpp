// The desktop's input: clicks become packets that the panels may veto before the level's logic
// takes them, the keys (with the development keys under "debug/@cheating"), the camera that
// scrolls by keys, by the screen edges and by centring, the averaged cursor speed, the cursor
// the level asks for, and the twin cursor of the difference mode.
#include "Gui/game/desktop/GameDesktop.h"

#include "Gui/game/desktop/GameDesktopImpl.h"
#include "Gui/game/editor/LevelEditor.h"

#include "base/config/ConfigValues.h"
#include "logic/game/CursorManager.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/level/Plane.h"
#include "logic/modes/PlayParams.h"
#include "logic/scene/ObjsMap.h"
#include "logic/tasks/Mission.h"
#include "platform/os/MessageBox.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/widget/EditWidget.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Events.h"
#include "popcap/Skin.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<float> config_camera_speed("game/@camera_speed", 100.0f);
popcap::ConfigValueReadOnly<int> config_scrolling_zone_width("game/@scrolling_zone_width", 200);

// Letters arrive as their upper-case codes, the function keys as VK_F1 onwards.
constexpr int key_r = 'R';
constexpr int key_s = 'S';
constexpr int key_f2 = Sexy::VK_F1 + 1;
constexpr int key_f3 = Sexy::VK_F1 + 2;
constexpr int key_f4 = Sexy::VK_F4;
constexpr int key_f5 = Sexy::VK_F5;
constexpr int key_f6 = Sexy::VK_F6;
constexpr int key_f7 = Sexy::VK_F7;
constexpr int key_c = 'C';
constexpr int key_e = 'E';
constexpr int key_p = 'P';
constexpr int key_v = 'V';
constexpr int key_x = 'X';
constexpr int key_z = 'Z';

using logic::GameAction;
using logic::GamePacketType;

float sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

} // namespace

popcap::EventAccepted GameDesktop::accept_event(const popcap::events::Event& event) {
    return event.is_cursor() || event.is_keyboard();
}

// Presses and keys count only while nobody else has handled the event. The button releases are
// passed on regardless, so that what a press began can end even when the release was taken
// elsewhere.
popcap::EventHandled GameDesktop::handle_event(const popcap::events::Event& event) {
    const bool fresh = !event.handled_by();
    const bool paused = m->m_game.is_paused();
    const bool edit_mode = m->m_game.edit_mode() == 1;
    LevelEditor* editor = m->editor.get();
    // A broken invariant inside the editor's mouse handling loses the press, not the level.
    auto to_editor = [](const char* what, const boost::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& e) {
            log_error_channel.record()
                << "The level editor ignored a " << what << ": " << e.what() << std::endl;
        }
    };
    switch (event.kind()) {
    case popcap::EventKind::key_press:
        return fresh && m->on_key_press(static_cast<const popcap::KeyPressEvent&>(event));
    case popcap::EventKind::key_release: {
        const auto& key = static_cast<const popcap::KeyReleaseEvent&>(event);
        if (fresh && key.key() == Sexy::VK_LEFT)
            m->scroll_left = false;
        if (fresh && key.key() == Sexy::VK_RIGHT)
            m->scroll_right = false;
        return false;
    }
    // The move is only claimed here; the pointer itself is polled each frame by
    // update_cursor_speed, update_camera and update_cursor.
    case popcap::EventKind::position:
        return fresh && !paused;
    case popcap::EventKind::select_press:
        if (!fresh)
            return false;
        // In edit mode the press becomes an edit packet, even while the game is paused, and never
        // reaches click(). The editor hears of a scene press only when the pointer is off its own
        // controls, and of the select press after that in either case.
        if (edit_mode) {
            m->process_game_action(GameAction(GamePacketType::edit_select_press));
            if (editor && !editor->is_mouse_over())
                to_editor("scene press", [editor] { editor->on_scene_press(); });
        } else if (!paused && m->is_cursor_visible()) {
            m->click();
        }
        if (editor)
            to_editor("select press", [editor] { editor->on_select_press(); });
        return true;
    case popcap::EventKind::select_release:
        m->process_game_action(GameAction(GamePacketType::select_release));
        if (editor)
            to_editor("select release", [editor] { editor->on_select_release(); });
        return false;
    case popcap::EventKind::context_press:
        if (!fresh)
            return false;
        if (!paused) {
            if (edit_mode) {
                m->process_game_action(GameAction(GamePacketType::edit_context_press));
                if (editor && !editor->is_mouse_over()) {
                    // In the difference mode the same spot of the other window is switched too, so
                    // one press changes the objects in both pictures.
                    m->switch_dyn_objs_at(scene_mouse_position());
                    if (is_in_difference_window()) {
                        const math::Point2<int> twin = twin_point();
                        m->switch_dyn_objs_at(math::Point2<float>(float(twin.x), float(twin.y)));
                    }
                }
            } else if (m->is_cursor_visible()) {
                m->process_game_action(GameAction(GamePacketType::context_press));
            }
        }
        if (editor)
            to_editor("context press", [editor] { editor->on_context_press(); });
        // While paused the press is reported as unhandled, although the editor has heard of it; a
        // select press is claimed even then.
        return !paused;
    case popcap::EventKind::context_release:
        if (editor)
            to_editor("context release", [editor] { editor->on_context_release(); });
        return false;
    default:
        return false;
    }
}

// The order matters: the select packet and the ghosts get every press that comes here, even with
// input disabled, and only then is the scene's share decided. The query carries a shared flag that
// starts as true; a listener vetoes the click by clearing it, and must do so while the packet is
// being sent, because the flag is read straight afterwards.
void GameDesktop::Impl_::click() {
    process_game_action(GameAction(GamePacketType::select_press));
    if (screen_system)
        fouls.ghosts().press(screen_system->mouse_position());
    auto allowed = boost::make_shared<logic::GameActionData_Value<bool>>(true);
    process_game_action(GameAction(GamePacketType::query_scene_click, allowed));
    // A press on the heads-up panel's own pixels stays with the panel.
    const bool on_panel = interface && screen_system &&
                          interface->is_over_visible_pixel(screen_system->mouse_position());
    if (input_enabled && allowed->value && !on_panel) {
        process_game_action(GameAction(GamePacketType::scene_click));
        m_game.on_click();
    }
    // "debug/@play_open_obj" plays its effects once the open-object renderers exist.
}

// True comes back only for Escape with a menu callback set. Each other key is reported as
// unhandled, even when it has been acted on.
bool GameDesktop::Impl_::on_key_press(const popcap::KeyPressEvent& key) {
    // The modal screens above the level take its keys.
    if (!is_on_top_screen())
        return false;
    switch (key.key()) {
    case Sexy::VK_ESCAPE:
        if (!menu_callback)
            return false;
        // The menu leads out of the level: unsaved edits are settled first, or the author stays.
        if (editor && !editor->may_leave_level())
            return true;
        menu_callback();
        return true;
    case Sexy::VK_SPACE:
        if (pause_callback)
            pause_callback();
        return false;
    case Sexy::VK_LEFT:
        // Only a flag is set: update_camera moves the planes for as long as it stands, and the
        // key's release or a level that is not playing clears it.
        scroll_left = true;
        return false;
    case Sexy::VK_RIGHT:
        scroll_right = true;
        return false;
    default:
        break;
    }
    if (editor && on_editor_key(key))
        return false;
    if (popcap::config_debug_cheating.value())
        on_cheat_key(key);
    return false;
}

// True means the key is used up and must not reach on_cheat_key, which shares some of the letters.
// The caller has to make sure that the editor exists.
bool GameDesktop::Impl_::on_editor_key(const popcap::KeyPressEvent& key) {
    const bool edit_mode = m_game.edit_mode() == 1;
    const bool cheats = popcap::config_debug_cheating.value();
    switch (key.key()) {
    case Sexy::VK_DELETE:
        // A focused edit box anywhere keeps its own Delete.
        if (!any_widget_focused())
            editor->on_key(key.key());
        return true;
    case key_f4:
    case key_f5:
    case key_e:
        if (cheats)
            editor->on_key(key.key());
        return true;
    case key_f6:
    case key_f7:
    case key_v:
    case key_z:
    case Sexy::VK_OEM_PLUS:
    case Sexy::VK_OEM_MINUS:
        editor->on_key(key.key());
        return true;
    case key_c:
    case key_x:
        // Outside edit mode they stay the desktop's own development keys.
        if (!edit_mode)
            return false;
        if (cheats)
            editor->on_key(key.key());
        return true;
    case key_p:
        return cheats;
    // False lets the key go on to on_cheat_key, where the restart is. The focus is tested first,
    // so typing the letter into an edit box does not raise the question about unsaved edits.
    case key_r:
        // The restart waits while an editor edit box takes the letters, and for the author's
        // answer on unsaved edits.
        return editor->child_has_focus() || !editor->may_leave_level();
    default:
        return false;
    }
}

bool GameDesktop::Impl_::any_widget_focused() const {
    // A press gives the pressed widget the focus, so only a widget that takes typing counts.
    const Sexy::WidgetManager* widgets = desktop->impl()->GetWidgetManager();
    // With nothing focused the cast of a null pointer yields null, and the answer is false.
    return widgets && dynamic_cast<const Sexy::EditWidget*>(widgets->mFocusWidget) != nullptr;
}

// Needs the editor, which the caller has checked. Objects that are gone or are not dynamic are
// passed over, and the rest change state one by one.
void GameDesktop::Impl_::switch_dyn_objs_at(const math::Point2<float>& point) {
    for (const auto& weak : m_game.objs_map().find(m_game, point)) {
        const auto dyn = boost::dynamic_pointer_cast<logic::DynamicObj>(weak.lock());
        if (!dyn)
            continue;
        // A disabled object is enabled just for its change and disabled again after it, so its
        // enabled state comes out as it went in.
        const bool disabled = !dyn->is_enable();
        if (disabled)
            dyn->enable(true);
        dyn->change_state();
        if (disabled)
            dyn->enable(false);
        editor->reselect_place();
    }
}

void GameDesktop::Impl_::on_cheat_key(const popcap::KeyPressEvent& key) {
    const boost::shared_ptr<logic::Mission>& mission = m_game.mission();
    const bool editing = m_game.edit_mode() == 1;
    switch (key.key()) {
    case key_c:
        // Completed by key: the level's end does not wait for the others to agree.
        if (mission && !editing) {
            mission->do_complete();
            level_end.force_complete();
        }
        break;
    case key_x:
        if (mission && !editing)
            mission->fail();
        break;
    case key_r:
        desktop->restart_level();
        break;
    case key_s:
        if (key.is_key_down(Sexy::VK_CONTROL)) {
            os::message_box(nullptr, "Texts has been saved.", "Message", os::mb_ok);
            if (popcap::Skin* language = popcap::skin())
                language->save_language();
        }
        break;
    case key_f2:
        save_autosave();
        break;
    case key_f3:
        load_autosave();
        break;
    default:
        break;
    }
}

void GameDesktop::Impl_::update_cursor_speed(float dt) {
    const math::Point2<int> now = screen_system ? screen_system->mouse_position() : last_mouse;
    const float dx = float(now.x - last_mouse.x), dy = float(now.y - last_mouse.y);
    const float distance = std::sqrt(dx * dx + dy * dy);
    // A move within a frame of no time still counts as a fast one.
    if (distance != 0 && dt == 0)
        dt = 0.01f;
    cursor_speed = (distance + cursor_speed) / (std::fabs(dt) + 1);
    last_mouse = now;
}

void GameDesktop::Impl_::update_camera(bool playing, float dt) {
    if (!playing) {
        // A key released while the level stood still must not scroll it afterwards.
        scroll_left = scroll_right = false;
        return;
    }
    const float speed = config_camera_speed.value();
    // Centring has the camera to itself: until it ends, the held keys and the screen edges are not
    // looked at.
    if (auto_scroll) {
        const float step = dt * speed;
        // The last step is cut to what remains, so the camera stops on the target and does not
        // swing past it. With a speed of 100 and frames of 0.1 s, a remainder of -25 is moved as
        // -10, -10 and -5.
        if (step > std::fabs(auto_scroll_remaining)) {
            m_game.move_planes(auto_scroll_remaining);
            auto_scroll_remaining = 0;
            auto_scroll = false;
        } else {
            const float moved = step * sign(auto_scroll_remaining);
            m_game.move_planes(moved);
            auto_scroll_remaining -= moved;
        }
        return;
    }
    const GameDesktop::Rect area = desktop->play_area();
    const math::Point2<int> mouse =
        screen_system ? screen_system->mouse_position() : math::Point2<int>();
    const int zone = config_scrolling_zone_width.value();
    bool in_left = false, in_right = false;
    // The pointer over the editor's own controls works them: the scene stays where it is.
    const bool over_editor = editor && editor->is_mouse_over();
    if (!over_editor && area.left <= mouse.x && mouse.x < area.right && area.top <= mouse.y &&
        mouse.y < area.bottom) {
        // The zones lie inside the play area. For an area from 0 to 1000 and the default width of
        // 200, the left one is x below 200 and the right one x from 800 on. In an area narrower
        // than two zones they overlap, and the pointer there asks for both moves.
        in_left = mouse.x < area.left + zone;
        in_right = area.right - zone <= mouse.x;
    }
    // Both directions may apply in one frame: a key held against the other edge.
    if (scroll_left || in_left)
        m_game.move_planes(-dt * speed);
    if (scroll_right || in_right)
        m_game.move_planes(dt * speed);
}

// Later sources override earlier ones: the level's cursor, the panel's request, the
// change-location zone, then the ghosts. The first two count only while input is enabled, the last
// two regardless. When no source gives a name, the cursor from before the first replacement comes
// back.
void GameDesktop::Impl_::update_cursor(bool active) {
    if (!screen_system)
        return;
    if (!active) {
        restore_cursor();
        return;
    }
    std::string name = input_enabled ? m_game.cursor_type() : std::string();
    if (input_enabled && interface && interface->cursor_request() != -1)
        name = lib::cursor_type_to_str(interface->cursor_request());
    if (const int zone = change_location_cursor(); zone != -1)
        name = lib::cursor_type_to_str(zone);
    if (const std::string ghost = fouls.ghosts().cursor(m_game.time()); !ghost.empty())
        name = ghost;
    logic::CursorManager& cursors = screen_system->cursor_manager();
    if (name.empty()) {
        restore_cursor();
        return;
    }
    // The id is remembered at the first replacement only. Taking it again at a later change would
    // store one of the level's own cursors, and restore_cursor would then bring back the wrong
    // one.
    if (!cursor_replaced) {
        replaced_cursor = cursors.current_id();
        cursor_replaced = true;
        cursor_asked.clear();
    }
    // Asked once per change: an id the skin lacks is reported once, not every frame.
    if (name != cursor_asked) {
        cursor_asked = name;
        cursors.set_cursor(name);
    }
}

// May be called every frame: once the cursor is restored, further calls do nothing until
// update_cursor replaces it again.
void GameDesktop::Impl_::restore_cursor() {
    if (!cursor_replaced || !screen_system)
        return;
    cursor_replaced = false;
    cursor_asked.clear();
    if (!replaced_cursor.empty())
        screen_system->cursor_manager().set_cursor(replaced_cursor);
}

// The window test guards twin_point, which outside both windows returns a default point where a
// cursor would be drawn for nothing.
void GameDesktop::draw_twin_cursor(Sexy::Graphics* g) {
    if (!g || !m->screen_system || m->m_game.play_mode() != logic::play_mode_search_differences ||
        m->m_game.edit_mode() == 1 || !m->input_enabled || !m->is_on_top_screen() ||
        m->difference_window() < 0)
        return;
    m->screen_system->cursor_manager().draw_at(*g, twin_point());
}

// The answer is 0, 1 or -1 and nothing else, since twin_point takes the other window as 1 - a. A
// pointer in a third window counts as outside. An answer of 0 or 1 also proves that there is a
// screen system and that both windows exist.
int GameDesktop::Impl_::difference_window() const {
    const std::vector<logic::LevelWindow>& windows = m_game.windows();
    if (windows.size() < 2 || !screen_system)
        return -1;
    const math::Point2<int> p = screen_system->mouse_position();
    const int a = logic::window_index_at(windows, math::Point2<float>(float(p.x), float(p.y)));
    return a == 0 || a == 1 ? a : -1;
}

// Nothing moves here: the distance is stored and update_camera covers it over the next frames. A
// span from 300 to 700 on a screen 800 wide has its middle at 500, so 500 - 400 = 100 remains, in
// the direction of the right edge's scrolling. A new call replaces a distance not yet covered.
void GameDesktop::centre_on(float lowest_left, float highest_right) {
    logic::config_screen_lx.sync();
    m->auto_scroll_remaining =
        (lowest_left + highest_right) * 0.5f - float(logic::config_screen_lx.value()) * 0.5f;
    m->auto_scroll = true;
}

float GameDesktop::cursor_speed() const {
    return m->cursor_speed;
}

bool GameDesktop::is_in_difference_window() const {
    return m->m_game.play_mode() == logic::play_mode_search_differences &&
           m->difference_window() >= 0;
}

// Carries the pointer's offset from its own window's origin over to the other window, without
// scaling. With origins at x = 0 and x = 512, a pointer at 100 gives 612, and one at 612 gives
// 100. Callers ask is_in_difference_window first, because the default point returned outside the
// windows looks like a real one.
math::Point2<int> GameDesktop::twin_point() const {
    const int a = m->difference_window();
    if (a < 0)
        return math::Point2<int>();
    const std::vector<logic::LevelWindow>& w = m->m_game.windows();
    const math::Point2<int> p = m->screen_system->mouse_position();
    const logic::LevelWindow& from = w[std::size_t(a)];
    const logic::LevelWindow& to = w[std::size_t(1 - a)];
    return math::Point2<int>(int(std::lround(float(p.x) - from.x + to.x)),
                             int(std::lround(float(p.y) - from.y + to.y)));
}

} // namespace tarvo::game::gui
