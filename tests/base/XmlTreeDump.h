#pragma once
// The tree of a loaded document, and the tree the framework parser's elements describe, as one
// comparable text each: names, attributes in name order (the first of two with one name),
// each element's last text piece and its children. A load must give the parser's tree.
// Header-only, for the tests and the fuzz targets alike.
#include "base/util/Text.h"
#include "base/xml/XmlDocument.h"
#include "platform/os/CodePage.h"
#include "platform/sexy/xml/XMLParser.h"

#include <map>
#include <string>
#include <vector>

namespace tarvo::test {

inline void dump_xml_nodes(const popcap::xml::NodeList& nodes, std::string& out) {
    for (const popcap::xml::NodePtr& n : nodes) {
        out += "<" + n->name;
        for (const popcap::xml::Attribute& a : n->attributes)
            out += " " + a.name + "=\"" + os::wide_to_utf8(a.value.wide()) + "\"";
        out += ">" + os::wide_to_utf8(n->text.wide());
        dump_xml_nodes(n->children, out);
        out += "</>";
    }
}

inline std::string dump_xml_document(const popcap::xml::Document& doc) {
    std::string out;
    dump_xml_nodes(doc, out);
    return out + "|" + doc.load_error();
}

// The same text from the parser's wide elements.
inline std::string dump_xml_parse(Sexy::XMLParser& parser) {
    struct Element {
        std::string head;
        std::wstring text;
        std::string children;
    };
    std::vector<Element> open;
    std::string top;
    const auto close = [&] {
        if (open.empty())
            return;
        const Element done = open.back();
        open.pop_back();
        const std::string dumped =
            done.head + ">" + os::wide_to_utf8(done.text) + done.children + "</>";
        (open.empty() ? top : open.back().children) += dumped;
    };
    Sexy::XMLElement e;
    while (parser.NextElement(&e)) {
        switch (e.mType) {
        case Sexy::XMLElement::TYPE_START: {
            std::map<std::string, std::wstring> attributes;
            for (const auto& a : e.mAttributes)
                attributes.emplace(to_narrow(a.first), a.second);
            Element made;
            made.head = "<" + to_narrow(e.mValue);
            for (const auto& a : attributes)
                made.head += " " + a.first + "=\"" + os::wide_to_utf8(a.second) + "\"";
            open.push_back(made);
            break;
        }
        case Sexy::XMLElement::TYPE_TEXT:
            if (!open.empty())
                open.back().text = e.mValue;
            break;
        case Sexy::XMLElement::TYPE_END:
            close();
            break;
        default:
            break;
        }
    }
    // An error ends the walk inside elements, which a document keeps as they were read.
    while (!open.empty())
        close();
    return top + "|" + parser.GetErrorText();
}

} // namespace tarvo::test
