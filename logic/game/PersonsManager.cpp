/*
 * Compares the work done on the level's task list with evenly spaced thresholds and adds the next
 * person when one is reached. start() fixes the size of the level's list, and update() measures
 * progress against it, so start() has to come first. The current person is held weakly: while it
 * lives no other comes, and its end lets the count go on. Dynamic objects named by the persons are
 * disabled when the level's objects have been created and enabled as their persons arrive.
 */
#include "logic/game/PersonsManager.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/Person.h"
#include "logic/scene/DynamicObj.h"
#include "logic/tasks/TaskList.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tarvo::game::logic {

namespace {

Factory<PersonsManager> g_persons_manager_factory("class tarvo::game::logic::PersonsManager");

} // namespace

// Written out so that m_client and the marks of loaded dialogs stay at their defaults. A new
// member that should be copied has to be added here by hand.
PersonsManager::PersonsManager(const PersonsManager& other)
    : Obj(other), m_persons(other.m_persons), m_persons_appeared_num(other.m_persons_appeared_num),
      m_current_person(other.m_current_person),
      m_task_elements_original(other.m_task_elements_original),
      m_task_elements_original_inited(other.m_task_elements_original_inited) {}

// The persons and the marks of loaded dialogs are not in the stream.
void PersonsManager::write(io::OStream& out) const {
    Obj::write(out);
    io::write_pod1(out, std::uint8_t(1));
    io::write_pod4(out, m_persons_appeared_num);
    // As the game's object list holds it, so the two references meet in the stream.
    io::write_shared(out, boost::shared_ptr<Obj>(m_current_person.lock()));
    io::write_pod4(out, m_task_elements_original);
    io::write_pod1(out, m_task_elements_original_inited);
}

void PersonsManager::read(io::IStream& in) {
    Obj::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, m_persons_appeared_num);
    // A damaged count must not hold back or skip persons beyond the list's ends.
    m_persons_appeared_num = std::max(m_persons_appeared_num, std::int32_t(0));
    boost::shared_ptr<Obj> current;
    io::read_shared(in, current);
    // An object of another type gives null, which counts as no current person.
    m_current_person = boost::dynamic_pointer_cast<Person>(current);
    // Reset for a version 0 stream, which lacks both values; start() then takes the size from the
    // list as it stands.
    m_task_elements_original = 0;
    m_task_elements_original_inited = false;
    if (version >= 1) {
        io::read_pod4(in, m_task_elements_original);
        m_task_elements_original = std::max(m_task_elements_original, std::int32_t(0));
        io::read_pod1(in, m_task_elements_original_inited);
    }
}

void PersonsManager::connect() {
    GamePacketSender* sender = m_game ? m_game->game_packet_sender() : nullptr;
    if (!sender) {
        soft_check("game_packet_sender_");
        return;
    }
    m_client.set_sender(sender);
    m_client.subscribe(GamePacketType::level_objs_created_persons,
                       [this](const GameAction&) { on_level_objs_created(); });
}

void PersonsManager::start() {
    // Keeps the saved size. If 40 units shrank to 25 before the save, taking the size again would
    // put progress back from 15 to 0.
    if (m_task_elements_original_inited)
        return;
    if (!m_game || !m_game->task_list()) {
        soft_check("game()->task_list()");
        return;
    }
    m_task_elements_original = std::max(m_game->task_list()->num_left(), std::int32_t(0));
    m_task_elements_original_inited = true;
}

void PersonsManager::enable_dyn_obj(const PersonParams& params, bool enable) {
    if (params.disable_dyn_obj_id.empty())
        return;
    const boost::shared_ptr<DynamicObj> dyn_obj = m_game->dyn_obj(params.disable_dyn_obj_id);
    if (!dyn_obj) {
        soft_check("!dyn_obj.expired()");
        return;
    }
    dyn_obj->enable(enable);
}

void PersonsManager::on_level_objs_created() {
    // The loop disables the objects of all persons, so it must run before any has appeared and got
    // its object back.
    TARVO_EXPECT(m_persons_appeared_num == 0);
    for (const PersonParams& params : m_persons)
        enable_dyn_obj(params, false);
}

// The fraction is kept until the end: 10 units and 3 persons give shares of 2.5 and thresholds 2,
// 5 and 7, where whole division would give 2, 4 and 6. Dividing by n + 1 leaves a last stretch
// after the final person.
std::int64_t PersonsManager::threshold(std::int32_t original, std::size_t n, std::int32_t k) {
    const long double share = (long double)(original) / (long double)(n + 1);
    return std::int64_t(share * (long double)(k + 1));
}

void PersonsManager::update(float) {
    if (!m_game || m_current_person.lock())
        return;
    const std::size_t n = m_persons.size();
    const std::int32_t k = m_persons_appeared_num;
    if (k < 0 || std::size_t(k) >= n)
        return;
    TARVO_EXPECT(m_task_elements_original_inited);
    // No person is alive at this point, so a list swapped in by one is not measured. A missing
    // list counts as nothing left, which makes the next person due.
    const std::int32_t left = m_game->task_list() ? m_game->task_list()->num_left() : 0;
    // Signed, and never below nothing done: a list grown past its start must not wrap around
    // and bring every person at once.
    const std::int64_t done =
        std::max<std::int64_t>(0, std::int64_t(m_task_elements_original) - std::int64_t(left));
    const std::int64_t at = threshold(m_task_elements_original, n, k);
    // With a threshold of 5 the dialogs are requested at 4 done units. The mark keeps the
    // following updates at 4 from asking again.
    if (done + 1 == at && !persons_dialogs_loaded(std::size_t(k)))
        load_person_dialogs(std::size_t(k));
    if (done < at)
        return;
    const PersonParams& params = m_persons[std::size_t(k)];
    const auto person = boost::make_shared<Person>(params);
    m_game->add_obj(person);
    enable_dyn_obj(params, true);
    // Being weak, this empties by itself when the person is destroyed. Until then update() stops
    // at its first test, so two persons already due still come one after the other.
    m_current_person = person;
    ++m_persons_appeared_num;
}

void PersonsManager::load_person_dialogs(std::size_t person_index) {
    if (persons_dialogs_loaded(person_index)) {
        soft_check("!persons_dialogs_loaded(person_index)");
        return;
    }
    const PersonParams& params = m_persons[person_index];
    for (const std::string* id :
         {&params.dialog_before_task_id, &params.dialog_after_task_success_id})
        if (!id->empty())
            m_game->action(GameAction(GamePacketType::load_dialog,
                                      boost::make_shared<GameActionData_LoadDialog>(*id, true)));
    // The marks grow on demand; an index past the end reads as not loaded.
    if (m_persons_dialogs_loaded.size() <= person_index)
        m_persons_dialogs_loaded.resize(person_index + 1, false);
    m_persons_dialogs_loaded[person_index] = true;
}

} // namespace tarvo::game::logic
