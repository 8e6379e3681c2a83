/*
 * Converts the task elements of a level between memory, level XML and a versioned binary stream,
 * and answers whether a taken object counts towards an element. From XML, create_task_element
 * picks the class by the "type" attribute and lets it load itself; groups call back into that
 * function for their children. In the overrides of write, read, load_xml and save_xml the base
 * method runs first, then the fields of the kind follow. Stream fields carry no names, so each
 * write and its read must keep the same order. The helpers at the end hold no state of their own:
 * progress for elements by keys is counted down in the element's own num.
 */
#include "logic/tasks/TaskElementBase.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "logic/game/GameMessage.h"
#include "logic/level/ObjCreationData.h"
#include "logic/objects/XmlRead.h"
#include "logic/objects/XmlWrite.h"
#include "popcap/Skin.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

namespace {

// One namespace-scope factory per concrete kind, constructed during static initialization. The
// class name is spelled out as text, so renaming a class does not change the string by itself.
Factory<TaskElementObjByTitle>
    g_by_title_factory("class tarvo::game::logic::TaskElementObjByTitle");
Factory<TaskElementObjByImage>
    g_by_image_factory("class tarvo::game::logic::TaskElementObjByImage");
Factory<TaskElementObjsByKeys> g_by_keys_factory("class tarvo::game::logic::TaskElementObjsByKeys");
Factory<TaskElementCompoundComplete>
    g_compound_factory("class tarvo::game::logic::TaskElementCompoundComplete");
Factory<TaskElementPlaceObjects>
    g_place_factory("class tarvo::game::logic::TaskElementPlaceObjects");
Factory<TaskElementGroupElements>
    g_group_factory("class tarvo::game::logic::TaskElementGroupElements");
Factory<TaskElementChangeObjState>
    g_change_state_factory("class tarvo::game::logic::TaskElementChangeObjState");

// The two leading spaces separate this pair from the text before it, so dumps can be chained
// without further separators.
std::string pair_dump(const std::string& label, const std::string& value) {
    return "  " + label + " = \"" + value + "\"";
}

// Looks the value up on each call, so nothing is cached across a change of skin. With no common
// skin the delay is 0.
float default_condition_delay() {
    popcap::Skin* skin = popcap::common_skin();
    return skin ? skin->float_value("menu/game", "task_elements_conditions_delay_time_default", 0)
                : 0.0f;
}

void write_id(io::OStream& out, const BasicStrDup<char>& text) {
    write_str_dup(out, text);
}

void read_id(io::IStream& in, BasicStrDup<char>& text) {
    read_str_dup(in, text);
}

// Stored as two 4-byte values, x first; read_vector2f relies on that order.
void write_vector2f(io::OStream& out, const math::Vector2<float>& v) {
    io::write_pod4(out, v.x);
    io::write_pod4(out, v.y);
}

void read_vector2f(io::IStream& in, math::Vector2<float>& v) {
    io::read_pod4(in, v.x);
    io::read_pod4(in, v.y);
}

math::Vector2<float> attr_vector2f(const popcap::xml::Node& node, const std::string& name,
                                   const std::string& fallback) {
    return lib::string_to_vector2f(attr_text(node, name, fallback), true);
}

// Consumes the one-byte version that precedes a kind part or a nested block. Callers with a single
// known layout drop the result, but they still need the call: without it the following fields
// would be read one byte too early.
std::uint8_t read_kind_version(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    return version;
}

// Catches just the two marker values of the type, with a report. It does not check that the type
// agrees with the object's class, so the callers still have to test the class themselves.
bool wrong_kind(const TaskElementBase& element) {
    if (element.type == task_element_types_num || element.type == task_element_type_invalid) {
        lib::soft_check("Wrong task_element.type");
        return true;
    }
    return false;
}

} // namespace

// ---- common part

void TaskElementBase::write(io::OStream& out) const {
    // Version of the common part alone; the kind part that follows has its own byte. A new field
    // here needs a higher number and a matching version test in read, or streams already written
    // would be read out of step.
    io::write_pod1(out, std::uint8_t(5));
    io::write_pod4(out, type);
    write_id(out, id);
    io::write_vector(out, availability_conditions);
    out.write_string(dialog_before_appear);
    out.write_string(dialog_after_disappear);
    out.write_string(dialog_by_request);
    io::write_shared(out, completion_message);
    // The ids follow the count in the order of the set's comparator, not in the order in which
    // they were added.
    io::write_pod4(out, std::int32_t(groups.size()));
    for (const BasicStrDup<char>& group : groups)
        write_id(out, group);
    io::write_pod1(out, draw_in_task_list);
}

