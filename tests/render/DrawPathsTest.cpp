// Draw paths over the recording device: vertex positions and coordinates, piece walking,
// clipping, batching and the states each path sets.
#include "platform/sexy/graphics/Graphics.h"
#include "render/D3DImage.h"
#include "render/PolygonClip.h"
#include "render/RTImage.h"
#include "render/TextureSet.h"
#include "tests/render/RecordingDisplay.h"

namespace {

using tarvo::test::RecordingDisplay;
using namespace Sexy;

// Starts each test with a working device and an empty log, so the calls found later come from the
// path under test.
class DrawPathsTest : public RecordingDisplay {
protected:
    void SetUp() override {
        // The base fixture has to be set up before init can use the display it provides.
        RecordingDisplay::SetUp();
        ASSERT_EQ(init(), DDInterface::RESULT_OK);
        log().clear();
    }
    // In a recorded draw, args[0] is the primitive type, args[1] the number of primitives and
    // args[4] the texture, 0 for none. The vertices are read back through vertices().
    std::vector<tarvo::d3d8::Call> draws() { return calls("DrawPrimitiveUP"); }
};

TEST_F(DrawPathsTest, BlitVerticesSitHalfAPixelUpAndLeft) {
    auto img = image(16, 16, 0xFFFFFFFFu);
    d3d().blt(img.get(), 10, 20, img->GetRect(), Color(255, 0, 0, 128), 0, nullptr, false);
    const auto d = draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].args[0], D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(d[0].args[2], 40u);
    EXPECT_EQ(d[0].args[3], 708u);
    const auto v = vertices<ScreenVertex>(d[0]);
    ASSERT_EQ(v.size(), 4u);
    // Direct3D 8 puts pixel centres on whole coordinates, so a quad must be moved by half a pixel
    // for texels to fall exactly on pixels. The left edge is 10 - 0.5 and the right edge 10 + 16 -
    // 0.5 = 25.5.
    EXPECT_FLOAT_EQ(v[0].x, 9.5f);
    EXPECT_FLOAT_EQ(v[0].y, 19.5f);
    EXPECT_FLOAT_EQ(v[3].x, 25.5f);
    EXPECT_FLOAT_EQ(v[3].y, 35.5f);
    EXPECT_FLOAT_EQ(v[3].tu0, 1.0f);
    EXPECT_FLOAT_EQ(v[3].tu1, 1.0f);
    // The device colour has alpha in its top byte: 128 becomes 0x80, followed by red, green and
    // blue.
    EXPECT_EQ(v[0].diffuse, 0x80FF0000u);
    EXPECT_FLOAT_EQ(v[0].rhw, 1.0f);
}

TEST_F(DrawPathsTest, BlitWalksThePiecesRowByRow) {
    auto img = image(300, 50, 0xFFFFFFFFu);
    d3d().blt(img.get(), 0, 0, Rect(200, 10, 100, 40), Color::White, 0, nullptr, false);
    const auto d = draws();
    ASSERT_EQ(d.size(), 2u);
    const auto a = vertices<ScreenVertex>(d[0]), b = vertices<ScreenVertex>(d[1]);
    // The image is split at column 256. Of the source columns 200 to 299, the first piece supplies
    // 256 - 200 = 56 and the second the other 44, starting on the screen where the first ends, at
    // 56 - 0.5.
    EXPECT_FLOAT_EQ(a[1].x - a[0].x, 56.0f);
    EXPECT_FLOAT_EQ(b[0].x, 55.5f);
    EXPECT_FLOAT_EQ(b[1].x - b[0].x, 44.0f);
    // Coordinates count from the piece's own corner, so the second piece starts at 0 again.
    // Downwards, the 50 rows lie in a texture 64 high, and source row 10 gives 10 / 64.
    EXPECT_FLOAT_EQ(b[0].tu0, 0.0f);
    EXPECT_FLOAT_EQ(b[0].tv0, 10.0f / 64);
    EXPECT_NE(d[0].args[4], d[1].args[4]); // two textures
}

