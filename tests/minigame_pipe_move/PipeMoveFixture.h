#pragma once
// A pipe of four pieces in a row, generated in code: begin (pure red), A, B and a last piece
// (pure black: the end piece, or a loose colour), each 15 x 10 pixels at y 5, with a vertical
// joint mark 2 x 4 pixels across every seam (blue, magenta, cyan). The loose pieces scatter
// over one creation zone below the pipe.
#include "minigames/PipeMove/PipeLeaks.h"
#include "minigames/PipeMove/PipeMove.h"
#include "minigames/PipeMove/PipeMoveElement.h"
#include "minigames/PipeMove/PipeMoveSettings.h"
#include "platform/os/Random.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace tarvo::test {

using pipe_move::PipeMove;
using pipe_move::PipeMoveElement;
using pipe_move::PipeMovePrecomputeData;
using pipe_move::PipeMoveSettings;
using P = math::Point2<int>;

constexpr std::uint32_t pm_red = 0xFFFF0000u, pm_black = 0xFF000000u, pm_white = 0xFFFFFFFFu,
                        pm_green = 0xFF00FF00u, pm_yellow = 0xFFFFFF00u, pm_grey = 0xFF808080u,
                        pm_blue = 0xFF0000FFu, pm_magenta = 0xFFFF00FFu, pm_cyan = 0xFF00FFFFu,
                        pm_orange = 0xFFFF8000u;

constexpr int pm_width = 80, pm_height = 60, pm_piece_w = 15, pm_piece_h = 10, pm_top = 5;

inline std::string
pipe_move_xml(const std::string& extra = "",
              const std::string& zones = "<elements_creation_zone_0 position=\"0;30\" "
                                         "dimensions=\"80;30\"/>") {
    return "<mini_games><test><pipe_move graphics_dir=\"pm\" pipe_relative_path=\"pipe\" "
           "cutting_mask_relative_path=\"cut\" marking_mask_relative_path=\"mark\" "
           "attach_radius=\"10\" attaching_time=\"0.5\" attaching_animation_play_time=\"0.2\" "
           "attaching_animation_image_path=\"pm/spark\" visible_pixel_alpha=\"128\" "
           "element_shadow_alpha=\"128\" leak_spots_per_sec=\"10\" leak_spot_play_time=\"0.5\" "
           "leak_spot_speed_interval=\"20;40\" leak_image_path=\"pm/drop\" " +
           extra +
           "><element down_shadow_shift=\"2;2\" up_shadow_shift=\"6;6\" detach_radius=\"15\" "
           "up_scale=\"1.1\" color_change_time=\"1\" not_attached_color=\"200;200;200\" "
           "connected_with_begin_color=\"255;200;0\" connected_with_end_color=\"0;200;255\" "
           "connected_with_begin_and_end_color=\"0;255;0\"><shift_mover_params "
           "accel_abs=\"50\" speed_max_abs=\"10\" back_accel_abs=\"50\"/></element>" +
           zones + "</pipe_move></test></mini_games>";
}

// The fixture's text with one attribute's value replaced (the attribute left out for null).
inline std::string with_attribute(std::string xml, const std::string& name, const char* value) {
    const std::size_t at = xml.find(" " + name + "=\"");
    if (at == std::string::npos)
        return xml;
    const std::size_t end = xml.find('"', at + name.size() + 3);
    xml.erase(at, end + 1 - at);
    if (value)
        xml.insert(at, " " + name + "=\"" + value + "\"");
    return xml;
}

