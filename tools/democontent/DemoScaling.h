#pragma once
// The end of a finished scene in the demo: the background with a carved frame that the scene's
// picture shrinks into, the captions of the demo levels, the second line under the frame, the
// motion of the sliding interface and three short sounds. The skins must have been written.
#include <string>

// False (with a message) when a file cannot be read or written.
bool write_demo_scaling(const std::string& root);
