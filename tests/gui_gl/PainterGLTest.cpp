// The painting board drawn by the 3D display on the OpenGL device: its surface light, a soft
// gradient over the board, reaches the screen in the shades the software draws.
#include "Gui/frontend/Painter.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/GLDisplay.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TutorFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace tarvo;

// The board at (100, 100), 64 by 8; its light falls from white by one step a column.
constexpr int board_x = 100, board_y = 100, board_w = 64, board_h = 8;

class PainterGL : public test::OnGLScreen<test::TutorFixture> {
protected:
    void SetUp() override {
        OnGLScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ImageLib::Image light(board_w, board_h), mask(board_w, board_h);
        for (int y = 0; y < board_h; ++y)
            for (int x = 0; x < board_w; ++x) {
                const std::uint32_t shade = 255u - std::uint32_t(x);
                light.m_bits[y * board_w + x] = 0xFF000000u | shade << 16 | shade << 8 | shade;
                mask.m_bits[y * board_w + x] = 0xFFFFFFFFu;
            }
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / "light.png", &light));
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / "mask.png", &mask));
        make_tutor_skins("<menu><main><Painter position=\"100; 100\" dimensions=\"64; 8\" "
                         "board_mask_fname=\"" +
                         (dir / "mask") + "\" surface_lighting_fname=\"" + (dir / "light") +
                         "\"><Brush_BrushParams size=\"6\"/><Eraser_BrushParams size=\"6\"/>"
                         "<ColoursTubes><ColourTube_0 color=\"200; 30; 40\" position=\"0; 300\"/>"
                         "</ColoursTubes></Painter></main></menu>");
        painter = std::make_unique<game::gui::Painter>(host_screen->control(), "menu/main/Painter");
        painter->attach(*host_screen);
    }
    void TearDown() override {
        painter.reset();
        OnGLScreen::TearDown();
    }

    test::TempFolder dir{"tarvo-painter-gl"};
    std::unique_ptr<game::gui::Painter> painter;
};

TEST_F(PainterGL, TheBoardsLightKeepsEveryShadeOfItsGradient) {
    // The same board on white, by the software pipeline and by the 3D display.
    const auto draw_on = [this](Sexy::Image* screen) {
        Sexy::Graphics g(screen);
        g.SetColor(Sexy::Color(255, 255, 255));
        g.FillRect(0, 0, gl.W, gl.H);
        painter->draw(g);
    };
    Sexy::MemoryImage software;
    software.Create(gl.W, gl.H);
    draw_on(&software);
    draw_on(gl.m_screen.get());
    gl.frame();
    // White multiplied by the light is the light itself, column by column, on both paths.
    for (int x = 0; x < board_w; ++x) {
        SCOPED_TRACE(x);
        const int y = board_y + board_h / 2;
        const int soft = int(software.GetBits()[y * gl.W + board_x + x] & 0xFF);
        const int drawn = int(gl.px(board_x + x, y) & 0xFF);
        EXPECT_EQ(soft, 255 - x);
        EXPECT_LE(std::abs(drawn - soft), 1);
    }
}

} // namespace
