#pragma once
// The by-title mode's data: the pool of task elements its generator chooses the level's task
// list from, its XML form, its check against the catalogue, the score groups the level gives
// to objects of its marking, and its stream record.
#include "logic/game/GameReaction.h"
#include "logic/modes/NecessaryObjects.h"
#include "logic/objects/KeysHolder.h"
#include "logic/tasks/TaskElementBase.h"

#include "base/util/StrDup.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::logic {

struct ObjData;

using TaskElements = std::vector<TaskElementPtr>;

// The values of "obj0", "obj1", ... (up to the first missing number), then the child_attribute
// of every "obj" child that has it, in document order.
std::vector<std::string> load_obj_names_xml(const popcap::xml::Node& node,
                                            const std::string& child_attribute);
// The same with the children's "title_key".
std::vector<std::string> load_title_keys_xml(const popcap::xml::Node& node);

// Empties list, then appends: a by-title element per "obj0", "obj1", ... attribute (up to the
// first missing number) and per "obj" child with "title_key", then every "task_element" child
// (one of no known type is skipped with the soft check "task_element").
void load_task_elements_xml(const popcap::xml::Document& document, const std::string& path,
                            TaskElements& list);

class NecessaryObjectsTitles : public NecessaryObjects {
public:
    NecessaryObjectsTitles() = default;
    // Shares the pool's elements; the reaction data are copied.
    NecessaryObjectsTitles(const NecessaryObjectsTitles& other) = default;

    // The base record, version byte 1, the pool as element references. Version 0 records hold
    // title keys, each read as a new by-title element appended to the pool.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Every by-title element needs an object that is no item with its title; every compound
    // element a known presentation with parts.
    bool is_data_correct(const ObjsDataManager& objs_data_manager) override;
    void save_xml(popcap::xml::Document& document, const std::string& path) const override;
    // The base fields, the pool, then the "dialog" and the "message" children appended to the
    // reaction data; num defaults to the pool's size.
    void load_xml(const popcap::xml::Document& document, const std::string& path) override;
    // Chooses the task list and the level's objects at random (the game's generator, seeded once
    // per game); place_objs_taken holds a flag per place whose object was taken in an earlier
    // level. Negative percentages count as 0.
    // Whether the generator can always fill the marking so that every task can be done; first
    // logs what the availability check finds.
    bool check_marking(Game& game, const std::vector<Place>& places) override;
    void generate_objs(GeneratedLevelContent& out, Game& game, const std::vector<Place>& places,
                       const std::vector<bool>& place_objs_taken, float random_filling_percentage,
                       float not_everpresent_objects_percentage) override;
    // The "score_group" of every "obj" child with a "title_key" goes to the first place whose
    // object carries that title.
    void apply_to_marking(const ObjsDataManager& objs_data_manager,
                          const popcap::xml::Document& document, const std::string& path,
                          std::list<Place>& places) override;

    const TaskElements& task_elements() const { return m_task_elements; }
    TaskElements& task_elements() { return m_task_elements; }
    // The level's scripted dialogs and messages: the game makes one reaction of each entry when
    // the level is created. They are level data, so the stream record leaves them out.
    const GameReactionDialogDatas& dialog_reactions() const { return m_dialog_reactions; }
    const GameReactionMessageDatas& message_reactions() const { return m_message_reactions; }

private:
    TaskElements m_task_elements;
    GameReactionDialogDatas m_dialog_reactions;
    GameReactionMessageDatas m_message_reactions;
};

// Plays the elements through in the waves they become available in and logs the elements that
// cannot own their places at once, or never become available.
void check_task_elements_availability_conditions(const ObjsDataManager& manager,
                                                 const std::vector<Place>& places,
                                                 const TaskElements& elements);

// (title key, score group) of every "obj" child with both "title_key" and "score_group", in
// document order; the group is the text's leading digits.
using ScoreGroupEntry = std::pair<std::string, std::int32_t>;
std::vector<ScoreGroupEntry> load_score_groups_xml(const popcap::xml::Document& document,
                                                   const std::string& path);

// The first place, in list order, whose object is in the catalogue and has a presentation with
// the title key gets the score group; false (with the soft check) when none does.
bool set_score_group(const ObjsDataManager& manager, std::list<Place>& places,
                     const std::string& title_key, std::int32_t score_group);

// What a take-object element asks of an object of the catalogue.
class TaskElementTakeObjs {
public:
    virtual ~TaskElementTakeObjs();
    virtual std::int32_t needed() const = 0;
    virtual bool matches(const ObjData& obj) const = 0;
};

class TaskElementObjByTitleInfo : public TaskElementTakeObjs {
public:
    TaskElementObjByTitleInfo(const ObjsDataManager& manager, const TaskElementObjByTitle& element);
    std::int32_t needed() const override { return 1; }
    bool matches(const ObjData& obj) const override;

private:
    const ObjsDataManager& m_manager;
    std::string m_title_key;
};

class TaskElementObjByImageInfo : public TaskElementTakeObjs {
public:
    TaskElementObjByImageInfo(const ObjsDataManager& manager, const TaskElementObjByImage& element);
    std::int32_t needed() const override { return 1; }
    bool matches(const ObjData& obj) const override;

private:
    const ObjsDataManager& m_manager;
    BasicStrDup<char> m_presentation_data_id;
};

class TaskElementObjsByKeysInfo : public TaskElementTakeObjs {
public:
    TaskElementObjsByKeysInfo(const ObjsDataManager& manager, const TaskElementObjsByKeys& element);
    std::int32_t needed() const override { return m_num; }
    bool matches(const ObjData& obj) const override;

private:
    const ObjsDataManager& m_manager;
    KeysHolder m_keys;
    std::int32_t m_num;
};

// The matcher of a take-object element; null for the other kinds.
std::unique_ptr<TaskElementTakeObjs> make_take_objs_info(const ObjsDataManager& manager,
                                                         const TaskElementBase& element);

} // namespace tarvo::game::logic
