#pragma once
// The demo pipe: a board of 3 x 5 cells where the water must run from the tank marked IN to
// the drain marked OUT, its element kinds with their resting, lifted, turning and flowing
// pictures, the turn's sound, the node "demo/pipe" and the kinds under "pipe" in the levels
// folder's "mini_games.xml", and the lesson that tells a new player what to do.
#include <string>

bool write_demo_pipe(const std::string& root);
