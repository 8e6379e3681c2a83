// Texture layout, format choice, filling with repeated edges, refreshing and read-back.
#include "render/TextureSet.h"
#include "platform/d3d8/Resources.h"
#include "tests/render/RecordingDisplay.h"

namespace {

using tarvo::test::RecordingDisplay;
using namespace Sexy;

class TextureSetTest : public RecordingDisplay {
protected:
    void SetUp() override {
        RecordingDisplay::SetUp();
        ASSERT_EQ(init(), DDInterface::RESULT_OK);
    }
    // Brings the image's textures up to date and returns the set kept for that image; calling it
    // again on one image is how the tests ask for a refresh.
    const TextureSet& textures(MemoryImage& img) {
        EXPECT_TRUE(d3d().create_image_texture(&img));
        return *texture_set(img);
    }
    static tarvo::d3d8::Surface& texels(IDirect3DTexture8* t) {
        return static_cast<tarvo::d3d8::Texture*>(t)->level0();
    }
};

TEST_F(TextureSetTest, LayoutTable) {
    struct Case {
        int w, h, flags;
        int columns, rows, piece_w, piece_h;
        std::vector<std::pair<int, int>> sizes;
        // Image size over first piece size, so it passes 1 once there is more than one piece: 300
        // / 256 is about 1.17.
        float max_u, max_v;
    };
    const Case cases[] = {
        {100, 100, 0, 1, 1, 128, 128, {{128, 128}}, 0.78125f, 0.78125f},
        {300, 50, 0, 2, 1, 256, 64, {{256, 64}, {64, 64}}, 300.0f / 256, 50.0f / 64},
        {100,
         100,
         2,
         2,
         2,
         64,
         64,
         {{64, 64}, {64, 64}, {64, 64}, {64, 64}},
         100.0f / 64,
         100.0f / 64},
        // Wider than the maximum: columns of the maximum width.
        {3000, 10, 0, 2, 1, 2048, 16, {{2048, 16}, {1024, 16}}, 3000.0f / 2048, 10.0f / 16},
        // Fewest subdivisions: the next power of two.
        {300, 50, 1, 1, 1, 512, 64, {{512, 64}}, 300.0f / 512, 50.0f / 64},
    };
    for (const Case& c : cases) {
        auto img = image(c.w, c.h, 0xFF102030u);
        img->m_d3d_flags = c.flags;
        const TextureSet& set = textures(*img);
        EXPECT_EQ(set.m_columns, c.columns) << c.w << "x" << c.h;
        EXPECT_EQ(set.m_rows, c.rows) << c.w << "x" << c.h;
        EXPECT_EQ(set.m_piece_width, c.piece_w) << c.w << "x" << c.h;
        EXPECT_EQ(set.m_piece_height, c.piece_h) << c.w << "x" << c.h;
        ASSERT_EQ(set.m_pieces.size(), c.sizes.size());
        for (std::size_t i = 0; i < c.sizes.size(); ++i) {
            EXPECT_EQ(set.m_pieces[i].m_width, c.sizes[i].first) << c.w << "x" << c.h << " " << i;
            EXPECT_EQ(set.m_pieces[i].m_height, c.sizes[i].second) << c.w << "x" << c.h;
        }
        EXPECT_FLOAT_EQ(set.m_max_total_u, c.max_u);
        EXPECT_FLOAT_EQ(set.m_max_total_v, c.max_v);
    }
}

// A size is rounded up when that leaves 64 texels or fewer unused, as 100 to 128 leaves 28.
// Otherwise it goes down, and further pieces cover the rest: 300 to 512 would leave 212, so the
// answer is 256.
TEST_F(TextureSetTest, GoodSizesWasteAtMost64Texels) {
    EXPECT_EQ(TextureSet::good_size(0), 1);
    EXPECT_EQ(TextureSet::good_size(100), 128);
    EXPECT_EQ(TextureSet::good_size(300), 256);
    EXPECT_EQ(TextureSet::good_size(64), 64);
    EXPECT_EQ(TextureSet::good_size(1088), 1024); // the rest, 64, is a power of two
    EXPECT_EQ(TextureSet::good_size(1100), 64);   // a rest of 76 would waste: halve down
    // The aspect limit doubles the short side.
    texture_limits().max_aspect_ratio = 8;
    int w = 512, h = 10;
    // 10 first needs 16; 512 / 16 is 32, over the limit of 8, so the height doubles through 32 to
    // 64, where the ratio is exactly 8.
    TextureSet::best_texture_size(&w, &h, false, 0);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 64);
}