// Fields are tested against the version in stream order, not in the order of the version numbers.
// For example, a version 2 stream gives type, id, conditions, two dialogs and the completion
// message; dialog_by_request is then cleared, groups stay empty and draw_in_task_list is not
// touched.
void TaskElementBase::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, type);
    if (version >= 1) {
        read_id(in, id);
        io::read_vector(in, availability_conditions);
        in.read_string(dialog_before_appear);
        in.read_string(dialog_after_disappear);
    } else {
        // A version 0 stream holds nothing but the type here, so these fields are reset to keep a
        // reused object from showing its earlier contents.
        id = BasicStrDup<char>();
        availability_conditions.clear();
        dialog_before_appear.clear();
        dialog_after_disappear.clear();
    }
    // Although it needs the highest version, this string sits before the completion message,
    // because write puts it there. Moving the test to the end would break reading of version 5.
    if (version >= 5)
        in.read_string(dialog_by_request);
    else
        dialog_by_request.clear();
    if (version >= 2)
        io::read_shared(in, completion_message);
    else
        completion_message.reset();
    // Cleared before the version test, so a stream older than version 3 or one with a rejected
    // count leaves no groups behind.
    groups.clear();
    if (version >= 3) {
        std::int32_t count = 0;
        // Each id takes at least its length.
        if (io::read_pod4(in, count) && in.check_length(count, 4, "Task element groups")) {
            // A zero or negative count runs no iteration, and a stream failure ends the loop early
            // with the groups read so far.
            for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
                BasicStrDup<char> group;
                read_id(in, group);
                // An id whose read failed may be incomplete, so it is not added.
                if (!in.fail())
                    groups.insert(group);
            }
        }
    }
    // Older streams leave the current value alone, which is true in a newly constructed element.
    if (version >= 4)
        io::read_pod1(in, draw_in_task_list);
}

// Starts without leading spaces, so the text of a derived kind can be appended directly.
// TaskElementPlaceObjects does not override this and shows id and type alone.
std::string TaskElementBase::dump() const {
    return std::string("id = \"") + id.str() + "\"" +
           pair_dump("type", task_element_type_to_str(type));
}

void TaskElementBase::load_xml(const popcap::xml::Node& node) {
    // Replaces the type set by the constructor. Through create_task_element both come from the
    // same attribute, so they agree; a direct call on an object of another class would make them
    // differ.
    type = task_element_type_from_str(attr_text(node, "type"));
    id = has_attr(node, "id") ? BasicStrDup<char>(attr_text(node, "id")) : BasicStrDup<char>();

    groups.clear();
    // Group attributes are numbered from 0 and the first gap ends the list: with group_0_id and
    // group_2_id present, just group_0_id is loaded. Repeated ids collapse into one, since groups
    // is a set.
    for (int i = 0;; ++i) {
        const std::string name = "group_" + std::to_string(i) + "_id";
        if (!has_attr(node, name))
            break;
        groups.insert(BasicStrDup<char>(attr_text(node, name)));
    }

    availability_conditions.clear();
    for (const popcap::xml::NodePtr& child : node.children) {
        if (!child || child->name != "availability_condition")
            continue;
        ConditionPtr condition = create_availability_condition(*child);
        // A condition that could not be created is reported and dropped, so the list built here
        // holds no null pointers and the loops below may dereference its entries.
        if (!condition) {
            lib::soft_check("condition");
            continue;
        }
        // Zero stands for "not set" and takes the skin's default. An explicit zero in the content
        // is therefore replaced too, unless the default is itself 0.
        if (condition->delay_time == 0)
            condition->delay_time = default_condition_delay();
        availability_conditions.push_back(condition);
    }
    // Runs after the whole list is loaded because it needs the final size, whichever position the
    // condition has. It only reports; the conditions are kept as loaded.
    for (const ConditionPtr& condition : availability_conditions)
        if (condition->type == by_take_obj_attempt && availability_conditions.size() >= 2)
            lib::soft_check("У TaskElement есть ConditionByTakeObjAttempt и еще другие условия "
                            "появления - неправильно, т.к. бдует запрет на взятие и надо сразу "
                            "отобразить этот TaskElement");

    dialog_before_appear = attr_text(node, "dialog_before_appear");
    dialog_after_disappear = attr_text(node, "dialog_after_disappear");
    dialog_by_request = attr_text(node, "dialog_by_request");

    if (popcap::xml::NodePtr message_node = first_child(node, "completion_message")) {
        completion_message.reset(new GameMessage);
        completion_message->load_xml(*message_node);
    }
    draw_in_task_list = attr_bool(node, "draw_in_task_list", true);
}

