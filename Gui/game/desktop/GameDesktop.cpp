/*
 * Runs a level on screen, from loading its data to its autosave at teardown. GameDesktop is a thin
 * front; the game, the renderers, the interface and the level's end live in one shared Impl_
 * state. A load is queued behind a loading screen, and once the data is there start_level either
 * resumes the saved game or creates the level anew, and begin_level marks it started. From then on
 * calculate steps each frame and on_draw draws it. Several steps depend on their order, above all
 * in start_level, update and the destructor.
 */
#include "Gui/game/desktop/GameDesktop.h"

#include "Gui/game/desktop/GameDesktopImpl.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/FailedSaves.h"
#include "Core/ObjImagesCache.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/game/desktop/GameInterfaceByGameDesktop.h"
#include "Gui/game/saves/RestartPoint.h"
#include "Gui/game/saves/SavedLevelRecord.h"
#include "Gui/game/screen/GameScreenData.h"
#include "Gui/render/RendererList.h"
#include "Gui/render/TextFormat.h"
#include "Gui/scene/fouls/FoulBlot.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/scene/objects/ObjShape.h"
#include "Gui/scene/tasks/TaskElementContent.h"
#include "Gui/scene/tasks/TaskElementDrawingContent.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/GameAppBase.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/SimpleGameCreator.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/level/Plane.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/Mission.h"
#include "platform/os/BackgroundWork.h"
#include "platform/os/CodePage.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/CommonLoadingScreen.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"

#include <boost/make_shared.hpp>

#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<float> config_game_time_k("debug/@game_time_k", 1.0f);
popcap::ConfigValueReadOnly<bool>
    config_check_level_complete_ability("debug/@check_level_complete_ability", false);

popcap::ConfigValueReadOnly<int>
    config_separate_window_dark_alpha("draw/@dyn_obj_in_separate_window__dark_alpha", 150);
popcap::ConfigValueReadOnly<bool> config_draw_fps("debug/@draw_fps", false);
popcap::ConfigValueReadOnly<std::string> config_fps_out_pos("debug/@fps_out_pos", "0;0");
popcap::ConfigValueReadOnly<bool> config_draw_stats("debug/@draw_stats", false);
popcap::ConfigValueReadOnly<bool> config_draw_shapes("debug/@draw_shapes", false);
popcap::ConfigValueReadOnly<bool> config_draw_shapes_compound("debug/@draw_shapes_for_out_compound",
                                                              false);
popcap::ConfigValueReadOnly<bool> config_draw_shapes_cyclic("debug/@draw_shapes_for_out_cyclic",
                                                            false);
popcap::ConfigValueReadOnly<bool> config_draw_shapes_rects("debug/@draw_shapes_rects", false);
popcap::ConfigValueReadOnly<bool> config_draw_level_name("debug/@draw_level_name", false);
using popcap::config_debug_out;

// Stands for a time that is not set: start_time holds it before the level begins, and
// last_draw_time holds its negative, which fails the ">= 0" test in draw so that the first scene
// gets a step of 0.
const float infinity = std::numeric_limits<float>::infinity();

const char* const start_level_sound = "data/Sound/Game/start_level";

// The shape of an object the scene has no renderer for: nothing to hit.
class NoShape : public logic::Shape {
public:
    bool is_valid() const override { return false; }
    math::Rect box() const override { return math::Rect(); }
    math::Rect visible_box() const override { return math::Rect(); }
    bool contains(const math::Point2<float>&) const override { return false; }
    math::Point2<float> point(unsigned) const override { return math::Point2<float>(); }
    void reset() override {}
};

// "x;y" as a point; what does not read stays 0.
math::Point2<int> debug_overlay_point(const std::string& text) {
    // "12;34" gives (12, 34), and since any single character is taken as the separator, "12,34"
    // does too. With "12" alone the later reads fail and the result is (12, 0).
    math::Point2<int> p;
    std::istringstream in(text);
    char separator = 0;
    in >> p.x >> separator >> p.y;
    return in.fail() ? math::Point2<int>(p.x, 0) : p;
}

