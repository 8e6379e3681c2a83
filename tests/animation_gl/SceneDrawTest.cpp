// The fixture scene loaded from its files and drawn through the OpenGL device at three times;
// each frame is written to a3d_scene_t*.png in the build folder for a look by hand.
#include "tests/support/A3dFixture.h"
#include "tests/support/GLDisplay.h"
#include "tests/support/GLLeakOptions.h"
#include "tests/support/Paths.h"
#include "tests/support/TempFolder.h"

#include "animation/AnimationRender.h"
#include "animation/LoadAnimation.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"

#include <cstdio>

namespace {

using namespace tarvo;
using namespace tarvo::popcap::a3d;

int channel(std::uint32_t argb, int shift) {
    return int((argb >> shift) & 0xFF);
}
bool reddish(std::uint32_t argb) {
    return channel(argb, 16) > 200 && channel(argb, 8) < 60 && channel(argb, 0) < 60;
}
bool bluish(std::uint32_t argb) {
    return channel(argb, 0) > 200 && channel(argb, 16) < 60 && channel(argb, 8) < 60;
}

class A3dSceneDraw : public test::GLDisplay {};

TEST_F(A3dSceneDraw, TheSceneAtTheStartMiddleAndEnd) {
    test::TempFolder dir;
    const std::string path = test::write_scene(dir.path());
    AnimationPtr animation = load_animation(path, texture_missing_log);
    ASSERT_TRUE(animation);
    AnimationRender playback;
    playback.set_animation(animation);

    struct Shot {
        float t;
        const char* file;
        int quad_x;    // the quad's centre on the screen
        bool tall_tip; // the triangle reaches up to y 400
    } shots[] = {{0, "a3d_scene_t0.png", 250, false},
                 {0.5f, "a3d_scene_t05.png", 450, false},
                 {1, "a3d_scene_t1.png", 650, true}};
    for (const Shot& shot : shots) {
        Sexy::Graphics g(m_screen.get());
        g.SetColor(Sexy::Color(24, 24, 32));
        g.FillRect(0, 0, W, H);
        playback.set_time(shot.t);
        playback.draw(g);
        frame();
        ImageLib::Image picture(W, H, m_frame.data());
        const std::string out = test::output_path(shot.file);
        EXPECT_TRUE(ImageLib::WritePNGImage(out, &picture)) << ImageLib::GetLastError();
        std::printf("frame at t = %g written to %s\n", double(shot.t), out.c_str());

        EXPECT_TRUE(reddish(px(shot.quad_x, 350))) << shot.t << std::hex << px(shot.quad_x, 350);
        EXPECT_TRUE(reddish(px(shot.quad_x - 45, 305))) << shot.t;
        EXPECT_FALSE(reddish(px(shot.quad_x - 60, 350))) << shot.t;
        EXPECT_TRUE(bluish(px(875, 595))) << shot.t;
        EXPECT_EQ(bluish(px(875, 420)), shot.tall_tip) << shot.t;
        EXPECT_EQ(px(100, 100), 0xFF181820u) << shot.t;

        // The hit test of the same pose: on the quad and off it.
        EXPECT_GT(test::alpha(playback.get_pixel({shot.quad_x, 350})), 0) << shot.t;
        EXPECT_EQ(playback.get_pixel({shot.quad_x - 60, 350}), 0u) << shot.t;
    }
}

} // namespace
