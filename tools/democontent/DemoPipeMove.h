#pragma once
// The demo pipe assembly: a painted pipe from IN to OUT cut into five pieces along its cutting
// mask (pure red begin, pure black end), the marking mask with a joint mark of its own colour
// across every seam, the wall it is built on, the water drop and the welding spark, the
// pieces' sounds, the labelled test check button of the mini-game screen, its lesson texts and
// its node "demo/pipe_move" in the levels folder's "mini_games.xml".
#include <string>

bool write_demo_pipe_move(const std::string& root);
