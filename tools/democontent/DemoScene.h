#pragma once
// The pictures that make the demo levels look like rooms: the painted walls behind the demo
// level's two windows, the butterfly's wing beats, the candle with its two flames, the vase's
// shadow, the gardener who asks the player for help, and the frame of his tooltip.
#include <string>

// Written through the demo writer; false (with a message) when one cannot be written.
bool write_demo_scene_pictures(const std::string& root);
