/*
 * Loads, checks, saves and streams the pool of task elements, and passes score groups from the
 * level's XML to the marked places. An XML load fills the pool from title keys first and from
 * "task_element" children second, and then derives a default num from the pool's size. The stream
 * form goes through element references instead, with a version byte that tells it from plain lists
 * of titles. The score group functions work on the list of places and don't touch the pool. The
 * matchers at the end turn a single take-object element into a yes or no question about a
 * catalogue object, which the selection of places asks of each placed object.
 */
#include "logic/modes/NecessaryObjectsTitles.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/util/ProfileScope.h"
#include "base/util/Text.h"
#include "base/xml/XmlDocument.h"
#include "logic/level/Place.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/ObjQueries.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

namespace {

std::string attribute_text(const popcap::xml::Attribute& attribute) {
    return to_narrow(attribute.value);
}

Factory<NecessaryObjectsTitles>
    g_titles_factory("class tarvo::game::logic::NecessaryObjectsTitles");

// Adds to the list without clearing it, which read relies on when it appends old title records to
// the pool. Equal titles are not merged: the keys "a", "b", "a" give three separate elements, two
// of them with the same key.
void append_by_title(const std::vector<std::string>& titles, TaskElements& list) {
    for (const std::string& title : titles) {
        const boost::shared_ptr<TaskElementObjByTitle> element(new TaskElementObjByTitle);
        element->title_key = title;
        list.push_back(element);
    }
}

} // namespace

// Both notations may be used on one node, and the numbered attributes then come first. With obj0,
// obj1 and obj3 the loop stops at the missing obj2, so obj3 is not read, while the "obj" children
// are still gathered after it. Duplicates are kept.
std::vector<std::string> load_obj_names_xml(const popcap::xml::Node& node,
                                            const std::string& child_attribute) {
    std::vector<std::string> names;
    for (int i = 0;; ++i) {
        const popcap::xml::Attribute* obj = node.find_attribute("obj" + std::to_string(i));
        if (!obj)
            break;
        names.push_back(attribute_text(*obj));
    }
    for (const popcap::xml::NodePtr& child : node.children)
        if (child && child->name == "obj")
            if (const popcap::xml::Attribute* value = child->find_attribute(child_attribute))
                names.push_back(attribute_text(*value));
    return names;
}

std::vector<std::string> load_title_keys_xml(const popcap::xml::Node& node) {
    return load_obj_names_xml(node, "title_key");
}

void load_task_elements_xml(const popcap::xml::Document& document, const std::string& path,
                            TaskElements& list) {
    // Cleared before the node is looked up, so a path that leads nowhere leaves an empty list and
    // not the elements of an earlier load.
    list.clear();
    const popcap::xml::NodePtr node = document.find_node(path);
    if (!node)
        return;
    // The title elements go in ahead of the "task_element" children wherever the two kinds stand
    // in the document, so the pool's order can differ from the document's.
    append_by_title(load_title_keys_xml(*node), list);
    for (const popcap::xml::NodePtr& child : node->children) {
        if (!child || child->name != "task_element")
            continue;
        TaskElementPtr element = create_task_element(*child);
        if (!element) {
            lib::soft_check("task_element");
            continue;
        }
        list.push_back(element);
    }
}

void NecessaryObjectsTitles::write(io::OStream& out) const {
    NecessaryObjects::write(out);
    // Any value but 0 makes read expect a count and references; 0 makes it expect a vector of
    // title strings. The byte has to stay directly after the base record, where read looks for it.
    io::write_pod1(out, std::uint8_t(1));
    // The count goes out before the elements, so each slot of the pool must then get its own
    // write_shared call: read makes exactly this many read_shared calls. Skipping an element in
    // the loop would shift everything that follows in the stream.
    io::write_pod4(out, std::int32_t(m_task_elements.size()));
    for (const TaskElementPtr& element : m_task_elements) {
        if (!out.good())
            return;
        io::write_shared(out, element);
    }
}

void NecessaryObjectsTitles::read(io::IStream& in) {
    NecessaryObjects::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    if (in.fail())
        return;
    std::int32_t count = 0;
    if (version != 0) {
        // A reference takes at least its four-byte id.
        if (!io::read_count(in, count) || !in.check_length(count, 4, "Task element count"))
            return;
        // The references are gathered aside and replace the pool only when the stream is still
        // good after the last one. A record that breaks off at element 3 of 5 thus leaves the pool
        // as it was before.
        TaskElements elements;
        for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
            TaskElementPtr element;
            io::read_shared(in, element);
            elements.push_back(element);
        }
        if (!in.fail())
            m_task_elements = elements;
        return;
    }
    // Unlike the branch above, this one adds to the pool: with 2 elements present and 3 titles
    // read, the pool ends with 5. A failed read adds nothing, because the titles become elements
    // only after the check.
    std::vector<std::string> titles;
    io::read_vector(in, titles);
    if (in.fail())
        return;
    append_by_title(titles, m_task_elements);
}

