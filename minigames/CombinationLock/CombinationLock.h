#pragma once
// The combination lock (mini-game type 4, "combination_lock"): a row of rollers, each showing
// one character of its language text on a turning drum. A click turns a roller by one
// character; the screen's test button submits the combination, which plays the success or the
// failure animation. The solved lock pulses towards a colour and completes once its success
// animation has ended.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"
#include "platform/sexy/graphics/Color.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap {
class AnimationSpot;
class XmlValues;
} // namespace tarvo::popcap

namespace tarvo::combination_lock {

struct LockAnimationSettings {
    std::string image_path;
    float play_time = 0;
    math::Point2<int> position;
};

struct PulseKey {
    float time = 0;
    float value = 0;
};

class CombinationLockSettings : public game::lib::MiniGameSettingsBase {
public:
    using Visibility = boost::function<void(bool)>;

    void load(const popcap::XmlValues& values, const std::string& path) override;
    // The host's function that shows or hides its test button; set before load.
    void set_test_button_set_visibility(const Visibility& function);

    std::string shadow_path() const { return graphics_dir + "/roller_shadow"; }
    std::string reflex_path() const { return graphics_dir + "/roller_reflex"; }

    Visibility test_button_set_visibility;
    std::string graphics_dir;
    std::string background;
    std::string lang_xml_path;
    std::string rollers_image;
    unsigned rollers_image_rows = 0;
    std::string rollers_font;
    float rotation_time = 0;
    float radius = 0;
    // The chord between two neighbouring characters on the cylinder.
    float symbol_pitch = 0;
    unsigned drawing_rows = 0;
    std::vector<math::Point2<int>> roller_positions;
    LockAnimationSettings success;
    LockAnimationSettings failure;
    bool hide_test_button = false;
    std::vector<PulseKey> complete_keys;
    Sexy::Color complete_color{0, 0, 0, 255};
};

// One horizontal strip of a character drawn on the cylinder: its screen rectangle and the part
// of the character image it shows (u, v from 0 to 1).
struct CylinderStrip {
    float left = 0, top = 0, right = 0, bottom = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The strips of a character of width by height pixels whose top edge lies at angle a on a
// cylinder of the radius, centred on the window; at most 128 rows. Strips reaching out of the
// window are cut to it with their texture; empty ones stay as they are.
std::vector<CylinderStrip> cylinder_strips(float width, float height, const math::RectI& window,
                                           float angle, float radius, unsigned rows);
// The angle at which a character of the height rests centred at the front of the cylinder.
float rest_angle(float height, float radius);
// The angle between neighbouring characters; a pitch above the diameter is clamped to it.
float step_angle(float pitch, float radius);

class CombinationLock;

class CombinationLockRoller {
public:
    enum State { idle = 0, rolling = 1 };

    CombinationLockRoller(CombinationLock& lock, int index);
    ~CombinationLockRoller();
    CombinationLockRoller(const CombinationLockRoller&) = delete;
    CombinationLockRoller& operator=(const CombinationLockRoller&) = delete;

    void start_rolling();
    void update(float dt);
    void draw(Sexy::Graphics& g);
    bool contains(const math::Point2<int>& point) const;
    bool is_idle() const { return state == idle; }
    // -1 without characters.
    int current_index() const { return index; }
    void set_tint(const Sexy::Color& colour) { tint = colour; }
    const Sexy::Color& get_tint() const { return tint; }
    // The drum's window: empty without a drum.
    const math::RectI& window() const { return m_window; }
    float angle() const { return m_angle; }
    // Null for a character whose image would have no pixels.
    const std::vector<boost::shared_ptr<Sexy::Image>>& characters() const { return images; }

private:
    float step() const;
    float rest(int k) const;
    void draw_character(Sexy::Graphics& g, int k, float angle);

    CombinationLock& lock;
    int state = idle;
    std::vector<boost::shared_ptr<Sexy::Image>> images;
    Sexy::Color tint{255, 255, 255, 255};
    std::unique_ptr<popcap::AnimationSpot> m_roller_drawer;
    std::unique_ptr<popcap::AnimationSpot> shadow;
    std::unique_ptr<popcap::AnimationSpot> reflex;
    int index = -1;
    float m_angle = 0;
    float m_roller_radius = 0;
    math::RectI m_window;
};

class CombinationLock : public game::lib::MiniGameWith<CombinationLockSettings> {
public:
    CombinationLock();
    ~CombinationLock() override;

    void create_game(const boost::shared_ptr<CombinationLockSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void reset() override;
    void draw(Sexy::Graphics& g) override;
    // Solved and the success animation over.
    bool is_complete() const override;

    // The host's test button.
    void submit();
    std::wstring roller_text(int index) const;
    math::Point2<int> mouse_position() const;
    // Null before create.
    const CombinationLockSettings* settings() const;
    const std::vector<boost::shared_ptr<CombinationLockRoller>>& rollers() const;
    bool solved() const;
    // A submit animation is playing: input is ignored.
    bool success_playing() const;
    bool failure_playing() const;

    // For the rollers.
    boost::shared_ptr<Sexy::Image> load_image(const std::string& path);
    void roller_sound();
    void postpone_tutor() const;

protected:
    void on_update(float dt) override;
    void on_select_press() override;

private:
    bool accepts_input() const;
    bool combination_matches() const;
    void set_test_button_visible(bool visible) const;

    struct Impl;
    std::unique_ptr<Impl> m;
};

// Fills the mini-game table's row of type 4: the game, its settings, the test button's
// visibility function and its click, which submits.
void install_row();

} // namespace tarvo::combination_lock
