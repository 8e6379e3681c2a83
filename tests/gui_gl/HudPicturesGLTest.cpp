// The demo level with its heads-up panel drawn by the 3D display on the OpenGL device, read back
// from the presented frame and held against the picture the software pipeline stores for it.
#include "Gui/hud/Interface.h"
#include "platform/sexy/graphics/Graphics.h"
#include "tests/support/GLDisplay.h"
#include "tests/support/HudFixture.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;

class HudPicturesGL : public test::OnGLScreen<test::HudFixture> {
protected:
    // With the desktop's children: the panel's buttons are.
    const std::vector<std::uint32_t>& draw_on_screen(game::gui::GameDesktop& level) {
        {
            Sexy::Graphics g(gl.m_screen.get());
            g.SetColor(Sexy::Color(0, 0, 0));
            g.FillRect(0, 0, W, H);
            level.draw_at(&g, 0, 0);
        }
        gl.frame();
        return gl.m_frame;
    }
};

TEST_F(HudPicturesGL, TheDemoLevelsPanelAsTheSoftwareDrawsIt) {
    game::gui::GameDesktop& level = demo_with_its_titles();
    ASSERT_TRUE(level.hud_interface());
    ASSERT_EQ(level.hud_interface()->task_elements_count(), 3u);
    test::expect_picture_as_stored(draw_on_screen(level), W, H, "draw/hud/demo.png",
                                   "hud_demo_gl.png", test::GLScreen::opaque_rounding);
}

} // namespace
