#include "support/MaskImage.h"

#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/Random32.h"
#include "support/ValueParsers.h"

namespace tarvo::game::lib {

void MaskImage::set(Sexy::MemoryImage& image) {
    ProfileScope profile("MaskImage::set()");
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // The total weight must stay within the range of one rand_32 draw.
    if (std::int64_t(width) * height * (3 * 255) >= rand_32_max())
        soft_check("((long long)image_non_const.GetWidth()) * image_non_const.GetHeight() * "
                   "(3 * 255) < rand_32_max()");
    const std::uint32_t* bits = width > 0 && height > 0 ? image.GetBits() : nullptr;
    if (bits) {
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                const std::uint32_t p = bits[x + y * width];
                const std::uint32_t w = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
                if (w == 0)
                    continue;
                const std::uint32_t last = m_points.empty() ? 0 : m_points.rbegin()->first;
                m_points[last + w] = Position(x, y);
            }
        }
    }
    if (m_points.empty())
        soft_check("!m_points.empty()");
    update_points_for_dist_min();
}

void MaskImage::set_dist_min_between_rand_points(float distance) {
    ProfileScope profile("MaskImage::set_dist_min_between_rand_points()");
    if (distance == m_dist_min)
        return;
    m_dist_min = distance;
    if (m_points_for_dist_min.empty())
        update_points_for_dist_min();
}

void MaskImage::update_points_for_dist_min() {
    ProfileScope profile("MaskImage::update_points_for_dist_min()");
    m_points_for_dist_min.clear();
    if (m_dist_min == 0)
        return;
    m_points_for_dist_min.reserve(m_points.size());
    std::uint32_t previous = 0;
    for (const auto& [key, position] : m_points) {
        // Only clearly bright pixels: above half of full white.
        if (key - previous > 381)
            m_points_for_dist_min.push_back(position);
        previous = key;
    }
}

void MaskImage::restart_rand_points() {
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
        const std::uint32_t r = std::uint32_t(rand_32()) % m_points.rbegin()->first;
        return m_points.upper_bound(r)->second;
    }
    const float limit = m_dist_min * m_dist_min;
    while (!m_points_for_dist_min.empty()) {
        const std::size_t k = std::uint32_t(rand_32()) % m_points_for_dist_min.size();
        const Position q = m_points_for_dist_min[k];
        // Used up whether or not it is accepted.
        m_points_for_dist_min[k] = m_points_for_dist_min.back();
        m_points_for_dist_min.pop_back();
        bool far_enough = true;
        for (const Position& g : m_given) {
            const int dx = q.x - g.x, dy = q.y - g.y;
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
