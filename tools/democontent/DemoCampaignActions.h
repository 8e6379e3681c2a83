#pragma once
// The first demo level as a chain of level actions: the dialog "demo_intro" over the background
// level "demo", the scenario action "demo_scenario", the comics "data/Gui/Comics/demo", the
// animation "demo", the level "demo" itself and the mini-game "demo/rotation". The background
// level is a copy of the demo level's files under the levels folder's "dialogs".
#include <string>

// After the campaign, the demo level and the story screens are written.
bool write_demo_campaign_actions(const std::string& root);
