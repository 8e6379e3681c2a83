#pragma once
// A take's prize in the demo data: the purse that empties at the cursor and the spinning coin
// (animated strips, one frame a row), the coin's sparkle, the sounds of a coin leaving and
// landing and of a take, and their nodes in the common skin (the purse, the coin with its
// stars and burst, the flight of a taken picture into its task line).
#include <string>

// After the skins: the nodes join the common skin as this tool wrote it. False (with a
// message) when a file cannot be written.
bool write_demo_purse(const std::string& root);
