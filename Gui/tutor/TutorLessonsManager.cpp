/*
 * Runs the teaching cycle of one host screen. Each update looks for a due lesson while the host is
 * the top screen, puts the lesson's tooltips on an overlay, pauses the game and marks the tutor as
 * showing. The overlay's closing comes back through on_lesson_closed, which clears that mark,
 * notes the host's time and resumes the game, so every pause made by update needs that one call.
 * The noted time and the mark together decide when the next lesson may come. Most other methods
 * pass a question on to the host or the session controller, for lessons and tooltips to use.
 */
#include "Gui/tutor/TutorLessonsManager.h"

#include "Core/Session.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/tutor/EmptyScreen.h"
#include "Gui/tutor/TutorLesson.h"
#include "Gui/tutor/TutorTooltip.h"
#include "base/config/ConfigValues.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<bool> config_tutor_disable("debug/@tutor_disable", false);

const char* const lesson_sound = "data/Sound/Game/lesson";

} // namespace

void TutorLessonSet::add(int place, const TutorLessonPtr& lesson) {
    if (lesson)
        m_entries.push_back({place, lesson});
}

TutorLessonList TutorLessonSet::lessons() const {
    std::vector<Entry> entries = m_entries;
    // The stable sort keeps equal places in order: A at 20, B at 10 and C at 20 come out as B, A,
    // C.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.place < b.place; });
    TutorLessonList list;
    for (const Entry& entry : entries)
        list.push_back(entry.lesson);
    return list;
}

TutorHost::~TutorHost() = default;

struct TutorLessonsManager::Impl {
    SessionControllerBase* controller = nullptr;
    TutorHost* host = nullptr;
    TutorLessonList lessons;
    bool showing = false;
    // Minus infinity stands for "no overlay has closed yet", so the first lesson does not wait for
    // its delay.
    float last_close_time = -std::numeric_limits<float>::infinity();
    OverlayMaker overlay_maker;
    // Set by the destructor: the closing tooltips leave the host's pause alone.
    bool tearing_down = false;
};

TutorLessonsManager::TutorLessonsManager(SessionControllerBase* controller, TutorHost* host)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->controller = controller;
    m_impl->host = host;
    // The controller and host are stored first because the host gets this manager while building
    // its lessons. Attaching waits until the whole list is stored, so an attach() can already find
    // other lessons by id.
    m_impl->lessons = host->create_tutor_lessons(*this);
    for (const TutorLessonPtr& lesson : m_impl->lessons)
        lesson->attach_to_manager(this);
}

TutorLessonsManager::~TutorLessonsManager() {
    // The lessons go with their tooltips: open ones give back their lit points while the
    // host's lighting is whole, run no close action (nothing is learned by leaving) and leave
    // the host's pause alone, since the host is going too.
    m_impl->tearing_down = true;
    // Clearing the list here, while m_impl is still whole, matters: a tooltip destroyed with its
    // lesson calls back into lighting() and resume_game(), which both read m_impl.
    m_impl->lessons.clear();
}

void TutorLessonsManager::update() {
    if (tutor_disabled())
        return;
    SessionControllerBase* controller = m_impl->controller;
    ScreenSystem* system = controller ? controller->screen_system() : nullptr;
    if (!system)
        return;
    screens::Screen* host_screen = lessons_screen();
    if (!host_screen || system->top_screen() != host_screen)
        return;
    // A screen just asked for (a click's dialog) comes first; the tutor waits a frame.
    if (system->has_pending_commands() || !system->is_queue_empty())
        return;
    TutorTooltips chosen;
    for (const TutorLessonPtr& lesson : m_impl->lessons) {
        // The comparison is strict: with a delay of 10 and a close at 50, a lesson is still held
        // back at 60 and comes up just after. While an overlay shows the elapsed time is 0, so no
        // lesson with a delay of zero or more passes. is_ready() is not asked before the delay has
        // run out.
        if (!(lesson->delay() < time_since_last_lesson()) || !lesson->is_ready())
            continue;
        // A list that is not empty has already been counted in the profile by teach(), so the loop
        // must stop here and the list must be shown.
        chosen = lesson->teach();
        if (!chosen.empty())
            break;
    }
    if (chosen.empty())
        return;
    const int alpha = tutor_fader_alpha();
    ScreenPtr overlay;
    if (m_impl->overlay_maker) {
        overlay = m_impl->overlay_maker(*this, chosen, alpha);
    } else {
        auto screen = boost::make_shared<EmptyScreen>(system, this, alpha);
        for (const TutorTooltipPtr& tooltip : chosen)
            screen->add_region(tooltip);
        overlay = screen;
    }
    if (overlay)
        controller->push_modal_screen(overlay);
    // This is set even when a maker returned null and nothing was pushed; on_lesson_closed is what
    // ends the state and the pause.
    m_impl->showing = true;
    pause_game();
    popcap::play_sound(lesson_sound, false, false);
}

