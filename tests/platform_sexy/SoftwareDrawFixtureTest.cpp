// The software pipeline's fast paths (four pixels at a time, row buffers, shortcuts in the
// filters) against pictures the one-pixel-at-a-time pipeline drew: every drawing operation
// in every mode, tinted and mirrored, onto destinations partly opaque and partly not, on
// widths that leave odd pixels at the row ends. TARVO_WRITE_DRAW_FIXTURE=1 rewrites the file.
#include "platform/sexy/graphics/SoftwareDraw.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace Sexy::soft {
namespace {

constexpr int W = 37, H = 29;

std::uint32_t next(std::uint32_t& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// Random colours; alpha mostly opaque or clear, as pictures are, with partial values between.
std::vector<std::uint32_t> random_pixels(std::uint32_t seed, int n) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(n));
    for (auto& px : p) {
        const std::uint32_t r = next(seed);
        const std::uint32_t pick = r % 8;
        const std::uint32_t a = pick < 3 ? 255 : pick < 5 ? 0 : (r >> 4) & 255;
        px = (a << 24) | (next(seed) & 0xFFFFFF);
    }
    return p;
}

// Every operation the fast paths touch, one after another on fresh destinations; the pixels
// of all of them in order.
std::vector<std::uint32_t> draw_everything() {
    const std::vector<std::uint32_t> source = random_pixels(7, W * H);
    std::vector<std::uint32_t> all;
    const std::uint32_t colours[] = {0xFFFFFFFFu, 0xC080FF40u};
    int case_number = 0;
    for (int mode = 0; mode < 3; ++mode)
        for (std::uint32_t colour : colours)
            for (int op = 0; op < 6; ++op) {
                std::vector<std::uint32_t> dest = random_pixels(100 + case_number++, W * H);
                // The lower half opaque, as a screen is; the upper half as random as the source.
                for (int i = W * H / 2; i < W * H; ++i)
                    dest[static_cast<std::size_t>(i)] |= 0xFF000000u;
                Target t{dest.data(), W, H, Rect(1, 0, W - 2, H)};
                Texture tex{source.data(), W, Rect(0, 0, W, H)};
                const Rect part(2, 1, W - 5, H - 3);
                switch (op) {
                case 0:
                    blit(t, tex, 1, 2, part, colour, mode, false);
                    break;
                case 1:
                    blit(t, tex, -3, 1, part, colour, mode, true);
                    break;
                case 2:
                    blit_transformed(t, tex, part, Affine::scaling(1.5, 1.3), colour, mode, false);
                    break;
                case 3:
                    blit_transformed(t, tex, part, Affine::scaling(1.5, 1.3), colour, mode, true);
                    break;
                case 4:
                    blit_transformed(t, tex, part,
                                     Affine::translation(18, 2).after(Affine::rotation(0.4)),
                                     colour, mode, true);
                    break;
                default:
                    blit_transformed(t, tex, part, Affine::translation(0.25, 0.5), colour, mode,
                                     true);
                    break;
                }
                all.insert(all.end(), dest.begin(), dest.end());
            }
    return all;
}

int worst_channel_difference(const std::vector<std::uint32_t>& a,
                             const std::vector<std::uint32_t>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int s = 0; s < 32; s += 8)
            worst = std::max(worst, std::abs(static_cast<int>((a[i] >> s) & 255) -
                                             static_cast<int>((b[i] >> s) & 255)));
    return worst;
}

// A source's premultiplied and opaque forms draw what its plain texels draw.
TEST(SoftwareDrawFixture, PremultipliedAndOpaqueSourcesDrawLikeThePlainOne) {
    std::vector<std::uint32_t> source = random_pixels(7, W * H);
    for (bool opaque : {false, true}) {
        if (opaque)
            for (auto& p : source)
                p |= 0xFF000000u;
        std::vector<std::uint32_t> pre(source.size());
        for (std::size_t i = 0; i < source.size(); ++i)
            pre[i] = premultiply(source[i]);
        for (int mode = 0; mode < 2; ++mode) {
            std::vector<std::uint32_t> plain = random_pixels(55, W * H);
            for (int i = W * H / 2; i < W * H; ++i)
                plain[static_cast<std::size_t>(i)] |= 0xFF000000u;
            std::vector<std::uint32_t> fast = plain;
            Texture tex{source.data(), W, Rect(0, 0, W, H)};
            const Rect part(2, 1, W - 5, H - 3);
            blit(Target{plain.data(), W, H, Rect(1, 0, W - 2, H)}, tex, 1, 2, part, 0xFFFFFFFFu,
                 mode, false);
            tex.opaque = opaque;
            tex.premultiplied = opaque ? nullptr : pre.data();
            blit(Target{fast.data(), W, H, Rect(1, 0, W - 2, H)}, tex, 1, 2, part, 0xFFFFFFFFu,
                 mode, false);
            EXPECT_LE(worst_channel_difference(plain, fast), opaque || mode == 1 ? 0 : 1)
                << "opaque " << opaque << " mode " << mode;
        }
    }
}

