#pragma once
// The keys of the linear and discrete tracks: a value at a time. Keys are ordered by time
// alone; the stream form of a key is its value, then its time.
#include "animation/Quaternion.h"
#include "animation/RgbaF.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/util/Math.h"

#include <cstdint>
#include <string>

namespace tarvo::g {

template <class T> struct LinearKey {
    T value{};
    float time = 0;
};

template <class T> struct DiscreteKey {
    T value{};
    float time = 0;
};

// Laid out and blended as LinearKey<float>; its track is a class of its own in files.
struct LinearFloatKey {
    float value = 0;
    float time = 0;
};

// Orders keys by time and lets a set be searched by a time alone.
struct KeyTimeLess {
    using is_transparent = void;
    template <class A, class B> bool operator()(const A& a, const B& b) const {
        return time_of(a) < time_of(b);
    }

private:
    static float time_of(float t) { return t; }
    template <class K> static float time_of(const K& key) { return key.time; }
};

// Key values in streams.
inline void write_key_value(io::OStream& out, std::int32_t v) {
    io::write_pod4(out, v);
}
inline void write_key_value(io::OStream& out, float v) {
    io::write_pod4(out, v);
}
inline void write_key_value(io::OStream& out, const math::Vector3<float>& v) {
    io::write_pod4(out, v.x);
    io::write_pod4(out, v.y);
    io::write_pod4(out, v.z);
}
inline void write_key_value(io::OStream& out, const math::Quaternion<float>& v) {
    io::write_pod4(out, v.x);
    io::write_pod4(out, v.y);
    io::write_pod4(out, v.z);
    io::write_pod4(out, v.w);
}
inline void write_key_value(io::OStream& out, const RgbaF& v) {
    io::write_pod4(out, v.r);
    io::write_pod4(out, v.g);
    io::write_pod4(out, v.b);
    io::write_pod4(out, v.a);
}
inline void write_key_value(io::OStream& out, const std::string& v) {
    out.write_string(v);
}

inline void read_key_value(io::IStream& in, std::int32_t& v) {
    io::read_pod4(in, v);
}
inline void read_key_value(io::IStream& in, float& v) {
    io::read_pod4(in, v);
}
inline void read_key_value(io::IStream& in, math::Vector3<float>& v) {
    io::read_pod4(in, v.x);
    io::read_pod4(in, v.y);
    io::read_pod4(in, v.z);
}
inline void read_key_value(io::IStream& in, math::Quaternion<float>& v) {
    io::read_pod4(in, v.x);
    io::read_pod4(in, v.y);
    io::read_pod4(in, v.z);
    io::read_pod4(in, v.w);
}
inline void read_key_value(io::IStream& in, RgbaF& v) {
    io::read_pod4(in, v.r);
    io::read_pod4(in, v.g);
    io::read_pod4(in, v.b);
    io::read_pod4(in, v.a);
}
inline void read_key_value(io::IStream& in, std::string& v) {
    in.read_string(v);
}

// The fewest bytes one stored key can take (a string key holds at least its length word).
template <class V> constexpr std::int64_t stored_value_size() {
    if constexpr (std::is_same<V, std::string>::value)
        return 4;
    else
        return std::int64_t(sizeof(V));
}
template <class K> constexpr std::int64_t stored_key_size() {
    return stored_value_size<decltype(K::value)>() + 4;
}

// The key set of the current layout: int32 count, then the keys in time order. Reading stops
// at the first key the stream fails on and keeps the keys before it; a repeated time keeps
// the first key; a negative count holds no keys.
template <class Set> void write_key_set(io::OStream& out, const Set& keys) {
    io::write_pod4(out, std::int32_t(keys.size()));
    for (const auto& key : keys) {
        write_key_value(out, key.value);
        io::write_pod4(out, key.time);
    }
}

template <class Set> void read_key_set(io::IStream& in, Set& keys) {
    using Key = typename Set::value_type;
    keys.clear();
    std::int32_t count = 0;
    if (!io::read_pod4(in, count) || in.fail() || count <= 0)
        return;
    if (!in.check_length(count, stored_key_size<Key>(), "Key count"))
        return;
    for (std::int32_t i = 0; i < count; ++i) {
        Key key;
        read_key_value(in, key.value);
        io::read_pod4(in, key.time);
        if (in.fail())
            return;
        keys.insert(keys.end(), std::move(key));
    }
}

} // namespace tarvo::g