// Stops at the first element that fails, so a single call reports one such element at most. Kinds
// without a case of their own here pass unchecked.
bool NecessaryObjectsTitles::is_data_correct(const ObjsDataManager& objs_data_manager) {
    ProfileScope scope("NecessaryObjectsTitles::is_data_correct");
    for (const TaskElementPtr& element : m_task_elements) {
        // A null element is given the invalid kind, so the switch never dereferences it.
        switch (element ? element->type : task_element_type_invalid) {
        case task_element_obj_by_title: {
            const auto* by_title = dynamic_cast<const TaskElementObjByTitle*>(element.get());
            const std::string title_key = by_title ? by_title->title_key : std::string();
            if (objs_data_manager.objs_with_title_key(BasicStrDup<char>(title_key), false, true)
                    .empty()) {
                lib::soft_check("\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5\xea\xf2 c item "
                                "= false \xe8 title_key = " +
                                title_key);
                return false;
            }
            break;
        }
        case task_element_compound_complete: {
            const auto* compound = dynamic_cast<const TaskElementCompoundComplete*>(element.get());
            const ObjsDataManager::PresentationPtr presentation =
                compound ? objs_data_manager.presentation_data(compound->presentation_data_id)
                         : ObjsDataManager::PresentationPtr();
            if (!presentation) {
                lib::soft_check("objs_data_manager.presentation_exists(presentation_data_id)");
                return false;
            }
            // A compound element is completed by setting its parts. With an empty list,
            // get_compound_complete_objs_places would have no part to search for and would report
            // success with no part places.
            if (presentation->compound_out_data.parts.empty()) {
                lib::soft_check("presentation_data->compound_out_data.parts.empty()");
                return false;
            }
            break;
        }
        // These kinds are only logged. The loop goes on, and they don't change the result.
        case 7:
        case -1:
            lib::soft_check("Wrong task_element.type");
            break;
        default:
            break;
        }
    }
    return true;
}

void NecessaryObjectsTitles::save_xml(popcap::xml::Document& document,
                                      const std::string& path) const {
    NecessaryObjects::save_xml(document, path);
    // The base class saves first and may already have made the node, so it is looked up before one
    // is created. The elements then become children of that same node, which is where load_xml
    // searches for them.
    popcap::xml::NodePtr node = document.find_node(path);
    if (!node)
        node = document.create_node(path);
    if (!node) {
        lib::soft_check("parent");
        return;
    }
    for (const TaskElementPtr& element : m_task_elements) {
        // The child is added before the element is tested, so a null element still leaves an empty
        // "task_element" in its position.
        popcap::xml::NodePtr child = node->add_child("task_element");
        if (element)
            element->save_xml(*child);
    }
}

void NecessaryObjectsTitles::load_xml(const popcap::xml::Document& document,
                                      const std::string& path) {
    NecessaryObjects::load_xml(document, path);
    // This call empties the pool first, while the two reaction readers below append to their
    // lists.
    load_task_elements_xml(document, path, m_task_elements);
    if (const popcap::xml::NodePtr node = document.find_node(path)) {
        read_dialog_reactions(*node, m_dialog_reactions);
        read_message_reactions(*node, m_message_reactions);
    }
    // Must come after the pool is filled, since it takes its size: with 12 elements and a num of
    // -1, num becomes 12. A num of 0 or more is kept, even if it is larger than the pool.
    if (num < 0)
        num = std::int32_t(m_task_elements.size());
}

void NecessaryObjectsTitles::apply_to_marking(const ObjsDataManager& objs_data_manager,
                                              const popcap::xml::Document& document,
                                              const std::string& path, std::list<Place>& places) {
    // The result of set_score_group is not used, so an entry that matches no place is logged there
    // and the remaining entries are still applied.
    for (const ScoreGroupEntry& entry : load_score_groups_xml(document, path))
        set_score_group(objs_data_manager, places, entry.first, entry.second);
}

std::vector<ScoreGroupEntry> load_score_groups_xml(const popcap::xml::Document& document,
                                                   const std::string& path) {
    std::vector<ScoreGroupEntry> entries;
    const popcap::xml::NodePtr node = document.find_node(path);
    if (!node)
        return entries;
    for (const popcap::xml::NodePtr& child : node->children) {
        if (!child || child->name != "obj")
            continue;
        // Both attributes are required; a child with only a title is left out without a log entry.
        // This lets the same "obj" children serve as plain title entries for load_title_keys_xml.
        const popcap::xml::Attribute* title = child->find_attribute("title_key");
        const popcap::xml::Attribute* group = child->find_attribute("score_group");
        if (title && group)
            entries.emplace_back(attribute_text(*title), group->as_int());
    }
    return entries;
}