TEST_F(DrawPathsTest, EmptySourceRectanglesDrawNothingOnEveryBlitPath) {
    // A cross-out at its start draws its image 0 wide: nothing may be drawn, and the walk over
    // the pieces must end.
    auto img = image(40, 20, 0xFFFFFFFFu);
    const Rect clip(0, 0, 100, 100);
    SexyTransform2D t;
    t.Translate(5, 5);
    // No width, no height and a negative width are tried on each of the four paths.
    for (const Rect& src : {Rect(0, 0, 0, 20), Rect(0, 0, 40, 0), Rect(3, 3, -5, 10)}) {
        SCOPED_TRACE(testing::Message() << src.m_width << "x" << src.m_height);
        log().clear();
        d3d().blt(img.get(), 10, 10, src, Color::White, 0, nullptr, false);
        d3d().blt_mirror(img.get(), 10, 10, src, Color::White, 0, nullptr, false);
        d3d().blt_clipped(img.get(), 10, 10, src, clip, Color::White, 0, nullptr);
        d3d().blt_transformed(img.get(), &clip, Color::White, 0, src, t, true, nullptr, 0, 0,
                              false);
        EXPECT_TRUE(draws().empty());
    }
}

TEST_F(DrawPathsTest, TransformedQuadTouchingTheRightEdgeIsClipped) {
    auto img = image(10, 10, 0xFFFFFFFFu);
    SexyTransform2D t;
    const Rect inside(0, 0, 100, 100);
    // (x - 0.5) + 10: the right corners land on 100 - 0.5 + 0.5 = 100.
    t.Translate(90.5f, 0.5f);
    d3d().blt_transformed(img.get(), &inside, Color::White, 0, img->GetRect(), t, false, nullptr, 0,
                          0, false);
    auto d = draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].args[0], D3DPT_TRIANGLEFAN);
    // A quad that reaches the edge goes through the polygon clipper and comes back as a fan. The
    // second draw ends at 50 - 0.5 + 10 = 59.5, well inside, and keeps the plain strip.
    for (const auto& v : vertices<ScreenVertex>(d[0]))
        EXPECT_LE(v.x, 100.0f);
    log().clear();
    t = SexyTransform2D();
    t.Translate(50, 50);
    d3d().blt_transformed(img.get(), &inside, Color::White, 0, img->GetRect(), t, false, nullptr, 0,
                          0, false);
    d = draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].args[0], D3DPT_TRIANGLESTRIP);
}

TEST_F(DrawPathsTest, RotatedStretchedAndMirroredBlitsAreTransforms) {
    auto img = image(10, 20, 0xFFFFFFFFu);
    d3d().stretch_blt(img.get(), Rect(100, 100, 20, 60), img->GetRect(), nullptr, Color::White, 0,
                      true, nullptr, true);
    auto v = vertices<ScreenVertex>(draws().back());
    // Mirrored: the image's left edge (u 0) lands on the right.
    EXPECT_FLOAT_EQ(v[0].x, 119.5f);
    EXPECT_FLOAT_EQ(v[0].tu0, 0.0f);
    EXPECT_FLOAT_EQ(v[1].y, 159.5f);
    EXPECT_FLOAT_EQ(v[2].x, 99.5f);
    // The image is 10 wide in a texture of 16, so its right edge lies at 10 / 16 and not at 1.
    EXPECT_FLOAT_EQ(v[2].tu0, 10.0f / 16);
    EXPECT_EQ(device().stage_state(0, D3DTSS_MINFILTER), D3DTEXF_POINT); // fast
    d3d().blt_rotated(img.get(), 0, 0, img->GetRect(), nullptr, Color::White, 0, 3.14159265358979,
                      5, 10, nullptr);
    v = vertices<ScreenVertex>(draws().back());
    // Half a turn about the centre (5, 10) takes the top left corner to (10, 20), and the half
    // pixel makes that 9.5 and 19.5.
    EXPECT_NEAR(v[0].x, 9.5f, 1e-4);
    EXPECT_NEAR(v[0].y, 19.5f, 1e-4);
    EXPECT_EQ(device().stage_state(0, D3DTSS_MINFILTER), D3DTEXF_LINEAR);
}

TEST_F(DrawPathsTest, FiltersAreOnlySetWhenTheyChange) {
    auto img = image(8, 8, 0xFFFFFFFFu);
    // Counts over the whole log, which is never cleared in this test, so each comparison is with
    // the running total.
    auto filters = [&] {
        int n = 0;
        for (const auto& c : log())
            if (c.name == "SetTextureStageState" && c.args[1] == D3DTSS_MAGFILTER)
                ++n;
        return n;
    };
    d3d().blt(img.get(), 0, 0, img->GetRect(), Color::White, 0, nullptr, true);
    const int first = filters(); // the scene's point filter, then linear
    d3d().blt(img.get(), 0, 0, img->GetRect(), Color::White, 0, nullptr, true);
    EXPECT_EQ(filters(), first);
    d3d().blt(img.get(), 0, 0, img->GetRect(), Color::White, 0, nullptr, false);
    // One switch back to the point filter costs one call; setting it on every draw would break the
    // equality above already.
    EXPECT_EQ(filters(), first + 1);
}

