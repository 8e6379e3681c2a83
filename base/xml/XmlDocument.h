#pragma once
// An XML file held in memory as a tree, searched and changed by slash-separated paths and
// written back in the system's own layout (every attribute on its own line). Files are read
// through the framework's parser, so they may come from the packed archive.
//
// A loaded document keeps the file's bytes and builds its nodes in one block of memory it owns:
// loaded values and texts are views into those bytes, widened when read, and the shared
// pointers to its nodes share the ownership of that block, so a node outlives its document
// safely.
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Sexy {
class XMLParser;
}

namespace tarvo::popcap::xml {

class AttributeSet;
class Document;
class NodeArena;

// An attribute value or a node's text. Loaded text is a view into the file's bytes, in the
// file's encoding with its entities still in it, and reads as the wide text the parser gives
// (decoded) whenever asked. Text a reader sets, and every copy or move of a text, holds wide
// characters of its own, so it never depends on the document it came from.
class Text {
public:
    Text() noexcept = default;
    Text(const std::wstring& text) { assign(text.data(), text.size()); }
    Text(const wchar_t* text) { assign(text, std::char_traits<wchar_t>::length(text)); }
    Text(const Text& other);
    Text(Text&& other);
    Text& operator=(const Text& other);
    Text& operator=(Text&& other);
    ~Text() { release(); }

    bool empty() const noexcept { return m_size == 0; }
    std::wstring wide() const;
    operator std::wstring() const { return wide(); }
    // windows-1251 bytes, as to_narrow of the wide text gives them.
    std::string narrow() const;
    bool equals(std::wstring_view other) const;

    friend bool operator==(const Text& a, const Text& b) { return a.equals(b.wide()); }
    friend bool operator==(const Text& a, const std::wstring& b) { return a.equals(b); }
    friend bool operator==(const Text& a, const wchar_t* b) { return a.equals(b); }
    friend bool operator==(const std::wstring& a, const Text& b) { return b.equals(a); }
    friend bool operator==(const wchar_t* a, const Text& b) { return b.equals(a); }
    friend bool operator!=(const Text& a, const Text& b) { return !(a == b); }
    friend bool operator!=(const Text& a, const std::wstring& b) { return !a.equals(b); }
    friend bool operator!=(const Text& a, const wchar_t* b) { return !a.equals(b); }
    friend bool operator!=(const std::wstring& a, const Text& b) { return !b.equals(a); }
    friend bool operator!=(const wchar_t* a, const Text& b) { return !b.equals(a); }

private:
    friend class AttributeSet;
    friend class Document;
    enum Kind : std::uint8_t { owned, cp1251_bytes, utf8_bytes };

    void assign(const wchar_t* text, std::size_t size);
    void release() noexcept {
        // Most loaded nodes have no text: no call to give back nothing.
        if (m_kind == owned && m_data)
            delete[] static_cast<const wchar_t*>(m_data);
        m_data = nullptr;
        m_size = 0;
        m_kind = owned;
        m_entities = false;
    }
    // Loaded bytes that outlive the text (entities decoded when they are widened).
    void view(const char* bytes, std::size_t size, bool utf8, bool entities);
    // Loaded bytes whose line breaks the parser would have normalised, widened at once.
    void normalized(std::string_view bytes, bool utf8, bool entities);
    // Takes whatever other holds, a view included; for moves inside the document.
    void take(Text& other) noexcept;
    std::string_view bytes() const { return {static_cast<const char*>(m_data), m_size}; }

    const void* m_data = nullptr; // owned: m_size wide characters; else m_size bytes
    std::uint32_t m_size = 0;
    Kind m_kind = owned;
    bool m_entities = false;
};

// A node's or an attribute's name in 8-bit text. A loaded name is a view into the file's bytes;
// a name a reader sets, and every copy or move of a name, holds bytes of its own, so it never
// depends on the document it came from. Compares as std::string compares.
class Name {
public:
    Name() noexcept = default;
    Name(const std::string& name) { assign(name); }
    Name(const char* name) { assign(name); }
    Name(std::string_view name) { assign(name); }
    Name(const Name& other) { assign(other.view()); }
    Name(Name&& other) { *this = std::move(other); }
    Name& operator=(const Name& other) {
        if (this != &other)
            assign(other.view());
        return *this;
    }
    Name& operator=(Name&& other) {
        if (other.m_owned)
            take(other);
        else if (this != &other)
            assign(other.view());
        return *this;
    }
    Name& operator=(const std::string& name) { return assign(name), *this; }
    Name& operator=(const char* name) { return assign(name), *this; }
    Name& operator=(std::string_view name) { return assign(name), *this; }
    ~Name() { release(); }

