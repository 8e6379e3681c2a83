#include "base/property/PopCapPropertyManager.h"

#include "base/file/SafeSave.h"
#include "base/util/Text.h"
#include "base/util/XmlEscape.h"
#include "base/xml/XmlDocument.h"
#include "platform/os/Files.h"
#include "platform/os/MessageBox.h"

#include <algorithm>

namespace tarvo::popcap {

namespace {

using properties::Properties;
using properties::PropertyPtr;

void load_elements(PopCapPropertyManager& manager, const xml::NodeList& elements,
                   const std::string& prefix, std::map<std::string, int>& counters) {
    for (const xml::NodePtr& e : elements) {
        std::string path = prefix.empty() ? e->name.str() : prefix + "/" + e->name;
        if (!path.empty() && path.back() == '.')
            path += zero_padded(++counters[path]);
        if (!e->attributes.empty() && !manager.find_node(path)) {
            Properties* node = manager.create_node(path);
            for (const xml::Attribute& a : e->attributes)
                node->add_property(
                    PropertyPtr(new properties::Property(a.name, to_narrow(a.value))));
        }
        load_elements(manager, e->children, path, counters);
    }
}

struct SaveNode {
    std::vector<const properties::Property*> written; // sorted by name
    std::map<std::string, SaveNode> children;
};

void write_node(std::string& out, const std::string& name, const SaveNode& node, int depth) {
    if (name.empty())
        return;
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    const std::string cut = truncate_after_first_dot(name);
    out += indent + "<" + cut;
    if (!node.written.empty()) {
        out += "\r\n";
        for (const properties::Property* p : node.written)
            out += indent + "  " + p->name() + "=\"" + xml::escape_markup(p->value()) + "\"\r\n";
        out += indent;
    }
    if (node.children.empty())
        out += "/";
    out += ">";
    for (const auto& child : node.children) {
        out += "\r\n";
        write_node(out, child.first, child.second, depth + 1);
    }
    if (!node.children.empty())
        out += "\r\n" + indent + "</" + cut + ">";
}

} // namespace

std::string truncate_after_first_dot(const std::string& text) {
    const std::string::size_type dot = text.find('.');
    return dot == std::string::npos ? text : text.substr(0, dot + 1);
}

PopCapPropertyManager::~PopCapPropertyManager() {
    save_if_changed();
}

void PopCapPropertyManager::load(const std::string& path) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    std::map<std::string, int> counters;
    if (m_parsed) {
        load_elements(*this, *m_parsed, std::string(), counters);
        return;
    }
    xml::Document doc;
    if (!doc.load(path))
        return;
    load_elements(*this, doc, std::string(), counters);
}

void PopCapPropertyManager::open_parsed(const std::string& path, const xml::Document& parsed) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    m_parsed = &parsed;
    open(path);
    m_parsed = nullptr;
}

bool PopCapPropertyManager::save(const std::string& path) {
    properties::PropertyLock lock(properties::property_tree_mutex());
    unsigned attributes = 0;
    if (os::file_attributes(path, &attributes) && (attributes & os::attr_readonly))
        os::set_readonly(path, false);

    std::map<std::string, SaveNode> top;
    for (const auto& entry : nodes()) {
        const Properties& node = *entry.second;
        if (node.is_not_saved())
            continue;
        std::vector<const properties::Property*> written;
        for (const PropertyPtr& p : node.property_list())
            if (!p->is_not_saved() && !p->mirrors_saved_source())
                written.push_back(p.get());
        if (written.empty())
            continue;
        std::stable_sort(written.begin(), written.end(),
                         [](const properties::Property* a, const properties::Property* b) {
                             return a->name() < b->name();
                         });
        written.erase(std::unique(written.begin(), written.end(),
                                  [](const properties::Property* a, const properties::Property* b) {
                                      return a->name() == b->name();
                                  }),
                      written.end());

        std::map<std::string, SaveNode>* level = &top;
        SaveNode* save_node = nullptr;
        std::string::size_type start = 0;
        for (;;) {
            const std::string::size_type slash = entry.first.find('/', start);
            save_node = &(*level)[entry.first.substr(
                start, slash == std::string::npos ? slash : slash - start)];
            if (slash == std::string::npos)
                break;
            level = &save_node->children;
            start = slash + 1;
        }
        save_node->written = std::move(written);
    }

    std::string out = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n\r\n";
    bool first = true;
    for (const auto& t : top) {
        if (t.first.empty())
            continue;
        if (!first)
            out += "\r\n\r\n";
        first = false;
        write_node(out, t.first, t.second, 0);
    }
    if (save_file_safely(path, out, path + ".bak"))
        return true;
    os::message_box(nullptr, "Properties was not saved: " + path, "Error",
                    os::mb_ok | os::mb_iconinformation);
    return false;
}

} // namespace tarvo::popcap
