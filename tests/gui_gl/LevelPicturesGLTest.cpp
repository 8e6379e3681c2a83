// The demo level drawn by the 3D display on the OpenGL device, read back from the presented
// frame and held against the picture the software pipeline stores for the same scene.
#include "platform/sexy/graphics/Graphics.h"
#include "tests/gui/LevelPicturesFixture.h"
#include "tests/support/GLDisplay.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;

// Opaque pictures go to 5-6-5 textures: a channel loses up to one 5-bit step, 7 of 8 bits.
constexpr int rounding = 7;

class LevelPicturesGL : public test::LevelPicturesFixture {
protected:
    // The display first: the level's pictures become its textures.
    void SetUp() override {
        gl.open();
        if (HasFatalFailure() || IsSkipped())
            return;
        LevelPicturesFixture::SetUp();
    }
    void TearDown() override {
        LevelPicturesFixture::TearDown();
        gl.close();
    }

    const std::vector<std::uint32_t>& draw(game::gui::GameDesktop& level) {
        {
            Sexy::Graphics g(gl.m_screen.get());
            g.SetColor(Sexy::Color(0, 0, 0));
            g.FillRect(0, 0, W, H);
            level.on_draw(&g);
        }
        gl.frame();
        return gl.m_frame;
    }

    test::GLScreen gl;
};

TEST_F(LevelPicturesGL, TheDemoLevelScrolledToItsLeftEndAsTheSoftwareDrawsIt) {
    test::expect_picture_as_stored(draw(demo_at_left_end()), W, H, "draw/level/demo_left.png",
                                   "level_demo_left_gl.png", rounding);
}

} // namespace
