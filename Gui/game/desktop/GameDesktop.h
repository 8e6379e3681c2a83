#pragma once
// The control that plays one level on the game screen: it owns the level's logic and its game
// creator, hands the logic's packets to the session's bus and reacts to them, runs the level
// frame by frame, and ends it (bonuses, the level's result, the profiles saved, the finish).
// Its parts (fouls and ghosts, lighting, tips, the take, tooltips, effects, dialogs and
// mini-games, the level's end, saves, tutor, fairy, exits) are classes the private part owns.
#include "Gui/game/screen/LevelLaunchData.h"
#include "Gui/hud/HudDesktop.h"
#include "Gui/modal/LevelCompleteScreen.h"
#include "popcap/Control.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::logic {
class Game;
struct GameAction;
} // namespace tarvo::game::logic
namespace tarvo::game::core {
class ObjsDataReader;
class Session;
} // namespace tarvo::game::core

namespace tarvo::game::gui {

class ChangeLocationManager;
class GameScreenData;
class LevelEditor;
class Interface;
class Lighting;
class RendererList;
class ScreenSystem;

class GameDesktop : public popcap::Control, public HudDesktop {
public:
    // One row of the level-complete bonus table.
    using BonusRow = LevelCompleteBonusRow;
    using BonusTable = std::vector<BonusRow>;

    // With a parent the desktop becomes its child and its packet subscriptions connect.
    GameDesktop(popcap::Control* parent, const GameScreenData& data);
    ~GameDesktop() override;

    // The pointer, its buttons and wheel, and the keys.
    popcap::EventAccepted accept_event(const popcap::events::Event& event) override;
    // Clicks become the select and context packets and reach the level's logic unless a
    // subscriber vetoes them; Esc opens the in-level menu, Space the pause screen, the arrows
    // scroll, and under "debug/@cheating" the development keys work. A key another control
    // has handled (a focused edit box) is left alone.
    popcap::EventHandled handle_event(const popcap::events::Event& event) override;
    // The level's scene over black: a level screen hides what lies beneath it.
    void on_draw(Sexy::Graphics* g) override;
    // The scene alone, without the heads-up interface (a picture of the level itself).
    void set_interface_drawn(bool drawn);

    void set_menu_callback(const boost::function<void()>& callback);
    void set_pause_callback(const boost::function<void()>& callback);
    void set_level_complete_callback(const boost::function<void()>& callback);
    void set_level_failed_callback(const boost::function<void()>& callback);
    void set_finish_callback(const boost::function<void()>& callback);
    // Handed to the heads-up interface; dropped without one.
    void set_campaign_callback(const boost::function<void()>& callback);

    // The level of the loaded screen data: its catalogue reader and resources taken over, the
    // level built afresh, started.
    void start_level(GameScreenData& data);
    // The same, and the data stay as the level's preloaded data until the next start.
    void start_level(const boost::shared_ptr<GameScreenData>& data);
    // Loads the level anew behind the level loading screen; once its data are ready, clears
    // the level, puts its restart point back and starts it. Files that no longer load leave
    // the level running as it was (nothing of it is lost): the reason is logged, and shown to
    // the author under "debug/@cheating"; a complete screen the restart closed comes back.
    void restart_level() override;
    // Loads another level the same way, and it becomes the level once its data are ready; a
    // level of the same path is left as it is.
    void change_level(const boost::shared_ptr<LevelLaunchData>& info);
    void set_level_info(const LevelLaunchData& info);
    void reset();
    // Writes the level's saved game while it runs (started, its mission running).
    void autosave_if_running() override;
    // The screen left the stack: no packet reaches the desktop any more.
    void disconnect_packets();
    // "debug/@check_level_complete_ability": a completed level finishes at once and losing the
    // focus never pauses.
    static bool check_level_complete_ability();

    // From the game screen.
    void on_activated();
    void on_deactivated();
    void set_pushed();
    void post_start_dialog();

    // One count more or less on the level's pause counter; every pause needs its resume.
    void pause();
    void resume();
    bool is_paused() const override;

    // One frame: the level's update while the control is enabled, then the end of a cursor
    // penalty.
    void calculate();

