#pragma once
// What a play mode needs of a level and the generator that turns the level's free places into
// the objects of one play. The play modes bring their own kinds; this base takes part in the
// level's load and hand-over without changing anything.
#include "base/io/Object.h"
#include "logic/level/ObjCreationData.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace tarvo::popcap::xml {
class Document;
}

namespace tarvo::game::logic {

class Game;
class ObjsDataManager;
class Place;
class TaskElementBase;
class TaskList;

// The level's necessary action: the task whose title key is shown until the dynamic object
// with the id changes its state.
struct NecessaryAction {
    std::string title_key;
    std::string dyn_obj_id;
};

// What one generation produces: the objects to create, the elements of its task list in choice
// order with how many of them the list shows at once, and the necessary action the list is
// given. The modes whose lists describe their own elements hand over the whole task list.
struct GeneratedLevelContent {
    std::vector<ObjCreationData> objs;
    std::vector<boost::shared_ptr<TaskElementBase>> task_elements;
    std::int32_t output_group_0_capacity = 0;
    NecessaryAction necessary_action;
    // The list a mode's generator builds itself; empty for the by-title mode, whose list the
    // game makes from task_elements.
    boost::shared_ptr<TaskList> task_list;
};

class NecessaryObjects : public io::Object {
public:
    ~NecessaryObjects() override;

    // Version byte 0, num, output_group; the version is ignored on reading.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    // Whether the marking can always be filled as the mode asks.
    virtual bool check_marking(Game& game, const std::vector<Place>& places);
    // usage: one flag per place, set for a place whose object the player took before.
    virtual void generate_objs(GeneratedLevelContent& out, Game& game,
                               const std::vector<Place>& places, const std::vector<bool>& usage,
                               float random_filling_percentage,
                               float not_everpresent_objects_percentage);
    virtual bool is_data_correct(const ObjsDataManager& objs_data_manager);
    // Adds "num" and "output_group" to the node, creating it; attributes already there keep
    // their values.
    virtual void save_xml(popcap::xml::Document& document, const std::string& path) const;
    // The node's "num" (-1 when absent) and "output_group"; without "output_group" nothing
    // changes.
    virtual void load_xml(const popcap::xml::Document& document, const std::string& path);
    // Sets the score groups of the places the node names.
    virtual void apply_to_marking(const ObjsDataManager& objs_data_manager,
                                  const popcap::xml::Document& document, const std::string& path,
                                  std::list<Place>& places);

    // How many task elements the mode must produce; the soft check when it is negative.
    std::int32_t task_list_elements_need() const;

    std::int32_t num = 0;
    std::int32_t output_group = 0;
};

} // namespace tarvo::game::logic
