/*
 * Moves presentation and shadow descriptions between XML and their structs in both directions, and
 * reads light source descriptions. Reading looks values up by text keys made of an element path,
 * "/@" and an attribute name, while writing sets the same names on nodes, so a renamed attribute
 * has to change on both sides. A presentation's shared fields come first; its out_type then
 * selects which extra block, cyclic, rain or compound, is read or written. Lists are stored as
 * numbered entries counted from 0, and reading one ends at the first number that is missing.
 */
#include "logic/objects/PresentationData.h"

#include "base/log/Log.h"
#include "logic/objects/PresentationEnumNames.h"
#include "logic/objects/XmlWrite.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

using popcap::config_get_string;
using popcap::XmlAttributesReader;

namespace pd = presentation_data;

namespace {

BasicStrDup<char> intern(const std::string& text) {
    return BasicStrDup<char>(text);
}

// A missing attribute reads as "0;0", so callers can't tell it from a written zero; code that
// needs the difference has to ask the reader whether the key exists.
math::Vector2<float> read_vector2f(const XmlAttributesReader& reader, const std::string& key) {
    return lib::string_to_vector2f(popcap::config_get_string_or(reader, key, "0;0"), true);
}

math::Vector2<std::int32_t> read_vector2i(const XmlAttributesReader& reader,
                                          const std::string& key) {
    return lib::string_to_vector2i(popcap::config_get_string_or(reader, key, "0;0"), true);
}

// Goes through the vector reader, so a point has the same text form and the same "0;0" default as
// a vector.
math::Point2<float> read_point2f(const XmlAttributesReader& reader, const std::string& key) {
    const math::Vector2<float> v = read_vector2f(reader, key);
    return math::Point2<float>(v.x, v.y);
}

// Overwrites the field only when the attribute is present; otherwise the value it already holds
// stays, which lets the struct's own initial value act as the default.
template <class T>
void read_if(const XmlAttributesReader& reader, const std::string& key, T& field) {
    if (const popcap::ConfigAttribute* a = reader.find(key))
        field = a->as<T>();
}

} // namespace

// Replaces the whole list, so old keys never mix with new ones. An entry counts only with both
// time and value: with key_0 and key_2 present but no key_1, the result is the single pair from
// key_0. The pairs keep their file order and are not sorted by time.
void read_key_list(const XmlAttributesReader& reader, const std::string& path, KeyList& keys) {
    keys.clear();
    for (int n = 0;; ++n) {
        const std::string key = path + "/key_" + std::to_string(n);
        const popcap::ConfigAttribute* time = reader.find(key + "/@time");
        const popcap::ConfigAttribute* value = reader.find(key + "/@value");
        if (!time || !value)
            return;
        keys.emplace_back(float(*time), float(*value));
    }
}

// Numbers the entries from 0 without gaps, as read_key_list needs to find them all again. An empty
// list adds nothing and reads back as empty.
void write_key_list(popcap::xml::Node& element, const KeyList& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        popcap::xml::NodePtr key = element.add_child("key_" + std::to_string(i));
        set_attr(*key, "time", keys[i].first);
        set_attr(*key, "value", keys[i].second);
    }
}

namespace presentation_data {

// The position in this table is the OutType value in both conversions below, so "rain" stands for
// 2. A new type needs its name at the matching index, and the bound 6 in both functions has to
// grow with the table.
const char* const out_type_names[6] = {"usual",        "cyclic",   "rain",
                                       "animation_3d", "compound", "mask"};
const char* const out_mask_type_names[2] = {"default", "by_torch"};
const char* const taking_region_type_names[3] = {"take_by_image", "take_by_image_box",
                                                 "take_by_box"};
const char* const draw_order_names[2] = {"above_obj", "below_obj"};

// Finds the index of an exact, case-sensitive match. Unknown text is reported and treated as the
// usual type, so loading goes on without any type-specific block.
int out_type_from_str(const std::string& text) {
    for (int i = 6; i-- > 0;)
        if (text == out_type_names[i])
            return i;
    soft_check("Wrong out_type: ", text);
    return out_usual;
}

std::string out_type_to_str(int value) {
    // The cast to unsigned lets one comparison reject both ends: -1 becomes a huge number and
    // fails the test just as 6 does.
    if (unsigned(value) < 6)
        return out_type_names[value];
    soft_check("Not exists string for OutType = ", value);
    return std::string();
}

// The result tells whether at least one part was found. install_parts_in_order is read even when
// there are no parts, and is false if absent.
bool CompoundOutData::load_xml(const XmlAttributesReader& reader, const std::string& path) {
    parts.clear();
    for (int n = 0;; ++n) {
        const std::string part = path + "/part_" + std::to_string(n);
        // A part needs both its file name and its shift. The first number lacking either one ends
        // the list, so later parts are not looked at.
        if (!reader.exists(part + "/@file_name") || !reader.exists(part + "/@shift"))
            break;
        parts.push_back(CompoundPart{config_get_string(reader, part + "/@file_name"),
                                     read_vector2f(reader, part + "/@shift")});
    }
    install_parts_in_order =
        popcap::config_get_bool(reader, path + "/@install_parts_in_order", false);
    return !parts.empty();
}

void CompoundOutData::save_xml(popcap::xml::Node& element) const {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        popcap::xml::NodePtr part = element.add_child("part_" + std::to_string(i));
        set_attr(*part, "file_name", parts[i].file_name);
        set_attr(*part, "shift", pair_text(parts[i].shift.x, parts[i].shift.y));
    }
    set_attr(element, "install_parts_in_order", install_parts_in_order);
}