void TaskElementBase::save_xml(popcap::xml::Node& node) const {
    set_attr(node, "type", task_element_type_to_str(type));
    set_attr(node, "id", id.str());
    set_attr(node, "dialog_before_appear", dialog_before_appear);
    set_attr(node, "dialog_after_disappear", dialog_after_disappear);
    set_attr(node, "dialog_by_request", dialog_by_request);
    set_attr(node, "draw_in_task_list", draw_in_task_list);
    for (std::size_t i = 0; i < availability_conditions.size(); ++i) {
        // A null entry is reported and passed over before add_child is called, so it leaves no
        // empty child node behind.
        if (!availability_conditions[i]) {
            lib::soft_check("availability_conditions[i]");
            continue;
        }
        availability_conditions[i]->save_xml(*node.add_child("availability_condition"));
    }
    // The numbers are given afresh from 0 without gaps, which load_xml needs to find them all.
    // They follow the set's order, so an id loaded as group_1_id may be saved as group_0_id.
    int i = 0;
    for (const BasicStrDup<char>& group : groups) {
        const std::string group_name = "group_" + std::to_string(i++) + "_id";
        // The node is expected to come in without group attributes; leftovers with higher numbers
        // could otherwise be picked up on the next load as part of the same list.
        TARVO_EXPECT(!node.find_attribute(group_name));
        set_attr(node, group_name, group.str());
    }
    if (completion_message)
        completion_message->save_xml(*node.add_child("completion_message"));
}

// ---- by title

void TaskElementObjByTitle::write(io::OStream& out) const {
    TaskElementBase::write(out);
    // Version of the kind part, counted separately from the common one, so either part can change
    // without touching the other.
    io::write_pod1(out, std::uint8_t(0));
    out.write_string(title_key);
}

void TaskElementObjByTitle::read(io::IStream& in) {
    TaskElementBase::read(in);
    read_kind_version(in);
    in.read_string(title_key);
}

std::string TaskElementObjByTitle::dump() const {
    return TaskElementBase::dump() + pair_dump("title_key", title_key);
}

void TaskElementObjByTitle::load_xml(const popcap::xml::Node& node) {
    TaskElementBase::load_xml(node);
    title_key = attr_text(node, "title_key");
}

void TaskElementObjByTitle::save_xml(popcap::xml::Node& node) const {
    TaskElementBase::save_xml(node);
    set_attr(node, "title_key", title_key);
}

// ---- by image

void TaskElementObjByImage::write(io::OStream& out) const {
    TaskElementBase::write(out);
    io::write_pod1(out, std::uint8_t(0));
    write_id(out, presentation_data_id);
    // The representation type and the three values after it are raw fields: unlike the XML form,
    // the stream also keeps the angle and both reflections, so a chosen placement survives a write
    // and read.
    io::write_pod4(out, representation_type);
    io::write_pod4(out, representation_angle);
    io::write_pod1(out, representation_reflected_hor);
    io::write_pod1(out, representation_reflected_ver);
}

void TaskElementObjByImage::read(io::IStream& in) {
    TaskElementBase::read(in);
    read_kind_version(in);
    read_id(in, presentation_data_id);
    io::read_pod4(in, representation_type);
    io::read_pod4(in, representation_angle);
    io::read_pod1(in, representation_reflected_hor);
    io::read_pod1(in, representation_reflected_ver);
}

std::string TaskElementObjByImage::dump() const {
    return TaskElementBase::dump() + pair_dump("presentation_data_id", presentation_data_id.str());
}

