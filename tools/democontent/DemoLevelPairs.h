#pragma once
// The demo pairs level "demo_pairs" over the demo level's catalogue.
#include <string>

// Written through the demo writer after the demo level (DemoLevel.h), whose catalogue it uses.
// False (with a message) when something cannot be written.
bool write_demo_level_pairs(const std::string& root);
