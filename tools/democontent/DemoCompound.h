#pragma once
// The demo lamp as a compound presentation: the broken lamp's state counts its key as a part,
// so that the key shows on the lamp once it is set. The level "demo_lamp" asks for the lamp
// mended, with the panel of its missing part and the skin of the part's flight.
#include <string>

bool write_demo_compound(const std::string& root);
