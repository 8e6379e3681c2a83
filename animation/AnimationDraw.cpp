// Drawing a posed animation through the display layer's textured triangles, its screen box,
// and the colour it has at a point (the hit test of animated buttons).
#include "animation/Animation.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <cstring>
#include <memory>

namespace tarvo::popcap::a3d {

namespace {

// Room in the shared buffer, and so the largest single chunk render_t can draw; a bigger chunk is
// skipped whole.
constexpr int max_batch_triangles = 5000;
// A batch that has grown past this is drawn before the next chunk is added, even if both look the
// same.
constexpr int batch_break_triangles = 1000;

// Shared by every animation: render_t is not reentrant (main thread only).
Sexy::TriangleVertex* batch_buffer() {
    // Allocated at the first call and reused afterwards: 5000 triangles of 3 vertices make 15000
    // entries.
    static std::unique_ptr<Sexy::TriangleVertex[]> buffer(
        new Sexy::TriangleVertex[std::size_t(max_batch_triangles) * 3]);
    return buffer.get();
}

Sexy::SexyMatrix4 to_sexy(const math::Matrix4<float>& m) {
    Sexy::SexyMatrix4 r;
    // A raw copy, so both matrix types must keep the same element type, size and order.
    std::memcpy(r.m, m.m, sizeof r.m);
    return r;
}

bool power_of_two_sides(const Sexy::Image* image) {
    if (!image || image->GetWidth() <= 0 || image->GetHeight() <= 0)
        return false;
    // A side is a power of two when rounding it up leaves it unchanged.
    return math::next_power_of_two(std::uint32_t(image->GetWidth())) ==
               std::uint32_t(image->GetWidth()) &&
           math::next_power_of_two(std::uint32_t(image->GetHeight())) ==
               std::uint32_t(image->GetHeight());
}

bool display_is_3d() {
    return Sexy::gSexyAppBase && Sexy::gSexyAppBase->mIs3D;
}

// The colour, draw mode and textures of one chunk under the draw colour; false to skip it.
struct ChunkState {
    Sexy::Color color;
    int draw_mode = 0;
    bool two_sided = false;
    Sexy::Image* first = nullptr;
    Sexy::Image* second = nullptr;

