#pragma once
// The notice that the ririvir board has no move left ("menu/ririvir_need_shuffle"): a title, a
// text and one "ok" button (or Enter), which pops the notice and then calls the creator's callback
// (the mini-game screen shuffles the board and resumes the game). While no line moves, the game
// says through RirivirShuffleQuery whether its board needs the shuffle.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace tarvo::game::lib {

class MiniGameBase;

class RirivirShuffleQuery {
public:
    virtual ~RirivirShuffleQuery() = default;
    // True only while no line moves and no single shift of a row or a column forms a group.
    virtual bool need_shuffle() const = 0;
    // A new board with a move on it.
    virtual void shuffle() = 0;
};

} // namespace tarvo::game::lib

namespace tarvo::game::gui {

class RirivirNeedShuffleScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/ririvir_need_shuffle";
    using Callback = boost::function<void()>;

    explicit RirivirNeedShuffleScreen(popcap::ScreenSystem* system);
    void set_on_ok(const Callback& callback);
    // Enter answers as "ok" does; Esc leaves the notice up.
    void on_forward() override;

private:
    Callback m_on_ok;
};

// The host's shuffle check for a running ririvir game that is not complete, not paused and on
// the top screen: when its board needs a shuffle, the notice is pushed and the game paused until
// the notice's button shuffles the board and resumes it. True when the notice was opened.
bool check_ririvir_shuffle(
    const boost::shared_ptr<lib::MiniGameBase>& game, popcap::ScreenSystem* system,
    const boost::function<void(const boost::shared_ptr<BasicScreen>&)>& push_modal);

} // namespace tarvo::game::gui