// The label at the point and the value as a whole number, ending where the widest text ends.
void draw_right_aligned(Sexy::Graphics& g, Sexy::Font& font, const math::Point2<int>& at,
                        const std::wstring& label, const std::wstring& widest, float value) {
    g.DrawString(label, at.x, at.y);
    // The fraction is cut off, not rounded: 59.9 shows as 59. If the widest text takes 80 pixels
    // and the number 20, the number starts 60 pixels right of the label's start, so its last digit
    // stays in place as the value grows.
    const std::wstring number = std::to_wstring(static_cast<long long>(value));
    g.DrawString(number, at.x + font.StringWidth(widest) - font.StringWidth(number), at.y);
}

} // namespace

// The result is not null: both an object without a renderer and a drawer that makes no shape give
// a NoShape, so a caller can ask for boxes and hits without a test.
boost::shared_ptr<logic::Shape> GameDesktop::Impl_::obj_shape_function(logic::MaterialObj& obj) {
    auto* renderer = dynamic_cast<ObjRenderer*>(renderers.find_renderer(&obj).get());
    if (!renderer) {
        soft_check("renderer");
        return boost::make_shared<NoShape>();
    }
    const boost::shared_ptr<logic::Shape> shape = renderer->obj_drawer().make_shape();
    return shape ? shape : boost::make_shared<NoShape>();
}

void GameDesktop::Impl_::dump_task_list_contours() {
    const boost::shared_ptr<logic::ObjsDataManager> objs = objs_data_manager();
    if (!objs)
        return;
    GameInterfaceByGameDesktop gi(desktop);
    const ObjPictureView view{gi, *objs, &obj_images};
    // The task list panel's pictures: its box and contour as they are until a skin sets them.
    const TaskElementDrawingContentParams panel;
    const int written =
        create_task_list_contours(m_game.level_marking_data(), view, panel.box, panel.contour);
    log_info_channel.record() << "The task list contours of " << level_info.path << ": " << written
                              << " pictures" << std::endl;
}

// True means the saved game is now the running level; on false start_level resets the game and
// creates the level afresh. The old renderers go first because the load replaces the objects they
// draw.
bool GameDesktop::Impl_::load_autosave() {
    const std::string path = session->level_save_path(level_info.id.level_id);
    if (path.empty())
        return false;
    // Put back after a failed load, so that the id used for the deletion below, and for the fresh
    // start that follows, is the one the load began with.
    const LevelLaunchData kept = level_info;
    renderers.clear();
    if (saved_level(path).load())
        return true;
    level_info = kept;
    // A saved game that did not read has been kept aside; the next start begins afresh.
    if (session->saved_game_exists(level_info.id.level_id))
        session->delete_saved_game(level_info.id.level_id);
    return false;
}

// With wait the result tells whether the save was written. Without it, true means just that the
// save was handed over, and the outcome comes later through the callback. A level that has no save
// path has its profiles saved instead.
bool GameDesktop::Impl_::save_autosave(bool wait) {
    const std::string path = session ? session->level_save_path(level_info.id.level_id) : "";
    if (path.empty()) {
        saves.save_profiles("with the saved game of", level_info.path);
        return true;
    }
    const std::string disk = os::resolve_path(path);
    // A retry waits for the write, so its result is the real outcome and not merely that the save
    // was queued.
    const std::function<bool()> retry = [this] { return save_autosave(true); };
    // Shared with the callback, which may run after this function has returned. It starts as
    // false, so a wait that ends without an answer counts as a failure.
    const auto answer = boost::make_shared<bool>(false);
    // Tells the callback whether this object still exists; the captured this must not be touched
    // once the token has expired.
    const boost::weak_ptr<char> token = alive;
    // The coins and items earned so far and the level's own state are one commit, written while
    // the next frames are shown; its answer comes on the main thread.
    auto told = [this, token, disk, answer, retry](bool saved) {
        *answer = saved;
        if (!token.expired()) {
            saves.saved_or_failed(disk, saved, retry);
            return;
        }
        // The level has gone, and what a retry would save with it: the failure is told all
        // the same.
        if (saved) {
            core::save_succeeded(disk);
        } else {
            core::save_failed(disk, nullptr);
            core::forget_failed_save(disk);
        }
    };
    SavedLevelRecord::Files game;
    if (!saved_level(path).files(&game) ||
        !save_level_with_profiles(*session, level_info.id.level_id, std::move(game),
                                  std::move(told))) {
        // The state could not be gathered or the write could not be handed over, so the failure is
        // reported from here.
        saves.saved_or_failed(disk, false, retry);
        return false;
    }
    if (wait)
        os::wait_for_background_work();
    return !wait || *answer;
}

