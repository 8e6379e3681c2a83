/*
 * Carries one task element from its goal to its end in the same way for each kind of manager
 * derived from the base. create_task_element_manager picks the kind and binds the element, which
 * also makes fresh statistics; connect then gives the packet client its sender. When a kind calls
 * complete_task the progress becomes 1, and from then on update repeats try_complete each frame
 * until the veto query and the message let it through. The progress and m_finished are what the
 * steps go by between frames.
 */
#include "logic/tasks/TaskElementManagerBase.h"

#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/util/ProfileScope.h"
#include "logic/game/Game.h"
#include "logic/game/GameMessage.h"
#include "logic/scene/MaterialObj.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagers.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

TaskElementManagerBase::~TaskElementManagerBase() = default;

void TaskElementManagerBase::write(io::OStream& out) const {
    Obj::write(out);
    io::write_pod1(out, std::uint8_t(1));
    io::write_shared(out, m_element_data);
    io::write_shared(out, m_task_element_stats);
    io::write_pod1(out, m_complete_called);
    io::write_pod1(out, m_finished);
}

void TaskElementManagerBase::read(io::IStream& in) {
    Obj::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_shared(in, m_element_data);
    io::read_shared(in, m_task_element_stats);
    m_complete_called = false;
    m_finished = false;
    // A version 0 stream holds no flags, so both keep the false set above; reading them anyway
    // would eat bytes that belong to the kind's own part.
    if (version >= 1) {
        io::read_pod1(in, m_complete_called);
        io::read_pod1(in, m_finished);
    }
}

void TaskElementManagerBase::update(float dt) {
    Obj::update(dt);
    // This is the retry for a completion that was vetoed or paused for its message. Once
    // m_finished is set, try_complete returns before it sends another query.
    if (task_completed())
        try_complete();
}

void TaskElementManagerBase::connect() {
    GamePacketSender* sender = m_game ? m_game->game_packet_sender() : nullptr;
    if (!sender) {
        lib::soft_check("game_packet_sender_");
        return;
    }
    m_packet_client.set_sender(sender);
}

void TaskElementManagerBase::stop() {
    m_packet_client.disconnect_all();
}

// The statistics are replaced before the hook runs, so earlier progress is dropped and the kind's
// hook already finds the new object.
void TaskElementManagerBase::set_task_element(const TaskElementPtr& element) {
    m_element_data = element;
    m_task_element_stats = boost::make_shared<TaskElementStatsBase>();
    on_task_element_set();
}

void TaskElementManagerBase::on_task_element_set() {}

bool TaskElementManagerBase::task_completed() const {
    if (!m_task_element_stats) {
        lib::soft_check("m_task_element_stats");
        return false;
    }
    // The exact comparison works because complete_task stores the literal 1 and the kinds'
    // formulas give exactly 1 when nothing is left.
    return m_task_element_stats->m_progress == 1.0f;
}

void TaskElementManagerBase::complete_task() {
    // The flag guards this entry only. Retries from update go straight to try_complete, so the
    // flag does not block them.
    if (m_complete_called)
        return;
    if (m_task_element_stats)
        m_task_element_stats->m_progress = 1.0f;
    else
        lib::soft_check("m_task_element_stats");
    try_complete();
    m_complete_called = true;
}

void TaskElementManagerBase::try_complete() {
    ProfileScope scope("TaskElementManagerBase::try_complete()");
    if (!task_completed())
        lib::soft_check("task_completed()");
    if (m_finished || !m_game)
        return;
    // The answer starts as true and a listener vetoes by setting it to false. The local pointer
    // keeps the payload alive, so the answer can be read once the action returns.
    auto query =
        boost::make_shared<GameActionData_Value<std::pair<const TaskElementManagerBase*, bool>>>(
            std::pair<const TaskElementManagerBase*, bool>(this, true));
    m_game->action(GameAction(GamePacketType::query_task_element_complete, query));
    if (!query->value.second)
        return; // asked again next frame: the progress stays 1
    if (!(m_element_data && m_task_element_stats)) {
        lib::soft_check("element_data && element_stats");
        return;
    }
    // The message takes a pass of its own: the dialog and the removal wait for a later update,
    // which asks the veto query again before it gets here.
    if (m_element_data->completion_message && !m_task_element_stats->m_completion_message_shown) {
        m_game->action(
            GameAction(GamePacketType::game_message,
                       boost::make_shared<GameActionData_Value<boost::shared_ptr<GameMessage>>>(
                           m_element_data->completion_message)));
        m_task_element_stats->m_completion_message_shown = true;
        return;
    }
    Game& game = *m_game; // remove_obj below may unbind this manager
    if (!m_element_data->dialog_after_disappear.empty())
        game.action(
            GameAction(GamePacketType::start_dialog,
                       boost::make_shared<GameActionData_StartDialog>(
                           m_element_data->dialog_after_disappear, boost::function<void()>())));
    m_task_element_stats->complete();
    game.add_finished_task_element(TaskElementProgress(m_element_data, m_task_element_stats));
    game.remove_obj(this);
    // Sent after the element is on the game's finished list and the manager has been removed, so
    // listeners such as a group manager find both steps done.
    game.action(
        GameAction(GamePacketType::task_element_complete,
                   boost::make_shared<GameActionData_Value<TaskElementManagerBase&>>(*this)));
    // Objects named by take-attempt conditions are taken only now. A missing object or a refused
    // take is reported, and the element still finishes.
    for (const ConditionPtr& condition : m_element_data->availability_conditions) {
        if (!condition || condition->type != by_take_obj_attempt)
            continue;
        auto* attempt = dynamic_cast<const ConditionByTakeObjAttempt*>(condition.get());
        if (!attempt) {
            lib::soft_check("condition");
            continue;
        }
        const boost::shared_ptr<MaterialObj> obj = level_obj_by_data_id(game, attempt->obj_data_id);
        if (!(obj && game.try_take(obj.get())))
            lib::soft_check("obj_taken");
    }
    m_finished = true;
}

TaskElementManagerPtr create_task_element_manager(const TaskElementPtr& element) {
    if (!element)
        return TaskElementManagerPtr();
    TaskElementManagerPtr manager;
    switch (element->type) {
    case task_element_obj_by_title:
    case task_element_obj_by_image:
    case task_element_objs_by_keys:
        manager = boost::make_shared<TaskElementTakeObjsManager>();
        break;
    case task_element_compound_complete:
        manager = boost::make_shared<TaskElementCompoundCompleteManager>();
        break;
    case task_element_place_objects:
        manager = boost::make_shared<TaskElementPlaceObjectsManager>();
        break;
    case task_element_group_elements:
        manager = boost::make_shared<TaskElementGroupElementsManager>();
        break;
    case task_element_change_obj_state:
        manager = boost::make_shared<TaskElementChangeObjStateManager>();
        break;
    // These two values are reported as wrong, while other unlisted kinds give an empty pointer
    // silently, so callers have to test the result.
    case task_element_types_num:
    case task_element_type_invalid:
        lib::soft_check("Wrong task_element.type");
        return manager;
    default:
        return manager;
    }
    // The binding calls a virtual hook, so it needs the fully built manager; from the base
    // constructor the kind's override would not be reached.
    manager->set_task_element(element);
    return manager;
}

} // namespace tarvo::game::logic
