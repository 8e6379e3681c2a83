#pragma once
// The level lessons on the heads-up panel's hint button, clock and score, and on the three
// objects of the candle-lighting puzzle (candlestick, candle, match).
#include "Gui/game/lessons/TutorLessonsCommon.h"
#include "Gui/tutor/TutorLesson.h"
#include "base/util/Math.h"
#include "logic/game/GamePacketClient.h"

#include <boost/weak_ptr.hpp>

#include <string>

namespace tarvo::game::logic {
class MaterialObj;
}

namespace tarvo::game {

// The hint button: "remind_interval" after the last take or hint, at most "teach_times"
// showings in a profile.
class TutorLesson_Tip : public TutorLessonGameBasic {
public:
    static constexpr std::int32_t lesson_id = 21;
    TutorLesson_Tip();
    ~TutorLesson_Tip() override;
    void attach() override;
    TutorTooltips collect_regions() override;

    float due_time() const { return m_due_time; }

private:
    logic::GamePacketClient m_client;
    float m_due_time = 0;
    gui::LessonLife m_life;
};

// One object of the candle puzzle (24 candlestick, 25 candle, 26 match), pointed at until it
// is taken or lights.
class TutorLesson_Obj : public TutorLessonGameBasic {
public:
    // 24 candlestick, 25 candle, 26 (or any other id) match.
    explicit TutorLesson_Obj(std::int32_t id);
    ~TutorLesson_Obj() override;
    void attach() override;
    TutorTooltips collect_regions() override;
    virtual TutorTooltips tooltip_text();

    const std::string& obj_name() const { return m_obj_name; }
    float remind_time() const { return m_remind_time; }

private:
    void on_level_objs_created();
    void on_obj_gone(const std::string& name);

    // Packets 2, 9, 1 and 15; dropped with the lesson, or by themselves should the bus go
    // first.
    logic::GamePacketClient m_client;
    float m_remind_time = 0;
    std::string m_obj_name;
    std::wstring m_text;
    boost::weak_ptr<logic::MaterialObj> m_obj;
    math::Point2<int> m_target;
    gui::LessonLife m_life;
};

// The level's clock, "time_to_teach" seconds into the level.
class TutorLesson_Time : public TutorLessonGameBasic {
public:
    static constexpr std::int32_t lesson_id = 28;
    TutorLesson_Time();
    ~TutorLesson_Time() override;
    void attach() override {}
    TutorTooltips collect_regions() override;

private:
    gui::LessonLife m_life;
};

// The level's score, "time_to_teach" seconds into the level. The value has no default: a
// skin without it leaves the lesson off, with a log record naming the key and the file.
class TutorLesson_Score : public TutorLessonGameBasic {
public:
    static constexpr std::int32_t lesson_id = 31;
    static const char* const skin_node;
    TutorLesson_Score();
    ~TutorLesson_Score() override;
    void attach() override {}
    TutorTooltips collect_regions() override;
    virtual std::wstring tooltip_text();
    virtual TutorTooltips regions_without_dark();

    bool has_time_to_teach() const { return m_has_time_to_teach; }

private:
    float m_time_to_teach = 0;
    bool m_has_time_to_teach = false;
    gui::LessonLife m_life;
};

} // namespace tarvo::game
