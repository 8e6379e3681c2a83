#include "tools/democontent/DemoMiniGames.h"

#include "tools/democontent/DemoLevel.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <list>
#include <vector>

const char* const demo_mini_games_end_marker = "  </demo>\n";

namespace {

const char* const xml_head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

// The board: 2 x 2 cells of 160 pixels in the middle of the screen, tiles of 150 pixels with
// gaps between them; a lifted tile is drawn larger.
constexpr int cell = 160;
constexpr int board_x = 352, board_y = 224;
constexpr int tile = 150;
constexpr int lifted = 166;
const char* const rotation_folder = "Data/Gui/MiniGames/Rotation";

const char* const mini_games_xml =
    "<!-- The mini-games of the levels: a level's lock names its game by type and by id, the\n"
    "     path of the game's node here (\"demo/rotation\" is the node rotation under demo). -->\n"
    "<mini_games>\n"
    "  <demo>\n"
    "    <!-- The rotation puzzle: a left click turns the tile under the mouse a quarter turn\n"
    "         one way, a right click the other way; every tile upright solves it. Points are\n"
    "         x;y, the grid is rows;columns. A tile lifts in time_up seconds, settles in\n"
    "         time_down, and turns with the motion of \"rotation\" (radians per second). -->\n"
    "    <rotation graphics_dir=\"data/Gui/MiniGames/Rotation\" board_pos=\"352;224\"\n"
    "      board_rows_cols=\"2;2\" cell_size=\"160;160\" time_up=\"0.12\" time_down=\"0.12\">\n"
    "      <rotation accel_abs=\"40\" speed_max_abs=\"12\" back_accel_abs=\"40\"/>\n"
    "    </rotation>\n"
    "  </demo>\n"
    "</mini_games>\n";

// The chests of the level, each locked by its mini-game: the thing to find lies in it, out of
// sight until the game is won and the chest opens. A chest is drawn with its game's emblem
// (emblem: the pixel of the emblem at (ex, ey) from the front's middle, 0 outside it) or, with
// none, its label in the emblem's colour.
struct DemoChest {
    const char* id;    // the dynamic object and the stem of its pictures, + "_chest"
    const char* type;  // the mini-game type's name in the level file
    const char* node;  // the game's node in "mini_games.xml"
    const char* thing; // the common object inside, or null for a chest that only opens
    float x, y;        // the chest's top-left corner in the room
    float thing_dx, thing_dy;
    DemoPixel (*emblem)(int ex, int ey);
    DemoPixel colour;
    const wchar_t* label;
};

bool in_circle(int x, int y, int cx, int cy, int r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Four tiles for the rotation puzzle.
DemoPixel rotation_emblem(int ex, int ey) {
    if (std::abs(ex) <= 18 && std::abs(ey) <= 18 && ex != 0 && ey != 0 && ex != -1 && ey != -1)
        return (ex < 0) == (ey < 0) ? rgb(90, 160, 230) : rgb(240, 200, 70);
    return 0;
}

// A puzzle piece for the jigsaw.
DemoPixel jigsaw_emblem(int ex, int ey) {
    const bool body = std::abs(ex) <= 14 && std::abs(ey) <= 14;
    const bool knob = in_circle(ex, ey, 0, -18, 7) || in_circle(ex, ey, 18, 0, 7);
    return body || knob ? rgb(110, 190, 110) : 0;
}

// One row per mini-game of the room. The other spots: pipe (50, 470) with the pear, pipe
// assembly (450, 470) with the vase, gears (850, 470) without a thing, ririvir (450, 250) with
// the candle; walk (50, 250), combination lock (250, 250), board recovery (650, 250),
// associations (850, 250), carving (250, 60), radio (450, 60), lock picking (650, 60) and
// restore places (850, 60) without a thing (null): those chests only open. A row without an
// emblem, as
//   {"pipe", "pipe", "demo/pipe", "pear", 50, 470, 40, -30, nullptr, rgb(120, 200, 255), L"Pipes"},
// shows its label on the chest's front in its colour.
const DemoChest chests[] = {
    {"rotation", "puzzle_rotation", "demo/rotation", "book", 250, 470, 40, -30, rotation_emblem, 0,
     nullptr},
    {"jigsaw", "puzzle", "demo/jigsaw", "cup", 650, 470, 48, -26, jigsaw_emblem, 0, nullptr},
    {"gears", "gears", "demo/gears", nullptr, 850, 470, 40, -30, nullptr, rgb(240, 200, 90),
     L"Gears"},
    {"ririvir", "ririvir", "demo/ririvir", "candle", 450, 250, 40, -30, nullptr, rgb(240, 90, 110),
     L"Gems"},
    {"pipe", "pipe", "demo/pipe", "pear", 50, 470, 40, -30, nullptr, rgb(120, 200, 255), L"Pipes"},
    {"pipe_move", "pipe_move", "demo/pipe_move", "vase", 450, 470, 40, -30, nullptr,
     rgb(150, 170, 200), L"Pipe kit"},
    {"walk", "walk", "demo/walk", nullptr, 50, 250, 40, -30, nullptr, rgb(120, 230, 140), L"Walk"},
    {"combination_lock", "combination_lock", "demo/combination_lock", nullptr, 250, 250, 40, -30,
     nullptr, rgb(255, 200, 40), L"Lock"},
    {"board_recovery", "board_recovery", "demo/board_recovery", nullptr, 650, 250, 40, -30, nullptr,
     rgb(250, 200, 70), L"Lines"},
    {"associations", "associations", "demo/associations", nullptr, 850, 250, 40, -30, nullptr,
     rgb(150, 200, 255), L"Pairs"},
    {"carving", "carving", "demo/carving", nullptr, 250, 60, 40, -30, nullptr, rgb(230, 190, 130),
     L"Carving"},
    {"restore_places", "restore_places", "demo/restore_places", nullptr, 850, 60, 40, -30, nullptr,
     rgb(240, 190, 50), L"Places"},
    {"pick_lock", "pick_lock", "demo/pick_lock", nullptr, 650, 60, 40, -30, nullptr,
     rgb(210, 180, 110), L"Pick"},
    {"radio", "radio", "demo/radio", nullptr, 450, 60, 40, -30, nullptr, rgb(120, 220, 200),
     L"Radio"},
};

std::size_t things() {
    std::size_t n = 0;
    for (const DemoChest& c : chests)
        n += c.thing != nullptr;
    return n;
}

std::string level_xml() {
    std::string xml =
        "<root>\n"
        "  <level prize=\"100\">\n"
        "    <results-default result_default=\"1000\" result_default_delta=\"250\"/>\n"
        "    <play_params play_mode=\"by_title\" random_filling_percentage=\"0\"\n"
        "      not_everpresent_objects_percentage=\"100\">\n"
        "      <necessary_objects num=\"" +
        std::to_string(things()) + "\" output_group=\"2\">\n";
    for (const DemoChest& c : chests)
        if (c.thing)
            xml += std::string("        <obj title_key=\"objects/") + c.thing + "\"/>\n";
    xml += "      </necessary_objects>\n"
           "    </play_params>\n"
           "    <window0 position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
           "    <plane0 dimensions=\"1024; 768\"/>\n"
           "    <!-- A click on a chest plays its mini-game over the level; a win opens it. -->\n";
    int n = 0;
    for (const DemoChest& c : chests) {
        const std::string tag = "dyn_obj" + std::to_string(n++);
        const std::string id = std::string(c.id) + "_chest";
        xml += "    <" + tag + " id=\"" + id + "\" locked=\"true\">\n" + "      <name value=\"" +
               id + "\"/>\n" + "      <mini_game type=\"" + c.type + "\" id=\"" + c.node +
               "\"/>\n" + "      <state0 obj_name=\"" + id + "_closed\"/>\n";
        if (c.thing)
            xml += "      <state1 obj_name=\"" + id + "_open\">\n" + "        <child obj_name=\"" +
                   c.thing + "\"/>\n" + "      </state1>\n";
        else
            xml += "      <state1 obj_name=\"" + id + "_open\"/>\n";
        xml += "    </" + tag + ">\n";
    }
    return xml + "  </level>\n"
                 "</root>\n";
}

// The level's own objects: the chests in their two states.
std::string level_objs_xml() {
    std::string xml = "<objs>\n";
    int n = 0;
    for (const DemoChest& c : chests)
        for (const char* state : {"_chest_closed", "_chest_open"}) {
            const std::string name = c.id + std::string(state);
            const std::string tag = "obj" + std::to_string(n++);
            xml += "  <" + tag + ">\n    <name value=\"" + name + "\"/>\n" +
                   "    <presentation id=\"" + name + "\" file_name=\"" + name + ".png\"\n" +
                   "      takeable=\"false\"/>\n  </" + tag + ">\n";
        }
    return xml + "</objs>\n";
}

constexpr int chest_w = 120, chest_h = 84, open_h = 100;

std::list<tarvo::game::logic::Place> places() {
    using demo_level::at;
    using demo_level::place;
    std::list<tarvo::game::logic::Place> list;
    list.push_back(place(0, "room_left", at(0, 0, 0, 0, -10)));
    list.back().obj_everpresent = true;
    std::int32_t id = 1;
    std::vector<std::string> closed, open;
    for (const DemoChest& c : chests) {
        closed.push_back(c.id + std::string("_chest_closed"));
        open.push_back(c.id + std::string("_chest_open"));
    }
    // Every object of the plane has a level of its own (the level's check wants no two
    // alike): chest i's closed state 3i + 1, its open state 3i + 2, its thing 3i + 3.
    const auto level = [](std::size_t i, int k) { return std::int32_t(3 * i) + k; };
    for (std::size_t i = 0; i < std::size(chests); ++i) {
        const DemoChest& c = chests[i];
        list.push_back(place(id++, closed[i].c_str(), at(0, 0, c.x, c.y, level(i, 1))));
        list.push_back(place(id++, open[i].c_str(), at(0, 0, c.x, c.y - 16, level(i, 2))));
    }
    // Each thing lies on its open chest only.
    for (std::size_t i = 0; i < std::size(chests); ++i) {
        const DemoChest& c = chests[i];
        if (!c.thing)
            continue;
        tarvo::game::logic::Place thing(id++, std::string(c.id) + "_chest", 2,
                                        at(0, 0, c.x + c.thing_dx, c.y + c.thing_dy, level(i, 3)));
        thing.m_obj_creation_data.obj_name = tarvo::StrDup(c.thing);
        thing.all_possible_positions()[0].visible = false;
        list.push_back(thing);
    }
    return list;
}

int channel(DemoPixel c, int shift) {
    return int((c >> shift) & 255);
}

DemoPixel scaled(DemoPixel c, float k) {
    auto f = [&](int shift) { return std::clamp(int(float(channel(c, shift)) * k), 0, 255); };
    return rgb(f(16), f(8), f(0));
}

DemoPixel lighter(DemoPixel c, float k) {
    auto f = [&](int shift) {
        const int v = channel(c, shift);
        return std::clamp(v + int(float(255 - v) * k), 0, 255);
    };
    return rgb(f(16), f(8), f(0));
}

// The puzzle's picture, 300 x 300: a house under the sun beside a tree, so that every tile
// shows which way is up.
DemoPixel scene(int x, int y) {
    if (in_circle(x, y, 70, 70, 38))
        return in_circle(x, y, 70, 70, 33) ? rgb(255, 214, 70) : rgb(240, 170, 40);
    // The roof: a triangle from the apex (205, 80) down to y 140 over 140..270.
    if (y >= 80 && y < 140) {
        const float half = float(y - 80) / 60.0f * 65.0f;
        if (float(x) >= 205 - half && float(x) <= 205 + half)
            return rgb(190, 60, 50);
    }
    if (x >= 160 && x < 182 && y >= 155 && y < 177)
        return rgb(170, 215, 245);
    if (x >= 190 && x < 220 && y >= 180 && y < 230)
        return rgb(110, 70, 40);
    if (x >= 150 && x < 260 && y >= 140 && y < 230)
        return rgb(225, 205, 160);
    if (in_circle(x, y, 46, 150, 30))
        return rgb(40, 120, 50);
    if (x >= 40 && x < 53 && y >= 170 && y < 232)
        return rgb(110, 75, 45);
    if (y >= 215)
        return scaled(rgb(90, 170, 75), 1.0f - float(y - 215) / 200.0f);
    const float k = float(y) / 215.0f;
    return rgb(int(120 + 80 * k), int(180 + 45 * k), int(240 + 10 * k));
}

// The tile at column c and row r at rest: its part of the picture with a dark rim.
DemoPixel tile_down(int c, int r, int x, int y) {
    const DemoPixel p = scene(c * tile + x, r * tile + y);
    const bool rim = x < 2 || y < 2 || x >= tile - 2 || y >= tile - 2;
    return rim ? scaled(p, 0.55f) : p;
}

// Lifted: the same part larger, with a light rim, as if nearer.
DemoPixel tile_up(int c, int r, int x, int y) {
    if (x < 3 || y < 3 || x >= lifted - 3 || y >= lifted - 3)
        return rgb(255, 240, 200);
    return scene(c * tile + x * tile / lifted, r * tile + y * tile / lifted);
}

// The table the board lies on, its recess around the grid and the instructions.
DemoPixel background(int x, int y) {
    const int left = board_x - 20, top = board_y - 20;
    const int right = board_x + 2 * cell + 20, bottom = board_y + 2 * cell + 20;
    if (x >= left && x < right && y >= top && y < bottom) {
        const bool edge = x < left + 4 || y < top + 4 || x >= right - 4 || y >= bottom - 4;
        return edge ? rgb(70, 45, 25) : rgb(45, 30, 18);
    }
    const float grain =
        0.93f + 0.07f * std::sin(float(x) * 0.05f + 2.0f * std::sin(float(y) * 0.013f));
    return scaled(rgb(150, 100, 60), grain);
}

// A chest of the level: a wooden box with a band and its game's emblem on the front; open,
// its lid stands up behind it.
DemoPixel chest(const DemoChest& c, bool open, int x, int y) {
    const int lid = open ? 16 : 0;
    if (open && y < lid + 8)
        return x >= 6 && x < chest_w - 6 ? rgb(120, 80, 40) : 0;
    const int by = y - lid;
    const bool band = by >= 26 && by < 32;
    DemoPixel wood = band ? rgb(200, 170, 80) : rgb(140, 90, 45);
    if (x < 3 || x >= chest_w - 3 || by < 3 || by >= chest_h - 3)
        wood = rgb(80, 50, 25);
    if (c.emblem)
        if (const DemoPixel e = c.emblem(x - chest_w / 2, by - 56))
            return e;
    return wood;
}

bool write_rotation_pictures(const std::string& root) {
    const std::string folder = std::string(rotation_folder) + "/";
    if (!write_picture(root, folder + "background.png", 1024, 768, background,
                       {{"DejaVuSansBold48", L"Turn the tiles", 512, 90, rgb(255, 240, 200)},
                        {"DejaVuSansBold18",
                         L"Left click turns a tile one way, right click the "
                         L"other.",
                         512, 600, rgb(255, 240, 200)},
                        {"DejaVuSansBold18", L"Make the picture whole: every tile upright.", 512,
                         630, rgb(255, 240, 200)}}))
        return false;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) {
            const std::string stem =
                folder + "Elements/" + std::to_string(c) + "_" + std::to_string(r);
            if (!write_picture(root, stem + "_down.png", tile, tile,
                               [c, r](int x, int y) { return tile_down(c, r, x, y); }) ||
                !write_picture(
                    root, stem + "_down_active.png", tile, tile,
                    [c, r](int x, int y) { return lighter(tile_down(c, r, x, y), 0.25f); }) ||
                !write_picture(root, stem + "_up.png", lifted, lifted,
                               [c, r](int x, int y) { return tile_up(c, r, x, y); }))
                return false;
        }
    return true;
}

bool write_chests(const std::string& root) {
    for (const DemoChest& c : chests)
        for (const bool open : {false, true}) {
            const std::string name = std::string("Data/Gui/Objects/") + c.id + "_chest_" +
                                     (open ? "open" : "closed") + ".png";
            std::vector<DemoCaption> captions;
            if (!c.emblem && c.label)
                captions.push_back(
                    {"DejaVuSansBold18", c.label, chest_w / 2, (open ? 16 : 0) + 44, c.colour});
            if (!write_picture(
                    root, name, chest_w, open ? open_h : chest_h,
                    [&c, open](int x, int y) { return chest(c, open, x, y); }, captions))
                return false;
        }
    return true;
}

} // namespace

