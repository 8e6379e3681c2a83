#pragma once
// The start of a run: the logo pictures and the ".a3d" logo between them, the start-up loading
// screen's pictures and the main menu's background (a resource of the "Common" group the loading
// screen loads).
#include <string>

bool write_demo_startup(const std::string& root);
