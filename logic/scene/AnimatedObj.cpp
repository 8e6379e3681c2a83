/*
 * Runs an object that steps through a list of presentations, playing an animation on a click and
 * optionally leaving a new object behind. on_click sends the animation and notes its end time;
 * on_update waits for that time, creates the step's object, then moves to the next step and shows
 * its presentation. m_created runs parallel to the step list, one record per step, and this has to
 * hold after set_steps and after loading, because on_update indexes it by the current step without
 * a check.
 */
#include "logic/scene/AnimatedObj.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/LevelObjBuilders.h"
#include "logic/scene/ObjsMap.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

namespace {

Factory<AnimatedObj> g_animated_obj_factory("class tarvo::game::logic::AnimatedObj");

enum { cursor_animated_obj_change = 12 };

// A null reference and the count.
constexpr std::int64_t min_created_record_size = 4 + 4;

} // namespace

// The field order is the saved format, and read has to follow it exactly, starting with the base
// class part and the version byte.
void AnimatedObj::write(io::OStream& out) const {
    MaterialObj::write(out);
    io::write_pod1(out, std::uint8_t(0));
    write_str_dup(out, m_presentation_name);
    m_steps.write(out);
    io::write_pod4(out, std::int32_t(m_created.size()));
    for (const CreatedObj& record : m_created) {
        io::write_shared(out, record.obj);
        io::write_pod4(out, record.count);
    }
    io::write_pod1(out, m_playing);
    io::write_pod4(out, m_end_time);
    io::write_pod4(out, m_limitation);
}

void AnimatedObj::read(io::IStream& in) {
    MaterialObj::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    read_str_dup(in, m_presentation_name);
    m_steps.read(in);
    m_created.clear();
    std::int32_t count = 0;
    // The count is tested against the data before the loop, so a damaged number cannot make the
    // list grow without bound. At 8 bytes the least per record, 1000 records need at least 8000
    // bytes.
    if (io::read_count(in, count) &&
        in.check_length(count, min_created_record_size, "Animated object record count")) {
        for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
            m_created.emplace_back();
            io::read_shared(in, m_created.back().obj);
            io::read_pod4(in, m_created.back().count);
        }
    }
    io::read_pod1(in, m_playing);
    io::read_pod4(in, m_end_time);
    io::read_pod4(in, m_limitation);
    // Leaves early so that the checks below judge only completely read data and the first failure
    // stays the reported one.
    if (in.fail())
        return;
    const std::size_t steps = m_steps.list.size();
    if (m_created.size() != steps)
        in.fail_with("Animated object: one created-object record per step expected.");
    else if (steps > 0 && (m_steps.current < 0 || std::size_t(m_steps.current) >= steps))
        in.fail_with("Animated object: the current step is outside its steps.");
}

// Starts afresh: an out-of-range current step becomes 0 and the records of created objects are
// emptied. With an empty list the step is still 0, and current_step gives null for it.
void AnimatedObj::set_steps(const AnimatedObjData::Steps& steps) {
    m_steps = steps;
    if (m_steps.current < 0 || std::size_t(m_steps.current) >= m_steps.list.size())
        m_steps.current = 0;
    m_created.assign(m_steps.list.size(), CreatedObj());
}

// The pointer leads into the step list, so it must not be kept across anything that may change
// that list.
const AnimatedObjData::Step* AnimatedObj::current_step() const {
    if (m_steps.current < 0 || std::size_t(m_steps.current) >= m_steps.list.size())
        return nullptr;
    return &m_steps.list[std::size_t(m_steps.current)];
}

void AnimatedObj::start() {
    MaterialObj::start();
    if (const AnimatedObjData::Step* step = current_step())
        m_presentation_name = step->presentation;
}

bool AnimatedObj::can_play() const {
    const AnimatedObjData::Step* step = current_step();
    if (!step)
        return false;
    // The step before the current one is the one that last finished, wrapping at the start: with 3
    // steps and current 0, it is step 2. While the object it created still exists, this one cannot
    // be played. An empty record counts as expired and blocks nothing.
    if (m_limitation == AnimatedObjData::limitation_disable_parent) {
        const std::size_t previous =
            m_steps.current == 0 ? m_steps.list.size() - 1 : std::size_t(m_steps.current) - 1;
        if (previous < m_created.size() && !m_created[previous].obj.expired())
            return false;
    }
    return !step->animation_file_name.empty();
}

bool AnimatedObj::on_click() {
    const bool result = MaterialObj::on_click();
    if (!can_play() || !game())
        return result;
    const AnimatedObjData::Step& step = *current_step();
    // The object has no presentation of its own while the animation runs; on_update sets one again
    // when the end time is reached.
    m_presentation_name = BasicStrDup<char>();
    send_action(GameAction(GamePacketType::animation,
                           boost::make_shared<GameActionAnimation>(
                               step.animation_file_name, placement(), step.animation_time)));
    m_playing = true;
    m_end_time = game()->time() + step.animation_time;
    return true;
}

void AnimatedObj::update(float dt) {
    on_update(dt);
}

// The base call has to stay qualified: a plain update(dt) would return here through update and
// recurse without end.
void AnimatedObj::on_update(float dt) {
    MaterialObj::update(dt);
    Game* game = this->game();
    if (!game)
        return;
    if (m_playing && game->time() >= m_end_time) {
        m_playing = false;
        const AnimatedObjData::Step* step = current_step();
        CreatedObj* record = step ? &m_created[std::size_t(m_steps.current)] : nullptr;
        // The count stays 1 after a creation, even once that object is gone, so a step creates its
        // object only once until set_steps clears the records.
        if (step && !step->obj_new_name.empty() && record->count == 0) {
            ObjPlacement obj_new_position = placement();
            obj_new_position.position.x += step->obj_new_position_delta.x;
            obj_new_position.position.y += step->obj_new_position_delta.y;
            // Computed wide: a level at the top of the range must not wrap below the others.
            const std::int64_t level = std::int64_t(placement().level) + 1;
            obj_new_position.level = std::int32_t(std::min<std::int64_t>(level, INT32_MAX));
            if (obj_new_position.level != level)
                soft_check("obj_new_position.level() == position().level() + 1");
            // Copied now because the step pointer may no longer be valid once the object has been
            // created.
            const std::int32_t limitation = step->obj_new_limitation;
            const ObjCreationData data(step->obj_new_name, StrDup(), math::Vector2<float>(),
                                       ObjPlacements{obj_new_position}, std::string(), false, -1);
            // Room is made before the creation: for an object at level 4 the new one goes to 5,
            // and raising the levels above 4 afterwards would concern the new object as well.
            game->raise_levels_above(placement().level);
            // The new object joins the list now: the step and record are re-read after it.
            const boost::shared_ptr<MaterialObj> obj_new = create_placed_obj(*game, data);
            m_created[std::size_t(m_steps.current)].obj = obj_new;
            m_created[std::size_t(m_steps.current)].count = 1;
            // Takes effect from the next can_play, where the step that has just created the object
            // is the previous one. A step that creates nothing leaves the earlier limitation in
            // force.
            m_limitation = limitation;
        }
        m_steps.next();
        if (const AnimatedObjData::Step* next = current_step())
            m_presentation_name = next->presentation;
    }
    // can_play comes first, so the map is searched only when a click could do something. The
    // cursor changes only if the object found under it is this very one.
    if (can_play() &&
        game->objs_map().find_obj(*game, game->cursor_position()).lock().get() == this)
        game->set_cursor_type(cursor_animated_obj_change);
}

} // namespace tarvo::game::logic