bool write_demo_mini_games(const std::string& root) {
    const std::string head = xml_head;
    return write_demo_file(root, "Data/Logic/Levels/mini_games.xml", head + mini_games_xml) &&
           write_rotation_pictures(root) &&
           // A short wooden knock as a tile turns.
           write_demo_file(root, "Data/Sound/Game/Game/rotation.wav",
                           demo_wav({330.0, 247.0}, 0.05, 0.3)) &&
           write_chests(root) &&
           write_demo_file(root, "Data/Logic/Levels/demo_minigames.xml", head + level_xml()) &&
           write_demo_file(root, "Data/Logic/Levels/demo_minigames_objs.xml",
                           head + level_objs_xml()) &&
           demo_level::write_marking(root, "demo_minigames", places(),
                                     std::int32_t(1 + 2 * std::size(chests) + things())) &&
           // In the campaign after the bonus room, open once the first level is complete.
           insert_into_demo_file(root, "Data/Logic/Levels/campaign.xml", "\"demo_minigames\"",
                                 "  </chapter0>",
                                 "    <!-- Locked chests: each opens when its mini-game is "
                                 "won. -->\n"
                                 "    <level7 level_button_id=\"demo_minigames\" "
                                 "level_for_activation_0=\"0\">\n"
                                 "      <action0 type=\"game\" fname=\"demo_minigames\"/>\n"
                                 "    </level7>\n") &&
           // The mini-game lesson of the rotation puzzle ("menu/tutor/" + the type's name).
           insert_into_demo_file(
               root, "Data/en.xml", "<puzzle_rotation>", "  </tutor>\n",
               "    <puzzle_rotation>Click a tile to turn it: the left button turns it one way, "
               "the right button the other. Turn every tile upright to open the "
               "chest.</puzzle_rotation>\n");
}
