#pragma once
// A whole XML file read once into a flat map from "node path/@attribute" to the attribute's
// text, for files that are read by key and never written back. Repeated elements whose name
// ends in "." are numbered ("item.00001", "item.00002", ...); the top-level element's name is
// dropped from the keys of nested elements.
#include "base/config/ConfigAttribute.h"

#include <map>
#include <string>

namespace Sexy {
class XMLParser;
}

namespace tarvo::popcap {

class XmlValues {
public:
    using Map = std::map<std::string, ConfigAttribute>;

    XmlValues() = default;
    explicit XmlValues(const std::string& path) { load(path); }

    // False when the file cannot be opened or does not parse; a file that does not parse keeps
    // nothing of it (a damaged file never reads as a shorter one) and its error is logged.
    bool load(const std::string& path);
    // A content file: false when it cannot be opened (callers may take that for an absent
    // file); one that does not parse raises a runtime error naming the file and line.
    bool load_content(const std::string& path);
    bool loaded() const { return m_loaded; }
    // The syntax error of the last load ("<file>(<line>): <what>"), empty when it read cleanly
    // or did not open.
    const std::string& load_error() const { return m_load_error; }

    bool exists(const char* key) const { return m_values.count(key) != 0; }
    bool exists(const std::string& key) const { return m_values.count(key) != 0; }

    // The entries of one node, keyed by attribute name (not those of its children).
    void node_attributes(const std::string& node_key, Map& out) const;

    // The stored text, or the default when the key is absent.
    std::string get_string(const std::string& key, const std::string& fallback = "") const;
    // The value as T, or the default when the key is absent; a text that is no number raises.
    template <class T> T get(const std::string& key, const T& fallback) const {
        auto it = m_values.find(key);
        return it == m_values.end() ? fallback : it->second.as<T>();
    }
    const ConfigAttribute* find(const std::string& key) const;

    const Map& values() const { return m_values; }

private:
    Map m_values;
    bool m_loaded = false;
    std::string m_load_error;
};

// The name the level and catalogue readers use for the same map.
using XmlAttributesReader = XmlValues;

// Readers of single values with defaults, used by the content readers of the game.
int config_get_int(const XmlValues& values, const std::string& key, int fallback = 0);
unsigned int config_get_unsigned(const XmlValues& values, const std::string& key,
                                 unsigned int fallback = 0);
// "true" and "1" are true, any other text is false; never raises.
bool config_get_bool(const XmlValues& values, const std::string& key, bool fallback = false);
std::string config_get_string(const XmlValues& values, const std::string& key);
std::string config_get_string_or(const XmlValues& values, const std::string& key,
                                 const std::string& fallback);
// With required set, a missing key writes the soft check "Not exists value for: <key>".
int config_get_int_required(const XmlValues& values, const std::string& key, int fallback,
                            bool required);

// The skin loader's map: "section/element/@attribute" to the attribute's wide text, and the
// full path of an element to its text; no numbering, the top-level name kept.
void read_skin_values(std::map<std::string, std::wstring>& values, Sexy::XMLParser& parser);

} // namespace tarvo::popcap
