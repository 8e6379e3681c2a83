#pragma once
// Shared helpers of the logic tests: XML nodes as text; memory streams come from the shared
// test support.
#include "base/util/Text.h"
#include "base/xml/XmlDocument.h"
#include "tests/support/Streams.h"

#include <string>

namespace tarvo::test {

// A node and its children as one line of text, attributes in their stored order.
inline std::string node_text(const popcap::xml::Node& node) {
    std::string text = "<" + node.name;
    for (const auto& a : node.attributes)
        text += " " + a.name + "=" + to_narrow(a.value);
    text += ">";
    for (const auto& child : node.children)
        text += node_text(*child);
    return text + "</" + node.name + ">";
}

} // namespace tarvo::test
