#pragma once
// The demo associations: four things on the left of a parchment, four partners on the right,
// each thing to be linked with the partner that belongs with it; its background, the looks of
// the texts on their own screen "menu/AssociationsScreen" with a "Check" button, the texts
// of the language file, its lesson and its node "demo/associations" in the levels folder's
// "mini_games.xml".
#include <string>

// False (with a message) when a file cannot be read or written.
bool write_demo_associations(const std::string& root);
