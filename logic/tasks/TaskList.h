#pragma once
// The base of the task list kinds: which elements are expired, the three output groups (0 the
// visible list, 1 the bonus task, 2 hidden elements) with a manager per element in a group,
// the binding to the game and its packets, the level's necessary action and the stream form.
#include "base/io/Object.h"
#include "base/util/StrDup.h"
#include "logic/game/GamePacketClient.h"
#include "logic/tasks/TaskElementAvailabilityCondition.h"
#include "logic/tasks/TaskElementManagerHost.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::logic {

class ConditionsStats;
class Game;
class MaterialObj;
class TaskElementManagerBase;

class TaskList : public io::Object {
public:
    enum { output_groups_num = 3 };
    static constexpr int task_element_id_invalid = -2;
    using Indices = std::set<std::uint32_t>;
    using NecessaryAction = std::pair<std::string, std::string>; // title_key, dyn_obj_id
    // Whether an element can be completed with the objects present: the completeness analysis,
    // unless a test puts another in (null puts the analysis back).
    using CompletionCheck = bool (*)(Game& game, TaskList& list, int index);
    // The data id of an object being taken and its game, as the take-attempt conditions ask.
    using TakenObjIdentity = std::pair<BasicStrDup<char>, const Game*> (*)(const MaterialObj& obj);

    explicit TaskList(std::int32_t type);
    TaskList(const TaskList& other);
    TaskList& operator=(const TaskList&) = delete;
    ~TaskList() override;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    virtual std::size_t size() const = 0;
    virtual std::int32_t element_num_left(std::size_t i) const = 0;
    virtual TaskElementPtr element(std::size_t i) const = 0;
    virtual ConditionsStats* availability_stats(std::size_t i) = 0;
    virtual std::vector<int> element_indices_by_obj(const MaterialObj& obj) const = 0;
    // Packet 47 with the group's index.
    virtual void send_changed(unsigned output_group_index);
    virtual void on_game_set(Game& game);
    virtual int element_index_by_obj(const MaterialObj& obj) const = 0;
    virtual BasicStrDup<char> element_str_id(std::size_t i) const = 0;

    std::size_t num_not_expired_elements() const;
    std::int32_t num_left() const;
    bool is_expired(std::size_t i) const { return m_expired.count(std::uint32_t(i)) != 0; }
    bool is_in_output_group(std::size_t i) const;
    int output_group_index_of(std::size_t i) const;
    const Indices& output_group(std::size_t n) const;
    const Indices& output_group_1_cur() const { return m_output_groups[1]; }
    const Indices& output_group_1_assigned() const { return m_output_group_1_assigned; }
    const Indices& expired() const { return m_expired; }
    std::int32_t output_group_0_capacity() const { return m_output_group_0_capacity; }
    void set_output_group_0_capacity(std::int32_t n) { m_output_group_0_capacity = n; }
    TaskElementManagerPtr element_manager(int i) const;
    // Descending index order.
    std::vector<TaskElementPtr> group_elements(const BasicStrDup<char>& group_id) const;
    int find_element_index_by_obj(const MaterialObj& obj) const;
    std::int32_t type() const { return m_type; }
    const std::string& text() const { return m_text; }
    const NecessaryAction& necessary_action() const { return m_necessary_action; }
    Game* game() const { return m_game; }

    void set_manager_host(TaskElementManagerHost* host) { m_manager_host = host; }
    TaskElementManagerHost* manager_host() const { return m_manager_host; }
    static void set_completion_check(CompletionCheck check);
    // The object's data id and game, unless a test puts another in (null puts that back).
    static void set_taken_obj_identity(TakenObjIdentity f);

    void set_game(Game* game, bool check);
    void update();
    void fill_output_group_0();
    bool create_output_group_1(std::size_t n);
    void set_output_group_1_cur(const Indices& indices);
    void clear_output_group_1();
    void add_to_output_group(std::size_t group, std::size_t i);
    void remove_from_output_groups(std::size_t i);
    void erase_from_task(std::size_t i);
    void expire(std::size_t i);
    void set_necessary_action(const std::string& title_key, const std::string& dyn_obj_id);
    // The necessary action is done once its dynamic object changes state.
    void on_dyn_obj_state_changed(const std::string& dyn_obj_id);

private:
    struct ManagerIndex;
    void on_take_obj(const GameAction& action);
    void on_task_element_complete(const GameAction& action);
    void on_before_take_obj(const GameAction& action);
    void hand_finished(const TaskElementPtr& element);

    std::unique_ptr<ManagerIndex> m;
    Game* m_game = nullptr;
    GamePacketClient m_packet_client;
    bool m_bound = false;
    // The element whose erase is being announced: a manager done by that announcement (the
    // dummy) must not erase it a second time.
    std::int64_t m_erasing_index = -1;
    std::int32_t m_type;
    std::string m_text;
    Indices m_output_groups[output_groups_num];
    std::int32_t m_output_group_0_capacity = 0;
    Indices m_output_group_1_assigned;
    Indices m_expired;
    NecessaryAction m_necessary_action;
    TaskElementManagerHost* m_manager_host = nullptr;
    static CompletionCheck s_completion_check;
    static TakenObjIdentity s_taken_obj_identity;
};

} // namespace tarvo::game::logic
