#pragma once
// The demo combination lock: three lettered wheels on a brass plate, spelling the word the
// plate's note gives; its drum strip, shadow, reflex, success and failure pictures, the wheels'
// letters and the word as language texts, the screen's test button labelled "Try code",
// and its node "demo/combination_lock" in the levels folder's "mini_games.xml".
#include <string>

bool write_demo_combination_lock(const std::string& root);
