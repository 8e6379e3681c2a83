#pragma once
// The demo level "demo_place": a by-title level whose task list asks the player to carry the
// vase onto its place on the shelf, besides finding the candle.
#include <string>

// Written after the demo level, whose catalogue it uses. False (with a message) on failure.
bool write_demo_place_objects(const std::string& root);
