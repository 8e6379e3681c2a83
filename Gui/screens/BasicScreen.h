#pragma once
// The base of the game's screens: the wrapper's screen plus the music the skin names for the
// screen, a callback at the first drawing that no screen change hides, and the popped flag by
// which the session controller knows when to drop the screen.
#include "popcap/BasicScreen.h"

#include <functional>
#include <memory>
#include <string>

namespace tarvo::game::gui {

class BasicScreen : public popcap::BasicScreen {
public:
    BasicScreen(popcap::ScreenSystem* system, const std::string& skin_path);
    ~BasicScreen() override;

    const std::string& playlist() const;
    // A new name is kept and starts at the next drawing, or at once with play_now.
    void set_playlist(const std::string& name, bool play_now);
    void set_playlist_random(bool random);
    bool playlist_random() const;
    bool is_popped() const;
    // Whether the playlist starts at the next drawing.
    bool play_pending() const;
    // Runs once, at the first drawing while no screen change is in progress.
    void set_first_draw_callback(std::function<void()> callback);

    void on_activated() override;
    void on_deactivated() override;
    void on_popped() override;
    void on_screen_control_draw(Sexy::Graphics* g) override;
    // The transition the skin names for the screen, made with the screen; null for none.
    popcap::ScreenEffect* create_show_effect() override;

    // Right after the session controller pushed the screen.
    virtual void on_pushed() {}
    // From the session controller's pop.
    virtual void on_pending() {}

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class BasicModalScreen : public BasicScreen {
public:
    BasicModalScreen(popcap::ScreenSystem* system, const std::string& skin_path);
    ~BasicModalScreen() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::game::gui