void TaskElementObjByImage::load_xml(const popcap::xml::Node& node) {
    TaskElementBase::load_xml(node);
    presentation_data_id = attr_text(node, "presentation_data_id");
    // The XML holds a name and the element a number; save_xml converts it back with
    // representation_type_to_str.
    representation_type = representation_type_from_str(attr_text(node, "representation_type"));
    // The generator sets these from the chosen place; content never does.
    for (const char* name :
         {"representation_angle", "representation_reflected_hor", "representation_reflected_ver"})
        if (has_attr(node, name))
            lib::soft_check(std::string("!xml_node.attribute(\"") + name + "\")");
}

void TaskElementObjByImage::save_xml(popcap::xml::Node& node) const {
    TaskElementBase::save_xml(node);
    set_attr(node, "presentation_data_id", presentation_data_id.str());
    set_attr(node, "representation_type", representation_type_to_str(representation_type));
    // The XML form has no attributes for these three values, so an element is expected to be saved
    // before a place has been chosen for it. Otherwise the placement would be missing from the
    // result.
    TARVO_EXPECT(representation_angle == 0);
    TARVO_EXPECT(representation_reflected_hor == false);
    TARVO_EXPECT(representation_reflected_ver == false);
}

// ---- by keys

void TaskElementObjsByKeys::write(io::OStream& out) const {
    TaskElementBase::write(out);
    io::write_pod1(out, std::uint8_t(0));
    out.write_string(title_skin_path);
    keys.write(out);
    // The count is the number still to be found, already lowered by task_element_count_taken_obj,
    // so a stream written midway resumes from there. With 5 asked and 2 counted, 3 is stored.
    io::write_pod4(out, num);
}

void TaskElementObjsByKeys::read(io::IStream& in) {
    TaskElementBase::read(in);
    read_kind_version(in);
    in.read_string(title_skin_path);
    keys.read(in);
    io::read_pod4(in, num);
    // Same expectations as in load_xml: an element by keys needs both a title path and at least
    // one key.
    TARVO_EXPECT(!title_skin_path.empty());
    TARVO_EXPECT(!keys.empty());
}

std::string TaskElementObjsByKeys::dump() const {
    return TaskElementBase::dump() + pair_dump("title_skin_path", title_skin_path);
}

void TaskElementObjsByKeys::load_xml(const popcap::xml::Node& node) {
    TaskElementBase::load_xml(node);
    title_skin_path = attr_text(node, "title_skin_path");
    // The keys are read from the element's own node, not from a child, so their attributes share
    // its names with the other fields.
    keys.load_xml(node);
    num = attr_required_int(node, "num");
    TARVO_EXPECT(!title_skin_path.empty());
    TARVO_EXPECT(!keys.empty());
}

void TaskElementObjsByKeys::save_xml(popcap::xml::Node& node) const {
    TaskElementBase::save_xml(node);
    set_attr(node, "title_skin_path", title_skin_path);
    keys.save_xml(node);
    set_attr(node, "num", int(num));
}

// ---- compound complete

void TaskElementCompoundComplete::write(io::OStream& out) const {
    TaskElementBase::write(out);
    io::write_pod1(out, std::uint8_t(0));
    // draw_items takes one byte and the three values after it four bytes each; read must match
    // these widths as well as the order.
    write_id(out, presentation_data_id);
    io::write_pod1(out, draw_items);
    io::write_pod4(out, item_representation_type);
    io::write_pod4(out, item_0_angle);
    io::write_pod4(out, items_dangle);
}

void TaskElementCompoundComplete::read(io::IStream& in) {
    TaskElementBase::read(in);
    read_kind_version(in);
    read_id(in, presentation_data_id);
    io::read_pod1(in, draw_items);
    io::read_pod4(in, item_representation_type);
    io::read_pod4(in, item_0_angle);
    io::read_pod4(in, items_dangle);
}

// Drawn like an element by image: the same debug text.
std::string TaskElementCompoundComplete::dump() const {
    return TaskElementBase::dump() + pair_dump("presentation_data_id", presentation_data_id.str());
}

void TaskElementCompoundComplete::load_xml(const popcap::xml::Node& node) {
    TaskElementBase::load_xml(node);
    presentation_data_id = attr_text(node, "presentation_data_id");
    draw_items = attr_bool(node, "draw_items", false);
    // Without the attribute, the name "contour" goes through the same conversion as a name given
    // in the content.
    item_representation_type =
        representation_type_from_str(attr_text(node, "item_representation_type", "contour"));
    item_0_angle = attr_atof(node, "item_0_angle", 0);
    items_dangle = attr_atof(node, "items_dangle", 0);
}

