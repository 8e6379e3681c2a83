#pragma once
// The bonus fairy in the demo data: its picture (a strip of four frames, the wings flapping),
// its glow, the sounds of its coming, its catch and a miss, and its nodes in the common skin
// (its flight and animation, and the scheduler that sends it, enabled).
#include <string>

// After the skins: the nodes join the common skin as this tool wrote it. False (with a message)
// when a file cannot be written.
bool write_demo_fairy(const std::string& root);
