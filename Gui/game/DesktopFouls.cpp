// The fouls the desktop shows: the blot to wipe away and the cursor carried off, started by a
// foul of the levels' fouls kind, updated while the level plays and let go of when the desktop
// loses the screen or the window its focus.
#include "Gui/game/GameDesktop.h"

#include "Gui/game/GameDesktopImpl.h"

#include "logic/game/CursorManager.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"

namespace tarvo::game::gui {

void GameDesktop::Impl_::init_fouls() {
    foul_blot.read_brush_params(desktop, FoulBlot::default_skin_path);
    popcap::Skin* skin = popcap::common_skin();
    if (skin && session && session->fouls_settings().type == core::fouls_type_cursor_take_away)
        foul_take_away.set(
            desktop, FoulCursorTakeAway::read_params(*skin, FoulCursorTakeAway::default_skin_path),
            frame_step(screen_system ? screen_system->step_milliseconds() : 10));
    else
        foul_take_away.set(desktop, FoulCursorTakeAwayParams());
}

void GameDesktop::Impl_::on_foul() {
    const int kind = session ? session->fouls_settings().type : core::fouls_type_empty;
    if (kind == core::fouls_type_ghosts)
        release_ghost();
    else if (kind == core::fouls_type_blot)
        foul_blot.on_foul();
    else if (kind == core::fouls_type_cursor_take_away)
        foul_take_away.start();
    // Every kind sounds.
    popcap::play_sound("data/sound/game/foul", false, false);
}

void GameDesktop::Impl_::update_fouls(bool playing, float dt) {
    if (screen_system && !screen_system->is_window_active()) {
        release_fouls();
        return;
    }
    if (!playing)
        return;
    foul_blot.update(dt);
    foul_take_away.update(dt);
}

void GameDesktop::Impl_::release_fouls() {
    foul_blot.restore_cursor();
    foul_take_away.stop();
}

math::RectI GameDesktop::scene_play_area() {
    const Rect area = play_area();
    return {area.left, area.top, area.right, area.bottom};
}

bool GameDesktop::player_has_control() {
    return m->input_enabled;
}

void GameDesktop::set_player_has_control(bool has) {
    m->input_enabled = has;
}

logic::CursorManager* GameDesktop::scene_cursors() {
    return m->screen_system ? &m->screen_system->cursor_manager() : nullptr;
}

void GameDesktop::set_scene_mouse_position(const math::Point2<int>& point) {
    Sexy::SexyAppBase* app = m->screen_system ? m->screen_system->app() : nullptr;
    // Never while another window has the mouse or the focus.
    if (app && app->mMouseIn && app->mHasFocus)
        app->SetMousePosition(point.x, point.y);
}

} // namespace tarvo::game::gui
