#pragma once
// The story screens' demo content: the scenario-action picture of "demo_scenario", the comics
// "data/Gui/Comics/demo" (three fragments placed by "menu/comics/demo"), the level action's
// animation "demo" with its two captions, and the skin, layout, resources and texts of the
// three screens.
#include <string>

bool write_demo_story_screens(const std::string& root);
