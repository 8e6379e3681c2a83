#pragma once
// The private part of the game desktop: it owns the level, its renderers and the desktop's parts
// (each a class of its own), runs the frame, routes the packets to the parts, and keeps the
// input, the camera, the drawing and the level's saved game and restart point.
#include "Core/CampaignPlayer.h"
#include "Core/ObjImagesCache.h"
#include "Core/Session.h"
#include "Gui/game/desktop/ChangeLocationManager.h"
#include "Gui/game/desktop/DesktopEffects.h"
#include "Gui/game/desktop/DesktopFouls.h"
#include "Gui/game/desktop/DesktopLevelEnd.h"
#include "Gui/game/desktop/DesktopLighting.h"
#include "Gui/game/desktop/DesktopModals.h"
#include "Gui/game/desktop/DesktopSaves.h"
#include "Gui/game/desktop/DesktopTake.h"
#include "Gui/game/desktop/DesktopTips.h"
#include "Gui/game/desktop/DesktopTooltips.h"
#include "Gui/game/desktop/DesktopTutor.h"
#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/editor/EditorDialogLibrary.h"
#include "Gui/game/fairy/FairyScheduler.h"

#include "Gui/game/editor/LevelEditor.h"
#include "Gui/game/saves/SavedLevelRecord.h"
#include "Gui/game/screen/GameScreenData.h"
#include "Gui/game/screen/LevelLaunchData.h"
#include "Gui/hud/GhostRenderer.h"
#include "Gui/hud/Interface.h"
#include "Gui/render/RendererList.h"
#include "Gui/render/UpperControl.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/scene/objects/PersonRenderer.h"
#include "Gui/scene/presentation/PresentationDrawer.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GuiGameActions.h"
#include "logic/game/Person.h"
#include "logic/game/SimpleGameCreator.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/GameInventory.h"
#include "logic/tasks/Mission.h"
#include "popcap/Events.h"
#include "popcap/ScreenDataRequests.h"
#include "support/AmbientSounds.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace tarvo::popcap {
class TextTooltip;
}

namespace tarvo::game::gui {

class GameDesktop::Impl_ : public SimpleGameCreator::Desktop {
public:
    Impl_(GameDesktop* owner, const GameScreenData& data)
        : desktop(owner), screen_system(dynamic_cast<ScreenSystem*>(data.screen_system())),
          session(gui::session()), objs_reader(boost::make_shared<core::ObjsDataReader>()),
          level_info(data.level_info() ? *data.level_info() : LevelLaunchData()), creator(*this) {
        if (session)
            packets.set_sender(&session->game_packet_sender());
        // The level works on its own copy of the run's catalogue.
        objs_reader->copy_from(session ? session->objs_data_reader() : gui::objs_data_reader());
        packets.enable(false);
        if (session)
            packets.subscribe(
                logic::GamePacketType::task_element_item_shown,
                [this](const logic::GameAction& a) { effects.on_task_element_shown(a); });
    }
    ~Impl_() override { packets.disconnect_all(); }

    // SimpleGameCreator::Desktop
    logic::Game& game() override { return m_game; }
    void create_obj_renderer(const boost::weak_ptr<logic::Obj>& obj) override {
        renderers.add(create_renderer(obj.lock()));
    }
    // Every renderer drawing the object goes; a new one is made as for a new object.
    void reset_obj_renderer(logic::Obj* obj) override {
        if (const auto material = dynamic_cast<const logic::MaterialObj*>(obj))
            while (renderers.remove(renderers.find_renderer(material).get())) {
            }
        renderers.add(create_renderer(m_game.obj_sp(obj)));
    }
    // A renderer finishes by itself once its object has expired.
    void on_obj_removed(const boost::weak_ptr<logic::Obj>&) override {}
    // By the object's class: a scene object's, a person's, a task place manager's, a task
    // group manager's. Empty for any other object.
    boost::shared_ptr<BasicGameRenderer> create_renderer(const boost::shared_ptr<logic::Obj>& obj) {
        if (const auto material = boost::dynamic_pointer_cast<logic::MaterialObj>(obj))
            return boost::make_shared<ObjRenderer>(desktop, material);
        if (const auto person = boost::dynamic_pointer_cast<logic::Person>(obj))
            return boost::make_shared<PersonRenderer>(desktop, person);
        if (auto place = create_task_place_renderer(obj))
            return place;
        if (auto group = create_task_group_renderer(obj))
            return group;
        return {};
    }
    // Task places (DesktopTaskPlaces.cpp): a place manager's renderer, else empty; the hint of
    // the place that answered packet 88.
    boost::shared_ptr<BasicGameRenderer>
    create_task_place_renderer(const boost::shared_ptr<logic::Obj>& obj);
    void start_task_place_tip(const GameAction_GetTaskPlaceObjRenderer& query);
    // Task groups (DesktopGroups.cpp): a group manager's panel, else empty.
    boost::shared_ptr<BasicGameRenderer>
    create_task_group_renderer(const boost::shared_ptr<logic::Obj>& obj);
    // Every object renderer takes a drawer for its object's current presentation made from the
    // data the level's preparation left.
    void attach_precompute_data(const GameScreenData& data) {
        for (const RendererList::RendererPtr& renderer : renderers.renderers()) {
            auto* obj_renderer = dynamic_cast<ObjRenderer*>(renderer.get());
            const boost::shared_ptr<logic::MaterialObj> obj =
                obj_renderer ? obj_renderer->object().lock() : nullptr;
            if (!obj)
                continue;
            if (const auto prepared = data.precompute_data(obj->presentation_curr_name(),
                                                           obj->placement().drawing_params))
                obj_renderer->install_presentation_drawer(*prepared);
        }
    }
    // The development dump of the level's task list contours into the user folder.
    void dump_task_list_contours();
    void process_game_action(const logic::GameAction& action) override;
    math::Point2<float> mouse_position() override {
        if (!screen_system)
            return math::Point2<float>();
        const math::Point2<int> p = screen_system->mouse_position();
        return math::Point2<float>(float(p.x), float(p.y));
    }
    // An object without a renderer has nothing to hit; the frame goes on.
    boost::shared_ptr<logic::Shape> obj_shape_function(logic::MaterialObj& obj) override;
    boost::shared_ptr<logic::ObjsDataManager> objs_data_manager() override {
        if (!objs_manager)
            objs_manager = boost::make_shared<logic::ObjsDataManager>(objs_reader->objs_data());
        return objs_manager;
    }
    core::ObjsDataReader& objs_data_reader() override { return *objs_reader; }
    lib::ImagesCache& images_cache() override { return obj_images; }
    std::string level_name() override { return level_info.path; }
    SimpleGameCreator::PlayerProgress* player_progress() override { return player(); }

