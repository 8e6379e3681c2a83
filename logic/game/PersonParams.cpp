/*
 * Fills a person's parameters from its level node and carries them through the save stream.
 * load_xml() decides whether the node describes a usable person and gets the replacement task list
 * from read_person_task_list(), which picks the list class by the type name. Person later swaps
 * that list in for the level's, so it is held by shared pointer. write() and read() must keep the
 * same field order.
 */
#include "logic/game/PersonParams.h"

#include "base/error/Exception.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "logic/modes/NecessaryObjectsKeys.h"
#include "logic/modes/NecessaryObjectsTitles.h"
#include "logic/modes/PlayParams.h"
#include "logic/tasks/TaskList.h"
#include "logic/tasks/TaskListTitles.h"
#include "logic/tasks/TasksListGroups.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

// Each kind has its own loader and container, but the caller gets the common TaskList base. Every
// call builds a new list.
boost::shared_ptr<TaskList> read_person_task_list(const std::string& type,
                                                  const popcap::xml::Document& document,
                                                  const std::string& node_path) {
    switch (task_list_type_from_str(type)) {
    case task_list_type_titles: {
        TaskElements elements;
        load_task_elements_xml(document, node_path, elements);
        const auto list = boost::make_shared<TaskListTitles>();
        list->set_elements(elements);
        return list;
    }
    case task_list_type_groups: {
        NecessaryObjectsKeys::KeyGroups groups;
        read_group_entries(document, node_path, groups);
        const auto list = boost::make_shared<TasksListGroups>();
        for (const NecessaryObjectsKeys::KeyGroup& group : groups)
            list->add_group(group.title_key, group.keys, group.num);
        return list;
    }
    default:
        throw_exception("NOT IMPLEMENTED");
    }
}

// A false from the first test leaves the fields as they were; a false from the end comes after
// they have been filled, so the caller has to go by the result and not by the contents.
bool PersonParams::load_xml(const popcap::XmlAttributesReader& values,
                            const popcap::xml::Document& document, const std::string& path) {
    if (!values.exists(path + "/@image_path") && !values.exists(path + "/@dialog_before_task_id"))
        return false;
    image_path = popcap::config_get_string(values, path + "/@image_path");
    // These settings concern the picture alone, so a person without one keeps their present
    // values.
    if (!image_path.empty()) {
        lang_xml_path = lib::get_string(values, path + "/@lang_xml_path", std::string(), true);
        move_params = lib::read_mover_params(values, path + "/move_params");
        tooltip_position = lib::string_to_vector2i(
            lib::get_string(values, path + "/@tooltip_position", std::string(), true), true);
    }
    // An empty id means no such dialog: Person takes the picture path without this one, and ends
    // without a closing dialog when the one for the outcome is empty.
    dialog_before_task_id = popcap::config_get_string(values, path + "/@dialog_before_task_id");
    dialog_after_task_success_id =
        popcap::config_get_string(values, path + "/@dialog_after_task_success_id");
    dialog_after_task_fail_id =
        popcap::config_get_string(values, path + "/@dialog_after_task_fail_id");
    disable_dyn_obj_id = popcap::config_get_string(values, path + "/@disable_dyn_obj_id");
    // The default 0 stands for no bonus task, both in the result below and in Person.
    bonus_task_size = popcap::config_get_int(values, path + "/bonus_task/@size", 0);

    const std::string type_key = path + "/task_list/@type";
    if (values.exists(type_key)) {
        // The document is addressed from its root element while the attribute reader is not: for
        // the path "persons/person" the node is "root/persons/person/task_list".
        task_list = read_person_task_list(popcap::config_get_string(values, type_key), document,
                                          "root/" + path + "/task_list");
        if (task_list)
            task_list->set_output_group_0_capacity(popcap::config_get_int_required(
                values, path + "/task_list/@output_group", 0, true));
        task_list_title_key = popcap::config_get_string(values, path + "/task_list/@title_key");
    }
    // A person without a task would have nothing to complete, so it is refused.
    return bonus_task_size != 0 || task_list;
}

void PersonParams::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(1));
    out.write_string(image_path);
    out.write_string(lang_xml_path);
    // Written as a shared reference because the game holds this same list while the person's task
    // runs, and both must be one object again after loading.
    io::write_shared(out, task_list);
    lib::write(out, move_params);
    io::write_pod4(out, std::int32_t(tooltip_position.x));
    io::write_pod4(out, std::int32_t(tooltip_position.y));
    out.write_string(task_list_title_key);
    io::write_pod4(out, bonus_task_size);
    out.write_string(dialog_before_task_id);
    out.write_string(dialog_after_task_success_id);
    out.write_string(dialog_after_task_fail_id);
    out.write_string(disable_dyn_obj_id);
}

void PersonParams::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    in.read_string(image_path);
    in.read_string(lang_xml_path);
    io::read_shared(in, task_list);
    lib::read(in, move_params);
    std::int32_t x = 0;
    std::int32_t y = 0;
    io::read_pod4(in, x);
    io::read_pod4(in, y);
    tooltip_position = math::Vector2<int>(x, y);
    in.read_string(task_list_title_key);
    io::read_pod4(in, bonus_task_size);
    in.read_string(dialog_before_task_id);
    in.read_string(dialog_after_task_success_id);
    in.read_string(dialog_after_task_fail_id);
    // Cleared first, so a version 0 stream doesn't leave an id from earlier use of this object.
    disable_dyn_obj_id.clear();
    if (version >= 1)
        in.read_string(disable_dyn_obj_id);
}

} // namespace tarvo::game::logic
