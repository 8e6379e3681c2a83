#include "base/config/ConfigValues.h"

#include "base/file/FileSystem.h"
#include "base/file/SafeSave.h"
#include "base/log/Log.h"
#include "base/util/Text.h"
#include "base/util/XmlEscape.h"
#include "platform/os/Files.h"
#include "platform/sexy/pak/PakInterface.h"
#include "platform/sexy/xml/XMLParser.h"

namespace tarvo::popcap {

std::pair<std::string, std::string> split_config_key(const std::string& key) {
    const std::string::size_type at = key.rfind('@');
    if (at == std::string::npos)
        return {std::string(), key};
    // The character before the "@" is the "/" of "/@".
    return {key.substr(0, at == 0 ? 0 : at - 1), key.substr(at + 1)};
}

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

namespace {

// A damaged file gets at most this many of its elements cut out before reading gives up; each
// cut reads the file again.
constexpr int max_repairs = 20;

// The whole file through the framework's file layer (so also from the packed archive); false
// when it cannot be opened or read to its end.
bool read_whole_file(const std::string& path, std::string& bytes) {
    Sexy::PFILE* file = Sexy::p_fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char chunk[16384];
    for (;;) {
        const std::size_t got = Sexy::p_fread(chunk, 1, sizeof chunk, file);
        if (got == 0)
            break;
        bytes.append(chunk, got);
    }
    const bool complete = Sexy::p_feof(file) != 0;
    Sexy::p_fclose(file);
    return complete;
}

// The first character of a line that is not a blank.
char line_lead(const std::string& text, std::size_t start) {
    const std::size_t first = text.find_first_not_of(" \t\r", start);
    return first == std::string::npos ? '\0' : text[first];
}

bool line_opens_element(const std::string& text, std::size_t start) {
    const std::size_t first = text.find_first_not_of(" \t\r", start);
    return first != std::string::npos && text[first] == '<' && first + 1 < text.size() &&
           text[first + 1] != '/' && text[first + 1] != '!' && text[first + 1] != '?';
}

std::vector<std::size_t> line_starts(const std::string& text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            starts.push_back(i + 1);
    return starts;
}

// The lines [first, end) (0-based) of the damaged element: from the first start tag after the
// last element the parser delivered up to the next tag. A damage that ran on into the next
// elements (a lost quote) is found again in the next reading and cut there. False when the
// damage cannot be cut out without taking sound elements with it (it shares a line with them,
// or nothing follows it).
bool damaged_lines(const std::vector<std::size_t>& starts, const std::string& text, int error_line,
                   int last_start_line, std::size_t& first, std::size_t& end) {
    const std::size_t error = static_cast<std::size_t>(error_line > 0 ? error_line - 1 : 0);
    if (error >= starts.size())
        return false;
    first = static_cast<std::size_t>(last_start_line); // the line after the last delivered one
    while (first <= error && !line_opens_element(text, starts[first]))
        ++first;
    if (first > error)
        return false;
    end = first + 1;
    while (end < starts.size() && line_lead(text, starts[end]) != '<')
        ++end;
    return end < starts.size();
}

} // namespace

bool ConfigValues::load(const std::string& path) {
    m_nodes.clear();
    m_damage.clear();
    m_keep_loaded_file = false;
    std::string text;
    if (!read_whole_file(path, text))
        return false;
    // Lines of the file as read, for the lines of the text left after cuts.
    std::vector<int> file_line;
    for (std::size_t i = 0, n = line_starts(text).size(); i < n; ++i)
        file_line.push_back(static_cast<int>(i + 1));

    // One damaged element must not lose the settings after it: it is cut out and the rest is
    // read again.
    for (int repairs = 0;; ++repairs) {
        m_nodes.clear();
        Sexy::XMLParser parser;
        parser.OpenBuffer(text, path);
        int last_start_line = 0;
        Sexy::XMLElement e;
        while (parser.NextElement(&e)) {
            if (e.mType != Sexy::XMLElement::TYPE_START)
                continue;
            last_start_line = parser.GetCurrentLineNum();
            if (e.mAttributes.empty())
                continue;
            std::string node = to_narrow(e.mSection) + "/" + to_narrow(e.mValue);
            node.erase(0, node.find('/') + 1);
            Entries& entries = m_nodes[node];
            for (const auto& a : e.mAttributes)
                entries.emplace_back(to_narrow(a.first), ConfigAttribute(to_narrow(a.second)));
        }
        if (!parser.HasFailed())
            break;

        const int line = parser.GetCurrentLineNum();
        const std::vector<std::size_t> starts = line_starts(text);
        std::size_t first = 0, end = 0;
        const bool cut =
            repairs < max_repairs && damaged_lines(starts, text, line, last_start_line, first, end);
        // The line of the damaged element in the file as read, else where the parser stopped.
        const std::size_t index = cut ? first : static_cast<std::size_t>(line > 0 ? line - 1 : 0);
        const int shown = index < file_line.size() ? file_line[index] : line;
        std::string what = parser.GetErrorText();
        const std::string::size_type colon = what.find("): ", path.size());
        what = colon == std::string::npos ? what : what.substr(colon + 3);
        const std::string place = path + "(" + std::to_string(shown) + "): " + what;
        if (m_damage.empty())
            m_damage = place;
        if (!cut) {
            log_error_channel.record() << "Configuration file damaged: " << place
                                       << "; what follows is not read" << std::endl;
            break;
        }
        log_error_channel.record() << "Configuration file damaged: " << place
                                   << "; the damaged element is skipped" << std::endl;
        text.erase(starts[first], starts[end] - starts[first]);
        file_line.erase(file_line.begin() + static_cast<std::ptrdiff_t>(first),
                        file_line.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return true;
}

std::string keep_damaged_file(const std::string& path) {
    std::string bytes;
    if (!read_whole_file(path, bytes))
        return std::string();
    // An earlier copy is never replaced: the next free name is taken, unless one of them
    // already holds these very bytes.
    for (int n = 1; n <= 99; ++n) {
        const std::string copy = path + ".damaged" + (n == 1 ? "" : "-" + std::to_string(n));
        if (os::path_exists(copy)) {
            std::string kept;
            if (read_whole_file(copy, kept) && kept == bytes)
                return copy;
            continue;
        }
        if (!os::write_file_safely(copy, bytes.data(), bytes.size()))
            break;
        log_warning_channel.record()
            << "The damaged file " << path << " is kept as " << copy << std::endl;
        return copy;
    }
    log_error_channel.record() << "Cannot keep a copy of the damaged file " << path << std::endl;
    return std::string();
}

bool ConfigValues::sync_values() {
    bool added = false;
    for (BasicConfigValue* v : m_values)
        added = v->sync() || added; // every value syncs, no early stop
    return added;
}

bool ConfigValues::save(const std::string& path) const {
    if (m_keep_loaded_file) {
        log_error_channel.record()
            << "Not writing '" << path << "': it is damaged and no copy of it could be kept"
            << std::endl;
        return false;
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n";
    for (const auto& node : m_nodes) {
        if (node.second.empty())
            continue;
        // A nested path (from a file edited by hand) cannot be one element name: it is written
        // as nested elements, which read back to the same path.
        std::vector<std::string> pieces;
        for (std::string::size_type start = 0;;) {
            const std::string::size_type slash = node.first.find('/', start);
            pieces.push_back(node.first.substr(start, slash - start));
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        std::string indent = "  ";
        for (std::size_t i = 0; i + 1 < pieces.size(); ++i, indent += "  ")
            out += indent + "<" + pieces[i] + ">\r\n";
        out += indent + "<" + pieces.back() + "\r\n";
        for (std::size_t i = 0; i < node.second.size(); ++i) {
            const Entry& entry = node.second[i];
            out += indent + "  " + entry.first + "=\"" + xml::escape_markup(entry.second.text()) +
                   "\"";
            if (i + 1 == node.second.size())
                out += "/>";
            out += "\r\n";
        }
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
    for (const Entry& entry : it->second)
        if (entry.first == name)
            return &entry.second;
    return nullptr;
}

ConfigAttribute* ConfigValues::find(const std::string& key) {
    return const_cast<ConfigAttribute*>(static_cast<const ConfigValues*>(this)->find(key));
}

void ConfigValues::add(const std::string& key, const ConfigAttribute& value) {
    const auto [node, name] = split_config_key(key);
    m_nodes[node].emplace_back(name, value);
}

ConfigValueReadOnly<bool> config_debug_cheating("debug/@cheating", false);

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
    // A damaged file is kept beside the one written over it; without the copy it stays.
    if (app.sync_values() && (app.damage().empty() || !keep_damaged_file(app_path).empty())) {
        create_directories(app_path);
        app.save(app_path);
    }

    ConfigValues& user = user_config_values();
    bool user_kept = true;
    if (user.load(user_path))
        user_kept = user.damage().empty() || !keep_damaged_file(user_path).empty();
    else if (!user.load(fallback_user_path))
        log_error_channel.record() << "Cannot load user configuration file" << std::endl;
    user.sync_values();
    // Also keeps the store from writing over the file at exit.
    user.set_keep_loaded_file(!user_kept);
    if (user_kept) {
        create_directories(user_path);
        user.save(user_path);
    }
}

} // namespace tarvo::popcap
