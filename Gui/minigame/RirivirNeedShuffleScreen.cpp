/*
 * Opens a one-button notice when the board needs a shuffle and holds the game paused until it is
 * answered. The check hands the notice a callback, and the button runs it to shuffle the board and
 * then resume the game.
 */
#include "Gui/minigame/RirivirNeedShuffleScreen.h"

#include "Gui/minigame/MiniGameBase.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

namespace tarvo::game::gui {

RirivirNeedShuffleScreen::RirivirNeedShuffleScreen(popcap::ScreenSystem* system)
    : ScreenWithTextAndButtons(system, skin_path_name) {
    set_texts(skin_path_name);
    add_button(
        "ok",
        [this] {
            // The pop may free this screen: the callback is taken first.
            const Callback on_ok = m_on_ok;
            if (on_ok)
                on_ok();
        },
        true);
}

void RirivirNeedShuffleScreen::on_forward() {
    // Button 0 is "ok", the first one the constructor adds.
    on_button(0);
}

void RirivirNeedShuffleScreen::set_on_ok(const Callback& callback) {
    m_on_ok = callback;
}

bool check_ririvir_shuffle(
    const boost::shared_ptr<lib::MiniGameBase>& game, popcap::ScreenSystem* system,
    const boost::function<void(const boost::shared_ptr<BasicScreen>&)>& push_modal) {
    // A null game casts to a null query, so the test below returns before paused() is called on
    // it.
    auto* query = dynamic_cast<lib::RirivirShuffleQuery*>(game.get());
    if (!query || game->paused() || !query->need_shuffle())
        return false;
    const auto notice = boost::make_shared<RirivirNeedShuffleScreen>(system);
    // Weak, so an open notice does not keep the game alive; once the game is gone, the callback
    // does nothing.
    const boost::weak_ptr<lib::MiniGameBase> weak = game;
    notice->set_on_ok([weak] {
        if (const boost::shared_ptr<lib::MiniGameBase> g = weak.lock()) {
            if (auto* q = dynamic_cast<lib::RirivirShuffleQuery*>(g.get()))
                q->shuffle();
            g->resume();
        }
    });
    game->pause();
    push_modal(notice);
    return true;
}

} // namespace tarvo::game::gui
