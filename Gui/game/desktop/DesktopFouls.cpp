/*
 * Carries out the penalty for a foul according to the one kind set in the session, and tells the
 * logic how a bad click counts. on_foul starts a penalty, update carries it on frame by frame, and
 * release hands the cursor back without ending a cursor-hiding penalty. That penalty is one
 * number, m_cursor_hidden_until: a game time, or infinity when none is running. init has to come
 * before the first foul, as it gives the blot and the take-away their parameters.
 */
#include "Gui/game/desktop/DesktopFouls.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/desktop/GameSounds.h"
#include "Gui/game/lessons/TutorLessonsFouls.h"

#include "Core/CampaignProgressBase.h"
#include "Core/Session.h"
#include "Gui/screens/ScreenSystem.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "logic/game/CursorManager.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/tasks/Mission.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "support/RandomSounds.h"

#include <algorithm>
#include <exception>

namespace tarvo::game::gui {

namespace {

const char* const fouls_node = "menu/game/fouls";
// The bad-click meter's foul level, as the level's logic reads it.
using popcap::config_error_for_foul;

} // namespace

DesktopFouls::DesktopFouls(GameDesktop& desktop, ScreenSystem* screens, core::Session* session,
                           logic::Game& game)
    : m_desktop(desktop), m_screens(screens), m_session(session), m_game(game), m_ghosts(desktop) {}

int DesktopFouls::kind() const {
    // Without a session the kind is the empty one: a foul then only sounds.
    return m_session ? m_session->fouls_settings().type : core::fouls_type_empty;
}

void DesktopFouls::init() {
    m_blot.read_brush_params(&m_desktop, FoulBlot::default_skin_path);
    popcap::Skin* skin = popcap::common_skin();
    // The take-away is set up in both cases: with another kind it gets default parameters. Without
    // a screen system the step is taken as 10 milliseconds.
    if (skin && kind() == core::fouls_type_cursor_take_away)
        m_take_away.set(
            &m_desktop,
            FoulCursorTakeAway::read_params(*skin, FoulCursorTakeAway::default_skin_path),
            GameDesktop::frame_step(m_screens ? m_screens->step_milliseconds() : 10));
    else
        m_take_away.set(&m_desktop, FoulCursorTakeAwayParams());
}

void DesktopFouls::on_foul(core::CampaignProgressBase* campaign) {
    const int foul = kind();
    if (foul == core::fouls_type_ghosts)
        m_ghosts.release(m_desktop.interface().get(), campaign);
    else if (foul == core::fouls_type_score)
        score_foul(campaign);
    else if (foul == core::fouls_type_cursor_hide)
        cursor_hide_foul();
    else if (foul == core::fouls_type_blot)
        m_blot.on_foul();
    else if (foul == core::fouls_type_cursor_take_away)
        m_take_away.start();
    popcap::play_sound(game_sounds::foul, false, false);
}

void DesktopFouls::on_bad_click(const logic::GameAction& action,
                                const TutorLesson_BadClicks* lesson) {
    // The payload is written to, not just read: the two flags set below are the answer to whoever
    // sent the packet.
    auto* click = action.data<logic::GameActionData_BadClick>();
    if (!click)
        return;
    lib::play_sound_rand(game_sounds::bad_click);
    // The tutor's bad-click lesson may keep the click that would raise a foul from counting.
    click->count_click = lesson ? lesson->counts_bad_click() : true;
    // With the ghosts the meter stays full: every further bad click sends another ghost.
    click->reset_on_foul = kind() != core::fouls_type_ghosts;
}

void DesktopFouls::score_foul(core::CampaignProgressBase* campaign) {
    popcap::Skin* skin = popcap::common_skin();
    if (!campaign || !skin)
        return;
    int penalty = 0;
    try {
        penalty = skin->int_value(fouls_node, "value");
    } catch (const std::exception& e) {
        // A skin without the penalty takes nothing; the level goes on.
        log_error_channel.record() << "The score foul takes nothing: " << e.what() << std::endl;
    }
    // Never more than the level's score, and a negative penalty gives nothing.
    const std::int32_t points = campaign->score(logic::score_kind_level);
    // A penalty of 50 against 30 points takes 30, and one of -5 takes 0.
    campaign->dec_score(std::max(0, std::min<std::int32_t>(penalty, points)),
                        core::score_event_foul);
    // A level score of 0 fails the mission, also when this foul took nothing because the score was
    // 0 before.
    if (campaign->score(logic::score_kind_level) == 0 && m_game.mission())
        m_game.mission()->fail();
}

void DesktopFouls::cursor_hide_foul() {
    const auto* params = m_session ? dynamic_cast<const core::FoulCursorHideParams*>(
                                         m_session->fouls_settings().params.get())
                                   : nullptr;
    // Parameters of another type, or none, give 0, and end_cursor_hide then ends the penalty at
    // its next call.
    const float duration = params ? params->value : 0.0f;
    // A foul while hidden lengthens the penalty.
    if (m_cursor_hidden_until != std::numeric_limits<float>::infinity()) {
        // With the end at 42 and a duration of 5 it moves to 47; the cursor is hidden already.
        m_cursor_hidden_until += duration;
        return;
    }
    m_cursor_hidden_until = m_game.time() + duration;
    if (m_screens)
        m_screens->cursor_manager().hide();
}

void DesktopFouls::end_cursor_hide(bool now) {
    // The now flag skips the clock but not the first test: without a running penalty the cursor is
    // not touched.
    if (m_cursor_hidden_until == std::numeric_limits<float>::infinity() ||
        (!now && m_cursor_hidden_until > m_game.time()))
        return;
    m_cursor_hidden_until = std::numeric_limits<float>::infinity();
    if (m_screens)
        m_screens->cursor_manager().show();
}

void DesktopFouls::fade_cursor_with_bad_clicks(bool playing) {
    if (!m_screens || kind() != core::fouls_type_cursor_hide)
        return;
    config_error_for_foul.sync();
    const float foul_level = config_error_for_foul.value();
    // A meter at 1 with a foul level of 4 gives 191 of 255. The test for a level above 0 guards
    // the division, and the clamp below covers a meter that has passed the foul level.
    int alpha = 255;
    if (playing && foul_level > 0)
        alpha = int((1.0f - m_game.bad_clicks().level() / foul_level) * 255.0f);
    m_screens->cursor_manager().set_alpha(std::max(0, std::min(255, alpha)));
}

void DesktopFouls::update(bool playing, float dt) {
    if (m_screens && !m_screens->is_window_active()) {
        // Runs on each update without window focus. The end time is kept, so the next active
        // update while playing hides the cursor again.
        release();
        return;
    }
    // The hidden cursor's penalty waits with the level's clock, shown meanwhile: a screen on
    // top of the level needs it.
    if (m_cursor_hidden_until != std::numeric_limits<float>::infinity() && m_screens) {
        if (playing)
            m_screens->cursor_manager().hide();
        else
            m_screens->cursor_manager().show();
    }
    // A paused level freezes the blot and the take-away, as they get no time.
    if (!playing)
        return;
    m_blot.update(dt);
    m_take_away.update(dt);
}

void DesktopFouls::release() {
    m_blot.restore_cursor();
    m_take_away.stop();
    if (m_cursor_hidden_until != std::numeric_limits<float>::infinity() && m_screens)
        m_screens->cursor_manager().show();
}

void DesktopFouls::reset() {
    // The cursor-hiding penalty is left alone here; end_cursor_hide(true) is what ends that one
    // early.
    m_blot.reset();
    m_take_away.stop();
}

} // namespace tarvo::game::gui