// A fill that is not a plain opaque one (translucent, additive, multiply) gives every pixel of
// the clipped rectangle what blend() gives it, over opaque and see-through destination pixels
// alike, and leaves the rest alone.
TEST(SoftwareDrawFixture, FillsBlendEveryPixelAsBlendDoes) {
    const Rect clip(1, 0, W - 2, H);
    const Rect rect(-2, 3, W, H - 5);
    for (int mode = 0; mode < 3; ++mode)
        for (std::uint32_t colour : {0x80000000u, 0xC080FF40u, 0x01FFFFFFu, 0xFF336699u}) {
            std::vector<std::uint32_t> filled = random_pixels(31 + mode, W * H);
            for (int i = W * H / 2; i < W * H; ++i)
                filled[static_cast<std::size_t>(i)] |= 0xFF000000u;
            std::vector<std::uint32_t> expected = filled;
            fill_rect(Target{filled.data(), W, H, clip}, rect, colour, mode);
            const Rect r = clip.Intersection(rect);
            for (int y = r.m_y; y < r.m_y + r.m_height; ++y)
                for (int x = r.m_x; x < r.m_x + r.m_width; ++x)
                    blend(expected[static_cast<std::size_t>(y * W + x)], colour, mode);
            EXPECT_EQ(worst_channel_difference(expected, filled), 0)
                << "mode " << mode << " colour " << std::hex << colour;
        }
}

// Over opaque destination pixels turned bilinear drawing mixes premultiplied texels and blends
// them in one integer step: within a step of blending the straight mix, which it draws onto a
// clear destination (where it takes the general path).
TEST(SoftwareDrawFixture, TurnedDrawingOverOpaquePixelsStaysWithinAStepOfTheStraightMix) {
    const double pi = 3.14159265358979323846;
    const struct {
        const char* name;
        int alpha; // for every texel, or as random_pixels makes them when negative
        double rot, x, y;
        Rect clip;
    } cases[] = {
        {"varying alpha", -1, 0.4, 18, 2, Rect(0, 0, W, H)},
        {"quarter turn", -1, pi / 2, 30, 1, Rect(0, 0, W, H)},
        {"half turn", -1, pi, W - 1.5, H - 0.25, Rect(0, 0, W, H)},
        {"unturned", -1, 0, 0.25, 0.5, Rect(0, 0, W, H)},
        {"opaque source", 255, -2.5, 20, 20, Rect(0, 0, W, H)},
        {"half transparent source", 128, 1.1, 10, -3, Rect(0, 0, W, H)},
        {"clear source", 0, 1.0, 10, 0, Rect(0, 0, W, H)},
        {"clipped, partly off the target", -1, 0.7, -10, -6, Rect(3, 2, W - 9, H - 7)},
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> source = random_pixels(7, W * H);
        if (c.alpha >= 0)
            for (auto& p : source)
                p = (p & 0x00FFFFFFu) | (static_cast<std::uint32_t>(c.alpha) << 24);
        std::vector<std::uint32_t> dest = random_pixels(31, W * H), clear = dest;
        for (std::size_t i = 0; i < dest.size(); ++i) {
            dest[i] |= 0xFF000000u;
            clear[i] &= 0x00FFFFFFu;
        }
        const Texture tex{source.data(), W, Rect(0, 0, W, H)};
        const Rect part(2, 1, W - 5, H - 3);
        const Affine m = Affine::translation(c.x, c.y).after(Affine::rotation(c.rot));
        std::vector<std::uint32_t> drawn = dest, expected = dest;
        blit_transformed(Target{drawn.data(), W, H, c.clip}, tex, part, m, 0xFFFFFFFFu, mode_normal,
                         true);
        blit_transformed(Target{clear.data(), W, H, c.clip}, tex, part, m, 0xFFFFFFFFu, mode_normal,
                         true);
        for (std::size_t i = 0; i < expected.size(); ++i)
            blend(expected[i], clear[i], mode_normal);
        EXPECT_LE(worst_channel_difference(drawn, expected), 1) << c.name;
        if (c.alpha != 0) {
            EXPECT_NE(drawn, dest) << c.name << " draws nothing";
        }
    }
}

// The pictures in the fixture file draw/<name>, as many as drawn holds (none when the file
// is missing or short); with the variable rewrite set, drawn is written there first.
std::vector<std::uint32_t> fixture_pictures(const std::string& name, const char* rewrite,
                                            const std::vector<std::uint32_t>& drawn) {
    const std::string path = tarvo::test::data_path("draw/" + name);
    if (std::getenv(rewrite)) {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(drawn.data()),
                  static_cast<std::streamsize>(drawn.size() * 4));
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint32_t> expected(drawn.size());
    in.read(reinterpret_cast<char*>(expected.data()),
            static_cast<std::streamsize>(expected.size() * 4));
    if (in.gcount() != static_cast<std::streamsize>(expected.size() * 4)) {
        ADD_FAILURE() << path << " is missing or short";
        return {};
    }
    return expected;
}

