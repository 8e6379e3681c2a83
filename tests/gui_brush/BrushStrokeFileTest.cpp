/*
 * Pins down the stroke file format and how a loaded stroke is fitted to a picture. Small helpers
 * assemble files byte by byte, so the reader and the writer are each checked against fixed bytes
 * and not only against each other. The tests then go through older layouts, damaged files, which
 * must raise an error naming the file, and the scaling that BrushEffect applies on reading. That
 * scaling depends on the picture the effect holds at the time, so the picture is set before the
 * stroke is read.
 */
#include "Gui/brush/BrushStrokeFile.h"
#include "Gui/brush/BrushEffect.h"
#include "base/io/Stream.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/Streams.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace tarvo::game::gui {
namespace {

using test::f32;
using test::le32;
using test::u8;

// A file with a header starts with this text and a 4-byte number; the stroke itself follows.
const std::string magic = "tarvo::io::Stream";

// One position key: a leading byte and three floats, 13 bytes in all. The other keys have one
// float fewer.
std::string position(float t, float x, float y) {
    return u8(0) + f32(t) + f32(x) + f32(y);
}
std::string value(float t, float v) {
    return u8(0) + f32(t) + f32(v);
}

// The 200 x 40 cell size matters: a test below plays this stroke on a picture of the same size, so
// that no scaling alters the bytes written back.
BrushStroke sample_stroke() {
    BrushStroke s;
    s.cell_width = 200;
    s.cell_height = 40;
    s.params = BrushParams(28, 200, 6);
    s.keys.positions = {{0, {10, 20}}, {0.5f, {100, 30}}};
    s.keys.alphas = {{0.25f, 0.75f}};
    return s;
}

// The sample stroke, byte by byte.
std::string sample_bytes() {
    // After the header come a byte, the cell size, and the parameters led by their version, 2. The
    // keys follow as a byte and three counted lists: two positions, an empty list, and one alpha
    // key.
    return magic + le32(2) + u8(0) + le32(200) + le32(40) + u8(2) + f32(28) + f32(200) + f32(6) +
           u8(0) + le32(2) + position(0, 10, 20) + position(0.5f, 100, 30) + le32(0) + le32(1) +
           value(0.25f, 0.75f);
}

boost::shared_ptr<Sexy::Image> picture(int width, int height, std::uint32_t argb = 0xFF336699u) {
    boost::shared_ptr<Sexy::MemoryImage> image(new Sexy::MemoryImage);
    image->Create(width, height);
    std::fill_n(image->GetBits(), width * height, argb);
    image->BitsChanged();
    return image;
}

TEST(BrushStrokeFile, WriterGivesTheLayoutByteForByteAndReadsBack) {
    EXPECT_EQ(brush_stroke_file_bytes(sample_stroke()), sample_bytes());

    test::TempFolder folder;
    folder.write("brush_data.dat", sample_bytes());
    EXPECT_EQ(load_brush_stroke_file(folder / "brush_data.dat"), sample_stroke());

    // The effect saves what it read, with its picture's cell size.
    BrushEffect effect;
    // With the picture equal to the stored cell size the scale is 1, which is why the saved file
    // can be expected to match the original exactly.
    effect.set_image(picture(200, 40), brush_image_simple, 10);
    effect.read(folder / "brush_data.dat");
    effect.write(folder / "again.dat");
    EXPECT_EQ(folder.read("again.dat"), sample_bytes());
}

TEST(BrushStrokeFile, HeaderlessFileReadsFromItsFirstByte) {
    test::TempFolder folder;
    // Cuts off the text and the 4-byte number after it, leaving the stroke data alone.
    folder.write("legacy.dat", sample_bytes().substr(magic.size() + 4));
    EXPECT_EQ(load_brush_stroke_file(folder / "legacy.dat"), sample_stroke());
}

// The leading byte of the parameters tells how many floats follow. Version 0 stores only the first
// and version 1 the first two; the values left out become 255 and 10.
TEST(BrushStrokeFile, OlderParamsVersionsAndTheCountMarker) {
    const std::string head = u8(0) + le32(10) + le32(10);
    const std::string no_keys = u8(0) + le32(0) + le32(0) + le32(0);
    struct Case {
        std::string params;
        BrushParams expected;
    } cases[] = {
        {u8(0) + f32(20), BrushParams(20, 255, 10)},
        {u8(1) + f32(20) + f32(100), BrushParams(20, 100, 10)},
        {u8(2) + f32(20) + f32(100) + f32(3), BrushParams(20, 100, 3)},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        folder.write("p.dat", head + c.params + no_keys);
        EXPECT_EQ(load_brush_stroke_file(folder / "p.dat").params, c.expected)
            << "version " << int(c.params[0]);
    }

    // A count of -2 is not a length but a marker that the real count comes next, here 3. The
    // second list uses the marker too, with a count of 0, and the third has a plain 0, so both
    // forms can be mixed in one file.
    folder.write("marker.dat", head + u8(2) + f32(20) + f32(100) + f32(3) + u8(0) + le32(-2) +
                                   le32(3) + position(0, 1, 1) + position(1, 2, 2) +
                                   position(2, 3, 3) + le32(-2) + le32(0) + le32(0));
    const BrushStroke marked = load_brush_stroke_file(folder / "marker.dat");
    // ASSERT, since the next line indexes the third key and must not run if fewer were read.
    ASSERT_EQ(marked.keys.positions.size(), 3u);
    EXPECT_EQ(marked.keys.positions[2].position.x, 3);
}

TEST(BrushStrokeFile, MissingShortOrDamagedFilesRaiseNamingTheFile) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::string good = sample_bytes();
    const std::string head = magic + le32(2) + u8(0) + le32(200) + le32(40);
    const std::string params = u8(2) + f32(28) + f32(200) + f32(6);
    // The cases cover files that cannot be opened, files that end too early, counts the data
    // cannot back, and numbers that are not finite. The count -7 is there because only -2 is a
    // marker; other negative counts are errors.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.dat", ""},
        {"missing.dat", ""},
        {"a_folder.dat", ""},
        {"short.dat", good.substr(0, good.size() - 3)},
        {"header_only.dat", magic + le32(2)},
        {"huge_count.dat", head + params + u8(0) + le32(0x7FFFFFFF) + position(0, 1, 1)},
        {"huge_marked_count.dat", head + params + u8(0) + le32(-2) + le32(200000000)},
        {"negative_count.dat", head + params + u8(0) + le32(-7)},
        {"nan_size.dat",
         head + u8(2) + f32(nan) + f32(200) + f32(6) + u8(0) + le32(0) + le32(0) + le32(0)},
        {"nan_position.dat",
         head + params + u8(0) + le32(1) + position(0, nan, 1) + le32(0) + le32(0)},
        {"infinite_time.dat", head + params + u8(0) + le32(0) + le32(0) + le32(1) +
                                  value(std::numeric_limits<float>::infinity(), 1)},
    };
    test::TempFolder folder;
    std::filesystem::create_directory(folder / "a_folder.dat");
    for (const Case& c : cases) {
        // Empty bytes stand for a file that is not to be written: missing.dat must not exist and
        // a_folder.dat is already a directory. Only empty.dat is really created with no content.
        if (!c.bytes.empty() || std::string(c.name) == "empty.dat")
            folder.write(c.name, c.bytes);
        SCOPED_TRACE(c.name);
        try {
            (void)load_brush_stroke_file(folder / c.name);
            // Reached only if the load returned normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const io::Failure& e) {
            EXPECT_NE(std::string(e.what()).find(folder / c.name), std::string::npos) << e.what();
        }
    }

    // The effect keeps the stroke it had when a file is bad.
    folder.write("good.dat", good);
    BrushEffect effect;
    effect.read(folder / "good.dat");
    // The new stroke must replace the old one only after the whole file has been read. The
    // duration 0.5 is the time of the last key in good.dat.
    EXPECT_THROW(effect.read(folder / "short.dat"), io::Failure);
    EXPECT_EQ(effect.duration(), 0.5f);
}

