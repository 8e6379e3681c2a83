#include "logic/Game.h"

#include "base/log/Log.h"
#include "logic/GamePacketSender.h"
#include "logic/Mission.h"
#include "logic/TaskElementManagerBase.h"
#include "logic/TaskList.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

Game::Game(const ObjsDataManager& objs_data_manager)
    : m_objs_data_manager(objs_data_manager), m_cursor_id(lib::cursor_type_to_str(0)) {}

void Game::action(const GameAction& packet) {
    if (!m_action_handler) {
        TARVO_EXPECT(m_action_handler);
        return;
    }
    m_action_handler(packet);
}

GamePacketSender* Game::game_packet_sender() {
    auto query = boost::make_shared<GameActionData_GamePacketSender>();
    action(GameAction(GamePacketType::query_packet_sender, query));
    return query->sender;
}

int Game::window_index_at(const math::Point2<float>& p) const {
    return logic::window_index_at(m_windows, p);
}

void Game::set_cursor_id(int cursor_type) {
    m_cursor_id = lib::cursor_type_to_str(cursor_type);
}

void Game::reset_cursor_request() {
    set_cursor_id(0);
}

void Game::set_task_list(const boost::shared_ptr<TaskList>& list, bool creating) {
    if (m_task_list)
        lib::soft_check("Не поддержана подмена task_list");
    m_task_list = list;
    if (list) {
        list->set_game(this, creating);
        m_play_mode = TaskList::play_mode_of_task_list_type(list->type());
    }
    action(GameAction(GamePacketType::task_list_installed));
}

void Game::set_mission(const boost::shared_ptr<Mission>& mission) {
    m_mission = mission;
    if (mission)
        mission->set_game(this);
}

void Game::on_task_element_manager_added(const boost::shared_ptr<TaskElementManagerBase>& m) {
    if (m)
        m_task_element_managers.push_back(m);
}

void Game::on_task_element_manager_removed(const TaskElementManagerBase* manager) {
    // From the last entry down; the last entry fills the gap.
    for (std::size_t i = m_task_element_managers.size(); i-- > 0;) {
        const boost::shared_ptr<TaskElementManagerBase> live = m_task_element_managers[i].lock();
        if (live.get() != manager)
            continue;
        m_task_element_managers[i] = m_task_element_managers.back();
        m_task_element_managers.pop_back();
    }
}

void Game::add_finished_task_element(const TaskElementProgress& pair) {
    m_finished_task_elements.push_back(pair);
}

TaskElementsProgress Game::task_elements_progress() const {
    TaskElementsProgress result = m_finished_task_elements;
    for (const boost::weak_ptr<TaskElementManagerBase>& weak : m_task_element_managers) {
        const boost::shared_ptr<TaskElementManagerBase> manager = weak.lock();
        if (!manager) {
            TARVO_EXPECT(manager);
            continue;
        }
        const TaskElementPtr& element_data = manager->task_element_data_base();
        const TaskElementStatsPtr& element_stats = manager->task_element_stats();
        if (!(element_data && element_stats)) {
            TARVO_EXPECT(element_data && element_stats);
            continue;
        }
        result.emplace_back(element_data, element_stats);
    }
    return result;
}

TaskElementProgress Game::task_element_progress(const TaskElementBase* element) const {
    for (const TaskElementProgress& pair : task_elements_progress()) {
        if (!(pair.first && pair.second)) {
            lib::soft_check("element_data && element_stats");
            continue;
        }
        if (pair.first.get() == element)
            return pair;
    }
    return TaskElementProgress();
}

int Game::fouls_left() const {
    if (!m_fouls_counter) {
        lib::soft_check("m_campaign_data");
        return 0;
    }
    return m_fouls_counter();
}

} // namespace tarvo::game::logic
