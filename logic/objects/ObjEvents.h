/*
 * Declares two class families, one for event data and one for action data, with the ids and name
 * tables that link them to XML text. A data object does not hold its own type id; ObjEvent keeps
 * the id beside a shared pointer to the data, so whoever builds one must make the two agree. Event
 * data can be compared through matches, while action data can just be read and written. Fields
 * start with defaults that hold until read replaces them.
 */
#pragma once
// The data of object events and object actions: what a reaction waits for and what it does.
// Each class reads its attributes below the reaction's "event" or "action" element (read) and
// puts its fields back into that element, replacing attributes of the same name (write_fields).
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "base/xml/XmlDocument.h"
#include "base/xml/XmlValues.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace tarvo::game::logic {

// The ids index obj_event_type_names, so they run from 0 without gaps and obj_events_num is the
// last id plus one: 7 + 1 = 8. A new id goes before the count, with its name at the same index.
// obj_event_invalid lies outside the table and must not be used as an index.
enum ObjEventId {
    obj_event_invalid = -1,
    obj_event_click = 0,
    obj_event_animation_has_played = 1,
    obj_event_cursor_pointing = 2,
    obj_event_take = 3,
    obj_event_state_is_set = 4,
    obj_event_lighting_changed = 5,
    obj_event_task_element_complete = 6,
    obj_event_mini_game_complete = 7,
    obj_events_num = 8
};

// Follows the same scheme for obj_action_type_names, with obj_action_run_mini_game = 5 as the last
// id and 6 as the count.
enum ObjActionId {
    obj_action_invalid = -1,
    obj_action_set_state = 0,
    obj_action_set_cursor_type = 1,
    obj_action_tooltip = 2,
    obj_action_compound_set_part = 3,
    obj_action_play_sound = 4,
    obj_action_run_mini_game = 5,
    obj_actions_num = 6
};

// The .cpp sees these declarations through its include, and that gives the const arrays external
// linkage; without extern they would be private to that file. The enum count as bound makes a
// definition of another size an error.
extern const char* const obj_event_type_names[obj_events_num];
extern const char* const obj_action_type_names[obj_actions_num];

// -1 with the soft check "Wrong obj_event_type: <text>" when the name is unknown.
int obj_event_type_from_str(const std::string& text);
// Also answers -1 for an unknown name, with the message "Wrong obj_action_type: <text>".
int obj_action_type_from_str(const std::string& text);
std::string obj_event_type_to_str(int type);
std::string obj_action_type_to_str(int type);

struct ObjEventData {
    // The virtual functions make the class polymorphic, which the dynamic_cast in the matches
    // overrides relies on.
    virtual ~ObjEventData();
    // The base logs "false" and answers false.
    virtual bool matches(const ObjEventData& other) const;
    virtual void write_fields(popcap::xml::Node& element) const;
    // path names the element itself, without a trailing slash: "a/event" becomes
    // "a/event/@mini_game_id" in the override that reads that attribute.
    virtual void read(const popcap::XmlAttributesReader& reader, const std::string& path);
};

// Matches when both sides hold the same flag, so an event for the light going off needs to be
// built with false; the default constructor stands for on.
struct ObjEventLightingChanged : ObjEventData {
    ObjEventLightingChanged() = default;
    explicit ObjEventLightingChanged(bool on) : lighting_is_on(on) {}
    bool matches(const ObjEventData& other) const override;
    void write_fields(popcap::xml::Node& element) const override;
    void read(const popcap::XmlAttributesReader& reader, const std::string& path) override;

    bool lighting_is_on = true;
};

struct ObjEventTaskElementComplete : ObjEventData {
    ObjEventTaskElementComplete() = default;
    // Explicit, so an id is not turned into an event by accident where event data is expected.
    explicit ObjEventTaskElementComplete(BasicStrDup<char> id) : task_element_id(id) {}
    bool matches(const ObjEventData& other) const override;
    void write_fields(popcap::xml::Node& element) const override;
    void read(const popcap::XmlAttributesReader& reader, const std::string& path) override;

