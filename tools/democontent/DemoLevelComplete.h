#pragma once
// The level complete screen of the demo and the level records screen it opens: their fonts,
// skin nodes, layout and texts (the bonus rows, the captions, a text for every place from 0,
// out of the table, to 10, the buttons' labels), the common skin's switch that shows the
// screen, and the short golden burst played as the level completes. They join the skins and the
// layout the start-up files hold, so written after them.
#include <string>

// False (with a message) when a file cannot be read or written.
bool write_demo_level_complete(const std::string& root);
