/*
 * Keeps settings as a map from element path to a list of named attributes, read from XML and
 * written back as XML. Keys such as "debug/@cheating" are split into path and attribute name for
 * each lookup or addition. At start-up load_config_files() fills the application store and then
 * the user store, each time in the order load, sync, save, because load() empties the store first.
 */
#include "base/ConfigValues.h"

#include "base/FileSystem.h"
#include "base/Log.h"
#include "base/SafeSave.h"
#include "base/Text.h"
#include "base/XmlEscape.h"
#include "platform/sexy/XMLParser.h"

namespace tarvo::popcap {

// For "debug/@cheating" the "@" is at index 6, so the node is the first 5 characters, "debug", and
// the name is "cheating". "@x" gives an empty node and "x"; a key without "@" is all name.
std::pair<std::string, std::string> split_config_key(const std::string& key) {
    const std::string::size_type at = key.rfind('@');
    if (at == std::string::npos)
        return {std::string(), key};
    // The character before the "@" is the "/" of "/@".
    return {key.substr(0, at == 0 ? 0 : at - 1), key.substr(at + 1)};
}

// Only writes the message; using the default is up to the caller.
void warn_config_fallback(const std::string& key, const std::string& text, const char* what) {
    log_warning_channel.record() << "Configuration value '" << key << "' = \"" << text
                                 << "\": " << what << "; the default is used" << std::endl;
}

void warn_config_range(const std::string& key, const std::string& text, const std::string& min,
                       const std::string& max) {
    log_warning_channel.record() << "Configuration value '" << key << "' = \"" << text
                                 << "\" lies outside " << min << " .. " << max
                                 << "; the default is used" << std::endl;
}

// Old entries go first, so a file that cannot be opened leaves the store empty. The result tells
// whether the file was opened.
bool ConfigValues::load(const std::string& path) {
    m_nodes.clear();
    Sexy::XMLParser parser;
    if (!parser.OpenFile(path))
        return false;
    Sexy::XMLElement e;
    while (parser.NextElement(&e)) {
        if (e.mType != Sexy::XMLElement::TYPE_START || e.mAttributeList.empty())
            continue;
        // Joins the enclosing path and the element name, then drops the first piece, the root:
        // section "root/a" with element "b" becomes "root/a/b" and then "a/b".
        std::string node = to_narrow(e.mSection) + "/" + to_narrow(e.mValue);
        node.erase(0, node.find('/') + 1);
        // Elements with the same path share one list, their attributes appended in file order.
        Entries& entries = m_nodes[node];
        for (const auto& a : e.mAttributeList)
            entries.emplace_back(to_narrow(a.first), ConfigAttribute(to_narrow(a.second)));
    }
    if (parser.HasFailed())
        log_warning_channel.record() << parser.GetErrorText() << std::endl;
    return true;
}

bool ConfigValues::sync_values() {
    bool added = false;
    for (BasicConfigValue* v : m_values)
        added = v->sync() || added; // every value syncs, no early stop
    return added;
}

bool ConfigValues::save(const std::string& path) const {
    std::string out = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n";
    for (const auto& node : m_nodes) {
        // The closing "/>" is written with the last attribute, so a node without attributes would
        // leave its tag open.
        if (node.second.empty())
            continue;
        // A nested path (from a file edited by hand) cannot be one element name: it is written
        // as nested elements, which read back to the same path.
        std::vector<std::string> pieces;
        for (std::string::size_type start = 0;;) {
            const std::string::size_type slash = node.first.find('/', start);
            // For the last piece slash is npos and the length becomes huge; substr() cuts it off
            // at the end of the string.
            pieces.push_back(node.first.substr(start, slash - start));
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        std::string indent = "  ";
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i, indent += "  ")
            out += indent + "<" + pieces[i] + ">\r\n";
        // Only the last piece carries the attributes. "a/b" is written as an opening "a", a
        // self-closing "b" and a closing "a".
        out += indent + "<" + pieces.back() + "\r\n";
        for (std::size_t i = 0; i < node.second.size(); ++i) {
            const Entry& entry = node.second[i];
            out += indent + "  " + entry.first + "=\"" + xml::escape_markup(entry.second.text()) +
                   "\"";
            if (i + 1 == node.second.size())
                out += "/>";
            out += "\r\n";
        }
        // Closes the outer elements from the inside out. The last piece closed itself, so a path
        // of one piece skips this loop.
        for (std::size_t i = pieces.size() - 1; i-- > 0;) {
            indent.resize(indent.size() - 2);
            out += indent + "</" + pieces[i] + ">\r\n";
        }
    }
    out += "</root>\r\n";
    return save_file_safely(path, out);
}

const ConfigAttribute* ConfigValues::find(const std::string& key) const {
    const auto [node, name] = split_config_key(key);
    auto it = m_nodes.find(node);
    if (it == m_nodes.end())
        return nullptr;
    // The first match wins when a name occurs twice in a node.
    for (const Entry& entry : it->second)
        if (entry.first == name)
            return &entry.second;
    return nullptr;
}

ConfigAttribute* ConfigValues::find(const std::string& key) {
    // The cast only takes off the const added for the call; this object itself is not const.
    return const_cast<ConfigAttribute*>(static_cast<const ConfigValues*>(this)->find(key));
}

// Appends without looking for the name. If it already exists, find() goes on returning the earlier
// entry.
void ConfigValues::add(const std::string& key, const ConfigAttribute& value) {
    const auto [node, name] = split_config_key(key);
    m_nodes[node].emplace_back(name, value);
}

ConfigValueReadOnly<bool> config_debug_cheating("debug/@cheating", false);

// Built on the first call, so the store is ready even for code that runs during static
// initialization.
ConfigValues& app_config_values() {
    static ConfigValues store;
    return store;
}

ConfigValues& user_config_values() {
    static ConfigValues store;
    return store;
}

void load_config_files(const std::string& app_path, const std::string& user_path,
                       const std::string& fallback_user_path) {
    ConfigValues& app = app_config_values();
    if (!app.load(app_path))
        log_error_channel.record() << "Cannot load application configuration file" << std::endl;
    // The application file is written only if syncing added something.
    if (app.sync_values()) {
        create_directories(app_path);
        app.save(app_path);
    }

    ConfigValues& user = user_config_values();
    // The fallback is tried only when the first path cannot be opened. Saving goes to user_path in
    // either case, so the next start finds the settings there.
    if (!user.load(user_path) && !user.load(fallback_user_path))
        log_error_channel.record() << "Cannot load user configuration file" << std::endl;
    user.sync_values();
    create_directories(user_path);
    user.save(user_path);
}

} // namespace tarvo::popcap
