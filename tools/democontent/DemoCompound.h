#pragma once
// The demo lamp as a compound presentation: the broken lamp's state counts its key as a part,
// so that the key shows on the lamp once it is set.
#include <string>

bool write_demo_compound(const std::string& root);
