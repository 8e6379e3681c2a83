#pragma once
// The gears mini-game's settings (mini-game type 0): the gear kinds and how many loose gears of
// each are dealt, the axes, the driving and finish axes, the tooth geometry every gear shares,
// the glide onto and off an axis, shadows, the field of loose gears, the border and the cover.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"
#include "support/ValueMover.h"

#include <string>
#include <vector>

namespace tarvo::gears {

struct GearKind {
    // File name inside gears_images_dir.
    std::string image;
    unsigned n = 0;
};

struct GearEnds {
    int start_point = 0;
    int start_gear = 0;
    // Radians per second.
    float start_speed = 0;
    int finish_point = 0;
    int finish_gear = 0;
};

struct GearField {
    math::Point2<int> min;
    math::Point2<int> max;
};

// Progress 0..1 of the glide; speeds in progress per second.
struct GearAttach {
    float distance = 0;
    float initial_speed = 0;
    float speed_max = 0;
    float acceleration = 0;
    float back_acceleration = 0;
};

struct GearShadowShift {
    math::Point2<float> free;
    math::Point2<float> attached;
};

struct GearCover {
    math::Point2<int> pos_src;
    math::Point2<int> pos_dst;
    game::lib::ValueMoverParams move_params;
    bool inited = false;
};

class GearsSettings : public game::lib::MiniGameSettingsBase {
public:
    void load(const popcap::XmlValues& values, const std::string& path) override;

    // Raises std::runtime_error naming "mini_games.xml" and the key when the ends or a kind
    // index outside their lists, or a kind has no teeth: the game could not run on them.
    void check_usable() const;

    // Pitch radius: n teeth of base l0 with gaps d around the circle.
    float radius(int kind) const;
    float outer_radius(int kind) const;
    // The centre distance (squared) lies in the mesh window of the two kinds.
    bool meshes(int kind_a, int kind_b, float distance_squared) const;
    bool valid_kind(int kind) const;

    std::string node_path;
    std::string gears_images_dir;
    float tooth_h = 0;
    float tooth_l0 = 0;
    float tooth_l1 = 0;
    float tooth_d = 0;
    std::vector<GearKind> gears;
    std::vector<int> nums;
    std::vector<math::Point2<float>> points;
    GearEnds ends;
    GearField game_field;
    std::string game_field_border;
    GearAttach gear_attach;
    GearShadowShift gear_shadow_shift;
    float alpha_min = 0;
    GearCover cover_params;
    bool catch_gears_by_out_box = false;
};

// "x;y" read as the C library reads numbers: x from the start, y after the first ";" (0
// without one).
math::Point2<float> text_to_point_f(const std::string& text);
// Towards zero; 0 for what no int holds (or no number), whose conversion would be undefined.
int truncate_to_int(float value);

} // namespace tarvo::gears