// Judged by the pending stack, so screen changes still waiting to take effect already count. The
// desktop is on top when its parent is the control of the last screen; a desktop without a parent
// or a screen system is not.
bool GameDesktop::Impl_::is_on_top_screen() const {
    if (!screen_system)
        return false;
    const std::vector<screens::Screen*> stack = screen_system->pending_stack();
    if (stack.empty())
        return false;
    const auto* top = dynamic_cast<const popcap::BasicScreen*>(stack.back());
    return top && desktop->parent() && top->control() == desktop->parent();
}

void GameDesktop::Impl_::update() {
    // Both flags are taken once, before anything is stepped, so a pause or a new screen that comes
    // up during this frame does not stop it halfway. The end check leaves the pause out: a mission
    // that has ended is noticed in a paused game too.
    const bool playing = !m_game.is_paused() && is_on_top_screen();
    const bool end_check = level_info.has_level_id() && is_on_top_screen();
    const float dt = frame_step(screen_system ? screen_system->step_milliseconds() : 0);
    if (playing) {
        m_game.update(dt);
        // The panels ask for their cursor anew while the renderers update.
        if (interface)
            interface->set_cursor_request(-1);
        update_renderers(dt);
        update_cursor_speed(dt);
        // Play time goes to the campaign progress only for a level with an id, while its mission
        // runs, and in the same scaled seconds the game is stepped by.
        if (level_info.has_level_id() && mission_running())
            if (core::CampaignProgressBase* p = progress())
                p->add_play_time(dt);
        fairies.update();
        // Before the cursor: it shows the zone of this frame.
        if (change_location)
            change_location->update();
    }
    update_camera(playing, dt);
    update_cursor(playing);
    fouls.fade_cursor_with_bad_clicks(playing);
    fouls.update(playing, dt);
    if (playing) {
        tips.update();
        log_task_targets(dt);
    }
    ambient.update(playing);
    // Stepped whether or not the level plays, unlike the game and its renderers above, so the
    // level's end can go on over a paused game.
    level_end.update(dt);
    if (tutor)
        tutor->update(playing);
    // The framework updates only enabled controls; outside edit mode the hidden editor still
    // keeps the dynamic objects on their places and its lists fresh.
    if (editor && !editor->control().is_enabled())
        editor->control().on_update(dt);
    // The test is on the state and not on its change, so the call is repeated in each frame in
    // which these conditions still hold.
    if (end_check && m_game.mission() && m_game.mission()->state() != logic::Mission::playing)
        level_end.on_mission_end(m_game.mission()->state());
}

// A failure is reported together with a retry and does not keep the level from starting. The retry
// may run much later, so it asks again whether there is a session before using it.
bool GameDesktop::Impl_::take_restart_point() {
    const core::LevelId& id = level_info.id.level_id;
    const bool saved = save_restart_point(*session, id);
    saves.saved_or_failed(restart_point_path(*session, id), saved,
                          [this] { return session && take_restart_point(); });
    return saved;
}

// Marks the level as running. A level without an id has its interface controls hidden, plays no
// start sound and sends no level_action packet.
void GameDesktop::Impl_::begin_level() {
    desktop->set_enabled(true);
    if (!level_info.has_level_id() && interface)
        interface->set_controls_visible(false);
    if (level_info.has_level_id())
        popcap::play_sound(start_level_sound, false, false);
    // From here on draw shows the scene and autosave_if_running may save. It is set before the
    // dialog and the packet below, so whatever they set off finds a started level.
    started = true;
    start_time = m_game.time();
    post_start_dialog();
    if (level_info.has_level_id())
        send(logic::GameAction(
            logic::GamePacketType::level_action,
            boost::make_shared<logic::GameActionData_Value<core::LevelActionID>>(level_info.id)));
}

// The start dialog waits for three things: a fresh start rather than a resumed save, a desktop
// that was pushed, and a first drawing. It is tried from begin_level and again on each calculate.
// If the level begins before it was ever drawn, the first try does nothing and a later frame posts
// the dialog.
void GameDesktop::Impl_::post_start_dialog() {
    if (!started_fresh || !pushed || !drawn_once)
        return;
    const std::string& id = m_game.level_marking_data().start_dialog_id();
    if (!id.empty())
        process_game_action(logic::GameAction(
            logic::GamePacketType::start_dialog,
            boost::make_shared<logic::GameActionData_StartDialog>(id, boost::function<void()>())));
    // Cleared even when the level names no start dialog, so the tries in later frames end at the
    // first test.
    started_fresh = false;
}

