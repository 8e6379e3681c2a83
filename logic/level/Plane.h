#pragma once
// The scrolling layers of a level's scene (planes) and the screen regions in which it is shown
// and clicked (level windows), with their saved forms and the parallax scroll.
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/io/Object.h"
#include "base/util/Math.h"
#include "base/util/PtrRefs.h"

#include <vector>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game::logic {

class Plane : public io::Object {
public:
    Plane() = default;
    Plane(const math::Point2<float>& position, const math::Point2<float>& dimensions)
        : m_position(position), m_dimensions(dimensions) {}

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    math::Point2<float> add_position(const math::Point2<float>& p) const {
        return {p.x + m_position.x, p.y + m_position.y};
    }
    math::Point2<float> subtract_position(const math::Point2<float>& p) const {
        return {p.x - m_position.x, p.y - m_position.y};
    }
    const math::Point2<float>& position() const { return m_position; }
    const math::Point2<float>& dimensions() const { return m_dimensions; }
    void set_position(const math::Point2<float>& p) { m_position = p; }

    // Moves every plane by a requested shift (dx > 0 moves the scene left): plane 0 never
    // shows beyond its edges, the others follow in proportion to their overhang.
    static void scroll_planes(std::vector<Refs<Plane>>& planes, float dx);

private:
    math::Point2<float> m_position;
    math::Point2<float> m_dimensions;
};

using Planes = std::vector<Refs<Plane>>;

// The screen size the planes are centred in.
using popcap::config_screen_lx;
using popcap::config_screen_ly;

// Null for an index past the end.
Plane* plane_at(const Planes& planes, int index);
void write_planes(io::OStream& out, const Planes& planes);
void read_planes(io::IStream& in, Planes& planes);

struct LevelWindow {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    // Edges included.
    bool contains(const math::Point2<float>& p) const {
        return x <= p.x && p.x <= x + width && y <= p.y && p.y <= y + height;
    }
    math::Point2<float> to_screen(const math::Point2<float>& p) const { return {p.x + x, p.y + y}; }
    math::Point2<float> to_window(const math::Point2<float>& p) const { return {p.x - x, p.y - y}; }
};

// The first window that contains the point, -1 when none.
int window_index_at(const std::vector<LevelWindow>& windows, const math::Point2<float>& p);
void write_windows(io::OStream& out, const std::vector<LevelWindow>& windows);
void read_windows(io::IStream& in, std::vector<LevelWindow>& windows);

} // namespace tarvo::game::logic
