/*
 * Moves reactions between XML and memory and decides whether an event that happened sets one off.
 * Reading turns the type string into a number, takes a default payload from the matching factory
 * and lets the payload read its own fields; saving writes the same two children, event and action.
 * A kind without a payload is kept and saved by its type alone.
 */
#include "logic/objects/ObjReaction.h"

#include "base/xml/XmlDocument.h"
#include "logic/objects/XmlWrite.h"

namespace tarvo::game::logic {

// A kind that carries data needs a case here: load_xml and save_xml skip the fields of an empty
// payload without reporting it.
boost::shared_ptr<ObjEventData> make_event_data(int type) {
    switch (type) {
    case obj_event_lighting_changed:
        return boost::shared_ptr<ObjEventData>(new ObjEventLightingChanged);
    case obj_event_task_element_complete:
        return boost::shared_ptr<ObjEventData>(new ObjEventTaskElementComplete);
    case obj_event_mini_game_complete:
        return boost::shared_ptr<ObjEventData>(new ObjEventMiniGameComplete);
    default:
        return boost::shared_ptr<ObjEventData>();
    }
}

boost::shared_ptr<ObjActionData> make_action_data(int type) {
    switch (type) {
    case obj_action_set_state:
        return boost::shared_ptr<ObjActionData>(new ObjActionSetState);
    case obj_action_set_cursor_type:
        return boost::shared_ptr<ObjActionData>(new ObjActionData_CursorType);
    case obj_action_tooltip:
        return boost::shared_ptr<ObjActionData>(new ObjActionTooltip);
    case obj_action_compound_set_part:
        return boost::shared_ptr<ObjActionData>(new ObjActionDataCompoundSetPart);
    case obj_action_play_sound:
        return boost::shared_ptr<ObjActionData>(new ObjActionData_PlaySound);
    case obj_action_run_mini_game:
        return boost::shared_ptr<ObjActionData>(new ObjActionData_RunMiniGame);
    default:
        return boost::shared_ptr<ObjActionData>();
    }
}

// Both type attributes are looked for before anything is assigned, so a false return leaves the
// reaction as it was.
bool ObjReaction::load_xml(const popcap::XmlAttributesReader& reader, const std::string& path) {
    const std::string event_key = path + "/event/@type";
    const std::string action_key = path + "/action/@type";
    if (!reader.exists(event_key) || !reader.exists(action_key))
        return false;

    const int event_type = obj_event_type_from_str(popcap::config_get_string(reader, event_key));
    boost::shared_ptr<ObjEventData> event_data = make_event_data(event_type);
    if (event_data)
        event_data->read(reader, path + "/event");
    // The fresh payload replaces the pointer instead of being read into the old one, which copies
    // of this reaction may still share.
    event.m_data = event_data;
    event.type = event_type;

    const int action_type = obj_action_type_from_str(popcap::config_get_string(reader, action_key));
    boost::shared_ptr<ObjActionData> action_data = make_action_data(action_type);
    if (action_data)
        action_data->read(reader, path + "/action");
    action.m_data = action_data;
    action.type = action_type;
    return true;
}

void ObjReaction::save_xml(popcap::xml::Node& element) const {
    popcap::xml::NodePtr event_node = element.add_child("event");
    set_attr(*event_node, "type", obj_event_type_to_str(event.type));
    if (event.m_data)
        event.m_data->write_fields(*event_node);
    popcap::xml::NodePtr action_node = element.add_child("action");
    set_attr(*action_node, "type", obj_action_type_to_str(action.type));
    if (action.m_data)
        action.m_data->write_fields(*action_node);
}

bool ObjReaction::matches(const ObjEvent& happened) const {
    if (event.type != happened.type)
        return false;
    // With data missing on either side the type alone decides, so a reaction without a payload
    // answers any event of its kind.
    if (!event.m_data || !happened.data)
        return true;
    return event.m_data->matches(*happened.data);
}

} // namespace tarvo::game::logic
