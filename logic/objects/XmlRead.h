#pragma once
// Attribute readers of the level content: texts narrowed to 8 bits, numbers by the C library's
// atoi and atof rules, booleans "true"/"false" or else any non-zero number; and the writers'
// two-decimal float form. A missing value gives the default; a required one also logs.
#include "base/xml/XmlDocument.h"

#include <string>

namespace tarvo::game::logic {

bool has_attr(const popcap::xml::Node& node, const std::string& name);
std::string attr_text(const popcap::xml::Node& node, const std::string& name,
                      const std::string& fallback = std::string());
int attr_atoi(const popcap::xml::Node& node, const std::string& name, int fallback = 0);
float attr_atof(const popcap::xml::Node& node, const std::string& name, float fallback = 0);
bool attr_bool(const popcap::xml::Node& node, const std::string& name, bool fallback);
// Logs the missing attribute with the node's name and gives 0.
int attr_required_int(const popcap::xml::Node& node, const std::string& name);
bool text_to_bool(const std::string& text);

// "%0.2f".
std::string float_text_2(float value);
// The first child of that name; null when there is none.
popcap::xml::NodePtr first_child(const popcap::xml::Node& node, const std::string& name);

} // namespace tarvo::game::logic
