#pragma once
// The demo radio: a wooden radio set with the wave screen and a hint of how to tune it, the
// screen's glass, the telegraph desk that fades in once the waves lock, the panel's labelled
// buttons and switch, the alphabet, message and display texts, three sounds, its node
// "demo/radio" in the levels folder's "mini_games.xml" and the tutor's words for the game.
#include <string>

bool write_demo_radio(const std::string& root);
