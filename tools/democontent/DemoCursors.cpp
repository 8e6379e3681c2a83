#include "tools/democontent/DemoCursors.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cstddef>
#include <cstdlib>
#include <string>

namespace {

constexpr int size = 32;

// Inside a shape of the 32 x 32 picture.
using Shape = bool (*)(int x, int y);

bool in_box(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

bool in_circle(int x, int y, int cx, int cy, int r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Whether the pixel's centre lies inside the polygon (even-odd rule).
template <std::size_t N> bool in_polygon(int x, int y, const int (&points)[N][2]) {
    const float px = float(x) + 0.5f, py = float(y) + 0.5f;
    bool inside = false;
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        const float xi = float(points[i][0]), yi = float(points[i][1]);
        const float xj = float(points[j][0]), yj = float(points[j][1]);
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

// The tip at the top left corner, the tail to the lower right.
bool arrow(int x, int y) {
    static const int points[][2] = {{0, 0},   {0, 23},  {6, 18}, {10, 27},
                                    {14, 25}, {10, 17}, {17, 17}};
    return in_polygon(x, y, points);
}

// The pointing hand: the index finger up, three folded fingers, the thumb on the left.
bool hand(int x, int y) {
    return in_box(x, y, 10, 2, 14, 16) || in_circle(x, y, 12, 2, 2) ||
           in_box(x, y, 15, 10, 18, 16) || in_box(x, y, 19, 12, 22, 16) ||
           in_box(x, y, 23, 14, 25, 18) || in_box(x, y, 7, 15, 25, 25) ||
           in_box(x, y, 3, 15, 9, 19) || in_box(x, y, 9, 26, 23, 28);
}

// The closed fist that holds something: four fingers folded over the palm, the thumb across.
bool fist(int x, int y) {
    return in_circle(x, y, 9, 11, 3) || in_circle(x, y, 14, 10, 3) || in_circle(x, y, 19, 10, 3) ||
           in_circle(x, y, 24, 11, 3) || in_box(x, y, 6, 11, 27, 25) || in_box(x, y, 9, 26, 24, 28);
}
// The lines between the fingers and under the thumb.
bool fist_lines(int x, int y) {
    return ((x == 11 || x == 16 || x == 21) && y >= 8 && y <= 17) || (y == 18 && x >= 8 && x <= 22);
}

bool text_beam(int x, int y) {
    return in_box(x, y, 15, 4, 17, 27) || in_box(x, y, 11, 2, 21, 4) ||
           in_box(x, y, 11, 27, 21, 29);
}

// The arrow with a plus beside it: the object goes onto what lies under it.
bool attach(int x, int y) {
    return arrow(x, y) || in_box(x, y, 17, 21, 29, 25) || in_box(x, y, 21, 17, 25, 29);
}

// A padlock: the shackle over the body.
bool padlock(int x, int y) {
    const bool ring = in_circle(x, y, 16, 13, 8) && !in_circle(x, y, 16, 13, 5) && y <= 14;
    return ring || in_box(x, y, 6, 14, 26, 29);
}
bool keyhole(int x, int y) {
    return in_circle(x, y, 16, 19, 3) || in_box(x, y, 15, 21, 17, 26);
}

// Wide arrows of the location exits, pointing where the click leads.
bool go_left(int x, int y) {
    return (x >= 3 && x <= 15 && y - 16 <= x - 3 && 16 - y <= x - 3) ||
           in_box(x, y, 15, 12, 28, 20);
}
bool go_right(int x, int y) {
    return go_left(31 - x, y);
}
bool go_down(int x, int y) {
    return go_left(31 - y, x);
}

struct Cursor {
    const char* id;
    int sexy_cursor; // the system cursor shown when the game's own are off
    DemoPixel fill;
    Shape shape;
    int hot_x, hot_y; // where the click lands
};

// Every id the game sets: a picture of what a click there does, the others an arrow whose
// colour tells it.
const Cursor cursors[] = {
    {"pointer", 0, rgb(250, 250, 250), arrow, 0, 0},
    {"hand", 1, rgb(255, 214, 90), hand, 12, 0},
    {"dragging", 2, rgb(240, 170, 70), fist, 16, 18},
    {"text", 3, rgb(250, 250, 250), text_beam, 16, 16},
    {"candle", 0, rgb(255, 190, 60), arrow, 0, 0},
    {"match", 0, rgb(230, 110, 50), arrow, 0, 0},
    {"hint", 0, rgb(120, 220, 255), arrow, 0, 0},
    {"hint_not_avail", 0, rgb(150, 150, 150), arrow, 0, 0},
    {"dyn_obj_locked", 0, rgb(200, 80, 70), padlock, 16, 20},
    {"dyn_obj_change", 0, rgb(120, 230, 120), arrow, 0, 0},
    {"dyn_obj_change_to_separate_window", 0, rgb(120, 230, 180), arrow, 0, 0},
    {"dyn_obj_in_separate_window_change", 0, rgb(120, 200, 230), arrow, 0, 0},
    {"animated_obj_change", 0, rgb(170, 240, 120), arrow, 0, 0},
    {"attach", 0, rgb(230, 140, 230), attach, 0, 0},
    {"lighting_on", 0, rgb(255, 240, 150), arrow, 0, 0},
    {"lighting_off", 0, rgb(110, 110, 150), arrow, 0, 0},
    {"ghost_aiming", 0, rgb(190, 200, 255), arrow, 0, 0},
    {"ghost_kicking", 0, rgb(160, 170, 255), arrow, 0, 0},
    {"blot_eraser", 0, rgb(250, 200, 220), arrow, 0, 0},
    {"change_location_left", 0, rgb(200, 240, 255), go_left, 3, 16},
    {"change_location_right", 0, rgb(200, 240, 255), go_right, 28, 16},
    {"change_location_down", 0, rgb(200, 240, 255), go_down, 16, 28},
    {"obj_items_show", 0, rgb(255, 230, 160), arrow, 0, 0},
    {"obj_items_hide", 0, rgb(220, 200, 160), arrow, 0, 0},
};

// The shape filled, outlined in black so that it shows on light and dark rooms alike.
DemoPixel cursor_pixel(const Cursor& c, int x, int y) {
    const Shape in = c.shape;
    if (!in(x, y))
        return 0;
    const DemoPixel outline = rgb(20, 20, 20);
    if (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1))
        return outline;
    if ((in == padlock && keyhole(x, y)) || (in == fist && fist_lines(x, y)))
        return outline;
    return c.fill;
}

std::string skin() {
    std::string text =
        "  <!-- The game's own cursors: the picture of each id and its hot spot, and\n"
        "       the system cursor that stands for it when they are off. -->\n"
        "  <cursors>\n";
    for (std::size_t i = 0; i < std::size(cursors); ++i)
        text += "    <cursor_" + std::to_string(i) + " id=\"" + cursors[i].id +
                "\" image_fname=\"" + cursors[i].id + ".png\" sexy_cursor=\"" +
                std::to_string(cursors[i].sexy_cursor) + "\" offset=\"" +
                std::to_string(cursors[i].hot_x) + "; " + std::to_string(cursors[i].hot_y) +
                "\"/>\n";
    return text + "  </cursors>\n";
}

} // namespace

bool write_demo_cursors(const std::string& root) {
    for (const Cursor& c : cursors)
        if (!write_picture(root, std::string("Data/Gui/Cursors/") + c.id + ".png", size, size,
                           [&c](int x, int y) { return cursor_pixel(c, x, y); }))
            return false;
    return insert_into_demo_file(root, "Data/skin_en.xml", "<cursors>", "</menu>", skin());
}
