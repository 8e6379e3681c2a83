#pragma once
// The draw keys the scene's passes and the renderer kinds agree on.
#include "logic/level/DrawLevels.h"

#include <cstdint>

namespace tarvo::game::gui::draw_keys {

// Drawn after every layer 0 or above.
constexpr std::int32_t topmost_layer = -1;

// Thresholds of the desktop's draw pass.
// The lighting comes before the first renderer of the topmost layer, or of layer 0 above this.
constexpr std::int32_t lighting_layer = 0;
constexpr std::int32_t lighting_after_order = 545000000;
// The in-level interface comes before the first topmost renderer above this.
constexpr std::int32_t interface_after_order = 650000000;
// Topmost renderers above this are drawn by the upper control, over the desktop's controls.
constexpr std::int32_t upper_after_order = 812500000;
// Objects' placements take orders up to this one; the fixed placements (the caustic lighting)
// and the effects lie above.
constexpr std::int32_t highest_object_order = logic::highest_object_level;
constexpr std::int32_t caustic_lighting_order = 547500000;
// While an object is shown in a separate window, the renderers of its layer from its order up
// to this one are lifted to the topmost layer, above the veil.
constexpr std::int32_t separate_window_order_max = highest_object_order;

// Orders (and layers where fixed) of the renderer kinds.
constexpr std::int32_t task_place_object_order = 502500000;
constexpr std::int32_t set_compound_part_order = 505000000;
constexpr std::int32_t set_compound_part_over_items_order = 546250000;
constexpr std::int32_t explosion_order = 505000000;
constexpr std::int32_t tip_stars_by_contour_order = 510000000;
constexpr std::int32_t disappearance_by_contour_and_alpha_order = 520000000;
constexpr std::int32_t brush_order = 525000000;
constexpr std::int32_t open_obj_order = 530000000;
constexpr std::int32_t compound_obj_items_order = 546000000;
constexpr std::int32_t task_element_group_elements_order = 546000000;
constexpr std::int32_t task_element_group_take_obj_order = 546250000;
constexpr std::int32_t tip_loupe_order = 546500000;
constexpr std::int32_t person_order = 550000000;
// The bonus task box: over the panel while shown, under it while it slides in or out.
constexpr std::int32_t bonus_task_under_panel_order = 600000000;
constexpr std::int32_t bonus_task_over_panel_order = 700000000;
constexpr std::int32_t interface_upper_order = 750000000;
constexpr std::int32_t task_list_interface_order = 800000000;
constexpr std::int32_t task_element_take_obj_order = 825000000;
constexpr std::int32_t coin_order = 850000000;
constexpr std::int32_t tooltip_order = 880000000;
constexpr std::int32_t text_order = 900000000;
constexpr std::int32_t fairy_order = 910000000;
constexpr std::int32_t ghost_order = 930000000;
constexpr std::int32_t purse_order = 950000000;
// The stars of the star effects, which their effect updates and draws itself.
constexpr std::int32_t star_spot_layer = 505000000;
constexpr std::int32_t star_spot_order = 0;

} // namespace tarvo::game::gui::draw_keys
