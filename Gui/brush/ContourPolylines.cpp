/*
 * Turns the shapes in an image's alpha into polylines and measures positions along them. A trace
 * reads the region's alphas once into an AlphaGrid, then repeats three stages until no seed is
 * left: find an unvisited inside pixel, walk the outline from it, and flood the rest of that shape
 * as visited. Length and position queries work on the rows and origin left by the latest trace, so
 * a trace has to come first. The alpha cutting at the end shares no state with this.
 */
#include "Gui/brush/ContourPolylines.h"

#include "logic/scene/ObjContours.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/DrawingFunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tarvo::game::gui {

namespace {

// Screen y grows downward; the tracer turns clockwise from its last direction.
const int directions[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// The alphas of the region's rectangle, read once; pixels outside the image are never inside.
class AlphaGrid {
public:
    AlphaGrid(const Sexy::Image& image, const math::RectI& rect, float threshold)
        : m_rect(rect), m_width(std::max(rect.right - rect.left, 0)),
          m_height(std::max(rect.bottom - rect.top, 0)), m_threshold(threshold),
          m_alpha(std::size_t(m_width) * std::size_t(m_height), 0) {
        // Clips the rectangle to the image before locking. With left -3, right 5 and an image 4
        // wide, columns 0 to 3 are read; columns -3 to -1 and 4 keep the filler alpha 0.
        const int x0 = std::max(rect.left, 0);
        const int y0 = std::max(rect.top, 0);
        const int x1 = std::min(rect.right, image.GetWidth());
        const int y1 = std::min(rect.bottom, image.GetHeight());
        if (x0 >= x1 || y0 >= y1)
            return;
        Sexy::Image::Lock lock(const_cast<Sexy::Image*>(&image),
                               Sexy::Rect(x0, y0, x1 - x0, y1 - y0), 1);
        if (!lock.m_pixels)
            return;
        for (int y = y0; y < y1; ++y) {
            // The pitch counts bytes, so the row offset is added to a byte pointer. The locked
            // area starts at (x0, y0), hence the subtractions here and in row[x - x0].
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                reinterpret_cast<const std::uint8_t*>(lock.m_pixels) +
                std::ptrdiff_t(y - y0) * lock.m_pitch);
            for (int x = x0; x < x1; ++x) {
                m_alpha[index(x, y)] = std::uint8_t(row[x - x0] >> 24);
            }
        }
        m_in_image_rect = {x0, y0, x1, y1};
    }

    bool contains(int x, int y) const {
        return x >= m_rect.left && x < m_rect.right && y >= m_rect.top && y < m_rect.bottom;
    }
    // Row-major from the rectangle's corner, without a range check: call contains first for a
    // neighbour that may lie outside. With left 10, top 5 and width 4, pixel (12, 6) gives 2 + 1 *
    // 4 = 6.
    std::size_t index(int x, int y) const {
        return std::size_t(x - m_rect.left) + std::size_t(y - m_rect.top) * std::size_t(m_width);
    }
    // Within the rectangle.
    bool inside(int x, int y) const {
        // The filler alpha 0 is not enough to keep pixels beyond the image out: a threshold of 0
        // would accept it. This test rejects them whatever the threshold.
        const bool in_image = x >= m_in_image_rect.left && x < m_in_image_rect.right &&
                              y >= m_in_image_rect.top && y < m_in_image_rect.bottom;
        return in_image && float(m_alpha[index(x, y)]) >= m_threshold;
    }
    std::size_t size() const { return m_alpha.size(); }
    const math::RectI& rect() const { return m_rect; }

private:
    math::RectI m_rect;
    int m_width;
    int m_height;
    float m_threshold;
    std::vector<std::uint8_t> m_alpha;
    math::RectI m_in_image_rect;
};

// The column order makes the seed the topmost pixel of its shape's leftmost column, so nothing of
// the shape lies to its left or directly above it. The walk relies on that when it starts looking
// upward.
std::tuple<bool, int, int> find_seed(const AlphaGrid& grid, const std::vector<bool>& visited) {
    const math::RectI& r = grid.rect();
    for (int x = r.left; x < r.right; ++x)
        for (int y = r.top; y < r.bottom; ++y)
            if (!visited[grid.index(x, y)] && grid.inside(x, y))
                return {true, x, y};
    return {false, 0, 0};
}

} // namespace