TEST_F(DrawPathsTest, LinesRectanglesAndPolygons) {
    d3d().draw_line(1, 2, 30, 40, Color::White, 0, nullptr);
    auto d = draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].args[0], D3DPT_LINESTRIP);
    EXPECT_EQ(d[0].args[4], 0u); // no texture
    auto v = vertices<ScreenVertex>(d[0]);
    // Lines are placed at whole coordinates, without the half pixel that blits are moved by.
    EXPECT_FLOAT_EQ(v[0].x, 1.0f);
    EXPECT_FLOAT_EQ(v[1].y, 40.0f);

    const Point two[2] = {{0, 0}, {5, 5}};
    // Two points enclose no area: the call says so by returning false, and the count below still
    // holds only the line.
    EXPECT_FALSE(d3d().fill_poly(two, 2, nullptr, Color::White, 0, 0, 0, nullptr));
    EXPECT_EQ(draws().size(), 1u);

    const Point square[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    const Rect clip(10, 0, 100, 100);
    EXPECT_TRUE(d3d().fill_poly(square, 4, &clip, Color::White, 0, 5, 0, nullptr));
    d = draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].args[0], D3DPT_TRIANGLEFAN);
    // The square begins left of the clip's edge at 10, so the corners there must have been
    // replaced by points on that edge.
    v = vertices<ScreenVertex>(d[1]);
    for (const auto& p : v)
        EXPECT_GE(p.x, 10.0f);
}

TEST_F(DrawPathsTest, TwoHundredFiftyTrianglesGoInBatchesOfAHundred) {
    auto img = image(64, 64, 0xFFFFFFFFu);
    // The triangles are all alike and have no area, since only their number matters here.
    std::vector<TriangleVertex> tris(250 * 3, TriangleVertex(1, 1, 0.5f, 0.5f));
    d3d().draw_triangles(tris.data(), 250, Color::White, 0, img.get(), nullptr, 0, 0, false);
    const auto d = draws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].args[1], 100u);
    EXPECT_EQ(d[1].args[1], 100u);
    EXPECT_EQ(d[2].args[1], 50u);
    // The statistics count triangles and device calls separately: 250 triangles in 3 calls.
    EXPECT_EQ(m_app.triangles, 250);
    EXPECT_EQ(m_app.draw_calls, 3);
    // The 64 by 64 image fits a single texture, so coordinates may repeat. An image cut into
    // pieces has to clamp, as the test after this one checks.
    EXPECT_EQ(device().stage_state(0, D3DTSS_ADDRESSU), D3DTADDRESS_WRAP);
    // A frame of blits alone counts nothing.
    m_app.triangles = m_app.draw_calls = 0;
    d3d().blt(img.get(), 0, 0, img->GetRect(), Color::White, 0, nullptr, false);
    EXPECT_EQ(m_app.triangles, 0);
}

TEST_F(DrawPathsTest, TriangleAcrossTwoPiecesIsCutInTwo) {
    auto img = image(300, 50, 0xFFFFFFFFu);
    // The u values 0.5 to 1 cover texels 150 to 300 of the image, so the triangle crosses the
    // border between the pieces at 256.
    const TriangleVertex tri[3] = {TriangleVertex(0, 0, 0.5f, 0, 0xFF00FF00u),
                                   TriangleVertex(100, 0, 1.0f, 0),
                                   TriangleVertex(100, 50, 1.0f, 1.0f)};
    d3d().draw_triangles(tri, 1, Color(255, 0, 0), 0, img.get(), nullptr, 0, 0, false);
    const auto d = draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NE(d[0].args[4], d[1].args[4]);
    EXPECT_EQ(device().stage_state(0, D3DTSS_ADDRESSU), D3DTADDRESS_CLAMP);
    for (const auto& draw : d) {
        for (const auto& v : vertices<ScreenVertex>(draw)) {
            // The coordinates of the whole image must be converted into those of the piece. One
            // left unconverted would leave the range 0 to 1 or show the wrong part.
            EXPECT_GE(v.tu0, 0.0f);
            EXPECT_LE(v.tu0, 1.0f);
        }
    }
    // The left piece ends where u reaches 256 texels: at x = (256/300 - 0.5) * 200.
    float max_x = 0;
    for (const auto& v : vertices<ScreenVertex>(d[0]))
        max_x = std::max(max_x, v.x);
    // That is about 70.67 of the triangle's 100 pixels; the second piece carries on from there.
    EXPECT_NEAR(max_x, (256.0f / 300 - 0.5f) * 200, 1e-3);
    // The vertex colour wins over the call's; 0 takes the call's.
    int green = 0, red = 0;
    for (const auto& draw : d)
        for (const auto& v : vertices<ScreenVertex>(draw)) {
            // Only the first vertex has a colour of its own. Clipping adds vertices with colours
            // in between, so the test asks that both pure colours occur and not how often.
            green += v.diffuse == 0xFF00FF00u;
            red += v.diffuse == 0xFFFF0000u;
        }
    EXPECT_GT(green, 0);
    EXPECT_GT(red, 0);
}

