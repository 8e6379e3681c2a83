#pragma once
// The board both carving suites play on: the pattern (40 x 20) at (10, 10) and the board of two
// layers (40 x 20, or twice that) at (100, 50). Instrument 0 stamps a 3 x 3 mark, opaque in the
// middle and half cut around it, whose shadow is (0x80, 0x60, 0x40); instrument 1 a 2 x 2 mark of
// alpha 200 whose shadow is (0x40, 0xA0, 0xC0). Instrument 0's pattern has its marks at (5, 5) and
// (20, 10), instrument 1's at (30, 15). One colour per picture, so that a drawn pixel tells
// which it is.
#include <cstdint>
#include <string>

namespace tarvo::test {

constexpr std::uint32_t backdrop = 0xFF102030;
constexpr std::uint32_t pattern_ink = 0xFF806040;
constexpr std::uint32_t upper_wood = 0xFFC0A080;
constexpr std::uint32_t lower_wood = 0xFF402010;
constexpr std::uint32_t shadow0 = 0xFF806040;
constexpr std::uint32_t shadow1 = 0xFF40A0C0;
constexpr std::uint32_t cursor0 = 0xFF00FF00;
constexpr std::uint32_t cursor1 = 0xFF0000FF;
constexpr int board_x = 100, board_y = 50;

// Over a mini-game harness (or the host harness built on it).
template <class Harness> class CarvingPictures : public Harness {
protected:
    // Layers of width x height over the 40 x 20 pattern.
    void write_pictures(int width = 40, int height = 20) {
        this->write_image("cv/background", 200, 100, backdrop);
        this->write_image("cv/original", 40, 20, pattern_ink);
        this->write_image("cv/upper", width, height, upper_wood);
        this->write_image("cv/lower", width, height, lower_wood);
        this->write_image("cv/Instrument_0/mark_mask", 3, 3, [](int x, int y) {
            return x == 1 && y == 1 ? 0xFFFFFFFFu : 0x80FFFFFFu;
        });
        this->write_image("cv/Instrument_0/mark_shadow", 3, 3, shadow0);
        this->write_image("cv/Instrument_1/mark_mask", 2, 2, 0xC8FFFFFFu);
        this->write_image("cv/Instrument_1/mark_shadow", 2, 2, shadow1);
        this->write_image("cv/Instrument_0/cursor", 6, 6, cursor0);
        this->write_image("cv/Instrument_1/cursor", 6, 6, cursor1);
        this->write_image("cv/instrument_0_marks_orig", 40, 20, [](int x, int y) -> std::uint32_t {
            return (x == 5 && y == 5) || (x == 20 && y == 10) ? 0xFF000000 : 0;
        });
        this->write_image("cv/instrument_1_marks_orig", 40, 20, [](int x, int y) -> std::uint32_t {
            return x == 30 && y == 15 ? 0xFF000000 : 0;
        });
        for (int i = 0; i < 2; ++i)
            for (const char* state : {"normal", "active", "selected"})
                this->write_image("cv/Instrument_" + std::to_string(i) + "/button-" + state, 20, 20,
                                  0xFF808080);
    }
    // The node "test/carving"; instruments are the cursor shifts.
    static std::string
    settings_xml(const std::string& extra = "error_dist_max=\"1.5\"",
                 const std::string& instruments = "<instrument_0 cursor_shift=\"1;5\"/>"
                                                  "<instrument_1 cursor_shift=\"2;2\"/>") {
        return "<mini_games><test><carving graphics_dir=\"cv\" layer_upper_relative_path=\"upper\" "
               "layer_lower_relative_path=\"lower\" layers_pos=\"100;50\" original_pos=\"10;10\" " +
               extra + "><instruments>" + instruments +
               "</instruments></carving></test></mini_games>";
    }
};

} // namespace tarvo::test
