#pragma once
// Asks whether the player means to take the object just clicked
// ("menu/ConfirmTakeObjScreen"): "ok" (Enter) answers yes and "cancel" (Esc) no, as packet 43
// on the session's bus, on which the desktop's take waits; either closes the question.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::game::logic {
class Game;
}

namespace tarvo::game::gui {

class ConfirmTakeObjScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/ConfirmTakeObjScreen";
    static constexpr std::size_t ok_button = 0, cancel_button = 1;

    static boost::shared_ptr<ConfirmTakeObjScreen> create(popcap::ScreenSystem* system,
                                                          logic::Game& game);
    // The level's game is not used: the answer goes out on the bus.
    ConfirmTakeObjScreen(popcap::ScreenSystem* system, logic::Game& game);

    void on_forward() override;
    void on_back() override;

private:
    void answer(bool take);
};

} // namespace tarvo::game::gui