// With started cleared, the scene is no longer drawn and autosave_if_running does nothing until
// begin_level runs again.
void GameDesktop::Impl_::reset() {
    m_game.reset();
    start_time = infinity;
    started = false;
    if (request_list)
        request_list->forget_users();
}

// Returns before the level is loaded: the data is queued, a loading screen is pushed, and the
// present level stays as it is until on_level_data_loaded is called. What must change just before
// the new start belongs in before_start.
void GameDesktop::Impl_::load_level(const boost::shared_ptr<LevelLaunchData>& info,
                                    boost::function<void()> before_start) {
    auto data = boost::make_shared<GameScreenData>(screen_system, info);
    if (!request_list)
        request_list = boost::make_shared<ScreenDataRequests>();
    request_list->enqueue(data);
    // The loading screen holds the list it reads; the desktop may go before it does.
    const boost::shared_ptr<ScreenDataRequests> requests = request_list;
    // The loading can finish after this object is gone; the callback then finds the token expired
    // and leaves this alone.
    const boost::weak_ptr<char> token = alive;
    auto loading = create_common_loading_screen("menu/LevelLoadingScreen", requests.get(), data,
                                                false, [this, token, requests, data, before_start] {
                                                    if (!token.expired())
                                                        on_level_data_loaded(data, before_start);
                                                });
    if (SessionControllerBase* controller = session_controller())
        controller->push_screen(loading);
}

void GameDesktop::Impl_::on_level_data_loaded(const boost::shared_ptr<GameScreenData>& data,
                                              const boost::function<void()>& before_start) {
    if (!data)
        return;
    if (request_list) {
        // The data is taken before anything of the running level is touched. If that throws, the
        // function returns without calling before_start, and the present level goes on unchanged.
        try {
            request_list->take(data);
        } catch (const std::exception& e) {
            on_level_not_loaded(*data, e.what());
            return;
        }
    }
    // Reached once the data has been taken, so a restart's reset or a change of level_info does
    // not happen for a level that failed to load.
    if (before_start)
        before_start();
    desktop->start_level(data);
}

void GameDesktop::Impl_::on_level_not_loaded(const GameScreenData& data,
                                             const std::string& reason) {
    log_error_channel.record() << "The level " << data.level_path() << " does not load, the level "
                               << level_info.path << " goes on: " << reason << std::endl;
    // Its author is told why; a player goes on playing.
    popcap::config_debug_cheating.sync();
    if (popcap::config_debug_cheating.value())
        show_damaged_level(data.level_info() ? data.level_info()->file_name : data.level_path(),
                           reason);
    // A restart from the level's complete screen closed that screen: it comes back.
    level_end.on_restart_not_loaded();
}

// The interface stays null for a level without an id and after a failed build, so code that uses
// it has to test the pointer first.
void GameDesktop::Impl_::create_interface() {
    if (!level_info.has_level_id())
        return;
    try {
        interface = boost::make_shared<Interface>(desktop, session);
    } catch (const std::exception& e) {
        // A skin that lacks what the panel requires leaves the level without it, playable.
        log_error_channel.record() << "The heads-up interface of " << level_info.path
                                   << " is not built: " << e.what() << std::endl;
        interface.reset();
    }
}

GameDesktop::GameDesktop(popcap::Control* parent, const GameScreenData& data)
    : popcap::Control(parent), m(std::make_unique<Impl_>(this, data)) {
    m->create_interface();
    m->fouls.init();
    m->create_change_location();
    // Made last, it lies over the desktop's other controls.
    m->upper_control = std::make_unique<UpperControl>(this);
    m->upper_control->set_draw_function([this](Sexy::Graphics& g) {
        // The deferred drawing is done here, on the control that lies above the others, and not in
        // the desktop's own on_draw, whose output the child controls cover.
        m->renderers.draw_deferred(g);
        // The level-complete effect lies over everything.
        m->level_end.draw(g);
    });
    // A desktop made without a parent does not enable its packets here.
    if (parent)
        m->packets.enable(true);
    m->tutor = std::make_unique<DesktopTutor>(*this);
    m->create_editor();
}

