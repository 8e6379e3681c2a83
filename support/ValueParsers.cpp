/*
 * Turns setting texts into values: lookups in an XML value map, names held in numbered tables, and
 * numbers separated by ";". The map readers give the fallback only when the key is absent, and
 * those with a required flag report that first. The node readers at the end chain these steps:
 * fetch a string, parse it, store the result in a style or a text spot's settings, which are then
 * handed to the widget. A missing string still goes on to the number parser as an empty text, so a
 * missing pair is reported twice.
 */
#include "support/ValueParsers.h"

#include "base/log/Log.h"
#include "base/util/CNumbers.h"
#include "popcap/Skin.h"
#include "popcap/gui/TextSpot.h"

#include <cstring>

namespace tarvo::game::lib {

namespace {

void report_missing(const std::string& key) {
    soft_check("Not exists value for: ", key);
}

// The text after the first ";" at or after from, or null.
const char* after_separator(const char* text) {
    const char* s = std::strchr(text, ';');
    // Points into the caller's buffer, so it lasts only as long as that string. For "5;" it is an
    // empty text and not null, which parse_pair counts as a present second number.
    return s ? s + 1 : nullptr;
}

} // namespace

float read_float(const popcap::XmlAttributesReader& values, const std::string& key, float fallback,
                 bool required) {
    if (const popcap::ConfigAttribute* a = values.find(key))
        return float(*a);
    if (required)
        report_missing(key);
    return fallback;
}

// The silent lookup for optional settings: unlike read_float it leaves no trace when the key is
// absent.
float attr_float(const popcap::XmlAttributesReader& values, const std::string& key,
                 float fallback) {
    const popcap::ConfigAttribute* a = values.find(key);
    return a ? float(*a) : fallback;
}

int attr_int(const popcap::XmlAttributesReader& values, const std::string& key, int fallback) {
    const popcap::ConfigAttribute* a = values.find(key);
    return a ? int(*a) : fallback;
}

bool read_bool(const popcap::XmlAttributesReader& values, const std::string& key, bool fallback,
               bool required) {
    // Presence is tested apart from the conversion because only an absent key may be reported.
    if (values.exists(key))
        return popcap::config_get_bool(values, key, fallback);
    if (required)
        report_missing(key);
    return fallback;
}

unsigned read_unsigned(const popcap::XmlAttributesReader& values, const std::string& key,
                       unsigned fallback, bool required) {
    if (values.exists(key))
        return popcap::config_get_unsigned(values, key, fallback);
    if (required)
        report_missing(key);
    return fallback;
}

std::string get_string(const popcap::XmlAttributesReader& values, const std::string& key,
                       const std::string& fallback, bool required) {
    if (values.exists(key))
        return popcap::config_get_string(values, key);
    if (required)
        report_missing(key);
    return fallback;
}

std::string enum_to_string(const char* const* names, std::size_t count, int value, bool report) {
    // The cast lets one comparison cover both ends: -1 becomes the largest unsigned value and
    // fails it just as count itself does.
    if (unsigned(value) < count)
        return names[value];
    if (report)
        soft_check("Not exists enum value = ", value);
    return std::string();
}

int string_to_enum(const char* const* names, std::size_t count, const std::string& text,
                   bool report) {
    // The test comes before the decrement, so the body sees count - 1 down to 0, and an empty
    // table runs no step.
    for (std::size_t i = count; i-- > 0;)
        if (text == names[i])
            return int(i);
    if (report)
        soft_check("Not exists enum string = ", text);
    // One past the last index, so a caller has to compare with count before using the result as an
    // index.
    return int(count);
}

// A name's position is its cursor number, so a name put in the middle renumbers those after it.
// The first four have to stay in place, because cursor_type_of_framework_cursor passes 0 to 3
// through unchanged. The table must fill all 24 places: a shorter one would end in null pointers,
// which string_to_enum would compare with.
const char* const cursor_type_names[cursor_types_num] = {
    "pointer",
    "hand",
    "dragging",
    "text",
    "candle",
    "match",
    "hint",
    "hint_not_avail",
    "dyn_obj_locked",
    "dyn_obj_change",
    "dyn_obj_change_to_separate_window",
    "dyn_obj_in_separate_window_change",
    "animated_obj_change",
    "attach",
    "lighting_on",
    "lighting_off",
    "ghost_aiming",
    "ghost_kicking",
    "blot_eraser",
    "change_location_left",
    "change_location_right",
    "change_location_down",
    "obj_items_show",
    "obj_items_hide",
};

std::string cursor_type_to_str(int cursor_type) {
    // -1 stands for no cursor and is a valid value, so it leaves before the lookup that would
    // report it.
    if (cursor_type == -1)
        return std::string();
    return enum_to_string(cursor_type_names, cursor_types_num, cursor_type, true);
}

int cursor_type_from_str(const std::string& text) {
    return string_to_enum(cursor_type_names, cursor_types_num, text, true);
}

// As with the cursors, the position is the number: "gears" is 0 and "restore_places" is 14.
const char* const mini_game_type_names[mini_game_types_num] = {
    "gears",     "ririvir",         "puzzle",        "pipe",  "combination_lock", "board_recovery",
    "walk",      "painter",         "pipe_move",     "radio", "associations",     "carving",
    "pick_lock", "puzzle_rotation", "restore_places"};

int mini_game_type_from_str(const std::string& text) {
    return string_to_enum(mini_game_type_names, mini_game_types_num, text, true);
}

int cursor_type_of_framework_cursor(int framework_cursor) {
    switch (framework_cursor) {
    case 0:
    case 1:
    case 2:
    case 3:
        return framework_cursor;
    case 11: // the framework's "no cursor"
        return -1;
    default:
        // Any other number breaks the expectation; where execution goes on, the result is 0,
        // "pointer".
        TARVO_EXPECT(false);
        return 0;
    }
}

namespace {

// Each conversion gets the whole rest of the text and has to stop at the ";" by itself. "640;480"
// gives 640 and 480; "7" gives 7 and a zero y, reported if report is set.
template <class T, class Convert>
void parse_pair(const std::string& text, bool report, const char* what, T& x, T& y,
                Convert convert) {
    x = convert(text.c_str());
    y = T();
    if (const char* rest = after_separator(text.c_str()))
        y = convert(rest);
    else if (report)
        soft_check("incorrect string for ", what, ": ", text);
}

int to_int(const char* text) {
    return c_atoi(text);
}
float to_float(const char* text) {
    return narrow_to_float(c_atof(text));
}

// Like parse_pair for three numbers, but without a report: parts that are absent stay zero, so
// "10;20" gives 10, 20, 0.
template <class T, class Convert>
void parse_triple(const std::string& text, T out[3], Convert convert) {
    const char* first = text.c_str();
    out[0] = convert(first);
    out[1] = out[2] = T();
    if (const char* second = after_separator(first)) {
        out[1] = convert(second);
        if (const char* third = after_separator(second))
            out[2] = convert(third);
    }
}

} // namespace

math::Vector2<int> string_to_vector2i(const std::string& text, bool report) {
    math::Vector2<int> v;
    parse_pair(text, report, "Vector2I", v.x, v.y, to_int);
    return v;
}

math::Vector2<float> string_to_vector2f(const std::string& text, bool report) {
    math::Vector2<float> v;
    parse_pair(text, report, "Vector2F", v.x, v.y, to_float);
    return v;
}

math::Point2<int> string_to_point2i(const std::string& text, bool report) {
    // Goes through the vector parser, so a report about a bad point names "Vector2I".
    const math::Vector2<int> v = string_to_vector2i(text, report);
    return math::Point2<int>(v.x, v.y);
}

Sexy::Color string_to_color(const std::string& text) {
    int c[3];
    parse_triple(text, c, to_int);
    return Sexy::Color(c[0], c[1], c[2], 255);
}

math::Vector3<float> string_to_vector3f(const std::string& text) {
    float c[3];
    parse_triple(text, c, to_float);
    return math::Vector3<float>(c[0], c[1], c[2]);
}

Sexy::Color opaque_color(const Sexy::Color& color) {
    return Sexy::Color(color.GetRed(), color.GetGreen(), color.GetBlue(), 255);
}

void TextStyle::set(const char* font, const Sexy::Color& c) {
    // A std::string must not be assigned from a null pointer, so null becomes the empty id.
    font_id = font ? font : "";
    color = c;
}

void TextStyle::read(const popcap::XmlAttributesReader& values, const std::string& node_path) {
    font_id = get_string(values, node_path + "/@font_id", std::string(), true);
    color = string_to_color(get_string(values, node_path + "/@color", std::string(), true));
}

bool TextStyle::read_skin(popcap::Skin& skin, const std::string& node_path, bool force) {
    // Both values are checked before either is stored, which keeps the style whole when the answer
    // is false.
    if (!force &&
        !(skin.value_exists(node_path, "font_id") && skin.value_exists(node_path, "color")))
        return false;
    font_id = skin.string_value(node_path, "font_id");
    color = string_to_color(skin.string_value(node_path, "color", "255;255;255"));
    // With force the node may lack a font; that is reported, yet the colour is taken and the
    // result is still true.
    if (font_id.empty())
        soft_check("!font_id.empty()");
    return true;
}

void TextSpotParams::read(const popcap::XmlAttributesReader& values, const std::string& node_path) {
    // Fills everything but extra, which keeps what the caller put there.
    style.read(values, node_path);
    const math::Vector2<int> p =
        string_to_vector2i(get_string(values, node_path + "/@position", std::string(), true), true);
    position = math::Point2<int>(p.x, p.y);
    const math::Vector2<int> d = string_to_vector2i(
        get_string(values, node_path + "/@dimensions", std::string(), true), true);
    width = d.x;
    height = d.y;
}

void apply_text_spot_params(popcap::TextSpot& spot, const TextSpotParams& params) {
    spot.set_position(params.position);
    spot.set_size(math::Dimensions2<int>(params.width, params.height));
    spot.set_color(params.style.color);
    if (popcap::Skin* skin = popcap::skin())
        spot.set_font(skin->font(params.style.font_id));
    spot.set_alignment(1);
}

} // namespace tarvo::game::lib
