#include "tools/democontent/DemoFairy.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int frame_side = 48;
constexpr int frames = 4;
// How far the wings open in each frame: open, half, nearly closed, half.
constexpr float wing_spread[frames] = {1.0f, 0.75f, 0.5f, 0.75f};
constexpr int glow_side = 96;

const char* const fairy_skin =
    "    <!-- The bonus fairy: it wanders for 20 to 30 seconds unless a click\n"
    "         catches it, then speeds into the hint button. -->\n"
    "    <fairy speed_average=\"120\" num_points=\"5\" speed_after_click=\"450\"\n"
    "      animation_num_rows=\"4\" animation_time=\"0.6\"/>\n"
    "    <fairies-manager enable=\"true\"/>\n";

struct Colour {
    float r, g, b, a;
};

// 0 outside, 1 inside, a pixel's width of softness at the edge (inside > 0).
float coverage(float inside) {
    return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

void over(Colour& dst, float r, float g, float b, float a) {
    const float out = a + dst.a * (1 - a);
    if (out <= 0)
        return;
    dst.r = (r * a + dst.r * dst.a * (1 - a)) / out;
    dst.g = (g * a + dst.g * dst.a * (1 - a)) / out;
    dst.b = (b * a + dst.b * dst.a * (1 - a)) / out;
    dst.a = out;
}

// A small friendly fairy facing the player: pale wings behind, a pink dress, a round face
// with golden hair, two dark eyes, rosy cheeks and a smile.
DemoPixel fairy_pixel(int x, int y) {
    const int frame = y / frame_side;
    const float u = float(x) + 0.5f, v = float(y % frame_side) + 0.5f;
    const float cx = 24;
    Colour c{0, 0, 0, 0};
    // The wings, an upper and a lower pair.
    const float spread = wing_spread[frame];
    for (const float side : {-1.0f, 1.0f}) {
        const float ux = (u - (cx + side * 10 * spread)) / (10 * spread);
        const float upper = 1 - std::hypot(ux, (v - 18) / 11);
        const float lx = (u - (cx + side * 7 * spread)) / (7 * spread);
        const float lower = 1 - std::hypot(lx, (v - 30) / 7);
        const float inside = std::max(upper * 8, lower * 6);
        if (inside > -0.5f) {
            const float edge = std::clamp(1 - std::max(upper, lower) * 4, 0.0f, 1.0f);
            over(c, 200 + 55 * edge, 225 + 30 * edge, 255, 0.55f * coverage(inside));
        }
    }
    // The dress: a bell from the neck down.
    const float t = (v - 23) / 17;
    if (t >= 0 && t <= 1) {
        const float half = 3 + 7 * t;
        const float inside = std::min(half - std::fabs(u - cx), (40 - v));
        over(c, 245, 120 - 30 * t, 175, coverage(inside));
    }
    // The head with its hair.
    const float head = 7 - std::hypot(u - cx, v - 17);
    if (head > -0.5f) {
        const bool hair = v < 14.5f || (v < 19 && std::fabs(u - cx) > 5);
        if (hair)
            over(c, 250, 205, 80, coverage(head));
        else
            over(c, 255, 222, 196, coverage(head));
        for (const float eye : {-2.6f, 2.6f})
            if (std::hypot(u - (cx + eye), v - 17) < 1.2f)
                over(c, 50, 40, 70, 1);
        for (const float cheek : {-4.2f, 4.2f}) {
            const float d = std::hypot(u - (cx + cheek), v - 19.5f);
            if (d < 1.6f)
                over(c, 255, 140, 150, 0.5f * (1 - d / 1.6f));
        }
        const float smile = std::hypot(u - cx, v - 18);
        if (smile > 2.4f && smile < 3.4f && v > 19.8f)
            over(c, 190, 70, 90, 1);
    }
    auto channel = [](float value) { return DemoPixel(std::clamp(int(value + 0.5f), 0, 255)); };
    return channel(c.a * 255) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// A warm soft light, brightest in the middle, fading to nothing at the edge.
DemoPixel glow_pixel(int x, int y) {
    const float half = glow_side / 2.0f;
    const float d = std::hypot(float(x) + 0.5f - half, float(y) + 0.5f - half) / half;
    const float k = d >= 1 ? 0 : (1 - d) * (1 - d);
    return DemoPixel(int(k * 220)) << 24 | 0xFFF0B0u;
}

} // namespace

bool write_demo_fairy(const std::string& root) {
    return write_picture(root, "Data/Gui/Images/fairy_hint.png", frame_side, frame_side * frames,
                         fairy_pixel) &&
           write_picture(root, "Data/Gui/Images/fairy_hint_light.png", glow_side, glow_side,
                         glow_pixel) &&
           // A rising chime when she comes, a sparkle when she is caught, a low "oh" on a miss.
           write_demo_file(root, "Data/Sound/Game/fairy_appear.wav",
                           demo_wav({880.0, 1108.73, 1318.51, 1760.0}, 0.08, 0.25)) &&
           write_demo_file(root, "Data/Sound/Game/fairy_kill.wav",
                           demo_wav({1318.51, 1760.0, 2093.0}, 0.07, 0.3)) &&
           write_demo_file(root, "Data/Sound/Game/fairy_miss.wav",
                           demo_wav({392.0, 311.13}, 0.09, 0.2)) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<fairies-manager ", "  </game>\n",
                                 fairy_skin);
}