// The editor needs both the cheating switch and a registered factory; otherwise the pointer stays
// null and its users skip it.
void GameDesktop::Impl_::create_editor() {
    if (!popcap::config_debug_cheating.value() || !level_editor_factory())
        return;
    editor = level_editor_factory()(*desktop);
    if (!editor)
        return;
    popcap::Control& control = editor->control();
    // The factory may already have given the control a parent; it is added here only if not.
    if (!control.parent())
        desktop->add_child(&control);
    control.hide();
    control.disable();
    editor->set_dialog_library(&editor_dialog);
    editor_dialog.set_user_data(editor->dialog_record());
}

LevelEditor* GameDesktop::level_editor() const {
    return m->editor.get();
}

core::ObjsDataReader& GameDesktop::objs_data_reader() {
    return *m->objs_reader;
}

// The order matters: editor and tutor go first because they reach into the desktop, then the
// autosave, then the reset, and the renderers last.
GameDesktop::~GameDesktop() {
    m->tearing_down = true;
    // The editor's place renderers let go of its places while the desktop is whole.
    m->editor.reset();
    // The lessons' tooltips close while the level they light and pause is whole.
    m->tutor.reset();
    // Has to come before the reset, which clears started and would make autosave_if_running skip
    // the save.
    if (can_autosave())
        autosave_if_running();
    m->reset();
    // While the desktop is whole: a ghost gives the player control back as it goes.
    m->renderers.clear();
}

void GameDesktop::set_interface_drawn(bool drawn) {
    m->interface_drawn = drawn;
}

// A disabled desktop draws nothing and does not count as drawn, so the start dialog keeps waiting.
// The black fill covers the whole control before the scene goes over it.
void GameDesktop::on_draw(Sexy::Graphics* g) {
    if (!g || !is_enabled())
        return;
    const math::Dimensions2<int> d = dimensions();
    g->SetColor(Sexy::Color(0, 0, 0));
    g->FillRect(0, 0, d.width, d.height);
    m->draw(*g, m->interface_drawn);
    m->drawn_once = true;
}

// Draws from the back to the front: the edit mode's grey ground, the scene if the level has
// started, the editor, the cursor and the debug overlays. The interface_visible argument holds for
// this one drawing.
void GameDesktop::Impl_::draw(Sexy::Graphics& g, bool interface_visible) {
    if (m_game.edit_mode() == 1) {
        g.SetColor(Sexy::Color(200, 200, 200));
        g.FillRect(0, 0, logic::config_screen_lx.value(), logic::config_screen_ly.value());
    }
    if (started) {
        SceneDrawPass pass;
        pass.paused = m_game.is_paused();
        pass.edit_mode = m_game.edit_mode() == 1;
        if (editor)
            pass.editor_lowest_layer = editor->lowest_layer();
        pass.separate_window_object =
            boost::static_pointer_cast<logic::MaterialObj>(m_game.dyn_obj_in_separate_window());
        const math::Dimensions2<int> d = desktop->dimensions();
        pass.veil_area = Sexy::Rect(0, 0, d.width, d.height);
        pass.veil_alpha = config_separate_window_dark_alpha.value();
        // Game seconds since the previous scene drawing, none at the first.
        const float game_dt = last_draw_time >= 0 ? m_game.time() - last_draw_time : 0.0f;
        // Seconds of the screen system's step without the debug/@game_time_k factor that
        // frame_step applies: a 20 ms step gives 0.02 at any game speed. The interface gets both
        // this and the game's own step.
        const float frame_dt =
            float(double(screen_system ? screen_system->step_milliseconds() : 0) / 1000.0);
        // The interface's own visibility is remembered and put back after the scene, so drawing
        // without the interface does not leave it hidden for the code that asks later.
        const bool interface_was_visible = interface && interface->visible();
        if (interface) {
            interface->set_visible(interface_visible);
            pass.interface = [this, game_dt, frame_dt](Sexy::Graphics& graphics) {
                interface->draw(graphics, game_dt, frame_dt);
            };
        }
        pass.blot = [this](Sexy::Graphics& graphics) { fouls.blot().draw(graphics); };
        pass.lighting = lighting.pass();
        renderers.draw_scene(g, pass);
        if (interface)
            interface->set_visible(interface_was_visible);
    }
    if (editor)
        editor->draw(g);
    if (is_cursor_visible())
        desktop->draw_twin_cursor(&g);
    draw_overlays(g);
    // Set after the scene has used the old value. With game times 12.00 and 12.02 at two drawings,
    // the second one gets a step of 0.02.
    last_draw_time = m_game.time();
}

