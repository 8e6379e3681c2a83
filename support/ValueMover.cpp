/*
 * Moves a float towards a target with acceleration, a speed limit and braking, and reads and
 * stores its parameters and state. start or set_target gives both accelerations the sign of the
 * direction to the target; update then only adds or subtracts them until the value lands on the
 * target and m_complete stops further work.
 */
#include "support/ValueMover.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "popcap/Skin.h"
#include "support/ValueParsers.h"

#include <cmath>
#include <cstdint>

namespace tarvo::game::lib {
namespace {

int sign_of(float v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Signs are rebuilt from magnitudes, so this can be repeated for each new target. From 10 to 4 an
// acceleration of 3 becomes -3; m_speed_max stays unsigned.
void aim(ValueMover& m) {
    const float s = m.m_target >= m.m_value ? 1.0f : -1.0f;
    m.m_accel = s * std::fabs(m.m_accel);
    m.m_back_accel = s * std::fabs(m.m_back_accel);
}

} // namespace

void ValueMover::start(float from, float to, const ValueMoverParams& params) {
    m_value = from;
    m_target = to;
    m_speed = 0;
    m_accel = params.accel_abs;
    m_back_accel = params.back_accel_abs;
    aim(*this);
    m_speed_max = params.speed_max_abs;
    m_complete = from == to;
    m_started = true;
}

// Allowed only at rest. The target stays as it was, so nothing moves until set_target is called.
void ValueMover::set_value(float value) {
    TARVO_EXPECT(m_complete);
    m_value = value;
}

// Speed is kept, so a mover redirected on its way slows down and turns instead of jumping.
void ValueMover::set_target(float target) {
    m_target = target;
    aim(*this);
    m_complete = m_target == m_value;
}

void ValueMover::update(float dt) {
    // A zero dt must stop here, because the braking estimate divides by it.
    if (m_complete || dt == 0)
        return;
    bool brake = false;
    if (m_back_accel != 0) {
        // Time to stop; positive only while the speed points towards the target.
        const float t = m_speed / m_back_accel;
        if (t > 0) {
            const float n = t / dt;
            // Distance covered if braking starts now, summed over n steps that each lower the
            // speed before moving. Speed 10, back acceleration 5 and dt 0.5 give n = 4 and d = 20
            // - 12.5 = 7.5, the same as 3.75 + 2.5 + 1.25 + 0.
            const float d = std::fabs(m_speed * dt * n - m_back_accel * dt * dt * n * (n + 1) / 2);
            brake = std::fabs(m_value - m_target) <= d;
        }
    }
    if (brake) {
        const int before = sign_of(m_speed);
        m_speed = m_speed - m_back_accel * dt;
        // Braking never reverses the motion. If it stops short of the target, t is 0 in the next
        // update and the mover accelerates again.
        if (sign_of(m_speed) != before)
            m_speed = 0;
    } else {
        m_speed = m_speed + m_accel * dt;
        if (std::fabs(m_speed) > m_speed_max)
            m_speed = float(sign_of(m_speed)) * m_speed_max;
    }
    float next = m_value + m_speed * dt;
    // Reaching or passing the target lands on it exactly.
    if (sign_of(m_value - m_target) != sign_of(next - m_target)) {
        next = m_target;
        m_speed = 0;
        m_complete = true;
    }
    m_value = next;
}

ValueMoverParams read_mover_params(const popcap::XmlAttributesReader& values,
                                   const std::string& node_path) {
    return {read_float(values, node_path + "/@accel_abs", 0, true),
            read_float(values, node_path + "/@speed_max_abs", 0, true),
            read_float(values, node_path + "/@back_accel_abs", 0, true)};
}

// A missing attribute reads as 100 here, against 0 in read_mover_params; skin_has_mover_params
// tells whether all three are really present.
ValueMoverParams read_mover_params_skin(popcap::Skin& skin, const std::string& node_path) {
    return {skin.float_value(node_path, "accel_abs", 100.0f),
            skin.float_value(node_path, "speed_max_abs", 100.0f),
            skin.float_value(node_path, "back_accel_abs", 100.0f)};
}

bool skin_has_mover_params(popcap::Skin& skin, const std::string& node_path) {
    return skin.value_exists(node_path, "accel_abs") &&
           skin.value_exists(node_path, "speed_max_abs") &&
           skin.value_exists(node_path, "back_accel_abs");
}

void write(io::OStream& out, const ValueMoverParams& params) {
    write_pod1(out, std::uint8_t(0));
    write_pod4(out, params.accel_abs);
    write_pod4(out, params.speed_max_abs);
    write_pod4(out, params.back_accel_abs);
}

void read(io::IStream& in, ValueMoverParams& params) {
    std::uint8_t version = 0;
    read_pod1(in, version);
    read_pod4(in, params.accel_abs);
    read_pod4(in, params.speed_max_abs);
    read_pod4(in, params.back_accel_abs);
}

// Accelerations are stored with their signs, so a mover that is read back continues without a new
// aim.
void write(io::OStream& out, const ValueMover& mover) {
    write_pod1(out, std::uint8_t(1));
    write_pod1(out, mover.m_started);
    for (float v : {mover.m_value, mover.m_target, mover.m_speed, mover.m_accel, mover.m_back_accel,
                    mover.m_speed_max})
        write_pod4(out, v);
    write_pod1(out, mover.m_complete);
}

void read(io::IStream& in, ValueMover& mover) {
    std::uint8_t version = 0;
    read_pod1(in, version);
    // Version 0 data has no started flag; the mover then keeps the one it had. The floats must
    // follow in the order write uses.
    if (version >= 1)
        read_pod1(in, mover.m_started);
    for (float* v : {&mover.m_value, &mover.m_target, &mover.m_speed, &mover.m_accel,
                     &mover.m_back_accel, &mover.m_speed_max})
        read_pod4(in, *v);
    read_pod1(in, mover.m_complete);
}

} // namespace tarvo::game::lib
