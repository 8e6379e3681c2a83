// The demo level drawn by the 3D display on the OpenGL device, read back from the presented
// frame and held against the picture the software pipeline stores for the same scene.
#include "platform/sexy/graphics/Graphics.h"
#include "tests/support/GLDisplay.h"
#include "tests/support/LevelPicturesFixture.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;

class LevelPicturesGL : public test::OnGLScreen<test::LevelPicturesFixture> {
protected:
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
};

TEST_F(LevelPicturesGL, TheDemoLevelScrolledToItsLeftEndAsTheSoftwareDrawsIt) {
    test::expect_picture_as_stored(draw(demo_at_left_end()), W, H, "draw/level/demo_left.png",
                                   "level_demo_left_gl.png", test::GLScreen::opaque_rounding);
}

// The dark demo level on the 3D path: the lighting's mesh multiplies the scene, with the
// candle lit and with the torch under the pointer.
TEST_F(LevelPicturesGL, TheDarkLevelsMeshWithItsCandleLitAndWithTheTorch) {
    app.mIs3D = true;
    progress().remove_item(0, "torch");
    system->input().set_cursor_position({300, 420});
    game::gui::GameDesktop& level = play("demo_dark", 40);
    test::expect_picture_as_stored(draw(level), W, H, "draw/level/dark_candle_gl.png",
                                   "level_dark_candle_gl.png", test::GLScreen::opaque_rounding);
    progress().add_item(0, "torch");
    test::expect_picture_as_stored(draw(level), W, H, "draw/level/dark_torch_gl.png",
                                   "level_dark_torch_gl.png", test::GLScreen::opaque_rounding);
}

} // namespace
