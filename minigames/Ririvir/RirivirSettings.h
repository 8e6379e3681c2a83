#pragma once
// What one ririvir game (mini-game type 1) reads from its node of "mini_games.xml": the board's
// place and size, the group rules, the motion of moving lines and the element kinds with the
// look of their five states. Loaded once, then shared read-only by the game, its lines and its
// elements.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"

#include <string>
#include <vector>

namespace tarvo::ririvir {

// The states of an element, in the order of their drawers.
enum RirivirElementState : int {
    state_normal0 = 0,
    state_normal1 = 1,
    state_active = 2,
    state_disappear = 3,
    // Never entered: drawn in place of normal0 or normal1 while the hint flag is set.
    state_hint = 4,
};
constexpr int ririvir_states_num = 5;

// "normal0", "normal1", "active", "disappear", "hint"; empty for another number.
const char* ririvir_state_name(int state);

struct RirivirStateParams {
    // Pixels added to the drawer's place in this state.
    math::Point2<float> pos_out_shift;
    // Rows of the state's sprite sheet, 0 for none.
    unsigned rows_in_animation = 0;
    float animation_time = 0;
};

struct RirivirElementKind {
    // False, with the states untouched, when "/@id" is missing or empty.
    bool load(const popcap::XmlValues& values, const std::string& path);

    // The file name stem of its pictures.
    std::string id;
    RirivirStateParams states[ririvir_states_num];
};

struct RirivirSettings : public game::lib::MiniGameSettingsBase {
    void load(const popcap::XmlValues& values, const std::string& path) override;
    // Why the game cannot run on these settings ("mini_games.xml", the key and the rule); empty
    // when it can.
    std::string refusal() const;

    // The node the settings came from.
    std::string id;
    math::Point2<int> board_pos;
    int rows = 0;
    int columns = 0;
    std::string cells_images_dir;
    std::vector<RirivirElementKind> element_kinds;
    // Width and height of one cell.
    math::Point2<int> element_size;
    unsigned group_length = 0;
    unsigned consume_target = 0;
    // Pixels from a cell-aligned position at which the preview of the held line switches on,
    // and at which a shown one switches off again.
    unsigned snap_start_distance = 0;
    unsigned snap_finish_distance = 0;
    float line_initial_speed = 0;
    float line_acceleration = 0;
    float line_speed_max = 0;
    float line_braking_path = 0;
    // Seconds an element rests before its idle variation, drawn anew for each wait.
    float normal1_min = 0;
    float normal1_max = 0;
};

} // namespace tarvo::ririvir
