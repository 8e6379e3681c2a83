#pragma once
// A character who interrupts the level with a task of its own: its task list stands in for the
// level's while the task runs, and/or it starts a bonus task. A dialog person is introduced and
// closed by dialogs; a picture person slides in from the left at the bottom of the screen, waits
// for a click on its bubble, and comes back with a closing text when the task is done.
#include "logic/game/GamePacketClient.h"
#include "logic/game/PersonParams.h"
#include "logic/level/Obj.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace tarvo::game::logic {

class TaskList;

class Person : public Obj {
public:
    enum State { state_appearing = 0, state_shown = 1, state_leaving = 2, state_hidden = 3 };

    Person() = default;
    explicit Person(const PersonParams& params) : m_params(params) {}
    // The copy is unconnected: its owner subscribes again.
    Person(const Person&) = default;
    Person& operator=(const Person&) = delete;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Packets 40 and 41; a loaded person subscribes as a new one does.
    void connect() override;
    // A dialog person asks for its introducing dialog once; a picture person slides in unless it
    // has moved before (a loaded one keeps where it was).
    void start() override;
    void update(float dt) override;
    // The callbacks of open dialogs are not saved: a dialog open at the save counts as ended.
    void on_loaded() override;

    // The speech bubble of a shown picture person was clicked.
    void on_bubble_clicked();
    void on_dialog_before_finished();
    void on_dialog_after_finished();

    bool is_task_complete() const;

    // A dialog person; else a picture person.
    bool has_dialog_before() const;
    // Where the language file keeps the closing text of a picture person.
    std::string complete_task_text_path() const {
        return m_params.lang_xml_path + "/complete_task";
    }
    const PersonParams& params() const { return m_params; }
    State state() const { return m_state; }
    const math::Point2<float>& position() const { return m_position; }
    bool task_started() const { return m_task_started; }
    bool finished() const { return m_finished; }

private:
    void begin_task();
    void end_task();
    // Packet 34: false while a renderer still plays an effect.
    bool query_effects_done();
    void send_dialog(const std::string& id, void (Person::*done)());
    void compute_positions();
    void start_moving(State state);
    void remove_self();

    GamePacketClient m_client;
    State m_state = state_appearing;
    PersonParams m_params;
    math::Point2<float> m_position;
    math::Point2<int> m_hidden_position;
    math::Point2<int> m_shown_position;
    lib::ValueMover m_mover;
    boost::shared_ptr<TaskList> m_task_list_orig;
    std::string m_saved_title_key;
    bool m_task_started = false;
    bool m_finished = false;
    bool m_bonus_task_fail = false;
    bool m_bonus_task_complete = false;
    bool m_dialog_before_sent = false;
    bool m_dialog_after_sent = false;
};

} // namespace tarvo::game::logic
