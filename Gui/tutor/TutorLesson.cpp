/*
 * Carries one lesson from its attachment to a manager to the point where the profile counts it as
 * learned. Attaching decides whether it is enabled, teaching collects the tooltips due and records
 * the show, and learning or a missing skin value switches it off. The manager must be set first,
 * because the profile, the host and the level are all reached through it; without one, profile
 * updates are skipped.
 */
#include "Gui/tutor/TutorLesson.h"

#include "Core/CampaignPlayer.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "Gui/tutor/TutorTooltip.h"
#include "base/log/Log.h"
#include "popcap/Skin.h"

namespace tarvo::game {

namespace {

LogChannel log_channel("Game.TutorLesson", 1);

const char* const tutor_node = "menu/tutor";

} // namespace

float teach_time_interval_min() {
    popcap::Skin* skin = popcap::common_skin();
    return skin ? skin->float_value(tutor_node, "teach_time_interval_min", 10.0f) : 10.0f;
}

TutorLesson::TutorLesson(std::int32_t id) : m_id(id), m_delay(teach_time_interval_min()) {}

TutorLesson::~TutorLesson() = default;

bool TutorLesson::is_ready() {
    return true;
}

void TutorLesson::attach() {}

void TutorLesson::attach_to_manager(gui::TutorLessonsManager* manager) {
    m_manager = manager;
    core::CampaignPlayer* player = manager ? manager->campaign_player() : nullptr;
    // With no current player the lesson stays enabled, since no record says it was learned.
    // attach() comes last so that an override can still switch the lesson off.
    m_enabled = !m_broken && !(player && player->lesson_taught(m_id));
    attach();
}

TutorTooltips TutorLesson::teach() {
    if (!m_enabled)
        return {};
    TutorTooltips tooltips = collect_regions();
    if (!tooltips.empty()) {
        // Lists add up over several teachings, so one close_shown_tooltips call also reaches
        // tooltips from earlier shows.
        m_shown_tooltips.insert(m_shown_tooltips.end(), tooltips.begin(), tooltips.end());
        if (core::CampaignPlayer* player = m_manager ? m_manager->campaign_player() : nullptr)
            player->count_lesson_teach(m_id);
    }
    return tooltips;
}

void TutorLesson::set_delay(float seconds) {
    m_delay = seconds;
}

float TutorLesson::delay() const {
    return m_delay;
}

void TutorLesson::mark_learned() {
    // Without a player nothing is recorded, yet the lesson still goes off.
    if (core::CampaignPlayer* player = m_manager ? m_manager->campaign_player() : nullptr)
        player->mark_lesson_taught(m_id);
    m_enabled = false;
}

void TutorLesson::close_shown_tooltips() {
    // A close action may teach or close again: the list is taken first.
    TutorTooltips tooltips;
    tooltips.swap(m_shown_tooltips);
    for (const TutorTooltipPtr& tooltip : tooltips)
        if (tooltip)
            tooltip->close();
}

std::int32_t TutorLesson::id() const {
    return m_id;
}

bool TutorLesson::is_enabled() const {
    return m_enabled;
}

gui::TutorLessonsManager* TutorLesson::manager() const {
    return m_manager;
}

const TutorTooltips& TutorLesson::shown_tooltips() const {
    return m_shown_tooltips;
}

void TutorLesson::set_enabled(bool enabled) {
    // A broken lesson stays off even when a subclass asks for true.
    m_enabled = enabled && !m_broken;
}

bool TutorLesson::read_required_float(const std::string& node, const std::string& attr,
                                      float& value) {
    popcap::Skin* skin = popcap::common_skin();
    try {
        if (skin) {
            // A throw here leaves value untouched and lands in the empty catch; a null skin skips
            // the read. Both end in the failure path below.
            value = skin->float_value(node, attr);
            return true;
        }
    } catch (const std::exception&) {
    }
    log_channel.record() << "The tutor lesson " << m_id << " is off: the value \"" << node << "/@"
                         << attr << "\" is missing from the skin "
                         << popcap::common_skin_file_path() << std::endl;
    m_broken = true;
    m_enabled = false;
    return false;
}

TutorLessonGameBasic::TutorLessonGameBasic(std::int32_t id) : TutorLesson(id) {}

bool TutorLessonGameBasic::is_ready() {
    return TutorLesson::is_ready() && manager() && manager()->host().tutor_player_has_control();
}

void TutorLessonGameBasic::attach() {
    if (!manager() || !manager()->desktop())
        set_enabled(false);
}

logic::Game* TutorLessonGameBasic::game() const {
    return manager() ? manager()->game() : nullptr;
}

} // namespace tarvo::game
