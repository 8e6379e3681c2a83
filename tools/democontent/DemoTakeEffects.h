#pragma once
// How a found object leaves the demo scene: the "menu/game/take_obj_effects" skin nodes (the
// fade along the outline on, the brush wipe ready but off), the stars' picture of the take, and
// the brush's picture and stroke for the wipe.
#include <string>

bool write_demo_take_effects(const std::string& root);
