// Loading and writing PNG and JPEG files, the alpha image lookup and damaged files.
#include "platform/sexy/graphics/ImageLib.h"

#include "platform/os/Files.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace ImageLib {
namespace {

using tarvo::test::TempFolder;

// Makes a picture in which alpha climbs from 0 in the first column to 255 in the last, red by 20 a
// row and blue by 1 a step either way. In a 9x5 image the last pixel (8, 4) is 0xFF50400C. The
// width must be at least 2, since width - 1 is the divisor.
Image gradient(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.m_bits[y * width + x] = (std::uint32_t(x * 255 / (width - 1)) << 24) |
                                          (std::uint32_t(y * 20) << 16) | (0x40u << 8) |
                                          std::uint32_t(x + y);
    return image;
}

// Grey levels as an alpha image: red = green = blue.
Image greys(int width, int height) {
    Image image(width, height);
    // Neighbours differ by 7, so alpha read from a shifted position shows up. The mask wraps the
    // level: i = 36 gives 252 and i = 37 gives 259 & 0xFF = 3.
    for (int i = 0; i < width * height; ++i) {
        const std::uint32_t v = std::uint32_t(i * 7) & 0xFF;
        image.m_bits[i] = 0xFF000000u | (v << 16) | (v << 8) | v;
    }
    return image;
}

// Both channel values are turned into int before the subtraction, because an unsigned difference
// would wrap when b is the larger. A shift of 16 picks red, 8 green and 0 blue.
int channel_diff(std::uint32_t a, std::uint32_t b, int shift) {
    return std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
}

class ImageLibTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink is a plain function pointer, hence the + on a lambda that captures nothing.
        // Messages are discarded here, and tests read them through GetLastError() instead.
        SetErrorSink(+[](const std::string&) {});
    }
    void TearDown() override { SetErrorSink(nullptr); }
    // GoogleTest builds a new fixture object for each test, so files written by one test are not
    // seen by the next.
    TempFolder m_dir;
};

TEST_F(ImageLibTest, PngRoundTripKeepsEveryPixelAndAlpha) {
    const Image original = gradient(9, 5);
    ASSERT_TRUE(WritePNGImage(m_dir / "round.png", &original));
    // Found by its name without the extension too.
    for (const std::string& name : {m_dir / "round.png", m_dir / "round"}) {
        auto loaded = GetImage(name);
        ASSERT_TRUE(loaded) << GetLastError();
        EXPECT_EQ(loaded->GetWidth(), 9);
        EXPECT_EQ(loaded->GetHeight(), 5);
        // The comparison is exact, so the colour under the fully transparent first column has to
        // survive as well.
        EXPECT_EQ(loaded->m_bits, original.m_bits);
    }
}

TEST_F(ImageLibTest, JpegTakesItsAlphaFromTheSeparateAlphaImage) {
    Image colour(8, 8);
    for (auto& p : colour.m_bits)
        p = 0xFF3080C0;
    const Image alpha = greys(8, 8);
    // The picture and its alpha image lie in the same folder, and the alpha image has the same
    // name with an underscore in front.
    std::filesystem::create_directories(m_dir / "sub");
    ASSERT_TRUE(WriteJPEGImage(m_dir / "sub/Pic.jpg", &colour, 95));
    ASSERT_TRUE(WritePNGImage(m_dir / "sub/_Pic.png", &alpha));

    auto loaded = GetImage(m_dir.path() + "\\SUB\\pic"); // content names: backslashes, any case
    ASSERT_TRUE(loaded) << GetLastError();
    ASSERT_EQ(loaded->m_bits.size(), 64u);
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t p = loaded->m_bits[i];
        // Alpha must match exactly, as it comes from the lossless PNG. The low byte of the grey
        // pixel stands for its level: pixel 20 has 140.
        EXPECT_EQ(p >> 24, alpha.m_bits[i] & 0xFF) << i;
        EXPECT_LE(channel_diff(p, colour.m_bits[i], 16), 3) << i; // JPEG is lossy
        EXPECT_LE(channel_diff(p, colour.m_bits[i], 8), 3) << i;
        EXPECT_LE(channel_diff(p, colour.m_bits[i], 0), 3) << i;
    }

    // Without the lookup the JPEG is opaque.
    auto plain = GetImage(m_dir / "sub/Pic", false);
    ASSERT_TRUE(plain);
    // With the alpha image still in the folder, pixel 5 would have alpha 5 * 7 = 35 if the lookup
    // had taken place.
    EXPECT_EQ(plain->m_bits[5] >> 24, 0xFFu);
}

// Only _mask.png exists, yet asking for "mask" succeeds: the grey level becomes alpha over white.
// Pixel 5 has level 35, which gives 0x23FFFFFF.
TEST_F(ImageLibTest, AlphaImageAloneGivesWhitePixels) {
    const Image alpha = greys(3, 2);
    ASSERT_TRUE(WritePNGImage(m_dir / "_mask.png", &alpha));
    auto loaded = GetImage(m_dir / "mask");
    ASSERT_TRUE(loaded) << GetLastError();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(loaded->m_bits[i], ((alpha.m_bits[i] & 0xFF) << 24) | 0xFFFFFFu);
}

