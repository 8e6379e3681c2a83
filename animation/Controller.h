#pragma once
// The base of every controller: the settings all of them share and the rule that turns the
// time handed to a controller into its local time (speed, offset, loop mode over a range).
#include "base/io/Object.h"

#include <cstdint>
#include <limits>

namespace tarvo::g {

class Controller : public io::Object {
public:
    enum LoopMode : std::int32_t { loop_clamp = 0, loop_repeat = 1, loop_ping_pong = 2 };

    Controller() = default;
    // The target becomes the current copy operation's copy of it.
    Controller(const Controller& other);
    Controller& operator=(const Controller&) = default;
    ~Controller() override;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    virtual void update(float t) = 0;
    // Kept for the shape of the interface; every controller answers false.
    virtual bool query() const { return false; }

    // Also kept in m_local_time; a disabled controller answers the last one unchanged.
    float local_time(float t);
    void set_from(float from) { m_from = from; }
    void set_to(float to) { m_to = to; }

    // Not owned; the owning object sets it before every update.
    io::Object* m_target = nullptr;
    bool m_enabled = true;
    // The owner removes the controller at its next update instead of updating it.
    bool m_drop = false;
    // 0 clamp, 1 repeat, any other value ping-pong.
    std::int32_t m_loop_mode = loop_repeat;
    float m_from = 0;
    // Infinity: the range has no end.
    float m_to = std::numeric_limits<float>::infinity();
    float m_offset = 0;
    float m_speed = 1;
    float m_local_time = 0;
};

} // namespace tarvo::g
