#pragma once
// The tutor of one host screen (the level's game desktop, the trophy room, the mini-game
// screen): it owns the host's lessons in creation order, which is their teaching priority,
// and once per host frame teaches the first lesson that is due (enabled, its delay passed
// since the last overlay closed, ready, and with something to show) on an overlay pushed
// modally over the host, with the host's game paused until the overlay closes.
#include "popcap/VitalityInformer.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace tarvo::screens {
class Screen;
}
namespace tarvo::popcap {
class Control;
}
namespace tarvo::game::logic {
class Game;
class GamePacketSender;
} // namespace tarvo::game::logic
namespace tarvo::game::core {
class CampaignPlayer;
class Session;
} // namespace tarvo::game::core
namespace tarvo::game {
class TutorLesson;
class TutorLessonGameBasic;
} // namespace tarvo::game

namespace tarvo::game::gui {

class GameDesktop;
class Lighting;
class MiniGameScreen;
class SessionControllerBase;
class TrophyScreen;
class TutorLessonsManager;
class TutorTooltip;

using TutorLessonPtr = boost::shared_ptr<TutorLesson>;
using TutorLessonList = std::vector<TutorLessonPtr>;

// A lesson set built by several hands: each lesson goes in with its place in the set's
// table, and the set comes out in that order (equal places in the order they were added).
class TutorLessonSet {
public:
    void add(int place, const TutorLessonPtr& lesson);
    TutorLessonList lessons() const;

private:
    struct Entry {
        int place;
        TutorLessonPtr lesson;
    };
    std::vector<Entry> m_entries;
};

// What the manager asks of the screen that hosts it. Each host answers for itself; a host
// that is not a level answers null for the level's parts.
class TutorHost {
public:
    virtual ~TutorHost();

    // The host's lesson set, built once when the manager is made.
    virtual TutorLessonList create_tutor_lessons(TutorLessonsManager& manager) = 0;
    // The screen lessons are taught over; null while it is not a live screen (then nothing
    // is taught).
    virtual screens::Screen* tutor_lessons_screen() = 0;
    // The control tooltips are placed in.
    virtual popcap::Control* tutor_control() = 0;
    // The host's clock in seconds; it stands still while the host's game is paused.
    virtual float tutor_host_time() { return 0.0f; }
    // One count more or less on the pause of the host's game.
    virtual void pause_tutor_game() {}
    virtual void resume_tutor_game() {}
    // The level's player may act (no foul effect, loupe, end of level...).
    virtual bool tutor_player_has_control() { return true; }
    virtual logic::Game* tutor_game() { return nullptr; }
    // Exactly one of these answers for a host.
    virtual GameDesktop* tutor_desktop() { return nullptr; }
    virtual MiniGameScreen* tutor_mini_game_screen() { return nullptr; }
    virtual TrophyScreen* tutor_trophy_screen() { return nullptr; }
    // The level's lighting, which keeps lit tooltips' targets bright; null outside a level.
    virtual Lighting* tutor_lighting() { return nullptr; }
};

class TutorLessonsManager : public VitalityInformer {
public:
    using ScreenPtr = boost::shared_ptr<screens::Screen>;
    // Makes the overlay of a chosen lesson: its tooltips in order and the veil's alpha.
    using OverlayMaker = boost::function<ScreenPtr(
        TutorLessonsManager& manager, const std::vector<boost::shared_ptr<TutorTooltip>>& tooltips,
        int fader_alpha)>;

    // Builds the host's lessons and attaches them in order. Neither pointer is owned; the
    // host outlives the manager.
    TutorLessonsManager(SessionControllerBase* controller, TutorHost* host);
    // Lessons go; their open tooltips give back their lit points, but run no close action and
    // leave the host's pause alone.
    ~TutorLessonsManager();
    TutorLessonsManager(const TutorLessonsManager&) = delete;
    TutorLessonsManager& operator=(const TutorLessonsManager&) = delete;

    // Once per host frame while the host plays.
    void update();
    // From the overlay once its tooltips are all closed: the game resumes and every lesson's
    // delay counts from now.
    void on_lesson_closed();
    void pause_game();
    void resume_game();
    float host_time() const;
    // 0 while an overlay shows; +infinity before the first one has closed.
    float time_since_last_lesson() const;
    bool is_showing() const;

    // The host screen while it is live; null otherwise.
    screens::Screen* lessons_screen() const;
    popcap::Control* control() const;
    logic::Game* game() const;
    // The current profile's lesson records; null without a session or a profile.
    core::CampaignPlayer* campaign_player() const;
    SessionControllerBase* controller() const;
    core::Session* session() const;
    // The run's packet bus for the lessons' subscriptions; null without one.
    logic::GamePacketSender* game_packet_sender() const;
    GameDesktop* desktop() const;
    MiniGameScreen* mini_game_screen() const;
    TrophyScreen* trophy_screen() const;
    Lighting* lighting() const;
    TutorHost& host() const;

    const TutorLessonList& lessons() const;
    // The first lesson of that id; null when the set has none.
    TutorLesson* lesson_by_id(std::int32_t id) const;

    // The overlay is the tutor's `EmptyScreen` unless a maker is set (tests observe with it).
    void set_overlay_maker(const OverlayMaker& maker);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// "debug/@tutor_disable": nothing is taught and no lesson record changes.
bool tutor_disabled();
// "tooltip_fader_alpha" of the common skin's "menu/tutor" (150 without a skin or value).
int tutor_fader_alpha();

} // namespace tarvo::game::gui
