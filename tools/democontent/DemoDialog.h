#pragma once
// The quest dialog screen in the demo data: the talkers' portraits (the guide also as an idle
// and a talking animation), the opening animation (dark bands sliding in at the top and the
// bottom), a short voice for the first phrase, the page arrows, the screen's skin node, layout
// and resources (its text font "root/quests/font"), and the demo level's start dialog
// "demo_intro", played over the level as it begins.
#include <string>

// After the skins, the resources and the demo level: the nodes join the files as this tool
// wrote them. False (with a message) when a file cannot be written.
bool write_demo_dialog(const std::string& root);
