/*
 * Saves a recorded stroke over an existing stroke file while file calls are refused one by one, or
 * the save is killed at them, and compares the bytes on disk with two known versions. The old
 * bytes come from a hand-made stroke, the new ones from one undisturbed save of the same effect,
 * so whatever an attempt leaves behind can be told apart. A last test saves an effect that was
 * given no picture and expects a raise and an empty folder.
 */
#include "Gui/brush/BrushEffect.h"
#include "Gui/brush/BrushStrokeFile.h"
#include "base/io/Stream.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace tarvo::game::gui {
namespace {

// A save that fails at any write, sync or rename leaves the previous stroke file whole and
// raises naming it; a save killed at any of them leaves the old file or the new one.
TEST(BrushStrokeSave, FailedOrKilledSaveKeepsThePreviousFile) {
    test::TempFolder folder;
    const std::string path = folder / "brush_data.dat";
    BrushStroke old_stroke;
    old_stroke.cell_width = 10;
    old_stroke.cell_height = 10;
    old_stroke.params = BrushParams(5, 255, 2);
    const std::string old_bytes = brush_stroke_file_bytes(old_stroke);

    boost::shared_ptr<Sexy::MemoryImage> picture(new Sexy::MemoryImage);
    picture->Create(30, 20);
    BrushEffect effect;
    effect.set_image(picture, brush_image_simple, 10);
    effect.start_recording({1, 2}, BrushParams(8, 200, 3), brush_reveal);
    // The x moves on by one at each update, so no update repeats the position before it.
    for (int i = 1; i <= 20; ++i)
        effect.update_recording(0.05f, {float(i), float(i % 7)});
    effect.stop();

    auto prepare = [&] { folder.write("brush_data.dat", old_bytes); };
    prepare();
    effect.write(path);
    const std::string new_bytes = folder.read("brush_data.dat");
    // If both versions had the same bytes, the comparisons below would pass whatever the save did.
    ASSERT_NE(new_bytes, old_bytes);
    // The starting position and one for each of the 20 updates: 1 + 20 = 21.
    EXPECT_EQ(load_brush_stroke_file(path).keys.positions.size(), 21u);
    // Taken after a clean save, so a temporary file left by a refused save would show as an extra
    // name.
    const std::vector<std::string> names = test::names_in(folder.path());

    const std::size_t refusals = test::refuse_each_call(
        prepare,
        [&] {
            try {
                effect.write(path);
                return true;
            } catch (const io::Failure& e) {
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
                return false;
            }
        },
        [&](std::size_t nth, bool written) {
            EXPECT_EQ(folder.read("brush_data.dat"), written ? new_bytes : old_bytes) << nth;
            EXPECT_EQ(test::names_in(folder.path()), names) << nth;
        });
    EXPECT_GE(refusals, 3u);

    int kills = 0;
    // Each round kills the save one call later. The first save that runs to its end stops the
    // loop, which leaves in kills the number of calls at which it could be killed.
    for (;; ++kills) {
        prepare();
        if (!test::killed_at(kills + 1, [&] { effect.write(path); }))
            break;
        const std::string now = folder.read("brush_data.dat");
        EXPECT_TRUE(now == old_bytes || now == new_bytes) << "killed at call " << kills + 1;
    }
    EXPECT_GE(kills, 3);
}

TEST(BrushStrokeSave, SavingWithoutAPictureRaises) {
    test::TempFolder folder;
    BrushEffect effect;
    EXPECT_THROW(effect.write(folder / "brush_data.dat"), io::Failure);
    EXPECT_TRUE(test::names_in(folder.path()).empty());
}

} // namespace
} // namespace tarvo::game::gui