    bool empty() const noexcept { return m_size == 0; }
    std::size_t size() const noexcept { return m_size; }
    std::size_t length() const noexcept { return m_size; }
    const char* data() const noexcept { return m_data; }
    const char* begin() const noexcept { return m_data; }
    const char* end() const noexcept { return m_data + m_size; }
    std::string_view view() const noexcept { return {m_data, m_size}; }
    std::string str() const { return std::string(m_data, m_size); }
    operator std::string() const { return str(); }
    std::size_t find(char c, std::size_t from = 0) const { return view().find(c, from); }
    std::size_t find(std::string_view s, std::size_t from = 0) const {
        return view().find(s, from);
    }

    friend bool operator==(const Name& a, const Name& b) { return a.view() == b.view(); }
    friend bool operator==(const Name& a, const std::string& b) { return a.view() == b; }
    friend bool operator==(const Name& a, const char* b) { return a.view() == b; }
    friend bool operator==(const Name& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const std::string& a, const Name& b) { return b == a; }
    friend bool operator==(const char* a, const Name& b) { return b == a; }
    friend bool operator==(std::string_view a, const Name& b) { return b == a; }
    friend bool operator!=(const Name& a, const Name& b) { return !(a == b); }
    friend bool operator!=(const Name& a, const std::string& b) { return !(a == b); }
    friend bool operator!=(const Name& a, const char* b) { return !(a == b); }
    friend bool operator!=(const Name& a, std::string_view b) { return !(a == b); }
    friend bool operator!=(const std::string& a, const Name& b) { return !(b == a); }
    friend bool operator!=(const char* a, const Name& b) { return !(b == a); }
    friend bool operator!=(std::string_view a, const Name& b) { return !(b == a); }
    friend bool operator<(const Name& a, const Name& b) { return a.view() < b.view(); }
    friend bool operator<(const Name& a, const std::string& b) { return a.view() < b; }
    friend bool operator<(const std::string& a, const Name& b) {
        return std::string_view(a) < b.view();
    }
    friend std::string operator+(const Name& a, const std::string& b) { return a.str() + b; }
    friend std::string operator+(const Name& a, const char* b) { return a.str() + b; }
    friend std::string operator+(const std::string& a, const Name& b) {
        return a + std::string(b.view());
    }
    friend std::string operator+(const char* a, const Name& b) { return a + std::string(b.view()); }
    friend std::ostream& operator<<(std::ostream& out, const Name& n) { return out << n.view(); }

private:
    friend class AttributeSet;
    friend class Document;
    friend class NodeArena;

    void assign(std::string_view name);
    void release() noexcept {
        if (m_owned)
            delete[] m_data;
        m_data = nullptr;
        m_size = 0;
        m_owned = false;
    }
    // Loaded bytes that outlive the name.
    void view(std::string_view bytes) noexcept {
        release();
        m_data = bytes.data();
        m_size = static_cast<std::uint32_t>(bytes.size());
    }
    // Takes whatever other holds, a view included; for moves inside the document.
    void take(Name& other) noexcept {
        if (this == &other)
            return;
        release(); // leaves this empty, so that the swap leaves other empty
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_owned, other.m_owned);
    }

    const char* m_data = nullptr;
    std::uint32_t m_size = 0;
    bool m_owned = false;
};

struct Attribute {
    Attribute() = default;
    Attribute(Name n, Text v) : name(std::move(n)), value(std::move(v)) {}

    int as_int() const;     // leading digits of the value, 0 when there are none
    float as_float() const; // leading number of the value, 0 when there is none
    bool as_bool() const;   // exactly "true"

    Name name;
    Text value;
};

// Attributes are told apart and ordered by name only.
inline bool operator<(const Attribute& a, const Attribute& b) {
    return a.name < b.name;
}

