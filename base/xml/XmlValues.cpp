/*
 * Flattens an XML file into a sorted map from attribute path to narrow text, so that values are
 * read by keys such as a/b/@x without walking a tree. Loading pulls elements from the framework's
 * parser one by one, while running counters number the repeated elements whose names end in a dot,
 * which keeps their keys apart. The getters and free functions read from that map, so a load has
 * to succeed first. Skin reading stands apart: it fills the caller's map, without numbering, from
 * a parser the caller passes in.
 */
#include "base/xml/XmlValues.h"

#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "base/util/Text.h"
#include "platform/sexy/xml/XMLParser.h"

namespace tarvo::popcap {

namespace {

bool ends_with_dot(const std::string& s) {
    return !s.empty() && s.back() == '.';
}

// Appends the repeat counters to every piece whose unnumbered path has one.
std::string numbered_path(const std::string& path, const std::map<std::string, int>& counters) {
    std::string numbered;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type slash = path.find('/', start);
        const std::string::size_type end = slash == std::string::npos ? path.size() : slash;
        // Testing the position rather than the result keeps a leading slash: "/a" starts with an
        // empty piece and still comes out as "/a", which load relies on when it cuts at the first
        // slash.
        if (start != 0)
            numbered += '/';
        numbered.append(path, start, end - start);
        // Counters are keyed by unnumbered paths, so the original prefix is looked up. With
        // "a/b./c" and 2 counted for "a/b.", the padded 2 lands between "b." and "/c".
        auto it = counters.find(path.substr(0, end));
        if (it != counters.end())
            numbered += zero_padded(it->second);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return numbered;
}

} // namespace

// Old values are dropped even when the load fails. An unopened file leaves the error text empty,
// which is how load_content tells it from a damaged one.
bool XmlValues::load(const std::string& path) {
    m_values.clear();
    m_loaded = false;
    m_load_error.clear();
    Sexy::XMLParser parser;
    if (!parser.OpenFile(path))
        return false;

    std::map<std::string, int> counters;
    Sexy::XMLElement e;
    while (parser.NextElement(&e)) {
        if (e.mType == Sexy::XMLElement::TYPE_START) {
            // Skipped ahead of the counting, so a dotted element without attributes takes no
            // number.
            if (e.mAttributes.empty())
                continue;
            const std::string path_key = to_narrow(e.mSection) + "/" + to_narrow(e.mValue);
            if (ends_with_dot(path_key))
                ++counters[path_key];
            const std::string numbered = numbered_path(path_key, counters);
            for (const auto& a : e.mAttributes) {
                std::string key = numbered + "/@" + to_narrow(a.first);
                // Drops the first piece: "a/b/@x" is stored as "b/@x", and "/a/@x", from an empty
                // section, as "a/@x".
                key.erase(0, key.find('/') + 1);
                m_values[key] = to_narrow(a.second);
            }
        } else if (e.mType == Sexy::XMLElement::TYPE_END) {
            // Numbering below a repeated element starts again inside each occurrence.
            const std::string closed = to_narrow(e.mSection);
            // An empty string is found in any key, so going on would wipe the counters.
            if (closed.empty())
                continue;
            for (auto it = counters.begin(); it != counters.end();) {
                const std::string::size_type pos = it->first.find(closed);
                // Strictly longer keys only: closing "a/b." drops "a/b./c." but keeps "a/b."
                // itself, whose count must go on to the next sibling.
                if (pos != std::string::npos && pos + closed.size() < it->first.size())
                    it = counters.erase(it);
                else
                    ++it;
            }
        }
    }
    if (parser.HasFailed()) {
        m_load_error = parser.GetErrorText();
        m_values.clear();
        log_error_channel.record() << m_load_error << std::endl;
        return false;
    }
    m_loaded = true;
    return true;
}

bool XmlValues::load_content(const std::string& path) {
    if (load(path))
        return true;
    if (!m_load_error.empty())
        throw_runtime_error(TARVO_HERE, ("Damaged file: " + m_load_error).c_str());
    return false;
}

void XmlValues::node_attributes(const std::string& node_key, Map& out) const {
    out.clear();
    const std::string prefix = node_key + "/@";
    // Keys sharing a prefix are adjacent in the sorted map, so the walk stops at the first
    // mismatch. Attributes of child nodes, as in "a/b/@x", do not match "a/@".
    for (auto it = m_values.lower_bound(prefix);
         it != m_values.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.emplace(it->first.substr(prefix.size()), it->second);
}

std::string XmlValues::get_string(const std::string& key, const std::string& fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second.text();
}

// The pointer leads into the map, which load clears, so it must not be kept across a load.
const ConfigAttribute* XmlValues::find(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

int config_get_int(const XmlValues& values, const std::string& key, int fallback) {
    return values.get<int>(key, fallback);
}

unsigned int config_get_unsigned(const XmlValues& values, const std::string& key,
                                 unsigned int fallback) {
    return values.get<unsigned int>(key, fallback);
}

bool config_get_bool(const XmlValues& values, const std::string& key, bool fallback) {
    return values.get<bool>(key, fallback);
}

std::string config_get_string(const XmlValues& values, const std::string& key) {
    return values.get_string(key);
}

std::string config_get_string_or(const XmlValues& values, const std::string& key,
                                 const std::string& fallback) {
    return values.get_string(key, fallback);
}

int config_get_int_required(const XmlValues& values, const std::string& key, int fallback,
                            bool required) {
    if (required && !values.exists(key))
        soft_check("Not exists value for: ", key);
    return values.get<int>(key, fallback);
}

void read_skin_values(std::map<std::string, std::wstring>& values, Sexy::XMLParser& parser) {
    Sexy::XMLElement e;
    while (parser.NextElement(&e)) {
        if (e.mType == Sexy::XMLElement::TYPE_START) {
            const std::string path = to_narrow(e.mSection) + "/" + to_narrow(e.mValue) + "/@";
            for (const auto& a : e.mAttributes)
                values[path + to_narrow(a.first)] = a.second;
        } else if (e.mType == Sexy::XMLElement::TYPE_TEXT) {
            // Text is keyed by the section alone, without "/@", and a later text of the same
            // section replaces it.
            values[to_narrow(e.mSection)] = e.mValue;
        }
    }
}

} // namespace tarvo::popcap
