/*
 * Turns XML attributes into the fields of event and action data and back, and maps type names to
 * the integer ids of the header. The two name tables are indexed by those ids, so table and enum
 * must stay in step. A read method appends the attribute name to the element path it is given, and
 * the write_fields of the same class uses the same names, so renaming an attribute means changing
 * both. The helpers in the unnamed namespace settle what a missing attribute leads to, and the
 * matches methods compare event data.
 */
#include "logic/objects/ObjEvents.h"

#include "base/log/Log.h"
#include "logic/objects/XmlWrite.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

using lib::attr_float;
using lib::attr_int;
using lib::get_string;

// The position of a name is its enum value: "take" stands at index 3 and obj_event_take is 3. An
// id added to the enum without a name here would leave a null pointer at the end of the table,
// which type_from_str must not compare with a std::string.
const char* const obj_event_type_names[obj_events_num] = {
    "click",        "animation_has_played", "cursor_pointing",       "take",
    "state_is_set", "lighting_changed",     "task_element_complete", "mini_game_complete",
};

// Kept in step with ObjActionId in the same way: "play_sound" is index 4. Renaming an entry makes
// obj_action_type_from_str answer -1 for the old text.
const char* const obj_action_type_names[obj_actions_num] = {
    "set_state", "set_cursor_type", "tooltip", "compound_set_part", "play_sound", "run_mini_game",
};

namespace {

// Walks the table from its end. i is tested and then lowered, so a count of 8 gives the body 7
// down to 0, and a count of 0 skips the loop. The text must be equal to the name, case included:
// "Click" does not find "click".
int type_from_str(const char* const* names, int count, const std::string& text, const char* what) {
    for (int i = count; i-- > 0;)
        if (text == names[i])
            return i;
    // Reached when no entry was equal. The -1 is the value of obj_event_invalid and
    // obj_action_invalid, so a caller has to test for it before using the result as an index.
    soft_check(what, text);
    return -1;
}

// Finds the attribute once and converts it. A missing one is reported and the caller's fallback is
// returned, so the field is overwritten even when the object already held a value from an earlier
// read.
bool required_bool(const popcap::XmlAttributesReader& reader, const std::string& key,
                   bool fallback) {
    if (const popcap::ConfigAttribute* a = reader.find(key))
        return bool(*a);
    soft_check("Not exists value for: ", key);
    return fallback;
}

// Both indexes read through this helper, state_index and part_index, pass 0 as the fallback, not
// the -1 their fields start with.
int required_int(const popcap::XmlAttributesReader& reader, const std::string& key, int fallback) {
    if (const popcap::ConfigAttribute* a = reader.find(key))
        return int(*a);
    soft_check("Not exists value for: ", key);
    return fallback;
}

// Differs from required_string in the last argument alone; both hand get_string an empty string as
// the default.
std::string optional_string(const popcap::XmlAttributesReader& reader, const std::string& key) {
    return get_string(reader, key, std::string(), false);
}

std::string required_string(const popcap::XmlAttributesReader& reader, const std::string& key) {
    return get_string(reader, key, std::string(), true);
}

} // namespace

int obj_event_type_from_str(const std::string& text) {
    return type_from_str(obj_event_type_names, obj_events_num, text, "Wrong obj_event_type: ");
}

int obj_action_type_from_str(const std::string& text) {
    return type_from_str(obj_action_type_names, obj_actions_num, text, "Wrong obj_action_type: ");
}

std::string obj_event_type_to_str(int type) {
    return lib::enum_to_string(obj_event_type_names, obj_events_num, type, true);
}

std::string obj_action_type_to_str(int type) {
    return lib::enum_to_string(obj_action_type_names, obj_actions_num, type, true);
}

ObjEventData::~ObjEventData() = default;

// An event class whose fields take part in the comparison has to override this. Landing here fails
// the expectation, and the answer false then means no match.
bool ObjEventData::matches(const ObjEventData&) const {
    TARVO_EXPECT(false);
    return false;
}

