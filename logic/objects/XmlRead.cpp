/*
 * Looks up XML attributes and children by name and turns attribute values into text, numbers or
 * booleans. The fallback covers an absent attribute only; a present but malformed one goes through
 * the parser.
 */
#include "logic/objects/XmlRead.h"

#include "base/util/Text.h"
#include "support/ValueParsers.h"

#include <cstdio>
#include <cstdlib>

namespace tarvo::game::logic {

bool has_attr(const popcap::xml::Node& node, const std::string& name) {
    return node.find_attribute(name) != nullptr;
}

std::string attr_text(const popcap::xml::Node& node, const std::string& name,
                      const std::string& fallback) {
    const popcap::xml::Attribute* a = node.find_attribute(name);
    return a ? to_narrow(a->value) : fallback;
}

// With a fallback of 7, a missing attribute gives 7, "12px" gives 12 and "abc" gives 0, not 7.
int attr_atoi(const popcap::xml::Node& node, const std::string& name, int fallback) {
    const popcap::xml::Attribute* a = node.find_attribute(name);
    return a ? std::atoi(to_narrow(a->value).c_str()) : fallback;
}

float attr_atof(const popcap::xml::Node& node, const std::string& name, float fallback) {
    const popcap::xml::Attribute* a = node.find_attribute(name);
    return a ? float(std::atof(to_narrow(a->value).c_str())) : fallback;
}

// The two words match in lower case only. Other texts go through atoi, so "-1" is true, while
// "True" and "0.5" both give 0 and so false.
bool text_to_bool(const std::string& text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::atoi(text.c_str()) != 0;
}

bool attr_bool(const popcap::xml::Node& node, const std::string& name, bool fallback) {
    const popcap::xml::Attribute* a = node.find_attribute(name);
    return a ? text_to_bool(to_narrow(a->value)) : fallback;
}

// The result alone does not tell a missing attribute from a stored 0; has_attr does.
int attr_required_int(const popcap::xml::Node& node, const std::string& name) {
    const popcap::xml::Attribute* a = node.find_attribute(name);
    if (!a) {
        lib::soft_check("У xml_node (name = \"" + node.name + "\") нет атрибута с attr_name = \"" +
                        name + "\"");
        return 0;
    }
    return std::atoi(to_narrow(a->value).c_str());
}

// Small values vanish: 0.004 becomes "0.00". The largest float has 39 digits before the point, so
// it fits the buffer with room to spare.
std::string float_text_2(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0.2f", double(value));
    return buffer;
}

// Searches direct children only, in their stored order, and passes over null entries before
// reading a name.
popcap::xml::NodePtr first_child(const popcap::xml::Node& node, const std::string& name) {
    for (const popcap::xml::NodePtr& child : node.children)
        if (child && child->name == name)
            return child;
    return popcap::xml::NodePtr();
}

} // namespace tarvo::game::logic
