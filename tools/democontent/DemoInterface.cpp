#include "tools/democontent/DemoInterface.h"

#include "tools/democontent/DemoPictures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

bool in_box(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

// The panel's picture is the band across the bottom 130 rows of the 1024 x 768 screen, drawn
// at (0, 638): the level's play area ends above it.
constexpr int panel_top = 638, panel_w = 1024, panel_h = 130;
// Screen rectangles of the band's insets: the task list's (its rectangle is 150, 648, 600 x 108
// in the layout), the clock and the score's.
constexpr int tasks_left = 146, tasks_top = 644, tasks_right = 754, tasks_bottom = 760;
constexpr int clock_left = 776, clock_top = 644, clock_right = 892, clock_bottom = 704;

const DemoPixel rim = rgb(200, 160, 90), inset = rgb(26, 19, 13), inset_rim = rgb(150, 115, 70);

DemoPixel inset_pixel(int x, int y, int left, int top, int right, int bottom) {
    const bool edge = x == left || y == top || x == right - 1 || y == bottom - 1;
    return edge ? inset_rim : inset;
}

DemoPixel panel(int x, int local_y) {
    const int y = local_y + panel_top;
    // The band's rim along its top and round its edges.
    if (local_y < 3 || x < 2 || x >= panel_w - 2 || local_y >= panel_h - 2)
        return rim;
    // The task list's inset: its columns are as many as the list fills, so it draws no lines
    // between them.
    if (in_box(x, y, tasks_left, tasks_top, tasks_right, tasks_bottom))
        return inset_pixel(x, y, tasks_left, tasks_top, tasks_right, tasks_bottom);
    if (in_box(x, y, clock_left, clock_top, clock_right, clock_bottom))
        return inset_pixel(x, y, clock_left, clock_top, clock_right, clock_bottom);
    // Dark wood, lighter at the top.
    const int t = local_y * 24 / panel_h;
    return rgb(62 - t, 44 - t / 2, 28 - t / 3);
}

// The hint's recharge: eleven frames one above the other, from empty to full; each frame is as
// large as the hint button it lies under (100 x 36) and shows its bar in the 12 rows below it.
constexpr int tip_frames = 11, tip_w = 100, tip_h = 48, tip_bar_top = 38;

DemoPixel tip_progress(int x, int y) {
    const int frame = y / tip_h, row = y % tip_h;
    if (row < tip_bar_top)
        return 0;
    if (x == 0 || x == tip_w - 1 || row == tip_bar_top || row == tip_h - 1)
        return inset_rim;
    const int filled = 2 + (tip_w - 4) * frame / (tip_frames - 1);
    if (x < filled)
        return frame == tip_frames - 1 ? rgb(250, 210, 70) : rgb(90 + x, 170, 60);
    return inset;
}

// The pen's stroke across a title line: dark red ink along the middle of a 20-row strip with a
// slight wave, softened at its edges, long enough for the widest line of a column.
DemoPixel cross(int x, int y) {
    const double centre = 10 + 1.5 * std::sin(x / 14.0);
    const double d = std::abs(y + 0.5 - centre);
    if (d > 2.5)
        return 0;
    const int alpha = d < 1.5 ? 255 : static_cast<int>(255 * (2.5 - d));
    return (rgb(170, 30, 30) & 0x00FFFFFFu) | static_cast<DemoPixel>(alpha) << 24;
}

// A pencil leaning right, its tip at the bottom-left corner (1, 34): where the stroke ends.
DemoPixel pencil(int x, int y) {
    const double tx = 1, ty = 34, dx = 20, dy = -31, len = std::sqrt(dx * dx + dy * dy);
    const double px = x + 0.5 - tx, py = y + 0.5 - ty;
    const double u = (px * dx + py * dy) / len, v = std::abs(px * dy - py * dx) / len;
    if (u < 0 || u > len)
        return 0;
    if (u < 9) {
        if (v > u * 0.4)
            return 0;
        return u < 3 ? rgb(50, 50, 55) : rgb(232, 196, 140);
    }
    if (v > 3.6)
        return 0;
    if (u > len - 5)
        return rgb(230, 130, 150);
    return v > 2.6 ? rgb(150, 110, 20) : rgb(245, 200, 40);
}

// A round brush seen from the side: its bristles round the point (16, 22) that wipes, its
// handle going up.
DemoPixel brush(int x, int y) {
    const int bx = x - 16, by = y - 22;
    if (bx * bx + by * by <= 81)
        return (bx + by) % 3 == 0 ? rgb(90, 60, 35) : rgb(120, 85, 50);
    if (in_box(x, y, 13, 0, 20, 14))
        return x == 13 || x == 19 ? rgb(120, 40, 30) : rgb(180, 60, 45);
    if (in_box(x, y, 12, 12, 21, 16))
        return rgb(200, 200, 210);
    return 0;
}

// The panel's upper layer, over the scene at the band's top: a lighter edge on the rim with a
// soft shadow under it.
DemoPixel upper_edge(int, int y) {
    if (y < 2)
        return rgb(232, 200, 130);
    return static_cast<DemoPixel>(y == 2 ? 110 : 50) << 24;
}

} // namespace

bool write_demo_interface(const std::string& root) {
    return write_picture(root, "Data/Gui/backgrounds/interface.png", panel_w, panel_h, panel) &&
           write_picture(root, "Data/Gui/backgrounds/interface1.png", panel_w, 4, upper_edge) &&
           write_buttons(root, "Data/Gui/Buttons/hud", 120, 32) &&
           write_buttons(root, "Data/Gui/Buttons/hud_tip", 100, 36) &&
           write_buttons(root, "Data/Gui/Buttons/hud_small", 72, 26) &&
           write_picture(root, "Data/Gui/Buttons/tip-progress.png", tip_w, tip_h * tip_frames,
                         tip_progress) &&
           write_picture(root, "Data/Gui/images/task_element_cross.png", 240, 20, cross) &&
           write_picture(root, "Data/Gui/images/task_element_cross_instrument.png", 24, 36,
                         pencil) &&
           write_picture(root, "Data/Gui/effects/TaskElementDisappearance/brush.png", 32, 32,
                         brush);
}