TEST(SoftwareDrawFixture, FastPathsDrawWithinOneStepOfTheReferencePictures) {
    const std::vector<std::uint32_t> drawn = draw_everything();
    const std::vector<std::uint32_t> expected =
        fixture_pictures("reference_pictures.bin", "TARVO_WRITE_DRAW_FIXTURE", drawn);
    ASSERT_EQ(expected.size(), drawn.size());
    int worst = 0;
    std::size_t worst_at = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (int s = 0; s < 32; s += 8) {
            const int d = std::abs(static_cast<int>((drawn[i] >> s) & 255) -
                                   static_cast<int>((expected[i] >> s) & 255));
            if (d > worst) {
                worst = d;
                worst_at = i;
            }
        }
    EXPECT_LE(worst, 1) << "case " << worst_at / (W * H) << " pixel " << worst_at % (W * H);
}

// Stretches, nearest and bilinear, of plain sources (given their opaque and premultiplied
// forms, as memory images give them) against pictures the tree drew before their fast paths
// over opaque destinations: sources with every kind of alpha, enlarged, shrunk and mirrored,
// reaching past the clip, onto opaque and partly opaque destinations, normal and additive.
// TARVO_WRITE_STRETCH_FIXTURE=1 rewrites the file.
constexpr int DW = 25, DH = 19;

std::vector<std::uint32_t> draw_stretches() {
    constexpr int SW = 23, SH = 17;
    std::uint32_t seed = 3;
    std::vector<std::vector<std::uint32_t>> sources;
    sources.push_back(random_pixels(11, SW * SH));
    std::vector<std::uint32_t> any_alpha(SW * SH), smooth(SW * SH), opaque(SW * SH), clear(SW * SH);
    for (int i = 0; i < SW * SH; ++i) {
        const std::uint32_t colour = next(seed) & 0xFFFFFFu;
        const int x = i % SW, y = i / SW;
        any_alpha[i] = ((next(seed) & 255) << 24) | colour;
        smooth[i] = ((x + y) * 11 % 256u) << 24 | (x * 7u) << 16 | (y * 9u) << 8 | (x + y) * 5u;
        opaque[i] = 0xFF000000u | colour;
        clear[i] = colour;
    }
    for (auto* s : {&any_alpha, &smooth, &opaque, &clear})
        sources.push_back(*s);
    const Affine geometry[] = {
        Affine::scaling(1.5, 1.5),
        Affine::translation(27.5, -2.25).after(Affine::scaling(-1.37, 1.13)),
        Affine::translation(3, 1).after(Affine::scaling(0.7, 2.6)),
    };
    const Rect part(1, 2, SW - 3, SH - 3);
    std::vector<std::uint32_t> all;
    int case_number = 0;
    for (const auto& source : sources) {
        std::vector<std::uint32_t> pre(source.size());
        bool is_opaque = true;
        for (std::size_t i = 0; i < source.size(); ++i) {
            pre[i] = premultiply(source[i]);
            is_opaque = is_opaque && source[i] >> 24 == 255;
        }
        const Texture tex{source.data(), SW, Rect(0, 0, SW, SH), is_opaque,
                          is_opaque ? nullptr : pre.data()};
        for (const Affine& m : geometry)
            for (bool bilinear : {false, true})
                for (int target = 0; target < 3; ++target) {
                    std::vector<std::uint32_t> dest = random_pixels(200 + case_number++, DW * DH);
                    // Opaque, or opaque in the lower half only.
                    for (int i = target == 1 ? DW * DH / 2 : 0; i < DW * DH; ++i)
                        dest[static_cast<std::size_t>(i)] |= 0xFF000000u;
                    const int mode = target == 2 ? mode_additive : mode_normal;
                    blit_transformed(Target{dest.data(), DW, DH, Rect(1, 2, DW - 3, DH - 3)}, tex,
                                     part, m, 0xFFFFFFFFu, mode, bilinear);
                    all.insert(all.end(), dest.begin(), dest.end());
                }
    }
    return all;
}

TEST(SoftwareDrawFixture, StretchesDrawWithinOneStepOfTheOldPictures) {
    const std::vector<std::uint32_t> drawn = draw_stretches();
    const std::vector<std::uint32_t> expected =
        fixture_pictures("stretch_pictures.bin", "TARVO_WRITE_STRETCH_FIXTURE", drawn);
    ASSERT_EQ(expected.size(), drawn.size());
    const std::size_t size = DW * DH;
    for (std::size_t at = 0; at < drawn.size(); at += size) {
        const auto from = static_cast<std::ptrdiff_t>(at), to = from + std::ptrdiff_t(size);
        EXPECT_LE(worst_channel_difference({drawn.begin() + from, drawn.begin() + to},
                                           {expected.begin() + from, expected.begin() + to}),
                  1)
            << "case " << at / size;
    }
}

} // namespace
} // namespace Sexy::soft
