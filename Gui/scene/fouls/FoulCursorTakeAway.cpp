/*
 * Takes the pointer from the player for a time, leading it along a random path inside a square
 * around where it was, while the cursor fades out and later in again. set() must bind a desktop
 * before start() has any effect. Each update moves the path, advances one of the two fades and
 * writes alpha and position back to the scene; finish() is the one way out and returns the
 * control.
 */
#include "Gui/scene/fouls/FoulCursorTakeAway.h"

#include "Gui/scene/SceneDesktop.h"
#include "base/log/Log.h"
#include "logic/game/CursorManager.h"
#include "popcap/Skin.h"

#include <algorithm>

namespace tarvo::game::gui {

namespace {
[[maybe_unused]] LogChannel take_away_log("Game.FoulCursorTakeAway", log_bit_info);
}

FoulCursorTakeAwayParams FoulCursorTakeAway::read_params(popcap::Skin& skin,
                                                         const std::string& skin_path) {
    FoulCursorTakeAwayParams p;
    p.time = skin.float_value(skin_path, "time", p.time);
    const std::string moving = skin_path + "/cursor_moving";
    p.radius = skin.float_value(moving, "radius", p.radius);
    p.points_num = skin.int_value(moving, "points_num", p.points_num);
    p.speed = skin.float_value(moving, "speed", p.speed);
    p.appearance.read_appearance(skin, skin_path + "/cursor_appearance");
    p.disappearance.read_disappearance(skin, skin_path + "/cursor_disappearance");
    return p;
}

void FoulCursorTakeAway::set(SceneDesktop* desktop, const FoulCursorTakeAwayParams& p,
                             float step_time) {
    control = desktop;
    params = p;
    path = RandomFlightPath(step_time);
}

void FoulCursorTakeAway::start() {
    if (!control)
        return;
    active = true;
    // The end is set on the scene's game clock, while the path and the fades advance by the dt
    // given to update.
    end_time = control->scene_game_time() + params.time;
    control->set_player_has_control(false);
    const math::Point2<float> mouse = control->scene_mouse_position();
    const float r = params.radius;
    square = math::Rect(mouse.x - r, mouse.y - r, mouse.x + r, mouse.y + r);
    path.set_position(mouse);
    path.set_area_rect(square);
    // A path needs a start and an end, so a smaller setting is raised to 2.
    path.set_speed_and_points(params.speed, unsigned(std::max(2, params.points_num)));
    logic::CursorManager* cursors = control->scene_cursors();
    // The fade-out starts from the alpha the cursor has now, and the fade-in from the value where
    // the fade-out ends, so that the cursor does not jump between them.
    disappearance = AlphaFade(cursors ? float(cursors->alpha()) : 255.0f, params.disappearance);
    appearance = AlphaFade(params.disappearance.alpha_dst, params.appearance);
}

void FoulCursorTakeAway::update(float dt) {
    if (!active || !control)
        return;
    path.update(dt);
    if (control->scene_game_time() >= end_time) {
        appearance.increase(dt);
        // A target past opaque, or a fade that does not rise, would keep the cursor away for
        // good.
        if (appearance.increased() || appearance.alpha >= 255.0f || !(appearance.alpha_speed > 0)) {
            finish();
            return;
        }
    } else {
        disappearance.decrease(dt);
    }
    // The fade-in's alpha takes over once the fade-out is through, and rests at its starting value
    // until end_time has passed.
    const float alpha = disappearance.decreased() ? appearance.alpha : disappearance.alpha;
    if (logic::CursorManager* cursors = control->scene_cursors())
        cursors->set_alpha(int(alpha));
    // The curve through the random points may swing past them; the pointer stays in its square.
    const math::Point2<float>& at = path.position();
    control->set_scene_mouse_position(
        {int(std::clamp(at.x, square.x0, square.x1)), int(std::clamp(at.y, square.y0, square.y1))});
}

// Does nothing unless the foul is running, so that a stray call cannot hand back control that
// something else has taken.
void FoulCursorTakeAway::stop() {
    if (active)
        finish();
}

// Sets the cursor fully opaque, whatever alpha it had at the start.
void FoulCursorTakeAway::finish() {
    active = false;
    if (!control)
        return;
    control->set_player_has_control(true);
    if (logic::CursorManager* cursors = control->scene_cursors())
        cursors->set_alpha(255);
}

} // namespace tarvo::game::gui
