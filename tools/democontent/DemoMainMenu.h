#pragma once
// The main menu of the demo: its seven labelled buttons, the welcome line, an extra caption, the
// title, the brackets beside a hovered button, the two small logos, the version in the corner,
// the day and night background animations, and the intro comics that "Play" shows before the
// map. They join the skins the start-up files hold, so written after them.
#include <string>

// False (with a message) when a file cannot be read or written.
bool write_demo_main_menu(const std::string& root);
