#pragma once
// The 3D path's light map as two coarse grids of coloured triangles (the darkness, and the
// darkness with the torch): one colour per grid point instead of a full picture, much cheaper to
// compose. Each (picture, position) pair is sampled onto the grid once and kept while a grid
// still uses it.
#include "base/util/Math.h"
#include "support/ImageRegularTriangles.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace Sexy {
class Color;
class Graphics;
class MemoryImage;
} // namespace Sexy

namespace tarvo::game::gui {

class DarknessMesh {
public:
    static constexpr int darkness = 0;
    static constexpr int torch = 1;

    DarknessMesh();
    ~DarknessMesh();

    // Nothing when both are as before; else the grids start over, white.
    void configure(const math::RectI& rect, const math::Point2<int>& step);
    bool is_configured() const { return m_configured; }
    // exact (the torch grid): the pixel under the point; else the mean of the point's cell.
    // Outside the picture: 0.
    std::uint32_t sample(Sexy::MemoryImage& image, int u, int v, bool exact) const;
    // The picture's samples laid into that grid's colours with the colour and draw mode.
    void blit(int mesh, Sexy::MemoryImage& image, const math::Point2<int>& position,
              const Sexy::Color& colour, bool mirror, int draw_mode);
    // Multiplies what g holds by that grid.
    void draw(Sexy::Graphics& g, int mesh);
    void copy_mesh(int to, int from);
    // One pixel per grid point.
    Sexy::MemoryImage* colours(int mesh) const { return m_meshes[mesh].colours.get(); }

private:
    struct Mesh {
        ImageRegularTriangles triangles;
        boost::shared_ptr<Sexy::MemoryImage> colours;
        std::uint32_t generation = 0;
        std::uint32_t uploaded = 0;
    };
    struct Sample {
        boost::shared_ptr<Sexy::MemoryImage> image;
        int x0 = 0;
        int y0 = 0;
        std::uint32_t used[2] = {0, 0};
    };
    struct PointLess {
        bool operator()(const math::Point2<int>& a, const math::Point2<int>& b) const {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        }
    };

    bool m_configured = false;
    math::RectI m_rect;
    math::Point2<int> m_step;
    boost::shared_ptr<Sexy::MemoryImage> m_white;
    std::map<std::string, std::map<math::Point2<int>, Sample, PointLess>> m_cache;
    Mesh m_meshes[2];
    std::uint32_t m_counter = 0;
};

} // namespace tarvo::game::gui
