#include "base/xml/XmlDocument.h"

#include "base/file/SafeSave.h"
#include "base/log/Log.h"
#include "base/util/CNumbers.h"
#include "base/util/Text.h"
#include "base/util/XmlEscape.h"
#include "platform/os/CodePage.h"
#include "platform/sexy/xml/XMLParser.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tarvo::popcap::xml {

namespace {

// The framework's parser with the one query the document needs: whether the file began with
// the UTF-8 byte-order mark.
class SexyXMLParser : public Sexy::XMLParser {
public:
    bool uses_utf8_reader() const { return mCharReader == READER_UTF8; }
};

std::vector<std::string> split(const std::string& path, bool skip_empty) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type slash = p.find('/', start);
        std::string piece = p.substr(start, slash == std::string::npos ? slash : slash - start);
        if (!piece.empty() || !skip_empty)
            pieces.push_back(std::move(piece));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return pieces;
}

NodePtr first_named(const NodeList& list, const std::string& name) {
    for (const NodePtr& n : list)
        if (n->name == name)
            return n;
    return NodePtr();
}

class Writer {
public:
    explicit Writer(int encoding) : m_encoding(encoding) {}

    void text(const std::wstring& t) {
        m_out += m_encoding == Document::utf_8 ? os::wide_to_utf8(t) : to_narrow(t);
    }
    void raw(const std::string& s) { m_out += s; }
    // Names are 8-bit text; a UTF-8 file needs them in UTF-8 too, or they would not read back.
    std::string name(const std::string& n) const {
        return m_encoding == Document::utf_8 ? os::wide_to_utf8(widen(n)) : n;
    }
    void line_end() { m_out += "\r\n"; }
    void indent(int depth) { m_out.append(static_cast<std::size_t>(depth) * 2, ' '); }

    void node(const Node& n, int depth) {
        indent(depth);
        raw("<" + name(n.name));
        if (!n.attributes.empty()) {
            line_end();
            for (const Attribute& a : n.attributes) {
                indent(depth + 1);
                raw(name(a.name) + "=\"");
                text(escape_text(a.value));
                raw("\"");
                line_end();
            }
            indent(depth);
        }
        if (n.children.empty() && n.text.empty()) {
            raw("/>");
            return;
        }
        raw(">");
        for (const NodePtr& child : n.children) {
            if (child->name.empty())
                continue;
            line_end();
            node(*child, depth + 1);
        }
        if (!n.text.empty()) {
            line_end();
            indent(depth + 1);
            text(escape_text(n.text));
        }
        line_end();
        indent(depth);
        raw("</" + name(n.name) + ">");
    }

    std::string& result() { return m_out; }

private:
    int m_encoding;
    std::string m_out;
};

} // namespace

int Attribute::as_int() const {
    return c_wtoi(value.c_str());
}

float Attribute::as_float() const {
    return narrow_to_float(c_wtof(value.c_str()));
}

bool Attribute::as_bool() const {
    return value == L"true";
}

const Attribute* Node::find_attribute(const std::string& attribute_name) const {
    auto it = attributes.find(attribute_name);
    return it == attributes.end() ? nullptr : &*it;
}

bool Node::remove_attribute(const std::string& attribute_name) {
    return attributes.erase(Attribute(attribute_name, std::wstring())) != 0;
}

NodePtr Node::add_child(const std::string& child_name) {
    NodePtr child(new Node);
    child->name = child_name;
    children.push_back(child);
    return child;
}

Document::Document(const std::string& path) {
    if (!path.empty())
        load(path);
}

Document::~Document() = default;