TEST_F(TextureSetTest, FormatChoice) {
    struct Case {
        std::uint32_t pixel;
        int flags;
        D3DFORMAT format;
    };
    const Case cases[] = {
        {0xFF102030u, 0, D3DFMT_R5G6B5},
        {0xFF102030u, MemoryImage::D3DFLAG_USE_A8R8G8B8, D3DFMT_A8R8G8B8},
        {0x00000000u, 0, D3DFMT_A8R8G8B8},
        {0x80102030u, 0, D3DFMT_A8R8G8B8},
        {0x80102030u, MemoryImage::D3DFLAG_USE_A4R4G4B4, D3DFMT_A4R4G4B4},
    };
    for (const Case& c : cases) {
        auto img = image(8, 8, 0xFF102030u);
        // One pixel of 64 carries the case, so a single pixel that is not opaque has to be enough
        // to move the choice away from R5G6B5.
        img->GetBits()[5] = c.pixel;
        img->m_d3d_flags = c.flags;
        img->BitsChanged();
        log().clear();
        textures(*img);
        const auto made = calls("CreateTexture");
        ASSERT_EQ(made.size(), 1u);
        // CreateTexture takes width, height, levels, usage, format and pool, which puts the format
        // at index 4 and the pool at 5.
        EXPECT_EQ(made[0].args[4], c.format) << std::hex << c.pixel << " flags " << c.flags;
        EXPECT_EQ(made[0].args[5], D3DPOOL_MANAGED);
    }
}

TEST_F(TextureSetTest, EdgeTexelsRepeatIntoThePowerOfTwoPiece) {
    // 3 x 3 in a 4 x 4 piece: the fourth column repeats the third, the fourth row the third.
    auto img = image(3, 3, 0);
    // Each pixel holds its own index, y * 3 + x, in the low byte. Alpha 0x80 leads to A8R8G8B8, so
    // that byte survives the upload and at() can step four bytes per texel.
    for (int i = 0; i < 9; ++i)
        img->GetBits()[i] = 0x80000000u | static_cast<std::uint32_t>(i);
    img->BitsChanged();
    const TextureSet& set = textures(*img);
    ASSERT_EQ(set.m_pieces.size(), 1u);
    tarvo::d3d8::Surface& s = texels(set.m_pieces[0].texture());
    ASSERT_EQ(s.m_width, 4u);
    auto at = [&](int x, int y) {
        std::uint32_t v;
        std::memcpy(&v, s.row(static_cast<UINT>(y)) + 4 * x, 4);
        return v & 0xFF;
    };
    EXPECT_EQ(at(2, 0), 2u);
    EXPECT_EQ(at(3, 0), 2u);
    EXPECT_EQ(at(3, 2), 8u);
    EXPECT_EQ(at(0, 3), 6u);
    EXPECT_EQ(at(3, 3), 8u);
}

