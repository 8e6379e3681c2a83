/*
 * Writes a generated zigzag stroke to a file, reads it into a BrushEffect that erases an opaque
 * cell of the same size, and counts the pixels still visible once it has played out.
 */
#include "tools/democontent/DemoStrokes.h"
#include "Gui/brush/BrushEffect.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace tarvo::game::gui {
namespace {

// Played in erase mode over an opaque cell of its size, each demo stroke wipes nearly all of
// it in about a second.
TEST(DemoStrokes, WipeTheirCellsAlmostWhole) {
    struct Case {
        int width, height, rows;
    } cases[] = {{200, 40, 2}, {120, 120, 6}};
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        save_brush_stroke_file(folder / "s.dat",
                               demo_zigzag_stroke(c.width, c.height, c.rows, 1.0f));
        boost::shared_ptr<Sexy::MemoryImage> cell(new Sexy::MemoryImage);
        cell->Create(c.width, c.height);
        std::fill_n(cell->GetBits(), c.width * c.height, 0xFF202020u);
        BrushEffect effect;
        effect.set_image(cell, brush_image_simple, 10);
        effect.read(folder / "s.dat");
        EXPECT_FLOAT_EQ(effect.duration(), 1.0f);
        effect.start_playing(brush_erase, 1.0f);
        // 70 steps of 1/60 s make about 1.17 s, some ten steps more than the stroke's one second,
        // and the limit keeps a stroke that never finishes from hanging the test.
        for (int i = 0; i < 70 && !effect.is_finished(); ++i)
            effect.update_playing(1.0f / 60);
        EXPECT_TRUE(effect.is_finished());
        int left = 0;
        // A pixel counts as left when its alpha is above 64, so faint remains pass. The limit is a
        // twentieth of the area: under 400 of 8000 pixels for the first cell, under 720 of 14400
        // for the second.
        for (int i = 0; i < c.width * c.height; ++i)
            left += (effect.image()->GetBits()[i] >> 24) > 64 ? 1 : 0;
        EXPECT_LT(left, c.width * c.height / 20);
    }
}

} // namespace
} // namespace tarvo::game::gui