// The sides are widened before the product, so a large rectangle does not overflow int. A 10 by 5
// rectangle allows 200 steps; an inverted one allows 0.
std::size_t contour_step_limit(const math::RectI& rect) {
    const std::size_t w = std::size_t(std::max(rect.right - rect.left, 0));
    const std::size_t h = std::size_t(std::max(rect.bottom - rect.top, 0));
    return 4 * w * h;
}

// Neighbouring pixels, the usual case for traced rows, cost no square root: 0, 1 or the stored
// diagonal. Points further apart get the true distance, for example 5 for (0, 0) to (3, 4).
float contour_step_length(const math::Point2<int>& a, const math::Point2<int>& b) {
    static const float diagonal = float(std::sqrt(2.0));
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1)
        return dx == 0 && dy == 0 ? 0.0f : (dx == 0 || dy == 0 ? 1.0f : diagonal);
    return std::sqrt(float(dx) * float(dx) + float(dy) * float(dy));
}

std::tuple<bool, int, int> find_contour_seed(const Sexy::Image& image, const ImageRegion& region,
                                             const std::vector<bool>& visited, float factor) {
    const AlphaGrid grid(image, region.rect, visible_alpha_threshold(factor));
    // Too few flags would be indexed past their end, so the answer is "not found". Surplus flags
    // do no harm.
    if (visited.size() < grid.size())
        return {false, 0, 0};
    return find_seed(grid, visited);
}

void ContourPolylines::trace(const Sexy::Image& image, float factor, const ImageRegion& region) {
    trace_with_threshold(image, visible_alpha_threshold(factor), region);
}

void ContourPolylines::trace_with_threshold(const Sexy::Image& image, float threshold,
                                            const ImageRegion& region) {
    rows.clear();
    const math::RectI& r = region.rect;
    // Rows keep image positions; this offset moves them into the scene. With region origin (100,
    // 50) and left, top (8, 4) it is (92, 46), so pixel (10, 4) lands at (102, 50).
    origin = {float(region.origin.x - r.left), float(region.origin.y - r.top)};
    const AlphaGrid grid(image, r, threshold);
    std::vector<bool> visited(grid.size(), false);
    const std::size_t step_limit = contour_step_limit(r);
    std::vector<math::Point2<int>> stack;
    for (;;) {
        const auto [found, seed_x, seed_y] = find_seed(grid, visited);
        if (!found)
            return;
        rows.emplace_back();
        Row& row = rows.back();
        row.emplace_back(seed_x, seed_y);
        visited[grid.index(seed_x, seed_y)] = true;
        int start = 0;
        for (std::size_t step = 0; step < step_limit; ++step) {
            const math::Point2<int> p = row.back();
            bool moved = false;
            bool closed = false;
            for (int k = 0; k < 8; ++k) {
                const int d = (start + k) % 8;
                const math::Point2<int> c(p.x + directions[d][0], p.y + directions[d][1]);
                // Tested before the visited marks could matter: the walk ignores them, because a
                // thin shape is left over the pixels it was entered by. Three pixels in a line, 0
                // 1 2, give the row 0 1 2 1, and the step back to 0 closes it.
                if (c == row.front()) {
                    closed = true;
                    break;
                }
                if (grid.contains(c.x, c.y) && grid.inside(c.x, c.y)) {
                    row.push_back(c);
                    visited[grid.index(c.x, c.y)] = true;
                    // The way back is d + 4, so the next search starts just after it and tries the
                    // pixel just left last. After a step right (2) it starts at 7, up-left.
                    start = (d + 5) % 8;
                    moved = true;
                    break;
                }
            }
            // A lone pixel has no neighbour to move to and stays a row of one point, with length
            // 0.
            if (closed || !moved)
                break;
        }
        // Visit the whole shape so that the next seed lies in another one.
        stack.assign(row.begin(), row.end());
        // Spreads in the same eight directions as the walk, so shapes touching at a corner count
        // as one. The pixels around a hole are marked too, so a hole gets no row of its own.
        // Marking on push keeps a pixel from being stacked twice.
        while (!stack.empty()) {
            const math::Point2<int> p = stack.back();
            stack.pop_back();
            for (const auto& d : directions) {
                const int x = p.x + d[0];
                const int y = p.y + d[1];
                if (!grid.contains(x, y) || !grid.inside(x, y))
                    continue;
                const std::size_t i = grid.index(x, y);
                if (!visited[i]) {
                    visited[i] = true;
                    stack.emplace_back(x, y);
                }
            }
        }
    }
}

