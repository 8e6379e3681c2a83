#pragma once
// Ghosts of fouls on the fake interface desktop: a play area of 800 x 600 with the heads-up
// panel below it, records of the player's control and of the ghost hits, the big ghost's wave
// in the language skin, pictures made in memory or written into the data folder of a current
// folder of the test's own, and the player's 3D switch set by the test.
#include "Gui/hud/Ghost.h"
#include "base/config/ConfigValues.h"
#include "logic/game/Game.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/DrawingFunctions.h"
#include "tests/gui_hud/FakeHudDesktop.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/Pixels.h"
#include "tests/support/SpotSkin.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::game::gui::test {

class GhostDesktop : public FakeHudDesktop {
public:
    math::RectI scene_play_area() override { return {0, 0, 800, 600}; }
    void set_player_has_control(bool on) override { control.push_back(on); }
    void note_ghost_hit() override { ++hits; }

    std::vector<bool> control;
    int hits = 0;
};

inline boost::shared_ptr<Sexy::MemoryImage>
picture(int w, int h, const std::function<std::uint32_t(int, int)>& pixel) {
    return boost::shared_ptr<Sexy::MemoryImage>(tarvo::test::painted_image(w, h, pixel));
}

inline boost::shared_ptr<Sexy::MemoryImage> opaque(int w, int h) {
    return picture(w, h, [](int, int) { return 0xFFFF0000u; });
}

class GhostTest : public tarvo::test::SpotSkin {
protected:
    void SetUp() override {
        make_skins("<menu><game><interface><fouls><ghost_big speed_average=\"100\" "
                   "num_points=\"5\"><wave segment_height=\"2\" wave_speed=\"3\" "
                   "wave_amplitude_max=\"4\" wave_stretching=\"0.5\"/></ghost_big></fouls>"
                   "</interface></game></menu>");
        was_3d = ghost_drawing_3d();
        set_3d(true);
        popcap::app_config_values().sync_values();
    }
    void TearDown() override {
        set_3d(was_3d);
        SpotSkin::TearDown();
        // The folder listings read in the test's own folder are not the next test's.
        cwd_holder.reset();
        os::clear_path_cache();
    }
    static void set_3d(bool on) { popcap::user_config_values().set("screen/@acceleration_3d", on); }
    int packets(int type) const {
        int n = 0;
        for (int t : desktop.actions)
            n += t == type;
        return n;
    }
    // One frame of dt: the game clock runs first, as the level's update does.
    void frame(Ghost& ghost, float dt) {
        desktop.time += dt;
        ghost.update(dt);
    }
    void write_png(const std::string& name, Sexy::MemoryImage& image) {
        ASSERT_TRUE(os::create_folders(cwd / "data/gui/images"));
        ASSERT_TRUE(lib::save_image_png(cwd / ("data/gui/images/" + name + ".png"), image));
    }

    bool was_3d = false;
    apptest::TestApp app;
    std::optional<tarvo::test::ScopedCurrentFolder> cwd_holder{std::in_place};
    tarvo::test::ScopedCurrentFolder& cwd = *cwd_holder;
    GhostDesktop desktop;
};

} // namespace tarvo::game::gui::test
