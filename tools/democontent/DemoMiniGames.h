#pragma once
// The demo's mini-games: "mini_games.xml" in the levels folder with the rotation puzzle's node
// "demo/rotation" (a 2 x 2 board) and its pictures and sound; and the demo level
// "demo_minigames", a room with one locked chest per mini-game, each opened by winning its
// game (the rotation chest holds the book, the jigsaw chest the cup: the two things to find).
#include <string>

// The node other mini-games of the demo are put before, in "mini_games.xml".
extern const char* const demo_mini_games_end_marker;

bool write_demo_mini_games(const std::string& root);