// Checks the type before touching any field, so a refused element leaves the object as it was and
// the caller decides what to do with it.
bool ColorDependence::load_xml(const XmlAttributesReader& reader, const std::string& path) {
    if (config_get_string(reader, path + "/@type") != "by_intersection_area_torch_and_obj") {
        soft_check("type_str == \"by_intersection_area_torch_and_obj\"");
        return false;
    }
    // 0 is the value for the one type name accepted above, and save_xml writes that name for 0
    // only.
    type = 0;
    obj_data_id = intern(config_get_string(reader, path + "/@obj_data_id"));
    return true;
}

void ColorDependence::save_xml(popcap::xml::Node& element) const {
    // With another type nothing is set on the element, which then has no type attribute; on the
    // next load read_presentation_data takes such an element as no dependence.
    if (type != 0) {
        soft_check("type == by_intersection_area_torch_and_obj && types_num == 1");
        return;
    }
    set_attr(element, "type", "by_intersection_area_torch_and_obj");
    set_attr(element, "obj_data_id", obj_data_id.str());
}

// Works like ColorDependence::load_xml: one type name is accepted, and the fields change only
// after it has matched. The order of the two cursor speeds is not checked here but in
// playing_speed.
bool PlayingSpeedDependence::load_xml(const XmlAttributesReader& reader, const std::string& path) {
    if (config_get_string(reader, path + "/@type") != "by_cursor_speed") {
        soft_check("type_str == \"by_cursor_speed\"");
        return false;
    }
    type = 0;
    cursor_speed_0 = lib::attr_float(reader, path + "/@cursor_speed_0");
    cursor_speed_1 = lib::attr_float(reader, path + "/@cursor_speed_1");
    playing_speed_0 = lib::attr_float(reader, path + "/@playing_speed_0");
    playing_speed_1 = lib::attr_float(reader, path + "/@playing_speed_1");
    return true;
}

void PlayingSpeedDependence::save_xml(popcap::xml::Node& element) const {
    if (type != 0) {
        soft_check("type == by_cursor_speed && types_num == 1");
        return;
    }
    set_attr(element, "type", "by_cursor_speed");
    set_attr(element, "cursor_speed_0", cursor_speed_0);
    set_attr(element, "cursor_speed_1", cursor_speed_1);
    set_attr(element, "playing_speed_0", playing_speed_0);
    set_attr(element, "playing_speed_1", playing_speed_1);
}

// Maps a cursor speed to a playing speed: constant outside the two cursor speeds and linear
// between them. With cursor speeds 100 and 300 and playing speeds 1 and 2, a cursor speed of 150
// gives 1 + 1 * 50 / 200 = 1.25. The playing speeds may also fall as the cursor gets faster.
float PlayingSpeedDependence::playing_speed(float v) const {
    TARVO_EXPECT(cursor_speed_0 <= cursor_speed_1);
    // These two tests also keep the division below from dividing by zero: when both cursor speeds
    // are equal, a value at, below or above them returns here.
    if (v <= cursor_speed_0)
        return playing_speed_0;
    if (v >= cursor_speed_1)
        return playing_speed_1;
    return playing_speed_0 + (playing_speed_1 - playing_speed_0) * (v - cursor_speed_0) /
                                 (cursor_speed_1 - cursor_speed_0);
}

} // namespace presentation_data

