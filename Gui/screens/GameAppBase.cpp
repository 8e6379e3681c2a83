#include "Gui/screens/GameAppBase.h"

namespace tarvo::game {

GameAppBase* GameAppBase::s_newest = nullptr;

GameAppBase::GameAppBase() {
    s_newest = this;
}

GameAppBase::~GameAppBase() {
    if (s_newest == this)
        s_newest = nullptr;
}

// Asked for every picture drawn (is_3d()): the cast runs only for another application.
GameAppBase* get_app() {
    Sexy::SexyAppBase* base = Sexy::gSexyAppBase;
    GameAppBase* newest = GameAppBase::s_newest;
    if (newest && static_cast<Sexy::SexyAppBase*>(newest) == base)
        return newest;
    return dynamic_cast<GameAppBase*>(base);
}

} // namespace tarvo::game