TEST_F(DrawPathsTest, WireframeLastsForTheScene) {
    auto img = image(8, 8, 0xFFFFFFFFu);
    const TriangleVertex tri[3] = {TriangleVertex(0, 0, 0, 0), TriangleVertex(8, 0, 1, 0),
                                   TriangleVertex(0, 8, 0, 1)};
    // The flag is read by the triangle path. The blit after it shows that the fill mode, once set,
    // stays for everything drawn in the same scene.
    m_app.wire = true;
    d3d().draw_triangles(tri, 1, Color::White, 0, img.get(), nullptr, 0, 0, false);
    EXPECT_EQ(device().render_state(D3DRS_FILLMODE), D3DFILL_WIREFRAME);
    d3d().blt(img.get(), 0, 0, img->GetRect(), Color::White, 0, nullptr, false);
    EXPECT_EQ(device().render_state(D3DRS_FILLMODE), D3DFILL_WIREFRAME);
    // Ends the scene. The next draw opens a new one, and that is where the fill mode returns to
    // solid; clearing the flag alone would not change the device.
    d3d().present();
    m_app.wire = false;
    d3d().blt(img.get(), 0, 0, img->GetRect(), Color::White, 0, nullptr, false);
    EXPECT_EQ(device().render_state(D3DRS_FILLMODE), D3DFILL_SOLID);
}

TEST_F(DrawPathsTest, ThreeDTrianglesSetTheMatricesAndTextureTransforms) {
    auto img = image(8, 8, 0xFFFFFFFFu);
    D3DImage screen;
    screen.Create(64, 64);
    Graphics g(&screen);
    SexyMatrix4 m;
    // An identity matrix with a shift of 7 in its last row, where Direct3D keeps translations. The
    // 7 makes the matrix easy to recognise on the device.
    m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1;
    m.m[3][0] = 7;
    g.set_world_matrix(m);
    const TriangleVertex tri[3] = {TriangleVertex(0, 0, 0, 0), TriangleVertex(8, 0, 1, 0),
                                   TriangleVertex(0, 8, 0, 1)};
    d3d().draw_triangles_3d(tri, 1, Color::White, 0, img.get(), &g, 0, 0, false);
    EXPECT_FLOAT_EQ(device().transform(D3DTS_WORLD).m[3][0], 7.0f);
    const auto d = draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].args[2], 36u);
    EXPECT_EQ(d[0].args[3], 706u);
    // The transforms must be off again after the draw, or later blits would have their coordinates
    // transformed too.
    EXPECT_EQ(device().stage_state(0, D3DTSS_TEXTURETRANSFORMFLAGS), D3DTTFF_DISABLE);
    // The device shows just the final state, so the log is searched for the settings made on the
    // way.
    int count4 = 0;
    for (const auto& c : log())
        if (c.name == "SetTextureStageState" && c.args[1] == D3DTSS_TEXTURETRANSFORMFLAGS &&
            c.args[2] == D3DTTFF_COUNT4)
            ++count4;
    EXPECT_EQ(count4, 2);
}

