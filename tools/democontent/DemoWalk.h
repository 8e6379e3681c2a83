#pragma once
// The demo walk: a courtyard with walls, a fence one can see through, two guards on their
// rounds and the gate to reach; its pictures (background with the walls drawn, hero, guard,
// vision cone, finish, a short loss animation), "obstacles.dat" and "enemies.dat" made by the
// walk's own writers, its node "demo/walk" in the levels folder's "mini_games.xml", the host's
// loss notice "menu/WalkLossScreen" and the tutor's words.
#include <string>

bool write_demo_walk(const std::string& root);
// The mini-game screen's panel of the walk editor ("debug/@cheating", F4): the turns box with
// its font and colours and the circular check button's pictures, in the screen's group, skin
// and layout (written after the screen's own demo content).
bool write_demo_walk_editor_panel(const std::string& root);
