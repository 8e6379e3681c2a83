#pragma once
// What the game's screens and the layers under the program see of the one application object:
// the shell, its music, its screen stack and the players' profiles. The program's application
// derives from it.
#include "popcap/App.h"

#include <string>

namespace tarvo::game {
namespace gui {
class ScreenSystem;
}
namespace core {
class ProfilesManager;
}

class GameAppBase : public popcap::App {
public:
    GameAppBase();
    ~GameAppBase() override;

    // Starts a playlist unless it is the one loaded already; the order flag always applies.
    virtual void play_music(const std::string& playlist, bool random_order) = 0;
    // The screen stack, made by the shell's initialisation; null before.
    virtual gui::ScreenSystem* screens() const = 0;
    // The players' profiles, made with the application; the session is built over them.
    virtual core::ProfilesManager* profiles_manager() { return nullptr; }
    // The skin's exit picture ("survival"), whose click exits the program; none by default.
    virtual bool has_exit_image() const { return false; }
    virtual void show_exit_image() {}

    // Set (1) while the pause screen is the active one; the update loop may idle on it.
    void set_pause_screen(int on) { m_pause_screen = on; }
    int pause_screen() const { return m_pause_screen; }

private:
    int m_pause_screen = 0;
    friend GameAppBase* get_app();
    // The newest application of this kind still alive; get_app() answers with it while it is
    // the framework's application, without a cast.
    static GameAppBase* s_newest;
};

// The application object; null outside the game (tests without one).
GameAppBase* get_app();

} // namespace tarvo::game