void PresentationData::set_id_and_file_name(BasicStrDup<char> new_id,
                                            const std::string& new_file_name) {
    id = new_id;
    file_name = new_file_name;
}

// Returns false, with p unchanged, only when neither an id nor a file name is present. Missing
// attributes are handled in two ways: some fields are set to a fixed default, others keep what p
// already held, so the result for a reused object can depend on its earlier contents.
bool read_presentation_data(PresentationData& p, const XmlAttributesReader& xml_reader,
                            const std::string& path) {
    const XmlAttributesReader& reader = xml_reader;
    const std::string id_key = path + "/@id";
    const std::string value_xml_path = path + "/@file_name";
    // The file name doubles as the id when no id is given: an element with only file_name="door"
    // gets the id "door". An explicit id wins when both are there.
    if (reader.exists(id_key))
        p.id = intern(config_get_string(reader, id_key));
    else if (reader.exists(value_xml_path))
        p.id = intern(config_get_string(reader, value_xml_path));
    else
        return false;

    if (reader.exists(value_xml_path))
        p.file_name = config_get_string(reader, value_xml_path);
    else
        TARVO_EXPECT(xml_reader.exists(value_xml_path));

    if (reader.exists(path + "/@title_key"))
        p.title_key = intern(config_get_string(reader, path + "/@title_key"));
    p.takeable = popcap::config_get_bool(reader, path + "/@takeable", true);
    if (reader.exists(path + "/@taking_region_type"))
        p.taking_region_type =
            taking_region_type_from_str(config_get_string(reader, path + "/@taking_region_type"));
    // Comes after taking_region_type and overrides it when true. It selects the box of the image,
    // not the explicit taking_box, so the block below is then skipped.
    if (popcap::config_get_bool(reader, path + "/@take_by_box", false))
        p.taking_region_type = pd::take_by_image_box;
    // The explicit rectangle is needed for this region type only, and then both of its attributes
    // are expected.
    if (p.taking_region_type == pd::take_by_box) {
        const std::string center_shift_key = path + "/taking_box/@center_shift";
        const std::string size_key = path + "/taking_box/@size";
        TARVO_EXPECT(xml_reader.exists(center_shift_key) && xml_reader.exists(size_key));
        const math::Vector2<int> shift = read_vector2i(reader, center_shift_key);
        const math::Vector2<int> size = read_vector2i(reader, size_key);
        // center_shift is used as the left and top edges, and the size is added to get the other
        // two. A shift of "10;20" with a size of "30;40" gives left 10, top 20, right 40 and
        // bottom 60.
        p.taking_box.left = shift.x;
        p.taking_box.top = shift.y;
        p.taking_box.right = shift.x + size.x;
        p.taking_box.bottom = shift.y + size.y;
    }
    // Read as floats, as the writer writes them.
    p.junction_point = read_point2f(reader, path + "/@junction_point");
    read_if(reader, path + "/@num_rows", p.num_rows);
    // The existence test makes an absent attribute keep the current value; the true passed as
    // default does not come into play. The additive attribute further down works the same way.
    if (reader.exists(path + "/@animation_looped"))
        p.animation_looped = popcap::config_get_bool(reader, path + "/@animation_looped", true);
    p.animation_cycles_interval = read_vector2f(reader, path + "/@animation_cycles_interval");
    p.synchronize_animation_frames_with_obj =
        intern(config_get_string(reader, path + "/@synchronize_animation_frames_with_obj"));
    if (reader.exists(path + "/@additive"))
        p.additive = popcap::config_get_bool(reader, path + "/@additive", false);
    read_if(reader, path + "/@tip_progress", p.tip_progress);
    read_if(reader, path + "/@play_time", p.play_time);

    // The type attribute decides whether a dependence exists at all. Without it the pointer is
    // left as it is.
    if (reader.exists(path + "/color_dependence/@type")) {
        p.color_dependence.reset(new pd::ColorDependence);
        // A failed load puts the object back to its initial values but keeps the pointer set, so a
        // test of the pointer alone doesn't show that loading succeeded.
        if (!p.color_dependence->load_xml(reader, path + "/color_dependence")) {
            *p.color_dependence = pd::ColorDependence();
            soft_check("loaded");
        }
    }
    if (reader.exists(path + "/playing_speed_dependence/@type")) {
        p.playing_speed_dependence.reset(new pd::PlayingSpeedDependence);
        if (!p.playing_speed_dependence->load_xml(reader, path + "/playing_speed_dependence")) {
            *p.playing_speed_dependence = pd::PlayingSpeedDependence();
            soft_check("loaded");
        }
    }
    // The presentation id marks the light source as present, and a fire point is then expected
    // with it. The other attributes are optional: the draw order falls back to "above_obj" and
    // turning off to false.
    if (reader.exists(path + "/light_source/@presentation_id")) {
        const std::string fire_point_key = path + "/light_source/@fire_point";
        TARVO_EXPECT(xml_reader.exists(fire_point_key));
        p.light_source.reset(new pd::LightSource);
        p.light_source->presentation_id =
            intern(config_get_string(reader, path + "/light_source/@presentation_id"));
        p.light_source->fire_point = read_point2f(reader, fire_point_key);
        p.light_source->draw_order = light_source_draw_order_from_str(
            popcap::config_get_string_or(reader, path + "/light_source/@draw_order", "above_obj"));
        p.light_source->turn_on_obj_key =
            config_get_string(reader, path + "/light_source/@turn_on_obj_key");
        p.light_source->turn_off_available =
            popcap::config_get_bool(reader, path + "/light_source/@turn_off_available", false);
    }
    // Keys are attributes of the element itself, key0, key1 and so on, with no underscore, unlike
    // the key_0 children of a key list. The old keys are dropped first, so an element without any
    // leaves the set empty.
    p.keys.clear();
    for (int n = 0;; ++n) {
        const std::string key = path + "/@key" + std::to_string(n);
        if (!reader.exists(key))
            break;
        p.keys.insert(config_get_string(reader, key));
    }
    // An absent out_type means the usual one, whatever p held before. This has to be settled
    // before the switch below, which reads only the block of the chosen type.
    p.out_type = reader.exists(path + "/@out_type")
                     ? pd::out_type_from_str(config_get_string(reader, path + "/@out_type"))
                     : pd::out_usual;
    // The mask type is read for every out_type, not just for the mask one, and the writer likewise
    // always stores it.
    p.out_mask_type = out_mask_type_from_str(
        popcap::config_get_string_or(reader, path + "/out_mask/@type", "default"));

    switch (p.out_type) {
    case pd::out_cyclic:
        p.cyclic_out_data.cycle_time =
            lib::attr_float(reader, path + "/cyclic_out_data/@cycle_time");
        p.cyclic_out_data.output_size =
            read_vector2i(reader, path + "/cyclic_out_data/@output_size");
        break;
    case pd::out_rain: {
        const std::string rain = path + "/rain_data";
        pd::RainData& r = p.rain_data;
        r.drop_image_path = config_get_string(reader, rain + "/@drop_image_path");
        r.drop_landing_image_path = config_get_string(reader, rain + "/@drop_landing_image_path");
        r.speed_interval = read_vector2f(reader, rain + "/@speed_interval");
        r.angle_interval = read_vector2f(reader, rain + "/@angle_interval");
        r.num_per_sec = lib::attr_float(reader, rain + "/@num_per_sec");
        r.acceleration = lib::attr_float(reader, rain + "/@acceleration");
        r.drop_landing_animation_time =
            lib::attr_float(reader, rain + "/@drop_landing_animation_time");
        r.drop_landing_animation_center =
            read_vector2i(reader, rain + "/@drop_landing_animation_center");
        r.raining_time_interval = read_vector2f(reader, rain + "/@raining_time_interval");
        r.between_rainings_time_interval =
            read_vector2f(reader, rain + "/@between_rainings_time_interval");
        r.darkening_image_path = config_get_string(reader, rain + "/@darkening_image_path");
        // The path names a child element, without "@", because the keys are children of it:
        // rain_data/darkening_animation_data/key_0 and onwards.
        read_key_list(reader, rain + "/darkening_animation_data", r.darkening_animation_data);
        r.darkening_increasing_decreasing_speed =
            lib::attr_float(reader, rain + "/@darkening_increasing_decreasing_speed", 1.0f);
        break;
    }
    // A compound without parts does not make the whole read fail; the presentation is still
    // returned as loaded, with an empty parts list.
    case pd::out_compound:
        p.compound_out_data.load_xml(reader, path + "/compound_out_data");
        break;
    default:
        break;
    }
    return true;
}

