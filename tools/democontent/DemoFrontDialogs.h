#pragma once
// The front end's dialogs in the demo: the options screen (its panel, slider and check box
// pictures, fonts, measuring sound, layout and texts), the credits (background, three slides
// with their captions, the slide show's settings in the common skin) and the three question
// screens of the main menu and the best results. They join the skins and the layout the
// start-up files hold, so written after them.
#include <string>

// False (with a message) when a file cannot be read or written.
bool write_demo_front_dialogs(const std::string& root);
