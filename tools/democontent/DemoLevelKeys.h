#pragma once
// The demo by-keys level "demo_keys": two groups of two objects each, the glass things of the
// demo catalogue and two fruits of the level's own, found by the keys their pictures carry.
#include <string>

// Over the demo level's catalogue, so written after it. False (with a message) when something
// cannot be written.
bool write_demo_level_keys(const std::string& root);