bool Document::load(const std::string& path) {
    clear();
    m_encoding = windows_1251;
    m_load_error.clear();
    if (path.empty())
        return false;
    std::string file = path;
    std::replace(file.begin(), file.end(), '/', '\\');

    SexyXMLParser parser;
    if (!parser.OpenFile(file))
        return false;
    m_encoding = parser.uses_utf8_reader() ? utf_8 : windows_1251;

    // Built from the parser's raw elements: ASCII names and values (nearly all of them) go
    // straight into the tree, the rest through the same conversions the wide elements use.
    std::vector<Node*> open;
    Sexy::XMLRawElement e;
    std::wstring wide;
    const auto name_of = [&](const char* raw, std::string& out) {
        std::size_t n = 0;
        unsigned char high = 0;
        for (; raw[n]; ++n)
            high |= static_cast<unsigned char>(raw[n]) & 0x80;
        if (!high) {
            out.assign(raw, n);
            return;
        }
        parser.WidenRaw(raw, wide, false);
        out = to_narrow(wide);
    };
    const auto value_of = [&](const char* raw, std::wstring& out) {
        std::size_t n = 0;
        unsigned char odd = 0;
        for (; raw[n]; ++n)
            odd |= (static_cast<unsigned char>(raw[n]) & 0x80) | (raw[n] == '&');
        if (odd) {
            parser.WidenRaw(raw, out, true);
            return;
        }
        out.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<wchar_t>(raw[i]);
    };
    std::string name;
    while (parser.NextRawElement(&e)) {
        switch (e.mType) {
        case Sexy::XMLElement::TYPE_START: {
            NodePtr n = boost::make_shared<Node>();
            name_of(e.mName, n->name);
            n->attributes.reserve(e.mAttributes.size());
            for (const auto& a : e.mAttributes) {
                name_of(a.first, name);
                // Of two with one name the first counts.
                auto at = n->attributes.lower_bound(name);
                if (at != n->attributes.end() && at->name == name)
                    continue;
                Attribute attribute;
                attribute.name.swap(name);
                value_of(a.second, attribute.value);
                n->attributes.insert(at, std::move(attribute));
            }
            NodeList& list = open.empty() ? static_cast<NodeList&>(*this) : open.back()->children;
            open.push_back(n.get());
            list.push_back(std::move(n));
            break;
        }
        case Sexy::XMLElement::TYPE_END:
            if (!open.empty())
                open.pop_back();
            break;
        case Sexy::XMLElement::TYPE_TEXT:
            if (!open.empty())
                open.back()->text.swap(e.mText);
            break;
        default:
            break;
        }
    }
    if (parser.HasFailed()) {
        m_load_error = parser.GetErrorText();
        log_warning_channel.record() << m_load_error << std::endl;
    }
    return true;
}

bool Document::save(const std::string& path) const {
    Writer w(m_encoding);
    if (m_encoding == utf_8)
        w.raw("\xEF\xBB\xBF");
    w.raw(std::string("<?xml version=\"1.0\" encoding=\"") +
          (m_encoding == utf_8 ? "utf-8" : "windows-1251") + "\"?>");
    w.line_end();
    w.line_end();
    for (const NodePtr& n : *this)
        if (!n->name.empty())
            w.node(*n, 0);
    return save_file_safely(path, w.result());
}

NodePtr Document::find_node(const std::string& path) const {
    const NodeList* level = this;
    NodePtr found;
    for (const std::string& piece : split(path, false)) {
        found = first_named(*level, piece);
        if (!found)
            return NodePtr();
        level = &found->children;
    }
    return found;
}

NodePtr Document::create_node(const std::string& path) {
    const std::vector<std::string> pieces = split(path, true);
    NodeList* level = this;
    NodePtr node;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        node = i + 1 < pieces.size() ? first_named(*level, pieces[i]) : NodePtr();
        if (!node) {
            node.reset(new Node);
            node->name = pieces[i];
            level->push_back(node);
        }
        level = &node->children;
    }
    return node;
}

bool Document::try_attribute(const std::string& path, const std::string& attribute_name,
                             std::wstring& value) const {
    NodePtr node = find_node(path);
    if (!node)
        return false;
    const Attribute* a = node->find_attribute(attribute_name);
    if (!a)
        return false;
    value = a->value;
    return true;
}

NodePtr Document::set_attribute(const std::string& path, const std::string& attribute_name,
                                const std::wstring& value) {
    NodePtr node = find_node(path);
    if (!node)
        node = create_node(path);
    if (node)
        node->attributes.insert(Attribute(attribute_name, value));
    return node;
}

void Document::remove_attribute(const std::string& path, const std::string& attribute_name) {
    if (NodePtr node = find_node(path))
        node->remove_attribute(attribute_name);
}

} // namespace tarvo::popcap::xml
