// Animations drawn in model space (the render untransformed flag) on the 3D display: through
// the OpenGL device and in software into a memory image, the same picture within a colour step.
#include "tests/support/A3dFixture.h"
#include "tests/support/GLDisplay.h"
#include "tests/support/Paths.h"

#include "animation/Camera.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"

#include <cstdio>
#include <cstdlib>

namespace {

using namespace tarvo;
using namespace tarvo::popcap::a3d;

constexpr std::uint32_t ground = 0xFF181820u;

// Texel (x, y) is (r0 + step x, g0 + step y, 200); exact texels on the device.
boost::shared_ptr<Sexy::MemoryImage> gradient(int size, int r0, int g0, int step) {
    auto image = test::texture_image(size, size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image->GetBits()[y * size + x] = 0xFF0000C8u | std::uint32_t(r0 + step * x) << 16 |
                                             std::uint32_t(g0 + step * y) << 8;
    image->m_d3d_flags = Sexy::MemoryImage::D3DFLAG_USE_A8R8G8B8;
    image->BitsChanged();
    return image;
}

std::uint32_t texel(Sexy::MemoryImage& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x];
}

int channel_gap(std::uint32_t a, std::uint32_t b) {
    int gap = 0;
    for (int shift : {16, 8, 0})
        gap = std::max(gap, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return gap;
}

class A3dUntransformedDraw : public test::GLDisplay {
protected:
    void SetUp() override {
        test::GLDisplay::SetUp();
        m_sexy_app.mIs3D = true;
    }

    // The animation over the ground through the device (into m_frame) and into m_soft.
    void draw_both(Animation& a, const char* file) {
        auto draw = [&](Sexy::Graphics& g) {
            g.SetColor(Sexy::Color(24, 24, 32));
            g.FillRect(0, 0, W, H);
            a.render(g, math::Matrix4<float>::identity(), 0, 255, 255, 255, 255, -1, -1);
        };
        Sexy::Graphics g(m_screen.get());
        draw(g);
        frame();
        ImageLib::Image picture(W, H, m_frame.data());
        EXPECT_TRUE(ImageLib::WritePNGImage(test::output_path(file), &picture));
        std::printf("device frame written to %s\n", test::output_path(file).c_str());
        m_soft.Create(W, H);
        Sexy::Graphics s(&m_soft);
        draw(s);
    }

    // Pixels where the two pictures differ by more than a step; the first few are reported.
    // A pixel of a mesh's outline may be covered in one picture only: its centre lies within
    // the rasterisers' precision of the edge.
    int differences() {
        int count = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (channel_gap(px(x, y), soft(x, y)) <= 1)
                    continue;
                const bool outline = (px(x, y) == ground && touches_mesh(x, y, false)) ||
                                     (soft(x, y) == ground && touches_mesh(x, y, true));
                if (!outline && ++count <= 5)
                    ADD_FAILURE() << "at " << x << "," << y << std::hex << " device 0x" << px(x, y)
                                  << " software 0x" << soft(x, y);
            }
        return count;
    }
    std::uint32_t soft(int x, int y) { return m_soft.GetBits()[y * W + x]; }
    // Whether the pixel's 3 x 3 neighbourhood in one picture shows both a mesh and the ground.
    bool touches_mesh(int x, int y, bool device) {
        bool mesh = false, open = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= W || ny >= H)
                    continue;
                const bool ground_there = (device ? px(nx, ny) : soft(nx, ny)) == ground;
                (ground_there ? open : mesh) = true;
            }
        return mesh && open;
    }

    Sexy::SexyAppBase m_sexy_app;
    Sexy::MemoryImage m_soft;
};

