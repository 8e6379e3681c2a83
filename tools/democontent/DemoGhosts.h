#pragma once
// The ghosts of fouls in the demo data: the small ghost of the panel's fouls row, the big
// ghost a foul releases, its life bar and the bar's frame, and their nodes in the English skin
// (the row's place, area and flight in the heads-up panel, the big ghost's flight and wave).
#include <string>

// After the skins: the nodes join the English skin as this tool wrote it. False (with a
// message) when a file cannot be written.
bool write_demo_ghosts(const std::string& root);
