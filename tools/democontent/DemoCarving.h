#pragma once
// The demo carving game: a workbench with how to play, the carved pattern to copy and the
// plank to carve (its upper and lower layers), two instruments (a round gouge and a flat
// chisel) with their mark masks, mark shadows, cursors, buttons and the pattern's marks of
// each ("_marks_orig"), its node "demo/carving" in the levels folder's "mini_games.xml", the
// instrument buttons' places on the mini-game screen and the tutor's words for the game.
#include <string>

bool write_demo_carving(const std::string& root);
