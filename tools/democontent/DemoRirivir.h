#pragma once
// The demo ririvir game: five gem kinds, each a set of sprite strips for its five states (rest,
// sparkle, lit, vanishing, hint) on a dark board tile, the game's sounds, its node "demo/ririvir"
// in the levels folder's "mini_games.xml", the notice of a board without a move
// ("menu/ririvir_need_shuffle") and the tutor's words for the game.
#include <string>

bool write_demo_ririvir(const std::string& root);