// The attributes of one node, ordered and told apart by name as a std::set of them would be,
// held in one sorted block since a node has a handful (for a loaded node, a block inside the
// document's memory). A change moves the attributes after the changed place: pointers into the
// set last until its next change.
class AttributeSet {
public:
    using value_type = Attribute;
    using key_type = Attribute;
    using size_type = std::size_t;
    using const_iterator = const Attribute*;
    using iterator = const_iterator;
    using reference = const Attribute&;
    using const_reference = const Attribute&;

    AttributeSet() noexcept : m_capacity(0), m_lent(false), m_plain(false) {}
    AttributeSet(const AttributeSet& other);
    AttributeSet(AttributeSet&& other) : AttributeSet(static_cast<const AttributeSet&>(other)) {
        other.clear();
    }
    AttributeSet& operator=(const AttributeSet& other);
    AttributeSet& operator=(AttributeSet&& other);
    ~AttributeSet();

    iterator begin() const { return m_items; }
    iterator end() const { return m_items + m_size; }
    iterator cbegin() const { return begin(); }
    iterator cend() const { return end(); }
    bool empty() const { return m_size == 0; }
    size_type size() const { return m_size; }
    void clear();
    void reserve(size_type n);

    iterator lower_bound(std::string_view name) const {
        return std::lower_bound(begin(), end(), name, [](const Attribute& a, std::string_view n) {
            return a.name.view() < n;
        });
    }
    iterator lower_bound(const Attribute& a) const { return lower_bound(a.name.view()); }
    iterator find(std::string_view name) const {
        const iterator at = lower_bound(name);
        return at != end() && at->name == name ? at : end();
    }
    iterator find(const Attribute& a) const { return find(a.name.view()); }
    size_type count(const Attribute& a) const { return find(a) != end() ? 1 : 0; }

    // An attribute whose name is there already is not inserted.
    std::pair<iterator, bool> insert(Attribute a) {
        const iterator at = lower_bound(a.name.view());
        if (at != end() && at->name == a.name)
            return {at, false};
        return {insert_at(std::size_t(at - begin()), std::move(a)), true};
    }
    iterator insert(iterator hint, Attribute a) {
        // The hint is taken where it is the attribute's place, as std::set takes it.
        if ((hint == end() || a.name < hint->name) &&
            (hint == begin() || std::prev(hint)->name < a.name))
            return insert_at(std::size_t(hint - begin()), std::move(a));
        return insert(std::move(a)).first;
    }
    template <class... Args> std::pair<iterator, bool> emplace(Args&&... args) {
        return insert(Attribute(std::forward<Args>(args)...));
    }
    iterator erase(iterator at);
    size_type erase(const Attribute& a) {
        const iterator at = find(a);
        if (at == end())
            return 0;
        erase(at);
        return 1;
    }

private:
    friend class Document;
    iterator insert_at(std::size_t at, Attribute&& a);
    // Makes room for one more at the place, the items after it moved up by one.
    Attribute* open_gap(std::size_t at);
    void grow(std::size_t capacity);

    Attribute* m_items = nullptr;
    std::uint32_t m_size = 0;
    // Packed with the flags: a loaded node's set is as small as a pointer and two counts.
    std::uint32_t m_capacity : 30;
    std::uint32_t m_lent : 1; // the block belongs to the document's memory, not to the set
    // As loaded, names inline and values views: nothing to destroy. Readers cannot change an
    // attribute in place, and every change of the set clears it.
    std::uint32_t m_plain : 1;
};

struct Node;
using NodePtr = boost::shared_ptr<Node>;

// The children of a node, or the top-level nodes of a document, in document order. Each node
// comes out as a shared pointer that keeps it (and a loaded node's document memory) alive; a
// loaded list holds its document's own nodes without counting them, so that the document's
// memory does not keep itself alive.
class NodeList {
    using Items = std::vector<NodePtr>;

public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = NodePtr;
        using difference_type = std::ptrdiff_t;
        using pointer = const NodePtr*;
        using reference = NodePtr;

        struct Arrow {
            NodePtr node;
            const NodePtr* operator->() const { return &node; }
        };

