#pragma once
// The tutor's overlay in the demo data ("menu/empty_screen": full screen, a dark veil with the
// black-and-white fade ready to switch on) and the lessons on fouls, bonuses and objects: their
// texts and the pictures of the regions they leave undimmed.
#include <string>

// After the skins: the nodes join the skins as this tool wrote them. False (with a message)
// when a file cannot be written.
bool write_demo_tutor_overlay(const std::string& root);
