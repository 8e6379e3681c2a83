#pragma once
// Random pixel positions from a mask picture: weighted by brightness, or uniform among the
// clearly bright pixels while keeping a minimum distance between the points given since the
// last restart.
#include "base/util/Math.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Sexy {
class MemoryImage;
}

namespace tarvo::game::lib {

class MaskImage {
public:
    using Position = math::Point2<int>;

    // Meant for a new object: a second call appends, continuing the keys.
    void set(Sexy::MemoryImage& image);
    void set_dist_min_between_rand_points(float distance);
    void update_points_for_dist_min();
    void restart_rand_points();
    // (0, 0) with a soft check when there is nothing to draw from.
    Position rand_point();
    bool empty() const { return m_points.empty(); }

    // Cumulative brightness -> pixel; the last key is the total weight.
    std::map<std::uint32_t, Position> m_points;
    float m_dist_min = 0;
    std::vector<Position> m_points_for_dist_min;
    std::vector<Position> m_given;
};

} // namespace tarvo::game::lib
