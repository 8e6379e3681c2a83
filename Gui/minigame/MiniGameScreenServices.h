#pragma once
// What the mini-game screen lends the part of it that completes the game and draws its
// decorations (completion texts, skip button and progress, background, foreground, progress
// bar, frame): the screen's controls, skin path, type and game, and the few screen operations
// that part needs. Every function is set by the screen before the part is made.
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace tarvo::popcap {
class BasicScreen;
class Control;
class ScreenSystem;
} // namespace tarvo::popcap

namespace tarvo::game::lib {
class ImagesCache;
class MiniGameBase;
} // namespace tarvo::game::lib

namespace tarvo::game::gui {

struct MiniGameScreenServices {
    // The screen's root control: the texts, the skip button and the upper control go on it.
    popcap::Control* root = nullptr;
    popcap::ScreenSystem* screen_system = nullptr;
    // S: "menu/" + the game's screen_skin_name, or "menu/MiniGameScreen".
    std::string skin_path;
    std::int32_t type = 0;
    // The screen's own cache for its drawers.
    lib::ImagesCache* cache = nullptr;
    // The game; null until it is created.
    std::function<lib::MiniGameBase*()> game;
    // The mini-game screen is the stack's top screen.
    std::function<bool()> is_top;
    // Queues the pop of the stack's top screen.
    std::function<void()> pop_screen;
    std::function<void(const boost::shared_ptr<popcap::BasicScreen>&)> push_modal;
    // A game packet on the session's bus.
    std::function<void(int type)> send_packet;
    // The screen's on-complete callback, when the opener set one.
    std::function<void()> on_complete;
    // The cursor the screen applied for the game goes back to id 0.
    std::function<void()> restore_cursor;
    // The application's elapsed seconds (the completion time and the click delay).
    std::function<float()> elapsed_seconds;
};

} // namespace tarvo::game::gui