// The closing step is left out: a 2 by 2 square has four points and length 3.
float ContourPolylines::length(int row) const {
    if (row < 0 || std::size_t(row) >= rows.size())
        return 0;
    const Row& points = rows[std::size_t(row)];
    float sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        sum += contour_step_length(points[i - 1], points[i]);
    return sum;
}

math::Point2<float> ContourPolylines::point_at(int row, float distance) const {
    if (row < 0 || std::size_t(row) >= rows.size() || rows[std::size_t(row)].empty())
        return origin;
    const Row& points = rows[std::size_t(row)];
    float sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float before = sum;
        sum += contour_step_length(points[i - 1], points[i]);
        if (sum >= distance) {
            // Interpolates inside the step that reaches the distance. For (0, 0), (1, 0), (2, 1)
            // and distance 1.5, t is 0.5 / 1.414, about 0.354, giving (1.354, 0.354) plus the
            // origin. A step of no length would divide by zero and takes its end point instead.
            const float t = sum > before ? (distance - before) / (sum - before) : 1.0f;
            const math::Point2<int>& a = points[i - 1];
            const math::Point2<int>& b = points[i];
            return {origin.x + float(a.x) * (1 - t) + float(b.x) * t,
                    origin.y + float(a.y) * (1 - t) + float(b.y) * t};
        }
    }
    return {origin.x + float(points.back().x), origin.y + float(points.back().y)};
}

void cut_region_alpha(Sexy::MemoryImage& image, const math::Point2<int>& at,
                      Sexy::Image& region_picture) {
    const boost::shared_ptr<Sexy::MemoryImage> picture = lib::copy_to_memory_image(&region_picture);
    const std::uint32_t* cut = picture->GetBits();
    std::uint32_t* bits = image.GetBits();
    if (!cut || !bits)
        return;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const int pw = picture->GetWidth();
    const int ph = picture->GetHeight();
    for (int j = 0; j < ph; ++j) {
        for (int i = 0; i < pw; ++i) {
            // Summed in 64 bits, so a position near the int limits cannot wrap round into the
            // image.
            const std::int64_t x = std::int64_t(at.x) + i;
            const std::int64_t y = std::int64_t(at.y) + j;
            if (x < 0 || y < 0 || x >= width || y >= height)
                continue;
            std::uint32_t& pixel = bits[std::size_t(x) + std::size_t(y) * std::size_t(width)];
            const float keep =
                float(255 - int(cut[std::size_t(i) + std::size_t(j) * pw] >> 24)) / 255.0f;
            // Rounds to the nearest alpha. A cut alpha of 51 keeps 0.8, turning 200 into 160; a
            // cut alpha of 255 leaves 0.
            const int alpha = int(std::floor(0.5f + float(pixel >> 24) * keep));
            pixel = (std::uint32_t(alpha) << 24) | (pixel & 0x00FFFFFFu);
        }
    }
    // The pixels were written directly through the pointer, so the image has to be told that they
    // changed.
    image.BitsChanged();
}

} // namespace tarvo::game::gui