void TaskElementCompoundComplete::save_xml(popcap::xml::Node& node) const {
    TaskElementBase::save_xml(node);
    set_attr(node, "presentation_data_id", presentation_data_id.str());
    set_attr(node, "draw_items", draw_items);
    set_attr(node, "item_representation_type",
             representation_type_to_str(item_representation_type));
    set_attr(node, "item_0_angle", float_text_2(item_0_angle));
    set_attr(node, "items_dangle", float_text_2(items_dangle));
}

// ---- place objects

void TaskElementPlaceObjects::write(io::OStream& out) const {
    TaskElementBase::write(out);
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, std::int32_t(items.size()));
    for (const Item& item : items) {
        // Each item carries its own version byte in front of its two ids, which is why read calls
        // read_kind_version once more inside the loop.
        io::write_pod1(out, std::uint8_t(0));
        write_id(out, item.first);
        write_id(out, item.second);
    }
}

void TaskElementPlaceObjects::read(io::IStream& in) {
    TaskElementBase::read(in);
    read_kind_version(in);
    // Cleared before the count is checked, so a rejected count leaves an empty list. For the check
    // an item takes at least 1 + 4 + 4 = 9 bytes, so a count of 2 needs 18 bytes left.
    items.clear();
    std::int32_t count = 0;
    // An item holds at least its byte and two lengths.
    if (!io::read_count(in, count) || !in.check_length(count, 1 + 4 + 4, "Place items"))
        return;
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        read_kind_version(in);
        Item item;
        read_id(in, item.first);
        read_id(in, item.second);
        // An item is kept once both ids were read; one cut off by a stream failure is dropped and
        // the loop ends.
        if (!in.fail())
            items.push_back(item);
    }
}

void TaskElementPlaceObjects::load_xml(const popcap::xml::Node& node) {
    TaskElementBase::load_xml(node);
    items.clear();
    for (const popcap::xml::NodePtr& child : node.children) {
        if (!child || child->name != "item")
            continue;
        const bool obj_appear = has_attr(*child, "obj_appear");
        const bool obj_moving = has_attr(*child, "obj_moving");
        // An item needs both ids. If one attribute is absent, the expectation inside the branch
        // reports it and the item is skipped, while loading goes on with the next child.
        if (!(obj_appear && obj_moving)) {
            TARVO_EXPECT(obj_appear && obj_moving);
            continue;
        }
        items.emplace_back(BasicStrDup<char>(attr_text(*child, "obj_appear")),
                           BasicStrDup<char>(attr_text(*child, "obj_moving")));
    }
    // Checked after the loop, so it also covers a node whose items were all skipped for lack of an
    // id.
    TARVO_EXPECT(!items.empty());
}

void TaskElementPlaceObjects::save_xml(popcap::xml::Node& node) const {
    TaskElementBase::save_xml(node);
    for (const Item& item : items) {
        popcap::xml::NodePtr child = node.add_child("item");
        set_attr(*child, "obj_appear", item.first.str());
        set_attr(*child, "obj_moving", item.second.str());
    }
}

// ---- group of elements

bool TaskElementGroupElements::holds(const TaskElementBase* target) const {
    // Walks the nested groups with an explicit stack instead of recursion. Each group enters the
    // stack at most once, so the search ends even when groups contain each other, and deep nesting
    // does not use up the call stack.
    std::vector<const TaskElementGroupElements*> pending{this};
    std::set<const TaskElementGroupElements*> seen{this};
    while (!pending.empty()) {
        const TaskElementGroupElements* group = pending.back();
        pending.pop_back();
        for (const boost::shared_ptr<TaskElementBase>& element : group->elements) {
            // Compared before the seen test, so a group already visited is still recognised as the
            // target. If A holds B and B holds A, A.holds(A) pushes B, then meets A among B's
            // elements and returns true.
            if (element.get() == target)
                return true;
            // The cast gives null for a null element and for one that is not a group; neither has
            // anything further to walk.
            auto* inner = dynamic_cast<const TaskElementGroupElements*>(element.get());
            if (inner && seen.insert(inner).second)
                pending.push_back(inner);
        }
    }
    return false;
}

