#pragma once
// The demo gears game: three sizes of gear with their shadows, the pins, the frame of the
// machine bay and the cover that slides away, the sounds, its node "demo/gears" in the levels
// folder's "mini_games.xml" and its lesson text.
#include <string>

bool write_demo_gears(const std::string& root);