TEST_F(DrawPathsTest, OutlinesOnTheScreenAreDrawnInsideOrAcrossTheClip) {
    D3DImage screen; // the 3D screen: no pixels in memory
    // The size is set directly, without Create, so the image has a clip area but no pixels.
    screen.m_width = 1024;
    screen.m_height = 768;
    Graphics g(&screen);
    g.SetColor(Color(0, 255, 0));
    g.DrawRect(10, 20, 30, 40); // wholly inside the clip
    auto d = draws();
    ASSERT_EQ(d.size(), 4u); // four sides, each pixel once
    const auto top = vertices<ScreenVertex>(d[0]);
    // An outline of 30 by 40 covers columns 10 to 40 and rows 20 to 60, both ends included. The
    // top side is therefore 31 pixels long and one high: 9.5 to 40.5 by 19.5 to 20.5.
    EXPECT_FLOAT_EQ(top[0].x, 9.5f);
    EXPECT_FLOAT_EQ(top[0].y, 19.5f);
    EXPECT_FLOAT_EQ(top[3].x, 40.5f);
    EXPECT_FLOAT_EQ(top[3].y, 20.5f);
    EXPECT_EQ(top[0].diffuse, 0xFF00FF00u);
    const auto right = vertices<ScreenVertex>(d[3]);
    // The right side leaves out both corners, which the top and bottom sides already cover: rows
    // 21 to 59, or 20.5 to 59.5. With a translucent colour, a corner drawn twice would come out
    // darker or denser.
    EXPECT_FLOAT_EQ(right[0].x, 39.5f);
    EXPECT_FLOAT_EQ(right[0].y, 20.5f);
    EXPECT_FLOAT_EQ(right[3].y, 59.5f);
    EXPECT_TRUE(screen.bits_held().empty());

    log().clear();
    g.DrawRect(-5, 20, 30, 40); // crosses the left edge: its left side is cut away
    // The left side would be at column -5, outside the image, so no call is made for it.
    EXPECT_EQ(draws().size(), 3u);
    EXPECT_TRUE(screen.bits_held().empty());
}

// A clear replaces what is there, alpha included, so it goes to the device's clear (no blend,
// no texture stage) over the clipped rectangle, never to memory pixels.
TEST_F(DrawPathsTest, ClearsOnTheScreenReplaceThePixelsOnTheDevice) {
    D3DImage screen; // the 3D screen: no pixels in memory
    screen.m_width = 1024;
    screen.m_height = 768;
    Graphics g(&screen);
    g.SetColor(Color(0, 255, 0));
    // The translation moves the clear and also the clip set afterwards: the clip's right edge of
    // 20 becomes 25, while the bottom stays at 30.
    g.Translate(5, 0);
    g.ClearRect(10, 20, 30, 40);
    g.SetClipRect(0, 0, 20, 30);
    g.ClearRect(10, 20, 30, 40);
    const auto c = calls("Clear");
    ASSERT_EQ(c.size(), 2u);
    // Left, top, right and bottom, not width and height: 10 + 5 = 15 and 15 + 30 = 45 for the
    // first clear. The second is cut to 25 and 30.
    const std::vector<std::int32_t> expected[] = {{15, 20, 45, 60}, {15, 20, 25, 30}};
    for (std::size_t i = 0; i < c.size(); ++i) {
        // One rectangle, the colour target alone, and colour 0: the green set on the Graphics is
        // not used by a clear.
        EXPECT_EQ(c[i].args, (std::vector<std::uint32_t>{1, D3DCLEAR_TARGET, 0u}));
        EXPECT_EQ(vertices<std::int32_t>(c[i]), expected[i]);
    }
    EXPECT_EQ(count("BeginScene"), 1); // inside the frame's scene, like any draw
    EXPECT_TRUE(draws().empty());
    EXPECT_TRUE(screen.bits_held().empty());

    log().clear();
    // Clears bypass the ordinary draw paths, so the minimised window is checked for them
    // separately.
    m_app.minimized = true;
    g.ClearRect(10, 20, 30, 40);
    EXPECT_EQ(count("Clear"), 0);
}

