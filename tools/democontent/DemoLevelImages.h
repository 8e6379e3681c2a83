#pragma once
// The demo by-image level "demo_images": three of four objects of the demo catalogue are shown
// as pictures in the task list, and the player finds them by their looks.
#include <string>

// Over the demo level's catalogue, so written after it. False (with a message) when something
// cannot be written.
bool write_demo_level_images(const std::string& root);
