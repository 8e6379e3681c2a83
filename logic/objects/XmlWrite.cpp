/*
 * Writes typed values as XML attributes: each typed set_attr makes a text and hands it to the
 * std::string overload, the one place that touches the node.
 */
#include "logic/objects/XmlWrite.h"

#include "base/util/Text.h"
#include "popcap/Skin.h"

#include <sstream>

namespace tarvo::game::logic {

void set_attr(popcap::xml::Node& node, const std::string& name, const std::string& value) {
    popcap::put_text_pair_narrow(node, name, value);
}

// Without this overload a string literal would pick the bool one, since pointer to bool is a
// built-in conversion, and be written as "true". Null is written as an empty text.
void set_attr(popcap::xml::Node& node, const std::string& name, const char* value) {
    set_attr(node, name, std::string(value ? value : ""));
}

void set_attr(popcap::xml::Node& node, const std::string& name, bool value) {
    set_attr(node, name, std::string(value ? "true" : "false"));
}

void set_attr(popcap::xml::Node& node, const std::string& name, int value) {
    set_attr(node, name, std::to_string(value));
}

void set_attr(popcap::xml::Node& node, const std::string& name, unsigned value) {
    set_attr(node, name, std::to_string(value));
}

void set_attr(popcap::xml::Node& node, const std::string& name, float value) {
    set_attr(node, name, float_text(value));
}

// The classic locale keeps the decimal mark a point whatever the global locale is. Six digits
// remain, so 123456.7 is written as "123457".
std::string float_text(float value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

std::string pair_text(float x, float y) {
    return to_string_vector2(math::Vector2<float>(x, y));
}

std::string pair_text(int x, int y) {
    return to_string_vector2(x, y);
}

} // namespace tarvo::game::logic
