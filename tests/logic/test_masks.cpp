// Masks over object images: trimming, untrimming, painting and the built picture; the mask
// cache written and read back; who writes it; the icon and part paths and the representation
// checks.
#include "base/config/ConfigValues.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "logic/objects/MaskData.h"
#include "logic/objects/ObjImages.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace tarvo::test {
namespace {

using game::core::MaskData;
using game::core::ObjsDataReader;
using game::logic::ObjsDataManager;
using Id = BasicStrDup<char>;
using P2F = math::Point2<float>;
using P2I = math::Point2<int>;

// A w x h picture whose pixel (x, y) is opaque with red x and green y.
boost::shared_ptr<Sexy::Image> picture(int w, int h) {
    // The colour tells which source pixel a built pixel came from: (2, 1) is 0xFF020100. This
    // holds while both sides stay within 256, as each coordinate has one byte.
    boost::shared_ptr<Sexy::MemoryImage> image(new Sexy::MemoryImage);
    image->Create(w, h);
    std::uint32_t* bits = image->GetBits();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bits[x + y * w] = 0xFF000000u | std::uint32_t(x) << 16 | std::uint32_t(y) << 8;
    return image;
}

// Coordinates are those of the built picture, which shrinks with the mask, so the row length is
// taken from that picture and not from the source. The mask must have a built picture.
std::uint32_t pixel(const MaskData& mask, int x, int y) {
    const auto& image = mask.built_image();
    return image->GetBits()[x + y * image->GetWidth()];
}

class Masks : public LogFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, then logging starts, so that tests can look for soft
        // checks in log_text() or show that there were none.
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }

    // A mask over a w x h picture at (10, 20), made for an object at (13, 22), with the given
    // full-size bytes, registered with the reader.
    Refs<MaskData> make(const std::string& name, int w, int h, std::vector<std::uint8_t> bytes,
                        ObjsDataReader& into) {
        // The object lies (3, 2) away from the picture's corner, which is the junction point of an
        // untrimmed mask.
        Refs<MaskData> mask(new MaskData(name, P2F(13, 22), picture(w, h), P2F(10, 20)));
        // The vector must hold w * h bytes, row by row.
        mask->set_mask(P2I(0, 0), P2I(w, h), std::move(bytes));
        // This creates the object and presentation and trims the mask; add_mask_data() then puts
        // it in the reader's list of masks, which is what the cache is written from.
        mask->add_to_reader(into);
        into.add_mask_data(mask);
        return mask;
    }

    // The presentation must already be registered under this name, as the result of the lookup is
    // used without a check.
    P2F junction(const std::string& name) const {
        return reader.presentation_data(Id(name))->junction_point;
    }

    ObjsDataReader reader;
};

TEST_F(Masks, RegisteringTrimsToTheNonZeroBytes) {
    std::vector<std::uint8_t> bytes(12, 0);
    // Pixel (2, 1) of a picture 4 wide, index 6, is the only one that is not zero.
    bytes[2 + 1 * 4] = 77;
    Refs<MaskData> mask = make("m", 4, 3, bytes, reader);

    // Attached as a static object and a presentation of its own name.
    auto obj = reader.obj_data(Id("m"));
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->kind, game::logic::obj_kind_static);
    ASSERT_EQ(obj->states.size(), 1u);
    EXPECT_EQ(obj->states[0].presentation_name, Id("m"));
    EXPECT_EQ(reader.presentation_data(Id("m"))->file_name, "m");

    EXPECT_EQ(mask->size(), P2I(1, 1));
    EXPECT_EQ(mask->offset(), P2I(2, 1));
    EXPECT_EQ(mask->mask(), std::vector<std::uint8_t>{77});
    // position - (image_position + offset)
    EXPECT_EQ(junction("m"), P2F(13 - (10 + 2), 22 - (20 + 1)));
    // The picture: the source's colour at the offset, the mask's alpha.
    ASSERT_TRUE(mask->built_image());
    EXPECT_EQ(mask->built_image()->GetWidth(), 1);
    // 0x4D is 77, the mask byte, while red 2 and green 1 show that the colour was taken from
    // source pixel (2, 1).
    EXPECT_EQ(pixel(*mask, 0, 0), 0x4D000000u | 2u << 16 | 1u << 8);

    // Untrimming brings back the full picture with the byte in its place.
    mask->untrim();
    EXPECT_EQ(mask->size(), P2I(4, 3));
    EXPECT_EQ(mask->offset(), P2I(0, 0));
    EXPECT_EQ(mask->mask(), bytes);
    // With the offset back at (0, 0) the junction point is 13 - 10 and 22 - 20, so the object does
    // not move on screen when its mask is trimmed or untrimmed.
    EXPECT_EQ(junction("m"), P2F(3, 2));
    // A pixel with a zero mask byte is transparent but keeps its colour.
    EXPECT_EQ(pixel(*mask, 3, 2), 0x00000000u | 3u << 16 | 2u << 8);
    EXPECT_EQ(pixel(*mask, 2, 1) >> 24, 77u);
    EXPECT_EQ(log_text(), "");
}

