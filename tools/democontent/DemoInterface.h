#pragma once
// The pictures of the heads-up panel of a level: the band across the bottom of the screen with
// its insets for the task list, the clock and the score, its upper layer's edge, the panel's
// button plates, the hint's recharge strip, and the pen, its stroke and the brush with which
// found things leave the task list. The skins that place them are in democontent.cpp and
// DemoStartup.cpp (the layout); the numbers here follow them.
#include <string>

// Written through the demo writer; false (with a message) when one cannot be written.
bool write_demo_interface(const std::string& root);