// With all the debug switches off it returns before looking up the font. Without a skin, or a skin
// font named "DebugFont", no overlay is drawn at all.
void GameDesktop::Impl_::draw_overlays(Sexy::Graphics& g) {
    const bool fps = config_draw_fps.value(), stats = config_draw_stats.value();
    const bool name = config_draw_level_name.value(), debug_out = config_debug_out.value();
    const bool shapes = config_draw_shapes.value() || config_draw_shapes_compound.value() ||
                        config_draw_shapes_cyclic.value() || config_draw_shapes_rects.value();
    if (!fps && !stats && !name && !debug_out && !shapes)
        return;
    popcap::Skin* language = popcap::skin();
    Sexy::Font* font = language ? language->find_font("DebugFont") : nullptr;
    if (!font)
        return;
    g.SetFont(font);
    g.SetColor(Sexy::Color(255, 255, 255));
    if (fps) {
        const math::Point2<int> at = debug_overlay_point(config_fps_out_pos.value());
        GameAppBase* app = get_app();
        draw_right_aligned(g, *font, at, L"Fps:", L"Fps: 999", app ? app->fps() : 0.0f);
        draw_right_aligned(g, *font, math::Point2<int>(at.x, at.y + font->GetHeight()), L"fps_min:",
                           L"fps_min: 999", app ? app->frame_time() : 0.0f);
    }
    if (stats) {
        g.DrawString(L"Lifes: " + std::to_wstring(m_game.lifes()), 30, 100);
        g.DrawString(L"Points: " + std::to_wstring(m_game.points()), 30, 120);
    }
    // The hit shapes are drawn by the object renderers' shapes once the scene has them.
    if (name)
        g.DrawString(os::cp1251_to_wide(level_info.file_name), 0, 20);
    if (debug_out) {
        try {
            draw_screen_data_debug(&g);
        } catch (const std::logic_error&) {
            // No preloader runs (a desktop outside the application): no job list to show.
        }
        // Set again because the drawing above works on the same graphics and may leave another
        // font or colour behind.
        g.SetFont(font);
        g.SetColor(Sexy::Color(255, 255, 255));
        g.DrawString(L"bad_clicks.error = " +
                         os::cp1251_to_wide(float_to_text_2(m_game.bad_clicks().level())),
                     0, 160);
    }
}

// Kept in the shared state as well as passed on, so it is remembered for a level that has no
// interface.
void GameDesktop::set_menu_callback(const boost::function<void()>& callback) {
    m->menu_callback = callback;
    if (m->interface)
        m->interface->set_menu_callback(callback);
}

void GameDesktop::set_pause_callback(const boost::function<void()>& callback) {
    m->pause_callback = callback;
}

void GameDesktop::set_level_complete_callback(const boost::function<void()>& callback) {
    m->level_end.set_level_complete_callback(callback);
}

void GameDesktop::set_level_failed_callback(const boost::function<void()>& callback) {
    m->level_end.set_level_failed_callback(callback);
}

void GameDesktop::set_finish_callback(const boost::function<void()>& callback) {
    m->level_end.set_finish_callback(callback);
}

// Goes to the interface alone; a level without one does not keep it.
void GameDesktop::set_campaign_callback(const boost::function<void()>& callback) {
    if (m->interface)
        m->interface->set_campaign_callback(callback);
}