TEST_F(Masks, TrimmingAnEmptyMaskLeavesNothing) {
    Refs<MaskData> mask = make("e", 5, 2, std::vector<std::uint8_t>(10, 0), reader);
    EXPECT_EQ(mask->size(), P2I(0, 0));
    // No column or row holds a byte to stop at, so the offset ends up at the full width and
    // height.
    EXPECT_EQ(mask->offset(), P2I(5, 2));
    EXPECT_TRUE(mask->mask().empty());
    mask->untrim();
    // The full size comes from the source picture, so even a mask trimmed to nothing gets its ten
    // bytes back.
    EXPECT_EQ(mask->mask(), std::vector<std::uint8_t>(10, 0));
}

TEST_F(Masks, PaintRaisesOrLowersWithinTheSourceAndTheMask) {
    Refs<MaskData> mask = make("p", 4, 3, std::vector<std::uint8_t>(12, 150), reader);
    mask->untrim();
    ObjsDataManager manager(reader.objs_data());
    const P2I at(10 + 1, 20 + 2); // source pixel (1, 2)
    struct Case {
        int mode;
        std::uint8_t value;
        std::uint8_t expected;
    };
    // The cases share one mask, so their order matters. Mode 1 only lowers: 200 leaves 150 alone
    // and 100 replaces it. Mode 0 only raises, and 120 takes effect at the end because the byte is
    // down to 100 by then. Mode 7 with a smaller value does not lower either.
    for (const Case& c : {Case{0, 100, 150}, Case{7, 10, 150}, Case{1, 200, 150}, Case{1, 100, 100},
                          Case{0, 120, 120}}) {
        mask->paint(manager, at, c.value, c.mode);
        EXPECT_EQ(mask->mask()[1 + 2 * 4], c.expected) << c.mode << " " << int(c.value);
        // The built picture follows at once, without another trim or untrim.
        EXPECT_EQ(pixel(*mask, 1, 2) >> 24, c.expected);
    }
    // The right and bottom edges are exclusive: the single pixel (1, 2) gives 1, 2, 2, 3.
    const math::RectI box = reader.presentation_data(Id("p"))->painted_box;
    EXPECT_EQ(std::vector<int>({box.left, box.top, box.right, box.bottom}),
              std::vector<int>({1, 2, 2, 3}));
    // Source pixel (3, 0) stretches the box up to row 0 and right to 4, while its left and bottom
    // edges stay.
    mask->paint(manager, P2I(10 + 3, 20 + 0), 255, 0);
    const math::RectI grown = reader.presentation_data(Id("p"))->painted_box;
    EXPECT_EQ(std::vector<int>({grown.left, grown.top, grown.right, grown.bottom}),
              std::vector<int>({1, 0, 4, 3}));

    // Outside the source picture: nothing.
    const std::vector<std::uint8_t> before = mask->mask();
    // One point just past each side of the 4 x 3 picture at (10, 20): x of 9 and 14, then y of 19
    // and 23.
    for (const P2I& outside : {P2I(9, 21), P2I(14, 21), P2I(11, 19), P2I(11, 23)})
        mask->paint(manager, outside, 255, 0);
    EXPECT_EQ(mask->mask(), before);
}

