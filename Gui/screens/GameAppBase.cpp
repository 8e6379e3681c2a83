#include "Gui/screens/GameAppBase.h"

namespace tarvo::game {

GameAppBase* get_app() {
    return dynamic_cast<GameAppBase*>(Sexy::gSexyAppBase);
}

} // namespace tarvo::game
