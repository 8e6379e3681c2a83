/*
 * Gives the payload base one out-of-line home for its virtual destructor.
 */
#include "logic/game/GameAction.h"

namespace tarvo::game::logic {

GameActionData::~GameActionData() = default;

} // namespace tarvo::game::logic