// Empty on purpose of the interface: a class without attributes needs no override, and its element
// is left as it was.
void ObjEventData::write_fields(popcap::xml::Node&) const {}

void ObjEventData::read(const popcap::XmlAttributesReader&, const std::string&) {}

// The pointer cast gives null when the other event is of another class, and the && then answers
// false before o is used. Between two events of this class the flag decides: one with true does
// not match one with false.
bool ObjEventLightingChanged::matches(const ObjEventData& other) const {
    const auto* o = dynamic_cast<const ObjEventLightingChanged*>(&other);
    return o && o->lighting_is_on == lighting_is_on;
}

void ObjEventLightingChanged::write_fields(popcap::xml::Node& element) const {
    set_attr(element, "lighting_is_on", lighting_is_on);
}

void ObjEventLightingChanged::read(const popcap::XmlAttributesReader& reader,
                                   const std::string& path) {
    lighting_is_on = required_bool(reader, path + "/@lighting_is_on", true);
}

// The class is checked before the id, so a mini game event with the same id text is still no
// match.
bool ObjEventTaskElementComplete::matches(const ObjEventData& other) const {
    const auto* o = dynamic_cast<const ObjEventTaskElementComplete*>(&other);
    return o && o->task_element_id == task_element_id;
}

void ObjEventTaskElementComplete::write_fields(popcap::xml::Node& element) const {
    set_attr(element, "task_element_id", task_element_id.str());
}

void ObjEventTaskElementComplete::read(const popcap::XmlAttributesReader& reader,
                                       const std::string& path) {
    task_element_id = BasicStrDup<char>(required_string(reader, path + "/@task_element_id"));
}

bool ObjEventMiniGameComplete::matches(const ObjEventData& other) const {
    const auto* o = dynamic_cast<const ObjEventMiniGameComplete*>(&other);
    return o && o->mini_game_id == mini_game_id;
}

void ObjEventMiniGameComplete::write_fields(popcap::xml::Node& element) const {
    set_attr(element, "mini_game_id", mini_game_id.str());
}

void ObjEventMiniGameComplete::read(const popcap::XmlAttributesReader& reader,
                                    const std::string& path) {
    mini_game_id = BasicStrDup<char>(required_string(reader, path + "/@mini_game_id"));
}

ObjActionData::~ObjActionData() = default;

void ObjActionData::write_fields(popcap::xml::Node&) const {}

void ObjActionData::read(const popcap::XmlAttributesReader&, const std::string&) {}

// Writes all three attributes even when a name is empty. read takes both names as optional, so an
// empty obj_name needs no special case in either direction.
void ObjActionSetState::write_fields(popcap::xml::Node& element) const {
    set_attr(element, "obj_name", obj_name.str());
    set_attr(element, "state_index", int(state_index));
    set_attr(element, "item_required_obj_name", item_required_obj_name.str());
}

void ObjActionSetState::read(const popcap::XmlAttributesReader& reader, const std::string& path) {
    obj_name = BasicStrDup<char>(optional_string(reader, path + "/@obj_name"));
    state_index = required_int(reader, path + "/@state_index", 0);
    item_required_obj_name =
        BasicStrDup<char>(optional_string(reader, path + "/@item_required_obj_name"));
}

void ObjActionData_CursorType::write_fields(popcap::xml::Node& element) const {
    set_attr(element, "cursor_id", cursor_id);
}

void ObjActionData_CursorType::read(const popcap::XmlAttributesReader& reader,
                                    const std::string& path) {
    cursor_id = required_string(reader, path + "/@cursor_id");
}

void ObjActionTooltip::write_fields(popcap::xml::Node& element) const {
    set_attr(element, "lang_xml_path", lang_xml_path);
    set_attr(element, "times_num", int(times_num));
    set_attr(element, "dtime", dtime);
    // The absence of the attribute is how no_position is stored. Writing a position of 0, 0
    // instead would read back as a real position, with no_position false.
    if (!no_position)
        set_attr(element, "position", pair_text(position.x, position.y));
}

