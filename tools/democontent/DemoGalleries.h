#pragma once
// The galleries in the demo: the manager with a button per chapter, the gallery's room
// backgrounds (one per chapter, a frame round the box the pictures sit in), its arrows and back
// button with their places beside the enlarged picture, the caption's look and the slide's
// motion, and the four short sounds of the zoom. The skins must have been written.
#include <string>

// False (with a message) when a file cannot be read or written.
bool write_demo_galleries(const std::string& root);
