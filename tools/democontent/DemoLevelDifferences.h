#pragma once
// The demo differences level "demo_differences": two windows side by side showing one picture,
// three of whose objects stand in one window only.
#include <string>

// Over the demo level's catalogue, so written after it. False (with a message) when something
// cannot be written.
bool write_demo_level_differences(const std::string& root);