TEST_F(TextureSetTest, TexturesAreRefilledOnlyWhenTheImageReportsAChange) {
    auto img = image(8, 8, 0xFF0000FFu);
    const TextureSet& set = textures(*img);
    IDirect3DTexture8* first = set.m_pieces[0].texture();
    // An opaque image without flags is held as R5G6B5, hence two bytes: 0x001F is full blue,
    // 0xF800 full red. The set is looked up anew on each call, as a refresh may replace its
    // textures.
    auto blue = [&] {
        std::uint16_t t;
        std::memcpy(&t, texels(texture_set(*img)->m_pieces[0].texture()).row(0), 2);
        return t;
    };
    EXPECT_EQ(blue(), 0x001F);
    img->GetBits()[0] = 0xFFFF0000u; // written behind the image's back
    textures(*img);
    EXPECT_EQ(blue(), 0x001F);
    img->BitsChanged();
    log().clear();
    textures(*img);
    EXPECT_EQ(blue(), 0xF800);
    EXPECT_EQ(count("CreateTexture"), 0); // same size, format and flags: refilled in place
    EXPECT_EQ(texture_set(*img)->m_pieces[0].texture(), first);
    // New flags force a rebuild without BitsChanged(). The log is not cleared again, so the count
    // runs on: 1 for the flags, 2 for the new size.
    img->m_d3d_flags = MemoryImage::D3DFLAG_USE_A8R8G8B8;
    textures(*img);
    EXPECT_EQ(count("CreateTexture"), 1);
    img->Create(20, 8);
    textures(*img);
    EXPECT_EQ(count("CreateTexture"), 2);
}

TEST_F(TextureSetTest, FailedCreationLeavesTheSetInvalidAndIsTriedAgain) {
    m_d3d->m_config.textures_before_failure = 0;
    // SetUp has already initialised once; another init() is needed for the changed configuration
    // to reach the device.
    ASSERT_EQ(init(), DDInterface::RESULT_OK);
    auto img = image(8, 8, 0xFF0000FFu);
    img->m_purge_bits = true;
    EXPECT_FALSE(d3d().create_image_texture(img.get()));
    EXPECT_FALSE(texture_set(*img)->valid());
    EXPECT_FALSE(img->bits_held().empty()); // nothing uploaded: the pixels stay
    device().m_textures_before_failure = -1;
    EXPECT_TRUE(d3d().create_image_texture(img.get()));
}

TEST_F(TextureSetTest, PurgedBitsComeBackFromTheTextures) {
    auto img = image(300, 50, 0xFF000000u);
    // Blue steps by 8 per column and wraps after 32: column 33 gives 264 & 0xF8 = 8. At 300 wide
    // the read-back has to join two pieces.
    for (int i = 0; i < 300 * 50; ++i)
        img->GetBits()[i] = 0xFF000000u | static_cast<std::uint32_t>((i % 300) << 3 & 0xF8);
    img->m_purge_bits = true;
    img->m_d3d_flags = MemoryImage::D3DFLAG_USE_A8R8G8B8;
    img->BitsChanged();
    // Copied before the upload, which lets the image's own pixels go; the later GetBits() call
    // fills them in again from the textures.
    const std::vector<std::uint32_t> before(img->GetBits(), img->GetBits() + 300 * 50);
    textures(*img);
    EXPECT_TRUE(img->bits_held().empty());
    const std::vector<std::uint32_t> after(img->GetBits(), img->GetBits() + 300 * 50);
    EXPECT_EQ(before, after);
}

TEST_F(TextureSetTest, PieceForRectCutsToThePiece) {
    auto img = image(300, 50, 0xFF000000u);
    const TextureSet& set = textures(*img);
    // w and h go in as the wanted size and come back cut: the first piece ends at 256, so 56 of
    // the 100 columns from 200 remain. The next call goes on at 256 with the other 44.
    int w = 100, h = 50;
    float u1, v1, u2, v2;
    EXPECT_EQ(set.piece_for_rect(200, 0, &w, &h, &u1, &v1, &u2, &v2), set.m_pieces[0].texture());
    EXPECT_EQ(w, 56);
    EXPECT_EQ(h, 50);
    EXPECT_FLOAT_EQ(u1, 200.0f / 256);
    EXPECT_FLOAT_EQ(u2, 1.0f);
    EXPECT_FLOAT_EQ(v2, 50.0f / 64);
    w = 44;
    EXPECT_EQ(set.piece_for_rect(256, 0, &w, &h, &u1, &v1, &u2, &v2), set.m_pieces[1].texture());
    EXPECT_FLOAT_EQ(u2, 44.0f / 64);
    EXPECT_EQ(set.piece_for_rect(600, 0, &w, &h, &u1, &v1, &u2, &v2), nullptr);
}

} // namespace