// Only a fill that leaves exactly its colour everywhere becomes a clear: opaque, normal mode,
// the default blend and colour states, no mask, the whole image.
TEST_F(DrawPathsTest, OpaqueFillOfTheWholeScreenIsADeviceClear) {
    auto mask = image(8, 8, 0x80FFFFFFu);
    struct Case {
        const char* name;
        Rect rect;
        Color color;
        int mode;
        // A plain function pointer, so the lambdas can capture nothing and receive the mask as an
        // argument.
        void (*state)(Graphics&, Image*);
        bool clear;
    };
    const auto none = [](Graphics&, Image*) {};
    const Case cases[] = {
        {"opaque whole", Rect(0, 0, 1024, 768), Color(10, 20, 30), 0, none, true},
        {"part", Rect(0, 0, 1024, 767), Color(10, 20, 30), 0, none, false},
        {"translucent", Rect(0, 0, 1024, 768), Color(10, 20, 30, 254), 0, none, false},
        {"additive", Rect(0, 0, 1024, 768), Color(10, 20, 30), 1, none, false},
        {"colour op", Rect(0, 0, 1024, 768), Color(10, 20, 30), 0,
         [](Graphics& g, Image*) { g.m_color_op = D3DTOP_MODULATE2X; }, false},
        {"blend", Rect(0, 0, 1024, 768), Color(10, 20, 30), 0,
         [](Graphics& g, Image*) { g.m_dest_blend = D3DBLEND_ONE; }, false},
        {"mask", Rect(0, 0, 1024, 768), Color(10, 20, 30), 0,
         [](Graphics& g, Image* m) { g.set_second_texture(m); }, false},
    };
    for (const Case& c : cases) {
        // Each case has its own screen and Graphics, so a state set by one cannot spoil the next.
        D3DImage screen;
        screen.m_width = 1024;
        screen.m_height = 768;
        Graphics g(&screen);
        c.state(g, mask.get());
        g.SetColor(c.color);
        g.SetDrawMode(c.mode);
        // Cleared after the states are set, so only the fill itself is counted.
        log().clear();
        g.FillRect(c.rect);
        const auto clears = calls("Clear");
        // Exactly one of the two must happen: a clear and no draw, or a draw and no clear. Each
        // refused case differs from the first in a single property, such as one row less or an
        // alpha of 254.
        EXPECT_EQ(clears.size(), c.clear ? 1u : 0u) << c.name;
        EXPECT_EQ(draws().size(), c.clear ? 0u : 1u) << c.name;
        // The second condition keeps a missing clear from being indexed; the count above has
        // already reported it.
        if (c.clear && !clears.empty()) {
            EXPECT_EQ(clears[0].args[2], 0xFF0A141Eu);
            EXPECT_EQ(vertices<std::int32_t>(clears[0]),
                      (std::vector<std::int32_t>{0, 0, 1024, 768}));
        }
    }
}

TEST_F(DrawPathsTest, D3DImageBlitsAreCutToTheImageAndSubImagesDrawTheirParent) {
    D3DImage screen;
    screen.Create(100, 100);
    Graphics g(&screen);
    auto parent = image(64, 64, 0xFFFFFFFFu);
    Image sub;
    // Drawn at (90, -10), the 32 by 32 part sticks out on two sides. Ten columns remain before the
    // right edge at 100, and 22 rows remain after the upper ten are cut.
    sub.SetSubImage(parent.get(), 16, 8, 32, 32);
    g.DrawImage(&sub, 90, -10);
    const auto d = draws();
    ASSERT_EQ(d.size(), 1u);
    const auto v = vertices<ScreenVertex>(d[0]);
    EXPECT_FLOAT_EQ(v[0].x, 89.5f);
    EXPECT_FLOAT_EQ(v[0].y, -0.5f);
    EXPECT_FLOAT_EQ(v[3].x, 99.5f);
    EXPECT_FLOAT_EQ(v[3].y, 21.5f);
    EXPECT_FLOAT_EQ(v[0].tu0, 16.0f / 64);
    // The part's own offset of 8 and the ten rows cut away add up to row 18 of the parent. Leaving
    // out either one would show the wrong texels.
    EXPECT_FLOAT_EQ(v[0].tv0, 18.0f / 64);
    EXPECT_TRUE(parent->m_drawn);
    sub.SetSubImage(nullptr, 0, 0, 0, 0);
}

