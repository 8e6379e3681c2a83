#pragma once
// A float that travels to a target like a body: constant acceleration up to a top speed, its own
// braking when the stopping distance at the current step length covers the rest, and an exact
// landing on the target.
#include "base/xml/XmlValues.h"

#include <string>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::popcap {
class Skin;
}

namespace tarvo::game::lib {

// All three are magnitudes.
struct ValueMoverParams {
    float accel_abs = 0;
    float speed_max_abs = 0;
    float back_accel_abs = 0;

    ValueMoverParams() = default;
    ValueMoverParams(float accel, float speed_max, float back_accel)
        : accel_abs(accel), speed_max_abs(speed_max), back_accel_abs(back_accel) {}
};

class ValueMover {
public:
    void start(float from, float to, const ValueMoverParams& params);
    // Meant for an idle mover; a moving one is reported and its value is set anyway.
    void set_value(float value);
    // Keeps the speed, so a mover heading away turns round by accelerating.
    void set_target(float target);
    void update(float dt);

    bool m_started = false;
    float m_value = 0;
    float m_target = 0;
    float m_speed = 0;
    float m_accel = 0;
    float m_back_accel = 0;
    float m_speed_max = 0;
    bool m_complete = true;
};

// "<node_path>/@accel_abs" and so on, required, 0 when missing.
ValueMoverParams read_mover_params(const popcap::XmlAttributesReader& values,
                                   const std::string& node_path);

// The node's "accel_abs", "speed_max_abs" and "back_accel_abs", 100 each when missing.
ValueMoverParams read_mover_params_skin(popcap::Skin& skin, const std::string& node_path);
bool skin_has_mover_params(popcap::Skin& skin, const std::string& node_path);

void write(io::OStream& out, const ValueMoverParams& params);
void read(io::IStream& in, ValueMoverParams& params);
void write(io::OStream& out, const ValueMover& mover);
// A version 0 body has no started flag and leaves it as it is.
void read(io::IStream& in, ValueMover& mover);

} // namespace tarvo::game::lib
