#pragma once
// The main menu's painting board in the demo: a colouring page of a little house (its outlines
// dark, so paint stays inside them), a soft light over it, a red and a blue tube, an eraser,
// their cursor pictures and labelled buttons, and a "Clear" button. The skins must have been
// written.
#include <string>

// False (with a message) when a file cannot be read or written.
bool write_demo_painter(const std::string& root);
