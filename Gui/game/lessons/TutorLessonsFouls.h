#pragma once
// The level's lessons on its hazards and tools: the bad-click foul, the foul ghost and the HUD's
// ghosts, the bonus fairy, the bonus task box, dynamic objects to open and their separate window
// to close, light sources in a dark level, and compound objects. Each watches the level through
// its packets, says when it is due and what it shows, and when it counts as learned.
#include "Gui/tutor/TutorLesson.h"
#include "logic/game/GamePacketClient.h"

#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tarvo::game::logic {
class DynamicObj;
class MaterialObj;
class Obj;
struct GameAction;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {
class FairyRenderer;
class TutorLessonSet;
} // namespace tarvo::game::gui

namespace tarvo::game {

// Adds the lessons below at their places in the level's lesson set.
void add_foul_tutor_lessons(gui::TutorLessonSet& set);

// The listed task entries (the three output groups, each entry once), and those of them whose
// first way to complete holds an object inside a live dynamic object (`parent`, when given,
// that one) shown in its separate window or not, as `in_window` says.
int count_task_elements(logic::Game& game);
int count_task_elements_in_dyn_objs(logic::Game& game, const logic::DynamicObj* parent,
                                    bool in_window);

class TutorLesson_BadClicks : public TutorLessonGameBasic {
public:
    static constexpr std::int32_t lesson_id = 0;
    TutorLesson_BadClicks();
    // Taught while a foul effect runs too.
    bool is_ready() override;
    // Due once the meter reaches the foul level less one click's error; learned then.
    TutorTooltips collect_regions() override;
    // Whether the desktop counts a bad click now: not the one that would raise the first foul
    // while the lesson is unlearned.
    bool counts_bad_click() const;

private:
    TutorTooltips tooltip_text();
};

class TutorLesson_Ghost : public TutorLessonGameBasic {
public:
    static constexpr std::int32_t lesson_id = 20;
    TutorLesson_Ghost();
    bool is_ready() override;
    void attach() override;
    TutorTooltips collect_regions() override;

private:
    TutorTooltips tooltip_text();

    logic::GamePacketClient m_packets;
    bool m_ghost_seen = false;
};

class TutorLesson_Ghosts : public TutorLessonGameBasic {
public:
    static constexpr std::int32_t lesson_id = 29;
    TutorLesson_Ghosts();
    void attach() override {}
    TutorTooltips collect_regions() override;
};

class TutorLesson_Fairy : public TutorLessonGameBasic {
public:
    static constexpr std::int32_t lesson_id = 30;
    TutorLesson_Fairy();
    bool is_ready() override;
    void attach() override;
    // Due while the fairy's picture lies wholly on the screen.
    TutorTooltips collect_regions() override;

private:
    TutorTooltips tooltip_text();

    logic::GamePacketClient m_packets;
    boost::weak_ptr<gui::FairyRenderer> m_fairy;
};

class TutorLesson_BonusTask : public TutorLessonGameBasic {
public:
    static constexpr std::int32_t lesson_id = 33;
    TutorLesson_BonusTask();
    TutorTooltips collect_regions() override;
};

// What the two dynamic-object lessons share: a watched dynamic object, a due time worked out
// again by the lesson once packets have made its counts stale, and a tooltip at the object that
// comes back "remind_interval" after each close.
class TutorLesson_DynObjWatch : public TutorLessonGameBasic {
public:
    TutorTooltips collect_regions() override;
    // Brought up to date with the packets heard since it was last asked.
    float due_time();

protected:
    // skin_node: the lesson's node (its "remind_interval"); text_key: the tooltip's text.
    TutorLesson_DynObjWatch(std::int32_t id, const char* skin_node, const char* text_key);
    virtual void update_due_time() = 0;

    logic::GamePacketClient m_packets;
    boost::weak_ptr<logic::DynamicObj> m_watched;
    float m_due_time = std::numeric_limits<float>::infinity();
    // The list or the objects changed: the counts are taken again when next asked, outside
    // the packet's delivery (working out an element's ways may send packets of its own).
    bool m_counts_stale = false;

private:
    const char* m_skin_node;
    const char* m_text_key;
};

// Points at the first enabled dynamic object once some listed task objects lie inside dynamic
// objects, and again after each close until any dynamic object changes state.
class TutorLesson_DynObj : public TutorLesson_DynObjWatch {
public:
    static constexpr std::int32_t lesson_id = 22;
    static constexpr const char* skin_node = "menu/tutor/TutorLesson_DynObj";
    TutorLesson_DynObj();
    void attach() override;

private:
    void on_level_objs_created();
    void on_dyn_obj_enabled(const logic::GameAction& action);
    void update_due_time() override;

    std::int32_t m_last_matched = 0;
};

// Teaches closing a dynamic object's separate window that holds none of the listed objects.
class TutorLesson_DynObjInSeparateWindowClose : public TutorLesson_DynObjWatch {
public:
    static constexpr std::int32_t lesson_id = 44;
    static constexpr const char* skin_node = "menu/tutor/TutorLesson_DynObjInSeparateWindowClose";
    TutorLesson_DynObjInSeparateWindowClose();
    void attach() override;

private:
    void on_state_changed(const logic::GameAction& action);
    void update_due_time() override;

    float m_window_open_time = 0;
    std::int32_t m_last_outside = 0;
};

// In a dark level: the first light source that needs no item, until some light is switched on.
class TutorLesson_LightingObj : public TutorLessonGameBasic {
public:
    static constexpr std::int32_t lesson_id = 27;
    static constexpr const char* skin_node = "menu/tutor/TutorLesson_LightingObj";
    TutorLesson_LightingObj();
    void attach() override;
    TutorTooltips collect_regions() override;

private:
    void on_level_objs_created();
    void on_light_changed(const logic::GameAction& action);

    logic::GamePacketClient m_packets;
    boost::weak_ptr<logic::MaterialObj> m_watched;
    float m_due_time = std::numeric_limits<float>::infinity();
};

// Collects the first compound object with its parts' objects; shows nothing.
class TutorLesson_CompoundObj : public TutorLessonGameBasic {
public:
    static constexpr std::int32_t lesson_id = 23;
    TutorLesson_CompoundObj();
    void attach() override;
    TutorTooltips collect_regions() override { return {}; }

    const std::vector<boost::weak_ptr<logic::Obj>>& objects() const { return m_objects; }

private:
    void on_level_objs_created();

    logic::GamePacketClient m_packets;
    std::vector<boost::weak_ptr<logic::Obj>> m_objects;
};

} // namespace tarvo::game
