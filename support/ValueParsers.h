#pragma once
// Settings texts to values and back: single values of an XML value map with defaults, enum
// names, numbers separated by ";", the cursor type names and text styles. Readers never fail
// on missing values; the soft checks they write are the only report.
#include "base/log/Log.h"
#include "base/util/Math.h"
#include "base/xml/XmlValues.h"
#include "platform/sexy/graphics/Color.h"

#include <cstddef>
#include <string>

namespace tarvo::popcap {
class Skin;
class TextSpot;
} // namespace tarvo::popcap

namespace tarvo::game::lib {

// The base library's soft check, for the readers and their callers here.
using ::tarvo::soft_check;

float read_float(const popcap::XmlAttributesReader& values, const std::string& key, float fallback,
                 bool required);
float attr_float(const popcap::XmlAttributesReader& values, const std::string& key,
                 float fallback = 0);
int attr_int(const popcap::XmlAttributesReader& values, const std::string& key, int fallback = 0);
std::string get_string(const popcap::XmlAttributesReader& values, const std::string& key,
                       const std::string& fallback, bool required);
bool read_bool(const popcap::XmlAttributesReader& values, const std::string& key, bool fallback,
               bool required);
unsigned read_unsigned(const popcap::XmlAttributesReader& values, const std::string& key,
                       unsigned fallback, bool required);

std::string enum_to_string(const char* const* names, std::size_t count, int value, bool report);
// The table's length when nothing matches; the highest index wins among equal entries.
int string_to_enum(const char* const* names, std::size_t count, const std::string& text,
                   bool report);

enum { cursor_types_num = 24 };
extern const char* const cursor_type_names[cursor_types_num];
std::string cursor_type_to_str(int cursor_type);
int cursor_type_from_str(const std::string& text);
int cursor_type_of_framework_cursor(int framework_cursor);

// The mini-game types by number; a name that is none of them is reported and gives
// mini_game_types_num.
enum { mini_game_types_num = 15 };
extern const char* const mini_game_type_names[mini_game_types_num];
int mini_game_type_from_str(const std::string& text);

math::Vector2<int> string_to_vector2i(const std::string& text, bool report);
math::Vector2<float> string_to_vector2f(const std::string& text, bool report);
math::Point2<int> string_to_point2i(const std::string& text, bool report);
Sexy::Color string_to_color(const std::string& text);
math::Vector3<float> string_to_vector3f(const std::string& text);
Sexy::Color opaque_color(const Sexy::Color& color);

struct TextStyle {
    std::string font_id;
    Sexy::Color color;

    void set(const char* font, const Sexy::Color& c);
    void read(const popcap::XmlAttributesReader& values, const std::string& node_path);
    // The node's "font_id" and "color" (white by default). Without force, false and nothing
    // changed unless the node has both.
    bool read_skin(popcap::Skin& skin, const std::string& node_path, bool force);
};

struct TextSpotParams {
    TextStyle style;
    std::string extra; // the callers' own
    math::Point2<int> position;
    int width = 0;
    int height = 0;

    void read(const popcap::XmlAttributesReader& values, const std::string& node_path);
};

// Position, size, colour, the language skin's font of the style (an unknown id raises the
// skin's error; without a language skin the font stays) and centred lines.
void apply_text_spot_params(popcap::TextSpot& spot, const TextSpotParams& params);

} // namespace tarvo::game::lib