// A damaged cache can place the picture anywhere a float can: no pixel is there to paint.
TEST_F(Masks, APicturePlacePastTheIntRangePaintsNothing) {
    ObjsDataManager manager(reader.objs_data());
    // 3e9 is above the largest int, 2147483647, and a NaN has no integer value. Converting such a
    // float to int is undefined in C++, so the range has to be settled before any conversion.
    for (float x : {3e9f, -3e9f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(x);
        Refs<MaskData> mask(new MaskData("far", P2F(0, 0), picture(4, 3), P2F(x, 20)));
        mask->set_mask(P2I(0, 0), P2I(4, 3), std::vector<std::uint8_t>(12, 7));
        // The extreme points matter as well, because the distance from them to the picture can
        // itself be too large for an int.
        for (const P2I& at : {P2I(0, 21), P2I(std::numeric_limits<int>::max(), 21),
                              P2I(std::numeric_limits<int>::min(), 21)})
            mask->paint(manager, at, 255, 0);
        EXPECT_EQ(mask->mask(), std::vector<std::uint8_t>(12, 7));
    }
}

TEST_F(Masks, PaintingATrimmedMaskWritesInsideItsPicture) {
    // A 2 x 2 block at (3, 2) of a 6 x 5 picture.
    std::vector<std::uint8_t> bytes(30, 0);
    for (int y = 2; y < 4; ++y)
        for (int x = 3; x < 5; ++x)
            bytes[std::size_t(x + y * 6)] = 50;
    Refs<MaskData> mask = make("t", 6, 5, bytes, reader);
    // Checked first, since the byte positions below rest on this size and offset.
    ASSERT_EQ(mask->size(), P2I(2, 2));
    ASSERT_EQ(mask->offset(), P2I(3, 2));
    ObjsDataManager manager(reader.objs_data());

    // Source pixel (4, 3) is mask byte (1, 1): the picture's last pixel.
    mask->paint(manager, P2I(10 + 4, 20 + 3), 200, 0);
    // (4, 3) less the offset (3, 2) is (1, 1), which is index 1 + 1 * 2 = 3 in the trimmed mask.
    EXPECT_EQ(mask->mask(), (std::vector<std::uint8_t>{50, 50, 50, 200}));
    EXPECT_EQ(pixel(*mask, 1, 1), 0xC8000000u | 4u << 16 | 3u << 8);
    // The other three pixels must keep their alpha; a write that used the source's row length
    // would land elsewhere.
    for (const P2I& other : {P2I(0, 0), P2I(1, 0), P2I(0, 1)})
        EXPECT_EQ(pixel(*mask, other.x, other.y) >> 24, 50u);
    // Inside the picture but outside the trimmed mask: nothing.
    mask->paint(manager, P2I(10 + 0, 20 + 0), 200, 0);
    // Painting does not enlarge a trimmed mask. To paint anywhere in the picture, untrim the mask
    // first, as the other tests do.
    EXPECT_EQ(mask->mask(), (std::vector<std::uint8_t>{50, 50, 50, 200}));
}

TEST_F(Masks, AMaskWithoutItsPictureIsASoftCheck) {
    Refs<MaskData> mask(new MaskData("n", P2F(0, 0), nullptr, P2F(0, 0)));
    // Two bytes in a row at (1, 1), the first of them zero.
    mask->set_mask(P2I(1, 1), P2I(2, 1), {0, 9});
    mask->add_to_reader(reader);
    EXPECT_EQ(mask->size(), P2I(1, 1));
    // Trimming works on the bytes alone: dropping the leading zero moves the offset from (1, 1) to
    // (2, 1).
    EXPECT_EQ(mask->offset(), P2I(2, 1));
    EXPECT_FALSE(mask->built_image());
    mask->untrim();
    EXPECT_EQ(mask->size(), P2I(1, 1)); // no picture to take the size from
    mask->paint(ObjsDataManager(reader.objs_data()), P2I(2, 1), 255, 0);
    // The point lies on the remaining byte, yet without a picture the 9 is not raised to 255.
    EXPECT_EQ(mask->mask(), std::vector<std::uint8_t>{9});
    EXPECT_NE(log_text().find("EXPECT: m_image"), std::string::npos);
}

TEST_F(Masks, WritingTrimsAndReadsBackTheSame) {
    std::vector<std::uint8_t> bytes(12, 0);
    // The two bytes are at (1, 0) and (2, 2), so the smallest box around them is 2 wide, 3 high
    // and starts at (1, 0).
    bytes[1] = 5;
    bytes[2 + 2 * 4] = 6;
    Refs<MaskData> mask = make("w", 4, 3, bytes, reader);
    // Undoes the trimming done by make(), so that the trimmed form seen below is the work of
    // write().
    mask->untrim();
    io::MemBuf buffer;
    {
        // The output stream lives in its own block so that it is finished before the buffer is
        // read.
        io::OStream out(&buffer);
        mask->write(out);
        ASSERT_TRUE(out.good());
    }
    // write() trims the mask itself and not a copy, so the mask stays trimmed afterwards.
    EXPECT_EQ(mask->size(), P2I(2, 3));
    EXPECT_EQ(mask->offset(), P2I(1, 0));
    MaskData back;
    io::IStream in(&buffer);
    back.read(in);
    ASSERT_FALSE(in.fail());
    EXPECT_EQ(back.name(), "w");
    EXPECT_EQ(back.position(), P2F(13, 22));
    EXPECT_EQ(back.image_position(), P2F(10, 20));
    EXPECT_EQ(back.offset(), P2I(1, 0));
    EXPECT_EQ(back.size(), P2I(2, 3));
    // Zeros inside the box are kept; only the empty edges are cut.
    EXPECT_EQ(back.mask(), (std::vector<std::uint8_t>{5, 0, 0, 0, 0, 6}));
}

// Rectangles the writer never stores: a size that disagrees with the bytes, no bytes but a
// side (trimming such a mask would walk every column), a far edge past the int range.
TEST_F(Masks, AStoredRectangleTheWriterNeverWritesFailsTheStream) {
    const int max = std::numeric_limits<int>::max();
    // Width times height alone does not catch all of these: max * 0 and 0 * 7 both equal the zero
    // bytes stored. In the last two the product fits, but the far edge does not: max + 2 and (max
    // - 1) + 2 overflow an int.
    const struct {
        std::string bytes;
        P2I offset, size;
    } cases[] = {
        {"\x01\x02", P2I(0, 0), P2I(100, 100)},
        {"", P2I(0, 0), P2I(max, 0)},
        {"", P2I(3, 4), P2I(0, 7)},
        {std::string("\0\x01", 2), P2I(max, 0), P2I(2, 1)},
        {"\x01\x02", P2I(-5, max - 1), P2I(1, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y << " at " << c.offset.x
                                        << ", " << c.offset.y);
        io::MemBuf buffer;
        {
            io::OStream out(&buffer);
            // The record is built by hand, since write() would trim such a mask first. The order
            // is version, name, two points, byte count, bytes, offset and size.
            io::write_pod1(out, std::uint8_t(0));
            out.write_string(std::string("bad"));
            for (int i = 0; i < 4; ++i)
                io::write_pod4(out, 0.0f);
            io::write_pod4(out, std::int32_t(c.bytes.size()));
            // Raw bytes with an explicit length, because one of the cases contains a zero byte.
            out.write_raw(c.bytes.data(), c.bytes.size());
            for (std::int32_t v : {c.offset.x, c.offset.y, c.size.x, c.size.y})
                io::write_pod4(out, v);
        }
        MaskData back;
        io::IStream in(&buffer);
        EXPECT_THROW(back.read(in), std::exception);
        // A stream that does not throw leaves an empty mask.
        io::IStream quiet(&buffer);
        // Throwing is switched off so that the failure shows only as the stream's state, and the
        // mask left behind can be looked at.
        quiet.exceptions(0);
        // The first stream has already moved through the shared buffer, so reading has to start
        // over.
        quiet.seekg(0, std::ios_base::beg);
        back.read(quiet);
        EXPECT_TRUE(quiet.fail());
        EXPECT_TRUE(back.mask().empty());
        EXPECT_EQ(back.size(), P2I(0, 0));
    }
}

TEST_F(Masks, TheCacheReadBackReregistersItsMasks) {
    // Added in reverse order of name, to show below that the masks are kept sorted.
    make("b_mask", 3, 3, std::vector<std::uint8_t>(9, 1), reader);
    make("a_mask", 2, 2, {0, 0, 0, 4}, reader);
    const std::string path = dir / "objects/mask_data.dat";
    // Must exist before the write, as it records the file calls made while it is alive.
    FileCalls calls;
    reader.write_masks_cache(path);
    // Through a temporary file and a rename.
    const std::vector<std::string> trace = calls.trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "rename " + path), trace.end());
    EXPECT_FALSE(os::path_exists(os::temporary_name(path)));
    // A successful write clears the mark set by adding masks.
    EXPECT_FALSE(reader.masks_changed());

    ObjsDataReader other;
    other.read_masks_cache(path);
    ASSERT_EQ(other.masks().size(), 2u);
    EXPECT_EQ(other.masks().begin()->first, "a_mask");
    EXPECT_EQ(other.masks().rbegin()->first, "b_mask");
    for (const char* name : {"a_mask", "b_mask"}) {
        EXPECT_TRUE(other.obj_data(Id(name))) << name;
        EXPECT_TRUE(other.presentation_data(Id(name))) << name;
        // Each mask now points to the reader that loaded it, not to the one that wrote it.
        EXPECT_EQ(other.mask_data(name)->reader(), &other);
    }
    EXPECT_EQ(other.mask_data("a_mask")->offset(), P2I(1, 1));
    // The trimmed offset is (1, 1), so the junction point is 13 - (10 + 1) and 22 - (20 + 1).
    EXPECT_EQ(other.presentation_data(Id("a_mask"))->junction_point, P2F(2, 1));
    // Masks that come from the cache are not a change, otherwise each reader that loads them would
    // write them again.
    EXPECT_FALSE(other.masks_changed());

    // A damaged cache keeps the masks before the damage.
    std::string bytes = dir.read("objects/mask_data.dat");
    // Masks are stored in order of name, so the missing three bytes belong to b_mask and a_mask is
    // still whole.
    dir.write("objects/mask_data.dat", bytes.substr(0, bytes.size() - 3));
    ObjsDataReader damaged;
    damaged.read_masks_cache(path);
    EXPECT_EQ(damaged.masks().size(), 1u);
    EXPECT_TRUE(damaged.mask_data("a_mask"));

    // No cache: no masks.
    other.read_masks_cache(dir / "none.dat");
    // The two masks read earlier are dropped: reading replaces what the reader holds, even when
    // there is no file.
    EXPECT_TRUE(other.masks().empty());
}

