#pragma once
// The demo board recovery game: a damaged wooden board with a hint of how to play, three lines
// to redraw (a straight one, a slanted one and a wave), their end markers in four states and
// a lamp per line, its node "demo/board_recovery" in the levels folder's "mini_games.xml" and
// the tutor's words for the game.
#include <string>

bool write_demo_board_recovery(const std::string& root);
