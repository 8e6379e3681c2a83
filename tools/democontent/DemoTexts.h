#pragma once
// The scene's short texts: the pop-up score of a take or a bonus with its font and colour, and
// the look, life and fades of an object's tooltip ("menu/game/objs/tooltip").
#include <string>

bool write_demo_texts(const std::string& root);