void TaskElementGroupElements::write(io::OStream& out) const {
    TaskElementBase::write(out);
    // Version 1 added items_drawer_shift, which lies between the elements and the hide flag.
    io::write_pod1(out, std::uint8_t(1));
    out.write_string(title_skin_path);
    write_id(out, base_obj_data_id);
    io::write_vector(out, elements);
    write_vector2f(out, items_drawer_shift);
    io::write_pod1(out, hide_base_obj_and_appear_with_task_element);
    // Each placement block starts with a version byte of its own. The values are written even if
    // inited is false, so the layout does not depend on the flag.
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod1(out, items_placement_by_angle.inited);
    io::write_pod4(out, items_placement_by_angle.item_0_angle);
    io::write_pod4(out, items_placement_by_angle.items_dangle);
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod1(out, items_placement_by_y.inited);
    io::write_pod4(out, items_placement_by_y.item_0_y);
    io::write_pod4(out, items_placement_by_y.items_dy);
    write_vector2f(out, items_placement_by_y.items_positions_scale);
}

void TaskElementGroupElements::read(io::IStream& in) {
    TaskElementBase::read(in);
    const std::uint8_t version = read_kind_version(in);
    in.read_string(title_skin_path);
    read_id(in, base_obj_data_id);
    io::read_vector(in, elements);
    // Tested as soon as the elements are known, before anything can walk them. Clearing the list
    // also breaks the ring of shared pointers, which would otherwise keep its members alive. The
    // fields further down keep the values they had before the read.
    if (holds(this)) {
        // Walking such a group would never end.
        elements.clear();
        in.fail_with("Group of task elements that contains itself.");
        return;
    }
    // A version 0 stream has no shift; the current value stays and reading goes straight on to the
    // hide flag.
    if (version != 0)
        read_vector2f(in, items_drawer_shift);
    io::read_pod1(in, hide_base_obj_and_appear_with_task_element);
    read_kind_version(in);
    io::read_pod1(in, items_placement_by_angle.inited);
    io::read_pod4(in, items_placement_by_angle.item_0_angle);
    io::read_pod4(in, items_placement_by_angle.items_dangle);
    read_kind_version(in);
    io::read_pod1(in, items_placement_by_y.inited);
    io::read_pod4(in, items_placement_by_y.item_0_y);
    io::read_pod4(in, items_placement_by_y.items_dy);
    read_vector2f(in, items_placement_by_y.items_positions_scale);
}

std::string TaskElementGroupElements::dump() const {
    return TaskElementBase::dump() + pair_dump("title_skin_path", title_skin_path) +
           pair_dump("base_obj_data_id", base_obj_data_id.str());
}

void TaskElementGroupElements::load_xml(const popcap::xml::Node& node) {
    TaskElementBase::load_xml(node);
    title_skin_path = attr_text(node, "title_skin_path");
    base_obj_data_id = attr_text(node, "base_obj_data_id");
    items_drawer_shift = has_attr(node, "items_drawer_shift")
                             ? attr_vector2f(node, "items_drawer_shift", "")
                             : math::Vector2<float>();
    hide_base_obj_and_appear_with_task_element =
        attr_bool(node, "hide_base_obj_and_appear_with_task_element", false);

    PlacementByAngle& by_angle = items_placement_by_angle;
    // Both attributes are needed. With item_0_angle alone the block stays uninitialized and the
    // angle given is not loaded; the placement by y follows the same rule with its own pair.
    by_angle.inited = has_attr(node, "item_0_angle") && has_attr(node, "items_dangle");
    if (by_angle.inited) {
        by_angle.item_0_angle = attr_atof(node, "item_0_angle");
        by_angle.items_dangle = attr_atof(node, "items_dangle");
    }
    PlacementByY& by_y = items_placement_by_y;
    by_y.inited = has_attr(node, "item_0_y") && has_attr(node, "items_dy");
    if (by_y.inited) {
        by_y.item_0_y = attr_atof(node, "item_0_y");
        by_y.items_dy = attr_atof(node, "items_dy");
        by_y.items_positions_scale = attr_vector2f(node, "items_positions_scale", "");
    }
    // Exactly one placement is expected. Having both or neither is reported, but the load
    // continues with the flags as they are.
    if (by_angle.inited == by_y.inited)
        lib::soft_check("items_placement_by_angle.inited ^ items_placement_by_y.inited");

    elements.clear();
    for (const popcap::xml::NodePtr& child : node.children) {
        if (!child || child->name != "task_element")
            continue;
        // Recurses through create_task_element, so a child goes through the same choice of class
        // and the same loading as a top-level element.
        boost::shared_ptr<TaskElementBase> element = create_task_element(*child);
        if (!element) {
            lib::soft_check("element");
            continue;
        }
        // A nested group is reported but still added. The message can use dump() here because the
        // id, type, title path and base object id were loaded earlier in this method.
        if (element->type == task_element_group_elements)
            lib::soft_check("У элемента задания (" + dump() +
                            ") один из элементов task_element_group_elements");
        elements.push_back(element);
    }
    TARVO_EXPECT(!elements.empty());
}

