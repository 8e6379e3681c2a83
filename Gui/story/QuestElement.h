#pragma once
// One XML element kept as a quest action or condition: its tag and its attributes.
#include <map>
#include <string>
#include <vector>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::popcap::quests {

struct QuestElement {
    std::string name;
    std::map<std::string, std::string> attributes;

    // True when present; value is left alone otherwise.
    bool attribute(const std::string& key, std::string& value) const;
    int int_attribute(const std::string& key) const;
    // True exactly when the value is "true".
    bool bool_attribute(const std::string& key) const;

    void write(io::OStream& out) const;
    void read(io::IStream& in);

    friend bool operator==(const QuestElement& a, const QuestElement& b) {
        return a.name == b.name && a.attributes == b.attributes;
    }
    friend bool operator!=(const QuestElement& a, const QuestElement& b) { return !(a == b); }
};

using QuestElements = std::vector<QuestElement>;

} // namespace tarvo::popcap::quests
