// Pixel tests of the 3D display on the OpenGL device. One 1024 x 768 frame holds every case in
// its own region; the frame is written to render_gl_scene.png in the build folder.
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/SexyMatrix.h"
#include "render/RTImage.h"
#include "tests/support/GLDisplay.h"
#include "tests/support/GLLeakOptions.h"
#include "tests/support/Paths.h"

#include <cmath>
#include <cstdio>

namespace {

using namespace Sexy;

::testing::AssertionResult same_colour(std::uint32_t actual, std::uint32_t expected,
                                       int tolerance = 1) {
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << "0x" << actual << " is not 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// Every pixel different: a blit that is off by one pixel or texel shows.
std::unique_ptr<MemoryImage> pattern(int w, int h) {
    auto img = std::make_unique<MemoryImage>();
    img->Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img->GetBits()[y * w + x] = 0xFF000000u |
                                        static_cast<std::uint32_t>(x * 7 % 256) << 16 |
                                        static_cast<std::uint32_t>(y * 11 % 256) << 8 |
                                        static_cast<std::uint32_t>((x + y) * 3 % 256);
    img->m_d3d_flags = MemoryImage::D3DFLAG_USE_A8R8G8B8; // exact texels
    img->BitsChanged();
    return img;
}

std::uint32_t at(MemoryImage& img, int x, int y) {
    return img.GetBits()[y * img.m_width + x];
}

class SceneTest : public tarvo::test::GLDisplay {};

TEST_F(SceneTest, OneFrameOfEveryDrawPath) {
    Graphics g(m_screen.get());
    g.SetColor(Color(24, 24, 32));
    g.FillRect(0, 0, W, H);

    // A 1:1 blit lands on exact pixels.
    auto pat = pattern(16, 16);
    g.DrawImage(pat.get(), 10, 10);

    // Additive and multiply modes over a grey ground.
    g.SetColor(Color(64, 64, 64));
    g.FillRect(100, 10, 32, 32);
    g.FillRect(150, 10, 32, 32);
    auto grey = image(32, 32, 0xFF404040u);
    auto half = image(32, 32, 0xFF808080u);
    grey->m_d3d_flags = half->m_d3d_flags = MemoryImage::D3DFLAG_USE_A8R8G8B8;
    g.SetDrawMode(Graphics::DRAWMODE_ADDITIVE);
    g.DrawImage(grey.get(), 100, 10);
    g.SetDrawMode(Graphics::DRAWMODE_MULTIPLY);
    g.DrawImage(half.get(), 150, 10);
    g.SetDrawMode(Graphics::DRAWMODE_NORMAL);

    // Colour modulation.
    auto white = image(32, 32, 0xFFFFFFFFu);
    g.SetColorizeImages(true);
    g.SetColor(Color(255, 128, 0));
    g.DrawImage(white.get(), 200, 10);
    g.SetColor(Color(255, 255, 255, 128)); // half transparent over the ground
    g.DrawImage(white.get(), 250, 10);
    g.SetColorizeImages(false);

    // A clipped float blit: only the clip's 8 columns.
    {
        Graphics clipped(g);
        clipped.SetClipRect(300, 10, 8, 16);
        clipped.DrawImageF(pat.get(), 300.0f, 10.0f);
    }

    // Rotated by a quarter turn: the left (red) half goes down, the right (blue) half up.
    auto halves = image(32, 32, 0xFFFF0000u);
    for (int y = 0; y < 32; ++y)
        std::fill_n(halves->GetBits() + y * 32 + 16, 16, 0xFF0000FFu);
    halves->BitsChanged();
    g.DrawImageRotated(halves.get(), 350, 10, 3.14159265358979 / 2);

    // Transformed: twice the size through a matrix, point sampled.
    {
        SexyTransform2D m;
        m.Scale(2, 2);
        Graphics point(g);
        point.SetLinearBlend(false);
        point.DrawImageMatrix(pat.get(), m, 500.5f, 30.5f);
    }

    // Masked triangles: the mask's right half is transparent.
    auto green = image(32, 32, 0xFF00FF00u);
    auto mask = image(32, 32, 0xFFFFFFFFu);
    for (int y = 0; y < 32; ++y)
        std::fill_n(mask->GetBits() + y * 32 + 16, 16, 0x00FFFFFFu);
    mask->BitsChanged();
    auto quad = [](float x, float y, float w, float h) {
        std::vector<TriangleVertex> v = {
            TriangleVertex(x, y, 0, 0),         TriangleVertex(x + w, y, 1, 0),
            TriangleVertex(x, y + h, 0, 1),     TriangleVertex(x + w, y, 1, 0),
            TriangleVertex(x + w, y + h, 1, 1), TriangleVertex(x, y + h, 0, 1)};
        for (auto& t : v) {
            t.mask_u = t.u;
            t.mask_v = t.v;
        }
        return v;
    };
    {
        Graphics masked(g);
        masked.set_second_texture(mask.get());
        const auto v = quad(549.5f, 9.5f, 32, 32);
        masked.DrawTrianglesTex(green.get(), v.data(), 2);
    }

    // Triangles across two texture pieces (300 wide: 256 + 64) land texel for texel.
    auto wide = pattern(300, 50);
    const auto wv = quad(9.5f, 99.5f, 300, 50);
    g.DrawTrianglesTex(wide.get(), wv.data(), 2);

    // A 3D quad through world, view and projection, its texture shifted by the texture matrix.
    auto two = image(2, 1, 0xFFFF0000u);
    two->GetBits()[1] = 0xFF0000FFu;
    two->BitsChanged();
    {
        Graphics g3(g);
        SexyMatrix4 identity, projection, shift;
        for (int i = 0; i < 4; ++i)
            identity.m[i][i] = projection.m[i][i] = shift.m[i][i] = 1;
        projection.m[0][0] = 2.0f / W;
        projection.m[1][1] = -2.0f / H;
        projection.m[3][0] = -1;
        projection.m[3][1] = 1;
        shift.m[2][0] = 0.5f; // u + 0.5 (two coordinates enter as u, v, 1, 0)
        g3.set_world_matrix(identity);
        g3.set_view_matrix(identity);
        g3.set_projection_matrix(projection);
        g3.set_texture_matrix1(shift);
        g3.set_texture_matrix2(identity);
        const auto v = quad(599.5f, 99.5f, 16, 16);
        d3d().draw_triangles_3d(v.data(), 2, Color::White, 0, two.get(), &g3, 0, 0, false);
    }

    // 250 triangles: three batches.
    m_app.triangles = m_app.draw_calls = 0;
    std::vector<TriangleVertex> many;
    for (int i = 0; i < 250; ++i) {
        const float x = 639.5f + static_cast<float>(i % 25) * 4,
                    y = 99.5f + static_cast<float>(i / 25) * 4;
        many.insert(many.end(), {TriangleVertex(x, y, 0, 0), TriangleVertex(x + 4, y, 1, 0),
                                 TriangleVertex(x, y + 4, 0, 1)});
    }
    g.DrawTrianglesTex(white.get(), many.data(), 250);
    EXPECT_EQ(m_app.triangles, 250);
    EXPECT_EQ(m_app.draw_calls, 3);

    frame();
    ImageLib::Image shot(W, H, m_frame.data());
    const std::string path = tarvo::test::output_path("render_gl_scene.png");
    EXPECT_TRUE(ImageLib::WritePNGImage(path, &shot)) << ImageLib::GetLastError();
    std::printf("scene written to %s\n", path.c_str());

    const std::uint32_t ground = 0xFF181820u;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(px(10 + x, 10 + y), at(*pat, x, y)) << x << "," << y;
    EXPECT_EQ(px(9, 10), ground);
    EXPECT_EQ(px(26, 10), ground);
    EXPECT_EQ(px(10, 26), ground);

    EXPECT_TRUE(same_colour(px(110, 20), 0xFF808080u));
    EXPECT_TRUE(same_colour(px(160, 20), 0xFF202020u));
    EXPECT_TRUE(same_colour(px(210, 20), 0xFFFF8000u));
    EXPECT_TRUE(same_colour(px(260, 20), 0xFF8C8C90u, 2));

    EXPECT_EQ(px(300, 10), at(*pat, 0, 0));
    EXPECT_EQ(px(307, 25), at(*pat, 7, 15));
    EXPECT_EQ(px(308, 10), ground);
    EXPECT_EQ(px(300, 26), ground);

    EXPECT_TRUE(same_colour(px(366, 16), 0xFF0000FFu)); // top half
    EXPECT_TRUE(same_colour(px(366, 36), 0xFFFF0000u)); // bottom half
    EXPECT_EQ(px(366, 44), ground);

    for (int t = 0; t < 16; ++t) {
        EXPECT_EQ(px(485 + 2 * t, 15 + 2 * t), at(*pat, t, t)) << t;
        EXPECT_EQ(px(486 + 2 * t, 16 + 2 * t), at(*pat, t, t)) << t;
    }
    EXPECT_EQ(px(484, 20), ground);

    EXPECT_TRUE(same_colour(px(555, 20), 0xFF00FF00u));
    EXPECT_EQ(px(575, 20), ground);

    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(px(10 + x, 100 + y), at(*wide, x, y)) << x << "," << y;

    EXPECT_TRUE(same_colour(px(603, 108), 0xFF0000FFu));
    EXPECT_TRUE(same_colour(px(612, 108), 0xFFFF0000u));
    EXPECT_EQ(px(599, 108), ground);
    EXPECT_EQ(px(616, 108), ground);

    EXPECT_EQ(px(640, 100), 0xFFFFFFFFu);
    EXPECT_EQ(px(640 + 24 * 4, 100 + 9 * 4), 0xFFFFFFFFu);
    EXPECT_EQ(px(643, 103), ground); // the other half of each cell
}

TEST_F(SceneTest, RenderTargetReadsBackWhatWasDrawn) {
    RTImage target;
    target.Create(64, 32);
    ASSERT_NE(target.texture(), nullptr);
    auto pat = pattern(16, 16);
    target.begin_draw();
    {
        Graphics g(&target);
        g.SetColor(Color(255, 0, 0, 128));
        g.FillRect(0, 0, 8, 8);
        g.DrawImage(pat.get(), 20, 10);
    }
    target.end_draw();
    {
        Image::Lock lock(&target, Rect(0, 0, 64, 32), 1);
        ASSERT_NE(lock.m_pixels, nullptr);
        auto read = [&](int x, int y) {
            return *reinterpret_cast<const std::uint32_t*>(
                reinterpret_cast<const char*>(lock.m_pixels) + y * lock.m_pitch + x * 4);
        };
        // Drawn over transparent black with source alpha: colour halved, alpha halved.
        EXPECT_TRUE(same_colour(read(3, 3), 0xFF800000u));
        EXPECT_NEAR(static_cast<int>(read(3, 3) >> 24), 64, 1);
        EXPECT_EQ(read(12, 3), 0u);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(read(20 + x, 10 + y), at(*pat, x, y)) << x << "," << y;
    }
    EXPECT_EQ(target.get_pixel(35, 25), Color(at(*pat, 15, 15)));
    EXPECT_EQ(target.get_pixel(63, 31), Color(0u)); // the last pixel: a lock cut to the image

    // Drawn on the screen from its own texture.
    Graphics g(m_screen.get());
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, W, H);
    g.DrawImage(&target, 100, 100);
    frame();
    EXPECT_EQ(px(120, 110), at(*pat, 0, 0));
    EXPECT_EQ(px(100, 100), 0xFF200000u); // 128 red at alpha 64 over black
    // A second begin_draw starts from transparent black again.
    target.begin_draw();
    target.end_draw();
    EXPECT_EQ(target.get_pixel(20, 10), Color(0u));
}

// A clear replaces colour and alpha; a blended fill of transparent black would change nothing.
TEST_F(SceneTest, ClearInARenderTargetLeavesTransparentBlack) {
    RTImage target;
    target.Create(16, 16);
    ASSERT_NE(target.texture(), nullptr);
    target.begin_draw();
    {
        Graphics g(&target);
        g.SetColor(Color(255, 0, 0));
        g.FillRect(0, 0, 16, 16);
        g.SetClipRect(0, 0, 12, 16);
        g.ClearRect(4, 4, 16, 8);
    }
    target.end_draw();
    const std::uint32_t* bits = target.GetBits();
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[5 * 16 + 5], 0u);
    EXPECT_EQ(bits[11 * 16 + 11], 0u);
    EXPECT_EQ(bits[3 * 16 + 5], 0xFFFF0000u);  // above
    EXPECT_EQ(bits[5 * 16 + 12], 0xFFFF0000u); // outside the clip
    EXPECT_EQ(bits[12 * 16 + 5], 0xFFFF0000u); // below
}