// Mirrors read_presentation_data and expects a fresh element: children are added without looking
// for existing ones, so writing twice into the same element would leave doubled blocks. Optional
// parts are written only when their pointers are set.
void write_presentation_data(const PresentationData& p, popcap::xml::Node& element) {
    set_attr(element, "id", p.id.str());
    set_attr(element, "file_name", p.file_name);
    set_attr(element, "title_key", p.title_key.str());
    set_attr(element, "takeable", p.takeable);
    set_attr(element, "taking_region_type", taking_region_type_to_str(p.taking_region_type));
    if (p.taking_region_type == pd::take_by_box) {
        popcap::xml::NodePtr box = element.add_child("taking_box");
        // Turns the edges back into a corner and a size, the reverse of the reader: left 10, top
        // 20, right 40 and bottom 60 are stored as the corner 10, 20 and the size 30, 40.
        set_attr(*box, "center_shift", pair_text(p.taking_box.left, p.taking_box.top));
        set_attr(*box, "size",
                 pair_text(p.taking_box.right - p.taking_box.left,
                           p.taking_box.bottom - p.taking_box.top));
    }
    set_attr(element, "junction_point", pair_text(p.junction_point.x, p.junction_point.y));
    set_attr(element, "num_rows", p.num_rows);
    set_attr(element, "animation_looped", p.animation_looped);
    set_attr(element, "animation_cycles_interval",
             pair_text(p.animation_cycles_interval.x, p.animation_cycles_interval.y));
    set_attr(element, "synchronize_animation_frames_with_obj",
             p.synchronize_animation_frames_with_obj.str());
    set_attr(element, "additive", p.additive);
    set_attr(element, "tip_progress", p.tip_progress);
    set_attr(element, "play_time", p.play_time);
    // The child element is added before save_xml runs, so it stays in the document, empty, if
    // save_xml refuses the type.
    if (p.color_dependence)
        p.color_dependence->save_xml(*element.add_child("color_dependence"));
    if (p.playing_speed_dependence)
        p.playing_speed_dependence->save_xml(*element.add_child("playing_speed_dependence"));
    if (p.light_source) {
        popcap::xml::NodePtr light = element.add_child("light_source");
        set_attr(*light, "presentation_id", p.light_source->presentation_id.str());
        set_attr(*light, "fire_point",
                 pair_text(p.light_source->fire_point.x, p.light_source->fire_point.y));
        set_attr(*light, "draw_order", light_source_draw_order_to_str(p.light_source->draw_order));
        set_attr(*light, "turn_on_obj_key", p.light_source->turn_on_obj_key);
        set_attr(*light, "turn_off_available", p.light_source->turn_off_available);
    }
    // The counter gives the keys consecutive numbers from 0 in the order the set returns them, so
    // numbers may change between saves when keys are added or removed.
    int n = 0;
    for (const std::string& key : p.keys.keys())
        set_attr(element, "key" + std::to_string(n++), key);
    set_attr(element, "out_type", pd::out_type_to_str(p.out_type));
    set_attr(*element.add_child("out_mask"), "type", out_mask_type_to_str(p.out_mask_type));

    // Only the block of the current type is stored. Data left in p for another type, such as rain
    // settings after a switch to cyclic, is not saved. The usual, 3D animation and mask types have
    // no block here.
    if (p.out_type == pd::out_cyclic) {
        popcap::xml::NodePtr cyclic = element.add_child("cyclic_out_data");
        set_attr(*cyclic, "cycle_time", p.cyclic_out_data.cycle_time);
        set_attr(*cyclic, "output_size",
                 pair_text(p.cyclic_out_data.output_size.x, p.cyclic_out_data.output_size.y));
    } else if (p.out_type == pd::out_rain) {
        const pd::RainData& r = p.rain_data;
        popcap::xml::NodePtr rain = element.add_child("rain_data");
        set_attr(*rain, "drop_image_path", r.drop_image_path);
        set_attr(*rain, "drop_landing_image_path", r.drop_landing_image_path);
        set_attr(*rain, "speed_interval", pair_text(r.speed_interval.x, r.speed_interval.y));
        set_attr(*rain, "angle_interval", pair_text(r.angle_interval.x, r.angle_interval.y));
        set_attr(*rain, "num_per_sec", r.num_per_sec);
        set_attr(*rain, "acceleration", r.acceleration);
        set_attr(*rain, "drop_landing_animation_time", r.drop_landing_animation_time);
        set_attr(*rain, "drop_landing_animation_center",
                 pair_text(r.drop_landing_animation_center.x, r.drop_landing_animation_center.y));
        set_attr(*rain, "raining_time_interval",
                 pair_text(r.raining_time_interval.x, r.raining_time_interval.y));
        set_attr(*rain, "between_rainings_time_interval",
                 pair_text(r.between_rainings_time_interval.x, r.between_rainings_time_interval.y));
        set_attr(*rain, "darkening_image_path", r.darkening_image_path);
        write_key_list(*rain->add_child("darkening_animation_data"), r.darkening_animation_data);
        set_attr(*rain, "darkening_increasing_decreasing_speed",
                 r.darkening_increasing_decreasing_speed);
    } else if (p.out_type == pd::out_compound) {
        p.compound_out_data.save_xml(*element.add_child("compound_out_data"));
    }
}

