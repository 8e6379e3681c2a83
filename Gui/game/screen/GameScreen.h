#pragma once
// The screen one level is played on ("menu/game"): its whole content is the level's desktop.
// It starts the level when it is built, hands the stack's activation and frames to the desktop,
// plays the level's music, pauses the level when the window loses the focus and opens the
// in-level menu with its options screen, the pause screen and the mission-failed screen.
#include "Gui/screens/BasicScreen.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace tarvo::game::gui {

class GameDesktop;
class GameScreenData;
class ScreenDataBasic;

class GameScreen : public BasicScreen {
public:
    // The preloader's builder of screen data of kind 1: null for any other data.
    static boost::shared_ptr<popcap::BasicScreen>
    create(const boost::shared_ptr<ScreenDataBasic>& data);

    explicit GameScreen(GameScreenData& data);
    // The level keeps the data as its preloaded data.
    explicit GameScreen(const boost::shared_ptr<GameScreenData>& data);
    ~GameScreen() override;

    void on_activated() override;
    void on_deactivated() override;
    void on_calculate(float dt) override;
    void on_popped() override;
    void on_pushed() override;

    GameDesktop& desktop();
    // The pause screen over the level, unless the level is paused already.
    void pause();
    // The in-level menu, unless it is the top screen already.
    void open_menu();
    // The question before the level restarts; its OK restarts the level.
    void confirm_restart();

    class Impl_;

private:
    GameScreen(GameScreenData& data, const boost::shared_ptr<GameScreenData>& shared);

    std::unique_ptr<Impl_> m;
};

} // namespace tarvo::game::gui
