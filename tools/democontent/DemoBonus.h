#pragma once
// The bonus task box in the demo data: its picture, the stroke and pen that cross a found line,
// the sounds of its coming, its leaving and a crossing, and its nodes in the common skin and the
// language.
#include <string>

// After the skins: the nodes join the files as this tool wrote them. False (with a
// message) when a file cannot be written.
bool write_demo_bonus(const std::string& root);
// The level with a bonus task from its start, last of the first chapter; after the lamp level.
bool write_demo_bonus_level(const std::string& root);
