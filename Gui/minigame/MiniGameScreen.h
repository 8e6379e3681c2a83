#pragma once
// The screen that hosts one mini-game. Built from its screen data (kind 2): it makes the game
// and its settings by type from the mini-game table, runs the game every frame, pauses it
// while another screen covers it or the window has lost the focus, applies the game's cursor
// requests, turns the game's reports and the help and test buttons into game packets, teaches
// the mini-game lessons over the game, and completes it once (completion and decorations are
// in MiniGameDecorations).
#include "Gui/minigame/MiniGameBase.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/tutor/TutorLessonsManager.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace tarvo::popcap {
class XmlValues;
}

namespace tarvo::game::gui {

class MiniGameBasicScreenData;
class MiniGameDecorations;
class ScreenDataBasic;

// Controls a type's row puts on the screen for its game: kept by the screen, stepped every
// frame after the tutor, drawn over the game below the screen's frame, and destroyed with the
// screen, before the game.
class MiniGamePanel {
public:
    virtual ~MiniGamePanel() = default;
    virtual void update(float dt) = 0;
    virtual void draw(Sexy::Graphics& /*g*/) {}
};

class MiniGameScreen : public BasicScreen, public TutorHost {
public:
    using Callback = boost::function<void()>;
    // The lessons of a mini-game screen; the game's own library sets it at start-up, since the
    // lessons read the games.
    using LessonsFactory = boost::function<TutorLessonList(TutorLessonsManager&)>;
    static void set_lessons_factory(const LessonsFactory& factory);

    // The screen-data loader's factory for kind 2: null for other data. A type outside the
    // table, or one whose game is not built, raises "Incorrect mini-game type" naming it.
    static boost::shared_ptr<popcap::BasicScreen>
    create(const boost::shared_ptr<ScreenDataBasic>& data);

    // The whole screen: its controls, the game of the data's type with its settings loaded
    // from "mini_games.xml" under the data's id, and the data's precomputed pieces.
    explicit MiniGameScreen(MiniGameBasicScreenData& data);
    // A screen without a game yet (host gives it one): the tutor's tests.
    explicit MiniGameScreen(popcap::ScreenSystem* system,
                            const std::string& skin_path = "menu/MiniGameScreen");
    ~MiniGameScreen() override;

    // The game of that type is given its callbacks (reports become packets 20 and 21), its
    // settings loaded from values under id (when values are given), its input and its create,
    // and the tutor starts with a fresh lesson set.
    void host(std::int32_t type, const boost::shared_ptr<lib::MiniGameBase>& game,
              const boost::shared_ptr<lib::MiniGameSettingsBase>& settings,
              const boost::shared_ptr<lib::MiniGamePrecomputeDataBase>& data = {},
              const popcap::XmlValues* values = nullptr, const std::string& id = std::string());
    // Null before a game is hosted.
    lib::MiniGameBase* mini_game() const;
    // -1 before a game is hosted.
    std::int32_t mini_game_type() const;
    // Null before a game is hosted.
    TutorLessonsManager* tutor() const;

    void set_on_complete(const Callback& callback);
    void set_on_close(const Callback& callback);
    void set_on_popped(const Callback& callback);

    // The help button: packet 19.
    void on_help();
    // The test check button: a pipe_move game's test, packet 59 while it is not complete.
    void on_test();
    // The close button: on-close, then the pop of the top screen.
    void on_close();
    // The completed flag: the game reported it, or the screen declared it (C, skip).
    bool completed() const;
    // The completion, the skip button and what is drawn around the game.
    MiniGameDecorations& decorations() const;
    // Kept until the screen goes.
    void add_panel(const boost::shared_ptr<MiniGamePanel>& panel);

    void on_deactivated() override;
    void on_calculate(float dt) override;
    void on_popped() override;
    void on_click() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;

    // TutorHost
    TutorLessonList create_tutor_lessons(TutorLessonsManager& manager) override;
    screens::Screen* tutor_lessons_screen() override;
    popcap::Control* tutor_control() override;
    float tutor_host_time() override;
    void pause_tutor_game() override;
    void resume_tutor_game() override;
    MiniGameScreen* tutor_mini_game_screen() override { return this; }

    struct Impl_;

private:
    std::unique_ptr<Impl_> m;
};

// The factory of kind 2 (MiniGameScreen::create).
boost::shared_ptr<popcap::BasicScreen>
create_mini_game_screen(const boost::shared_ptr<ScreenDataBasic>& data);

// The screen data of a mini-game of that type and id.
boost::shared_ptr<MiniGameBasicScreenData>
create_mini_game_screen_data(popcap::ScreenSystem* system, std::int32_t type,
                             const std::string& id);
// The screen of the data, through the run's preloader (data queued ahead are taken loaded),
// loaded here without one. A refused type raises "Incorrect mini-game type" to the caller.
boost::shared_ptr<MiniGameScreen>
make_mini_game_screen(const boost::shared_ptr<MiniGameBasicScreenData>& data);

} // namespace tarvo::game::gui
