#pragma once
// The fifteen mini-game types, one row each: the factories of the game, its settings and its
// precomputed data, and the type's own wiring of the screen. Each game's library fills its row
// at start-up (install_mini_games); a row without a game refuses its screen, naming the type.
#include "Gui/minigame/MiniGameBase.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class Control;
}

namespace tarvo::game::gui {

class MiniGameScreen;

// Controls a type puts on the screen for its game: updated every frame after the tutor, drawn
// over the game below the screen's frame, destroyed with the screen before its game.
class MiniGamePanel {
public:
    virtual ~MiniGamePanel() = default;
    virtual void update(float dt) = 0;
    virtual void draw(Sexy::Graphics& /*g*/) {}
};

// What a row's wiring may use of the screen that is being built.
struct MiniGameWiring {
    MiniGameScreen& screen;
    lib::MiniGameBase& game;
    lib::MiniGameSettingsBase& settings;
    // The screen's skin path ("menu/" + screen_skin_name, or "menu/MiniGameScreen").
    const std::string& skin_path;
    popcap::Control* root;
    // A game packet on the session's bus.
    std::function<void(int type)> send_packet;
    // Shows or hides the screen's test button.
    std::function<void(bool visible)> show_test_button;
    // What the screen's test button does when clicked (by default nothing).
    std::function<void(const std::function<void()>& on_click)> set_test_button_click;
    // The screen keeps the panel from after_create on.
    std::function<void(const std::shared_ptr<MiniGamePanel>& panel)> add_panel;
};

struct MiniGameRow {
    std::function<boost::shared_ptr<lib::MiniGameBase>()> make_game;
    std::function<boost::shared_ptr<lib::MiniGameSettingsBase>()> make_settings;
    // Only types 2, 8 and 14 have precomputed data; the others leave it empty.
    std::function<boost::shared_ptr<lib::MiniGamePrecomputeDataBase>()> make_precompute_data;
    // After the settings are made, before their callbacks and load.
    std::function<void(const MiniGameWiring&)> wire_settings;
    // After the game's create: panels and controls the type adds to the screen.
    std::function<void(const MiniGameWiring&)> after_create;
    // The test check button switched on or off, before the screen's own reaction.
    std::function<void(lib::MiniGameBase& game, bool on)> test_switched;
    // A key the screen does not use itself, pressed while "debug/@cheating" is on.
    std::function<void(lib::MiniGameBase& game, int key)> on_developer_key;
};

// Replaces the row of a type 0..14; another type is ignored.
void set_mini_game_row(std::int32_t type, MiniGameRow row);
// Tests: every row empty again.
void clear_mini_game_rows();
// Null outside 0..14.
const MiniGameRow* mini_game_row(std::int32_t type);

// Raises std::runtime_error "Incorrect mini-game type" naming the type for a type outside
// 0..14 or a row without a game.
const MiniGameRow& built_mini_game_row(std::int32_t type);

// A new settings object of the type; null for a type without one.
boost::shared_ptr<lib::MiniGameSettingsBase> create_mini_game_settings(std::int32_t type);
// New precomputed data for types 2, 8 and 14 when their row has it; null for the others.
boost::shared_ptr<lib::MiniGamePrecomputeDataBase>
create_mini_game_precompute_data(std::int32_t type);

} // namespace tarvo::game::gui