TEST(BrushStrokeFile, StrokeRescalesToThePictureItPlaysOn) {
    BrushStroke recorded;
    recorded.cell_width = 800;
    recorded.cell_height = 600;
    recorded.params = BrushParams(40, 255, 10);
    recorded.keys.positions = {{0, {400, 300}}, {1, {800, 600}}};
    test::TempFolder folder;
    folder.write("s.dat", brush_stroke_file_bytes(recorded));

    BrushEffect effect;
    effect.set_image(picture(400, 600), brush_image_simple, 10);
    effect.read(folder / "s.dat");
    effect.start_playing(brush_reveal, 1.0f);
    // Each axis scales on its own: 400 / 800 = 0.5 and 600 / 600 = 1, so the first key (400, 300)
    // moves to (200, 300).
    EXPECT_EQ(effect.position(), math::Point2<float>(200, 300));
    effect.write(folder / "back.dat");
    const BrushStroke back = load_brush_stroke_file(folder / "back.dat");
    EXPECT_EQ(back.cell_width, 400);
    // The brush takes the larger of the two scales, so it stays round and keeps its size when only
    // one side shrinks.
    EXPECT_EQ(back.params, BrushParams(40, 255, 10)); // max(0.5, 1.0) = 1
    EXPECT_EQ(back.keys.positions[1].position.x, 400);
    EXPECT_EQ(back.keys.positions[1].position.y, 600);
    // Scaling touches places and sizes, not times.
    EXPECT_EQ(back.keys.positions[1].time, 1);

    // A picture of cells half as big both ways halves the brush too.
    effect.set_image(picture(400, 300), brush_image_simple, 10);
    // Read afresh from the file, so the scale is taken from the recorded 800 x 600 and not from
    // the stroke already fitted to the earlier picture. Both scales are 0.5: 40 becomes 20 and 10
    // becomes 5, while the alpha 255 is left alone.
    effect.read(folder / "s.dat");
    effect.write(folder / "back.dat");
    EXPECT_EQ(load_brush_stroke_file(folder / "back.dat").params, BrushParams(20, 255, 5));

    // A stored cell size of 0 or less cannot be scaled from: the stroke stays as recorded.
    for (const auto& [w, h] : {std::pair(0, 600), std::pair(800, -1)}) {
        recorded.cell_width = w;
        recorded.cell_height = h;
        folder.write("z.dat", brush_stroke_file_bytes(recorded));
        effect.read(folder / "z.dat");
        effect.write(folder / "back.dat");
        const BrushStroke kept = load_brush_stroke_file(folder / "back.dat");
        EXPECT_EQ(kept.params, recorded.params);
        EXPECT_EQ(kept.keys, recorded.keys);
    }
}

} // namespace
} // namespace tarvo::game::gui
