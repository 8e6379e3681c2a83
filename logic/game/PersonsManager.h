#pragma once
// Brings the level's persons in one at a time, spread evenly over the progress of the level's
// task list, and preloads each one's dialogs a unit of progress before it shows up. Persons
// that keep a dynamic object disabled get it back when they appear.
#include "logic/game/GamePacketClient.h"
#include "logic/game/PersonParams.h"
#include "logic/level/Obj.h"

#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tarvo::game::logic {

class Person;

class PersonsManager : public Obj {
public:
    PersonsManager() = default;
    // The copy subscribes anew and loads the dialogs again.
    PersonsManager(const PersonsManager& other);
    PersonsManager& operator=(const PersonsManager&) = delete;

    // The level's persons in XML order; they come with the level data, so a loaded manager
    // is given them again.
    void set_persons(const std::vector<PersonParams>& persons) { m_persons = persons; }

    // Version byte 1; version 0 ends after the current person.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Packet 3: the disabled dynamic objects of the persons go off.
    void connect() override;
    // Takes the level's task size once.
    void start() override;
    void update(float dt) override;

    std::int32_t persons_appeared_num() const { return m_persons_appeared_num; }
    boost::shared_ptr<Person> current_person() const { return m_current_person.lock(); }
    bool persons_dialogs_loaded(std::size_t person_index) const {
        return person_index < m_persons_dialogs_loaded.size() &&
               m_persons_dialogs_loaded[person_index];
    }

    // The done units at which person k of n appears, out of the units the level began with:
    // (original / (n + 1)) * (k + 1), truncated.
    static std::int64_t threshold(std::int32_t original, std::size_t n, std::int32_t k);

private:
    void on_level_objs_created();
    void load_person_dialogs(std::size_t person_index);
    void enable_dyn_obj(const PersonParams& params, bool enable);

    GamePacketClient m_client;
    std::vector<PersonParams> m_persons;
    std::int32_t m_persons_appeared_num = 0;
    boost::weak_ptr<Person> m_current_person;
    std::int32_t m_task_elements_original = 0;
    bool m_task_elements_original_inited = false;
    std::vector<bool> m_persons_dialogs_loaded;
};

} // namespace tarvo::game::logic
