#pragma once
// Lock picking (mini-game type 12, "pick_lock"): a key stuck in a keyhole is grabbed with the
// select button, turned about the keyhole by moving the mouse sideways and pushed in or drawn
// out by moving it toward or away from the keyhole. The lock asks for a sequence of pick
// iterations, each a turn to a target angle at a steady depth, then a push to a target depth
// at a steady angle. Every correct step clicks the lock and turns the door handle on a notch;
// straying too far is a foul that sends the key and the handle back to their start. The key's
// shadow falls on the lock, a tilted plane in front of the viewer.
#include "Gui/minigame/MiniGameBase.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "base/util/Math.h"
#include "support/ValueMover.h"
#include "support/ValueParsers.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap {
class Control;
class ImageTextPushButton;
class TextSpot;
class XmlValues;
} // namespace tarvo::popcap

namespace tarvo::game::gui {
class UniversalDrawer;
}

namespace tarvo::pick_lock {

using Vector3 = math::Vector3<float>;

// The lock plane through the keyhole, the light's direction and the viewer's eye. Space: x to
// the right and y downward in screen pixels, z toward the viewer; the screen is z = 0.
class PickLockPlane {
public:
    // "<path>/plane/@normal", "<path>/light_source/@axis" and "<path>/eye/@dist_to_screen",
    // all required.
    void load(const popcap::XmlAttributesReader& values, const std::string& path);

    void set_origin(const math::Point2<float>& keyhole);
    const Vector3& origin() const { return m_origin; }
    // The raw normal, not necessarily of unit length.
    const Vector3& normal() const { return m_normal; }
    void set_normal(const Vector3& normal) { m_normal = normal; }
    const Vector3& light_axis() const { return m_light_axis; }
    void set_light_axis(const Vector3& axis) { m_light_axis = axis; }
    float eye_distance() const { return m_eye_distance; }
    void set_eye_distance(float distance) { m_eye_distance = distance; }
    // The middle of the screen ("screen/@lx", "screen/@ly"), eye distance in front of it.
    Vector3 eye() const;

    // The central projection from the eye onto the screen.
    math::Point2<float> to_screen(const Vector3& point) const;
    // The screen point carried along the light onto the lock plane, then seen from the eye.
    math::Point2<float> shadow_to_screen(const math::Point2<float>& point) const;
    // The plane's direction that looks like "up" on the screen, and the one across it.
    Vector3 axis_y() const;
    Vector3 axis_x() const;
    Vector3 plane_point(float u, float v) const;

    // The plane's outline about the origin and its axes (x red, y green, normal blue).
    void draw_debug(Sexy::Graphics& g) const;

private:
    // Where the line through point along direction meets the lock plane; a zero normal or a
    // line parallel to the plane is reported and gives the point itself.
    Vector3 meet_lock_plane(const Vector3& point, const Vector3& direction) const;

    Vector3 m_normal;
    Vector3 m_origin;
    Vector3 m_light_axis;
    float m_eye_distance = 0;
};

struct PickIteration {
    // The key angle of the iteration, radians.
    float angle_xoy = 0;
    // How much deeper than the previous iteration the key must go, pixels.
    float depth = 0;
};

struct DoorHandleParams {
    math::Point2<int> position;
    int success_click_frames = 0;
    int warning_click_frames = 0;
    game::lib::ValueMoverParams warning_click_movement_0;
    game::lib::ValueMoverParams warning_click_movement_1;
    game::lib::ValueMoverParams success_click_movement;
    game::lib::ValueMoverParams foul_movement_params;
};

class PickLock;

class PickLockKey {
public:
    // Any int is a value of the type: the host reports one it has no packet for.
    enum Action : int { action_rotation = 0, action_pushing = 1 };
    enum State { state_free = 0, state_held = 1, state_returning = 2 };

    explicit PickLockKey(PickLock& owner);
    ~PickLockKey();
    PickLockKey(const PickLockKey&) = delete;
    PickLockKey& operator=(const PickLockKey&) = delete;

    void update(float dt);
    void draw(Sexy::Graphics& g);
    void draw_shadow(Sexy::Graphics& g);
    void take();
    void release();
    void foul();
    void reset();

    // The mouse is close enough to the part of the key outside the lock to grab it.
    bool hovered() const;
    // From the keyhole along the key to its outer end.
    math::Rect axis() const;
    float target_angle() const;
    float target_depth() const;
    // Held, and the watched deviation strictly between its warning and foul thresholds.
    bool in_warning_band() const;
    float warning_level() const;

    int state() const { return m_state; }
    double angle() const { return m_angle; }
    float depth() const { return m_depth; }
    unsigned iteration() const { return m_iteration; }
    Action action() const { return m_action; }
    const boost::shared_ptr<Sexy::Image>& image() const { return m_image; }
    const boost::shared_ptr<Sexy::Image>& action_hint_image() const { return m_action_hint_image; }
    const popcap::TextSpot& hint_text() const { return *m_hint_text; }

private:
    void show_action_hint();
    void hide_action_hint();
    // The watched deviation of the current action and its two thresholds.
    void watched(float& deviation, float& warning, float& foul) const;
    void draw_debug(Sexy::Graphics& g) const;

