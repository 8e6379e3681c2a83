#pragma once
// An XML file held in memory as a tree, searched and changed by slash-separated paths and
// written back in the system's own layout (every attribute on its own line). Files are read
// through the framework's parser, so they may come from the packed archive.
#include <boost/shared_ptr.hpp>

#include <set>
#include <string>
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
    std::set<Attribute> attributes;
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
