#pragma once
// The story's dialogs: "dialogs.xml" in the levels folder (quest "q" with the opening dialog
// "demo_intro" and the scenario "demo_scenario") and their texts and talker names in the
// language file under "menu/dialogs".
#include <string>

bool write_demo_story(const std::string& root);