// The file name is expected to be present, while a missing junction point reads as zero.
void ShadowData::load_xml(const XmlAttributesReader& xml_reader, const std::string& path) {
    const XmlAttributesReader& reader = xml_reader;
    const std::string name_key = path + "/@file_name";
    TARVO_EXPECT(xml_reader.exists(name_key));
    file_name = config_get_string(reader, name_key);
    junction_point = read_point2f(reader, path + "/@junction_point");
}

void ShadowData::save_xml(popcap::xml::Document& document, const std::string& path) const {
    // Reuses the node at this path if there is one, so saving again updates its two attributes
    // instead of adding a second node.
    popcap::xml::NodePtr node = document.find_node(path);
    if (!node)
        node = document.create_node(path);
    set_attr(*node, "file_name", file_name);
    set_attr(*node, "junction_point", pair_text(junction_point.x, junction_point.y));
}

// Returns false before anything is changed when the id is missing. Otherwise both lists are
// rebuilt from the file, so nothing from an earlier load remains in them.
bool LightSourcePresentationData::load_xml(const XmlAttributesReader& reader,
                                           const std::string& path) {
    if (!reader.exists(path + "/@id"))
        return false;
    id = intern(config_get_string(reader, path + "/@id"));
    light_source_animations.clear();
    for (int n = 0;; ++n) {
        const std::string a = path + "/light_source_animation_" + std::to_string(n);
        // Only the file name is required, and its absence ends the list. The rest has defaults:
        // one row, additive drawing, a play time of 1, a zero junction point and no lighting keys.
        if (!reader.exists(a + "/@file_name"))
            break;
        LightSourceAnimation animation;
        animation.file_name = config_get_string(reader, a + "/@file_name");
        animation.num_rows = lib::attr_int(reader, a + "/@num_rows", 1);
        animation.junction_point = read_vector2f(reader, a + "/@junction_point");
        animation.additive = popcap::config_get_bool(reader, a + "/@additive", true);
        animation.play_time = lib::attr_float(reader, a + "/@play_time", 1.0f);
        read_key_list(reader, a + "/lighting_animation", animation.lighting_animation);
        light_source_animations.push_back(animation);
    }
    animations_changing.clear();
    for (int n = 0;; ++n) {
        const std::string a = path + "/animations_changing/animation_" + std::to_string(n);
        // Both limits must be present for an entry to count; an entry with only one of them ends
        // the list.
        if (!reader.exists(a + "/@times_min") || !reader.exists(a + "/@times_max"))
            break;
        AnimationChanging changing;
        changing.times_min = lib::attr_int(reader, a + "/@times_min");
        changing.times_max = lib::attr_int(reader, a + "/@times_max");
        animations_changing.push_back(changing);
    }
    // A single animation may do without change entries; otherwise there must be one entry for each
    // animation. Three animations need three entries, and two animations with none break the rule.
    // Two empty lists satisfy it.
    TARVO_EXPECT((light_source_animations.size() == 1 && animations_changing.size() == 0) ||
                 light_source_animations.size() == animations_changing.size());
    lighting_image_default = config_get_string(reader, path + "/@lighting_image_default");
    const std::string center_key = path + "/@lighting_default_center_pos";
    // Recorded separately because the read below gives zero both for a missing attribute and for a
    // written "0;0".
    lighting_default_center_pos_missing = !reader.exists(center_key);
    lighting_default_center_pos = read_vector2f(reader, center_key);
    return true;
}

} // namespace tarvo::game::logic
