#pragma once
// The demo level "demo_group": a group task element whose three things (a pear and a cup shown
// by their pictures, a book by its title) sit in a panel of items around the closed chest, its
// base object; and the skin of the panel, its items' tooltip and the flight into an item.
#include <string>

bool write_demo_group(const std::string& root);
