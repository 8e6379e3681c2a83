#pragma once
// The watcher of one task element in play: a level object holding the element's description
// and its statistics, talking to the game only through packets. Its kind decides from the
// packets how far the element has come; the base runs the completion once the progress is 1:
// the veto query, the completion message, the dialog, the game's bookkeeping and the broadcast.
#include "base/log/Log.h"
#include "logic/game/GamePacketClient.h"
#include "logic/level/Obj.h"
#include "logic/tasks/TaskElementAvailabilityCondition.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::game::logic {

class TaskElementManagerBase : public Obj {
public:
    TaskElementManagerBase() = default;
    // The copy's packet client starts unconnected.
    TaskElementManagerBase(const TaskElementManagerBase&) = default;
    TaskElementManagerBase& operator=(const TaskElementManagerBase&) = delete;
    ~TaskElementManagerBase() override;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void update(float dt) override;
    // Attaches the packet client to the game's sender; the kinds subscribe after this.
    void connect() override;
    // Out of the game, out of its packets.
    void stop() override;

    // Fresh statistics, then the kind counts its goal. Once, before the manager joins a game.
    void set_task_element(const TaskElementPtr& element);
    const TaskElementPtr& task_element_data_base() const { return m_element_data; }
    const TaskElementStatsPtr& task_element_stats() const { return m_task_element_stats; }
    // Progress exactly 1.
    bool task_completed() const;
    // The goal is reached: progress 1, then the completion; only the first call counts.
    void complete_task();
    // The completion steps; a veto or a message still to show stops them for this frame.
    void try_complete();
    bool finished() const { return m_finished; }

protected:
    // The kind's own start once the element is known; a loaded manager gets its counts from
    // the stream instead.
    virtual void on_task_element_set();

    GamePacketClient m_packet_client;
    TaskElementPtr m_element_data;
    TaskElementStatsPtr m_task_element_stats;
    bool m_complete_called = false;
    bool m_finished = false;
};

// The manager of an element's kind (take objects for the three take kinds); empty for no
// element and for kinds without one. Bound to the element.
TaskElementManagerPtr create_task_element_manager(const TaskElementPtr& element);

// The managers of one element class reach their data as that class; null, with the soft
// check, when it is missing or of another class.
template <class T> class TaskElementManagerBaseDataT : public TaskElementManagerBase {
public:
    T* task_element_data() const {
        T* data = dynamic_cast<T*>(task_element_data_base().get());
        if (!data)
            soft_check("dynamic_cast<TaskElementType*>(task_element_data_base().get())");
        return data;
    }
};

} // namespace tarvo::game::logic
