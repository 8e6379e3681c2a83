#pragma once
// The game's own cursors: a picture and a "menu/cursors" description for every cursor id the
// game asks for, so that the custom cursors (on by default) show instead of a logged miss.
#include <string>

bool write_demo_cursors(const std::string& root);