TEST_F(Masks, AFailedCacheWriteKeepsTheOldFileAndSaysSo) {
    make("a", 1, 1, {3}, reader);
    const std::string path = dir / "mask_data.dat";
    reader.write_masks_cache(path);
    const std::string old = dir.read("mask_data.dat");
    // Makes the new cache differ from the old one, so an unchanged file proves that nothing was
    // replaced.
    make("b", 1, 1, {4}, reader);
    {
        // The refusal lasts for this block only, and it strikes at the rename, after the new
        // content has been written elsewhere.
        FileCalls refuse(fail_rename_onto(path));
        reader.write_masks_cache(path);
    }
    EXPECT_EQ(dir.read("mask_data.dat"), old);
    // The mark stays set after a failed write, so the masks still count as unsaved.
    EXPECT_TRUE(reader.masks_changed());
    EXPECT_NE(log_text().find("mask_data.dat"), std::string::npos);
}

TEST_F(Masks, OnlyTheReaderThatChangedTheMasksWritesThem) {
    // The cache lies under the current folder; the cheat switch lets destructors write it.
    struct Scope {
        explicit Scope(const std::string& folder) {
            std::filesystem::current_path(folder);
            cheating(true);
        }
        ~Scope() {
            // The scope object is declared before the readers and so is destroyed after them. The
            // switch and the folder are still in force when their destructors decide whether to
            // write.
            cheating(false);
            std::filesystem::current_path(before);
        }
        static void cheating(bool on) {
            popcap::app_config_values().set("debug/@cheating", on);
            popcap::app_config_values().sync_values();
        }
        // This initializer runs before the constructor's body, so it holds the folder that was
        // current before the change.
        std::filesystem::path before = std::filesystem::current_path();
    } scope(dir.path());
    const std::string cache = dir / ObjsDataReader::mask_cache_path;
    {
        ObjsDataReader session;
        make("kept", 1, 1, {1}, session);
        // Clears the session's change mark, which make() had set.
        session.write_masks_cache();
        const std::string written = dir.read(ObjsDataReader::mask_cache_path);
        {
            ObjsDataReader level;
            // Copying brings the session's mask along without counting as a change.
            level.copy_from(session);
            EXPECT_FALSE(level.masks_changed());
            level.untrim_masks();
            level.trim_masks();
            EXPECT_FALSE(level.masks_changed()); // editing without a paint changes nothing
            // Adding a mask sets the mark, so the cache is written when level goes out of scope
            // just below.
            make("added", 1, 1, {2}, level);
        }
        ObjsDataReader check;
        check.read_masks_cache();
        EXPECT_EQ(check.masks().size(), 2u); // the level's reader wrote its masks
        // With the file removed, only a write by a reader destroyed at the end of this block could
        // bring it back.
        std::filesystem::remove(cache);
        // The session's reader did not change its masks: it leaves the file alone.
    }
    EXPECT_FALSE(os::path_exists(cache));
    {
        ObjsDataReader painter;
        painter.read_masks_cache(dir / "none.dat");
        Refs<MaskData> mask = make("painted", 2, 1, {0, 8}, painter);
        // Clears the mark set by make(), so that only the paint below can set it again.
        painter.write_masks_cache();
        // Trimming left just pixel (1, 0); untrimming brings (0, 0) back, which is the one
        // painted.
        mask->untrim();
        std::filesystem::remove(cache);
        // Raises the byte at source pixel (0, 0) from 0 to 9. This is the sole change since the
        // write, and it alone makes the destructor bring the file back.
        mask->paint(ObjsDataManager(painter.objs_data()), P2I(10, 20), 9, 0);
        EXPECT_TRUE(painter.masks_changed());
    }
    EXPECT_TRUE(os::path_exists(cache));
}

