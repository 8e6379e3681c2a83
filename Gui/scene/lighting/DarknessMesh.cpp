/*
 * Darkens a rectangle with grids of coloured points multiplied over the scene. Light pictures are
 * first reduced to one pixel per grid point and cached by path and position, then blitted into a
 * mesh's small colour image; draw() copies those colours to the grid and paints it. A counter that
 * rises with each draw ties this together: it marks which meshes have new colours and which cached
 * samples are still in use. configure() must come first, as blit() and draw() do nothing before
 * it.
 */
#include "Gui/scene/lighting/DarknessMesh.h"

#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarvo::game::gui {

namespace {

boost::shared_ptr<Sexy::MemoryImage> new_image(int width, int height) {
    auto image = boost::make_shared<Sexy::MemoryImage>();
    image->Create(width, height);
    image->SetImageMode(true, true);
    return image;
}

void blit_image(Sexy::MemoryImage& to, Sexy::MemoryImage& from, int x, int y,
                const Sexy::Color& colour, bool mirror, int draw_mode) {
    const Sexy::Rect source(0, 0, from.GetWidth(), from.GetHeight());
    if (mirror)
        to.BltMirror(&from, x, y, source, colour, draw_mode);
    else
        to.Blt(&from, x, y, source, colour, draw_mode);
}

} // namespace

DarknessMesh::DarknessMesh() = default;
DarknessMesh::~DarknessMesh() = default;

// Calling it again with the same values returns early and keeps the cache. A change drops every
// sample, since each was taken at the old grid's points.
void DarknessMesh::configure(const math::RectI& rect, const math::Point2<int>& step) {
    if (m_configured && rect.left == m_rect.left && rect.top == m_rect.top &&
        rect.right == m_rect.right && rect.bottom == m_rect.bottom && step.x == m_step.x &&
        step.y == m_step.y)
        return;
    m_configured = true;
    m_rect = rect;
    m_step = math::Point2<int>(std::max(1, step.x), std::max(1, step.y));
    m_cache.clear();
    m_counter = 0;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // Points, not cells: a width of 800 with a step of 10 gives 81. At least 2 each way leave one
    // cell to draw.
    const int cols = std::max(w / m_step.x + 1, 2);
    const int rows = std::max(h / m_step.y + 1, 2);
    for (Mesh& mesh : m_meshes) {
        mesh.triangles.set(math::PointF(float(w), float(h)), unsigned(cols), unsigned(rows));
        mesh.triangles.set_position(math::PointF(float(rect.left), float(rect.top)));
        // One pixel stands for one grid point, so blitting into this image lights the points
        // directly.
        mesh.colours = new_image(cols, rows);
        // Equal marks mean that nothing waits to be uploaded, and lying one behind the counter
        // makes the first blit differ.
        mesh.generation = mesh.uploaded = m_counter - 1;
    }
    // Plain white texture for the triangles, so that their colour comes from the points alone. It
    // does not depend on the grid and is made once.
    if (!m_white) {
        m_white = new_image(2, 2);
        std::fill_n(m_white->GetBits(), 4, 0xFFFFFFFFu);
        m_white->BitsChanged();
    }
}

