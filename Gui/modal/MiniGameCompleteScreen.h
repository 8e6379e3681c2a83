#pragma once
// The notice that a mini-game was won ("menu/MiniGameCompleteScreen"): a title and a text from a
// language key and one "continue" button, which hands the rest to the creator (the mini-game
// screen pops the notice and itself, then reports the win).
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace tarvo::game::gui {

class MiniGameCompleteScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/MiniGameCompleteScreen";
    using Callback = boost::function<void()>;

    static boost::shared_ptr<MiniGameCompleteScreen> create(popcap::ScreenSystem* system,
                                                            const Callback& on_continue);
    MiniGameCompleteScreen(popcap::ScreenSystem* system, const Callback& on_continue);

    // The title and the text come from set_texts(key): key + "/@title" and key + "/@text".
};

} // namespace tarvo::game::gui