// Builds the level from loaded data in a fixed order: what is left of the previous level is
// cleared, the catalogue and images are put in, the saved game is tried, and a fresh level is
// created if that gives nothing. After that come the parts that need a built level, and then its
// start.
void GameDesktop::start_level(GameScreenData& data) {
    // Data kept from another load must not be read while this level is built; the overload taking
    // a shared pointer stores the same object first, so its data stays.
    if (m->preloaded_data.get() != &data)
        m->preloaded_data.reset();
    m->renderers.clear();
    m->fouls.ghosts().clear();
    m->input_enabled = true;
    m->reset_packet_state();
    m->scroll_left = m->scroll_right = false;
    m->cursor_speed = 0;
    m->last_draw_time = -infinity;
    m->auto_scroll = false;
    m->auto_scroll_remaining = 0;
    m->level_end.clear();
    m->fouls.end_cursor_hide(true);
    // The level's catalogue as the preloader prepared it, and the resources it loaded.
    if (const auto& reader = data.prepared_data().reader) {
        // The reader and the catalogue come as a pair from the preloader. Without them the
        // catalogue is dropped, while the reader in use stays.
        m->objs_reader = reader;
        m->objs_manager = data.prepared_data().objs_data;
    } else {
        m->objs_manager.reset();
    }
    m->obj_images.clear();
    m->obj_images.add_all(data.cache());
    const core::LevelId& id = m->level_info.id.level_id;
    // What a cut-short end or restart left is finished before the saved game is looked for.
    if (m->session && has_level_id())
        finish_restart_points(*m->session);
    bool loaded = false;
    // A saved game is resumed only with a session, a level id and an edit mode other than 1. The
    // game is emptied before the load, and once more if the load fails, so that create_game does
    // not build on a half-read level.
    if (m->session && m->m_game.edit_mode() != 1 && has_level_id() &&
        m->session->saved_game_exists(id)) {
        m->m_game.reset();
        loaded = m->load_autosave();
        if (!loaded)
            m->m_game.reset();
    }
    if (!loaded) {
        // Taken before the level is created, and only on a fresh start; a level resumed from its
        // autosave takes no new restart point.
        if (m->session && has_level_id())
            m->take_restart_point();
        m->creator.create_game();
        m->fouls.reset();
    }
    m->attach_precompute_data(data);
    m->lighting.set_level_darkening(m->level_info.path);
    if (task_list_contours_switch())
        m->dump_task_list_contours();
    // Has to be set before begin_level, whose post_start_dialog reads it. A resumed game leaves it
    // false and so does not show its start dialog again.
    m->started_fresh = !loaded;
    m->send(logic::GameAction(logic::GamePacketType::level_started));
    m->begin_level();
    // Last: the level's own random draws at its start come first, whatever its sounds draw.
    m->ambient.load(m->m_game.level_marking_data().ambient_sounds);
}

// The pointer is stored first, which keeps the data alive for the whole build and lets the other
// overload recognise it as its own.
void GameDesktop::start_level(const boost::shared_ptr<GameScreenData>& data) {
    if (!data)
        return;
    // The game creator and the drawers read the data while the level is built.
    m->preloaded_data = data;
    start_level(*data);
}

// Loads the running level once more. The panels, the game and the restart point are touched in the
// callback, when the new data is in hand, so a failed load leaves the level playable. A restart
// point that cannot be restored is logged and the level restarts all the same.
void GameDesktop::restart_level() {
    m->load_level(boost::make_shared<LevelLaunchData>(m->level_info), [this] {
        if (m->interface)
            m->interface->reset_task_panels();
        m->reset();
        if (m->session && has_level_id() &&
            restore_restart_point(*m->session, m->level_info.id.level_id) == RestartRestore::failed)
            log_error_channel.record() << "The level " << m->level_info.path
                                       << " restarts without its restart point" << std::endl;
    });
}

// Nothing happens for a null info or for the level already running. Requests still queued are
// dropped first. The info is copied, so later changes by the caller do not matter, and level_info
// takes the new value only once the load has succeeded.
void GameDesktop::change_level(const boost::shared_ptr<LevelLaunchData>& info) {
    if (!info || info->same_path(m->level_info))
        return;
    if (m->request_list)
        m->request_list->clear();
    const LevelLaunchData next = *info;
    m->load_level(boost::make_shared<LevelLaunchData>(next),
                  [this, next] { m->level_info = next; });
}

void GameDesktop::set_level_info(const LevelLaunchData& info) {
    m->level_info = info;
}

void GameDesktop::reset() {
    m->reset();
}

// Does nothing before the start or after the mission's end. The edit mode is not looked at here;
// the destructor asks can_autosave for that first.
void GameDesktop::autosave_if_running() {
    if (m->started && m->mission_running())
        m->save_autosave();
}

void GameDesktop::disconnect_packets() {
    m->packets.disconnect_all();
}

bool GameDesktop::check_level_complete_ability() {
    return config_check_level_complete_ability.value();
}

// Undoes only the pause made by on_deactivated, so a game paused for another reason is not resumed
// by coming back to the desktop.
void GameDesktop::on_activated() {
    if (m->deactivation_paused) {
        m->m_game.resume();
        m->deactivation_paused = false;
    }
}

void GameDesktop::on_deactivated() {
    m->fouls.release();
    m->restore_cursor();
    // The flag keeps a second deactivation from pausing again, so each such pause is matched by
    // one resume. A level without an id goes on unpaused.
    if (m->level_info.has_level_id() && !m->deactivation_paused) {
        m->m_game.pause();
        m->deactivation_paused = true;
    }
}

