/*
 * Copies, compares and stores a set of key texts, in a binary stream and as numbered XML
 * attributes. Both readers empty the set first and insert what they find, so repeated keys
 * collapse into one. Both writers walk the set in its sorted order, so equal sets give the same
 * output.
 */
#include "logic/objects/KeysHolder.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "base/util/Text.h"
#include "base/xml/XmlDocument.h"

namespace tarvo::game::logic {

namespace {
LogChannel keys_log("Logic.KeysHolder", log_bit_info);
}

KeysHolder::KeysHolder() : m_keys(new Keys) {}

// The copy gets a set of its own. As the copy operations are declared, no move is generated: a
// moved holder is copied as well, and m_keys is never null.
KeysHolder::KeysHolder(const KeysHolder& other) : m_keys(new Keys(*other.m_keys)) {}

KeysHolder& KeysHolder::operator=(const KeysHolder& other) {
    if (this != &other)
        *m_keys = *other.m_keys;
    return *this;
}

KeysHolder::~KeysHolder() = default;

bool KeysHolder::equals(const KeysHolder& other) const {
    return *m_keys == *other.m_keys;
}

bool KeysHolder::contains_all(const KeysHolder& other) const {
    for (const std::string& key : *other.m_keys)
        if (!m_keys->count(key))
            return false;
    return true;
}

void KeysHolder::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, std::int32_t(m_keys->size()));
    for (const std::string& key : *m_keys)
        out.write_string(key);
}

// A failed count leaves the set empty; a key that fails to read ends the loop with the keys before
// it kept.
void KeysHolder::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    m_keys->clear();
    std::int32_t count = 0;
    if (!io::read_pod4(in, count))
        return;
    // A negative count reads until the stream fails.
    for (std::int32_t i = 0; count < 0 || i < count; ++i) {
        std::string key;
        in.read_string(key);
        if (in.fail())
            return;
        m_keys->insert(key);
    }
}

void KeysHolder::load_xml(const popcap::xml::Node& node) {
    m_keys->clear();
    for (int n = 0;; ++n) {
        const popcap::xml::Attribute* a = node.find_attribute("key" + std::to_string(n));
        if (!a)
            return;
        m_keys->insert(to_narrow(a->value));
    }
}

// Numbers run from 0 without a gap, because load_xml stops at the first one missing: keys "b" and
// "a" become key0="a" and key1="b".
void KeysHolder::save_xml(popcap::xml::Node& node) const {
    int n = 0;
    for (const std::string& key : *m_keys) {
        const std::string name = "key" + std::to_string(n++);
        // The old attribute goes before the insert, so that the new value takes its place.
        if (node.find_attribute(name)) {
            soft_check("!xml_node.attribute(key_name)");
            node.remove_attribute(name);
        }
        node.attributes.insert(popcap::xml::Attribute(name, widen(key)));
    }
}

void KeysHolder::dump() const {
    keys_log << "Dumping keys..." << std::endl;
    for (const std::string& key : *m_keys)
        keys_log << key << std::endl;
}

} // namespace tarvo::game::logic
