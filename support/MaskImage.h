#pragma once
// Random pixel positions from a mask picture: weighted by brightness (or by alpha), or uniform
// among the clearly bright pixels while keeping a minimum distance between the points given
// since the last restart.
#include "base/util/Math.h"

#include <cstdint>
#include <vector>

namespace Sexy {
class MemoryImage;
}

namespace tarvo::game::lib {

// Pixels with weights as a cumulative list: the keys are strictly increasing running sums of
// the weights, so a random key below the total picks a pixel with a probability proportional
// to its weight. One entry a pixel in two flat arrays, found by halving.
class WeightedPoints {
public:
    using Position = math::Point2<int>;
    enum Weight { by_brightness, by_alpha };

    // The pixels of a 32-bit picture whose weight is not 0, column by column, appended.
    void add_image(Sexy::MemoryImage& image, Weight weight);
    void add(std::uint32_t weight, const Position& position);
    void clear();
    // The pixel of the first key greater than k; the last one for k at or above the total.
    const Position& at_key(std::uint32_t k) const;
    // A pixel drawn by one rand_32; (0, 0) when empty.
    Position rand_point() const;

    // The largest key; 0 when empty.
    std::uint32_t total() const { return m_keys.empty() ? 0 : m_keys.back(); }
    bool empty() const { return m_keys.empty(); }
    std::size_t size() const { return m_keys.size(); }

    std::vector<std::uint32_t> m_keys;
    std::vector<Position> m_positions;
};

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

    // Weighted by brightness; the last key is the total weight.
    WeightedPoints m_points;
    float m_dist_min = 0;
    std::vector<Position> m_points_for_dist_min;
    std::vector<Position> m_given;
};

} // namespace tarvo::game::lib
