#pragma once
// The keyboard and cursor state of the screen system: the last cursor position in logical
// screen pixels and one down flag per Windows virtual-key code. The input dispatcher writes it
// as window messages arrive; events and a few screens read it.
#include "base/util/Math.h"

#include <cstdint>

namespace tarvo::popcap {

class Input {
public:
    struct State {
        math::Point2<int> m_cursor;
        std::uint8_t m_keys[256] = {};
    };

    virtual ~Input() = default;

    const State& state() const { return m_state; }
    const math::Point2<int>& mouse_position() const { return m_state.m_cursor; }
    void set_cursor_position(const math::Point2<int>& p) { m_state.m_cursor = p; }
    void offset_cursor_position(const math::Point2<int>& d) {
        m_state.m_cursor.x += d.x;
        m_state.m_cursor.y += d.y;
    }
    // Codes outside 0 to 255 are ignored and read as up.
    void set_key_state(int key, bool down) {
        if (key >= 0 && key < 256)
            m_state.m_keys[key] = down ? 1 : 0;
    }
    bool is_key_down(int key) const { return key >= 0 && key < 256 && m_state.m_keys[key] == 1; }

private:
    State m_state;
};

} // namespace tarvo::popcap
