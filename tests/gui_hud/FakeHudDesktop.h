#pragma once
// The fake scene desktop (a level's game the test sets, a catalogue, an object images cache,
// a mouse) answering also as the game desktop to the in-level interface: its own packet bus
// (which answers the query for itself), the screen and level flags, and records of what the
// interface hands over (actions, hints, the tip that a hint is not ready, the cursors asked for).
#include "Gui/hud/HudDesktop.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/tasks/TaskElementActions.h"
#include "tests/support/FakeSceneDesktop.h"

#include <vector>

namespace tarvo::game::gui::test {

class FakeHudDesktop : public FakeSceneDesktopT<HudDesktop> {
public:
    FakeHudDesktop() {
        sender.connect(logic::GamePacketType::query_packet_sender,
                       [this](const logic::GameAction& a) {
                           a.data<logic::GameActionData_GamePacketSender>()->sender = &sender;
                       });
    }

    logic::GamePacketSender* scene_packet_sender() override { return &sender; }

    popcap::Control* hud_control() override { return this; }
    core::Session* session() const override { return nullptr; }
    ScreenSystem* screen_system() const override { return nullptr; }
    Interface* hud_interface() override { return interface; }
    bool interface_shown() override { return shown; }
    void set_cursor_request(int cursor) override { cursor_requests.push_back(cursor); }
    bool has_level_id() const override { return level_id; }
    bool is_started() const override { return started; }
    bool is_paused() const override { return paused; }
    bool is_on_top_screen() const override { return on_top; }
    bool any_ghost_alive() const override { return ghost_alive; }
    void autosave_if_running() override { ++autosaves; }
    void process_game_action(const logic::GameAction& action) override {
        actions.push_back(action.type);
        sender.send_packet(action);
    }
    void show_hint(const std::vector<logic::TaskElementAction>& targets) override {
        hints.push_back(targets.size());
    }
    void show_tip_not_available() override { ++tips_not_available; }

    // The game's actions reach the bus as the desktop hands them on.
    void attach(logic::Game& level) {
        game = &level;
        level.set_action_handler([this](const logic::GameAction& a) { sender.send_packet(a); });
    }

    logic::GamePacketSender sender;
    // The interface the test made on this desktop, if any; the cursor requests are recorded
    // here either way.
    Interface* interface = nullptr;
    bool level_id = true;
    bool paused = false;
    bool ghost_alive = false;
    int autosaves = 0;
    bool shown = true;
    bool started = true;
    bool on_top = true;
    std::vector<int> actions;
    std::vector<std::size_t> hints;
    int tips_not_available = 0;
    std::vector<int> cursor_requests;
};

} // namespace tarvo::game::gui::test
