#pragma once
// The start of a run: the logo pictures, the start-up loading screen's pictures and the main
// menu's background (a resource of the "Common" group the loading screen loads).
#include <string>

bool write_demo_startup(const std::string& root);
