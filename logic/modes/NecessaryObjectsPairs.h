#pragma once
// The pairs mode's content generator: chooses pairs of places and the objects that stand on
// them (first for the level's listed titles), fills further places at random, thins the filling
// out and builds the pairs task list with one title per pair. At level load it gives score
// groups to the places whose objects carry a listed title.
#include "logic/modes/NecessaryObjects.h"
#include "logic/objects/ObjsDataManager.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::logic {

class TasksListPairs;

class NecessaryObjectsPairs : public NecessaryObjects {
public:
    // An object with its first presentation (empty when the catalogue lacks it).
    struct Candidate {
        ObjsDataManager::ObjDataPtr obj;
        ObjsDataManager::PresentationPtr presentation;
    };
    // By object name, byte-wise ascending.
    using Candidates = std::map<std::string, Candidate>;
    // Two different objects that form a pair, or one object whose two copies make one.
    using CandidateGroup = std::vector<Candidate>;
    // Whether a pair was placed, and its title.
    using AddResult = std::pair<bool, std::string>;

    // For the factory: the stream reader sets every field.
    NecessaryObjectsPairs() = default;
    explicit NecessaryObjectsPairs(std::int32_t task_mode) : task_mode(task_mode) {}
    NecessaryObjectsPairs(const NecessaryObjectsPairs& other) = default;

    // The base record, version byte 0, the task mode, the title keys.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Ten trial generations must each make exactly num pairs.
    bool check_marking(Game& game, const std::vector<Place>& places) override;
    // The flags of places taken before are not used: pair places are always new.
    void generate_objs(GeneratedLevelContent& out, Game& game, const std::vector<Place>& places,
                       const std::vector<bool>& place_objs_taken, float random_filling_percentage,
                       float not_everpresent_objects_percentage) override;
    // Every title key needs an object that is no item.
    bool is_data_correct(const ObjsDataManager& objs_data_manager) override;
    // Throws "NOT IMPLEMENTED".
    void save_xml(popcap::xml::Document& document, const std::string& path) const override;
    // The base fields, then the title keys of "obj0", "obj1", ... and of the "obj" children.
    void load_xml(const popcap::xml::Document& document, const std::string& path) override;
    // The "score_group" of every "obj" child with a "title_key" goes to every place whose
    // object carries that title; fewer than two such places are logged.
    void apply_to_marking(const ObjsDataManager& objs_data_manager,
                          const popcap::xml::Document& document, const std::string& path,
                          std::list<Place>& places) override;

    // One pair among the catalogue's objects that are no items and carry the title.
    AddResult add_pair(const ObjsDataManager& manager, const std::string& title,
                       std::vector<Place>& remaining, std::vector<Place>& chosen,
                       TasksListPairs& task_list) const;
    // One pair among the candidates.
    AddResult add_pair(const ObjsDataManager& manager, const Candidates& objs,
                       std::vector<Place>& remaining, std::vector<Place>& chosen,
                       TasksListPairs& task_list) const;
    // Places one pair of a group: on two places that already show its objects when some group
    // has them, else on places that show one of them or are free and fit.
    AddResult add_pair(const ObjsDataManager& manager, const std::vector<CandidateGroup>& groups,
                       std::vector<Place>& remaining, std::vector<Place>& chosen,
                       TasksListPairs& task_list) const;

    std::int32_t task_mode = 0;
    std::vector<std::string> title_keys;

private:
    // The groups of candidates in order: each with every later one it forms a pair with, alone
    // when it forms none.
    std::vector<CandidateGroup> pair_groups(const std::vector<Candidate>& candidates) const;
};

// Every object of the catalogue with its first presentation.
NecessaryObjectsPairs::Candidates create_objs_data(const ObjsDataManager& manager);
// Removes every object (items included) with a presentation carrying the title.
void erase_objs_with_title(const ObjsDataManager& manager, NecessaryObjectsPairs::Candidates& objs,
                           const std::string& title);

} // namespace tarvo::game::logic
