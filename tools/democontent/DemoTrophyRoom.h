#pragma once
// The trophy room of the demo chapter: its background, a shop of two slots (a free ribbon, and
// two lamps of one group that stand in one place), their pictures and icons, the shop panel
// with its toggle, arrows and price font, the room's buttons and coins; and the tables of the
// best results and of a level's records.
#include <string>

// After the skins: the nodes join the files as this tool wrote them. False (with a message)
// when a file cannot be written.
bool write_demo_trophy_room(const std::string& root);
