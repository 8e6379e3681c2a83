#include "tools/democontent/DemoScene.h"

#include "tools/democontent/DemoPictures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

DemoPixel with_alpha(DemoPixel colour, int alpha) {
    return (colour & 0x00FFFFFFu) | static_cast<DemoPixel>(alpha) << 24;
}

bool in_ellipse(double x, double y, double cx, double cy, double rx, double ry) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

bool in_box(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

// The room of the demo level as one painting over the plane's 2048 x 768 pixels: a striped
// wall with a night window and a shelf for the candle on the left, a landscape painting and a
// fireplace on the right, a plank floor under both. Each window shows its half.
DemoPixel room(int x, int y) {
    constexpr int floor_top = 540;
    if (y >= floor_top) {
        const int row = (y - floor_top) / 38;
        const int joint = (x + row * 170) % 340;
        if ((y - floor_top) % 38 == 0 || joint < 2)
            return rgb(98, 64, 36);
        return row % 2 ? rgb(146, 100, 58) : rgb(136, 92, 52);
    }
    if (y >= floor_top - 14)
        return rgb(108, 70, 40); // skirting board
    if (in_box(x, y, 0, 88, 2048, 96))
        return rgb(150, 110, 70); // picture rail
    // The window: a frame, a cross of bars and the moon in a night sky.
    if (in_box(x, y, 330, 400, 650, 414))
        return rgb(236, 236, 230);
    if (in_box(x, y, 340, 130, 640, 400)) {
        const bool frame = !in_box(x, y, 352, 142, 628, 388);
        const bool bars = std::abs(x - 490) <= 5 || std::abs(y - 265) <= 5;
        if (frame || bars)
            return rgb(240, 240, 235);
        if (in_ellipse(x, y, 570, 190, 26, 26))
            return rgb(246, 240, 200);
        const int t = (y - 142) * 255 / 246;
        return rgb(28 + t / 8, 36 + t / 6, 88 + t / 4);
    }
    // The shelf the candle stands on, with two brackets.
    if (in_box(x, y, 650, 340, 790, 352))
        return rgb(120, 80, 45);
    if ((in_box(x, y, 668, 352, 676, 380) || in_box(x, y, 764, 352, 772, 380)) && y - 352 < 28)
        return rgb(96, 62, 34);
    // The painting: a gold frame round a sunny hill.
    if (in_box(x, y, 1280, 140, 1480, 290)) {
        if (!in_box(x, y, 1290, 150, 1470, 280))
            return rgb(204, 162, 64);
        if (in_ellipse(x, y, 1430, 185, 16, 16))
            return rgb(255, 220, 90);
        const double hill = 240 - 30 * std::sin((x - 1290) / 180.0 * 3.14159);
        return y > hill ? rgb(90, 160, 70) : rgb(150, 196, 236);
    }
    // The fireplace: a mantel over brick with a dark arched opening.
    if (in_box(x, y, 1700, 318, 2000, 334))
        return rgb(92, 60, 40);
    if (in_box(x, y, 1720, 334, 1980, floor_top - 14)) {
        const bool opening =
            in_box(x, y, 1780, 440, 1920, floor_top - 14) || in_ellipse(x, y, 1850, 440, 70, 50);
        if (opening)
            return rgb(28, 22, 20);
        const int course = (y - 334) / 16;
        const bool mortar = (y - 334) % 16 == 0 || (x - 1720 + course % 2 * 20) % 40 == 0;
        return mortar ? rgb(190, 170, 150) : rgb(158, 70, 50);
    }
    return (x / 48) % 2 ? rgb(208, 188, 152) : rgb(216, 198, 162);
}

// Four frames one above the other: the wings open, half closed, nearly shut, half closed.
DemoPixel butterfly(int x, int y) {
    constexpr int frame_h = 24;
    static const double spread[4] = {1.0, 0.6, 0.2, 0.6};
    const int frame = y / frame_h, fy = y % frame_h;
    if (std::abs(x - 16) <= 1 && fy >= 5 && fy < 20)
        return rgb(40, 30, 30); // body
    const double w = 14 * spread[frame];
    const double dx = std::abs(x + 0.5 - 16);
    if (dx < 1.5 || dx > 1.5 + w)
        return 0;
    const double u = (dx - 1.5) / w; // 0 at the body, 1 at the wing tip
    const bool upper = in_ellipse(u, fy, 0.5, 8, 0.5, 7);
    const bool lower = in_ellipse(u, fy, 0.35, 16, 0.35, 4);
    if (!upper && !lower)
        return 0;
    return in_ellipse(u, fy, 0.55, 8, 0.18, 2.5) ? rgb(250, 240, 120) : rgb(60, 120, 220);
}

// A flame of four frames, each 16 x 24 with its base at (8, 22): heights and leans give the
// calm or the flickering flame.
struct Flame {
    double height[4];
    double lean[4];
};

DemoPixel flame(const Flame& f, int x, int y) {
    const int frame = y / 24, fy = y % 24;
    const double t = (22.5 - fy) / f.height[frame]; // 0 at the base, 1 at the tip
    if (t < 0 || t > 1)
        return 0;
    const double half = 5 * std::sqrt(t * 3) * (1 - t);
    const double dx = x + 0.5 - 8 - f.lean[frame] * t * t;
    if (std::abs(dx) > std::max(half, 0.6))
        return 0;
    if (std::abs(dx) < half * 0.45 && t < 0.65)
        return rgb(255, 250, 205);
    return with_alpha(rgb(255, 150, 30), t > 0.8 ? 160 : 230);
}

const Flame calm_flame = {{16, 17, 16, 15}, {0, 0.5, 0, -0.5}};
const Flame flickering_flame = {{19, 13, 21, 15}, {-2, 1.5, 0.5, -1.5}};

// A cream wax stick with a dark wick; the flame's fire point is the wick's tip (8, 1).
DemoPixel candle(int x, int y) {
    if (in_box(x, y, 7, 1, 9, 7))
        return rgb(40, 30, 20);
    if (!in_box(x, y, 3, 6, 13, 40))
        return 0;
    if (y < 8)
        return rgb(222, 210, 176);
    return x < 5 ? rgb(255, 250, 232) : rgb(242, 232, 200);
}

// A soft dark ellipse, thinner towards its rim; the vase stands on its right part.
DemoPixel vase_shadow(int x, int y) {
    const double dx = (x + 0.5 - 16) / 16, dy = (y + 0.5 - 29) / 6;
    const double r = dx * dx + dy * dy;
    return r > 1 ? 0 : with_alpha(0, static_cast<int>(110 * (1 - r * r)));
}

// The gardener: a straw hat, a friendly face, a green apron and boots.
DemoPixel gardener(int x, int y) {
    if (in_ellipse(x, y, 70, 36, 58, 10) || in_box(x, y, 40, 4, 100, 36))
        return rgb(214, 178, 96); // hat
    if (in_ellipse(x, y, 54, 70, 4, 5) || in_ellipse(x, y, 86, 70, 4, 5))
        return rgb(40, 40, 60); // eyes
    if (in_ellipse(x, y, 70, 90, 14, 6) && y > 90)
        return rgb(170, 60, 60); // smile
    if (in_ellipse(x, y, 70, 74, 34, 34))
        return rgb(250, 212, 172); // face
    if (in_box(x, y, 40, 112, 100, 226))
        return in_box(x, y, 52, 130, 88, 200) ? rgb(70, 150, 80) : rgb(50, 110, 60); // apron
    if (in_box(x, y, 16, 116, 40, 200) || in_box(x, y, 100, 116, 124, 200))
        return rgb(236, 230, 210); // sleeves
    if (in_ellipse(x, y, 28, 206, 11, 9) || in_ellipse(x, y, 112, 206, 11, 9))
        return rgb(250, 212, 172); // hands
    if (in_box(x, y, 46, 226, 66, 260) || in_box(x, y, 74, 226, 94, 260))
        return rgb(80, 60, 40); // boots
    return 0;
}

// The person tooltip's frame: a cream panel with a brown border of 10 pixels, cut into its
// nine pieces by the tooltip.
DemoPixel tooltip_frame(int x, int y) {
    constexpr int side = 48, radius = 10;
    const int cx = std::max({radius - x, x - (side - 1 - radius), 0});
    const int cy = std::max({radius - y, y - (side - 1 - radius), 0});
    const int d2 = cx * cx + cy * cy;
    if (d2 > radius * radius)
        return 0;
    if (d2 > (radius - 3) * (radius - 3) || x < 3 || y < 3 || x >= side - 3 || y >= side - 3)
        return rgb(120, 80, 40);
    return rgb(255, 248, 222);
}

} // namespace

bool write_demo_scene_pictures(const std::string& root) {
    const std::string objects = "Data/Gui/Objects/";
    const auto half = [](int offset) {
        return [offset](int x, int y) { return room(x + offset, y); };
    };
    return write_picture(root, objects + "room_left.png", 1024, 768, half(0)) &&
           write_picture(root, objects + "room_right.png", 1024, 768, half(1024)) &&
           write_picture(root, objects + "butterfly.png", 32, 96, butterfly) &&
           write_picture(root, objects + "candle.png", 16, 40, candle) &&
           write_picture(root, objects + "flames/candle_calm.png", 16, 96,
                         [](int x, int y) { return flame(calm_flame, x, y); }) &&
           write_picture(root, objects + "flames/candle_flicker.png", 16, 96,
                         [](int x, int y) { return flame(flickering_flame, x, y); }) &&
           write_picture(root, objects + "shadows/vase.png", 40, 36, vase_shadow) &&
           write_picture(root, "Data/Gui/Persons/gardener.png", 140, 260, gardener) &&
           write_picture(root, "Data/Gui/Tooltips/person.png", 48, 48, tooltip_frame);
}
