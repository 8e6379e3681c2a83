/*
 * Scrolls the planes of a scene together, and saves, loads and looks up planes and level windows.
 * Plane 0 leads the scroll: its move is limited by its own edges, and the other planes then shift
 * by a share of that limited move. Both lists are stored as a version byte, a count and the
 * records; the readers clear the old content and stop at the first failed record, keeping those
 * before it.
 */
#include "logic/level/Plane.h"

#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"

#include <algorithm>

namespace tarvo::game::logic {

using popcap::config_screen_lx;
using popcap::config_screen_ly;

namespace {

Factory<Plane> g_plane_factory("class tarvo::game::logic::Plane");

std::int32_t read_count(io::IStream& in) {
    std::int32_t count = 0;
    io::read_pod4(in, count);
    // A first value of -2 is not the count itself: the count follows it, so -2 and then 3 gives 3.
    // Other negative values are returned as they are and make the loops below run zero times.
    if (count == -2)
        io::read_pod4(in, count);
    return count;
}

} // namespace

void Plane::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, m_position.x);
    io::write_pod4(out, m_position.y);
    io::write_pod4(out, m_dimensions.x);
    io::write_pod4(out, m_dimensions.y);
}

void Plane::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, m_position.x);
    io::read_pod4(in, m_position.y);
    io::read_pod4(in, m_dimensions.x);
    io::read_pod4(in, m_dimensions.y);
}

void Plane::scroll_planes(std::vector<Refs<Plane>>& planes, float dx) {
    if (planes.empty() || !planes[0])
        return;
    config_screen_lx.sync();
    const float sw = float(config_screen_lx.value());
    const float x0 = planes[0]->m_position.x;
    const float w0 = planes[0]->m_dimensions.x;
    // The left edge may not pass 0, nor the right edge come inside the screen. With x0 = 0, w0 =
    // 1200, sw = 800 and dx = 500, p starts at -500; the right edge would be at 700, so p becomes
    // -400 and s is 400.
    float p = std::min(x0 - dx, 0.0f);
    if (sw > w0 + p)
        p = sw - w0;
    const float s = x0 - p;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        if (!planes[i])
            continue;
        // A plane 0 as wide as the screen cannot scroll: the others stay too.
        float factor = 1;
        // With those numbers a plane 1000 wide gets 200 / 400 = 0.5 and moves 200, so both right
        // edges reach 800 together.
        if (i > 0)
            factor = w0 == sw ? 0.0f : (planes[i]->m_dimensions.x - sw) / (w0 - sw);
        planes[i]->m_position.x -= s * factor;
    }
}

Plane* plane_at(const Planes& planes, int index) {
    if (index < 0 || std::size_t(index) >= planes.size())
        return nullptr;
    return planes[std::size_t(index)].get();
}

void write_planes(io::OStream& out, const Planes& planes) {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, std::int32_t(planes.size()));
    for (const Refs<Plane>& plane : planes)
        io::write_refs(out, plane);
}

void read_planes(io::IStream& in, Planes& planes) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    planes.clear();
    const std::int32_t count = read_count(in);
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        Refs<Plane> plane;
        io::read_refs(in, plane);
        if (in.fail())
            break;
        planes.push_back(plane);
    }
}

int window_index_at(const std::vector<LevelWindow>& windows, const math::Point2<float>& p) {
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i].contains(p))
            return int(i);
    return -1;
}

void write_windows(io::OStream& out, const std::vector<LevelWindow>& windows) {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, std::int32_t(windows.size()));
    for (const LevelWindow& w : windows) {
        io::write_pod1(out, std::uint8_t(0));
        io::write_pod4(out, w.x);
        io::write_pod4(out, w.y);
        io::write_pod4(out, w.width);
        io::write_pod4(out, w.height);
    }
}

void read_windows(io::IStream& in, std::vector<LevelWindow>& windows) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    windows.clear();
    const std::int32_t count = read_count(in);
    // The count is not trusted: records are appended while the stream holds them.
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        LevelWindow w;
        // Every window carries its own version byte, which is read past and not used.
        io::read_pod1(in, version);
        io::read_pod4(in, w.x);
        io::read_pod4(in, w.y);
        io::read_pod4(in, w.width);
        io::read_pod4(in, w.height);
        if (in.fail())
            break;
        windows.push_back(w);
    }
}

} // namespace tarvo::game::logic
