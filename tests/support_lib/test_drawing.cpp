// Plane geometry, the sprite batch against a recording target and filled from animation
// spots, and perspective quads drawn into memory images.
#include "support/Geometry.h"
#include "support/PerspectiveQuad.h"
#include "support/SpriteBatch.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/gui/AnimationSpot.h"
#include "tests/support/Paths.h"
#include "tests/support/Pixels.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tarvo::test {
namespace {

using math::Line;
using math::PointF;
using math::Rect;

TEST(Geometry, IntersectionsAndTransforms) {
    // A marker value: after the two failed calls it must still be there, since a failed
    // intersection leaves the output alone.
    PointF out(-7, -7);
    // A line is a point followed by a direction. Directions (1, 1) and (2, 2) are parallel
    // whatever their lengths.
    EXPECT_FALSE(math::intersect_lines(Line{0, 0, 1, 1}, Line{0, 1, 2, 2}, out));
    // These directions differ by only 1e-7, which already counts as parallel. Dividing by so small
    // a determinant would throw the crossing point far away.
    EXPECT_FALSE(math::intersect_lines(Line{0, 0, 1, 0}, Line{0, 1, 1, 1e-7f}, out));
    EXPECT_EQ(out, PointF(-7, -7));
    ASSERT_TRUE(math::intersect_lines(Line{0, 0, 1, 0}, Line{3, -5, 0, 1}, out));
    EXPECT_FLOAT_EQ(out.x, 3);
    EXPECT_FLOAT_EQ(out.y, 0);
    // At one end of the segment counts; just beyond it does not.
    EXPECT_TRUE(math::intersect_segment_line(Rect(0, 0, 10, 0), Line{10, -1, 0, 1}, out));
    // The segment runs from the Rect's first corner to its second, here (0, 0) to (10, 0). The
    // upright line at x = 10.1 misses its end by 0.1.
    EXPECT_FALSE(math::intersect_segment_line(Rect(0, 0, 10, 0), Line{10.1f, -1, 0, 1}, out));
    // The point lies (1, 0) from the pivot. A quarter turn makes that (0, 1), which gives (1, 1).
    const PointF turned = math::rotate_point(PointF(2, 0), PointF(1, 0), float(M_PI / 2));
    EXPECT_NEAR(turned.x, 1, 1e-5);
    EXPECT_NEAR(turned.y, 1, 1e-5); // clockwise on a y-down screen
    // A negative exponent gives the reciprocal: 1 / (2 x 2) = 0.25.
    EXPECT_FLOAT_EQ(math::pow(2, -2), 0.25f);
    EXPECT_FLOAT_EQ(math::pow(5, 0), 1);
    EXPECT_FLOAT_EQ(math::pow(3, 3), 27);
    Rect r(0, 0, 4, 2);
    // Each edge moves away from the fixed point: x0 = 2 + (0 - 2) x 2 = -2 and y1 = 1 + (2 - 1) x
    // 2 = 3.
    r.scale_about(2, PointF(2, 1));
    EXPECT_FLOAT_EQ(r.x0, -2);
    EXPECT_FLOAT_EQ(r.y1, 3);
    const ColorArgbF c = ColorArgbF::from_argb(0x80FF4001u);
    EXPECT_EQ(c.alpha, 128);
    EXPECT_EQ(c.red, 255);
    EXPECT_EQ(c.green, 64);
    EXPECT_EQ(c.blue, 1);
}

// Keeps every triangle call it gets instead of drawing.
class RecordingImage : public Sexy::MemoryImage {
public:
    struct Call {
        Sexy::Image* texture;
        std::vector<Sexy::TriangleVertex> vertices;
        int mode;
    };
    // The count is in triangles, so 3 x n vertices are read. They are copied, which keeps the
    // record valid whatever the caller does with its array afterwards.
    void BltTrianglesTex(Sexy::Image* texture, const Sexy::TriangleVertex* vertices, int n,
                         const Sexy::Rect&, const Sexy::Color&, int mode, float, float,
                         bool) override {
        calls.push_back(
            Call{texture, std::vector<Sexy::TriangleVertex>(vertices, vertices + 3 * n), mode});
    }
    std::vector<Call> calls;
};

// The source is always a 4 by 4 cel. On an 8 pixel image that is half the texture, on a 4 pixel
// image all of it.
BatchSprite sprite(Sexy::Image* image, float x, float y) {
    BatchSprite s;
    s.image = image;
    s.source = Rect(0, 0, 4, 4);
    s.position = PointF(x, y);
    return s;
}

TEST(SpriteBatch, OneCallPerImageRunAndMode) {
    auto a = make_image(8, 8);
    auto b = make_image(4, 4);
    RecordingImage target;
    target.Create(64, 64);
    Sexy::Graphics g(&target);
    SpriteBatch batch;
    // Neither an empty batch nor a sprite without an image may reach the target.
    batch.draw(g);
    BatchSprite none = sprite(nullptr, 0, 0);
    batch.add(none);
    batch.draw(g);
    EXPECT_TRUE(target.calls.empty());

    // Drawing does not empty the batch, so the sprite without an image is removed before the real
    // ones go in.
    batch.clear();
    BatchSprite translucent = sprite(a.get(), 0, 0);
    translucent.alpha = 128;
    batch.add(translucent);
    BatchSprite glow = sprite(a.get(), 10, 0);
    glow.additive = true;
    batch.add(glow);
    batch.add(sprite(a.get(), 20, 0)); // opaque after a translucent one
    batch.add(sprite(b.get(), 0, 10));
    batch.add(sprite(a.get(), 0, 20));
    batch.draw(g);
    // The first three sprites share image A and form one run. Its two normal sprites go out
    // together as 2 x 6 = 12 vertices, then the additive one as 6, so the glow is drawn after the
    // opaque sprite that was added later. The last A is not merged with the first run, because B
    // lies between them and the order across images has to hold.
    ASSERT_EQ(target.calls.size(), 4u); // A (normal, additive), B, A
    EXPECT_EQ(target.calls[0].texture, a.get());
    EXPECT_EQ(target.calls[0].mode, 0);
    EXPECT_EQ(target.calls[0].vertices.size(), 12u);
    EXPECT_EQ(target.calls[1].texture, a.get());
    EXPECT_EQ(target.calls[1].mode, 1);
    EXPECT_EQ(target.calls[1].vertices.size(), 6u);
    EXPECT_EQ(target.calls[2].texture, b.get());
    EXPECT_EQ(target.calls[3].texture, a.get());
    // The additive call must not leave its mode behind in the caller's Graphics.
    EXPECT_EQ(g.GetDrawMode(), 0);

    const auto& first = target.calls[0].vertices;
    // Alpha 128 becomes 0x80 over white. The opaque sprite, whose vertices start at index 6, sends
    // colour 0 instead of 0xFFFFFFFF.
    EXPECT_EQ(first[0].color, 0x80FFFFFFu);
    EXPECT_EQ(first[6].color, 0u);
    // The cel 0..4 of an 8-pixel image: texture 0 to 0.5.
    EXPECT_FLOAT_EQ(first[1].u, 0.5f);
    // Six vertices per sprite: index 6 is the second sprite's first corner and 11 its opposite
    // one, at 20 + 4 across and 0 + 4 down.
    EXPECT_FLOAT_EQ(first[6].x, 20);
    EXPECT_FLOAT_EQ(first[11].x, 24);
    EXPECT_FLOAT_EQ(first[11].y, 4);
    EXPECT_FLOAT_EQ(target.calls[2].vertices[5].u, 1);
}

TEST(SpriteBatch, ScaleAndRotation) {
    auto a = make_image(4, 4);
    RecordingImage target;
    target.Create(64, 64);
    Sexy::Graphics g(&target);
    SpriteBatch batch;
    BatchSprite s = sprite(a.get(), 10, 10);
    s.centre = PointF(100, 100); // ignored without an angle
    s.scale = 2;
    batch.add(s);
    BatchSprite r = sprite(a.get(), 0, 0);
    r.centre = PointF(2, 2);
    r.angle = float(M_PI);
    batch.add(r);
    batch.draw(g);
    // Both sprites have the same image and mode, so they share one call: vertices 0 to 5 are the
    // scaled one, 6 to 11 the turned one.
    ASSERT_EQ(target.calls.size(), 1u);
    const auto& v = target.calls[0].vertices;
    // Scaling keeps the cel's middle in place. A 4 pixel cel at 10 has its middle at 12, and twice
    // the size reaches from 12 - 4 = 8 to 12 + 4 = 16.
    EXPECT_FLOAT_EQ(v[0].x, 8);
    EXPECT_FLOAT_EQ(v[5].x, 16);
    EXPECT_FLOAT_EQ(v[5].y, 16);
    // Half a turn about the cel's centre swaps its corners.
    EXPECT_NEAR(v[6].x, 4, 1e-4);
    EXPECT_NEAR(v[6].y, 4, 1e-4);
    EXPECT_NEAR(v[11].x, 0, 1e-4);
    // Vertex 9 opens the second triangle on the corner that vertex 7 holds in the first, so both
    // must get the same turned position or the sprite would split along its diagonal.
    EXPECT_NEAR(v[9].x, v[7].x, 1e-6);
}

// A spot on a two-frame sheet whose layout is put into the skin's table by hand. The time is
// chosen so that the second, trimmed frame is current.
class SpriteFromSpot : public SpotSkin {
protected:
    void SetUp() override {
        make_skins("<ui/>");
        // Two trimmed frames of a 30 by 10 cell; the second sits 3, 5 into its cell.
        auto layout = boost::make_shared<popcap::AnimationOptimizedData>();
        popcap::AnimationFrame f;
        f.m_rect = math::RectI{0, 0, 20, 10};
        layout->add_frame(f);
        f.m_offset = {3, 5};
        f.m_rect = math::RectI{20, 0, 36, 8};
        layout->add_frame(f);
        layout->set_frame_size(30, 10);
        layouts.layouts[sheet.get()] = layout;
        spot.set_image(sheet.get());
        // Two frames in 0.2 give each 0.1, so time 0.15 falls into the second frame.
        spot.set_play_time(0.2f);
        spot.set_float_position(10.5f, 20);
        spot.set_time(0.15f);
    }
    // Declared before the spot, which holds a raw pointer to it: members are destroyed in reverse
    // order, so the sheet outlives the spot.
    std::unique_ptr<Sexy::MemoryImage> sheet = make_image(40, 10);
    popcap::AnimationSpot spot;
};

TEST_F(SpriteFromSpot, TheCurrentFrameWhereTheSpotDrawsIt) {
    spot.set_angle(0.5f);
    spot.set_scale(2);
    spot.set_alpha(0.5f);
    spot.set_additive(true);
    BatchSprite s;
    // A placeholder owner. Filling from a spot must drop it, as the sprite then points at the
    // spot's image without owning it, and the caller has to keep that image alive.
    s.owner = boost::shared_ptr<Sexy::Image>(make_image(1, 1));
    s.from_animation_spot(spot);
    EXPECT_FALSE(s.owner);
    EXPECT_EQ(s.image, sheet.get());
    EXPECT_EQ(s.source.x0, 20);
    EXPECT_EQ(s.source.y0, 0);
    EXPECT_EQ(s.source.x1, 36);
    EXPECT_EQ(s.source.y1, 8);
    // The spot's position plus the frame's offset in its cell: 10.5 + 3 and 20 + 5.
    EXPECT_EQ(s.position, PointF(13.5f, 25));
    // Half of the trimmed frame, 16 by 8, and not of the 30 by 10 cell.
    EXPECT_EQ(s.centre, PointF(8, 4));
    EXPECT_FLOAT_EQ(s.angle, 0.5f);
    EXPECT_FLOAT_EQ(s.scale, 2);
    // Half alpha becomes 128, not 127.
    EXPECT_EQ(s.alpha, 128);
    EXPECT_TRUE(s.additive);
}

TEST_F(SpriteFromSpot, NeutralSettingsAndMissingPartsLeaveTheSprite) {
    // Every setting starts away from its default, so any write would be seen. A spot without
    // angle, scaling, translucency or additive drawing writes none of them, which means a reused
    // sprite keeps its old values and a fresh one is needed for neutral ones.
    BatchSprite s;
    s.centre = PointF(1, 2);
    s.angle = 3;
    s.scale = 4;
    s.alpha = 5;
    s.additive = true;
    BatchSprite filled = s;
    filled.from_animation_spot(spot);
    EXPECT_EQ(filled.position, PointF(13.5f, 25));
    EXPECT_EQ(filled.centre, s.centre);
    EXPECT_EQ(filled.angle, s.angle);
    EXPECT_EQ(filled.scale, s.scale);
    EXPECT_EQ(filled.alpha, s.alpha);
    // The spot can switch the flag on but does not switch it off.
    EXPECT_TRUE(filled.additive);

    // A spot without an image stops the filling before anything is written, the position included.
    popcap::AnimationSpot blank;
    BatchSprite untouched = s;
    untouched.from_animation_spot(blank);
    EXPECT_EQ(untouched.image, nullptr);
    EXPECT_EQ(untouched.position, s.position);

    // An image the skin gives no frame layout for: no frame offset.
    popcap::set_skin_animations(nullptr);
    popcap::AnimationSpot plain;
    plain.set_image(sheet.get());
    plain.set_float_position(4, 6);
    BatchSprite p;
    p.from_animation_spot(plain);
    EXPECT_EQ(p.image, sheet.get());
    EXPECT_EQ(p.position, PointF(4, 6));
}

// Corner i gets texture corner i, in the order (0, 0), (1, 0), (1, 1), (0, 1). The points must be
// passed in that same order or the picture is mirrored or twisted.
TexturedQuad quad(PointF c0, PointF c1, PointF c2, PointF c3) {
    TexturedQuad q;
    const PointF c[4] = {c0, c1, c2, c3};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        q.v[i].x = c[i].x;
        q.v[i].y = c[i].y;
        q.v[i].u = uv[i][0];
        q.v[i].v = uv[i][1];
    }
    return q;
}

