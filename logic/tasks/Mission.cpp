/*
 * Watches the task list and the fouls and moves the level from playing to complete or failed.
 * Before completing, on_update asks the rest of the game for consent through a shared flag. Only
 * the state is saved, so set_game must be called again after read.
 */
#include "logic/tasks/Mission.h"

#include "base/config/ConfigValues.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/tasks/TaskList.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

namespace {

Factory<Mission> g_mission_factory("class tarvo::game::logic::Mission");
popcap::ConfigValueReadOnly<bool>
    config_disable_auto_mission_complete("debug/@disable_auto_mission_complete", false);

} // namespace

void Mission::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, m_state);
}

void Mission::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    m_game = nullptr;
    m_completion_held = false;
    io::read_pod4(in, m_state);
}

void Mission::on_update() {
    // The debug switch skips the fouls test too, so this method then changes nothing.
    if (config_disable_auto_mission_complete.value())
        return;
    if (!m_game) {
        TARVO_EXPECT(m_game);
        return;
    }
    // A game built for editing may have no task list: only the fouls decide then.
    const boost::shared_ptr<TaskList>& task_list = m_game->task_list();
    if (!m_completion_held && task_list && task_list->num_not_expired_elements() == 0) {
        const TaskList::NecessaryAction& necessary = task_list->necessary_action();
        // Completion waits only while both halves of the necessary action are filled.
        if (necessary.first.empty() || necessary.second.empty()) {
            // Starts true; a handler of the packet can clear it through the shared pointer and put
            // completion off.
            auto check = boost::make_shared<GameActionData_Bool>(true);
            m_game->action(GameAction(GamePacketType::check_conditions, check));
            if (check->value)
                do_complete();
        }
    }
    if (m_game->fouls_left() == 0)
        m_state = failed;
}

void Mission::do_complete() {
    if (m_state == complete)
        return;
    // Set before the packet goes out, so a handler calling back in here returns at once.
    m_state = complete;
    if (m_game)
        m_game->action(GameAction(GamePacketType::mission_complete));
}

} // namespace tarvo::game::logic
