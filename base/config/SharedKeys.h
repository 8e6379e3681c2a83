#pragma once
// The configuration keys that several parts of the game read, declared once so that one
// default and one range serve them all; a program that reads none of them does not declare them.
#include "base/config/ConfigValues.h"

#include <string>

namespace tarvo::popcap {
// "debug/@debug_out": extra diagnostics in the log.
extern ConfigValueReadOnly<bool> config_debug_out;
// "debug/@draw_control_rect": controls draw their rectangles.
extern ConfigValueReadOnly<bool> config_draw_control_rect;
// "debug/@start_level_id", "debug/@play_all_game_actions", "debug/@start_game_action": the
// development start into a level.
extern ConfigValueReadOnly<std::string> config_start_level_id;
extern ConfigValueReadOnly<bool> config_play_all_game_actions;
extern ConfigValueReadOnly<std::string> config_start_game_action;
// "screen/@lx", "screen/@ly": the logical screen size the content is laid out for.
extern ConfigValueReadOnly<int> config_screen_lx;
extern ConfigValueReadOnly<int> config_screen_ly;
// "bad_clicks/@error_for_foul", "bad_clicks/@click_error": the wrong clicks that make a foul
// and what one click adds.
extern ConfigValueReadOnly<float> config_error_for_foul;
extern ConfigValueReadOnly<float> config_click_error;
// "editor/@place_radius": half the side of the editors' point markers and the base of their
// pick radius.
extern ConfigValueReadOnly<float> config_place_radius;

} // namespace tarvo::popcap
