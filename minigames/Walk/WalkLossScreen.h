#pragma once
// The host's notice that the walk is lost ("menu/WalkLossScreen"): a title, a text and one "ok"
// button, which pops the notice and then restarts the attempt.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/function.hpp>

namespace tarvo::walk {

class WalkLossScreen : public game::gui::ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/WalkLossScreen";
    using Callback = boost::function<void()>;

    WalkLossScreen(popcap::ScreenSystem* system, const Callback& on_ok);

private:
    Callback m_on_ok;
};

} // namespace tarvo::walk