TEST_F(ImageLibTest, PngIsPreferredToJpegOfTheSameName) {
    // The two files hold different colours, so the colour that comes back tells which one was
    // read.
    Image red(2, 2), blue(2, 2);
    for (auto& p : red.m_bits)
        p = 0xFFFF0000;
    for (auto& p : blue.m_bits)
        p = 0xFF0000FF;
    ASSERT_TRUE(WriteJPEGImage(m_dir / "both.jpg", &blue));
    ASSERT_TRUE(WritePNGImage(m_dir / "both.png", &red));
    auto loaded = GetImage(m_dir / "both");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_bits[0], 0xFFFF0000u);
    // A name with its extension picks that very file, even though the PNG is beside it.
    auto jpeg = GetImage(m_dir / "both.jpg");
    ASSERT_TRUE(jpeg);
    EXPECT_LE(channel_diff(jpeg->m_bits[0], 0xFF0000FF, 0), 3);
}

TEST_F(ImageLibTest, MissingAndDamagedFilesFailWithAMessageNamingThem) {
    std::string sunk;
    // A sink without captures cannot reach a local variable, so it goes through this static
    // pointer. TearDown replaces the sink once the test body has ended and the string is gone.
    static std::string* s_sunk;
    s_sunk = &sunk;
    SetErrorSink(+[](const std::string& m) { *s_sunk = m; });

    EXPECT_FALSE(GetImage(m_dir / "nothing"));
    EXPECT_NE(GetLastError().find("nothing"), std::string::npos) << GetLastError();
    EXPECT_EQ(sunk, GetLastError());

    const Image good = gradient(16, 16);
    ASSERT_TRUE(WritePNGImage(m_dir / "good.png", &good));
    ASSERT_TRUE(WriteJPEGImage(m_dir / "good.jpg", &good));
    const std::string png = m_dir.read("good.png");
    const std::string jpg = m_dir.read("good.jpg");

    struct Damaged {
        const char* name;
        std::string content;
    };
    std::string bad_crc = png;
    // XOR with a non-zero value is sure to change the byte, while the file keeps its full length.
    // Unlike in the shortened cases, nothing is missing from it.
    bad_crc[png.size() / 2] ^= 0x55;
    // Cuts fall at different depths. A PNG signature and header chunk take 8 + 25 = 33 bytes, so
    // short.png still has a complete header and breaks off in the chunk after it.
    const Damaged cases[] = {
        {"empty.png", ""},
        {"text.png", "this is not an image"},
        {"short.png", png.substr(0, 40)},
        {"half.png", png.substr(0, png.size() / 2)},
        {"crc.png", bad_crc},
        {"header.jpg", jpg.substr(0, 20)},
        {"half.jpg", jpg.substr(0, jpg.size() / 2)},
    };
    for (const Damaged& d : cases) {
        m_dir.write(d.name, d.content);
        // The alpha lookup is off, so the failure and its message can come only from the damaged
        // file.
        EXPECT_FALSE(GetImage(m_dir / d.name, false)) << d.name;
        EXPECT_NE(GetLastError().find(d.name), std::string::npos) << GetLastError();
    }

    // A damaged or mismatched alpha image fails the image too.
    m_dir.write("_good.png", "garbage");
    // good.png itself is intact, so the message has to name the alpha image as the cause.
    EXPECT_FALSE(GetImage(m_dir / "good"));
    EXPECT_NE(GetLastError().find("_good.png"), std::string::npos) << GetLastError();
    // This alpha image is a valid PNG, but 4x4 against the 16x16 picture, and the message must
    // state its size.
    const Image small(4, 4);
    ASSERT_TRUE(WritePNGImage(m_dir / "_good.png", &small));
    EXPECT_FALSE(GetImage(m_dir / "good"));
    EXPECT_NE(GetLastError().find("4x4"), std::string::npos) << GetLastError();
}