void TutorLessonsManager::on_lesson_closed() {
    // A second call for the same overlay ends here; otherwise it would resume the game once too
    // often and restart the delay of every lesson.
    if (!m_impl->showing)
        return;
    m_impl->showing = false;
    m_impl->last_close_time = host_time();
    resume_game();
}

void TutorLessonsManager::pause_game() {
    if (!m_impl->tearing_down)
        m_impl->host->pause_tutor_game();
}

void TutorLessonsManager::resume_game() {
    if (!m_impl->tearing_down)
        m_impl->host->resume_tutor_game();
}

float TutorLessonsManager::host_time() const {
    return m_impl->host->tutor_host_time();
}

float TutorLessonsManager::time_since_last_lesson() const {
    if (m_impl->showing)
        return 0.0f;
    if (m_impl->last_close_time == -std::numeric_limits<float>::infinity())
        return std::numeric_limits<float>::infinity();
    return host_time() - m_impl->last_close_time;
}

bool TutorLessonsManager::is_showing() const {
    return m_impl->showing;
}

screens::Screen* TutorLessonsManager::lessons_screen() const {
    return m_impl->host->tutor_lessons_screen();
}

popcap::Control* TutorLessonsManager::control() const {
    return m_impl->host->tutor_control();
}

logic::Game* TutorLessonsManager::game() const {
    return m_impl->host->tutor_game();
}

core::CampaignPlayer* TutorLessonsManager::campaign_player() const {
    core::Session* s = session();
    return s ? s->current_player() : nullptr;
}

SessionControllerBase* TutorLessonsManager::controller() const {
    return m_impl->controller;
}

core::Session* TutorLessonsManager::session() const {
    return m_impl->controller ? m_impl->controller->session() : nullptr;
}

logic::GamePacketSender* TutorLessonsManager::game_packet_sender() const {
    return m_impl->controller ? m_impl->controller->game_packet_sender() : nullptr;
}

GameDesktop* TutorLessonsManager::desktop() const {
    return m_impl->host->tutor_desktop();
}

MiniGameScreen* TutorLessonsManager::mini_game_screen() const {
    return m_impl->host->tutor_mini_game_screen();
}

TrophyScreen* TutorLessonsManager::trophy_screen() const {
    return m_impl->host->tutor_trophy_screen();
}

Lighting* TutorLessonsManager::lighting() const {
    return m_impl->host->tutor_lighting();
}

TutorHost& TutorLessonsManager::host() const {
    return *m_impl->host;
}

const TutorLessonList& TutorLessonsManager::lessons() const {
    return m_impl->lessons;
}

TutorLesson* TutorLessonsManager::lesson_by_id(std::int32_t id) const {
    for (const TutorLessonPtr& lesson : m_impl->lessons)
        if (lesson->id() == id)
            return lesson.get();
    return nullptr;
}

void TutorLessonsManager::set_overlay_maker(const OverlayMaker& maker) {
    m_impl->overlay_maker = maker;
}

bool tutor_disabled() {
    return config_tutor_disable.value();
}

int tutor_fader_alpha() {
    popcap::Skin* skin = popcap::common_skin();
    return skin ? skin->int_value("menu/tutor", "tooltip_fader_alpha", 150) : 150;
}

} // namespace tarvo::game::gui