void TaskElementGroupElements::save_xml(popcap::xml::Node& node) const {
    TaskElementBase::save_xml(node);
    set_attr(node, "title_skin_path", title_skin_path);
    set_attr(node, "base_obj_data_id", base_obj_data_id.str());
    set_attr(node, "items_drawer_shift", pair_text(items_drawer_shift.x, items_drawer_shift.y));
    set_attr(node, "hide_base_obj_and_appear_with_task_element",
             hide_base_obj_and_appear_with_task_element);
    // Attributes are written for an initialized placement alone, since load_xml takes their
    // presence as the flag. Writing both sets would bring back both placements as initialized.
    if (items_placement_by_angle.inited) {
        set_attr(node, "item_0_angle", float_text_2(items_placement_by_angle.item_0_angle));
        set_attr(node, "items_dangle", float_text_2(items_placement_by_angle.items_dangle));
    }
    if (items_placement_by_y.inited) {
        const math::Vector2<float>& scale = items_placement_by_y.items_positions_scale;
        set_attr(node, "item_0_y", float_text_2(items_placement_by_y.item_0_y));
        set_attr(node, "items_dy", float_text_2(items_placement_by_y.items_dy));
        set_attr(node, "items_positions_scale", pair_text(scale.x, scale.y));
    }
    // Null elements are skipped without a report; the others write themselves through the virtual
    // save_xml, so nested groups are saved recursively.
    for (const boost::shared_ptr<TaskElementBase>& element : elements)
        if (element)
            element->save_xml(*node.add_child("task_element"));
}

// ---- change object state

void TaskElementChangeObjState::write(io::OStream& out) const {
    TaskElementBase::write(out);
    io::write_pod1(out, std::uint8_t(0));
    // The stream puts cursor_id before the sound path. The order in which load_xml fetches the two
    // does not matter, because attributes are found by name.
    out.write_string(title_skin_path);
    write_id(out, obj_data_id);
    io::write_pod4(out, state_src);
    io::write_pod4(out, state_dst);
    out.write_string(mini_game_type);
    write_id(out, mini_game_id);
    out.write_string(cursor_id);
    out.write_string(mini_game_start_sound_file_path);
}

void TaskElementChangeObjState::read(io::IStream& in) {
    TaskElementBase::read(in);
    read_kind_version(in);
    in.read_string(title_skin_path);
    read_id(in, obj_data_id);
    io::read_pod4(in, state_src);
    io::read_pod4(in, state_dst);
    in.read_string(mini_game_type);
    read_id(in, mini_game_id);
    in.read_string(cursor_id);
    in.read_string(mini_game_start_sound_file_path);
}

std::string TaskElementChangeObjState::dump() const {
    return TaskElementBase::dump() + pair_dump("title_skin_path", title_skin_path) +
           pair_dump("obj_data_id", obj_data_id.str());
}

void TaskElementChangeObjState::load_xml(const popcap::xml::Node& node) {
    TaskElementBase::load_xml(node);
    title_skin_path = attr_text(node, "title_skin_path");
    obj_data_id = attr_text(node, "obj_data_id");
    // Both states are read as required integers, whereas the mini-game, cursor and sound fields
    // are plain text attributes.
    state_src = attr_required_int(node, "state_src");
    state_dst = attr_required_int(node, "state_dst");
    mini_game_type = attr_text(node, "mini_game_type");
    mini_game_id = attr_text(node, "mini_game_id");
    mini_game_start_sound_file_path = attr_text(node, "mini_game_start_sound_file_path");
    cursor_id = attr_text(node, "cursor_id");
}

