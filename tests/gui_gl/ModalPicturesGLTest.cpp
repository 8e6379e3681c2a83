// The in-level modal screens drawn by the 3D display on the OpenGL device, read back from the
// presented frame and held against the pictures the software pipeline stores.
#include "platform/sexy/graphics/Graphics.h"
#include "tests/support/GLDisplay.h"
#include "tests/support/ModalPictures.h"

#include <vector>

namespace tarvo::test {

class GLModalPictures : public OnGLScreen<DemoModalFixture> {
protected:
    std::vector<std::uint32_t> draw(popcap::Control& root, int width, int height) override {
        EXPECT_LE(width, GLScreen::W);
        EXPECT_LE(height, GLScreen::H);
        {
            Sexy::Graphics g(gl.m_screen.get());
            g.SetColor(Sexy::Color(0, 0, 0));
            g.FillRect(0, 0, GLScreen::W, GLScreen::H);
            root.draw_at(&g, 0, 0);
        }
        gl.frame();
        std::vector<std::uint32_t> drawn;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                drawn.push_back(gl.px(x, y));
        return drawn;
    }
    int tolerance() const override { return GLScreen::opaque_rounding; }
    std::string output_prefix() const override { return "modal_gl_"; }
};

INSTANTIATE_TYPED_TEST_SUITE_P(DemoModalPicturesGL, DemoModalPictures, GLModalPictures);
} // namespace tarvo::test
