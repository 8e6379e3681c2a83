#pragma once
// The board both board recovery suites play on: a screen of 200 x 100 whose line 0 is the band
// y 40..60 from x 10 to 190, with its ends (10 x 10) at (15, 45) and (175, 45) and its indicator
// (8 x 8) at (5, 5); one colour per picture and state, so that a drawn pixel tells which it is.
#include <cstdint>
#include <string>

namespace tarvo::test {

constexpr std::uint32_t board = 0xFF303030;
constexpr std::uint32_t line_ink = 0xFFE0C060;
constexpr std::uint32_t end_normal = 0xFF0000A0;
constexpr std::uint32_t end_selected = 0xFF00A0A0;
constexpr std::uint32_t end_active = 0xFF00A000;
constexpr std::uint32_t end_complete = 0xFFA000A0;
constexpr std::uint32_t off = 0xFF800000;
constexpr std::uint32_t on = 0xFF00FF00;

const char* const line0_xml = "<line0 end0_position=\"15;45\" end1_position=\"175;45\" "
                              "indicator_pos=\"5;5\"/>";

// Over a mini-game harness (or the host harness built on it).
template <class Harness> class BoardPictures : public Harness {
protected:
    void write_pictures() {
        this->write_image("br/background", 200, 100, board);
        write_line(0, [](int x, int y) { return x >= 10 && x <= 190 && y >= 40 && y <= 60; });
        this->write_image("br/end-normal", 10, 10, end_normal);
        this->write_image("br/end-selected", 10, 10, end_selected);
        this->write_image("br/end-active", 10, 10, end_active);
        this->write_image("br/end-complete", 10, 10, end_complete);
        for (int i = 0; i < 2; ++i) {
            this->write_image("br/indicator_" + std::to_string(i) + "_off", 8, 8, off);
            this->write_image("br/indicator_" + std::to_string(i) + "_on", 8, 8, on);
        }
    }
    void write_line(int index, bool (*inside)(int, int)) {
        this->write_image("br/line" + std::to_string(index), 200, 100,
                          [inside](int x, int y) { return inside(x, y) ? line_ink : 0u; });
    }
    static std::string settings_xml(const std::string& lines) {
        return "<mini_games><test><board graphics_dir=\"br\" end_graphics_source=\"br/end\" "
               "brush_size=\"6\"><lines>" +
               lines + "</lines></board></test></mini_games>";
    }
};

} // namespace tarvo::test
