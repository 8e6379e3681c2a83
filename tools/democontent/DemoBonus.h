#pragma once
// The bonus task box in the demo data: its picture, the stroke and pen that cross a found line,
// the sounds of its coming, its leaving and a crossing, its nodes in the common skin and the
// language, and a bonus task in the picture level.
#include <string>

// After the skins and the levels: the nodes join the files as this tool wrote them. False (with a
// message) when a file cannot be written.
bool write_demo_bonus(const std::string& root);