// Gives the picture's colour for one grid point. The exact way reads a single pixel; the other
// averages a block one step wide and high around it, so that details between the points still
// count.
std::uint32_t DarknessMesh::sample(Sexy::MemoryImage& image, int u, int v, bool exact) const {
    const int w = image.GetWidth(), h = image.GetHeight();
    const std::uint32_t* bits = image.GetBits();
    if (!bits)
        return 0;
    if (exact) {
        // A grid point may lie right on the far edge, where u equals the width; it takes the last
        // pixel instead of none.
        if (u == w)
            u = w - 1;
        if (v == h)
            v = h - 1;
        if (u < 0 || v < 0 || u >= w || v >= h)
            return 0;
        return bits[std::size_t(v) * std::size_t(w) + std::size_t(u)];
    }
    const int sx = m_step.x, sy = m_step.y;
    // The block keeps its full step for odd sizes too: with a step of 5 and u = 20 it covers 18 to
    // 22. At the border it is cut, and the mean is taken over the pixels that remain.
    const int x0 = std::max(u - sx / 2, 0), x1 = std::min(u + sx - sx / 2, w);
    const int y0 = std::max(v - sy / 2, 0), y1 = std::min(v + sy - sy / 2, h);
    if (x0 >= x1 || y0 >= y1)
        return 0;
    std::uint64_t sum[4] = {0, 0, 0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = bits[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            // The four bytes are summed apart, so that no channel carries into the next.
            for (int c = 0; c < 4; ++c)
                sum[c] += (p >> (8 * c)) & 255u;
        }
    const std::uint64_t n = std::uint64_t(x1 - x0) * std::uint64_t(y1 - y0);
    std::uint32_t mean = 0;
    for (int c = 0; c < 4; ++c)
        mean |= std::uint32_t(sum[c] / n) << (8 * c);
    return mean;
}

void DarknessMesh::blit(int mesh, Sexy::MemoryImage& image, const math::Point2<int>& position,
                        const Sexy::Color& colour, bool mirror, int draw_mode) {
    // The path is the cache's key: a picture without one cannot be told apart.
    if (image.m_file_path.empty() || !m_configured)
        return;
    Mesh& target = m_meshes[mesh];
    Sample& sample = m_cache[image.m_file_path][position];
    if (!sample.image) {
        const math::Rect box(float(position.x), float(position.y),
                             float(position.x + image.GetWidth()),
                             float(position.y + image.GetHeight()));
        const math::RectI range = target.triangles.points_in_box(box);
        if (range.right <= range.left || range.bottom <= range.top) {
            // Looking the sample up has already created an empty entry. It is removed when no grid
            // point lies under the picture, and sample must not be used after that.
            m_cache[image.m_file_path].erase(position);
            return;
        }
        sample.image = new_image(range.right - range.left, range.bottom - range.top);
        std::uint32_t* bits = sample.image->GetBits();
        const int sw = range.right - range.left;
        for (int j = range.top; j < range.bottom; ++j)
            for (int i = range.left; i < range.right; ++i) {
                // The grid point is turned into a pixel of the picture by taking off the picture's
                // position.
                const math::PointF p = target.triangles.point_position(unsigned(i), unsigned(j));
                bits[std::size_t(j - range.top) * std::size_t(sw) + std::size_t(i - range.left)] =
                    this->sample(image, int(p.x - float(position.x)), int(p.y - float(position.y)),
                                 mesh == torch);
            }
        sample.image->BitsChanged();
        sample.x0 = range.left;
        sample.y0 = range.top;
    }
    // Marks the mesh as changed and the sample as used in this round. Colour and mirroring are
    // applied in the blit below, so one cached sample serves even when they change.
    target.generation = m_counter;
    sample.used[mesh] = m_counter;
    blit_image(*target.colours, *sample.image, sample.x0, sample.y0, colour, mirror, draw_mode);
}

void DarknessMesh::draw(Sexy::Graphics& g, int mesh) {
    if (!m_configured)
        return;
    Mesh& target = m_meshes[mesh];
    ImageRegularTriangles& grid = target.triangles;
    // Uploads only after a blit or a copy, and only while image and grid have the same number of
    // points; otherwise the grid keeps its former colours.
    if (target.generation != target.uploaded && target.colours &&
        unsigned(target.colours->GetWidth()) == grid.points_by_x() &&
        unsigned(target.colours->GetHeight()) == grid.points_by_y()) {
        const std::uint32_t* bits = target.colours->GetBits();
        for (unsigned j = 0; j < grid.points_by_y(); ++j)
            for (unsigned i = 0; i < grid.points_by_x(); ++i)
                grid.set_point_color(i, j, bits[std::size_t(j) * grid.points_by_x() + i]);
        target.uploaded = target.generation;
    }
    // The caller's draw mode is put back afterwards, since multiplying is meant for this mesh
    // only.
    const int mode = g.GetDrawMode();
    g.SetDrawMode(Sexy::Graphics::DRAWMODE_MULTIPLY);
    g.DrawTrianglesTex(m_white.get(), grid.triangles(), int(grid.triangle_count()));
    g.SetDrawMode(mode);
    for (auto& by_path : m_cache)
        for (auto entry = by_path.second.begin(); entry != by_path.second.end();) {
            const Sample& s = entry->second;
            // A sample stays while it belongs to the latest round of either mesh. A mesh that gets
            // no new blits keeps its generation, and so its samples too.
            if (s.used[0] == m_meshes[0].generation || s.used[1] == m_meshes[1].generation)
                ++entry;
            else
                entry = by_path.second.erase(entry);
        }
    // Must rise after the upload: the next blit then carries a number different from uploaded and
    // is not taken for colours already shown.
    ++m_counter;
}

// Copies the colours and not the cached samples. The new generation makes the next draw of the
// receiving mesh upload them.
void DarknessMesh::copy_mesh(int to, int from) {
    m_meshes[to].generation = m_counter;
    Sexy::MemoryImage* a = m_meshes[to].colours.get();
    Sexy::MemoryImage* b = m_meshes[from].colours.get();
    if (a && b && a->GetWidth() == b->GetWidth() && a->GetHeight() == b->GetHeight()) {
        std::copy_n(b->GetBits(), std::size_t(b->GetWidth()) * std::size_t(b->GetHeight()),
                    a->GetBits());
        a->BitsChanged();
    }
}

} // namespace tarvo::game::gui
