/*
 * Runs one level inside a control: calculate() advances the game, its renderers, the camera and
 * the fouls, on_draw() paints the scene, and the mission's state decides when the level ends. The
 * work sits in Impl_, whose game, level_info and end flags are shared by updating, drawing and
 * saving. start_level() reads the saved game or builds the level afresh after taking a restart
 * point; load_level() first prepares the data behind a loading screen. Callbacks given to the
 * loading screen, the level-complete screen and the background save test a weak token of alive
 * before they touch the desktop.
 */
#include "Gui/game/GameDesktop.h"

#include "Gui/game/GameDesktopImpl.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/ObjImagesCache.h"
#include "Core/PlayResults.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/game/GameInterfaceByGameDesktop.h"
#include "Gui/game/GameScreenData.h"
#include "Gui/game/RestartPoint.h"
#include "Gui/game/SavedLevelRecord.h"
#include "Gui/game/ScalingGameScreen.h"
#include "Gui/render/RendererList.h"
#include "Gui/render/TextFormat.h"
#include "Gui/scene/FoulBlot.h"
#include "Gui/scene/ObjDrawer.h"
#include "Gui/scene/ObjRenderer.h"
#include "Gui/scene/ObjShape.h"
#include "Gui/scene/TaskElementContent.h"
#include "Gui/scene/TaskElementDrawingContent.h"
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
#include "logic/modes/PlayParams.h"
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
#include "popcap/ChangeScreenEffect.h"
#include "popcap/CommonLoadingScreen.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "support/RandomSounds.h"

#include <boost/make_shared.hpp>

#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tarvo::game::gui {

namespace {

// Scales the seconds that frame_step() hands to the game: 2.0 makes it run twice as fast.
popcap::ConfigValueReadOnly<float> config_game_time_k("debug/@game_time_k", 1.0f);
// When set, a completed level is left as soon as it is paid, with no wait for effects, no dialog,
// no complete screen and no shrinking scene.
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

// Stands for a time that is not there: start_time holds it until the level begins, and its
// negative marks that no scene was drawn and no ghost was hit yet.
const float infinity = std::numeric_limits<float>::infinity();

const char* const start_level_sound = "data/Sound/Game/start_level";
const char* const level_complete_sound = "data/Sound/Game/game_level_complete";
const char* const level_complete_effect = "data/Gui/Game/LevelCompleteEffect/animation.a3d";
const char* const bonus_titles_node = "menu/LevelCompleteScreen/table_bonuses/";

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
    // The separator is read but not compared with ';'. A read that fails part way keeps the x it
    // got: "40;12" gives (40, 12), while "40" and "40;b" both give (40, 0).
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
    // The cast drops the fraction, so 59.9 is drawn as 59.
    const std::wstring number = std::to_wstring(static_cast<long long>(value));
    // With a widest text of 80 pixels and a number of 20, the number starts 60 to the right of
    // at.x and ends at at.x + 80. Its right end thus stays put while the count of digits changes.
    g.DrawString(number, at.x + font.StringWidth(widest) - font.StringWidth(number), at.y);
}

std::wstring bonus_title(const std::string& key) {
    popcap::Skin* language = popcap::skin();
    // Without a skin the title is empty, and the bonus still gets its row and its prize.
    return language ? language->text(bonus_titles_node + key) : std::wstring();
}

} // namespace

// Finds the object's renderer in the scene and asks its drawer for the shape the object is hit by.
// The answer is never null: an object without a renderer, or with a drawer that makes no shape,
// gets a NoShape, so callers need not test for one.
boost::shared_ptr<logic::Shape> GameDesktop::Impl_::obj_shape_function(logic::MaterialObj& obj) {
    auto* renderer = dynamic_cast<ObjRenderer*>(renderers.find_renderer(&obj).get());
    if (!renderer) {
        soft_check("renderer");
        return boost::make_shared<NoShape>();
    }
    const boost::shared_ptr<logic::Shape> shape = renderer->obj_drawer().make_shape();
    return shape ? shape : boost::make_shared<NoShape>();
}

// Runs from start_level() when task_list_contours_switch() is on, after the game has been read or
// created, because it works from the level's marking data.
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

