#pragma once
// What one walk mini-game reads from its node of "mini_games.xml", and the configuration keys
// the walk's files declare.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"

#include <boost/function.hpp>

#include <string>
#include <utility>
#include <vector>

namespace tarvo::walk {

struct SpeedParams {
    float speed_max_abs = 0;
    float acceleration_abs = 0;
    float back_acceleration_abs = 0;
    float rotation_speed_abs = 0;
};

// (time, value) pairs in file order.
struct WalkKeyframes {
    std::vector<std::pair<float, float>> keys;
};

class WalkSettings : public game::lib::MiniGameSettingsBase {
public:
    struct HeroStart {
        math::Point2<float> position;
        float angle = 0;
    };
    struct HeroFinish {
        math::Point2<float> position;
        float radius = 0;
        float animation_play_time = 0;
    };
    struct Enemy {
        float turn_to_hero_radius = 0;
        float turn_to_hero_speed = 0;
    };

    void load(const popcap::XmlValues& values, const std::string& path) override;

    // Set by the host; called once when a detection has played to its end.
    boost::function<void()> loss_notify;
    std::string graphics_dir;
    SpeedParams hero_speed_params;
    SpeedParams enemy_speed_params;
    HeroStart hero_start;
    HeroFinish hero_finish;
    Enemy enemy;
    WalkKeyframes enemy_vision_detection_animation;
    WalkKeyframes win_effect_hero_scaling_animation;
};

// "x;y", each number read as atof reads it; a text without ";" gives y = 0.
math::Point2<float> parse_walk_position(const std::string& text);

// The configuration keys of the walk (written back with their defaults when missing).
bool walk_cheating();                     // "debug/@cheating"
bool walk_draw_hero_vision();             // "debug/@walk__draw_hero_vision"
bool walk_draw_person_circle();           // "debug/@walk_draw_person_circle"
bool walk_hero_disable_moving_by_mouse(); // "debug/@walk_hero_disable_moving_by_mouse"
float walk_place_radius();                // "editor/@place_radius"
int walk_screen_lx();                     // "screen/@lx"
int walk_screen_ly();                     // "screen/@ly"

} // namespace tarvo::walk