// Over the mini-game harness, or over the harness of the real mini-game screen.
template <class Harness> class PipeMoveFixtureOn : public Harness {
protected:
    using Harness::dir;
    using Harness::frame;
    using Harness::load_settings;
    using Harness::mouse;
    using Harness::move;
    using Harness::press_select;
    using Harness::release_select;
    using Harness::set_settings_xml;
    using Harness::start;
    using Harness::write_image;

    // The region colour of piece i (0..3) of the cutting mask.
    std::uint32_t region[4] = {pm_red, pm_green, pm_yellow, pm_black};

    // The piece under x (0..3), -1 off the pipe.
    static int piece_at(int x, int y) {
        if (y < pm_top || y >= pm_top + pm_piece_h || x < 0 || x >= 4 * pm_piece_w)
            return -1;
        return x / pm_piece_w;
    }

    void write_pictures() {
        write_image("pm/pipe", pm_width, pm_height,
                    [](int x, int y) { return piece_at(x, y) < 0 ? 0u : pm_grey; });
        write_image("pm/cut", pm_width, pm_height, [this](int x, int y) {
            const int i = piece_at(x, y);
            return i < 0 ? pm_white : region[i];
        });
        write_image("pm/mark", pm_width, pm_height, [](int x, int y) {
            if (y < pm_top + 3 || y >= pm_top + 7)
                return pm_white;
            const std::uint32_t marks[3] = {pm_blue, pm_magenta, pm_cyan};
            for (int seam = 1; seam <= 3; ++seam)
                if (x == seam * pm_piece_w - 1 || x == seam * pm_piece_w)
                    return marks[seam - 1];
            return pm_white;
        });
        write_image("pm/background", pm_width, pm_height, 0xFF203040u);
        write_image("pm/spark", 4, 4, pm_orange);
        write_image("pm/drop", 3, 3, pm_cyan);
    }

    void begin(const std::string& xml = pipe_move_xml()) {
        write_pictures();
        set_settings_xml(xml);
        load_settings(*settings, "test/pipe_move");
        os::srand(11);
        start(pipe, settings);
    }

    PipeMoveElement& piece(std::size_t i) {
        EXPECT_LT(i, pipe.elements().size());
        return *pipe.elements().at(i);
    }
    // Where piece i stands in the finished pipe.
    static P place(int i) { return P(i * pm_piece_w, pm_top); }

    // Takes a loose piece by its middle and carries it so that its corner comes to `to`, two
    // frames after the move: the first still sees the old place, the second the new one.
    void carry(PipeMoveElement& e, const P& to) {
        const P g = e.grid_position();
        const P grip = grip_point(e);
        move(g.x + grip.x, g.y + grip.y);
        press_select();
        EXPECT_TRUE(e.is_catched());
        frame();
        move(to.x + grip.x, to.y + grip.y);
        frame();
        frame();
    }
    // A point of the piece, from its corner, where a press takes it and no other piece.
    P grip_point(PipeMoveElement& e) {
        const P saved = mouse;
        const P g = e.grid_position();
        for (int y = 0; y < pm_piece_h; ++y)
            for (int x = 0; x < pm_piece_w; ++x) {
                move(g.x + x, g.y + y);
                if (pipe.element_under_cursor().get() == &e) {
                    move(saved.x, saved.y);
                    return P(x, y);
                }
            }
        ADD_FAILURE() << "a piece wholly under others";
        move(saved.x, saved.y);
        return P(pm_piece_w / 2, pm_piece_h / 2);
    }
    // Moves the cursor onto the piece where a press takes it.
    void point_at(PipeMoveElement& e) {
        const P g = e.grid_position();
        const P grip = grip_point(e);
        move(g.x + grip.x, g.y + grip.y);
    }
    // Carries, lets go and plays until nothing moves or welds.
    void put(PipeMoveElement& e, const P& to) {
        carry(e, to);
        release_select();
        settle();
    }
    // Takes a welded piece by its middle and pulls it well beyond the detach radius, held.
    void pull_out(PipeMoveElement& e) {
        const P g = e.grid_position();
        move(g.x + pm_piece_w / 2, g.y + pm_piece_h / 2);
        press_select();
        EXPECT_TRUE(e.is_catched());
        frame();
        move(g.x + pm_piece_w / 2, g.y + 40);
        frame();
        settle();
    }
    void settle() {
        for (int n = 0; n < 600 && (pipe.busy() || any_detaching()); ++n)
            frame();
    }
    bool any_detaching() const {
        for (const auto& e : pipe.elements())
            if (e->image_state() == PipeMoveElement::image_state_detaching)
                return true;
        return false;
    }
    bool linked(std::size_t a, std::size_t b) {
        for (int side = 0; side < pipe_move::sides_num; ++side)
            for (const auto& j : piece(a).side(side).joints)
                if (j.link.element.lock().get() == &piece(b))
                    return true;
        return false;
    }

    PipeMove pipe;
    boost::shared_ptr<PipeMoveSettings> settings = boost::make_shared<PipeMoveSettings>();
};

using PipeMoveFixture = PipeMoveFixtureOn<MiniGameHarness>;

} // namespace tarvo::test