    ScreenSystem* screen_system() const override;
    RendererList& renderers();
    // The renderers' update pass (the level editor runs it too).
    void update_renderers(float dt);
    core::Session* session() const override;
    logic::Game& game();
    float game_time() const;
    const LevelLaunchData& level_info() const;
    const core::LevelActionID& level_action_id() const override;
    bool has_level_id() const override;
    bool can_autosave() const;
    bool is_started() const override;
    bool input_enabled() const;
    void set_input_enabled(bool enabled);
    // The logic's action handler, also used by the screen side to send packets as if they came
    // from the logic: the session's bus delivers it first, then the desktop reacts.
    void process_game_action(const logic::GameAction& action) override;
    // A packet of that type without payload.
    void send_game_action(int type);
    // No object is on its way: the tutor may teach and tooltips may show.
    bool tutor_allowed() const;
    bool tooltips_allowed() const;
    // A dialog opens at once, without its fade, before the level has started, in the level's
    // first half second of game time, or within half a second of the previous dialog's end.
    static bool dialog_is_immediate(bool started, float since_start, float since_dialog_end);
    const BonusTable& bonus_table() const;
    // The place of the level's result among its level's results, from 1; 0 when off the table.
    int result_rank() const;
    // The development key that completes the mission without the end query.
    void force_complete();

    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Rect& o) const {
            return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
        }
    };
    Rect rect() const;
    // The desktop less the heads-up panel's background where it spans the whole width or height.
    Rect play_area() const;
    static Rect play_area_without(const Rect& area, const Rect& panel);

    // The camera scrolls by the difference between the span's middle and the screen's.
    void centre_on(float lowest_left, float highest_right);
    // The smoothed mouse speed in pixels per second.
    float cursor_speed() const;
    // The level's prepared screen data; empty until the screen hands it over.
    boost::shared_ptr<GameScreenData>& preloaded_data();
    // The difference mode: whether the mouse is over one of the two pictures, and the point
    // at the same offset in the other one ((0, 0) over neither).
    bool is_in_difference_window() const;
    math::Point2<int> twin_point() const;
    // The current cursor at the twin point while the difference level plays on top.
    void draw_twin_cursor(Sexy::Graphics* g);

    // The frame's step in game seconds: the stack's step length times "debug/@game_time_k".
    static float frame_step(std::uint64_t step_ms);

    // SceneDesktop: what the scene's renderers ask of the level they show.
    logic::Game* scene_game() override;
    boost::shared_ptr<logic::ObjsDataManager> scene_objs_data_manager() override;
    boost::shared_ptr<GameInterface> scene_game_interface() override;
    void add_renderer(const boost::shared_ptr<BasicGameRenderer>& renderer) override;
    boost::shared_ptr<BasicGameRenderer> renderer_of(const logic::MaterialObj* obj) override;
    core::ObjImagesCache& obj_images_cache() override;
    math::Point2<float> scene_mouse_position() override;
    float scene_game_time() override;
    logic::GamePacketSender* scene_packet_sender() override;
    // What the fouls ask of it: the play area, the player's control (the input flag), the
    // cursors, and the pointer moved while the game window has the mouse.
    math::RectI scene_play_area() override;
    bool player_has_control() override;
    void set_player_has_control(bool has) override;
    logic::CursorManager* scene_cursors() override;
    void set_scene_mouse_position(const math::Point2<int>& point) override;
    // The renderers' pass without interface and lighting.
    void draw_scene_picture(Sexy::Graphics& g) override;
    bool is_tearing_down() override;
    RandomArea scene_coins_area() override;
    math::RectI scene_tip_button_rect() override;
    boost::shared_ptr<BasicGameRenderer> scene_coins_drawer() override;
    // Not while objects move over the scene.
    bool scene_tooltips_shown() override;
    // The level's path, whose darkening the lighting reads.
    std::string scene_level_name() override;
    // The scene's lighting, which lives as long as the desktop.
    Lighting& lighting();

    // HudDesktop: what the heads-up interface asks of its level.
    popcap::Control* hud_control() override;
    Interface* hud_interface() override;
    // The exits at the play area's edges; null for a level without a level id.
    ChangeLocationManager* change_location_manager() const;
    // The heads-up interface; empty for a level without a level id.
    const boost::shared_ptr<Interface>& interface() const;
    bool interface_shown() override;
    void set_cursor_request(int cursor) override;
    bool is_on_top_screen() const override;
    bool any_ghost_alive() const override;
    std::vector<boost::shared_ptr<BasicGameRenderer>> scene_renderers() override;
    void note_ghost_hit() override;
    // Each hinted object's renderer shows its hint, and the camera centres on their boxes.
    void show_hint(const std::vector<logic::TaskElementAction>& targets) override;
    // Packet 71 with the not-available text at the mouse.
    void show_tip_not_available() override;
    // A task place's click (DesktopTaskPlaces.cpp).
    void scene_show_tip(const boost::shared_ptr<logic::MaterialObj>& obj) override;
    void scene_show_tip_not_available() override;
    // A group item's press (DesktopGroups.cpp).
    void scene_show_hint(const std::vector<logic::TaskElementAction>& targets) override;

    // The level editor under "debug/@cheating" with a factory installed; null otherwise.
    LevelEditor* level_editor() const;
    // The level's own copy of the objects catalogue (the editor edits its masks and records).
    core::ObjsDataReader& objs_data_reader();

    class Impl_;

private:
    std::unique_ptr<Impl_> m;
};

} // namespace tarvo::game::gui
