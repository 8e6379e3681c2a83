#pragma once
// An XML file held in memory as a tree, searched and changed by slash-separated paths and
// written back in the system's own layout (every attribute on its own line). Files are read
// through the framework's parser, so they may come from the packed archive.
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::popcap::xml {

struct Attribute {
    Attribute() = default;
    Attribute(std::string n, std::wstring v) : name(std::move(n)), value(std::move(v)) {}

    int as_int() const;     // leading digits of the value, 0 when there are none
    float as_float() const; // leading number of the value, 0 when there is none
    bool as_bool() const;   // exactly "true"

    std::string name;
    std::wstring value;
};

// Attributes are told apart and ordered by name only.
inline bool operator<(const Attribute& a, const Attribute& b) {
    return a.name < b.name;
}

// The attributes of one node, ordered and told apart by name as a std::set of them would be,
// held in one sorted block since a node has a handful. A change moves the attributes after the
// changed place: pointers into the set last until its next change.
class AttributeSet {
public:
    using value_type = Attribute;
    using key_type = Attribute;
    using size_type = std::size_t;
    using const_iterator = std::vector<Attribute>::const_iterator;
    using iterator = const_iterator;
    using reference = const Attribute&;
    using const_reference = const Attribute&;

    iterator begin() const { return m_items.begin(); }
    iterator end() const { return m_items.end(); }
    iterator cbegin() const { return m_items.begin(); }
    iterator cend() const { return m_items.end(); }
    bool empty() const { return m_items.empty(); }
    size_type size() const { return m_items.size(); }
    void clear() { m_items.clear(); }
    void reserve(size_type n) { m_items.reserve(n); }

    iterator lower_bound(const std::string& name) const {
        return std::lower_bound(
            m_items.begin(), m_items.end(), name,
            [](const Attribute& a, const std::string& n) { return a.name < n; });
    }
    iterator lower_bound(const Attribute& a) const { return lower_bound(a.name); }
    iterator find(const std::string& name) const {
        const iterator at = lower_bound(name);
        return at != end() && at->name == name ? at : end();
    }
    iterator find(const Attribute& a) const { return find(a.name); }
    size_type count(const Attribute& a) const { return find(a) != end() ? 1 : 0; }

    // An attribute whose name is there already is not inserted.
    std::pair<iterator, bool> insert(Attribute a) {
        const iterator at = lower_bound(a.name);
        if (at != end() && at->name == a.name)
            return {at, false};
        return {m_items.insert(at, std::move(a)), true};
    }
    iterator insert(iterator hint, Attribute a) {
        // The hint is taken where it is the attribute's place, as std::set takes it.
        if ((hint == end() || a.name < hint->name) &&
            (hint == begin() || std::prev(hint)->name < a.name))
            return m_items.insert(hint, std::move(a));
        return insert(std::move(a)).first;
    }
    template <class... Args> std::pair<iterator, bool> emplace(Args&&... args) {
        return insert(Attribute(std::forward<Args>(args)...));
    }
    iterator erase(iterator at) { return m_items.erase(at); }
    size_type erase(const Attribute& a) {
        const iterator at = find(a);
        if (at == end())
            return 0;
        m_items.erase(at);
        return 1;
    }

private:
    std::vector<Attribute> m_items;
};

struct Node;
using NodePtr = boost::shared_ptr<Node>;
using NodeList = std::vector<NodePtr>;

struct Node {
    const Attribute* find_attribute(const std::string& attribute_name) const;
    bool remove_attribute(const std::string& attribute_name);
    // Appends a new empty child and returns it.
    NodePtr add_child(const std::string& child_name);

    std::string name;
    std::wstring text;
    AttributeSet attributes;
    NodeList children;
};

// The document is the list of its top-level nodes.
class Document : public NodeList {
public:
    enum Encoding { windows_1251 = 0, utf_8 = 1 };

    explicit Document(const std::string& path = std::string());
    ~Document();

    // Clears the tree first; false when the file cannot be opened. A syntax error ends the
    // reading and keeps what was read before it.
    bool load(const std::string& path);
    // The syntax error of the last load ("<file>(<line>): <what>"), empty when it read cleanly.
    const std::string& load_error() const { return m_load_error; }
    // False when the file cannot be written; the live file is replaced only by a complete one.
    bool save(const std::string& path) const;

    NodePtr find_node(const std::string& path) const;
    // Reuses existing nodes for all pieces but the last, which is always appended anew.
    NodePtr create_node(const std::string& path);
    bool try_attribute(const std::string& path, const std::string& attribute_name,
                       std::wstring& value) const;
    // An attribute that is already there keeps its value.
    NodePtr set_attribute(const std::string& path, const std::string& attribute_name,
                          const std::wstring& value);
    void remove_attribute(const std::string& path, const std::string& attribute_name);

    int encoding() const { return m_encoding; }
    void set_encoding(int encoding) { m_encoding = encoding; }

private:
    int m_encoding = windows_1251;
    std::string m_load_error;
};

} // namespace tarvo::popcap::xml