TEST_F(DrawPathsTest, RenderTargetsAreDrawnFromTheirOwnTextureOrTiled) {
    RTImage square, wide;
    square.Create(256, 256);
    wide.Create(300, 200);
    ASSERT_NE(square.texture(), nullptr);
    // The identifier tells which texture a recorded draw used.
    const DWORD own = static_cast<tarvo::d3d8::Texture*>(square.texture())->m_id;
    d3d().blt(&square, 0, 0, square.GetRect(), Color::White, 0, nullptr, false);
    EXPECT_EQ(draws().back().args[4], own);
    // The set merely borrows the target's texture. If it owned it, the texture could be released
    // twice, and the target would be counted as a textured image.
    EXPECT_FALSE(texture_set(square)->m_owning);
    EXPECT_EQ(d3d().textured_image_count(), 0u);
    log().clear();
    d3d().blt(&wide, 0, 0, wide.GetRect(), Color::White, 0, nullptr, false);
    // The wide target is not drawn from its own texture: its pixels are read back once and loaded
    // into pieces that the set does own.
    EXPECT_EQ(count("CopyRects"), 1); // read back with GetBits
    EXPECT_EQ(draws().size(), 2u);    // 256 + 64 columns, one 256 row
    EXPECT_TRUE(texture_set(wide)->m_owning);
}

TEST_F(DrawPathsTest, RenderTargetDrawnAfterItsTextureWentDrawsNoStaleTexture) {
    RTImage square;
    square.Create(64, 64);
    d3d().blt(&square, 0, 0, square.GetRect(), Color::White, 0, nullptr, false);
    // Taken now, because the texture pointer is null after the release below.
    const DWORD own = static_cast<tarvo::d3d8::Texture*>(square.texture())->m_id;
    d3d().present();
    d3d().release_all_textures(); // as at a level start: the target's texture is released
    ASSERT_EQ(square.texture(), nullptr);
    square.BitsChanged();
    log().clear();
    d3d().blt(&square, 0, 0, square.GetRect(), Color::White, 0, nullptr, false);
    ASSERT_EQ(draws().size(), 1u);
    // The draw must use neither the released texture nor none at all, so the set has to be rebuilt
    // from the image's pixels.
    EXPECT_NE(draws().back().args[4], own);
    EXPECT_NE(draws().back().args[4], 0u);
    // Drawn again from its own texture once it has one, with nothing left over.
    square.begin_draw();
    square.end_draw();
    d3d().blt(&square, 0, 0, square.GetRect(), Color::White, 0, nullptr, false);
    EXPECT_EQ(draws().back().args[4], static_cast<tarvo::d3d8::Texture*>(square.texture())->m_id);
}

TEST_F(DrawPathsTest, RenderTargetDrawingBracketsTheTarget) {
    RTImage target;
    target.m_width = 32;
    target.m_height = 16;
    target.begin_draw(); // never created: made with its current size
    ASSERT_NE(target.texture(), nullptr);
    EXPECT_EQ(device().render_target(),
              &static_cast<tarvo::d3d8::Texture*>(target.texture())->level0());
    EXPECT_EQ(device().viewport().Width, 32u);
    const auto clears = calls("Clear");
    ASSERT_FALSE(clears.empty());
    EXPECT_EQ(clears.back().args[2], 0u); // transparent black
    // Taken between the two calls, so the comparison below measures end_draw alone: it marks the
    // contents as changed exactly once.
    const int changes = target.m_bits_changed_count;
    target.end_draw();
    EXPECT_EQ(device().render_target(), device().back_buffer());
    // Both the target and the viewport go back; with a viewport of 32 by 16 left behind, the rest
    // of the frame would be cut to that corner.
    EXPECT_EQ(device().viewport().Width, 1024u);
    EXPECT_EQ(target.m_bits_changed_count, changes + 1);
    target.begin_draw();
    // Each begin_draw starts from an empty target, even when its texture already exists.
    EXPECT_EQ(calls("Clear").size(), clears.size() + 1);
    target.end_draw();
}

TEST_F(DrawPathsTest, RenderTargetWithoutATextureLeavesTheScreenTargetAlone) {
    RTImage target;
    target.m_width = 4096; // wider than the device allows: no texture can be made
    target.m_height = 16;
    target.begin_draw();
    ASSERT_EQ(target.texture(), nullptr);
    // end_draw follows even though begin_draw had nothing to set, so the pair must leave the
    // device as it was. A viewport of 4096 by 16 would otherwise remain for the screen.
    target.end_draw();
    EXPECT_EQ(device().render_target(), device().back_buffer());
    EXPECT_EQ(device().viewport().Width, 1024u);
    EXPECT_EQ(device().viewport().Height, 768u);
    auto img = image(8, 8, 0xFFFFFFFFu);
    // An ordinary draw afterwards shows that the failed target does not block the frame.
    d3d().blt(img.get(), 0, 0, img->GetRect(), Color::White, 0, nullptr, false);
    EXPECT_EQ(draws().size(), 1u);
}

} // namespace
