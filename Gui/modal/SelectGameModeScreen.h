#pragma once
// The choice of game mode from the main menu's "play" ("menu/select-gamemode"): "campaign",
// "single" and "back" report their number; the opener closes the question. Esc does nothing:
// the player answers with a button.
#include "Gui/modal/AnswerScreen.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::game::gui {

struct SelectGameModeAnswers {
    enum ButtonId { campaign = 0, single = 1, back = 2 };
};

class SelectGameModeScreen : public SelectGameModeAnswers,
                             public AnswerScreen<SelectGameModeAnswers::ButtonId> {
public:
    static constexpr const char* skin_path_name = "menu/select-gamemode";

    static boost::shared_ptr<SelectGameModeScreen> create(popcap::ScreenSystem* system,
                                                          Notify notify = {});
    SelectGameModeScreen(popcap::ScreenSystem* system, Notify notify);

    void on_back() override {}
};

} // namespace tarvo::game::gui
