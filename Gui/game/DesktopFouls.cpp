// The fouls the desktop shows, by the levels' fouls kind: points taken, the cursor hidden for a
// while, the blot to wipe away and the cursor carried off; updated while the level plays and
// let go of when the desktop loses the screen or the window its focus. And the bad clicks that
// lead to them.
#include "Gui/game/GameDesktop.h"

#include "Gui/game/GameDesktopImpl.h"
#include "Gui/game/GameSounds.h"
#include "Gui/game/TutorLessonsFouls.h"

#include "Core/CampaignProgressBase.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "logic/game/CursorManager.h"
#include "logic/game/GameAction.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "support/RandomSounds.h"

#include <algorithm>
#include <limits>

namespace tarvo::game::gui {

namespace {

const char* const fouls_node = "menu/game/fouls";
// The bad-click meter's foul level, as the level's logic reads it.
using popcap::config_error_for_foul;

} // namespace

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
    else if (kind == core::fouls_type_score)
        score_foul();
    else if (kind == core::fouls_type_cursor_hide)
        cursor_hide_foul();
    else if (kind == core::fouls_type_blot)
        foul_blot.on_foul();
    else if (kind == core::fouls_type_cursor_take_away)
        foul_take_away.start();
    // Every kind sounds.
    popcap::play_sound(game_sounds::foul, false, false);
}

void GameDesktop::Impl_::on_bad_click(const logic::GameAction& action) {
    auto* click = action.data<logic::GameActionData_BadClick>();
    if (!click)
        return;
    lib::play_sound_rand(game_sounds::bad_click);
    // The tutor's bad-click lesson may keep the click that would raise a foul from counting;
    // until the tutor teaches it, every bad click counts.
    click->count_click = true;
    if (tutor && !tutor_disabled())
        if (auto* lesson = dynamic_cast<TutorLesson_BadClicks*>(
                tutor->manager().lesson_by_id(TutorLesson_BadClicks::lesson_id)))
            click->count_click = lesson->counts_bad_click();
    // With the ghosts the meter stays full: every further bad click sends another ghost.
    click->reset_on_foul = !session || session->fouls_settings().type != core::fouls_type_ghosts;
}

void GameDesktop::Impl_::score_foul() {
    core::CampaignProgressBase* campaign = progress();
    popcap::Skin* skin = popcap::common_skin();
    if (!campaign || !skin)
        return;
    int penalty = 0;
    try {
        penalty = skin->int_value(fouls_node, "value");
    } catch (const std::exception& e) {
        // A skin without the penalty takes nothing; the level goes on.
        log_error_channel.record() << "The score foul takes nothing: " << e.what() << std::endl;
    }
    // Never more than the level's score, and a negative penalty gives nothing.
    const std::int32_t points = campaign->score(logic::score_kind_level);
    campaign->dec_score(std::max(0, std::min<std::int32_t>(penalty, points)),
                        core::score_event_foul);
    if (campaign->score(logic::score_kind_level) == 0 && m_game.mission())
        m_game.mission()->fail();
}

void GameDesktop::Impl_::cursor_hide_foul() {
    const auto* params = session ? dynamic_cast<const core::FoulCursorHideParams*>(
                                       session->fouls_settings().params.get())
                                 : nullptr;
    const float duration = params ? params->value : 0.0f;
    // A foul while hidden lengthens the penalty.
    if (cursor_hidden_until != std::numeric_limits<float>::infinity()) {
        cursor_hidden_until += duration;
        return;
    }
    cursor_hidden_until = m_game.time() + duration;
    if (screen_system)
        screen_system->cursor_manager().hide();
}

void GameDesktop::Impl_::end_cursor_hide(bool now) {
    if (cursor_hidden_until == std::numeric_limits<float>::infinity() ||
        (!now && cursor_hidden_until > m_game.time()))
        return;
    cursor_hidden_until = std::numeric_limits<float>::infinity();
    if (screen_system)
        screen_system->cursor_manager().show();
}

void GameDesktop::Impl_::fade_cursor_with_bad_clicks(bool playing) {
    if (!screen_system || !session ||
        session->fouls_settings().type != core::fouls_type_cursor_hide)
        return;
    config_error_for_foul.sync();
    const float foul_level = config_error_for_foul.value();
    int alpha = 255;
    if (playing && foul_level > 0)
        alpha = int((1.0f - m_game.bad_clicks().level() / foul_level) * 255.0f);
    screen_system->cursor_manager().set_alpha(std::max(0, std::min(255, alpha)));
}

void GameDesktop::Impl_::update_fouls(bool playing, float dt) {
    if (screen_system && !screen_system->is_window_active()) {
        release_fouls();
        return;
    }
    // The hidden cursor's penalty waits with the level's clock, shown meanwhile: a screen on
    // top of the level needs it.
    if (cursor_hidden_until != std::numeric_limits<float>::infinity() && screen_system) {
        if (playing)
            screen_system->cursor_manager().hide();
        else
            screen_system->cursor_manager().show();
    }
    if (!playing)
        return;
    foul_blot.update(dt);
    foul_take_away.update(dt);
}

void GameDesktop::Impl_::release_fouls() {
    foul_blot.restore_cursor();
    foul_take_away.stop();
    if (cursor_hidden_until != std::numeric_limits<float>::infinity() && screen_system)
        screen_system->cursor_manager().show();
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