void TaskElementChangeObjState::save_xml(popcap::xml::Node& node) const {
    TaskElementBase::save_xml(node);
    set_attr(node, "title_skin_path", title_skin_path);
    set_attr(node, "obj_data_id", obj_data_id.str());
    set_attr(node, "state_src", int(state_src));
    set_attr(node, "state_dst", int(state_dst));
    set_attr(node, "mini_game_type", mini_game_type);
    set_attr(node, "mini_game_id", mini_game_id.str());
    set_attr(node, "cursor_id", cursor_id);
    set_attr(node, "mini_game_start_sound_file_path", mini_game_start_sound_file_path);
}

// ---- creation and the take-object helpers

boost::shared_ptr<TaskElementBase> create_task_element(const popcap::xml::Node& node) {
    boost::shared_ptr<TaskElementBase> element;
    // A node without "type" yields null without a report from here; an unknown type yields null
    // with one. Callers must test the result, as the group loader does.
    if (!has_attr(node, "type"))
        return element;
    const int kind = task_element_type_from_str(attr_text(node, "type"));
    // A new kind needs a case here, or its nodes end in the default branch and are not loaded.
    switch (kind) {
    case task_element_obj_by_title:
        element.reset(new TaskElementObjByTitle);
        break;
    case task_element_obj_by_image:
        element.reset(new TaskElementObjByImage);
        break;
    case task_element_objs_by_keys:
        element.reset(new TaskElementObjsByKeys);
        break;
    case task_element_compound_complete:
        element.reset(new TaskElementCompoundComplete);
        break;
    case task_element_place_objects:
        element.reset(new TaskElementPlaceObjects);
        break;
    case task_element_group_elements:
        element.reset(new TaskElementGroupElements);
        break;
    case task_element_change_obj_state:
        element.reset(new TaskElementChangeObjState);
        break;
    default:
        // The invalid marker gets a report of its own in addition to the general one. The pointer
        // returned below is still null, as no case has set it.
        if (kind == task_element_type_invalid)
            lib::soft_check("type != task_element_type_invalid");
        lib::soft_check("task_element");
        return element;
    }
    // A virtual call: the chosen class loads the common part and then its own fields from the same
    // node.
    element->load_xml(node);
    return element;
}

// Only compares and changes nothing. The remaining count is not consulted, so an element by keys
// with num at 0 can still match; the caller has to look at task_element_objs_needed for that.
bool task_element_matches_obj(const TaskElementBase& element, const TakenObjView& obj) {
    if (wrong_kind(element))
        return false;
    // The class decides, not the stored type: a damaged save may make them disagree.
    if (auto* by_title = dynamic_cast<const TaskElementObjByTitle*>(&element))
        return obj.title_key == by_title->title_key;
    if (auto* by_image = dynamic_cast<const TaskElementObjByImage*>(&element))
        return obj.presentation_name == by_image->presentation_data_id;
    if (auto* by_keys = dynamic_cast<const TaskElementObjsByKeys*>(&element)) {
        // An object that shows no presentation has no keys to compare, so it is reported and
        // counts as no match.
        if (!obj.presentation_keys) {
            lib::soft_check("presentation_data");
            return false;
        }
        // The element's keys must all be present, and the object may have more: an element asking
        // for keys a and b matches an object with a, b and c.
        return obj.presentation_keys->contains_all(by_keys->keys);
    }
    // The kinds that do not ask for a taken object end here and match nothing, without a report.
    return false;
}

// By title and by image always ask for one object, since they keep no counter. By keys gives the
// current num, so 3 becomes 1 after two counted objects. Other kinds give 0.
std::int32_t task_element_objs_needed(const TaskElementBase& element) {
    if (wrong_kind(element))
        return 0;
    if (dynamic_cast<const TaskElementObjByTitle*>(&element) ||
        dynamic_cast<const TaskElementObjByImage*>(&element))
        return 1;
    if (auto* by_keys = dynamic_cast<const TaskElementObjsByKeys*>(&element))
        return by_keys->num;
    return 0;
}

void task_element_count_taken_obj(TaskElementBase& element) {
    if (wrong_kind(element))
        return;
    auto* by_keys = dynamic_cast<TaskElementObjsByKeys*>(&element);
    // Elements by title or image have no counter to lower, so the call leaves them unchanged and
    // their needed number stays 1.
    if (!by_keys)
        return;
    // Never below zero, also for a negative count from a damaged save.
    if (by_keys->num <= 0) {
        lib::soft_check("task_element.num > 0");
        return;
    }
    --by_keys->num;
}

} // namespace tarvo::game::logic