    core::CampaignPlayer* player() const { return core::current_player_of(session); }
    core::CampaignProgressBase* progress() const { return core::current_progress_of(session); }
    logic::GamePacketSender* bus() const {
        return session ? &session->game_packet_sender() : nullptr;
    }
    void send(const logic::GameAction& action) {
        if (logic::GamePacketSender* sender = bus())
            sender->send_packet(action);
    }

    bool is_on_top_screen() const;
    void update();
    void update_renderers(float dt) {
        renderers.update(dt, boost::static_pointer_cast<logic::MaterialObj>(
                                 m_game.dyn_obj_in_separate_window()));
    }
    void begin_level();
    void post_start_dialog();
    void reset();
    bool mission_running() const {
        return m_game.mission() && m_game.mission()->state() == logic::Mission::playing;
    }

    GameDesktop* desktop;
    ScreenSystem* screen_system;
    core::Session* session;
    boost::shared_ptr<core::ObjsDataReader> objs_reader;
    boost::shared_ptr<logic::ObjsDataManager> objs_manager;
    logic::GamePacketClient packets;
    boost::function<void()> menu_callback;
    boost::function<void()> pause_callback;
    bool started = false;
    float start_time = std::numeric_limits<float>::infinity();
    bool deactivation_paused = false;
    LevelLaunchData level_info;
    logic::Game m_game;
    SimpleGameCreator creator;
    RendererList renderers;
    // The heads-up panel of a level with a level id, from the desktop's construction on.
    boost::shared_ptr<Interface> interface;
    void create_interface();
    bool started_fresh = false;
    bool pushed = false;
    // The start dialog waits for the level's first frame: the dialog keeps a picture of it.
    bool drawn_once = false;
    bool input_enabled = true;
    // Whether the scene is drawn with the heads-up interface.
    bool interface_drawn = true;
    // The level's saves told to the failed saves, and its end.
    DesktopSaves saves{session};
    DesktopLevelEnd level_end{*desktop, saves};
    core::ObjImagesCache obj_images;
    // The fouls and their ghosts (DesktopFouls.h).
    DesktopFouls fouls{*desktop, screen_system, session, m_game};
    void on_bad_click(const logic::GameAction& action);
    // The candlestick's standing tips under the mouse.
    DesktopTips tips{*desktop};
    // With the "Game.Targets" channel on: where on the screen the objects that complete the
    // listed task elements now stand (the first way of each, its actions ended by ',' and the
    // element by ';'), and the dynamic object of the list's closing action with the level's
    // items that open it, logged when they change; whole-program runs click there.
    void log_task_targets(float dt);
    std::string logged_task_targets;
    float task_targets_wait = 0;

    // The coins drawer add_renderer keeps; it lives with the desktop once made.
    boost::weak_ptr<BasicGameRenderer> coins_drawer;
    // Set first thing in the desktop's destructor.
    bool tearing_down = false;

    // The scene's lighting (DesktopLighting.h), made with the desktop.
    DesktopLighting lighting{*desktop};
    // Over the desktop's other controls: the topmost renderers.
    std::unique_ptr<UpperControl> upper_control;

