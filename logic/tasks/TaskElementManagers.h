#pragma once
// The managers of the task element kinds: each hears the packets that move its element on,
// keeps the progress in the element's statistics and declares the goal reached.
#include "logic/tasks/ConditionsStats.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"

#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tarvo::game::logic {

class Game;
class MaterialObj;
class TaskList;

// The level object made of that object data; empty when there is none.
boost::shared_ptr<MaterialObj> level_obj_by_data_id(const Game& game, BasicStrDup<char> id);
// The object as the take-object kinds match it: its current presentation's title and keys.
TakenObjView taken_obj_view(const MaterialObj& obj);

// By title, by image, by keys: the needed number of matching objects taken.
class TaskElementTakeObjsManager : public TaskElementManagerBase {
public:
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void connect() override;
    std::uint32_t num_initial() const { return m_num_initial; }
    std::uint32_t num_remaining() const { return m_num_remaining; }

protected:
    void on_task_element_set() override;

private:
    void on_query_task_wants_obj(const GameAction& action);
    void on_take_obj(const GameAction& action);

    std::uint32_t m_num_initial = 0;
    std::uint32_t m_num_remaining = 0;
};

// Every item's object put on its place.
class TaskElementPlaceObjectsManager : public TaskElementManagerBaseDataT<TaskElementPlaceObjects> {
public:
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void connect() override;

protected:
    void on_task_element_set() override;

private:
    void on_obj_placed(const GameAction& action);

    std::int32_t m_num_initial = 0;
};

// The compound object assembled in the element's presentation.
class TaskElementCompoundCompleteManager
    : public TaskElementManagerBaseDataT<TaskElementCompoundComplete> {
public:
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void connect() override;

private:
    void on_set_compound_part(const GameAction& action);
};

// The object brought from one state to another, by its mini-game or by any other means.
class TaskElementChangeObjStateManager
    : public TaskElementManagerBaseDataT<TaskElementChangeObjState> {
public:
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Looks the object up afresh, also after a load.
    void connect() override;
    void update(float dt) override;
    void on_mini_game_complete(bool success);

private:
    void on_obj_click(const GameAction& action);
    bool obj_in_state_src() const;

    boost::weak_ptr<MaterialObj> m_obj;
};

// Every sub-element completed; sub-elements get their managers as their conditions allow.
class TaskElementGroupElementsManager
    : public TaskElementManagerBaseDataT<TaskElementGroupElements> {
public:
    // 0 waiting for its conditions, 1 its manager works, 2 completed.
    struct ElementInfo {
        ConditionsStats conditions_stats;
        boost::weak_ptr<TaskElementManagerBase> manager;
        std::int32_t state = 0;
    };

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void connect() override;
    void update(float dt) override;
    const std::vector<ElementInfo>& elements_managers() const { return m_elements_managers; }

private:
    void update_not_available_elements();
    void on_task_element_complete(const GameAction& action);
    void on_query_obj_takeable(const GameAction& action);
    void update_progress();
    void send_element_packet(int type, std::uint32_t index);

    std::vector<ElementInfo> m_elements_managers;
    bool m_base_obj_shown = false;
};

// A task-list element of a kind no manager serves: done once the list erases it.
class TaskElementManagerDummy : public TaskElementManagerBase {
public:
    TaskElementManagerDummy() = default;
    TaskElementManagerDummy(const boost::weak_ptr<TaskList>& list, std::uint32_t index)
        : m_task_list(list), m_element_index(index) {}
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void connect() override;

private:
    void on_erase_from_task(const GameAction& action);

    boost::weak_ptr<TaskList> m_task_list;
    std::uint32_t m_element_index = 0;
};

} // namespace tarvo::game::logic