TEST_F(Masks, UniqueNamesSkipObjectsAndPresentations) {
    boost::shared_ptr<game::logic::StaticObjData> obj(new game::logic::StaticObjData);
    // The first name is taken by an object and the second by a presentation. Registering a mask
    // creates both under its name, so a free name must be unused in either list.
    obj->init(Id("mask_vase_0"), Id("vase"));
    reader.add_obj_data(obj);
    boost::shared_ptr<game::logic::PresentationData> p(new game::logic::PresentationData);
    p->id = Id("mask_vase_1");
    reader.add_presentation_data(p);
    EXPECT_EQ(reader.unique_mask_name("vase"), "mask_vase_2");
    EXPECT_FALSE(reader.mask_data("never"));
    // Looking up a missing name must not add an entry for it.
    EXPECT_TRUE(reader.masks().empty());
    reader.remove_mask_data("never");
    // Removing a name that is not there changes nothing, so it must not cause a write.
    EXPECT_FALSE(reader.masks_changed());
}

TEST_F(Masks, IconAndPartPaths) {
    using namespace game::core;
    EXPECT_EQ(icon_image_path("vase.png"), icon_image_path("vase"));
    EXPECT_EQ(icon_image_path("vase"), "data\\Gui\\Objects/Representations/Icons/vase");
    EXPECT_EQ(part_image_path("gear.jpg"), "data\\Gui\\Objects/Representations/Parts/gear");
    // Only a dot four characters from the end counts as an extension.
    EXPECT_EQ(icon_image_path("a.jpeg"), "data\\Gui\\Objects/Representations/Icons/a.jpeg");
    // Unlike the icon and part paths, this one keeps both the subfolder and the extension.
    EXPECT_EQ(objects_image_path("shadows/s.png"), "data\\Gui\\Objects/shadows/s.png");
}

TEST_F(Masks, RepresentationChecks) {
    using game::logic::RepresentationType;
    // No image is looked for.
    EXPECT_TRUE(reader.has_representation("any", game::logic::representation_contour));
    EXPECT_TRUE(reader.has_representation("any", game::logic::representation_original));
    EXPECT_FALSE(reader.has_representation("any", game::logic::representation_icon));
    EXPECT_TRUE(reader.objs_data()->has_representation("any", 0));
    EXPECT_EQ(log_text(), "");
    // The number of types is one past the last valid type: the answer is false and a soft check is
    // logged.
    EXPECT_FALSE(reader.has_representation("any", game::logic::representation_types_num));
    EXPECT_NE(log_text().find("EXPECT: false"), std::string::npos);

    auto placeholder =
        ObjsDataReader::image_representation("vase", game::logic::representation_contour, true);
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->GetWidth(), 1);
    EXPECT_NE(log_text().find("ObjsDataReader::image_representation(vase, representation_contour"),
              std::string::npos);
    EXPECT_FALSE(ObjsDataReader::image_representation("vase", RepresentationType(9), true));
}

} // namespace
} // namespace tarvo::test