    // Packets and their reactions.
    // The desktop's own reaction, after the bus has delivered the packet.
    void react(const logic::GameAction& action);
    // The packets' renderers and sounds.
    DesktopEffects effects{*desktop};
    // A taken object's prize, sound and effect.
    DesktopTake take{*desktop};
    // At level start: no object moves and no dialog has closed yet.
    void reset_packet_state() {
        moving_tutor_block = moving_tooltip_block = 0;
        modals.on_level_start();
    }
    int moving_tutor_block = 0;
    int moving_tooltip_block = 0;

    // The scene's tooltips: a tooltip renderer for every request, and the desktop's hover
    // tooltip with an object's title.
    DesktopTooltips tooltips{*desktop};

    boost::shared_ptr<GameScreenData> preloaded_data;

    // Dialogs, messages and mini-games over the level.
    DesktopModals modals{*desktop};

    // Restarts and level changes load through the level loading screen, which keeps the list
    // alive while it shows; the token tells its callback whether the desktop still exists.
    // The running level is left as it is until the new data have loaded: before_start then
    // clears what it must, and the new level starts. Data that do not load leave it running.
    boost::shared_ptr<ScreenDataRequests> request_list;
    boost::shared_ptr<char> alive = boost::make_shared<char>();
    void load_level(const boost::shared_ptr<LevelLaunchData>& info,
                    boost::function<void()> before_start);
    void on_level_data_loaded(const boost::shared_ptr<GameScreenData>& data,
                              const boost::function<void()>& before_start);
    void on_level_not_loaded(const GameScreenData& data, const std::string& reason);

    // Drawing.
    float last_draw_time = -std::numeric_limits<float>::infinity();
    // The scene with the heads-up interface shown or not, then the overlays.
    void draw(Sexy::Graphics& g, bool interface_visible);
    void draw_overlays(Sexy::Graphics& g);

    // Input, keys and camera.
    bool scroll_left = false;
    bool scroll_right = false;
    math::Point2<int> last_mouse;
    float cursor_speed = 0;
    bool auto_scroll = false;
    float auto_scroll_remaining = 0;

    bool is_cursor_visible() const {
        return screen_system && screen_system->cursor_manager().is_visible();
    }
    void on_select_press();
    void on_context_press();
    void click();
    bool on_key_press(const popcap::KeyPressEvent& key);
    void on_cheat_key(const popcap::KeyPressEvent& key);
    void update_cursor_speed(float dt);
    // The cursor the level asks for in this frame; the player's own one comes back while the
    // level does not play.
    void update_cursor(bool active);
    void restore_cursor();
    bool cursor_replaced = false;
    std::string replaced_cursor;
    std::string cursor_asked;
    void update_camera(bool playing, float dt);
    // The index of the difference picture under the mouse, -1 over neither.
    int difference_window() const;

    SavedLevelRecord saved_level(const std::string& path) {
        return SavedLevelRecord(level_info, m_game, fouls.blot(), path,
                                [this](io::IStream& in) { creator.load_game(in); });
    }
    bool load_autosave();
    // The level and the player's progress, committed on the worker; a failed save is told to
    // the failed saves, with this (waiting) as its retry. wait: the answer is whether both are
    // on the disk; otherwise false only when the save could not begin.
    bool save_autosave(bool wait = false);
    // Takes the level's restart point; a failure is told to the failed saves, with this as its
    // retry.
    bool take_restart_point();

    // The bonus fairy's arrivals, updated while the level plays.
    FairyScheduler fairies{desktop};
    // The level's ambient sounds on the level's clock: loaded at the level's start, told every
    // frame whether the level plays.
    AmbientSounds ambient{[this] { return m_game.time(); }};

    // The exits at the play area's edges of a level with a level id (DesktopLocations.cpp):
    // made with the desktop, updated while the level plays, asked for the cursor.
    boost::shared_ptr<ChangeLocationManager> change_location;
    void create_change_location();
    int change_location_cursor() const;

    // The tutor (DesktopTutor.cpp): made once the desktop is whole and updated every frame.
    // Declared last, so that its lessons and their tooltips go before the lighting and the
    // level they use.
    std::unique_ptr<DesktopTutor> tutor;

    // The level editor (DesktopInput.cpp routes its keys and presses). The dialog library is
    // declared first: the editor and its record go before the library is freed.
    EditorDialogLibrary editor_dialog;
    std::unique_ptr<LevelEditor> editor;
    void create_editor();
    // The editor's keys; false when the key is not the editor's.
    bool on_editor_key(const popcap::KeyPressEvent& key);
    // Whether an edit box of the desktop's window holds the keyboard focus.
    bool any_widget_focused() const;
    // The right press of edit mode: every dynamic object under the point steps to its next state.
    void switch_dyn_objs_at(const math::Point2<float>& point);
};

} // namespace tarvo::game::gui
