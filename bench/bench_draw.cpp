// Software drawing into memory images against pixman doing the same work on the same pixels.
// Every pair starts from the same images and checks that both sides draw the same picture
// (pixman works on premultiplied pixels; over an opaque destination they read the same).
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/graphics/TriangleVertex.h"

#include "BenchPixels.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;

using bench::argb;
using bench::premultiply;

// A smooth picture (neighbours differ by one step at most, so that pixman's fixed-point
// sampling positions, a texel off at some pixels, still draw nearly the same colour); alpha as
// asked, or varying when alpha < 0.
std::vector<std::uint32_t> picture(int w, int h, int alpha, unsigned seed) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t a = alpha >= 0 ? std::uint32_t(alpha) : ((x + y) / 4) % 256;
            p[std::size_t(y) * w + x] =
                argb(a, (x / 2 + seed) & 255, (y / 2 + seed) & 255, ((x + y) / 2 + seed) & 255);
        }
    return p;
}

// The images one pair works on: ours as memory images, pixman's over copies of the same bits.
struct Scene {
    Sexy::MemoryImage src, dst;
    std::vector<std::uint32_t> dst_start;
    std::vector<std::uint32_t> psrc_bits, pdst_bits;
    pixman_image_t* psrc = nullptr;
    pixman_image_t* pdst = nullptr;

    Scene(int srcAlpha) {
        const auto s = picture(kWidth, kHeight, srcAlpha, 11);
        src.SetBits(s.data(), kWidth, kHeight);
        dst_start = picture(kWidth, kHeight, 255, 77);
        dst.SetBits(dst_start.data(), kWidth, kHeight);
        psrc_bits.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            psrc_bits[i] = premultiply(s[i]);
        pdst_bits = dst_start;
        psrc = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, psrc_bits.data(),
                                        kWidth * 4);
        pdst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, pdst_bits.data(),
                                        kWidth * 4);
    }
    ~Scene() {
        pixman_image_unref(psrc);
        pixman_image_unref(pdst);
    }
    void reset() {
        std::memcpy(dst.GetBits(), dst_start.data(), dst_start.size() * 4);
        pdst_bits = dst_start;
    }
    // Sets pixman's source transform: target point -> source point.
    void transform(double a, double b, double c, double d, double e, double f, bool bilinear) {
        pixman_transform_t t;
        pixman_transform_init_identity(&t);
        t.matrix[0][0] = pixman_double_to_fixed(a);
        t.matrix[0][1] = pixman_double_to_fixed(b);
        t.matrix[0][2] = pixman_double_to_fixed(c);
        t.matrix[1][0] = pixman_double_to_fixed(d);
        t.matrix[1][1] = pixman_double_to_fixed(e);
        t.matrix[1][2] = pixman_double_to_fixed(f);
        pixman_image_set_transform(psrc, &t);
        pixman_image_set_filter(psrc, bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
                                nullptr, 0);
    }
};