TEST(PerspectiveQuad, QuadConventions) {
    const TexturedQuad q = quad({0, 0}, {40, 0}, {40, 10}, {0, 10});
    EXPECT_TRUE(q.is_rectangle());
    // Edges 0 and 2 are both 40 long; the tie goes to the lower index.
    EXPECT_EQ(q.longest_edge(), 0);
    EXPECT_FLOAT_EQ(q.edge(1).x0, 40); // from corner 2 to corner 1
    EXPECT_FLOAT_EQ(q.edge(1).y0, 10);
    // Edge 3 closes the quad from the last corner to the first. The order of the two corners given
    // does not matter.
    EXPECT_EQ(edge_index_of_corners(0, 3), 3);
    EXPECT_EQ(edge_index_of_corners(2, 1), 1);
    const PointF c = q.diagonals_cross();
    EXPECT_FLOAT_EQ(c.x, 20);
    EXPECT_FLOAT_EQ(c.y, 5);
    // No image is needed to look at the subdivision. A rectangle with plain texture corners has no
    // perspective and stays in one piece.
    PerspectiveQuad whole(nullptr, q, 0);
    EXPECT_EQ(whole.pieces_num(), 1u);
}

TEST(PerspectiveQuad, CheckerboardDrawsInPerspective) {
    // Three by three cells of 21 pixels: the centre cell has the corners' colour.
    const std::uint32_t dark = 0xFF000000u, light = 0xFFFFFFFFu;
    boost::shared_ptr<Sexy::Image> board(new Sexy::MemoryImage);
    auto* bits = static_cast<Sexy::MemoryImage*>(board.get());
    bits->Create(63, 63);
    // The parity of the cell's column plus row picks the colour: the centre is 1 + 1 = 2, dark,
    // and the middle cell of the top row 1 + 0 = 1, light.
    for (int y = 0; y < 63; ++y)
        for (int x = 0; x < 63; ++x)
            bits->GetBits()[x + y * 63] = ((x / 21 + y / 21) % 2) ? light : dark;

    const TexturedQuad q = quad({10, 10}, {210, 40}, {190, 170}, {20, 140});
    PerspectiveQuad perspective(board, q, 0);
    EXPECT_GT(perspective.pieces_num(), 1u);
    EXPECT_LE(perspective.pieces_num(), 512u);
    for (const auto& piece : perspective.pieces())
        EXPECT_LE(piece.first, 20.0f);

    Sexy::MemoryImage target;
    // The corners span x from 10 to 210 and y from 10 to 170, so 200 by 160 pixels hold the quad
    // exactly.
    target.Create(200, 160); // the quad's bounding box
    Sexy::Graphics g(&target);
    perspective.draw(g);
    // No check reads this picture back; the pixels below come from the target itself.
    const ImageLib::Image png(200, 160, target.GetBits());
    ImageLib::WritePNGImage(output_path("perspective_checkerboard.png"), &png);

    // Positions relative to the bounding box's corner (10, 10).
    const PointF centre = q.diagonals_cross();
    EXPECT_EQ(pixel(target, int(centre.x) - 10, int(centre.y) - 10), dark);
    EXPECT_EQ(pixel(target, 4, 4), dark);     // near corner 0
    EXPECT_EQ(pixel(target, 194, 34), dark);  // near corner 1
    EXPECT_EQ(pixel(target, 100, 22), light); // middle of edge 0: the next cell
    // This is (205, 15) in the quad's coordinates. Edge 0 is at about y = 39 there, so the pixel
    // lies above the quad and must stay untouched.
    EXPECT_EQ(pixel(target, 195, 5), 0u);     // outside the quad
    EXPECT_EQ(pixel(target, 2, 150), 0u);
}

