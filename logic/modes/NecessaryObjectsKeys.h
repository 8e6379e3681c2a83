#pragma once
// The by-keys mode's data and generator: groups of objects named by a title key, each asking
// for a number of objects that carry the group's keys in one of their states. The generator
// takes the marked objects of each group first, puts the rest on free places that accept them,
// fills further places at random and builds the groups task list.
#include "logic/modes/NecessaryObjects.h"
#include "logic/objects/KeysHolder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::game::logic {

class ObjsDataManager;
class TasksListGroups;

class NecessaryObjectsKeys : public NecessaryObjects {
public:
    struct KeyGroup {
        std::string title_key;
        KeysHolder keys;
        // Objects of the group the level must contain.
        std::int32_t num = 0;
    };
    using KeyGroups = std::vector<KeyGroup>;

    // The base record, version byte 0, the groups.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Whether the marking can host every group (KeyGroupsMatching.cpp).
    bool check_marking(Game& game, const std::vector<Place>& places) override;
    // usage is not used: the by-keys levels keep no objects taken before.
    void generate_objs(GeneratedLevelContent& out, Game& game, const std::vector<Place>& places,
                       const std::vector<bool>& usage, float random_filling_percentage,
                       float not_everpresent_objects_percentage) override;
    // Every group has an object of the catalogue that is no item and carries its keys; logs the
    // keys of the first that has none.
    bool is_data_correct(const ObjsDataManager& objs_data_manager) override;
    // Throws "NOT IMPLEMENTED".
    void save_xml(popcap::xml::Document& document, const std::string& path) const override;
    // The base fields, then the "group" children.
    void load_xml(const popcap::xml::Document& document, const std::string& path) override;

    KeyGroups groups;
};

// Empties groups, then appends every "group" child of the node with both "title_key" and
// "num" (the others are skipped), in document order, with its "key0", "key1", ... keys.
void read_group_entries(const popcap::xml::Document& document, const std::string& path,
                        NecessaryObjectsKeys::KeyGroups& groups);

} // namespace tarvo::game::logic
