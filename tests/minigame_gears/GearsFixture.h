#pragma once
// The gears game on the mini-game harness: ten-tooth gears of pitch radius 20 (outer 26) and
// twenty-tooth ones of 40 (outer 46), so that two small gears mesh at centre distances 46 to 52
// and a small and a big one at 66 to 72. Axes: 0 start (100, 300), 1 finish (250, 300), 2 at
// (150, 300) and 3 at (200, 300) on the line between, 4 at (125, 256.7) making a triangle with 0
// and 2, 5 at (100, 370) for a big gear below the start. Loose gears: two small, one big.
#include "base/config/ConfigValues.h"
#include "minigames/Gears/Gears.h"

#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace tarvo::test {

constexpr std::uint32_t small_colour = 0xFF3060C0;
constexpr std::uint32_t big_colour = 0xFFC08020;
constexpr std::uint32_t marker_colour = 0xFFFFFFFF;
constexpr std::uint32_t axis_colour = 0xFF808080;
constexpr std::uint32_t busy_colour = 0xFFE02020;
constexpr std::uint32_t border_colour = 0xFF20A020;

class GearsFixture : public MiniGameHarness {
protected:
    void SetUp() override {
        MiniGameHarness::SetUp();
        write_gear("gears/small", 54, 24);
        write_gear("gears/big", 94, 44, big_colour);
        write_image("gears/axis", 8, 8, axis_colour);
        write_image("gears/axis_busy", 8, 8, busy_colour);
        for (const char* name :
             {"gears_rotation", "gears_connected", "element_catch_attached", "element_catch_free",
              "element_release_attaching", "element_release_free"})
            write_sound(std::string("data/sound/game/gears/") + name);
    }
    void TearDown() override {
        set_cheating(false);
        gears_game.reset();
        MiniGameHarness::TearDown();
    }

    // An opaque disk with a white marker along image direction 0 (to the right of the centre).
    void write_gear(const std::string& path, int side, int radius,
                    std::uint32_t colour = small_colour) {
        write_image(path, side, side, [side, radius, colour](int x, int y) -> std::uint32_t {
            const int dx = x - side / 2;
            const int dy = y - side / 2;
            if (dx * dx + dy * dy > radius * radius)
                return 0;
            return dx > radius / 2 && dy >= -2 && dy <= 2 ? marker_colour : colour;
        });
    }

    // The node with some attributes replaced ("key" -> text; "-" drops a key). Keys name the
    // element path and attribute: "gear_attach@distance".
    static std::string settings_xml(std::map<std::string, std::string> over = {}) {
        std::map<std::string, std::string> keys = {
            {"@gears_images_dir", "gears"},
            {"@catch_gears_by_out_box", "false"},
            {"@game_field_border", ""},
            {"gear_attach@distance", "30"},
            {"gear_attach@initial_speed", "0.5"},
            {"gear_attach@speed_max", "4"},
            {"gear_attach@acceleration", "8"},
            {"gear_attach@back_acceleration", "8"},
            {"gear_shadow_shift@free", "6;6"},
            {"gear_shadow_shift@attached", "2;2"},
            {"game_field@min", "600;100"},
            {"game_field@max", "800;500"},
            {"gears@alpha_min", "100"},
            {"gears/tooth@h", "6"},
            {"gears/tooth@l0", "8"},
            {"gears/tooth@l1", "4"},
            {"gears/tooth@d", "4.5664"},
            {"gears/gear0@image", "small"},
            {"gears/gear0@n", "10"},
            {"gears/gear0@num", "2"},
            {"gears/gear1@image", "big"},
            {"gears/gear1@n", "20"},
            {"gears/gear1@num", "1"},
            {"points@point0", "100;300"},
            {"points@point1", "250;300"},
            {"points@point2", "150;300"},
            {"points@point3", "200;300"},
            {"points@point4", "125;256.69873"},
            {"points@point5", "100;370"},
            {"ends/start@point", "0"},
            {"ends/start@gear", "0"},
            {"ends/start@speed", "1"},
            {"ends/finish@point", "1"},
            {"ends/finish@gear", "0"},
        };
        for (const auto& o : over)
            keys[o.first] = o.second;
        // element path -> attributes
        std::map<std::string, std::string> elements;
        for (const auto& k : keys) {
            if (k.second == "-")
                continue;
            const std::size_t at = k.first.find('@');
            elements[k.first.substr(0, at)] +=
                " " + k.first.substr(at + 1) + "=\"" + k.second + "\"";
        }
        std::string body;
        for (const auto& e : elements)
            if (!e.first.empty())
                body += element(e.first, e.second);
        return "<mini_games><test><gears" + elements[""] + ">" + body +
               "</gears></test></mini_games>";
    }
    // "a/b" with attributes: <a><b .../></a>
    static std::string element(const std::string& path, const std::string& attributes) {
        const std::size_t slash = path.find('/');
        if (slash == std::string::npos)
            return "<" + path + attributes + "/>";
        const std::string head = path.substr(0, slash);
        return "<" + head + ">" + element(path.substr(slash + 1), attributes) + "</" + head + ">";
    }

    gears::Gears& begin(std::map<std::string, std::string> over = {}) {
        set_settings_xml(settings_xml(std::move(over)));
        settings = boost::make_shared<gears::GearsSettings>();
        load_settings(*settings, "test/gears");
        gears_game = std::make_unique<gears::Gears>();
        start(*gears_game, settings);
        return *gears_game;
    }

    static void set_cheating(bool on) {
        popcap::app_config_values().set("debug/@cheating", on);
        popcap::app_config_values().sync_values();
    }

    gears::Gear& gear(std::size_t i) const { return *gears_game->gears()[i]; }
    // The loose gears after the two ends: the big one first, then the two small ones.
    gears::Gear& big() const { return gear(2); }
    gears::Gear& small(int i) const { return gear(std::size_t(3 + i)); }

    void drag(gears::Gear& g, float x, float y) {
        move(int(g.position().x), int(g.position().y));
        press_select();
        move(int(x), int(y));
        frame();
        release_select();
    }
    // Frames until the gear rests (attached or free and not moving), at most seconds.
    void settle(const gears::Gear& g, float seconds = 3) {
        for (float t = 0; t < seconds && !(g.is_attached() || (g.is_free() && !g.held()));
             t += frame_dt)
            frame();
    }
    std::size_t played_count(const std::string& name) const {
        std::size_t n = 0;
        for (const std::string& f : played())
            if (f.find(name) != std::string::npos)
                ++n;
        return n;
    }

    boost::shared_ptr<gears::GearsSettings> settings;
    std::unique_ptr<gears::Gears> gears_game;
};

} // namespace tarvo::test