    BasicStrDup<char> task_element_id;
};

struct ObjEventMiniGameComplete : ObjEventData {
    ObjEventMiniGameComplete() = default;
    explicit ObjEventMiniGameComplete(BasicStrDup<char> id) : mini_game_id(id) {}
    bool matches(const ObjEventData& other) const override;
    void write_fields(popcap::xml::Node& element) const override;
    void read(const popcap::XmlAttributesReader& reader, const std::string& path) override;

    BasicStrDup<char> mini_game_id;
};

// An event raised on an object: built on the spot, never sent over the bus.
struct ObjEvent {
    ObjEvent() = default;
    // The data may be left out for a type that carries none, and is then a null pointer; check it
    // before dereferencing. The pointer is taken by value and moved, which saves one change of the
    // reference count.
    explicit ObjEvent(int t, boost::shared_ptr<ObjEventData> d = boost::shared_ptr<ObjEventData>())
        : data(std::move(d)), type(t) {}

    boost::shared_ptr<ObjEventData> data;
    int type = obj_event_invalid;
};

// Both methods have empty bodies in the base, not pure ones, so a derived class overrides them
// when it has attributes to handle.
struct ObjActionData {
    virtual ~ObjActionData();
    virtual void write_fields(popcap::xml::Node& element) const;
    virtual void read(const popcap::XmlAttributesReader& reader, const std::string& path);
};

struct ObjActionSetState : ObjActionData {
    void write_fields(popcap::xml::Node& element) const override;
    void read(const popcap::XmlAttributesReader& reader, const std::string& path) override;

    BasicStrDup<char> obj_name; // empty: the object itself
    // -1 lasts until read, which puts 0 here when the attribute is missing.
    std::int32_t state_index = -1;
    BasicStrDup<char> item_required_obj_name; // empty: no condition
};

struct ObjActionData_CursorType : ObjActionData {
    void write_fields(popcap::xml::Node& element) const override;
    void read(const popcap::XmlAttributesReader& reader, const std::string& path) override;

    std::string cursor_id;
};

struct ObjActionTooltip : ObjActionData {
    void write_fields(popcap::xml::Node& element) const override;
    void read(const popcap::XmlAttributesReader& reader, const std::string& path) override;

    std::string lang_xml_path;
    math::Point2<int> position;
    // While true, position carries no meaning. Code that sets position by hand must also clear
    // this, or write_fields leaves the position out.
    bool no_position = true;
    std::int32_t times_num = -1; // compared unsigned: -1 is no limit
    float dtime = 0;
};

struct ObjActionDataCompoundSetPart : ObjActionData {
    void write_fields(popcap::xml::Node& element) const override;
    void read(const popcap::XmlAttributesReader& reader, const std::string& path) override;

    BasicStrDup<char> compound_obj_name;
    std::int32_t part_index = -1;
    bool need_appear_compound_part_and_disappear_obj = false;
    // Separates "no shift given" from a shift of 0, 0. It has to be set together with
    // pos_shift_dst for the shift to be written.
    bool has_pos_shift_dst = false;
    math::Vector2<float> pos_shift_dst;
    std::string sound_moving_start_file_path_relative;
    std::string sound_appearance_start_file_path_relative;
};

struct ObjActionData_PlaySound : ObjActionData {
    void write_fields(popcap::xml::Node& element) const override;
    void read(const popcap::XmlAttributesReader& reader, const std::string& path) override;
    // "data/Sound/Game/Objects/" + file_path_relative.
    std::string sound_path() const;

    // Relative to the folder that sound_path puts in front; the XML holds this short form.
    std::string file_path_relative;
};

struct ObjActionData_RunMiniGame : ObjActionData {
    void write_fields(popcap::xml::Node& element) const override;
    void read(const popcap::XmlAttributesReader& reader, const std::string& path) override;

    std::string mini_game_type;
    BasicStrDup<char> mini_game_id;
};

} // namespace tarvo::game::logic
