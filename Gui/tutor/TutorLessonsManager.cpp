#include "Gui/tutor/TutorLessonsManager.h"

#include "Gui/tutor/TutorLesson.h"
#include "Gui/tutor/TutorTooltip.h"

#include <algorithm>
#include <limits>

namespace tarvo::game::gui {

void TutorLessonSet::add(int place, const TutorLessonPtr& lesson) {
    if (lesson)
        m_entries.push_back({place, lesson});
}

TutorLessonList TutorLessonSet::lessons() const {
    std::vector<Entry> entries = m_entries;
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
    float last_close_time = -std::numeric_limits<float>::infinity();
    OverlayMaker overlay_maker;
};

TutorLessonsManager::TutorLessonsManager(SessionControllerBase* controller, TutorHost* host)
    : m_impl(std::make_unique<Impl>()) {
    m_impl->controller = controller;
    m_impl->host = host;
}

TutorLessonsManager::~TutorLessonsManager() = default;

void TutorLessonsManager::update() {}
void TutorLessonsManager::on_lesson_closed() {}
void TutorLessonsManager::pause_game() {}
void TutorLessonsManager::resume_game() {}
float TutorLessonsManager::host_time() const {
    return 0.0f;
}
float TutorLessonsManager::time_since_last_lesson() const {
    return 0.0f;
}
bool TutorLessonsManager::is_showing() const {
    return m_impl->showing;
}
screens::Screen* TutorLessonsManager::lessons_screen() const {
    return nullptr;
}
popcap::Control* TutorLessonsManager::control() const {
    return nullptr;
}
logic::Game* TutorLessonsManager::game() const {
    return nullptr;
}
core::CampaignPlayer* TutorLessonsManager::campaign_player() const {
    return nullptr;
}
SessionControllerBase* TutorLessonsManager::controller() const {
    return m_impl->controller;
}
core::Session* TutorLessonsManager::session() const {
    return nullptr;
}
logic::GamePacketSender* TutorLessonsManager::game_packet_sender() const {
    return nullptr;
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
TutorLesson* TutorLessonsManager::lesson_by_id(std::int32_t) const {
    return nullptr;
}
void TutorLessonsManager::set_overlay_maker(const OverlayMaker& maker) {
    m_impl->overlay_maker = maker;
}

bool tutor_disabled() {
    return false;
}
int tutor_fader_alpha() {
    return 150;
}

} // namespace tarvo::game::gui
