#pragma once
// Task elements: the description of one line of a level's task (find an object by title or by
// image, objects by keys, complete a compound, place objects, a group of sub-elements, change
// an object's state) with its level-XML, stream and debug-text forms, and the helpers that
// count taken objects against the take-object kinds. Progress lives in the statistics.
#include "base/io/Object.h"
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "base/xml/XmlDocument.h"
#include "logic/objects/KeysHolder.h"
#include "logic/tasks/ConditionsStats.h"
#include "support/StrDupLess.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::logic {

class GameMessage;

class TaskElementBase : public io::Object {
public:
    using Groups = std::set<BasicStrDup<char>, lib::StrDupLess>;

    // Version 5 of the common part, then the kind part.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    virtual std::string dump() const;
    virtual void save_xml(popcap::xml::Node& node) const;
    virtual void load_xml(const popcap::xml::Node& node);

    BasicStrDup<char> id;
    Groups groups;
    std::int32_t type = task_element_type_invalid;
    std::vector<ConditionPtr> availability_conditions;
    std::string dialog_before_appear;
    std::string dialog_after_disappear;
    std::string dialog_by_request;
    boost::shared_ptr<GameMessage> completion_message;
    bool draw_in_task_list = true;

protected:
    explicit TaskElementBase(std::int32_t kind) : type(kind) {}
};

class TaskElementObjByTitle : public TaskElementBase {
public:
    TaskElementObjByTitle() : TaskElementBase(task_element_obj_by_title) {}
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    std::string dump() const override;
    void save_xml(popcap::xml::Node& node) const override;
    void load_xml(const popcap::xml::Node& node) override;

    std::string title_key;
};

class TaskElementObjByImage : public TaskElementBase {
public:
    TaskElementObjByImage() : TaskElementBase(task_element_obj_by_image) {}
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    std::string dump() const override;
    void save_xml(popcap::xml::Node& node) const override;
    void load_xml(const popcap::xml::Node& node) override;

    BasicStrDup<char> presentation_data_id;
    std::int32_t representation_type = 0;
    // Set by the level generator from the chosen place; never in XML.
    float representation_angle = 0;
    bool representation_reflected_hor = false;
    bool representation_reflected_ver = false;
};

class TaskElementObjsByKeys : public TaskElementBase {
public:
    TaskElementObjsByKeys() : TaskElementBase(task_element_objs_by_keys) {}
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    std::string dump() const override;
    void save_xml(popcap::xml::Node& node) const override;
    void load_xml(const popcap::xml::Node& node) override;

    std::string title_skin_path;
    KeysHolder keys;
    // Objects still to be found.
    std::int32_t num = 0;
};

class TaskElementCompoundComplete : public TaskElementBase {
public:
    TaskElementCompoundComplete() : TaskElementBase(task_element_compound_complete) {}
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    std::string dump() const override;
    void save_xml(popcap::xml::Node& node) const override;
    void load_xml(const popcap::xml::Node& node) override;

    BasicStrDup<char> presentation_data_id;
    bool draw_items = false;
    std::int32_t item_representation_type = 3;
    float item_0_angle = 0;
    float items_dangle = 0;
};

class TaskElementPlaceObjects : public TaskElementBase {
public:
    // obj_appear, obj_moving.
    using Item = std::pair<BasicStrDup<char>, BasicStrDup<char>>;

    TaskElementPlaceObjects() : TaskElementBase(task_element_place_objects) {}
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void save_xml(popcap::xml::Node& node) const override;
    void load_xml(const popcap::xml::Node& node) override;

    std::vector<Item> items;
};

class TaskElementGroupElements : public TaskElementBase {
public:
    struct PlacementByAngle {
        bool inited = false;
        float item_0_angle = 0;
        float items_dangle = 0;
    };
    struct PlacementByY {
        bool inited = false;
        float item_0_y = 0;
        float items_dy = 0;
        math::Vector2<float> items_positions_scale{1, 1};
    };

    TaskElementGroupElements() : TaskElementBase(task_element_group_elements) {}
    void write(io::OStream& out) const override;
    // A group that holds itself, however deep, is refused: the stream fails and the group is
    // left without elements.
    void read(io::IStream& in) override;
    std::string dump() const override;
    void save_xml(popcap::xml::Node& node) const override;
    void load_xml(const popcap::xml::Node& node) override;
    // Whether target is among the elements, at any depth.
    bool holds(const TaskElementBase* target) const;

    std::string title_skin_path;
    BasicStrDup<char> base_obj_data_id;
    bool hide_base_obj_and_appear_with_task_element = false;
    std::vector<boost::shared_ptr<TaskElementBase>> elements;
    math::Vector2<float> items_drawer_shift;
    PlacementByAngle items_placement_by_angle;
    PlacementByY items_placement_by_y;
};

class TaskElementChangeObjState : public TaskElementBase {
public:
    TaskElementChangeObjState() : TaskElementBase(task_element_change_obj_state) {}
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    std::string dump() const override;
    void save_xml(popcap::xml::Node& node) const override;
    void load_xml(const popcap::xml::Node& node) override;

    std::string title_skin_path;
    BasicStrDup<char> obj_data_id;
    std::int32_t state_src = 0;
    std::int32_t state_dst = 0;
    std::string mini_game_type;
    BasicStrDup<char> mini_game_id;
    std::string mini_game_start_sound_file_path;
    std::string cursor_id;
};

// Null for a node without "type" or with a type outside the table.
boost::shared_ptr<TaskElementBase> create_task_element(const popcap::xml::Node& node);

// What a take-object element (by title, by image, by keys) asks of a taken object: the title
// key and the name of its current presentation, and that presentation's keys (null when the
// object shows none).
struct TakenObjView {
    std::string title_key;
    BasicStrDup<char> presentation_name;
    const KeysHolder* presentation_keys = nullptr;
};
bool task_element_matches_obj(const TaskElementBase& element, const TakenObjView& obj);
std::int32_t task_element_objs_needed(const TaskElementBase& element);
// By keys only: one fewer to find, never below 0.
void task_element_count_taken_obj(TaskElementBase& element);

} // namespace tarvo::game::logic
