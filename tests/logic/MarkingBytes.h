#pragma once
// Stored forms written by hand, field by field, for fixtures of placements and marking files:
// the bytes come from the layouts, not from the writers under test.
#include <cstdint>
#include <cstring>
#include <string>

namespace tarvo::test {

struct Bytes {
    std::string data;

    Bytes& u8(unsigned v) {
        data += char(v);
        return *this;
    }
    Bytes& i32(std::int32_t v) {
        char b[4];
        std::memcpy(b, &v, 4);
        data.append(b, 4);
        return *this;
    }
    Bytes& f32(float v) {
        char b[4];
        std::memcpy(b, &v, 4);
        data.append(b, 4);
        return *this;
    }
    Bytes& text(const std::string& s) {
        i32(std::int32_t(s.size()));
        data += s;
        return *this;
    }
    Bytes& add(const Bytes& other) {
        data += other.data;
        return *this;
    }

    // Drawing parameters of version 3: values, alpha, angle, scale, flag, ints, four corners
    // of the default square around (0, 0) moved by dx.
    static Bytes drawing_v3(float alpha = 0, float dx = 0) {
        Bytes b;
        b.u8(3);
        for (int i = 0; i < 4; ++i)
            b.f32(0);
        b.f32(alpha).f32(0).f32(1).u8(0).i32(0).i32(0).i32(0);
        b.f32(-64 + dx).f32(-64).f32(64 + dx).f32(-64).f32(64 + dx).f32(64).f32(-64 + dx).f32(64);
        return b;
    }
    // A placement of the given version with drawing records of version 3.
    static Bytes placement(unsigned version, std::int32_t window, std::int32_t plane, float x,
                           float y, std::int32_t level, bool visible,
                           const std::string& name = "") {
        Bytes b;
        b.u8(version).i32(window).i32(plane).f32(x).f32(y).i32(level).u8(visible ? 1 : 0);
        b.add(drawing_v3(0.25f)).add(drawing_v3(0, 5));
        if (version >= 1)
            b.text(name);
        if (version >= 2)
            b.add(drawing_v3(0, -7));
        return b;
    }
};

} // namespace tarvo::test
