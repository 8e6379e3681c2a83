#pragma once
// What the level says of one person: its picture or its dialogs, the task it brings (a task
// list of its own and/or a bonus task) and the dynamic object it keeps disabled until it
// shows up.
#include "base/util/Math.h"
#include "base/xml/XmlValues.h"
#include "support/ValueMover.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::popcap::xml {
class Document;
}

namespace tarvo::game::logic {

class TaskList;

struct PersonParams {
    // False when the node names neither a picture nor an introducing dialog, or brings
    // neither a bonus task nor a task list. A task list of another kind than titles or groups
    // throws "NOT IMPLEMENTED".
    bool load_xml(const popcap::XmlAttributesReader& values, const popcap::xml::Document& document,
                  const std::string& path);
    // Version byte 1; reading version 0 leaves disable_dyn_obj_id empty.
    void write(io::OStream& out) const;
    void read(io::IStream& in);

    std::string image_path;
    std::string lang_xml_path;
    boost::shared_ptr<TaskList> task_list;
    lib::ValueMoverParams move_params;
    math::Vector2<int> tooltip_position;
    std::string task_list_title_key;
    std::int32_t bonus_task_size = 0;
    std::string dialog_before_task_id;
    std::string dialog_after_task_success_id;
    std::string dialog_after_task_fail_id;
    std::string disable_dyn_obj_id;
};

// The person's own list of the kind named ("titles" or "groups") from the task-list node. A
// name of no kind raises "Wrong task_list_type: ", the other kinds "NOT IMPLEMENTED".
boost::shared_ptr<TaskList> read_person_task_list(const std::string& type,
                                                  const popcap::xml::Document& document,
                                                  const std::string& node_path);

} // namespace tarvo::game::logic
