/*
 * Registers the mini-games at start-up by calling install_row in the namespace of each included
 * game, one after another.
 */
#include "minigames/MiniGames.h"

#include "minigames/Associations/Associations.h"
#include "minigames/BoardRecovery/BoardRecovery.h"
#include "minigames/Carving/Carving.h"
#include "minigames/CombinationLock/CombinationLock.h"
#include "minigames/Gears/Gears.h"
#include "minigames/Painter/MiniGamePainter.h"
#include "minigames/PickLock/PickLock.h"
#include "minigames/Pipe/Pipe.h"
#include "minigames/PipeMove/PipeMove.h"
#include "minigames/Puzzle/Puzzle.h"
#include "minigames/PuzzleRotation/PuzzleRotation.h"
#include "minigames/Radio/Radio.h"
#include "minigames/RestorePlaces/RestorePlaces.h"
#include "minigames/Ririvir/Ririvir.h"
#include "minigames/Walk/Walk.h"

namespace tarvo::game {

// A game added to the build needs both its header above and its call here. The painter and the
// pick lock each set their row under their own type constant, so neither depends on its place in
// the list.
void install_mini_games() {
    mini_game_painter::install_row();
    puzzle_rotation::install_row();
    puzzle::install_row();
    gears::install_row();
    ririvir::install_row();
    pipe::install_row();
    pipe_move::install_row();
    walk::install_row();
    combination_lock::install_row();
    board_recovery::install_row();
    associations::install_row();
    carving::install_row();
    restore_places::install_row();
    pick_lock::install_row();
    radio::install_row();
}

} // namespace tarvo::game
