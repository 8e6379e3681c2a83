#pragma once
// The item animations of a group panel, one per item state and two for showing and hiding:
// a coloured frame with the item's picture ("CONTENT") inside, carried by the "position" object
// 70 pixels above the panel's centre.
#include <string>

// The folder the group's skin names as its items' graphics.
extern const char* const demo_items_folder;

bool write_demo_items(const std::string& root);
