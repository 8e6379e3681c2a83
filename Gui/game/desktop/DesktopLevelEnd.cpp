/*
 * Carries a level from the mission's end to leaving the desktop. on_mission_end is made to be
 * called again and again: flags let each step run once, and a step that cannot go ahead yet is
 * tried at the next call. A completed level is scored and saved first, then come the wait for
 * running effects, the pause, the closing dialog, the animation and the complete screen, whose
 * closing leads to finish. A failed level is put back to its restart point instead. clear must run
 * before the next play, since the flags would otherwise suppress its end.
 */
#include "Gui/game/desktop/DesktopLevelEnd.h"

#include "Gui/game/desktop/DesktopSaves.h"
#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/saves/RestartPoint.h"
#include "Gui/game/scaling/ScalingGameScreen.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/PlayResults.h"
#include "Core/Profile.h"
#include "Core/Session.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/GameAppBase.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "animation/AnimationRender.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/modes/PlayParams.h"
#include "logic/tasks/Mission.h"
#include "platform/os/Files.h"
#include "popcap/ChangeScreenEffect.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "support/RandomSounds.h"

#include <boost/make_shared.hpp>

#include <string>

namespace tarvo::game::gui {

namespace {

const char* const level_complete_sound = "data/Sound/Game/game_level_complete";
const char* const level_complete_effect = "data/Gui/Game/LevelCompleteEffect/animation.a3d";
const char* const bonus_titles_node = "menu/LevelCompleteScreen/table_bonuses/";

// Without a skin the title is empty, but the bonus still gets its row.
std::wstring bonus_title(const std::string& key) {
    popcap::Skin* language = popcap::skin();
    return language ? language->text(bonus_titles_node + key) : std::wstring();
}

// To the session's bus alone: the desktop has no reaction of its own to the end's packets.
void send(GameDesktop& desktop, const logic::GameAction& action) {
    // Without a sender the packet is dropped, and the answer object of a query keeps the value it
    // was made with; is_ready then answers true.
    if (logic::GamePacketSender* sender = desktop.scene_packet_sender())
        sender->send_packet(action);
}

} // namespace

// The shared char carries no data. Its weak copies in the complete screen's callbacks expire with
// this object, which is how a late click finds out that the desktop's side is gone.
DesktopLevelEnd::DesktopLevelEnd(GameDesktop& desktop, DesktopSaves& saves)
    : m_desktop(desktop), m_saves(saves), m_alive(boost::make_shared<char>()) {}

DesktopLevelEnd::~DesktopLevelEnd() = default;

void DesktopLevelEnd::set_level_complete_callback(const boost::function<void()>& callback) {
    m_level_complete_callback = callback;
}

void DesktopLevelEnd::set_level_failed_callback(const boost::function<void()>& callback) {
    m_level_failed_callback = callback;
}

void DesktopLevelEnd::set_finish_callback(const boost::function<void()>& callback) {
    m_finish_callback = callback;
}

void DesktopLevelEnd::on_mission_end(std::int32_t state) {
    logic::Game& game = m_desktop.game();
    if (state == logic::Mission::complete) {
        // Scored and saved before any waiting, so the progress does not depend on the effects, the
        // dialog or the screen that follow.
        if (!m_completion_done)
            complete();
        if (GameDesktop::check_level_complete_ability()) {
            finish();
            return;
        }
        // Everything below waits for the effects; until they are done, each call ends here and the
        // game runs on.
        if (!is_ready())
            return;
        // Remembers that the pause belongs to the level's end, so that clear knows to lift it.
        if (!m_paused) {
            game.pause();
            m_paused = true;
        }
        if (!m_dialog_posted && !game.level_marking_data().complete_dialog_id().empty() &&
            m_desktop.is_on_top_screen()) {
            m_desktop.process_game_action(logic::GameAction(
                logic::GamePacketType::start_dialog,
                boost::make_shared<logic::GameActionData_StartDialog>(
                    game.level_marking_data().complete_dialog_id(), boost::function<void()>())));
            m_dialog_posted = true;
        }
        if (!m_effect)
            start_effect();
        const bool effect_done = !m_effect || m_effect->is_finished();
        // The screen waits while another screen covers the desktop. If no animation could be
        // started, there is nothing to wait for and the effect counts as done.
        if (!m_screen_shown && m_desktop.is_on_top_screen() && effect_done) {
            // Set before the screen is made, so that the next call cannot open a second one.
            m_screen_shown = true;
            lib::play_sound_rand(level_complete_sound);
            if (level_complete_screen_enabled())
                show_complete_screen();
            else
                finish();
        }
        return;
    }
    // A ghost in flight delays the failure: the last foul's ghost is seen and kicked first.
    if (state == logic::Mission::failed && !m_failure_done && !m_desktop.any_ghost_alive())
        fail();
}

// The carried values and the record of the current game mode are dropped before the callback,
// which therefore already sees them cleared.
void DesktopLevelEnd::fail() {
    core::Session* session = m_desktop.session();
    if (core::CampaignPlayer* p = core::current_player_of(session)) {
        p->set_carry_over(false);
        core::CampaignModeRecord& record = p->mode_record(p->game_mode());
        record.first = record.second = record.third = 0;
        record.first_flag = false;
    }
    if (m_level_failed_callback)
        m_level_failed_callback();
    m_failure_done = true;
    // The level begins again as it began: the restart point first, then the profiles. The
    // restore replaces the campaign player the level's logic reads, so the failed level is
    // emptied before it.
    if (session && m_desktop.has_level_id()) {
        m_desktop.reset();
        restore_restart_point(*session, m_desktop.level_info().id.level_id);
    }
    // Comes after the restore, so the profiles are written in their restored state. A level
    // without an id is saved as well, only without a restore.
    m_saves.save_profiles("at the failed level", m_desktop.level_info().path);
}

// The order of the steps is the point here. The files are kept before the callback may change
// them, the last coins are paid before the score is read, the bonuses are added before the result
// is built, and the kept files are let go only after the result has been committed and ranked.
void DesktopLevelEnd::complete() {
    m_completion_done = true;
    core::Session* session = m_desktop.session();
    logic::Game& game = m_desktop.game();
    const core::LevelId& id = m_desktop.level_info().id.level_id;
    // The files the end changes are kept first, so that a cut-short end is undone or finished.
    const bool recorded = session && m_desktop.has_level_id();
    const bool kept = recorded && begin_level_end(*session, id);
    // Without the kept files the saved game must outlive the completion callback's delete.
    const std::string save_path =
        recorded && !kept ? os::resolve_path(session->level_save_path(id)) : std::string();
    std::string saved_game;
    // True only when the whole file was read, so a partly read game is never written back below.
    // With kept files the path is empty and nothing is read.
    const bool had_saved_game = !save_path.empty() && os::path_exists(save_path) &&
                                os::read_whole_file(save_path, &saved_game);
    if (m_level_complete_callback)
        m_level_complete_callback();
    // The coins of the last takes still on their way are paid now: the level's score, its
    // bonuses, the total shown and the record are then one sum.
    send(m_desktop, logic::GameAction(logic::GamePacketType::level_complete));
    core::CampaignPlayer* p = core::current_player_of(session);
    core::CampaignProgressBase* pr = core::current_progress_of(session);
    // In game mode 0 alone, the lives and points go on to the next level; they are taken before
    // the bonuses below are added.
    if (p && p->game_mode() == 0) {
        p->set_carry_over(true);
        p->set_carried_values(game.lifes(), game.points());
    }
    // Read after the last coins and before the first bonus: the complete screen shows this score,
    // the table of bonuses and the final score as separate figures.
    m_score_before_bonuses = pr ? pr->score(logic::score_kind_level) : 0;
    m_bonus_table.clear();
    const std::int32_t prize = game.level_marking_data().prize;
    // This row is added even for a prize of 0, while the two bonuses below get one only when their
    // prize is not 0.
    m_bonus_table.push_back({bonus_title("level_complete"), prize});
    if (pr)
        pr->inc_score(prize, core::score_event_level_complete);

    // The listeners fill in the prize through the shared pointer while the packet is being sent;
    // it is read directly afterwards, so a later answer would be lost.
    auto good_clicks = boost::make_shared<logic::GameActionData_BonusGoodClicks>();
    send(m_desktop, logic::GameAction(logic::GamePacketType::bonus_good_clicks, good_clicks));
    if (good_clicks->prize != 0) {
        m_bonus_table.push_back({bonus_title("BonusGoodClicks"), good_clicks->prize});
        if (pr)
            pr->inc_score(good_clicks->prize, core::score_event_good_clicks);
    }
    auto without_tips = boost::make_shared<logic::GameActionData_BonusWithoutTips>();
    send(m_desktop, logic::GameAction(logic::GamePacketType::bonus_without_tips, without_tips));
    if (without_tips->prize != 0) {
        m_bonus_table.push_back({bonus_title("BonusWithoutTips"), without_tips->prize});
        if (pr)
            pr->inc_score(without_tips->prize, core::score_event_without_tips);
    }

    if (session) {
        const boost::shared_ptr<core::Profile> profile = session->current_profile();
        const std::string name = profile ? profile->name() : std::string();
        const std::int32_t score = pr ? pr->score(logic::score_kind_level) : 0;
        auto result = boost::make_shared<core::ScoreLevelResult>(StrDup(name.c_str()), id, score);
        // A level that is not recorded has nothing to save and counts as committed.
        const bool committed = !recorded || commit(kept, result);
        // The saved game is put back only if the commit failed and the file is really gone; a file
        // that is still there is left as it is.
        if (!committed && had_saved_game && !os::path_exists(save_path))
            os::write_file_safely(save_path, saved_game.data(), saved_game.size());
        // The retry holds the same result object, so a later attempt records the score of this end
        // and not one computed anew.
        if (recorded)
            m_saves.saved_or_failed(level_end_result_path(*session, id), committed,
                                    [this, result] { return retry(result); });
        core::ResultsManager& results = session->results_manager();
        const unsigned position = results.level_position(result);
        // Positions count from zero and ranks from one: position 4 becomes rank 5, and 0 means
        // that the result has no place.
        m_result_rank = position == core::ResultsManager::no_position ? 0 : int(position) + 1;
        if (kept)
            finish_level_end(*session, id);
    }
}

// Needs a session. The result is kept first, then the profiles are saved, then the result joins
// the table; if the files or the result cannot be kept, neither of the other two happens and the
// caller gets false.
bool DesktopLevelEnd::commit(bool kept, const boost::shared_ptr<core::ScoreLevelResult>& result) {
    core::Session& session = *m_desktop.session();
    const LevelLaunchData& level = m_desktop.level_info();
    // The profiles' save commits the end; the result follows it, kept until it is in.
    if (!kept || !keep_level_end_result(session, level.id.level_id, result->player_name().str(),
                                        result->score())) {
        log_error_channel.record()
            << "The end of the level " << level.path << " is not saved" << std::endl;
        return false;
    }
    m_saves.save_profiles("at the end of the level", level.path);
    session.results_manager().add_level_result(result);
    return true;
}

// Begins the level's end anew, as complete has already let go of its kept files. They are let go
// again here whether or not the commit succeeds.
bool DesktopLevelEnd::retry(const boost::shared_ptr<core::ScoreLevelResult>& result) {
    core::Session* session = m_desktop.session();
    if (!session)
        return false;
    const core::LevelId& id = m_desktop.level_info().id.level_id;
    const bool kept = begin_level_end(*session, id);
    const bool committed = commit(kept, result);
    if (kept)
        finish_level_end(*session, id);
    return committed;
}

// Without a controller no screen can be pushed, and the level finishes at once.
void DesktopLevelEnd::show_complete_screen() {
    SessionControllerBase* controller = session_controller();
    if (!controller) {
        finish();
        return;
    }
    const LevelLaunchData& level = m_desktop.level_info();
    // The screen closes itself through the desktop: its pop, then the level's finish. The
    // token keeps a click that outlives the desktop harmless.
    const boost::weak_ptr<char> token = m_alive;
    auto screen = LevelCompleteScreen::create(m_desktop.screen_system(), level.id, [this, token] {
        // Must come first: the captured this may be used only while the token lives. The complete
        // screen is popped before finish, which pops once more for the level itself.
        if (token.expired())
            return;
        if (SessionControllerBase* c = session_controller())
            c->pop_screen();
        finish();
    });
    screen->set_desktop([d = &m_desktop, token] {
        if (!token.expired())
            d->restart_level();
    });
    screen->set_bonus_table(m_bonus_table);
    screen->set_level_score(m_score_before_bonuses);
    core::CampaignProgressBase* pr = core::current_progress_of(m_desktop.session());
    screen->set_result(pr ? pr->score(logic::score_kind_level) : 0, m_result_rank);
    log_info_channel.record() << "The level-complete screen of " << level.path << std::endl;
    controller->push_modal_screen(screen);
}

// The answer starts as true, and a listener with an effect still running clears it. A forced
// completion does not ask.
bool DesktopLevelEnd::is_ready() {
    if (m_forced_complete)
        return true;
    auto ready = boost::make_shared<logic::GameActionData_Bool>(true);
    send(m_desktop, logic::GameAction(logic::GamePacketType::query_effects_done, ready));
    return ready->value;
}

void DesktopLevelEnd::finish() {
    // Static, so the line is logged once per run of the program and not once per level.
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
    if (controller && !GameDesktop::check_level_complete_ability() &&
        m_desktop.game().play_mode() != logic::play_mode_search_differences &&
        ScalingGameScreen::enabled()) {
        // The source and the new screen are made while the level's screen is still on the stack.
        // The finish callback goes along with the new screen and is not called here, or the level
        // would finish twice.
        const std::unique_ptr<ScalingGameSource> source = scaling_source_of(m_desktop);
        auto screen =
            ScalingGameScreen::create(m_desktop.screen_system(), *source, m_finish_callback);
        controller->pop_screen();
        controller->push_screen(screen);
        return;
    }
    if (controller)
        controller->pop_screen();
    if (m_finish_callback)
        m_finish_callback();
}

void DesktopLevelEnd::start_effect() {
    popcap::Skin* language = popcap::skin();
    const popcap::a3d::AnimationPtr animation =
        language ? language->shared_a3d_animation(level_complete_effect) : nullptr;
    // Without it the screen comes at once; a later frame tries again.
    if (!animation)
        return;
    m_effect = boost::make_shared<popcap::a3d::AnimationRender>();
    m_effect->set_animation(animation);
    // Reached only with an animation in hand, so a failed start leaves the input as it was.
    m_desktop.set_input_enabled(false);
    // The next screen change comes out of white at once, as the effect ends in it.
    if (ScreenSystem* screens = m_desktop.screen_system())
        if (const auto& effect = screens->change_screen_effect()) {
            effect->set_color(Sexy::Color(255, 255, 255, 255), true);
            effect->set_animated(false, true);
        }
}

// The animation stands still while another screen covers the desktop, which also delays the
// complete screen waiting for its end. The music stops unless the common skin's setting turns that
// off; a missing skin counts as on.
void DesktopLevelEnd::update(float dt) {
    if (!m_effect || !m_desktop.is_on_top_screen())
        return;
    m_effect->update(dt);
    popcap::Skin* common = popcap::common_skin();
    if (common &&
        !common->bool_value("menu/game", "need_fade_music_on_level_complete_effect", true))
        return;
    ScreenSystem* screens = m_desktop.screen_system();
    // An empty playlist stops the music; setting it again changes nothing.
    if (auto* top = dynamic_cast<BasicScreen*>(screens ? screens->top_screen() : nullptr))
        if (!top->playlist().empty())
            top->set_playlist("", true);
}

void DesktopLevelEnd::draw(Sexy::Graphics& g) {
    if (m_effect)
        m_effect->draw(g);
}

// Lifts the pause only if the level's end took it. The callbacks and the token stay, so the same
// object serves the next play.
void DesktopLevelEnd::clear() {
    logic::Game& game = m_desktop.game();
    // The pause the end took outlives the game's reset: a level started again (Restart on its
    // complete screen) would otherwise stand still.
    if (m_paused && game.is_paused())
        game.resume();
    m_screen_shown = m_dialog_posted = m_forced_complete = false;
    m_effect.reset();
    m_failure_done = m_completion_done = m_paused = false;
    m_bonus_table.clear();
    m_score_before_bonuses = 0;
    m_result_rank = 0;
}

// When a restart fails on a level that has already ended, the flag must match the screens. If no
// complete screen is left in the pending stack, it falls to false, and the next on_mission_end can
// show the screen again; otherwise the player would be left in an ended level with no way on.
void DesktopLevelEnd::on_restart_not_loaded() {
    const logic::Game& game = m_desktop.game();
    const bool running = game.mission() && game.mission()->state() == logic::Mission::playing;
    if (!m_screen_shown || running)
        return;
    bool complete_screen = false;
    if (ScreenSystem* screens = m_desktop.screen_system())
        for (screens::Screen* s : screens->pending_stack())
            complete_screen = complete_screen || dynamic_cast<LevelCompleteScreen*>(s);
    m_screen_shown = complete_screen;
}

} // namespace tarvo::game::gui
