#pragma once
// The outline that shows where the carried vase of "demo_place" belongs: its colour and width,
// its fade once the vase is placed, and the sound of that fade.
#include <string>

// False (with a message) on failure.
bool write_demo_place_outline(const std::string& root);
