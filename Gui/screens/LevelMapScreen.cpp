/*
 * Defines the abstract map screen's destructor out of line, with default behaviour.
 */
#include "Gui/screens/LevelMapScreen.h"

namespace tarvo::game::gui {

LevelMapScreen::~LevelMapScreen() = default;

} // namespace tarvo::game::gui
