#pragma once
// The fifteen mini-game types, one row each: the factories of the game, its settings and its
// precomputed data, and the type's own wiring of the screen. Each game's library fills its row
// at start-up (install_mini_games), most through MiniGameRowOf; a row without a game refuses its
// screen, naming the type.
#include "Gui/minigame/MiniGameBase.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace tarvo::popcap {
class Control;
}

namespace tarvo::game::gui {

class MiniGameScreen;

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

// A row built from one game class and its settings class (Game::settings_type): the factories
// make those, and each callback set here meets the screen's game and settings as them, cast once
// in row(). A game or settings of another class skips the callback; a callback left unset stays
// unset in the row.
template <class Game> struct MiniGameRowOf {
    using Settings = typename Game::settings_type;

    std::function<boost::shared_ptr<lib::MiniGamePrecomputeDataBase>()> make_precompute_data;
    std::function<void(Settings&, const MiniGameWiring&)> wire_settings;
    std::function<void(Game&, const MiniGameWiring&)> after_create;
    std::function<void(Game&, bool on)> test_switched;
    std::function<void(Game&, int key)> on_developer_key;

    MiniGameRow row() const {
        MiniGameRow r;
        r.make_game = [] { return boost::make_shared<Game>(); };
        r.make_settings = [] { return boost::make_shared<Settings>(); };
        r.make_precompute_data = make_precompute_data;
        if (wire_settings)
            r.wire_settings = [f = wire_settings](const MiniGameWiring& w) {
                if (auto* settings = dynamic_cast<Settings*>(&w.settings))
                    f(*settings, w);
            };
        if (after_create)
            r.after_create = [f = after_create](const MiniGameWiring& w) {
                if (auto* game = dynamic_cast<Game*>(&w.game))
                    f(*game, w);
            };
        if (test_switched)
            r.test_switched = [f = test_switched](lib::MiniGameBase& base, bool on) {
                if (auto* game = dynamic_cast<Game*>(&base))
                    f(*game, on);
            };
        if (on_developer_key)
            r.on_developer_key = [f = on_developer_key](lib::MiniGameBase& base, int key) {
                if (auto* game = dynamic_cast<Game*>(&base))
                    f(*game, key);
            };
        return r;
    }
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
