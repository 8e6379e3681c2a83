/*
 * Builds the ririvir game that the tests play, from generated pictures, sounds and settings text,
 * and judges boards without asking the game. SetUp writes the assets, begin turns a Config into
 * XML, loads it and starts a game, and drag and settle then drive that game frame by frame. The
 * two free functions work only on a plain list of kinds, so tests can check the game's own results
 * against them.
 */
#include "tests/minigame_ririvir/RirivirFixture.h"

#include "base/config/ConfigValues.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace tarvo::test {

// Tests compare a drawn pixel with these values to tell which kind stands in a cell, so they must
// differ from each other and from active_colour and hint_colour.
const std::uint32_t RirivirFixture::kind_colours[5] = {0xFFC02020, 0xFF20A020, 0xFF2040C0,
                                                       0xFFC0A020, 0xFF8020A0};

void RirivirFixture::SetUp() {
    MiniGameHarness::SetUp();
    // The switches read their defaults ("ririvir/@time_for_hint" 30 s), as at start-up.
    popcap::app_config_values().sync_values();
    write_pictures();
    for (const char* s : {"user_catch_line", "user_release_line", "line_attaching", "line_falled",
                          "elements_disappearing", "normal1", "active"})
        write_sound(std::string("data/sound/game/ririvir/") + s);
}

void RirivirFixture::write_pictures() {
    for (int k = 0; k < 5; ++k) {
        const std::string stem = "cells/k" + std::to_string(k) + "_";
        const std::uint32_t colour = kind_colours[k];
        write_image(stem + "normal0", cell, cell, colour);
        write_image(stem + "normal1", cell, cell, colour);
        write_image(stem + "active", cell, cell, active_colour);
        write_image(stem + "hint", cell, cell, hint_colour);
        // Twice the cell height: the two animation rows named in settings_xml are 50 px high each.
        write_image(stem + "disappear", cell, cell * 2, 0xFF400000);
    }
}

std::string RirivirFixture::settings_xml(const Config& c) {
    // The position 100;50 and the element size 50;50 repeat left, top and cell as text; change
    // both together, or centre() misses the cells.
    std::string text = "<mini_games><test><ririvir cells_images_dir=\"cells\" "
                       "num_consume_for_complete=\"" +
                       c.target + "\"><board pos=\"100;50\" rows_cols=\"" + c.rows_cols +
                       "\"/><consume num=\"" + c.group +
                       "\" dist_start=\"10\" dist_finish=\"15\"/>"
                       "<line initial_speed=\"200\" acceleration=\"4000\" speed_max=\"800\" "
                       "back_accel_path=\"40\"/>"
                       "<elements element_size=\"50;50\"><states><normal1 time_interval=\"" +
                       c.interval + "\"/></states></elements>";
    const std::string idle = c.idle_cycle > 0 ? " rows_in_animation=\"2\" animation_time=\"" +
                                                    std::to_string(c.idle_cycle) + "\""
                                              : "";
    // Nodes are numbered from 0 without a gap, since reading ends at the first missing one.
    // Pictures exist for k0 to k4 only.
    for (int k = 0; k < c.kinds; ++k)
        text += "<element" + std::to_string(k) + " id=\"k" + std::to_string(k) +
                "\"><states><normal0 pos_out_shift=\"-25;-25\"" + idle +
                "/><normal1 pos_out_shift=\"-25;-25\"" + idle +
                "/><active pos_out_shift=\"-25;-25\"/><disappear pos_out_shift=\"-25;-25\" "
                "rows_in_animation=\"2\" animation_time=\"0.2\"/><hint "
                "pos_out_shift=\"-25;-25\"/></states></element" +
                std::to_string(k) + ">";
    return text + c.extra + "</ririvir></test></mini_games>";
}

ririvir::Ririvir& RirivirFixture::begin(const Config& config) {
    set_settings_xml(settings_xml(config));
    settings = boost::make_shared<ririvir::RirivirSettings>();
    load_settings(*settings, "test/ririvir");
    // Replaces the game of an earlier call, so references and element pointers taken from that one
    // dangle.
    ririvir = std::make_unique<ririvir::Ririvir>();
    start(*ririvir, settings);
    return *ririvir;
}

void RirivirFixture::drag(const math::Point2<int>& from, int dx, int dy) {
    move(from.x, from.y);
    press_select();
    // Lets the game see the press at its starting point before the pointer moves. The button stays
    // down until the caller releases it.
    frame();
    move(from.x + dx, from.y + dy);
    frame();
}

bool RirivirFixture::settle() {
    for (int n = 0; n < 600; ++n) {
        // Both tests are needed: while a group disappears no line may be moving yet, and the
        // columns start to fall only afterwards.
        if (ririvir->lines().empty() && !ririvir->consuming())
            return true;
        frame();
    }
    return false;
}

namespace {

int at(const std::vector<int>& kinds, int columns, int x, int y) {
    // Row by row: with 5 columns, cell (2, 1) is index 7.
    return kinds[std::size_t(y * columns + x)];
}

} // namespace

bool has_group(const std::vector<int>& kinds, int rows, int columns, int group) {
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const int k = at(kinds, columns, x, y);
            if (k < 0)
                continue;
            // Counting only right and down is enough, because the first cell of a run sees its
            // full length.
            int across = 1, down = 1;
            while (x + across < columns && at(kinds, columns, x + across, y) == k)
                ++across;
            while (y + down < rows && at(kinds, columns, x, y + down) == k)
                ++down;
            if (across >= group || down >= group)
                return true;
        }
    return false;
}

bool has_move_by_search(const std::vector<int>& kinds, int rows, int columns, int group) {
    for (int y = 0; y < rows; ++y)
        for (int shift = 1; shift < columns; ++shift) {
            // Each turn starts from the untouched board. Shift 1 makes the row 1 4 2 3 0 into 0 1
            // 4 2 3; a turn to the left by one is covered as shift columns - 1.
            std::vector<int> moved = kinds;
            for (int x = 0; x < columns; ++x)
                moved[std::size_t(y * columns + (x + shift) % columns)] = at(kinds, columns, x, y);
            if (has_group(moved, rows, columns, group))
                return true;
        }
    for (int x = 0; x < columns; ++x)
        for (int shift = 1; shift < rows; ++shift) {
            std::vector<int> moved = kinds;
            for (int y = 0; y < rows; ++y)
                moved[std::size_t(((y + shift) % rows) * columns + x)] = at(kinds, columns, x, y);
            if (has_group(moved, rows, columns, group))
                return true;
        }
    return false;
}

} // namespace tarvo::test
