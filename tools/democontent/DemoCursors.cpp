#include "tools/democontent/DemoCursors.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cstdlib>
#include <string>

namespace {

constexpr int size = 32;

struct Cursor {
    const char* id;
    int sexy_cursor; // the system cursor shown when the game's own are off
    DemoPixel fill;
};

// Every id the game sets: an arrow whose colour tells what a click there does.
const Cursor cursors[] = {
    {"pointer", 0, rgb(250, 250, 250)},
    {"hand", 1, rgb(255, 214, 90)},
    {"dragging", 2, rgb(240, 170, 70)},
    {"text", 3, rgb(250, 250, 250)},
    {"candle", 0, rgb(255, 190, 60)},
    {"match", 0, rgb(230, 110, 50)},
    {"hint", 0, rgb(120, 220, 255)},
    {"hint_not_avail", 0, rgb(150, 150, 150)},
    {"dyn_obj_locked", 0, rgb(200, 80, 70)},
    {"dyn_obj_change", 0, rgb(120, 230, 120)},
    {"dyn_obj_change_to_separate_window", 0, rgb(120, 230, 180)},
    {"dyn_obj_in_separate_window_change", 0, rgb(120, 200, 230)},
    {"animated_obj_change", 0, rgb(170, 240, 120)},
    {"attach", 0, rgb(230, 140, 230)},
    {"lighting_on", 0, rgb(255, 240, 150)},
    {"lighting_off", 0, rgb(110, 110, 150)},
    {"ghost_aiming", 0, rgb(190, 200, 255)},
    {"ghost_kicking", 0, rgb(160, 170, 255)},
    {"blot_eraser", 0, rgb(250, 200, 220)},
    {"change_location_left", 0, rgb(200, 240, 255)},
    {"change_location_right", 0, rgb(200, 240, 255)},
    {"change_location_down", 0, rgb(200, 240, 255)},
    {"obj_items_show", 0, rgb(255, 230, 160)},
    {"obj_items_hide", 0, rgb(220, 200, 160)},
};

// An arrow with its tip at the top left corner, outlined in black.
DemoPixel arrow(DemoPixel fill, int x, int y) {
    const auto inside = [](int px, int py) {
        return (py >= 0 && py < 20 && px >= 0 && px <= py * 3 / 5) ||
               (py >= 14 && py < 26 && px >= 4 && px <= 7 && px >= (py - 14) / 2 + 3);
    };
    if (inside(x, y) && inside(x - 1, y) && inside(x + 1, y) && inside(x, y - 1) &&
        inside(x, y + 1))
        return fill;
    return inside(x, y) ? rgb(20, 20, 20) : 0;
}

std::string skin() {
    std::string text =
        "  <!-- The game's own cursors: the picture of each id and its hot spot, and\n"
        "       the system cursor that stands for it when they are off. -->\n"
        "  <cursors>\n";
    for (std::size_t i = 0; i < std::size(cursors); ++i)
        text += "    <cursor_" + std::to_string(i) + " id=\"" + cursors[i].id +
                "\" image_fname=\"" + cursors[i].id + ".png\" sexy_cursor=\"" +
                std::to_string(cursors[i].sexy_cursor) + "\" offset=\"0; 0\"/>\n";
    return text + "  </cursors>\n";
}

} // namespace

bool write_demo_cursors(const std::string& root) {
    for (const Cursor& c : cursors)
        if (!write_picture(root, std::string("Data/Gui/Cursors/") + c.id + ".png", size, size,
                           [&c](int x, int y) { return arrow(c.fill, x, y); }))
            return false;
    return insert_into_demo_file(root, "Data/skin_en.xml", "<cursors>", "</menu>", skin());
}
