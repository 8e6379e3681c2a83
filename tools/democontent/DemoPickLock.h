#pragma once
// The demo lock picking game: a door with its lock plate and keyhole, the key and its bow, the
// door handle as an .a3d lever that turns a notch at every correct step, the lock's front
// ring, the hint pictures and words of the two actions, the clicks, its node "demo/pick_lock"
// in the levels folder's "mini_games.xml", and the tutor's words for the game and its lessons.
#include <string>

bool write_demo_pick_lock(const std::string& root);
