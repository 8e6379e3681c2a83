#pragma once
// Attribute texts of the XML writers: numbers in the stream's standard form (floats with six
// significant digits), 2-D values as the two numbers joined by "; ", booleans "true"/"false".
#include "base/util/Math.h"
#include "base/xml/XmlDocument.h"

#include <string>

namespace tarvo::game::logic {

// Sets (replaces) one attribute of a node; the text is 8-bit content.
void set_attr(popcap::xml::Node& node, const std::string& name, const std::string& value);
void set_attr(popcap::xml::Node& node, const std::string& name, const char* value);
void set_attr(popcap::xml::Node& node, const std::string& name, bool value);
void set_attr(popcap::xml::Node& node, const std::string& name, int value);
void set_attr(popcap::xml::Node& node, const std::string& name, unsigned value);
void set_attr(popcap::xml::Node& node, const std::string& name, float value);

std::string float_text(float value);
std::string pair_text(float x, float y);
std::string pair_text(int x, int y);

} // namespace tarvo::game::logic
