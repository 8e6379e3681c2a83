/*
 * Keeps a list of task elements and moves it between binary streams, XML and the places of a
 * level. Elements are made, streamed and inspected through one shared table of functions,
 * task_elements_link(), so the code here needs only pointers and the facts the table reports.
 * Loading from XML replaces the list and can derive the object count from it. is_data_correct
 * tests the elements against the object catalogue, and make_take_objs_info turns the facts of one
 * element into a matcher for objects.
 */
#include "logic/NecessaryObjectsTitles.h"

#include "base/error/Exception.h"
#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/util/ProfileScope.h"
#include "base/util/Text.h"
#include "base/xml/XmlDocument.h"
#include "logic/ObjQueries.h"
#include "logic/ObjsDataManager.h"
#include "logic/Place.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

namespace {

std::string attribute_text(const popcap::xml::Attribute& attribute) {
    return to_narrow(attribute.value);
}

// Without the link the pool's elements cannot be streamed: an error beats a record that
// reads back short.
void require(bool linked, const char* what) {
    if (!linked)
        throw_runtime_error(TARVO_HERE, what);
}

Factory<NecessaryObjectsTitles>
    g_titles_factory("class tarvo::game::logic::NecessaryObjectsTitles");

} // namespace

// One table for the whole program, built on the first call, so code running during static
// initialisation can reach it too. The reference is writable: the functions must be filled in
// before elements are loaded or streamed.
TaskElementsLink& task_elements_link() {
    static TaskElementsLink link;
    return link;
}

namespace {

// The pool never holds an empty element: without the link there are no elements to make.
void append_by_title(const std::vector<std::string>& titles, TaskElements& list) {
    // A title for which no element can be made is dropped, so the list may grow by fewer entries
    // than there are titles.
    const TaskElementsLink& link = task_elements_link();
    for (const std::string& title : titles)
        if (TaskElementPtr element =
                link.make_obj_by_title ? link.make_obj_by_title(title) : TaskElementPtr())
            list.push_back(element);
}

} // namespace

void load_task_elements_xml(const popcap::xml::Document& document, const std::string& path,
                            TaskElements& list) {
    // Cleared before the node is looked up, so a document without the node leaves an empty list
    // and not the previous one.
    list.clear();
    const popcap::xml::NodePtr node = document.find_node(path);
    if (!node)
        return;
    const TaskElementsLink& link = task_elements_link();
    std::vector<std::string> titles;
    // Numbering must start at 0 and have no gaps: with obj0, obj1 and obj3 present, the search
    // stops at obj2 and obj3 is not read.
    for (int i = 0;; ++i) {
        const popcap::xml::Attribute* obj = node->find_attribute("obj" + std::to_string(i));
        if (!obj)
            break;
        titles.push_back(attribute_text(*obj));
    }
    for (const popcap::xml::NodePtr& child : node->children)
        if (child && child->name == "obj")
            if (const popcap::xml::Attribute* key = child->find_attribute("title_key"))
                titles.push_back(attribute_text(*key));
    // Titles from both notations are turned into elements before the task_element children are
    // read, so title elements come first in the list wherever their nodes stand in the document.
    append_by_title(titles, list);
    for (const popcap::xml::NodePtr& child : node->children) {
        if (!child || child->name != "task_element")
            continue;
        TaskElementPtr element = link.create ? link.create(*child) : TaskElementPtr();
        if (!element) {
            lib::soft_check("task_element");
            continue;
        }
        list.push_back(element);
    }
}

// The record is the base part, a version byte of 1, a 32-bit count and then one reference per
// element. read() takes them in the same order, so a change to the layout needs a new version
// value and a branch there.
void NecessaryObjectsTitles::write(io::OStream& out) const {
    NecessaryObjects::write(out);
    io::write_pod1(out, std::uint8_t(1));
    const TaskElementsLink& link = task_elements_link();
    // An empty list can be written without the link, because the loop that calls write_ref never
    // runs.
    require(bool(link.write_ref) || m_task_elements.empty(), "No task element streams");
    io::write_pod4(out, std::int32_t(m_task_elements.size()));
    for (const TaskElementPtr& element : m_task_elements) {
        if (!out.good())
            return;
        link.write_ref(out, element);
    }
}

void NecessaryObjectsTitles::read(io::IStream& in) {
    NecessaryObjects::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // A failed read must stop here: version would still be 0, and the rest would be taken for the
    // layout that holds titles.
    if (in.fail())
        return;
    const TaskElementsLink& link = task_elements_link();
    std::int32_t count = 0;
    if (version != 0) {
        // A reference takes at least its four-byte id.
        if (!io::read_count(in, count) || !in.check_length(count, 4, "Task element count"))
            return;
        require(bool(link.read_ref) || count == 0, "No task element streams");
        // The elements are gathered aside and take the place of the member list only when the
        // stream is still good, so a record that breaks off midway leaves the old list intact.
        TaskElements elements;
        for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
            TaskElementPtr element;
            link.read_ref(in, element);
            elements.push_back(element);
        }
        if (!in.fail())
            m_task_elements = elements;
        return;
    }
    // Version 0 records hold a vector of title strings in place of references; the elements are
    // made from the titles.
    std::vector<std::string> titles;
    io::read_vector(in, titles);
    if (in.fail())
        return;
    append_by_title(titles, m_task_elements);
}

