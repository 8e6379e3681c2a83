#pragma once
// The hint's loupe: its ".a3d" magnifying glass whose lens shows the scene around the hinted
// object, the "menu/game/tip/loupe" skin node, and the hint stars' picture.
#include <string>

bool write_demo_tips(const std::string& root);
