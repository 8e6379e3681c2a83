#pragma once
// The mini-game table's rows of every built game, filled once at start-up.
namespace tarvo::game {

void install_mini_games();

} // namespace tarvo::game
