#pragma once
// The notice of a mini-game whose settings give no game to play ("menu/mini_game_refused"): a
// title, a text and a "skip" button, which pops the notice and passes the mini-game as its own
// skip button would (Enter does the same; Escape only closes it, the object staying locked).
// With "debug/@cheating" the text is the settings error, so that the author sees the file and
// the key.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <functional>
#include <string>

namespace tarvo::game::gui {

class MiniGameRefusedScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/mini_game_refused";
    using Callback = std::function<void()>;

    MiniGameRefusedScreen(popcap::ScreenSystem* system, const std::string& error, Callback on_skip,
                          Callback on_close);

    void on_forward() override;
    void on_back() override;

private:
    Callback m_on_close;
};

} // namespace tarvo::game::gui
