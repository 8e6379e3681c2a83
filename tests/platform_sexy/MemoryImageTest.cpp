// Memory images: creation, change counts, transparency flags, palettes, locks and pixel reads.
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace Sexy::test {
namespace {

using namespace tarvo::test;

TEST(MemoryImage, CreateClearsAndChangesAreCounted) {
    MemoryImage image;
    // Before Create there are no pixels, and GetBits() answers null.
    EXPECT_EQ(image.GetBits(), nullptr);
    image.Create(3, 2);
    ASSERT_NE(image.GetBits(), nullptr);
    EXPECT_EQ(bits_of(image), std::vector<std::uint32_t>(6, 0u));
    // Cleared pixels are 0, which counts as transparency but not as partial alpha: the two flags
    // are separate.
    EXPECT_TRUE(image.HasTrans());
    EXPECT_FALSE(image.HasAlpha());

    const int count = image.GetBitsChangedCount();
    std::fill_n(image.GetBits(), 6, 0xFF102030u);
    // Writing through the pointer goes unannounced, so BitsChanged() has to follow. It raises the
    // count by one and has the flags worked out from the new pixels.
    image.BitsChanged();
    EXPECT_EQ(image.GetBitsChangedCount(), count + 1);
    EXPECT_FALSE(image.HasTrans());
    // Index 4 in a row of 3 is the pixel (1, 1), which the copy is asked for further down.
    image.GetBits()[4] = 0x80FFFFFF;
    image.BitsChanged();
    EXPECT_TRUE(image.HasAlpha());

    MemoryImage copy(image);
    EXPECT_EQ(bits_of(copy), bits_of(image));
    // Clearing the original must not reach the copy, which owns its pixels.
    image.Clear();
    EXPECT_EQ(bits_of(image), std::vector<std::uint32_t>(6, 0u));
    EXPECT_EQ(pixel(copy, 1, 1), 0x80FFFFFFu);

    // Drawing onto an image counts as a change.
    const int before = image.GetBitsChangedCount();
    image.FillRect(Rect(0, 0, 1, 1), Color::White, 0);
    EXPECT_GT(image.GetBitsChangedCount(), before);
}

TEST(MemoryImage, PaletteImagesExpandThroughTheirColourTable) {
    std::uint32_t table[256] = {};
    table[1] = 0xFFFF0000;
    table[7] = 0x8000FF00;
    const std::uint8_t indices[4] = {1, 7, 7, 0};
    MemoryImage image;
    image.SetPalette(indices, table, 2, 2);
    // Each index is replaced by its table entry. The last one, 0, gives the clear pixel behind
    // HasTrans(), and entry 7 with alpha 0x80 gives HasAlpha().
    EXPECT_EQ(bits_of(image), (std::vector<std::uint32_t>{0xFFFF0000, 0x8000FF00, 0x8000FF00, 0}));
    EXPECT_TRUE(image.HasTrans());
    EXPECT_TRUE(image.HasAlpha());
    image.SetImageMode(false, false); // stated flags stand until the pixels change
    EXPECT_FALSE(image.HasTrans());
    // The pixels are the same as before, but the call drops the stated flags and the clear pixel
    // counts again.
    image.BitsChanged();
    EXPECT_TRUE(image.HasTrans());
}

TEST(MemoryImage, PurgedPixelsComeBackFromTheDisplayOrAsZero) {
    static int s_recovered;
    // Set on each run, because a static keeps its value when the test is repeated in one process.
    s_recovered = 0;
    MemoryImage::SetDisplayHooks({+[](MemoryImage& image) {
                                      ++s_recovered;
                                      // The hook writes straight into the held pixels, so they
                                      // must already have their full size when it is called. True
                                      // tells the image that they were supplied.
                                      image.bits_held()[0] = 0xFFABCDEF;
                                      return true;
                                  },
                                  nullptr});
    auto image = filled_image(2, 1, 0xFF000001);
    image->PurgeBits();
    // The read itself triggers the recovery. The hook's colour differs from the original fill, so
    // pixels that were never dropped would be noticed.
    EXPECT_EQ(pixel(*image, 0, 0), 0xFFABCDEFu);
    EXPECT_EQ(s_recovered, 1);
    // The hooks are shared by all images, so they are taken out here. With none set, purged pixels
    // read as zero.
    MemoryImage::SetDisplayHooks({});
    image->PurgeBits();
    EXPECT_EQ(pixel(*image, 0, 0), 0u);
}

// An opaque fill of the whole image that holds such fills waits until the pixels are next looked
// at or drawn on, and is dropped when a whole opaque picture covers it: whatever comes next sees
// exactly the pixels of an image that was filled at once.
TEST(MemoryImage, AHeldBackWholeFillIsSeenAsIfWrittenAtOnce) {
    using Bits = std::vector<std::uint32_t>;
    const std::uint32_t blue = 0xFF0000FF;
    auto opaque = filled_image(4, 2, 0xFF00FF00);
    auto small = filled_image(2, 2, 0xFFFF0000);
    auto translucent = filled_image(4, 2, 0x80FFFFFF);
    // The whole of a picture drawn at (x, 0).
    const auto drawn = [](MemoryImage& picture, int x, Color color) {
        // The position and colour are captured by value, as they are gone when drawn returns. The
        // picture is held by reference and has to outlive the case list, as those declared above
        // do.
        return [&picture, x, color](MemoryImage& i) {
            i.Blt(&picture, x, 0, picture.GetRect(), color, 0);
            return bits_of(i);
        };
    };
    // Each look runs twice, on the held fill and on the plain one, and may change its image but
    // must leave nothing else behind. Only the untinted opaque picture at (0, 0) hides the fill
    // completely: one pixel to the right, column 0 must still be blue, and a tint with alpha 128
    // has to blend with the blue.
    const struct {
        const char* next;
        std::function<Bits(MemoryImage&)> look;
    } cases[] = {
        {"GetBits", [](MemoryImage& i) { return bits_of(i); }},
        {"the pixels held", [](MemoryImage& i) { return i.bits_held(); }},
        {"a copy",
         [](MemoryImage& i) {
             MemoryImage copy(i);
             return bits_of(copy);
         }},
        {"a pixel read", [](MemoryImage& i) { return Bits{i.get_pixel(3, 1).ToInt()}; }},
        {"the flags",
         [](MemoryImage& i) {
             return Bits{i.HasTrans(), i.HasAlpha()};
         }},
        {"a smaller opaque picture", drawn(*small, 1, Color::White)},
        {"a whole translucent picture", drawn(*translucent, 0, Color::White)},
        {"a whole opaque picture, tinted", drawn(*opaque, 0, Color(255, 255, 255, 128))},
        {"a whole opaque picture one pixel off", drawn(*opaque, 1, Color::White)},
        {"a whole opaque picture", drawn(*opaque, 0, Color::White)},
        {"a translucent fill",
         [](MemoryImage& i) {
             i.FillRect(Rect(0, 0, 2, 2), Color(255, 255, 255, 128), 0);
             return bits_of(i);
         }},
        {"itself, moved",
         [](MemoryImage& i) {
             // The image is source and target at once, so the fill has to be written before the
             // copy reads from it.
             i.Blt(&i, 2, 0, Rect(0, 0, 2, 2), Color::White, 0);
             return bits_of(i);
         }},
        {"drawn onto another",
         [](MemoryImage& i) {
             // Here the held image is only read, and that too must bring out the fill.
             auto other = filled_image(4, 2, 0xFF000000);
             other->Blt(&i, 0, 0, Rect(0, 0, 4, 2), Color::White, 0);
             return bits_of(*other);
         }},
        {"its pixels dropped and got back",
         [](MemoryImage& i) {
             // The recovered pixels are newer than the fill. A fill written after the recovery
             // would show blue in place of this colour.
             MemoryImage::SetDisplayHooks({+[](MemoryImage& image) {
                                               std::fill(image.bits_held().begin(),
                                                         image.bits_held().end(), 0xFF123456u);
                                               return true;
                                           },
                                           nullptr});
             i.PurgeBits();
             Bits bits = bits_of(i);
             // Taken out before returning, or the hook would also serve the second run and
             // whatever comes after.
             MemoryImage::SetDisplayHooks({});
             return bits;
         }},
    };
    for (const auto& c : cases) {
        // The same earlier pixels under both, so that a fill never written shows.
        auto held = filled_image(4, 2, 0xFF445566);
        held->set_holds_whole_fills(true);
        // A translucent pixel lies under the fill. If the fill were forgotten, both the pixels and
        // the alpha flag would differ from those of the plain image.
        held->GetBits()[5] = 0x20FFFFFF;
        held->BitsChanged();
        // The rectangle runs from -1 to 8 both ways and so reaches beyond the 4x2 image on all
        // sides. Once clipped, it covers the whole.
        held->FillRect(Rect(-1, -1, 10, 10), Color(0, 0, 255), 0);
        auto at_once = filled_image(4, 2, blue);
        at_once->BitsChanged();
        EXPECT_EQ(c.look(*held), c.look(*at_once)) << c.next;
    }
    // Drawing over a held fill still counts as a change of the pixels.
    auto image = filled_image(4, 2, 0);
    image->set_holds_whole_fills(true);
    const int before = image->GetBitsChangedCount();
    image->FillRect(Rect(0, 0, 4, 2), Color(0, 0, 255), 0);
    // The count has to rise even if the blue has not been written yet, or anyone comparing counts
    // would keep using the old pixels.
    EXPECT_GT(image->GetBitsChangedCount(), before);
    EXPECT_EQ(pixel(*image, 2, 1), blue);
}

TEST(ImagePixels, SubImagesReadAndLockTheirParent) {
    auto parent = make_image(120, 30);
    // The pixel (13, 24) of the parent is (3, 4) in a sub-image that starts at (10, 20).
    parent->GetBits()[24 * 120 + 13] = 0xFF112233;
    Image sub;
    sub.SetSubImage(parent.get(), 10, 20, 5, 5);
    EXPECT_EQ(sub.GetWidth(), 5);
    EXPECT_EQ(sub.get_pixel(3, 4), Color(0xFF112233u));

    Image far;
    far.SetSubImage(parent.get(), 100, 0, 10, 10);
    // The lock answers in the parent's terms: x is 100 + 5 = 105, and the pointer goes to the
    // parent's own pixels. The pitch is in bytes and spans a parent row, 120 * 4 = 480, not the 10
    // pixels of the sub-image.
    Image::Lock lock(&far, Rect(5, 5, 2, 2), 1);
    EXPECT_EQ(lock.m_x, 105);
    EXPECT_EQ(lock.m_y, 5);
    EXPECT_EQ(lock.m_pixels, parent->GetBits() + 5 * 120 + 105);
    EXPECT_EQ(lock.m_pitch, 120 * 4);

    // The default pixel read of an image without memory pixels finds nothing.
    Image empty;
    EXPECT_EQ(empty.get_pixel(0, 0), Color(0u));
    // Reads at and beyond the edge stay inside the pixels.
    EXPECT_EQ(parent->get_pixel(119, 29), Color(0u));
    EXPECT_EQ(parent->get_pixel(120, 0), Color(0u));
    // Starting at the last pixel, a 2x2 lock is cut down to the single pixel that exists.
    Image::Lock edge(parent.get(), Rect(119, 29, 2, 2), 1);
    EXPECT_EQ(edge.m_width, 1);
    EXPECT_EQ(edge.m_height, 1);
}

TEST(ImagePixels, ReadLocksKeepTheFlagsWriteLocksRecomputeThem) {
    auto image = filled_image(2, 2, 0xFFFFFFFF);
    EXPECT_FALSE(image->HasTrans());
    {
        // Mode 1 locks for reading, mode 2 for writing. The flags are dealt with when the lock is
        // destroyed, so each lock has a block of its own and the checks come after it.
        Image::Lock lock(image.get(), Rect(0, 0, 2, 2), 1);
        lock.m_pixels[0] = 0; // a reader that writes anyway
    }
    // The field is read directly, which shows what the lock left behind without asking HasTrans().
    EXPECT_FALSE(image->m_has_trans);
    const int count = image->GetBitsChangedCount();
    {
        Image::Lock lock(image.get(), Rect(0, 0, 2, 2), 2);
        lock.m_pixels[1] = 0x80000000;
    }
    // Pixel 0 is still zero from the read lock and now counts as transparent, while the new pixel
    // with alpha 0x80 sets the alpha flag.
    EXPECT_TRUE(image->m_has_trans);
    EXPECT_TRUE(image->m_has_alpha);
    EXPECT_EQ(image->GetBitsChangedCount(), count); // only BitsChanged counts
}

TEST(ImagePixels, SubImagesHoldAReferenceOnTheirParent) {
    static int s_refs;
    s_refs = 0;
    // The first hook is called when a sub-image takes its parent, the second when it lets go, so
    // the counter shows the references held at the moment.
    Image::SetParentHooks({+[](Image*) { ++s_refs; }, +[](Image*) { --s_refs; }});
    // Made outside the block, so that the parent outlives the sub-images that point to it.
    auto parent = make_image(4, 4);
    {
        Image sub;
        sub.SetSubImage(parent.get(), 1, 1, 2, 2);
        EXPECT_EQ(s_refs, 1);
        // A copy takes a reference of its own and keeps the same parent and offset. Without it,
        // destroying both would release the parent twice.
        Image copy(sub);
        EXPECT_EQ(s_refs, 2);
        EXPECT_EQ(copy.GetParent(), parent.get());
        EXPECT_EQ(copy.GetOffsetX(), 1);
    }
    EXPECT_EQ(s_refs, 0);
    // The hooks are shared too, and later tests must not go on counting.
    Image::SetParentHooks({});
}

} // namespace
} // namespace Sexy::test
