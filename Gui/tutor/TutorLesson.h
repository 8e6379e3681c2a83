#pragma once
// A lesson of the tutor: a rule the player is taught once, on one or more tooltips over the
// tutor's overlay, until it counts as learned. Whether it is learned and how often it was
// shown live in the player's profile, indexed by the lesson's id; a learned lesson is never
// taught again. The manager chooses which lesson teaches and when; the lesson says what it
// would show now (`collect_regions`) and when it is learned.
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::game::logic {
class Game;
}

namespace tarvo::game::gui {
class TutorLessonsManager;
class TutorTooltip;
} // namespace tarvo::game::gui

namespace tarvo::game {

using TutorTooltipPtr = boost::shared_ptr<gui::TutorTooltip>;
using TutorTooltips = std::vector<TutorTooltipPtr>;

// "teach_time_interval_min" of the common skin's "menu/tutor" (10 s without a skin or value):
// the least time between the close of one overlay and the next lesson.
float teach_time_interval_min();

class TutorLesson {
public:
    explicit TutorLesson(std::int32_t id);
    virtual ~TutorLesson();
    TutorLesson(const TutorLesson&) = delete;
    TutorLesson& operator=(const TutorLesson&) = delete;

    // May the lesson be taught now.
    virtual bool is_ready();
    // Once, right after the manager and the enabled flag are set: subscriptions and the level.
    virtual void attach();
    // What the lesson would show now; empty when nothing is due.
    virtual TutorTooltips collect_regions() = 0;

    // Enabled exactly when the current player has not learned the lesson, then `attach`.
    void attach_to_manager(gui::TutorLessonsManager* manager);
    // Nothing when disabled; otherwise `collect_regions`, and a shown list is kept and counted
    // in the profile.
    TutorTooltips teach();
    void set_delay(float seconds);
    float delay() const;
    // Learned for good in the profile; never taught again.
    void mark_learned();
    // Every tooltip shown so far closes, and the list empties.
    void close_shown_tooltips();

    std::int32_t id() const;
    bool is_enabled() const;
    // Null until attached.
    gui::TutorLessonsManager* manager() const;
    const TutorTooltips& shown_tooltips() const;

protected:
    void set_enabled(bool enabled);
    // A value the lesson cannot run without, from the common skin: when it is missing the
    // lesson is disabled for this run (a log record names the key and the skin file) and
    // false comes back; the other lessons and the level go on.
    bool read_required_float(const std::string& node, const std::string& attr, float& value);

private:
    gui::TutorLessonsManager* m_manager = nullptr;
    std::int32_t m_id;
    bool m_enabled = true;
    // Set by a missing skin value: attaching does not enable the lesson again.
    bool m_broken = false;
    TutorTooltips m_shown_tooltips;
    float m_delay;
};

// A lesson of the hidden-object level: ready only while the player has control of the level,
// and disabled on a manager without a game desktop.
class TutorLessonGameBasic : public TutorLesson {
public:
    explicit TutorLessonGameBasic(std::int32_t id);

    bool is_ready() override;
    void attach() override;
    // The manager's level; null without a manager or a desktop.
    logic::Game* game() const;
};

} // namespace tarvo::game
