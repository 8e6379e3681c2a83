#pragma once
// A float that travels to a target with a start speed, an acceleration up to a top speed and a
// braking that stops the top speed within a fixed path; it lands exactly on the target. The
// ririvir lines move with it, and the mini-game screen's ririvir bar follows the game with it.
namespace tarvo::ririvir {

class RirivirMover {
public:
    // The signs of speed and acceleration give the direction; the deceleration is signed like
    // the acceleration. A braking path of 0 or less never brakes.
    void start(float speed, float speed_max, float acceleration, float braking_path);
    // The value after dt on its way from value to target.
    float step(float dt, float value, float target);

    float speed = 0;
    float speed_max = 0;
    float acceleration = 0;
    float deceleration = 0;
};

} // namespace tarvo::ririvir
