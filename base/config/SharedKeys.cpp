/*
 * Defines the shared configuration values, which register with the application store as they are
 * constructed; until that store is synchronised they read as false, zero or an empty string, not
 * as their defaults.
 */
#include "base/config/SharedKeys.h"

namespace tarvo::popcap {

ConfigValueReadOnly<bool> config_debug_out("debug/@debug_out", false);
ConfigValueReadOnly<bool> config_draw_control_rect("debug/@draw_control_rect", false);
ConfigValueReadOnly<std::string> config_start_level_id("debug/@start_level_id", "");
ConfigValueReadOnly<bool> config_play_all_game_actions("debug/@play_all_game_actions", false);
ConfigValueReadOnly<std::string> config_start_game_action("debug/@start_game_action", "");
// A stored size of 0 or less, or beyond any display, reads as the default.
ConfigValueReadOnly<int> config_screen_lx("screen/@lx", 1024, 1, 16384);
ConfigValueReadOnly<int> config_screen_ly("screen/@ly", 768, 1, 16384);
// The floats from here on carry no range, so a stored 0 or negative number is used as it stands.
ConfigValueReadOnly<float> config_error_for_foul("bad_clicks/@error_for_foul", 5.0f);
ConfigValueReadOnly<float> config_click_error("bad_clicks/@click_error", 2.0f);
ConfigValueReadOnly<float> config_place_radius("editor/@place_radius", 3.0f);

} // namespace tarvo::popcap
