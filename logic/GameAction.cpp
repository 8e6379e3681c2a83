/*
 * Holds the destructors of GameActionData and TooltipOwner, defined out of line.
 */
#include "logic/GameAction.h"

namespace tarvo::game::logic {

GameActionData::~GameActionData() = default;
TooltipOwner::~TooltipOwner() = default;

} // namespace tarvo::game::logic