void GameDesktop::set_pushed() {
    m->pushed = true;
}

void GameDesktop::post_start_dialog() {
    m->post_start_dialog();
}

void GameDesktop::pause() {
    m->m_game.pause();
}

void GameDesktop::resume() {
    m->m_game.resume();
}

bool GameDesktop::is_paused() const {
    return m->m_game.is_paused();
}

// The frame's entry point. A disabled desktop is not stepped, but the start dialog is still tried
// and the cursor hiding still gets its chance to end.
void GameDesktop::calculate() {
    if (is_enabled())
        m->update();
    m->post_start_dialog();
    m->fouls.end_cursor_hide();
}

ScreenSystem* GameDesktop::screen_system() const {
    return m->screen_system;
}

// Gives the stored pointer itself and not a copy, so a caller can replace or release the data
// through it.
boost::shared_ptr<GameScreenData>& GameDesktop::preloaded_data() {
    return m->preloaded_data;
}

RendererList& GameDesktop::renderers() {
    return m->renderers;
}

void GameDesktop::update_renderers(float dt) {
    m->update_renderers(dt);
}

core::Session* GameDesktop::session() const {
    return m->session;
}

logic::Game& GameDesktop::game() {
    return m->m_game;
}

float GameDesktop::game_time() const {
    return m->m_game.time();
}

const LevelLaunchData& GameDesktop::level_info() const {
    return m->level_info;
}

const core::LevelActionID& GameDesktop::level_action_id() const {
    return m->level_info.id;
}

bool GameDesktop::has_level_id() const {
    return m->level_info.has_level_id();
}

bool GameDesktop::can_autosave() const {
    return has_level_id() && m->m_game.edit_mode() != 1;
}

bool GameDesktop::is_started() const {
    return m->started;
}

bool GameDesktop::input_enabled() const {
    return m->input_enabled;
}

void GameDesktop::set_input_enabled(bool enabled) {
    m->input_enabled = enabled;
}

const GameDesktop::BonusTable& GameDesktop::bonus_table() const {
    return m->level_end.bonus_table();
}

int GameDesktop::result_rank() const {
    return m->level_end.result_rank();
}

void GameDesktop::force_complete() {
    m->level_end.force_complete();
}

GameDesktop::Rect GameDesktop::rect() const {
    const math::Point2<int> p = position();
    const math::Dimensions2<int> d = dimensions();
    // Right and bottom are the edges just past the area: a position of (10, 20) and a size of 800
    // by 600 give 10, 20, 810, 620.
    return Rect{p.x, p.y, p.x + d.width, p.y + d.height};
}

GameDesktop::Rect GameDesktop::play_area() const {
    if (!m->interface)
        return rect();
    const math::RectI panel = m->interface->background_rect();
    return play_area_without(rect(), Rect{panel.left, panel.top, panel.right, panel.bottom});
}

// Cuts the panel off the side of the area it lies along. With an area of 0, 0, 800, 600, a panel
// of 0, 500, 800, 600 spans the width and covers the bottom edge, so the bottom becomes 500. A
// panel that spans neither the width nor the height, such as one in a corner, cuts nothing.
GameDesktop::Rect GameDesktop::play_area_without(const Rect& area, const Rect& panel) {
    Rect r = area;
    if (panel.left <= r.left && panel.right >= r.right) {
        if (panel.top <= r.top && r.top < panel.bottom)
            r.top = panel.bottom;
        if (panel.top < r.bottom && r.bottom <= panel.bottom)
            r.bottom = panel.top;
    }
    // The same for a panel along the left or right side, tested against the area as cut so far: a
    // panel of 0, 0, 150, 600 moves the left edge from 0 to 150.
    if (panel.top <= r.top && panel.bottom >= r.bottom) {
        if (panel.left <= r.left && r.left < panel.right)
            r.left = panel.right;
        if (panel.left < r.right && r.right <= panel.right)
            r.right = panel.left;
    }
    return r;
}

// Milliseconds to game seconds, scaled by debug/@game_time_k: 20 ms give 0.02 at the default of 1
// and 0.04 at 2. The division is done in double, since whole numbers would turn any step under a
// second into 0.
float GameDesktop::frame_step(std::uint64_t step_ms) {
    return float(double(step_ms) / 1000.0 * double(config_game_time_k.value()));
}

} // namespace tarvo::game::gui
