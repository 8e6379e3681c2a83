#pragma once
// The level lessons on the task list, the hint button, the clock, the score, the candlestick
// and the task boxes: their timings, their texts and the pictures of the parts of the screen
// they leave undimmed.
#include <string>

bool write_demo_lessons(const std::string& root);