// Reads the level's saved game into m_game and tells whether it was read. The session must exist.
// start_level() checks that, resets the game before the call, and resets it again after a failure
// so that the new level is created in an empty game.
bool GameDesktop::Impl_::load_autosave() {
    const std::string path = session->level_save_path(level_info.id.level_id);
    if (path.empty())
        return false;
    // Copied because a failed load must leave level_info as it was: the steps after it take the
    // level id from there to find the saved game to delete.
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

// Saves the level and the profiles together. With wait false, true only means that the save was
// handed over, and the outcome reaches told() later. With wait true the call blocks for the
// background work and returns the real outcome, which is what a retry needs.
bool GameDesktop::Impl_::save_autosave(bool wait) {
    const std::string path = session ? session->level_save_path(level_info.id.level_id) : "";
    // Without a session or a path for this level there is no saved game to write, so the profiles
    // are saved alone.
    if (path.empty()) {
        save_profiles("with the saved game of");
        return true;
    }
    const std::string disk = os::resolve_path(path);
    const std::function<bool()> retry = [this] { return save_autosave(true); };
    // Shared with told(), which may run long after this call has returned.
    const auto answer = boost::make_shared<bool>(false);
    const boost::weak_ptr<char> token = alive;
    // The coins and items earned so far and the level's own state are one commit, written while
    // the next frames are shown; its answer comes on the main thread.
    auto told = [this, token, disk, answer, retry](bool saved) {
        *answer = saved;
        if (!token.expired()) {
            saved_or_failed(disk, saved, retry);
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
    // The files are collected first, and a failure there stops the condition before anything is
    // handed to the background. Either failure is reported at once, with the same retry.
    SavedLevelRecord::Files game;
    if (!saved_level(path).files(&game) ||
        !save_level_with_profiles(*session, level_info.id.level_id, std::move(game),
                                  std::move(told))) {
        saved_or_failed(disk, false, retry);
        return false;
    }
    if (wait)
        os::wait_for_background_work();
    // The answer starts as false, so a wait that ends without told() having run counts as a failed
    // save.
    return !wait || *answer;
}

// True when the last screen of the pending stack holds the desktop's parent control. Another
// screen pushed over the level makes it false, as do an empty stack, a desktop without a parent
// and a missing screen system.
bool GameDesktop::Impl_::is_on_top_screen() const {
    if (!screen_system)
        return false;
    const std::vector<screens::Screen*> stack = screen_system->pending_stack();
    if (stack.empty())
        return false;
    const auto* top = dynamic_cast<const popcap::BasicScreen*>(stack.back());
    return top && desktop->parent() && top->control() == desktop->parent();
}

// Advances one frame. The game moves before its renderers, and the cursor is chosen after both, so
// it reflects this frame's state. The mission's end is looked at last.
void GameDesktop::Impl_::update() {
    // Under a pause or another screen the game, its renderers and the play time stand still. The
    // camera, cursor, fouls, ambient sounds and tutor are still called and told so through this
    // flag.
    const bool playing = !m_game.is_paused() && is_on_top_screen();
    // Leaves the pause out on purpose: on_level_end() pauses the game itself and must go on being
    // called in the following frames to reach the end screen.
    const bool end_check = level_info.has_level_id() && is_on_top_screen();
    const float dt = frame_step(screen_system ? screen_system->step_milliseconds() : 0);
    if (playing) {
        m_game.update(dt);
        // The panels ask for their cursor anew while the renderers update.
        if (interface)
            interface->set_cursor_request(-1);
        update_renderers(dt);
        update_cursor_speed(dt);
        // Play time counts only for a level with an id and while its mission runs, so the frames
        // after the end add nothing to it.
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
    fade_cursor_with_bad_clicks(playing);
    update_fouls(playing, dt);
    if (playing) {
        update_tips();
        log_task_targets(dt);
    }
    ambient.update(playing);
    update_level_complete_effect(dt);
    if (tutor)
        tutor->update(playing);
    // The framework updates only enabled controls; outside edit mode the hidden editor still
    // keeps the dynamic objects on their places and its lists fresh.
    if (editor && !editor->control().is_enabled())
        editor->control().on_update(dt);
    if (end_check && m_game.mission() && m_game.mission()->state() != logic::Mission::playing)
        on_level_end(m_game.mission()->state());
}

// Called in every frame in which the ended level is on top, so each step guards itself:
// completion_done for the payment and saving, end_paused for the pause, end_dialog_posted for the
// dialog, end_screen_shown for the screen and failure_done for a failure. A step that cannot run
// yet is simply tried again in a later frame.
void GameDesktop::Impl_::on_level_end(std::int32_t state) {
    if (state == logic::Mission::complete) {
        if (!completion_done)
            complete_level();
        if (config_check_level_complete_ability.value()) {
            finish_level();
            return;
        }
        // Must come before the pause below: update() leaves the renderers of a paused game alone,
        // so effects still running would not come to their end.
        if (!is_level_end_ready())
            return;
        if (!end_paused) {
            // end_paused records that this pause belongs to the level's end, so that
            // clear_level_end() lifts it and no other.
            m_game.pause();
            end_paused = true;
        }
        if (!end_dialog_posted && !m_game.level_marking_data().complete_dialog_id().empty() &&
            is_on_top_screen()) {
            process_game_action(logic::GameAction(
                logic::GamePacketType::start_dialog,
                boost::make_shared<logic::GameActionData_StartDialog>(
                    m_game.level_marking_data().complete_dialog_id(), boost::function<void()>())));
            end_dialog_posted = true;
        }
        if (!blocking_animation)
            start_level_complete_effect();
        // No animation means that none could be had, and that counts as finished, so a skin
        // without the effect does not hold up the end.
        const bool effect_done = !blocking_animation || blocking_animation->is_finished();
        // If the dialog posted above opened a screen over the desktop, the top-screen test holds
        // the complete screen back until that one has closed.
        if (!end_screen_shown && is_on_top_screen() && effect_done) {
            end_screen_shown = true;
            lib::play_sound_rand(level_complete_sound);
            if (level_complete_screen_enabled())
                show_level_complete_screen();
            else
                finish_level();
        }
        return;
    }
    // A ghost in flight delays the failure: the last foul's ghost is seen and kicked first.
    if (state == logic::Mission::failed && !failure_done && !any_ghost_alive()) {
        if (core::CampaignPlayer* p = player()) {
            p->set_carry_over(false);
            core::CampaignModeRecord& record = p->mode_record(p->game_mode());
            record.first = record.second = record.third = 0;
            record.first_flag = false;
        }
        if (level_failed_callback)
            level_failed_callback();
        failure_done = true;
        // The level begins again as it began: the restart point first, then the profiles. The
        // restore replaces the campaign player the level's logic reads, so the failed level is
        // emptied before it.
        if (session && level_info.has_level_id()) {
            reset();
            restore_restart_point(*session, level_info.id.level_id);
        }
        save_profiles("at the failed level");
    }
}

// Runs once, in the first frame that finds the mission complete, and pays and saves before any
// effect or screen. The order matters: the completion callback, the last coins, the score before
// bonuses, the prize and bonuses, then the final score for the result and the commit. A bonus paid
// after the commit would show on the screen and be absent from the saved result.
void GameDesktop::Impl_::complete_level() {
    completion_done = true;
    // The files the end changes are kept first, so that a cut-short end is undone or finished.
    const bool recorded = session && level_info.has_level_id();
    // False both for a level that is not recorded and for one whose files could not be kept;
    // recorded tells the two apart further down.
    const bool kept = recorded && begin_level_end(*session, level_info.id.level_id);
    // Without the kept files the saved game must outlive the completion callback's delete.
    const std::string save_path =
        recorded && !kept ? os::resolve_path(session->level_save_path(level_info.id.level_id))
                          : std::string();
    std::string saved_game;
    const bool had_saved_game = !save_path.empty() && os::path_exists(save_path) &&
                                os::read_whole_file(save_path, &saved_game);
    if (level_complete_callback)
        level_complete_callback();
    // The coins of the last takes still on their way are paid now: the level's score, its
    // bonuses, the total shown and the record are then one sum.
    send(logic::GameAction(logic::GamePacketType::level_complete));
    core::CampaignPlayer* p = player();
    core::CampaignProgressBase* pr = progress();
    // Only game mode 0 carries lives and points over from a completed level.
    if (p && p->game_mode() == 0) {
        p->set_carry_over(true);
        p->set_carried_values(m_game.lifes(), m_game.points());
    }
    // Read between the last coins and the first bonus, because the complete screen gets this score
    // and the bonus rows separately. With a prize of 100 and a good-clicks bonus of 50 the table
    // holds a row of 100 and one of 50, and neither is part of this value.
    score_before_bonuses = pr ? pr->score(logic::score_kind_level) : 0;
    bonus_table.clear();
    const std::int32_t prize = m_game.level_marking_data().prize;
    // The level's own prize gets its row even at 0, unlike the two bonuses below, which are listed
    // only when they are not 0.
    bonus_table.push_back({bonus_title("level_complete"), prize});
    if (pr)
        pr->inc_score(prize, core::score_event_level_complete);

    // The packet carries an empty answer that its receivers fill in. The prize is read from the
    // same shared object straight after send(), which relies on the packet being handled before
    // send() returns. The tips bonus below works the same way.
    auto good_clicks = boost::make_shared<logic::GameActionData_BonusGoodClicks>();
    send(logic::GameAction(logic::GamePacketType::bonus_good_clicks, good_clicks));
    if (good_clicks->prize != 0) {
        bonus_table.push_back({bonus_title("BonusGoodClicks"), good_clicks->prize});
        if (pr)
            pr->inc_score(good_clicks->prize, core::score_event_good_clicks);
    }
    auto without_tips = boost::make_shared<logic::GameActionData_BonusWithoutTips>();
    send(logic::GameAction(logic::GamePacketType::bonus_without_tips, without_tips));
    if (without_tips->prize != 0) {
        bonus_table.push_back({bonus_title("BonusWithoutTips"), without_tips->prize});
        if (pr)
            pr->inc_score(without_tips->prize, core::score_event_without_tips);
    }

    if (session) {
        const boost::shared_ptr<core::Profile> profile = session->current_profile();
        const std::string name = profile ? profile->name() : std::string();
        const std::int32_t score = pr ? pr->score(logic::score_kind_level) : 0;
        auto result = boost::make_shared<core::ScoreLevelResult>(StrDup(name.c_str()),
                                                                 level_info.id.level_id, score);
        // A level that is not recorded has nothing to commit and counts as done, so it does not
        // reach the restore below as a failure.
        const bool commit = !recorded || commit_level_end(kept, result);
        // Written back only when the saved game was there, was read and is gone by now; a file
        // still in place is left as it is.
        if (!commit && had_saved_game && !os::path_exists(save_path))
            os::write_file_safely(save_path, saved_game.data(), saved_game.size());
        // The retry holds the result itself, so a later attempt saves the same name and score
        // instead of working them out again.
        if (recorded)
            saved_or_failed(level_end_result_path(*session, level_info.id.level_id), commit,
                            [this, result] { return retry_level_end(result); });
        core::ResultsManager& results = session->results_manager();
        const unsigned position = results.level_position(result);
        // Positions count from 0 and ranks from 1: position 0 becomes rank 1 and position 4 rank
        // 5. That leaves rank 0 free to mean that the result has no place in the table.
        result_rank = position == core::ResultsManager::no_position ? 0 : int(position) + 1;
        // Closes what begin_level_end() opened, and comes last because the commit above depends on
        // the kept files.
        if (kept)
            finish_level_end(*session, level_info.id.level_id);
    }
}

// Needs a begin_level_end() that succeeded: with kept false it only logs and returns false, and
// neither the profiles nor the results are touched. The first attempt and the retry both come
// through here, so they commit in the same order.
bool GameDesktop::Impl_::commit_level_end(bool kept,
                                          const boost::shared_ptr<core::ScoreLevelResult>& result) {
    // The profiles' save commits the end; the result follows it, kept until it is in.
    if (!kept || !keep_level_end_result(*session, level_info.id.level_id,
                                        result->player_name().str(), result->score())) {
        log_error_channel.record()
            << "The end of the level " << level_info.path << " is not saved" << std::endl;
        return false;
    }
    save_profiles("at the end of the level");
    session->results_manager().add_level_result(result);
    return true;
}

// Repeats the saving of the end from its first step, keeping the files anew. The prize and bonuses
// are not paid again, since that happens only in complete_level().
bool GameDesktop::Impl_::retry_level_end(const boost::shared_ptr<core::ScoreLevelResult>& result) {
    if (!session)
        return false;
    const core::LevelId& id = level_info.id.level_id;
    const bool kept = begin_level_end(*session, id);
    const bool commit = commit_level_end(kept, result);
    if (kept)
        finish_level_end(*session, id);
    return commit;
}

// Records the state this level can begin again from. start_level() calls it before the game is
// created and only when no saved game was read, so a level continued from a save keeps its earlier
// point. The session must exist; the retry tests for it, as it runs later.
bool GameDesktop::Impl_::take_restart_point() {
    const core::LevelId& id = level_info.id.level_id;
    const bool saved = save_restart_point(*session, id);
    saved_or_failed(restart_point_path(*session, id), saved,
                    [this] { return session && take_restart_point(); });
    return saved;
}

void GameDesktop::Impl_::show_level_complete_screen() {
    SessionControllerBase* controller = session_controller();
    if (!controller) {
        finish_level();
        return;
    }
    // The screen closes itself through the desktop: its pop, then the level's finish. The
    // token keeps a click that outlives the desktop harmless.
    const boost::weak_ptr<char> token = alive;
    auto screen = LevelCompleteScreen::create(screen_system, level_info.id, [this, token] {
        if (token.expired())
            return;
        // Leaving takes two pops: this one removes the complete screen, and the one in
        // finish_level() removes the screen beneath it.
        if (SessionControllerBase* c = session_controller())
            c->pop_screen();
        finish_level();
    });
    screen->set_desktop([d = desktop, token] {
        if (!token.expired())
            d->restart_level();
    });
    // The screen gets its own picture of the end here: the table, the score before the bonuses,
    // then the score after them with the rank. All of it must be set before the push below.
    screen->set_bonus_table(bonus_table);
    screen->set_level_score(score_before_bonuses);
    screen->set_result(progress() ? progress()->score(logic::score_kind_level) : 0, result_rank);
    log_info_channel.record() << "The level-complete screen of " << level_info.path << std::endl;
    controller->push_modal_screen(screen);
}

// Asks the level whether its effects are done. The value starts as true and travels with the
// packet, so one receiver with an unfinished effect can turn it false, and with no receiver the
// end is ready. A forced completion skips the question.
bool GameDesktop::Impl_::is_level_end_ready() {
    if (forced_complete)
        return true;
    auto ready = boost::make_shared<logic::GameActionData_Bool>(true);
    send(logic::GameAction(logic::GamePacketType::query_effects_done, ready));
    return ready->value;
}

// Leaves the level: its screen is popped and finish_callback is run, here or by the scaling screen
// that receives it. Without a controller only the callback runs.
void GameDesktop::Impl_::finish_level() {
    // Static, so the line is logged once in a run of the program and not once for each level.
    static bool logged = false;
    if (!logged) {
        logged = true;
        GameAppBase* app = get_app();
        log_info_channel.record() << "M_PROFILE_CLEAN_RESULTS() time = "
                                  << (app ? app->elapsed_seconds() : 0.0f) << std::endl;
    }
    SessionControllerBase* controller = session_controller();
    // A finished scene shrinks into its frame first, which then finishes the level; the
    // spot-the-difference levels and the level checks leave at once.
    if (controller && !config_check_level_complete_ability.value() &&
        m_game.play_mode() != logic::play_mode_search_differences && ScalingGameScreen::enabled()) {
        // The picture source and the new screen are made while the desktop's screen is still on
        // the stack, since both start from the desktop.
        const std::unique_ptr<ScalingGameSource> source = scaling_source_of(*desktop);
        auto screen = ScalingGameScreen::create(screen_system, *source, finish_callback);
        controller->pop_screen();
        controller->push_screen(screen);
        return;
    }
    if (controller)
        controller->pop_screen();
    // Read from the desktop after the pop, which relies on the popped screen living until this
    // call returns.
    if (finish_callback)
        finish_callback();
}

// The last stage of start_level(), the same for a level read from a save and a new one. From here
// on started is true, so draw() shows the scene and autosaving is possible.
void GameDesktop::Impl_::begin_level() {
    desktop->set_enabled(true);
    if (!level_info.has_level_id() && interface)
        interface->set_controls_visible(false);
    if (level_info.has_level_id())
        popcap::play_sound(start_level_sound, false, false);
    started = true;
    start_time = m_game.time();
    post_start_dialog();
    if (level_info.has_level_id())
        send(logic::GameAction(
            logic::GamePacketType::level_action,
            boost::make_shared<logic::GameActionData_Value<core::LevelActionID>>(level_info.id)));
}

// Called again in each frame of the end while blocking_animation is empty, so its other steps run
// only once an animation is found.
void GameDesktop::Impl_::start_level_complete_effect() {
    popcap::Skin* language = popcap::skin();
    const popcap::a3d::AnimationPtr animation =
        language ? language->shared_a3d_animation(level_complete_effect) : nullptr;
    // Without it the screen comes at once; a later frame tries again.
    if (!animation)
        return;
    blocking_animation = boost::make_shared<popcap::a3d::AnimationRender>();
    blocking_animation->set_animation(animation);
    // The player can no longer act on the ended level; start_level() turns input on again.
    input_enabled = false;
    // The next screen change comes out of white at once, as the effect ends in it.
    if (screen_system)
        if (const auto& effect = screen_system->change_screen_effect()) {
            effect->set_color(Sexy::Color(255, 255, 255, 255), true);
            effect->set_animated(false, true);
        }
}

void GameDesktop::Impl_::update_level_complete_effect(float dt) {
    if (!blocking_animation || !is_on_top_screen())
        return;
    // Moved on here, by the frame's own step, because the game is paused by now and no longer
    // updates its renderers.
    blocking_animation->update(dt);
    popcap::Skin* common = popcap::common_skin();
    // Only a common skin that sets this value to false keeps the music; with no skin at all it is
    // stopped.
    if (common &&
        !common->bool_value("menu/game", "need_fade_music_on_level_complete_effect", true))
        return;
    // An empty playlist stops the music; setting it again changes nothing.
    if (auto* top =
            dynamic_cast<BasicScreen*>(screen_system ? screen_system->top_screen() : nullptr))
        if (!top->playlist().empty())
            top->set_playlist("", true);
}

// Opens the start dialog once three things hold: the level began fresh, its screen was pushed and
// the desktop was drawn. They do not come true together, so begin_level() and calculate() both
// ask, and the first call that finds all three posts the dialog. A level read from a save shows
// none.
void GameDesktop::Impl_::post_start_dialog() {
    if (!started_fresh || !pushed || !drawn_once)
        return;
    const std::string& id = m_game.level_marking_data().start_dialog_id();
    if (!id.empty())
        process_game_action(logic::GameAction(
            logic::GamePacketType::start_dialog,
            boost::make_shared<logic::GameActionData_StartDialog>(id, boost::function<void()>())));
    // Cleared even when the level names no dialog, so that later frames return at the first test.
    started_fresh = false;
}

// Puts the flags, the effect and the results of the last end back for a new start. A pause that
// the end did not take is left alone.
void GameDesktop::Impl_::clear_level_end() {
    // The pause the end took outlives the game's reset: a level started again (Restart on its
    // complete screen) would otherwise stand still.
    if (end_paused && m_game.is_paused())
        m_game.resume();
    end_screen_shown = end_dialog_posted = forced_complete = false;
    blocking_animation.reset();
    failure_done = completion_done = end_paused = false;
    bonus_table.clear();
    score_before_bonuses = 0;
    result_rank = 0;
}

// Empties the game and marks the level as not started. Until begin_level() runs again, draw()
// leaves out the scene and autosave_if_running() saves nothing.
void GameDesktop::Impl_::reset() {
    m_game.reset();
    start_time = infinity;
    started = false;
    if (request_list)
        request_list->forget_users();
}

// Loads a level behind a loading screen while the present one stays as it is. before_start runs
// only once the data has loaded, just before the new start. Steps that cannot be undone, such as
// resetting the game or changing level_info, belong in it: a load that fails then leaves the old
// level playable.
void GameDesktop::Impl_::load_level(const boost::shared_ptr<LevelLaunchData>& info,
                                    boost::function<void()> before_start) {
    auto data = boost::make_shared<GameScreenData>(screen_system, info);
    if (!request_list)
        request_list = boost::make_shared<ScreenDataRequests>();
    request_list->enqueue(data);
    // The loading screen holds the list it reads; the desktop may go before it does.
    const boost::shared_ptr<ScreenDataRequests> requests = request_list;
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
        try {
            // Throws when the level could not be loaded. Nothing of the running level has been
            // given up at this point, so it can simply go on.
            request_list->take(data);
        } catch (const std::exception& e) {
            on_level_not_loaded(*data, e.what());
            return;
        }
    }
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
    if (end_screen_shown && !mission_running()) {
        // The whole stack is searched, as another screen may lie over the complete one. If none is
        // found, end_screen_shown becomes false and on_level_end() opens the screen again once the
        // desktop is on top.
        bool complete_screen = false;
        if (screen_system)
            for (screens::Screen* s : screen_system->pending_stack())
                complete_screen = complete_screen || dynamic_cast<LevelCompleteScreen*>(s);
        end_screen_shown = complete_screen;
    }
}

// A level without an id gets no panel. The pointer then stays null, as it does after a failed
// build, so code that uses the interface has to test it.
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

// The parts that take the desktop are made in the body and not in the constructor of Impl_: while
// that one runs, m is still empty, and the desktop's methods reach their state through m.
GameDesktop::GameDesktop(popcap::Control* parent, const GameScreenData& data)
    : popcap::Control(parent), m(std::make_unique<Impl_>(this, data)) {
    m->create_interface();
    m->init_fouls();
    m->create_change_location();
    // Made last, it lies over the desktop's other controls.
    m->upper_control = std::make_unique<UpperControl>(this);
    m->upper_control->set_draw_function([this](Sexy::Graphics& g) {
        m->renderers.draw_deferred(g);
        // The level-complete effect lies over everything.
        if (m->blocking_animation)
            m->blocking_animation->draw(g);
    });
    if (parent)
        m->packets.enable(true);
    m->tutor = std::make_unique<DesktopTutor>(*this);
    m->create_editor();
}

// The editor exists only with the debug cheating switch on and a factory registered; otherwise the
// pointer stays null.
void GameDesktop::Impl_::create_editor() {
    if (!popcap::config_debug_cheating.value() || !level_editor_factory())
        return;
    editor = level_editor_factory()(*desktop);
    if (!editor)
        return;
    popcap::Control& control = editor->control();
    // The factory may already have placed the control under a parent, and it must not be added a
    // second time.
    if (!control.parent())
        desktop->add_child(&control);
    // It starts hidden and disabled, and update() moves it on by hand while it stays disabled.
    control.hide();
    control.disable();
    editor->set_dialog_library(&editor_dialog);
    // The dialog library stores this bare pointer and does not own it, so the record is good only
    // as long as the editor lives.
    editor_dialog.set_user_data(editor->dialog_record());
}

LevelEditor* GameDesktop::level_editor() const {
    return m->editor.get();
}

core::ObjsDataReader& GameDesktop::objs_data_reader() {
    return *m->objs_reader;
}

// Takes the level apart in a set order: the editor and tutor first, then the autosave, the game
// and the renderers. The save is not waited for, so its answer may come after the desktop has
// gone; the token in save_autosave() covers that case.
GameDesktop::~GameDesktop() {
    m->tearing_down = true;
    // The editor's place renderers let go of its places while the desktop is whole.
    m->editor.reset();
    // The lessons' tooltips close while the level they light and pause is whole.
    m->tutor.reset();
    // Must come before the reset, which clears started and would make autosave_if_running() skip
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

void GameDesktop::on_draw(Sexy::Graphics* g) {
    if (!g || !is_enabled())
        return;
    const math::Dimensions2<int> d = dimensions();
    g->SetColor(Sexy::Color(0, 0, 0));
    g->FillRect(0, 0, d.width, d.height);
    m->draw(*g, m->interface_drawn);
    // From now on post_start_dialog() may open the dialog, so it appears over a level that has
    // already been drawn.
    m->drawn_once = true;
}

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
        // The scene pass gets the object shown in a separate window, together with the veil's area
        // and alpha for the rest of the scene.
        pass.separate_window_object =
            boost::static_pointer_cast<logic::MaterialObj>(m_game.dyn_obj_in_separate_window());
        const math::Dimensions2<int> d = desktop->dimensions();
        pass.veil_area = Sexy::Rect(0, 0, d.width, d.height);
        pass.veil_alpha = config_separate_window_dark_alpha.value();
        // Game seconds since the previous scene drawing, none at the first.
        const float game_dt = last_draw_time >= 0 ? m_game.time() - last_draw_time : 0.0f;
        // Taken from the screen system, unlike game_dt: it keeps running while the game is paused
        // and is not scaled by config_game_time_k.
        const float frame_dt =
            float(double(screen_system ? screen_system->step_milliseconds() : 0) / 1000.0);
        // The visibility asked for holds for this drawing only. It is remembered here and put back
        // after the scene, so a drawing without the interface does not hide the player's panel for
        // good.
        const bool interface_was_visible = interface && interface->visible();
        if (interface) {
            interface->set_visible(interface_visible);
            pass.interface = [this, game_dt, frame_dt](Sexy::Graphics& graphics) {
                interface->draw(graphics, game_dt, frame_dt);
            };
        }
        pass.blot = [this](Sexy::Graphics& graphics) { foul_blot.draw(graphics); };
        pass.lighting = lighting_pass();
        renderers.draw_scene(g, pass);
        if (interface)
            interface->set_visible(interface_was_visible);
    }
    if (editor)
        editor->draw(g);
    if (is_cursor_visible())
        desktop->draw_twin_cursor(&g);
    draw_overlays(g);
    last_draw_time = m_game.time();
}

void GameDesktop::Impl_::draw_overlays(Sexy::Graphics& g) {
    const bool fps = config_draw_fps.value(), stats = config_draw_stats.value();
    const bool name = config_draw_level_name.value(), debug_out = config_debug_out.value();
    const bool shapes = config_draw_shapes.value() || config_draw_shapes_compound.value() ||
                        config_draw_shapes_cyclic.value() || config_draw_shapes_rects.value();
    // In normal play all the switches are off, and the frame ends here before the skin is asked
    // for a font.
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
        // Set again because draw_screen_data_debug() draws on the same graphics and may leave
        // another font or colour behind.
        g.SetFont(font);
        g.SetColor(Sexy::Color(255, 255, 255));
        g.DrawString(L"bad_clicks.error = " +
                         os::cp1251_to_wide(float_to_text_2(m_game.bad_clicks().level())),
                     0, 160);
    }
}

// Kept here as well as passed on, so the desktop has the callback even when there is no interface.
void GameDesktop::set_menu_callback(const boost::function<void()>& callback) {
    m->menu_callback = callback;
    if (m->interface)
        m->interface->set_menu_callback(callback);
}

void GameDesktop::set_pause_callback(const boost::function<void()>& callback) {
    m->pause_callback = callback;
}

// Runs in complete_level() before the last coins and the bonuses are paid, so the callback does
// not yet see the final score.
void GameDesktop::set_level_complete_callback(const boost::function<void()>& callback) {
    m->level_complete_callback = callback;
}

// Runs once for a failure, before the game is reset and the restart point restored, so the
// callback still finds the failed level in place.
void GameDesktop::set_level_failed_callback(const boost::function<void()>& callback) {
    m->level_failed_callback = callback;
}

void GameDesktop::set_finish_callback(const boost::function<void()>& callback) {
    m->finish_callback = callback;
}

// Held by the interface alone: on a desktop without one the callback is dropped.
void GameDesktop::set_campaign_callback(const boost::function<void()>& callback) {
    if (m->interface)
        m->interface->set_campaign_callback(callback);
}

// Starts the level that level_info names, so level_info must be the new one already;
// change_level() sets it in its before_start step. First everything left of the last level is
// cleared, then the catalogue and pictures are taken over. After that the saved game is read or a
// new game created, and only then are the lighting set, the start announced and begin_level()
// called.
void GameDesktop::start_level(GameScreenData& data) {
    // Data other than the held one is let go. When the overload below has just stored this very
    // object, it must stay: resetting the pointer could destroy data while it is still being read.
    if (m->preloaded_data.get() != &data)
        m->preloaded_data.reset();
    m->renderers.clear();
    m->ghosts.clear();
    // With 0 here, a ghost flying in the first 0.5 game seconds would show the kicking cursor at
    // the default kick time, as ghost_cursor() compares the game time with the last hit plus that
    // time.
    m->last_ghost_hit = -infinity;
    m->input_enabled = true;
    m->reset_packet_state();
    m->scroll_left = m->scroll_right = false;
    m->cursor_speed = 0;
    // Fails the test for a value of at least 0 in draw(), so the first drawing gets a game step of
    // 0 and not an infinite one.
    m->last_draw_time = -infinity;
    m->auto_scroll = false;
    m->auto_scroll_remaining = 0;
    m->clear_level_end();
    m->end_cursor_hide(true);
    // The level's catalogue as the preloader prepared it, and the resources it loaded.
    if (const auto& reader = data.prepared_data().reader) {
        // The reader and the catalogue are replaced together, so that one level's catalogue is not
        // used with the reader of another.
        m->objs_reader = reader;
        m->objs_manager = data.prepared_data().objs_data;
    } else {
        m->objs_manager.reset();
    }
    // Cleared before the new pictures go in, so none of the last level's remain.
    m->obj_images.clear();
    m->obj_images.add_all(data.cache());
    const core::LevelId& id = m->level_info.id.level_id;
    // What a cut-short end or restart left is finished before the saved game is looked for.
    if (m->session && has_level_id())
        finish_restart_points(*m->session);
    bool loaded = false;
    // In edit mode a saved game is not read, and the level is always built from its data.
    if (m->session && m->m_game.edit_mode() != 1 && has_level_id() &&
        m->session->saved_game_exists(id)) {
        m->m_game.reset();
        loaded = m->load_autosave();
        if (!loaded)
            m->m_game.reset();
    }
    if (!loaded) {
        if (m->session && has_level_id())
            m->take_restart_point();
        m->creator.create_game();
        m->foul_blot.reset();
        m->foul_take_away.stop();
    }
    m->attach_precompute_data(data);
    m->set_level_darkening();
    if (task_list_contours_switch())
        m->dump_task_list_contours();
    // A level continued from a save has had its start dialog, so only a newly created one may show
    // it.
    m->started_fresh = !loaded;
    m->send(logic::GameAction(logic::GamePacketType::level_started));
    m->begin_level();
    // Last: the level's own random draws at its start come first, whatever its sounds draw.
    m->ambient.load(m->m_game.level_marking_data().ambient_sounds);
}

void GameDesktop::start_level(const boost::shared_ptr<GameScreenData>& data) {
    if (!data)
        return;
    // The game creator and the drawers read the data while the level is built.
    m->preloaded_data = data;
    start_level(*data);
}

// Loads the same level again and gives up the running game only when the data is there. The task
// panels and the game are emptied before the restart point is restored. A failed restore is
// logged, and the level starts all the same.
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

void GameDesktop::change_level(const boost::shared_ptr<LevelLaunchData>& info) {
    // The level already running is not loaded again by this call; restart_level() is the way to do
    // that.
    if (!info || info->same_path(m->level_info))
        return;
    // Loads still queued from an earlier request are dropped, so they do not hold up the level
    // wanted now.
    if (m->request_list)
        m->request_list->clear();
    // Held by value, since the caller's object may change before the load is done. Until then
    // level_info goes on naming the running level, under whose id saves are made.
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

// Saves without waiting for the outcome. A level that has not begun, or whose mission no longer
// runs, is left out.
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

// Lifts only a pause that on_deactivated() took, as deactivation_paused records.
void GameDesktop::on_activated() {
    if (m->deactivation_paused) {
        m->m_game.resume();
        m->deactivation_paused = false;
    }
}

void GameDesktop::on_deactivated() {
    m->release_fouls();
    m->restore_cursor();
    // The flag keeps a second deactivation from pausing again, so one resume answers one pause. A
    // level without an id is not paused.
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

// A disabled desktop skips only the level's update: the start dialog and the end of a hidden
// cursor are still looked after.
void GameDesktop::calculate() {
    if (is_enabled())
        m->update();
    m->post_start_dialog();
    m->end_cursor_hide();
}

ScreenSystem* GameDesktop::screen_system() const {
    return m->screen_system;
}

// Given by reference to the pointer itself, so a caller can replace or release the held data.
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

// The same two conditions under which start_level() reads a saved game, so edit mode neither reads
// one nor writes one on closing.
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
    return m->bonus_table;
}

int GameDesktop::result_rank() const {
    return m->result_rank;
}

// Makes is_level_end_ready() answer true without asking about effects. The mission's state is not
// changed here, and clear_level_end() takes the flag back.
void GameDesktop::force_complete() {
    m->forced_complete = true;
}

// The right and bottom edges lie just past the last pixel: a desktop of 800 by 600 at (10, 20)
// gives 10, 20, 810, 620.
GameDesktop::Rect GameDesktop::rect() const {
    const math::Point2<int> p = position();
    const math::Dimensions2<int> d = dimensions();
    return Rect{p.x, p.y, p.x + d.width, p.y + d.height};
}

GameDesktop::Rect GameDesktop::play_area() const {
    if (!m->interface)
        return rect();
    const math::RectI panel = m->interface->background_rect();
    return play_area_without(rect(), Rect{panel.left, panel.top, panel.right, panel.bottom});
}

// Cuts the panel off the area when it spans the full width or height and lies at an edge. An area
// of 0, 0, 800, 600 with a panel of 0, 500, 800, 600 becomes 0, 0, 800, 500. A panel that spans
// neither side, or a full-width strip across the middle, leaves the area whole.
GameDesktop::Rect GameDesktop::play_area_without(const Rect& area, const Rect& panel) {
    Rect r = area;
    if (panel.left <= r.left && panel.right >= r.right) {
        if (panel.top <= r.top && r.top < panel.bottom)
            r.top = panel.bottom;
        if (panel.top < r.bottom && r.bottom <= panel.bottom)
            r.bottom = panel.top;
    }
    // The same for a panel down one side: one of 0, 0, 100, 600 on that area moves the left edge
    // from 0 to 100.
    if (panel.top <= r.top && panel.bottom >= r.bottom) {
        if (panel.left <= r.left && r.left < panel.right)
            r.left = panel.right;
        if (panel.left < r.right && r.right <= panel.right)
            r.right = panel.left;
    }
    return r;
}

// Turns the step in milliseconds into game seconds: 16 ms gives 0.016 at the default factor and
// 0.032 at a factor of 2. The sum is done in double and narrowed to float once, at the end.
float GameDesktop::frame_step(std::uint64_t step_ms) {
    return float(double(step_ms) / 1000.0 * double(config_game_time_k.value()));
}

} // namespace tarvo::game::gui
