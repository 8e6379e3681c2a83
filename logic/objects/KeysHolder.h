#pragma once
// A set of key texts (byte-wise order, no duplicates): what a presentation carries and what a
// task element, a group or an empty point asks for.
#include <memory>
#include <set>
#include <string>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::popcap::xml {
struct Node;
}

namespace tarvo::game::logic {

class KeysHolder {
public:
    using Keys = std::set<std::string>;

    KeysHolder();
    KeysHolder(const KeysHolder& other);
    KeysHolder& operator=(const KeysHolder& other);
    ~KeysHolder();

    void insert(const std::string& key) { m_keys->insert(key); }
    void clear() { m_keys->clear(); }
    bool empty() const { return m_keys->empty(); }
    bool equals(const KeysHolder& other) const;
    // True when every key of other is here (true for an empty other).
    bool contains_all(const KeysHolder& other) const;
    const Keys& keys() const { return *m_keys; }

    void write(io::OStream& out) const;
    void read(io::IStream& in);
    // Attributes "key0", "key1", ... up to the first missing number.
    void load_xml(const popcap::xml::Node& node);
    void save_xml(popcap::xml::Node& node) const;
    void dump() const;

private:
    std::unique_ptr<Keys> m_keys;
};

} // namespace tarvo::game::logic