// An opaque fill of the whole target is a clear: it must leave the pixels a blended fill would,
// over what was there, alpha included; part or translucent fills still blend.
TEST_F(SceneTest, OpaqueWholeFillLeavesWhatABlendedFillWould) {
    RTImage target;
    target.Create(16, 16);
    ASSERT_NE(target.texture(), nullptr);
    auto pat = pattern(16, 16);
    target.begin_draw();
    {
        Graphics g(&target);
        g.DrawImage(pat.get(), 0, 0);
        g.SetColor(Color(0x20, 0x40, 0x60));
        g.FillRect(0, 0, 16, 16);
        g.SetColor(Color(255, 0, 0, 128));
        g.FillRect(0, 0, 16, 4);
        g.SetColor(Color(0, 255, 0));
        g.FillRect(0, 12, 16, 4);
    }
    target.end_draw();
    const std::uint32_t* bits = target.GetBits();
    ASSERT_NE(bits, nullptr);
    for (int y = 4; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(bits[y * 16 + x], 0xFF204060u) << x << "," << y;
    EXPECT_TRUE(same_colour(bits[1 * 16 + 3], 0xFF902030u));
    EXPECT_EQ(bits[14 * 16 + 3], 0xFF00FF00u);
}

// Software drawing (as the screenshot's redraw does) reads the target's texture, whatever type
// the caller sees it through.
TEST_F(SceneTest, RenderTargetDrawnInSoftwareShowsItsTexture) {
    RTImage target;
    target.Create(8, 8);
    ASSERT_NE(target.texture(), nullptr);
    target.begin_draw();
    {
        Graphics g(&target);
        g.SetColor(Color(255, 0, 0));
        g.FillRect(0, 0, 8, 8);
    }
    target.end_draw();
    MemoryImage& seen = target;
    EXPECT_EQ(seen.GetBits()[9], 0xFFFF0000u);

    MemoryImage canvas;
    canvas.Create(16, 16);
    Graphics g(&canvas);
    g.DrawImage(&target, 4, 4);
    EXPECT_EQ(at(canvas, 5, 5), 0xFFFF0000u);
    EXPECT_EQ(at(canvas, 3, 3), 0u);
}

TEST_F(SceneTest, AReinitialisedDisplayRebuildsItsTexturesOnANewContext) {
    auto pat = pattern(16, 16);
    Graphics g(m_screen.get());
    g.DrawImage(pat.get(), 40, 40);
    frame();
    EXPECT_EQ(px(45, 45), at(*pat, 5, 5));
    // What the application does after a lost device: the whole display again.
    ASSERT_EQ(m_display->Init(reinterpret_cast<HWND>(m_window.window()), W, H, true, true),
              DDInterface::RESULT_OK);
    EXPECT_EQ(pat->m_texture_data, nullptr);
    g.DrawImage(pat.get(), 40, 40);
    frame();
    EXPECT_EQ(px(45, 45), at(*pat, 5, 5));
    EXPECT_EQ(px(39, 45), 0xFF000000u); // a new back buffer starts black
}

} // namespace
