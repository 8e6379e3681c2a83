/*
 * Turns a picture into a list of pixels with running weight sums and draws random positions from
 * it. With no minimum distance, a draw goes straight to the weighted list. Otherwise it takes
 * pixels from a second pool, built from the same list, and checks them against the points already
 * given. The pool shrinks with each candidate until restart_rand_points refills it, so the picture
 * must be set before positions are drawn.
 */
#include "support/MaskImage.h"

#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/Random32.h"
#include "support/ValueParsers.h"

#include <algorithm>

namespace tarvo::game::lib {

void WeightedPoints::add_image(Sexy::MemoryImage& image, Weight weight) {
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const std::uint32_t* bits = width > 0 && height > 0 ? image.GetBits() : nullptr;
    if (!bits)
        return;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // For 0x80102030 the weight is 128 by alpha, and 16 + 32 + 48 = 96 by brightness.
            const std::uint32_t p = bits[x + y * width];
            const std::uint32_t w =
                weight == by_alpha ? p >> 24 : ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            add(w, Position(x, y));
        }
    }
}

void WeightedPoints::add(std::uint32_t weight, const Position& position) {
    // A zero weight would repeat the previous key and break the strictly increasing order.
    if (weight == 0)
        return;
    m_keys.push_back(total() + weight);
    m_positions.push_back(position);
}

void WeightedPoints::clear() {
    m_keys.clear();
    m_positions.clear();
}

const WeightedPoints::Position& WeightedPoints::at_key(std::uint32_t k) const {
    // Weights 5 and 3 give keys 5 and 8: k from 0 to 4 finds the first pixel, 5 to 7 the second.
    // The list must not be empty.
    const auto found = std::upper_bound(m_keys.begin(), m_keys.end(), k);
    const std::size_t i =
        found == m_keys.end() ? m_keys.size() - 1 : std::size_t(found - m_keys.begin());
    return m_positions[i];
}

WeightedPoints::Position WeightedPoints::rand_point() const {
    // Must come first, since total() is 0 for an empty list and the remainder below would divide
    // by it.
    if (empty())
        return Position(0, 0);
    return at_key(std::uint32_t(rand_32()) % total());
}

void MaskImage::set(Sexy::MemoryImage& image) {
    ProfileScope profile("MaskImage::set()");
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // The total weight must stay within the range of one rand_32 draw.
    if (std::int64_t(width) * height * (3 * 255) >= rand_32_max())
        soft_check("((long long)image_non_const.GetWidth()) * image_non_const.GetHeight() * "
                   "(3 * 255) < rand_32_max()");
    m_points.add_image(image, WeightedPoints::by_brightness);
    if (m_points.empty())
        soft_check("!m_points.empty()");
    // Reads the keys just added, so it has to follow add_image.
    update_points_for_dist_min();
}

void MaskImage::set_dist_min_between_rand_points(float distance) {
    ProfileScope profile("MaskImage::set_dist_min_between_rand_points()");
    if (distance == m_dist_min)
        return;
    m_dist_min = distance;
    // The pool's contents do not depend on the size of a non-zero distance, so a pool that still
    // has pixels is kept, without those already used up.
    if (m_points_for_dist_min.empty())
        update_points_for_dist_min();
}

void MaskImage::update_points_for_dist_min() {
    ProfileScope profile("MaskImage::update_points_for_dist_min()");
    m_points_for_dist_min.clear();
    if (m_dist_min == 0)
        return;
    m_points_for_dist_min.reserve(m_points.size());
    // The difference of neighbouring keys gives back a pixel's own weight: keys 300 and 700 mean
    // weights 300 and 400, and only the second pixel is kept.
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const std::uint32_t key = m_points.m_keys[i];
        // Only clearly bright pixels: above half of full white.
        if (key - previous > 381)
            m_points_for_dist_min.push_back(m_points.m_positions[i]);
        previous = key;
    }
}

void MaskImage::restart_rand_points() {
    // The first candidate after a refill is accepted at once, so with nothing given the pool is
    // still whole.
    if (m_given.empty())
        return;
    m_given.clear();
    update_points_for_dist_min();
}

MaskImage::Position MaskImage::rand_point() {
    if (m_dist_min == 0) {
        if (m_points.empty()) {
            soft_check("!m_points.empty()");
            return Position(0, 0);
        }
        return m_points.rand_point();
    }
    const float limit = m_dist_min * m_dist_min;
    while (!m_points_for_dist_min.empty()) {
        const std::size_t k = std::uint32_t(rand_32()) % m_points_for_dist_min.size();
        // Copied before its slot is overwritten by the last element, a removal that moves nothing
        // else. A rejected pixel can go too: the given points only grow until a restart, so at the
        // same distance it would be rejected again.
        const Position q = m_points_for_dist_min[k];
        // Used up whether or not it is accepted.
        m_points_for_dist_min[k] = m_points_for_dist_min.back();
        m_points_for_dist_min.pop_back();
        bool far_enough = true;
        for (const Position& g : m_given) {
            const int dx = q.x - g.x, dy = q.y - g.y;
            // Squares are compared, and a point exactly at the limit passes: with distance 5, an
            // offset of (3, 4) gives 25 < 25, which is false.
            if (float(dx * dx + dy * dy) < limit) {
                far_enough = false;
                break;
            }
        }
        if (far_enough) {
            m_given.push_back(q);
            return q;
        }
    }
    soft_check("m_points_for_dist_min is empty");
    return Position(0, 0);
}

} // namespace tarvo::game::lib