TEST_F(A3dUntransformedDraw, WithoutACameraTexelsLandOnPixels) {
    auto pattern = gradient(16, 40, 40, 12);
    Animation a;
    a.m_render_untransformed = true;
    // Screen (100, 100) to (164, 164), four pixels a texel.
    a.m_meshes.push_back(test::quad_mesh(100, -164, 164, -100, 1, pattern));
    // The texture moved by half its width: the right half repeats its left one.
    Animation::Mesh scrolled = test::quad_mesh(200, -164, 264, -100, 1, pattern);
    math::Matrix4<float> scroll = math::Matrix4<float>::identity();
    scroll.m[2][0] = 0.5f; // two coordinates enter as (u, v, 1, 0)
    scrolled.material.first_map().set_texture_matrix(scroll);
    a.m_meshes.push_back(scrolled);
    // Half transparent, added over the first quad's right half.
    Animation::Mesh added = test::quad_mesh(132, -164, 196, -100, 0, pattern);
    added.material.set_alpha(0.5f);
    added.material.set_draw_mode(Sexy::Graphics::DRAWMODE_ADDITIVE);
    a.m_meshes.push_back(added);
    // One-sided quads: facing the viewer (drawn) and turned away (culled).
    Animation::Mesh facing = test::quad_mesh(300, -164, 364, -100, 1, pattern);
    facing.material.set_draw_flag(false);
    facing.static_mesh.indices = {0, 2, 1, 2, 3, 1};
    a.m_meshes.push_back(facing);
    Animation::Mesh away = test::quad_mesh(400, -164, 464, -100, 1, pattern);
    away.material.set_draw_flag(false);
    a.m_meshes.push_back(away);

    draw_both(a, "a3d_untransformed_flat.png");
    EXPECT_EQ(differences(), 0);
    for (int i = 0; i < 8; i += 3) {
        EXPECT_EQ(px(101 + 4 * i, 102 + 4 * i), texel(*pattern, i, i)) << i;
        EXPECT_EQ(px(302 + 4 * i, 101 + 4 * i), texel(*pattern, i, i)) << i;
    }
    EXPECT_EQ(px(201, 150), texel(*pattern, 8, 12));
    EXPECT_EQ(px(262, 150), texel(*pattern, 7, 12));
    EXPECT_EQ(px(99, 120), ground);
    EXPECT_EQ(px(196, 120), ground);
    EXPECT_GT(channel_gap(px(140, 120), texel(*pattern, 10, 5)), 10); // the added quad on top
    EXPECT_EQ(px(430, 130), ground);

    // The hit test draws the same pose in software through the screen's viewport.
    EXPECT_EQ(a.get_pixel({110, 105}, 0), texel(*pattern, 2, 1));
    EXPECT_EQ(a.get_pixel({430, 130}, 0), 0u);
}

TEST_F(A3dUntransformedDraw, ThroughACameraInPerspective) {
    // Fine steps: a texel off by one at a boundary is one step off.
    auto floor = gradient(64, 64, 64, 1);
    Animation a;
    a.m_render_untransformed = true;
    // A floor below the camera, which looks along -y with +z up, running into the distance.
    Animation::Mesh mesh = test::quad_mesh(0, 0, 1, 1, 0, floor);
    mesh.static_mesh.vertices = {
        test::vertex(-57.3f, -41.1f, -25.7f, 0, 1), test::vertex(63.1f, -43.9f, -24.2f, 1, 1),
        test::vertex(-61.7f, -397.3f, -26.9f, 0, 0), test::vertex(58.9f, -401.3f, -23.3f, 1, 0)};
    a.m_meshes.push_back(mesh);
    boost::shared_ptr<Camera> camera(new Camera);
    camera->m_viewport = {0, 0, 1024, 768};
    camera->set_fov(1.2f);
    camera->m_near = 1;
    camera->m_far = 1000;
    a.m_cameras["main"] = camera;
    a.m_camera_track.reset(new Animation::CameraTrack);
    a.m_camera_track->add_key({"main", 0});

    draw_both(a, "a3d_untransformed_camera.png");
    EXPECT_EQ(differences(), 0);
    int drawn = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            drawn += px(x, y) != ground;
    EXPECT_GT(drawn, 20000);
}

} // namespace
