#pragma once
// Asked before the campaign when the player has a game started ("menu/continue-saved-game"):
// "load-saved-game", "start-new-game" and "cancel" (also Esc) report their number; the opener
// closes the question.
#include "Gui/modal/AnswerScreen.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::game::gui {

struct ContinueSavedGameAnswers {
    enum ButtonId { cancel = 0, load_saved_game = 1, start_new_game = 2 };
};

class ContinueSavedGameScreen : public ContinueSavedGameAnswers,
                                public AnswerScreen<ContinueSavedGameAnswers::ButtonId> {
public:
    static constexpr const char* skin_path_name = "menu/continue-saved-game";

    static boost::shared_ptr<ContinueSavedGameScreen> create(popcap::ScreenSystem* system,
                                                             Notify notify = {});
    ContinueSavedGameScreen(popcap::ScreenSystem* system, Notify notify);

    void on_back() override;
};

} // namespace tarvo::game::gui