// Fails the benchmark when more than a few pixels away from the picture's edges differ by more
// than tolerance in a channel (edge pixels are filtered against different borders).
void check_same(benchmark::State& state, Scene& scene, int tolerance) {
    const std::uint32_t* ours = scene.dst.GetBits();
    int bad = 0, worst = 0;
    for (int y = 2; y < kHeight - 2; ++y)
        for (int x = 2; x < kWidth - 2; ++x) {
            const std::uint32_t a = ours[y * kWidth + x], b = scene.pdst_bits[y * kWidth + x];
            int diff = 0;
            for (int s = 0; s < 32; s += 8)
                diff = std::max(diff, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
            worst = std::max(worst, diff);
            bad += diff > tolerance;
        }
    state.counters["worst_channel_diff"] = worst;
    if (bad > kWidth * kHeight / 200)
        state.SkipWithError("ours and pixman's pictures differ");
}

enum class Work { copy, over, add, nearest, bilinear, rotated, mesh };

const double kRot = 0.3;

void draw_ours(Scene& scene, Work work) {
    const Sexy::Rect all(0, 0, kWidth, kHeight);
    const Sexy::Color white(255, 255, 255);
    switch (work) {
    case Work::copy:
    case Work::over:
        scene.dst.Blt(&scene.src, 0, 0, all, white, 0);
        break;
    case Work::add:
        scene.dst.Blt(&scene.src, 0, 0, all, white, 1);
        break;
    case Work::nearest:
    case Work::bilinear:
        scene.dst.StretchBlt(&scene.src, Sexy::Rect(0, 0, kWidth * 3 / 2, kHeight * 3 / 2), all,
                             all, white, 0, work == Work::nearest);
        break;
    case Work::rotated:
        scene.dst.BltRotated(&scene.src, 0, 0, all, all, white, 0, kRot, kWidth / 2.0f,
                             kHeight / 2.0f);
        break;
    case Work::mesh: {
        // The stretch as two textured triangles, as a full-screen animation mesh (the main
        // menu's background) reaches the triangle rasteriser.
        const float w = kWidth * 1.5f, h = kHeight * 1.5f;
        const Sexy::TriangleVertex v[6] = {{0, 0, 0, 0}, {w, 0, 1, 0}, {w, h, 1, 1},
                                           {0, 0, 0, 0}, {w, h, 1, 1}, {0, h, 0, 1}};
        scene.dst.BltTrianglesTex(&scene.src, v, 2, all, white, 0, 0, 0, true);
        break;
    }
    }
}

void prepare_pixman(Scene& scene, Work work) {
    if (work == Work::nearest || work == Work::bilinear)
        scene.transform(1 / 1.5, 0, 0, 0, 1 / 1.5, 0, work == Work::bilinear);
    // The rasteriser samples at the pixels' corners, pixman at their centres.
    if (work == Work::mesh)
        scene.transform(1 / 1.5, 0, -0.5 / 1.5, 0, 1 / 1.5, -0.5 / 1.5, true);
    if (work == Work::rotated) {
        // Our rotation maps x' = x cos r + y sin r about the centre; pixman wants the inverse.
        const double c = std::cos(kRot), s = std::sin(kRot), cx = kWidth / 2.0, cy = kHeight / 2.0;
        scene.transform(c, -s, cx - c * cx + s * cy, s, c, cy - s * cx - c * cy, true);
    }
}

void draw_pixman(Scene& scene, Work work) {
    const pixman_op_t op = work == Work::copy  ? PIXMAN_OP_SRC
                           : work == Work::add ? PIXMAN_OP_ADD
                                               : PIXMAN_OP_OVER;
    pixman_image_composite32(op, scene.psrc, nullptr, scene.pdst, 0, 0, 0, 0, 0, 0, kWidth,
                             kHeight);
}

int source_alpha(Work work) {
    return work == Work::copy ? 255 : -1;
}

int tolerance(Work work) {
    return work == Work::bilinear || work == Work::rotated || work == Work::mesh ? 6
           : work == Work::nearest                                               ? 3
                                                                                 : 1;
}

// One side of a pair, timed after both sides drew once and were compared.
void draw(benchmark::State& state, Work work, bool pixman) {
    Scene scene(source_alpha(work));
    prepare_pixman(scene, work);
    draw_ours(scene, work);
    draw_pixman(scene, work);
    check_same(state, scene, tolerance(work));
    for (auto _ : state) {
        if (pixman)
            draw_pixman(scene, work);
        else
            draw_ours(scene, work);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kWidth * kHeight);
}

void copy_memcpy(benchmark::State& state) {
    std::vector<std::uint32_t> a = picture(kWidth, kHeight, 255, 11), b(a.size());
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::ClobberMemory();
    }
    if (a != b)
        state.SkipWithError("memcpy copied wrong");
}

} // namespace

// Names: <row>/ours and <row>/<reference>; scripts/bench.sh divides ours by each reference.
int main(int argc, char** argv) {
    const struct {
        const char* row;
        Work work;
    } rows[] = {{"copy", Work::copy},
                {"over", Work::over},
                {"add", Work::add},
                {"stretch_nearest", Work::nearest},
                {"stretch_bilinear", Work::bilinear},
                {"rotated_bilinear", Work::rotated},
                {"mesh_bilinear", Work::mesh}};
    for (const auto& r : rows) {
        benchmark::RegisterBenchmark((std::string(r.row) + "/ours").c_str(), draw, r.work, false)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(r.row) + "/pixman").c_str(), draw, r.work, true)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("copy/memcpy", copy_memcpy)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