// The search ends at the first match, so one entry changes one place even if several objects carry
// the title. Two entries with the same title find the same place, and the later group overwrites
// the earlier one.
bool set_score_group(const ObjsDataManager& manager, std::list<Place>& places,
                     const std::string& title_key, std::int32_t score_group) {
    for (Place& place : places) {
        const ObjsDataManager::ObjDataPtr obj =
            manager.obj_data(place.m_obj_creation_data.obj_name);
        if (obj && has_presentation_with_title_key(manager, *obj, title_key)) {
            place.m_obj_creation_data.score_group = score_group;
            return true;
        }
    }
    lib::soft_check(
        "\xcf\xf0\xe8 \xe2\xfb\xf1\xf2\xe0\xe2\xeb\xe5\xed\xe8\xe8 score_group \xe8\xe7 "
        "level.xml \xed\xe5 \xed\xe0\xe9\xe4\xe5\xed\xe0 \xf2\xee\xf7\xea\xe0 "
        "\xf0\xe0\xe7\xec\xe5\xf2\xea\xe8 \xf1 \xee\xe1\xfa\xe5\xea\xf2\xee\xec \xf1 "
        "title_key = " +
        title_key +
        ". \xcd\xe0\xe4\xee \xef\xee-\xe4\xf0\xf3\xe3\xee\xec\xf3 "
        "\xe2\xfb\xf1\xf2\xe0\xe2\xeb\xff\xf2\xfc \xf7\xf2\xee\xe1 \xee\xed "
        "\xe2\xfb\xf1\xf2\xe0\xe2\xe8\xeb\xf1\xff \xee\xe1\xfa\xe5\xea\xf2\xf3 "
        "\xef\xee\xf1\xeb\xe5 \xe0\xe2\xf2\xee\xe3\xe5\xed\xe5\xf0\xe0\xf6\xe8\xe8");
    return false;
}

// make_take_objs_info hands the matchers out as pointers to this base, so the destructor has to be
// virtual for the derived members to be destroyed.
TaskElementTakeObjs::~TaskElementTakeObjs() = default;

// The title is copied, so the element may go away before the matcher does. The manager is held by
// reference and must outlive it.
TaskElementObjByTitleInfo::TaskElementObjByTitleInfo(const ObjsDataManager& manager,
                                                     const TaskElementObjByTitle& element)
    : m_manager(manager), m_title_key(element.title_key) {}

bool TaskElementObjByTitleInfo::matches(const ObjData& obj) const {
    return has_presentation_with_title_key(m_manager, obj, m_title_key);
}

TaskElementObjByImageInfo::TaskElementObjByImageInfo(const ObjsDataManager& manager,
                                                     const TaskElementObjByImage& element)
    : m_manager(manager), m_presentation_data_id(element.presentation_data_id) {}

bool TaskElementObjByImageInfo::matches(const ObjData& obj) const {
    return has_presentation(obj, m_presentation_data_id);
}

TaskElementObjsByKeysInfo::TaskElementObjsByKeysInfo(const ObjsDataManager& manager,
                                                     const TaskElementObjsByKeys& element)
    : m_manager(manager), m_keys(element.keys), m_num(element.num) {}

bool TaskElementObjsByKeysInfo::matches(const ObjData& obj) const {
    return has_presentation_with_keys(m_manager, obj, m_keys);
}

// The caller has to test for null, which comes back both for kinds that take no object and for an
// element whose class doesn't fit its type.
std::unique_ptr<TaskElementTakeObjs> make_take_objs_info(const ObjsDataManager& manager,
                                                         const TaskElementBase& element) {
    // The kind decides; an object of another class under that kind has no matcher.
    switch (element.type) {
    case task_element_obj_by_title:
        if (const auto* e = dynamic_cast<const TaskElementObjByTitle*>(&element))
            return std::make_unique<TaskElementObjByTitleInfo>(manager, *e);
        break;
    case task_element_obj_by_image:
        if (const auto* e = dynamic_cast<const TaskElementObjByImage*>(&element))
            return std::make_unique<TaskElementObjByImageInfo>(manager, *e);
        break;
    case task_element_objs_by_keys:
        if (const auto* e = dynamic_cast<const TaskElementObjsByKeys*>(&element))
            return std::make_unique<TaskElementObjsByKeysInfo>(manager, *e);
        break;
    default:
        break;
    }
    return nullptr;
}

} // namespace tarvo::game::logic