bool NecessaryObjectsTitles::is_data_correct(const ObjsDataManager& objs_data_manager) {
    ProfileScope scope("NecessaryObjectsTitles::is_data_correct");
    const TaskElementsLink& link = task_elements_link();
    for (const TaskElementPtr& element : m_task_elements) {
        // An empty element, or a link without a facts function, is judged by default-constructed
        // facts.
        const TaskElementFacts facts =
            element && link.facts ? link.facts(*element) : TaskElementFacts();
        switch (facts.type) {
        case task_element_kind_obj_by_title:
            // The title must lead to at least one object in the catalogue; otherwise the whole
            // check fails at this element and later ones are not examined.
            if (objs_data_manager
                    .objs_with_title_key(BasicStrDup<char>(facts.title_key), false, true)
                    .empty()) {
                lib::soft_check("\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5\xea\xf2 c item "
                                "= false \xe8 title_key = " +
                                facts.title_key);
                return false;
            }
            break;
        case task_element_kind_compound_complete: {
            // A compound element needs a known presentation that also lists at least one output
            // part. The pointer is tested first because the parts are read through it.
            const ObjsDataManager::PresentationPtr presentation =
                objs_data_manager.presentation_data(facts.presentation_data_id);
            if (!presentation) {
                lib::soft_check("objs_data_manager.presentation_exists(presentation_data_id)");
                return false;
            }
            if (presentation->compound_out_data.parts.empty()) {
                lib::soft_check("presentation_data->compound_out_data.parts.empty()");
                return false;
            }
            break;
        }
        // These types are reported, but the loop goes on and they do not make the result false.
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
    // The node is looked up before one is created, so the elements join a node already present at
    // this path.
    popcap::xml::NodePtr node = document.find_node(path);
    if (!node)
        node = document.create_node(path);
    if (!node) {
        lib::soft_check("parent");
        return;
    }
    const TaskElementsLink& link = task_elements_link();
    for (const TaskElementPtr& element : m_task_elements) {
        popcap::xml::NodePtr child = node->add_child("task_element");
        if (element && link.save_xml)
            link.save_xml(*element, *child);
    }
}

void NecessaryObjectsTitles::load_xml(const popcap::xml::Document& document,
                                      const std::string& path) {
    NecessaryObjects::load_xml(document, path);
    load_task_elements_xml(document, path, m_task_elements);
    // A negative num means the document gave no count. With no num attribute, two titles that
    // yield elements and one task_element that can be created, num becomes 3. This has to follow
    // the loading of the list.
    if (num < 0)
        num = std::int32_t(m_task_elements.size());
}

void NecessaryObjectsTitles::apply_to_marking(const ObjsDataManager& objs_data_manager,
                                              const popcap::xml::Document& document,
                                              const std::string& path, std::list<Place>& places) {
    const popcap::xml::NodePtr node = document.find_node(path);
    if (!node)
        return;
    for (const popcap::xml::NodePtr& child : node->children) {
        if (!child || child->name != "obj")
            continue;
        const popcap::xml::Attribute* title = child->find_attribute("title_key");
        const popcap::xml::Attribute* group = child->find_attribute("score_group");
        // Both attributes are needed; a child with only a title_key still serves
        // load_task_elements_xml and is passed over here.
        if (title && group)
            set_score_group(objs_data_manager, places, attribute_text(*title), group->as_int());
    }
}

bool set_score_group(const ObjsDataManager& manager, std::list<Place>& places,
                     const std::string& title_key, std::int32_t score_group) {
    // Only the first place whose object has a presentation with this title gets the group. Places
    // whose object is not in the catalogue are skipped, and the soft check is raised when the
    // whole list gives no match.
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

TaskElementTakeObjs::~TaskElementTakeObjs() = default;

TaskElementObjByTitleInfo::TaskElementObjByTitleInfo(const ObjsDataManager& manager,
                                                     const TaskElementFacts& element)
    : m_manager(manager), m_title_key(element.title_key) {}

bool TaskElementObjByTitleInfo::matches(const ObjData& obj) const {
    return has_presentation_with_title_key(m_manager, obj, m_title_key);
}

TaskElementObjByImageInfo::TaskElementObjByImageInfo(const ObjsDataManager& manager,
                                                     const TaskElementFacts& element)
    : m_manager(manager), m_presentation_data_id(element.presentation_data_id) {}

bool TaskElementObjByImageInfo::matches(const ObjData& obj) const {
    return has_presentation(obj, m_presentation_data_id);
}

TaskElementObjsByKeysInfo::TaskElementObjsByKeysInfo(const ObjsDataManager& manager,
                                                     const TaskElementFacts& element)
    : m_manager(manager), m_keys(element.keys), m_num(element.num) {}

// Only the keys decide a match; the count taken from the facts plays no part in it.
bool TaskElementObjsByKeysInfo::matches(const ObjData& obj) const {
    return has_presentation_with_keys(m_manager, obj, m_keys);
}

// The caller owns the matcher and must test it for null: kinds that do not pick objects by title,
// image or keys, such as task_element_kind_compound_complete, get none.
std::unique_ptr<TaskElementTakeObjs> make_take_objs_info(const ObjsDataManager& manager,
                                                         const TaskElementFacts& element) {
    switch (element.type) {
    case task_element_kind_obj_by_title:
        return std::make_unique<TaskElementObjByTitleInfo>(manager, element);
    case task_element_kind_obj_by_image:
        return std::make_unique<TaskElementObjByImageInfo>(manager, element);
    case task_element_kind_objs_by_keys:
        return std::make_unique<TaskElementObjsByKeysInfo>(manager, element);
    default:
        return nullptr;
    }
}

} // namespace tarvo::game::logic