        const_iterator() = default;
        NodePtr operator*() const { return m_list->share(*m_at); }
        Arrow operator->() const { return {**this}; }
        NodePtr operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() { return ++m_at, *this; }
        const_iterator operator++(int) { return {m_list, m_at++}; }
        const_iterator& operator--() { return --m_at, *this; }
        const_iterator operator--(int) { return {m_list, m_at--}; }
        const_iterator& operator+=(difference_type n) { return m_at += n, *this; }
        const_iterator& operator-=(difference_type n) { return m_at -= n, *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return a.m_at - b.m_at;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.m_at == b.m_at;
        }
        friend bool operator!=(const const_iterator& a, const const_iterator& b) {
            return a.m_at != b.m_at;
        }
        friend bool operator<(const const_iterator& a, const const_iterator& b) {
            return a.m_at < b.m_at;
        }

    private:
        friend class NodeList;
        const_iterator(const NodeList* list, Items::const_iterator at) : m_list(list), m_at(at) {}
        const NodeList* m_list = nullptr;
        Items::const_iterator m_at;
    };
    using iterator = const_iterator;
    using value_type = NodePtr;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = NodePtr;
    using const_reference = NodePtr;

    NodeList() noexcept = default;
    // A copy holds every node it lists.
    NodeList(const NodeList& other);
    NodeList(NodeList&& other) : NodeList(static_cast<const NodeList&>(other)) { other.clear(); }
    NodeList& operator=(const NodeList& other);
    NodeList& operator=(NodeList&& other);
    ~NodeList() = default;

    const_iterator begin() const { return {this, m_items.begin()}; }
    const_iterator end() const { return {this, m_items.end()}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    bool empty() const { return m_items.empty(); }
    size_type size() const { return m_items.size(); }
    NodePtr operator[](size_type i) const { return share(m_items[i]); }
    NodePtr at(size_type i) const { return share(m_items.at(i)); }
    NodePtr front() const { return share(m_items.front()); }
    NodePtr back() const { return share(m_items.back()); }
    // The first node of the name, or null.
    NodePtr first_named(std::string_view name) const;

    void reserve(size_type n) { m_items.reserve(n); }
    void clear() { m_items.clear(); }
    void push_back(const NodePtr& node) { m_items.push_back(keep(node)); }
    void pop_back() { m_items.pop_back(); }
    const_iterator insert(const_iterator at, const NodePtr& node) {
        return {this, m_items.insert(at.m_at, keep(node))};
    }
    const_iterator erase(const_iterator at) { return {this, m_items.erase(at.m_at)}; }
    const_iterator erase(const_iterator from, const_iterator to) {
        return {this, m_items.erase(from.m_at, to.m_at)};
    }

private:
    friend class Document;
    friend class NodeArena;
    // An item held without a count is a node of this list's own document memory.
    NodePtr share(const NodePtr& item) const {
        return m_arena && item.use_count() == 0 ? share_from_arena(item) : item;
    }
    NodePtr share_from_arena(const NodePtr& item) const;
    NodePtr keep(const NodePtr& node) const;

    Items m_items;
    NodeArena* m_arena = nullptr; // the document memory this list lives in
};

struct Node {
    const Attribute* find_attribute(std::string_view attribute_name) const;
    bool remove_attribute(std::string_view attribute_name);
    // Appends a new empty child and returns it.
    NodePtr add_child(const std::string& child_name);

    Name name;
    Text text;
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
    struct RawAttribute;
    struct AttributeOrder;
    // The document's own reader for the common forms of files; false, the tree partly built,
    // where the text holds anything else. The text is followed by a NUL byte and holds none.
    bool read_quickly(std::string_view text, bool utf8, NodeArena& arena);
    // The tree from the framework parser's raw elements.
    void read_parsed(Sexy::XMLParser& parser, bool utf8, NodeArena& arena);
    // The new node goes into pending where given, else at once into its parent's list. The
    // attributes take the last tag's order where given and its reader found the same names;
    // plain where none needs its name copied or its line breaks normalised.
    Node* start_node(NodeArena& arena, std::vector<Node*>& open, std::vector<Node*>* pending,
                     std::string_view name, std::vector<RawAttribute>& raw, std::size_t count,
                     bool utf8, AttributeOrder* last, bool plain);

    int m_encoding = windows_1251;
    std::string m_load_error;
    boost::shared_ptr<NodeArena> m_arena_holder; // the memory of the nodes last loaded
};

} // namespace tarvo::popcap::xml
