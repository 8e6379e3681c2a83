#include "animation/Controller.h"

#include "base/io/CopyContext.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"

#include <cmath>
#include <cstring>

namespace tarvo::g {

namespace {
constexpr std::uint16_t version_marker = 0xFF00;
constexpr std::uint16_t version_with_range = 0xFF01;
constexpr std::uint16_t version_current = 0xFF02;
// Writers store no target and the owner sets it before every update; an object the stream
// makes here would belong to nobody, so it is given back and the target stays empty.
io::Object* read_target(io::IStream& in) {
    io::Object* target = in.read_object();
    if (target && in.newly_read(target))
        in.discard_new_object();
    return nullptr;
}

} // namespace

Controller::Controller(const Controller& other)
    : io::Object(other), m_target(clone_obj(other.m_target)), m_enabled(other.m_enabled),
      m_drop(other.m_drop), m_loop_mode(other.m_loop_mode), m_from(other.m_from), m_to(other.m_to),
      m_offset(other.m_offset), m_speed(other.m_speed), m_local_time(other.m_local_time) {}

Controller::~Controller() = default;

void Controller::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(version_current & 0xFF));
    io::write_pod1(out, std::uint8_t(version_current >> 8));
    io::write_pod1(out, m_enabled);
    io::write_pod1(out, m_drop);
    // The target is never stored: its owner sets it again.
    out.write_object(nullptr, "");
    io::write_pod4(out, m_loop_mode);
    io::write_pod4(out, m_from);
    io::write_pod4(out, m_to);
    io::write_pod4(out, m_offset);
    io::write_pod4(out, m_speed);
}

void Controller::read(io::IStream& in) {
    unsigned char head[2] = {0, 0};
    if (!in.read_raw(head, 2))
        return;
    const std::uint16_t version = std::uint16_t(head[0] | (head[1] << 8));
    if (version < version_marker) {
        // No marker: the two bytes begin the int32 enabled flag.
        unsigned char word[4] = {head[0], head[1], 0, 0};
        if (!in.read_raw(word + 2, 2))
            return;
        std::int32_t enabled = 0;
        std::memcpy(&enabled, word, 4);
        m_enabled = enabled != 0;
        m_target = read_target(in);
        return;
    }
    if (version == version_marker) {
        std::int32_t enabled = 0;
        io::read_pod4(in, enabled);
        m_enabled = enabled != 0;
        m_target = read_target(in);
        return;
    }
    io::read_pod1(in, m_enabled);
    if (version == version_with_range)
        m_drop = false;
    else
        io::read_pod1(in, m_drop);
    if (in.fail())
        return;
    m_target = read_target(in);
    io::read_pod4(in, m_loop_mode);
    io::read_pod4(in, m_from);
    io::read_pod4(in, m_to);
    io::read_pod4(in, m_offset);
    io::read_pod4(in, m_speed);
}

float Controller::local_time(float t) {
    if (!m_enabled)
        return m_local_time;
    m_local_time = t * m_speed + m_offset;
    if (m_loop_mode != loop_clamp && m_to != std::numeric_limits<float>::infinity()) {
        const float length = m_to - m_from;
        if (!(length > 0)) {
            m_local_time = m_from;
            return m_local_time;
        }
        // floor keeps the fraction in [0, 1) for negative times too, with no loop to run.
        const double x = (double(m_local_time) - m_from) / length;
        const double whole = std::floor(x);
        double fraction = x - whole;
        if (!(fraction < 1))
            fraction = 0;
        const bool odd = std::fmod(whole, 2.0) != 0;
        if (m_loop_mode != loop_repeat && odd)
            m_local_time = float(m_to - fraction * length);
        else
            m_local_time = float(m_from + fraction * length);
        return m_local_time;
    }
    if (m_local_time < m_from)
        m_local_time = m_from;
    if (m_local_time > m_to)
        m_local_time = m_to;
    return m_local_time;
}

} // namespace tarvo::g
