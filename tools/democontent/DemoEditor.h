#pragma once
// The level editor's control in the demo ("debug/@cheating" on, F4 in a level): its rectangle at
// the screen's left edge with the places of the plane and mask texts, and labelled buttons for
// the five edit modes and for saving the level; the editor's own dialog panel at the right edge
// with its field, list and check styles, its button style, the words of its labels, buttons
// and key help, and a picture in the demo level's pictures folder to make an object of; and
// the "DebugFont" the editor's texts are drawn in. The skins must have been written.
#include <string>

// False (with a message) when a file cannot be read or written.
bool write_demo_editor(const std::string& root);
