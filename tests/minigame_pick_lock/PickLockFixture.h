#pragma once
// The lock-picking game on the mini-game harness: node "t/pick" with the keyhole at (200, 150),
// a key of 20 x 80 pointing right (angle 0) 10 pixels deep, two iterations (to 0.5 rad and 10
// deeper, to 1.0 rad and 5 deeper), an .a3d door handle of 60 frames at (300, 20) with 10
// warning and 5 success frames, the hint pictures and texts, and a flat lock plane lit straight
// into the screen. The four callbacks are recorded by name.
#include "minigames/PickLock/PickLock.h"

#include "base/config/ConfigValues.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/BlockFont.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tarvo::test {

class PickLockFixture : public MiniGameHarness {
protected:
    static constexpr float keyhole_x = 200, keyhole_y = 150;

    PickLockFixture() {
        texts_xml = "<ui><pick_texts><action_rotation>Turn the key</action_rotation>"
                    "<action_pushing>Push the key</action_pushing></pick_texts></ui>";
    }

    void SetUp() override {
        MiniGameHarness::SetUp();
        resources.fonts["hint_font"] = &font;
        set_config("debug/@cheating", false);
        set_config("debug/@pick_lock_disable_iterations", false);
        write_image("pick/background", 400, 300, 0xFF203040);
        // Red along the key's upper half, blue along the lower, so that turns show.
        write_image("pick/key", 20, 80,
                    [](int, int y) { return y < 40 ? 0xFFFF0000u : 0xFF0000FFu; });
        write_image("pick/action_rotation_hint", 16, 16, 0xFF00FF00);
        write_image("pick/action_pushing_hint", 16, 16, 0xFFFFFF00);
        write_handle(60);
        write_sound("data/sound/game/PickLock/success_lock_click");
        write_sound("data/sound/game/PickLock/lock_click_warning");
    }
    void TearDown() override {
        set_config("debug/@cheating", false);
        set_config("debug/@pick_lock_disable_iterations", false);
        MiniGameHarness::TearDown();
    }

    static void set_config(const std::string& key, bool on) {
        popcap::app_config_values().set(key, on);
        popcap::app_config_values().sync_values();
    }

    // A white 40 x 20 bar at the handle's position, frames 0 to the given number.
    void write_handle(float frames) {
        Animation a;
        Animation::Mesh bar = quad_mesh(0, -20, 40, 0, 1, {}, "bar.png");
        // Standing still from 0 to the last frame.
        using Track = g::TransformationController::Vector3Track;
        bar.transformation.m_position_track.reset(new Track);
        bar.transformation.m_position_track->m_keys.insert({{0, 0, 0}, 0});
        bar.transformation.m_position_track->m_keys.insert({{0, 0, 0}, frames});
        bar.transformation.m_position_track->m_begin_time = 0;
        bar.transformation.m_position_track->m_end_time = frames;
        bar.transformation.set_to(frames);
        a.m_meshes.push_back(bar);
        write_image("pick/bar", 8, 8, 0xFFFFFFFF);
        io::OFStream out((dir / "pick/door_handle.a3d").c_str());
        popcap::a3d::write_animation(out, a);
        io::OFStream sounds((dir / "pick/door_handle.snd").c_str());
        a.write_sounds(sounds);
    }

    static constexpr const char* two_iterations =
        "angle_xoy_0=\"0.5\" depth_0=\"10\" angle_xoy_1=\"1.0\" depth_1=\"5\"";
    static constexpr const char* thresholds =
        "angle_valid_threshold=\"0.05\" angle_warning_threshold=\"0.1\" "
        "angle_foul_threshold=\"0.3\" depth_valid_threshold=\"1\" "
        "depth_warning_threshold=\"3\" depth_foul_threshold=\"6\" ";
    static constexpr const char* start_attributes =
        "key_angle_initial=\"0\" key_depth_initial=\"10\" key_angle_interval=\"5.5;1.2\" "
        "key_catch_dist=\"8\" ";