    // Chunks may share a draw call when all five fields agree, because flush sets the state once
    // for the whole batch.
    bool same(const ChunkState& o) const {
        return color == o.color && draw_mode == o.draw_mode && two_sided == o.two_sided &&
               first == o.first && second == o.second;
    }
};

// For mode_filter, -1 lets every material through; for draw_mode, -1 keeps the material's own
// mode. The state is filled in only when the result is true.
bool chunk_state(const Material& material, float chunk_alpha, int r, int g, int b, int a,
                 int draw_mode, int mode_filter, ChunkState& state) {
    if (mode_filter != -1 && mode_filter != material.draw_mode())
        return false;
    const double f = double(chunk_alpha * 255.0f);
    // A chunk alpha of 0.5 under a draw alpha of 255 gives 127.5, cut to 127. A result below 1
    // becomes 0 and the chunk is skipped; the negated test below turns away NaN as well.
    const double alpha = std::trunc(double(a) * f / 255.0);
    if (!(alpha > 0) || !material.first_map().texture())
        return false;
    const Sexy::Color& diffuse = material.diffuse_color();
    // Scales one channel by the other over 255, so 255 changes nothing: 128 under 128 gives 16384
    // / 255 = 64. The product is widened to 64 bits before the division.
    auto times = [](int material_channel, int draw_channel) {
        return int(std::int64_t(material_channel) * draw_channel / 255);
    };
    state.color = Sexy::Color(times(diffuse.m_red, r), times(diffuse.m_green, g),
                              times(diffuse.m_blue, b), alpha > 255 ? 255 : int(alpha));
    state.draw_mode = draw_mode != -1 ? draw_mode : material.draw_mode();
    state.two_sided = material.draw_flag();
    state.first = material.first_map().texture().get();
    state.second = material.second_map().texture().get();
    return true;
}

} // namespace

void Animation::render(Sexy::Graphics& g, const math::Matrix4<float>& transform, float t, int r,
                       int gr, int b, int a, int draw_mode, int mode_filter) {
    ProfileScope scope("a3d::Animation::render");
    if (m_render_untransformed)
        render_ut(g, transform, t, r, gr, b, a, draw_mode, mode_filter);
    else
        render_t(g, transform, t, r, gr, b, a, draw_mode, mode_filter);
}

void Animation::render(Sexy::Graphics& g, float x, float y, float t, float scale, int r, int gr,
                       int b, int a, int draw_mode) {
    // Points are row vectors, so the left matrix acts first: with scale 2 and x 5, a point at 10
    // lands at 25.
    const math::Matrix4<float> m =
        math::scaling_matrix(scale, scale, scale) * math::translation_matrix({x, y, 0});
    render(g, m, t, r, gr, b, a, draw_mode, -1);
}

void Animation::render_t(Sexy::Graphics& g, const math::Matrix4<float>& transform, float t, int r,
                         int gr, int b, int a, int draw_mode, int mode_filter) {
    ProfileScope scope("a3d::Animation::render_t");
    // Mode, colorizing and sidedness are put back at the end, since flush changes them on the
    // caller's graphics object.
    const int saved_mode = g.GetDrawMode();
    const bool saved_colorize = g.GetColorizeImages();
    const bool saved_two_sided = g.two_sided();
    g.SetColorizeImages(true);
    get_render_chunks(t);

    Sexy::TriangleVertex* buffer = batch_buffer();
    const Sexy::Image* dest = g.GetDestImage();
    const float dest_width = dest ? float(dest->GetWidth()) : 0;
    const float dest_height = dest ? float(dest->GetHeight()) : 0;
    int count = 0;
    // Starts inside out, so the first vertex sets all four sides.
    math::Rect box{1000000, 1000000, -1000000, -1000000};
    ChunkState previous;
    previous.color = Sexy::Color(-1, -1, -1, -1);
    previous.draw_mode = -1;

    // Draws the gathered triangles with the state in previous, unless their box misses the
    // destination image. Count and box are reset either way, so a batch out of view is simply
    // dropped.
    auto flush = [&] {
        if (box.x1 >= 0 && box.y1 >= 0 && box.x0 <= dest_width && box.y0 <= dest_height) {
            g.SetColor(previous.color);
            g.SetDrawMode(previous.draw_mode);
            g.set_two_sided(previous.two_sided);
            g.set_second_texture(previous.second);
            ProfileScope call("a3d::Animation::render.DrawTrianglesTex");
            g.DrawTrianglesTex(previous.first, buffer, count);
            g.set_second_texture(nullptr);
        }
        count = 0;
        box = {1000000, 1000000, -1000000, -1000000};
    };

    for (const RenderChunk& chunk : m_chunks) {
        const int triangles = int(chunk.vertices.size() / 3);
        if (triangles > max_batch_triangles || triangles == 0)
            continue;
        ChunkState state;
        if (!chunk_state(*chunk.material, chunk.alpha, r, gr, b, a, draw_mode, mode_filter, state))
            continue;
        // The batch is drawn first if the new chunk cannot join it. With 900 triangles waiting, a
        // chunk of 4200 would make 5100, over the limit of 5000. A texture whose sides are not
        // powers of two never shares a batch; testing previous.first is enough, as a chunk with
        // another texture fails same() anyway.
        if (count > 0 && (!power_of_two_sides(previous.first) || !state.same(previous) ||
                          count > batch_break_triangles || count + triangles > max_batch_triangles))
            flush();
        // Must follow the flush, which still draws with the old state.
        previous = state;
        ProfileScope copy("a3d::Animation::render.copy_triangles");
        for (std::size_t i = 0; i < std::size_t(triangles) * 3; ++i) {
            const Sexy::TriangleVertex& v = chunk.vertices[i];
            const math::Vector4<float> p = math::Vector4<float>(v.x, v.y, 0, 1) * transform;
            Sexy::TriangleVertex& out = buffer[std::size_t(count) * 3 + i];
            out = v;
            out.x = p.x;
            out.y = p.y;
            // The graphics translation counts for the visibility box alone; the vertices in the
            // buffer are stored without it.
            const float sx = p.x + g.m_trans_x, sy = p.y + g.m_trans_y;
            box.x0 = std::min(box.x0, sx);
            box.y0 = std::min(box.y0, sy);
            box.x1 = std::max(box.x1, sx);
            box.y1 = std::max(box.y1, sy);
        }
        count += triangles;
    }
    // The loop draws a batch when another chunk arrives, so the last one is still waiting here.
    if (count > 0)
        flush();
    g.set_two_sided(saved_two_sided);
    g.SetColorizeImages(saved_colorize);
    g.SetDrawMode(saved_mode);
    g.set_second_texture(nullptr);
}

void Animation::render_ut(Sexy::Graphics& g, const math::Matrix4<float>& transform, float t, int r,
                          int gr, int b, int a, int draw_mode, int mode_filter) {
    ProfileScope scope("a3d::Animation::render_ut");
    // Without the 3D display the screen-space pass stands in for the model-space one.
    if (!display_is_3d()) {
        render_t(g, transform, t, r, gr, b, a, draw_mode, mode_filter);
        return;
    }
    const int saved_mode = g.GetDrawMode();
    const bool saved_colorize = g.GetColorizeImages();
    const bool saved_two_sided = g.two_sided();
    g.SetColorizeImages(true);
    get_render_chunks_ut(t);
    if (m_current_camera) {
        g.set_projection_matrix(to_sexy(m_current_camera->projection_matrix()));
        g.set_view_matrix(to_sexy(transform * m_current_camera->view_matrix()));
    } else {
        // Without a camera, a 1024 by 768 view stands in. The transform works with y pointing
        // down, between two flips: the point (512, 384) becomes (512, -384), which is the centre
        // the view looks at.
        const math::Matrix4<float> flip = math::scaling_matrix(1, -1, 1);
        const math::Matrix4<float> look =
            math::look_at({512, -384, -10000}, {512, -384, 0}, {0, 1, 0});
        g.set_projection_matrix(to_sexy(math::orthographic(0, 1000000, 1024, 768)));
        g.set_view_matrix(to_sexy((flip * math::translation_matrix({-0.5f, -0.5f, 0}) * transform) *
                                  (flip * look)));
    }
    // No batching here: each chunk brings its own world and texture matrices, so it needs its own
    // draw call.
    for (const RenderChunkUT& chunk : m_chunks_ut) {
        ChunkState state;
        if (!chunk_state(*chunk.material, chunk.alpha, r, gr, b, a, draw_mode, mode_filter, state))
            continue;
        g.SetColor(state.color);
        g.SetDrawMode(state.draw_mode);
        g.set_two_sided(state.two_sided);
        g.set_second_texture(state.second);
        g.set_world_matrix(to_sexy(chunk.world));
        g.set_texture_matrix1(to_sexy(chunk.map1_matrix));
        g.set_texture_matrix2(to_sexy(chunk.map2_matrix));
        ProfileScope call("a3d::Animation::render.DrawTrianglesTex");
        g.DrawTrianglesTexUT(state.first, chunk.vertices.data(), int(chunk.vertices.size() / 3));
        g.SetDrawMode(saved_mode);
        g.set_second_texture(nullptr);
        g.set_two_sided(saved_two_sided);
    }
    g.SetColorizeImages(saved_colorize);
}

// The box is in the animation's own coordinates, before any drawing transform. Chunks without
// vertices leave it inside out, which get_pixel tests for.
math::Rect Animation::dimensions(float t) {
    ProfileScope scope("a3d::Animation::dimensions");
    get_render_chunks(t);
    if (m_chunks.empty())
        return {0, 0, 0, 0};
    math::Rect box{9999999, 9999999, -999999, -999999};
    for (const RenderChunk& chunk : m_chunks)
        for (const Sexy::TriangleVertex& v : chunk.vertices) {
            box.x0 = std::min(box.x0, v.x);
            box.y0 = std::min(box.y0, v.y);
            box.x1 = std::max(box.x1, v.x);
            box.y1 = std::max(box.y1, v.y);
        }
    return box;
}

std::uint32_t Animation::get_pixel(const math::Point2<float>& p, float t) {
    ProfileScope global("Animation::get_pixel() [global]", false, true);
    ProfileScope scope("a3d::Animation::get_pixel()");
    const math::Rect d = dimensions(t);
    if (d.x1 < d.x0 || d.y1 < d.y0)
        return 0;
    // The right and bottom edges are outside. A miss returns 0 before the cost of a render.
    if (!(d.x0 <= p.x && p.x < d.x1 && d.y0 <= p.y && p.y < d.y1))
        return 0;
    Sexy::MemoryImage image;
    image.Create(2, 2);
    // Clearing the first pixel is enough, as it is the one read back.
    image.GetBits()[0] = 0;
    image.BitsChanged();
    {
        // Moving the animation by -p puts the wanted point at pixel (0, 0): for p (30, 40) the
        // offset is (-30, -40). White at full alpha leaves the material colours as they are. The
        // block ends the graphics object's life before the bits are read.
        Sexy::Graphics g(&image);
        render(g, -p.x, -p.y, t, 1, 255, 255, 255, 255, -1);
    }
    return image.GetBits()[0];
}

} // namespace tarvo::popcap::a3d