TEST(PerspectiveQuad, TextureOutsideTheSquareIsClippedAway) {
    boost::shared_ptr<Sexy::Image> image(new Sexy::MemoryImage);
    static_cast<Sexy::MemoryImage*>(image.get())->Create(4, 4);
    std::fill_n(static_cast<Sexy::MemoryImage*>(image.get())->GetBits(), 16, 0xFF00FF00u);
    TexturedQuad q = quad({0, 0}, {40, 0}, {40, 40}, {0, 40});
    for (auto& c : q.v)
        c.u = c.u * 2 - 1; // u from -1 to 1: the left half lies outside
    // u runs from -1 to 1 over 40 pixels and reaches 0 at x = 20. Pixel 10 has u near -0.5 and
    // stays empty; pixel 30 has u near 0.5 and shows the image.
    PerspectiveQuad perspective(image, q, 0);
    Sexy::MemoryImage target;
    target.Create(40, 40);
    Sexy::Graphics g(&target);
    perspective.draw(g);
    EXPECT_EQ(pixel(target, 10, 20), 0u);
    EXPECT_EQ(pixel(target, 30, 20), 0xFF00FF00u);
}

TEST(PerspectiveQuad, SubdivisionEndsOnHostileQuads) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Shapes on which a split-until-small rule may never finish: comparisons with NaN are false,
    // infinity stays infinite when halved, and the square of 1e30 overflows a float.
    const TexturedQuad hostile[] = {
        quad({0, 0}, {100000, 0}, {100000, 1}, {0, 1}),   // a sliver
        quad({0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}), // a bow tie
        quad({0, 0}, {1e30f, 0}, {1e30f, 1e30f}, {0, 1e30f}),
        quad({0, 0}, {500, 0}, {10, 10}, {0, 500}), // concave
        quad({0, 0}, {800, 0}, {800, 0}, {0, 0}),   // flat
        quad({0, 0}, {nan, 0}, {100, 100}, {0, 100}),
        quad({0, 0}, {inf, 0}, {100, 100}, {0, 100}),
        quad({0, 0}, {5000, 2}, {5001, 4000}, {-3000, 30}),
    };
    for (const TexturedQuad& q : hostile) {
        // Without an image only the subdivision done by the constructor is under test. It has to
        // end within fixed limits, whatever the corners are.
        PerspectiveQuad p(nullptr, q, 0.3f);
        EXPECT_LE(p.pieces_num(), 512u);
        EXPECT_LE(p.lines_num(), 1000000u + 2u);
    }
}

} // namespace
} // namespace tarvo::test
