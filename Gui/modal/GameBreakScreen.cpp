#include "Gui/modal/GameBreakScreen.h"

namespace tarvo::game::gui {

boost::shared_ptr<GameBreakScreen> GameBreakScreen::create(popcap::ScreenSystem* system,
                                                           boost::function<void(ButtonId)> notify) {
    return boost::shared_ptr<GameBreakScreen>(new GameBreakScreen(system, std::move(notify)));
}

GameBreakScreen::GameBreakScreen(popcap::ScreenSystem* system,
                                 boost::function<void(ButtonId)> notify)
    : ScreenWithTextAndButtons(system, skin_path_name), m_notify(std::move(notify)) {
    // In the order of their numbers' meaning on screen: continue, options, exit.
    add_button(
        "continue", [this] { this->notify(continue_game); }, false);
    add_button(
        "options", [this] { this->notify(options); }, false);
    add_button(
        "exit", [this] { this->notify(exit); }, false);
}

void GameBreakScreen::notify(ButtonId id) {
    const boost::function<void(ButtonId)> callback = m_notify;
    if (callback)
        callback(id);
}

void GameBreakScreen::on_back() {
    notify(continue_game);
}

} // namespace tarvo::game::gui