    PickLock& m_owner;
    int m_state = state_free;
    boost::shared_ptr<Sexy::Image> m_image;
    boost::shared_ptr<Sexy::Image> m_shadow_image;
    double m_angle = 0;
    float m_depth = 0;
    math::Point2<float> m_grab_offset;
    float m_grab_reach = 0;
    unsigned m_iteration = 0;
    Action m_action = action_rotation;
    game::lib::ValueMover m_angle_mover;
    game::lib::ValueMover m_depth_mover;
    std::unique_ptr<popcap::TextSpot> m_hint_text;
    boost::shared_ptr<Sexy::Image> m_action_hint_image;
};

// The angle wrapped into [0, 2 pi) and kept inside the interval (a, b), which wraps past 2 pi
// when b < a; outside it the nearer bound by circular distance, b when both are equally near.
double clamp_key_angle(double angle, const math::Point2<float>& interval);

// "action_rotation", "action_pushing"; empty for any other value.
std::string action_name(int action);

class PickLockSettings : public game::lib::MiniGameSettingsBase {
public:
    using ActionCallback = boost::function<void(PickLockKey::Action)>;

    void load(const popcap::XmlValues& values, const std::string& path) override;

    // The host's four, set before load.
    ActionCallback on_action;
    ActionCallback on_warning_done;
    Callback on_success_click_done;
    Callback on_foul_done;

    std::string graphics_dir;
    std::string lang_xml_path;
    math::Point2<float> keyhole_pos;
    math::Point2<int> background_1_pos;
    std::vector<PickIteration> pick_iterations;
    float key_angle_initial = 0;
    float key_depth_initial = 0;
    float angle_valid_threshold = 0;
    float angle_warning_threshold = 0;
    float angle_foul_threshold = 0;
    float depth_valid_threshold = 0;
    float depth_warning_threshold = 0;
    float depth_foul_threshold = 0;
    // (a, b); b below a allows the angles that wrap past 2 pi.
    math::Point2<float> key_angle_interval;
    float key_catch_dist = 0;
    game::lib::ValueMoverParams foul_angle_return_params;
    game::lib::ValueMoverParams foul_depth_return_params;
    DoorHandleParams door_handle_params;
    math::Point2<int> action_hint_image_pos;
    game::lib::TextSpotParams action_hint_text;
    PickLockPlane pick_lock_plane;
};

class PickLockDoorHandle {
public:
    enum State { state_still = 0, state_warning = 1, state_success = 2, state_foul = 3 };

    explicit PickLockDoorHandle(PickLock& owner);
    ~PickLockDoorHandle();
    PickLockDoorHandle(const PickLockDoorHandle&) = delete;
    PickLockDoorHandle& operator=(const PickLockDoorHandle&) = delete;

    void update(float dt);
    void draw(Sexy::Graphics& g);
    void success_click();
    void foul();
    bool busy() const { return m_state != state_still; }

    int state() const { return m_state; }
    unsigned clicks() const { return m_clicks; }
    // The rest frame after the clicks so far.
    int base_frame() const;
    // The drawer's time: one unit is one frame.
    float frame() const;
    const game::gui::UniversalDrawer& drawer() const { return *m_drawer; }

private:
    void move_frames(int from, int to, const game::lib::ValueMoverParams& params);
    void set_frame(int frame);
    // The frame mover by dt, shown at once; true when it is complete.
    bool advance(float dt);

    PickLock& m_owner;
    int m_state = state_still;
    std::unique_ptr<game::gui::UniversalDrawer> m_drawer;
    game::lib::ValueMover m_frames;
    int m_warning_half = -1;
    unsigned m_clicks = 0;
};

class PickLock : public game::lib::MiniGameWith<PickLockSettings> {
public:
    PickLock();
    ~PickLock() override;

    void create_game(const boost::shared_ptr<PickLockSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void draw(Sexy::Graphics& g) override;
    // Every iteration done and the handle still.
    bool is_complete() const override;

    // Null before create.
    PickLockSettings* settings() const;
    PickLockKey* key() const;
    PickLockDoorHandle* door_handle() const;
    math::Point2<float> mouse_position() const;
    // The lock clicks and the handle turns on a notch.
    void success_click();

    // For the key and the handle.
    boost::shared_ptr<Sexy::Image> load_image(const std::string& path);
    game::lib::ImagesCache& images();
    void sound(const std::string& path);
    using MiniGameBase::set_cursor_type;

protected:
    void reset() override;
    void on_update(float dt) override;
    void on_select_press() override;
    void on_select_release() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

// The developer panel of the plane: four buttons that, while held, turn the plane's normal
// toward its x or y axis; hidden without "debug/@cheating".
class PickLockScreen : public game::gui::MiniGamePanel {
public:
    enum Button { inc_along_x = 0, dec_along_x, inc_along_y, dec_along_y, buttons_num };

    PickLockScreen(popcap::Control* root, PickLock& game, const std::string& skin_path);
    ~PickLockScreen() override;

    void update(float dt) override;
    popcap::ImageTextPushButton& button(int index) const { return *m_buttons[index]; }

private:
    PickLock& m_game;
    std::unique_ptr<popcap::ImageTextPushButton> m_buttons[buttons_num];
};

// Fills the mini-game table's row of type 12: the game, its settings with the four callbacks
// as game packets 60 to 65, and the plane panel.
void install_row();

} // namespace tarvo::pick_lock
