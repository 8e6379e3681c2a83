#pragma once
// The demo jigsaw: a painted picture cut along a four-region mask, the faded picture it is
// assembled over, the sounds of catching and dropping a piece, and its node "demo/jigsaw" in
// the levels folder's "mini_games.xml".
#include <string>

bool write_demo_jigsaw(const std::string& root);