void ObjActionTooltip::read(const popcap::XmlAttributesReader& reader, const std::string& path) {
    lang_xml_path = required_string(reader, path + "/@lang_xml_path");
    // The default -1 is the "no limit" value of the field, so a tooltip without times_num is not
    // limited in how often it shows.
    times_num = attr_int(reader, path + "/@times_num", -1);
    dtime = attr_float(reader, path + "/@dtime", 0);
    const std::string position_key = path + "/@position";
    // Set on each read, so it follows the element just read. When the attribute is absent,
    // position is not touched and may hold an older value; test no_position before using it.
    no_position = !reader.exists(position_key);
    if (!no_position)
        position = lib::string_to_point2i(optional_string(reader, position_key), true);
}

// The first three attributes are written in every case, because read asks for them as required.
// The shift and the two sound paths are optional there, and are left out here when they are not
// set.
void ObjActionDataCompoundSetPart::write_fields(popcap::xml::Node& element) const {
    set_attr(element, "compound_obj_name", compound_obj_name.str());
    set_attr(element, "part_index", int(part_index));
    set_attr(element, "need_appear_compound_part_and_disappear_obj",
             need_appear_compound_part_and_disappear_obj);
    if (has_pos_shift_dst)
        set_attr(element, "pos_shift_dst", pair_text(pos_shift_dst.x, pos_shift_dst.y));
    if (!sound_moving_start_file_path_relative.empty())
        set_attr(element, "sound_moving_start_file_path_relative",
                 sound_moving_start_file_path_relative);
    if (!sound_appearance_start_file_path_relative.empty())
        set_attr(element, "sound_appearance_start_file_path_relative",
                 sound_appearance_start_file_path_relative);
}

void ObjActionDataCompoundSetPart::read(const popcap::XmlAttributesReader& reader,
                                        const std::string& path) {
    compound_obj_name = BasicStrDup<char>(required_string(reader, path + "/@compound_obj_name"));
    part_index = required_int(reader, path + "/@part_index", 0);
    need_appear_compound_part_and_disappear_obj =
        required_bool(reader, path + "/@need_appear_compound_part_and_disappear_obj", false);
    const std::string shift_key = path + "/@pos_shift_dst";
    // Presence decides, not the value: a shift of 0, 0 in the element still gives true. Without
    // the attribute pos_shift_dst keeps its former content, so the flag has to be tested first.
    has_pos_shift_dst = reader.exists(shift_key);
    if (has_pos_shift_dst)
        pos_shift_dst = lib::string_to_vector2f(optional_string(reader, shift_key), true);
    sound_moving_start_file_path_relative =
        optional_string(reader, path + "/@sound_moving_start_file_path_relative");
    sound_appearance_start_file_path_relative =
        optional_string(reader, path + "/@sound_appearance_start_file_path_relative");
}

void ObjActionData_PlaySound::write_fields(popcap::xml::Node& element) const {
    set_attr(element, "file_path_relative", file_path_relative);
}

void ObjActionData_PlaySound::read(const popcap::XmlAttributesReader& reader,
                                   const std::string& path) {
    file_path_relative = required_string(reader, path + "/@file_path_relative");
}

// Joins by plain concatenation: "door.ogg" gives "data/Sound/Game/Objects/door.ogg". The stored
// path therefore needs no leading slash, and the folder prefix is not written to the XML.
std::string ObjActionData_PlaySound::sound_path() const {
    return "data/Sound/Game/Objects/" + file_path_relative;
}

void ObjActionData_RunMiniGame::write_fields(popcap::xml::Node& element) const {
    set_attr(element, "mini_game_type", mini_game_type);
    set_attr(element, "mini_game_id", mini_game_id.str());
}

// The type is kept as the text found and is not compared with any list of known types here, so an
// unknown one passes through read unnoticed.
void ObjActionData_RunMiniGame::read(const popcap::XmlAttributesReader& reader,
                                     const std::string& path) {
    mini_game_type = required_string(reader, path + "/@mini_game_type");
    mini_game_id = BasicStrDup<char>(required_string(reader, path + "/@mini_game_id"));
}

} // namespace tarvo::game::logic
