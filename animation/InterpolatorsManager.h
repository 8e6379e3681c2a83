#pragma once
// One motion: a 2-D position curve, an angle curve and an alpha curve over a common time, built
// from point lists that come from level XML, saved games or recorded brush strokes.
#include "base/util/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::popcap {
class XmlValues;
}

namespace tarvo::g {

struct PositionPoint {
    float time = 0;
    math::Vector2<float> position;
};

struct ValuePoint {
    float time = 0;
    float value = 0;
};

// Each list is expected in ascending time order; nothing sorts it.
struct InterpolatorsData {
    std::vector<PositionPoint> positions;
    std::vector<ValuePoint> angles;
    std::vector<ValuePoint> alphas;

    // Over the first and last points of every list; (1, -1) when all are empty.
    std::pair<float, float> time_range() const;
    bool is_empty() const;
};

bool operator==(const InterpolatorsData& a, const InterpolatorsData& b);
inline bool operator!=(const InterpolatorsData& a, const InterpolatorsData& b) {
    return !(a == b);
}

void write_interpolators_data(io::OStream& out, const InterpolatorsData& data);
// Replaces the three lists.
void read_interpolators_data(io::IStream& in, InterpolatorsData& data);
// The lists under path + "/positions", "/angles" and "/alphas", each of "/point0", "/point1",
// ... with "@time" and "@value", up to the first point that lacks either.
void read_interpolators_data_xml(const popcap::XmlValues& values, const std::string& path,
                                 InterpolatorsData& data);

class InterpolatorsManager {
public:
    InterpolatorsManager();
    InterpolatorsManager(const InterpolatorsManager& other);
    InterpolatorsManager& operator=(const InterpolatorsManager& other);
    ~InterpolatorsManager();

    // Builds the curves, takes the data's time range, starts at time 0 and evaluates.
    void set_data(const InterpolatorsData& data);
    void restart();
    // Past the end the values stay those of the last update within the range.
    void update(float dt);
    bool is_finished() const;
    bool has_no_keys() const;
    bool has_no_angle_keys() const;
    bool has_no_alpha_keys() const;

    const math::Vector2<float>& position() const;
    float angle() const;
    float alpha() const;
    float time() const;
    const InterpolatorsData& data() const;

    void write(io::OStream& out) const;
    // The curves are rebuilt from the data read; the current values are those stored.
    void read(io::IStream& in);

private:
    struct Impl;
    Impl* m_impl;
};

} // namespace tarvo::g
