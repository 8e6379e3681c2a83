/*
 * Moves a float to a target, speeding up to a cap and braking near the end. step() updates only
 * the speed; the caller keeps the value and passes it back each time.
 */
#include "Gui/minigame/RirivirMover.h"

#include <cmath>

namespace tarvo::ririvir {

namespace {

int sign(float v) {
    return (v > 0) - (v < 0);
}

} // namespace

// The deceleration comes from v * v / (2 * path): top speed 10 and path 5 give 10.
void RirivirMover::start(float speed_, float speed_max_, float acceleration_, float braking_path) {
    speed = speed_;
    speed_max = speed_max_;
    acceleration = acceleration_;
    // A path of 0 would ask for an infinite deceleration.
    deceleration = braking_path > 0
                       ? speed_max * speed_max * float(sign(acceleration)) / (braking_path * 2)
                       : 0.0f;
}

float RirivirMover::step(float dt, float value, float target) {
    bool brake = false;
    if (deceleration != 0 && dt > 0) {
        const float t = speed / deceleration;
        if (t >= 0) {
            const float n = t / dt;
            // Distance covered when each step slows first and moves after: speed 10, deceleration
            // 10 and dt 0.1 give n = 10 and 10 - 5.5 = 4.5.
            const float stopping =
                std::fabs(speed * dt * n - (n + 1) * n * deceleration * dt * dt / 2);
            brake = std::fabs(value - target) <= stopping;
        }
    }
    if (brake) {
        const int before = sign(speed);
        speed -= deceleration * dt;
        if (sign(speed) != before)
            speed = 0;
    } else {
        speed += acceleration * dt;
        if (std::fabs(speed) > speed_max)
            speed = float(sign(speed)) * speed_max;
    }
    float next = value + speed * dt;
    // Passing the target, or stopping short of it, lands exactly on it.
    if (sign(value - target) != sign(next - target) || speed == 0)
        next = target;
    return next;
}

} // namespace tarvo::ririvir
