#pragma once
// The screen that hosts a mini-game, so far the part its callers and its tutor use: it runs
// the game each step, tells the level or the runner when the game is complete, closed or gone,
// turns the game's reports and the help and test buttons into game packets, and teaches the
// mini-game lessons over the game while it runs.
#include "Gui/minigame/MiniGameBase.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/tutor/TutorLessonsManager.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace tarvo::game::gui {

class InputControl;

class MiniGameScreen : public BasicScreen, public TutorHost {
public:
    using Callback = boost::function<void()>;
    // The lessons of a mini-game screen; the game's own library sets it at start-up, since the
    // lessons read the games.
    using LessonsFactory = boost::function<TutorLessonList(TutorLessonsManager&)>;
    static void set_lessons_factory(const LessonsFactory& factory);

    explicit MiniGameScreen(popcap::ScreenSystem* system,
                            const std::string& skin_path = "menu/MiniGameScreen");
    ~MiniGameScreen() override;

    // The game of that type is made with its settings, whose reports become packets 20
    // (activity) and 21 (the taught step), and its tutor with a fresh lesson set.
    void host(std::int32_t type, const boost::shared_ptr<lib::MiniGameBase>& game,
              const boost::shared_ptr<lib::MiniGameSettingsBase>& settings,
              const boost::shared_ptr<lib::MiniGamePrecomputeDataBase>& data = {});
    // Null before a game is hosted.
    lib::MiniGameBase* mini_game() const;
    // -1 before a game is hosted.
    std::int32_t mini_game_type() const;
    // Null before a game is hosted.
    TutorLessonsManager* tutor() const;

    void set_complete_callback(const Callback& callback);
    void set_close_callback(const Callback& callback);
    void set_removed_callback(const Callback& callback);

    // The help button: packet 19.
    void on_help();
    // The test button: packet 59 while a pipe_move game is not complete.
    void on_test();
    // The player leaves without completing the game.
    void on_close();

    // The game's step: its completion found once (packet 18, then the completion callback),
    // its update, and the tutor while it runs unpaused.
    void on_calculate(float dt) override;
    void on_popped() override;

    // TutorHost
    TutorLessonList create_tutor_lessons(TutorLessonsManager& manager) override;
    screens::Screen* tutor_lessons_screen() override;
    popcap::Control* tutor_control() override;
    float tutor_host_time() override;
    void pause_tutor_game() override;
    void resume_tutor_game() override;
    MiniGameScreen* tutor_mini_game_screen() override { return this; }

private:
    void send(int type);

    struct Impl_;
    std::unique_ptr<Impl_> m;
};

} // namespace tarvo::game::gui
