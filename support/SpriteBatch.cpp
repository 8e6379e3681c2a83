/*
 * Draws stored sprites as textured triangles, two for each sprite. add copies a sprite into the
 * batch; draw gathers neighbours with the same image into groups, and for each group build fills
 * two process-wide buffers, one for normal and one for additive sprites, which are then submitted.
 * Groups keep the order of adding, but inside a group the normal sprites come before the additive
 * ones.
 */
#include "support/SpriteBatch.h"

#include "animation/AnimationData.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/TriangleVertex.h"
#include "popcap/gui/AnimationSpot.h"

#include <vector>

using tarvo::math::PointF;

namespace {

// The triangle buffers every batch of the process shares; they only grow.
struct TriangleBuffer {
    std::vector<Sexy::TriangleVertex> vertices; // three per triangle
    int count = 0;
};
TriangleBuffer g_normal;
TriangleBuffer g_additive;

// Both buffers get room for the whole group, since its sprites may all land in either one: 10
// sprites need 20 triangles, 60 vertices in each. Growing discards the contents, so this must run
// before the first build of a group.
void make_room(std::size_t triangles) {
    if (g_normal.vertices.size() >= triangles * 3 && g_additive.vertices.size() >= triangles * 3)
        return;
    // z 0, rhw 1 and colour 0 come with the default vertex.
    g_normal.vertices.assign(triangles * 3, Sexy::TriangleVertex());
    g_additive.vertices.assign(triangles * 3, Sexy::TriangleVertex());
}

void put(Sexy::TriangleVertex& v, float x, float y, float u, float t, std::uint32_t color) {
    v.x = x;
    v.y = y;
    v.u = u;
    v.v = t;
    v.color = color;
}

void build(const BatchSprite& s) {
    const float w = float(s.image->GetWidth());
    const float h = float(s.image->GetHeight());
    // Texture coordinates are fractions of the image: a cel starting at pixel 64 of a 256 wide
    // image gets 0.25.
    const float ul = s.source.x0 / w, vt = s.source.y0 / h;
    const float ur = s.source.x1 / w, vb = s.source.y1 / h;
    tarvo::math::Rect d(s.position.x, s.position.y, s.position.x + s.source.size().x,
                        s.position.y + s.source.size().y);
    // A cel 100 wide at x 50 with scale 2 keeps its middle at 100 and spans 0 to 200.
    if (s.scale != 1)
        d.scale_about(s.scale, PointF((d.x0 + d.x1) / 2, (d.y0 + d.y1) / 2));
    TriangleBuffer& buffer = s.additive ? g_additive : g_normal;
    Sexy::TriangleVertex* v = &buffer.vertices[std::size_t(buffer.count) * 3];
    // Alpha goes into the top byte over white, so 128 gives 0x80FFFFFF; full alpha uses 0, the
    // default vertex's colour. Only the low eight bits count, so 256 would act as 0.
    const std::uint32_t color =
        s.alpha != 255 ? (std::uint32_t(s.alpha & 0xFF) << 24) | 0xFFFFFFu : 0;
    PointF c00(d.x0, d.y0), c10(d.x1, d.y0), c01(d.x0, d.y1), c11(d.x1, d.y1);
    if (s.angle != 0) {
        // The rectangle is already scaled here, so the pivot's offset is scaled too and stays on
        // the same spot of the picture.
        const PointF centre(d.x0 + s.scale * s.centre.x, d.y0 + s.scale * s.centre.y);
        c00 = tarvo::math::rotate_point(c00, centre, s.angle);
        c10 = tarvo::math::rotate_point(c10, centre, s.angle);
        c01 = tarvo::math::rotate_point(c01, centre, s.angle);
        c11 = tarvo::math::rotate_point(c11, centre, s.angle);
    }
    put(v[0], c00.x, c00.y, ul, vt, color);
    put(v[1], c10.x, c10.y, ur, vt, color);
    put(v[2], c01.x, c01.y, ul, vb, color);
    // The second triangle shares the diagonal from c10 to c01 with the first.
    put(v[3], c10.x, c10.y, ur, vt, color);
    put(v[4], c01.x, c01.y, ul, vb, color);
    put(v[5], c11.x, c11.y, ur, vb, color);
    buffer.count += 2;
}

} // namespace

void BatchSprite::from_animation_spot(const tarvo::popcap::AnimationSpot& spot) {
    if (!spot.image())
        return;
    // The sprite now holds a bare pointer, so something else must keep the image alive until the
    // batch is drawn.
    owner.reset();
    image = spot.image();
    tarvo::math::Point2<int> offset;
    if (const auto& data = spot.animation_data())
        offset = data->frame(std::uint32_t(spot.current_frame())).m_offset;
    const Sexy::Rect& cel = spot.source_rect();
    source = tarvo::math::Rect::from_xywh(cel.m_x, cel.m_y, cel.m_width, cel.m_height);
    const PointF p = spot.float_position();
    position = PointF(p.x + float(offset.x), p.y + float(offset.y));
    if (spot.angle() != 0) {
        centre = PointF(source.size().x / 2, source.size().y / 2);
        angle = spot.angle();
    }
    if (spot.scale() != 1)
        scale = spot.scale();
    if (spot.alpha() != 1)
        alpha = int(spot.alpha() * 255);
    if (spot.additive())
        additive = true;
}

struct SpriteBatch::Impl {
    struct Group {
        Sexy::Image* image;
        // These point into the batch's own sprite list, which add may move and clear empties; draw
        // rebuilds the groups before reading them.
        std::vector<const BatchSprite*> sprites;
    };
    std::vector<BatchSprite> sprites;
    std::vector<Group> groups;
};

SpriteBatch::SpriteBatch() : m(new Impl) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
SpriteBatch::~SpriteBatch() = default;

void SpriteBatch::reserve(std::size_t count) {
    m->sprites.reserve(count);
}

void SpriteBatch::add(const BatchSprite& sprite) {
    m->sprites.push_back(sprite);
}

void SpriteBatch::clear() {
    m->sprites.clear();
}

std::size_t SpriteBatch::size() const {
    return m->sprites.size();
}

void SpriteBatch::draw(Sexy::Graphics& g) {
    m->groups.clear();
    Sexy::Image* last = nullptr;
    for (const BatchSprite& s : m->sprites) {
        if (!s.image)
            continue;
        // Only neighbours are joined: images A, A, B, A make three groups, so the last A still
        // lands on top of B.
        if (m->groups.empty() || s.image != last) {
            m->groups.push_back(Impl::Group{s.image, {}});
            m->groups.back().sprites.reserve(m->sprites.size());
            last = s.image;
        }
        m->groups.back().sprites.push_back(&s);
    }
    for (const Impl::Group& group : m->groups) {
        make_room(group.sprites.size() * 2);
        // build appends at these counts, so they restart with each group.
        g_normal.count = g_additive.count = 0;
        for (const BatchSprite* s : group.sprites)
            build(*s);
        if (g_normal.count > 0)
            g.DrawTrianglesTex(group.image, g_normal.vertices.data(), g_normal.count);
        if (g_additive.count > 0) {
            // Normal triangles use whatever mode the context has; the additive mode is set for one
            // call and then put back for the caller.
            const int mode = g.GetDrawMode();
            g.SetDrawMode(1);
            g.DrawTrianglesTex(group.image, g_additive.vertices.data(), g_additive.count);
            g.SetDrawMode(mode);
        }
    }
}