TEST_F(ImageLibTest, RandomlyDamagedFilesNeverCrash) {
    const Image good = gradient(24, 17);
    ASSERT_TRUE(WritePNGImage(m_dir / "seed.png", &good));
    ASSERT_TRUE(WriteJPEGImage(m_dir / "seed.jpg", &good));
    std::uint32_t state = 12345; // a fixed sequence: the same damage on every run
    // Unsigned arithmetic wraps at 32 bits, which keeps the sequence well defined. The top byte of
    // a number serves as the new file byte, the remainder by the size as its position.
    auto next = [&] { return state = state * 1664525u + 1013904223u; };
    for (const char* seed : {"seed.png", "seed.jpg"}) {
        const std::string original = m_dir.read(seed);
        for (int round = 0; round < 150; ++round) {
            // Each round starts from the undamaged file, so damage does not pile up. At most four
            // bytes change, as two draws may hit the same position.
            std::string damaged = original;
            for (int k = 0; k < 4; ++k)
                damaged[next() % damaged.size()] = static_cast<char>(next() >> 24);
            // Every third round also cuts the file, to any length from 0 to one less than its
            // size.
            if (round % 3 == 0)
                damaged.resize(next() % damaged.size());
            m_dir.write("damaged.img", damaged);
            // Either outcome passes, since damage may leave a readable image. An image must then
            // hold exactly as many pixels as its size claims, and a failure must name the file.
            if (auto image = GetImage(m_dir / "damaged.img", false))
                EXPECT_EQ(image->m_bits.size(),
                          std::size_t(image->GetWidth()) * image->GetHeight());
            else
                EXPECT_NE(GetLastError().find("damaged.img"), std::string::npos);
        }
    }
}

TEST_F(ImageLibTest, WritesThatCannotHappenAnswerFalse) {
    const Image good = gradient(4, 4);
    EXPECT_FALSE(WritePNGImage(m_dir / "no/such/folder/x.png", &good));
    EXPECT_FALSE(WriteJPEGImage(m_dir / "no/such/folder/x.jpg", &good));
    const Image empty;
    EXPECT_FALSE(WritePNGImage(m_dir / "empty.png", &empty));
    EXPECT_FALSE(WritePNGImage(m_dir / "null.png", nullptr));
    Image lying(4, 4);
    // The image now claims 100 * 4 = 400 pixels but holds 16, so a writer that trusted the width
    // would read far past the end.
    lying.m_width = 100; // more pixels claimed than held
    EXPECT_FALSE(WritePNGImage(m_dir / "lying.png", &lying));
    EXPECT_FALSE(tarvo::os::path_exists(m_dir / "lying.png"));

    // A target that cannot be replaced leaves no temporary file behind.
    m_dir.write("taken.png/inside", "x");
    EXPECT_FALSE(WritePNGImage(m_dir / "taken.png", &good));
    // The count covers the whole test folder, so it also shows that the earlier refused writes
    // left nothing there.
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(m_dir.path()))
        entries += e.path().filename() != "taken.png";
    EXPECT_EQ(entries, 0u);

    // Writing over an image replaces it.
    const Image other = gradient(3, 3);
    ASSERT_TRUE(WritePNGImage(m_dir / "twice.png", &good));
    ASSERT_TRUE(WritePNGImage(m_dir / "twice.png", &other));
    auto loaded = GetImage(m_dir / "twice.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_bits, other.m_bits);
}

// Images the player keeps (screenshots) are written as every precious file is.
TEST_F(ImageLibTest, WritersSyncTheImageBeforeTheRenameAndTheFolderAfter) {
    const Image good = gradient(4, 4);
    for (const std::string name : {"x.png", "x.jpg"}) {
        // The recorder is made anew for each format and before the write, so its trace holds the
        // calls of one writer alone.
        tarvo::test::FileCalls calls;
        ASSERT_TRUE(name == "x.png" ? WritePNGImage(m_dir / name, &good)
                                    : WriteJPEGImage(m_dir / name, &good));
        // The order matters: were the rename to come before the sync, a power cut could leave the
        // final name on incomplete data. The folder sync then makes the rename itself last.
        EXPECT_EQ(calls.trace(), (std::vector<std::string>{
                                     "write", "sync", "rename " + (m_dir / name), "sync folder"}));
    }
}

TEST_F(ImageLibTest, AWriteKilledAtAnyCallLeavesAWholeImageAndNoStrayFile) {
    // The images have 16 and 15 pixels, so no mixture of the two can equal either.
    const Image old_image = gradient(4, 4), new_image = gradient(5, 3);
    ASSERT_TRUE(WritePNGImage(m_dir / "pic.png", &old_image));
    const auto write = [&] { WritePNGImage(m_dir / "pic.png", &new_image); };
    int kills = 0;
    // The write is cut off at its first call, then at its second and so on, until a number is
    // reached at which no call is left to kill.
    while (tarvo::test::killed_at(kills + 1, write)) {
        ++kills;
        auto loaded = GetImage(m_dir / "pic.png");
        ASSERT_TRUE(loaded) << kills;
        EXPECT_TRUE(loaded->m_bits == old_image.m_bits || loaded->m_bits == new_image.m_bits);
    }
    // Guards against a loop that ends early and so proves nothing.
    EXPECT_GE(kills, 3);
    write();
    // Once a write has run to its end, temporary files from the killed ones must be gone too.
    EXPECT_EQ(tarvo::test::names_in(m_dir.path()), std::vector<std::string>{"pic.png"});
    auto loaded = GetImage(m_dir / "pic.png");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->m_bits, new_image.m_bits);
}

} // namespace
} // namespace ImageLib
