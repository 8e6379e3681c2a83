#pragma once
// The hint's loupe: its ".a3d" magnifying glass whose lens shows the scene around the hinted
// object, the "menu/game/tip/loupe" skin node, the hint kinds (the loupe first), the hint
// stars' picture, and the candlestick's standing tips with their tooltip frame.
#include <string>

bool write_demo_tips(const std::string& root);
