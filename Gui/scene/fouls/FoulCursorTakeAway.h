#pragma once
// The cursor take-away foul: the cursor fades out, the real pointer is carried on a random
// smooth path near where it was for a few seconds, and the cursor fades in again. The player
// has no control meanwhile.
#include "Gui/scene/effects/ElementEffects.h"
#include "Gui/scene/effects/RandomFlightPath.h"
#include "base/util/Math.h"

#include <string>

namespace tarvo::popcap {
class Skin;
}

namespace tarvo::game::gui {

class SceneDesktop;

struct FoulCursorTakeAwayParams {
    float time = 5.0f;
    float radius = 50.0f;
    int points_num = 32;
    float speed = 100.0f;
    AlphaFadeParams appearance{255, 255};
    AlphaFadeParams disappearance{0, 255};
};

class FoulCursorTakeAway {
public:
    static constexpr const char* default_skin_path = "menu/game/fouls/FoulCursorTakeAway";

    // "time" of the node; "radius", "points_num", "speed" of its "/cursor_moving"; the fades
    // from its "/cursor_appearance" and "/cursor_disappearance".
    static FoulCursorTakeAwayParams read_params(popcap::Skin& skin, const std::string& skin_path);
    // step_time: the application's update step, which the path samples by.
    void set(SceneDesktop* desktop, const FoulCursorTakeAwayParams& params,
             float step_time = 0.01f);

    void start();
    void update(float dt);
    // The control back at once with an opaque cursor; also when the desktop loses the screen or
    // the focus.
    void stop();

    bool is_active() const { return active; }
    const FoulCursorTakeAwayParams& parameters() const { return params; }
    // The square the pointer is carried in (left, top, right, bottom).
    const math::Rect& area() const { return square; }

private:
    void finish();

    SceneDesktop* control = nullptr;
    FoulCursorTakeAwayParams params;
    bool active = false;
    float end_time = 0;
    RandomFlightPath path{0.01f};
    math::Rect square;
    AlphaFade appearance;
    AlphaFade disappearance;
};

} // namespace tarvo::game::gui