    // start goes into the node's start tag, iterations into "PickIterations", plane replaces
    // the plane's node.
    static std::string node(const std::string& start = start_attributes,
                            const std::string& iterations = std::string(thresholds) +
                                                            two_iterations,
                            const std::string& plane = flat_plane()) {
        return "<mini_games><t><pick graphics_dir=\"pick\" lang_xml_path=\"pick_texts\" "
               "keyhole_pos=\"200;150\" background_1_pos=\"0;200\" " +
               start +
               "><key><foul_angle_return_params accel_abs=\"100\" speed_max_abs=\"10\" "
               "back_accel_abs=\"100\"/><foul_depth_return_params accel_abs=\"1000\" "
               "speed_max_abs=\"100\" back_accel_abs=\"1000\"/></key>"
               "<door_handle position=\"300;20\" success_click_frames=\"5\" "
               "warning_click_frames=\"10\">" +
               mover("warning_click_movement_0") + mover("warning_click_movement_1") +
               mover("success_click_movement") + mover("foul_movement_params") +
               "</door_handle><action_hint><image position=\"10;250\"/>"
               "<text font_id=\"hint_font\" color=\"255;255;255\" position=\"40;250\" "
               "dimensions=\"200;20\"/></action_hint>" +
               plane + "<PickIterations " + iterations + "/></pick></t></mini_games>";
    }
    static std::string mover(const std::string& name) {
        return "<" + name + " accel_abs=\"400\" speed_max_abs=\"100\" back_accel_abs=\"400\"/>";
    }
    static std::string plane_node(const std::string& normal, const std::string& light,
                                  const std::string& eye = "1000") {
        return "<pick_lock_plane><plane normal=\"" + normal + "\"/><light_source axis=\"" + light +
               "\"/><eye dist_to_screen=\"" + eye + "\"/></pick_lock_plane>";
    }
    static std::string flat_plane() { return plane_node("0;0;1", "0;0;1"); }

    boost::shared_ptr<pick_lock::PickLockSettings> load(const std::string& xml) {
        set_settings_xml(xml);
        auto s = boost::make_shared<pick_lock::PickLockSettings>();
        s->on_action = [this](pick_lock::PickLockKey::Action a) {
            calls.push_back(a == pick_lock::PickLockKey::action_rotation ? "rotation" : "pushing");
        };
        s->on_warning_done = [this](pick_lock::PickLockKey::Action a) {
            calls.push_back(a == pick_lock::PickLockKey::action_rotation ? "warning depth"
                                                                         : "warning angle");
        };
        s->on_success_click_done = [this] { calls.push_back("success"); };
        s->on_foul_done = [this] { calls.push_back("foul"); };
        load_settings(*s, "t/pick");
        return s;
    }
    pick_lock::PickLock& open(const std::string& xml = node()) {
        settings = load(xml);
        start(lock, settings);
        return lock;
    }

    pick_lock::PickLockKey& key() const { return *playing->key(); }
    pick_lock::PickLockDoorHandle& handle() const { return *playing->door_handle(); }

    // The player's mouse and the frames: the harness's here, the screen's on the host.
    virtual void put_mouse(int x, int y) { move(x, y); }
    virtual void hold(bool down) { down ? press_select() : release_select(); }
    virtual void next_frame() { frame(); }

    // The mouse at the angle and distance from the keyhole, on the nearest pixel.
    void key_mouse(double angle, double radius) {
        put_mouse(int(std::lround(keyhole_x + radius * std::cos(angle))),
                  int(std::lround(keyhole_y + radius * std::sin(angle))));
    }
    // Held at the angle and radius, the mouse turns (a frame every 0.02 rad) to the other
    // angle at the same radius.
    void turn(double from, double to, double radius) {
        const int steps = std::max(1, int(std::ceil(std::fabs(to - from) / 0.02)));
        for (int i = 1; i <= steps; ++i) {
            key_mouse(from + (to - from) * i / steps, radius);
            next_frame();
        }
    }
    // Toward or away from the keyhole at the angle, a frame per pixel.
    void slide(double angle, double from, double to) {
        const int steps = std::max(1, int(std::ceil(std::fabs(to - from))));
        for (int i = 1; i <= steps; ++i) {
            key_mouse(angle, from + (to - from) * i / steps);
            next_frame();
        }
    }
    // Frames until the handle is still (at most five seconds).
    void settle() {
        for (int i = 0; i < 300 && handle().busy(); ++i)
            next_frame();
    }
    // Grabbed 40 pixels out, both iterations picked, waiting for the handle after each step;
    // the key let go at the end.
    void pick_all() {
        key_mouse(0, 40);
        next_frame();
        hold(true);
        turn(0, 0.5, 40);
        settle();
        slide(0.5, 40, 30);
        settle();
        turn(0.5, 1.0, 30);
        settle();
        slide(1.0, 30, 25);
        hold(false);
        settle();
    }
    std::size_t played_count(const std::string& name) const {
        const std::vector<std::string> files = played();
        return std::size_t(std::count_if(files.begin(), files.end(), [&name](const std::string& f) {
            return f.find(name) != std::string::npos;
        }));
    }
    std::size_t count(const std::string& call) const {
        return std::size_t(std::count(calls.begin(), calls.end(), call));
    }

    BlockFont font;
    boost::shared_ptr<pick_lock::PickLockSettings> settings;
    pick_lock::PickLock lock;
    // The game the player's helpers act on: the harness's own, or the screen's on the host.
    pick_lock::PickLock* playing = &lock;
    std::vector<std::string> calls;
};

} // namespace tarvo::test
