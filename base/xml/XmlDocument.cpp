#include "base/xml/XmlDocument.h"

#include "base/file/SafeSave.h"
#include "base/log/Log.h"
#include "base/util/CNumbers.h"
#include "base/util/Text.h"
#include "base/util/XmlEscape.h"
#include "platform/os/CodePage.h"
#include "platform/sexy/xml/XMLCharClasses.h"
#include "platform/sexy/xml/XMLParser.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvo::popcap::xml {

namespace {

// The framework's parser with the queries the document needs: whether the file began with the
// UTF-8 byte-order mark, and in which encoding its text reached the parse buffer.
class SexyXMLParser : public Sexy::XMLParser {
public:
    bool uses_utf8_reader() const { return mCharReader == READER_UTF8; }
    // UTF-16 files reach the parse buffer as UTF-8.
    bool widens_utf8() const { return mCharReader != READER_8BIT; }
};

std::vector<std::string> split(const std::string& path, bool skip_empty) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type slash = p.find('/', start);
        std::string piece = p.substr(start, slash == std::string::npos ? slash : slash - start);
        if (!piece.empty() || !skip_empty)
            pieces.push_back(std::move(piece));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return pieces;
}

class Writer {
public:
    explicit Writer(int encoding) : m_encoding(encoding) {}

    void text(const std::wstring& t) {
        m_out += m_encoding == Document::utf_8 ? os::wide_to_utf8(t) : to_narrow(t);
    }
    void raw(const std::string& s) { m_out += s; }
    // Names are 8-bit text; a UTF-8 file needs them in UTF-8 too, or they would not read back.
    std::string name(const std::string& n) const {
        return m_encoding == Document::utf_8 ? os::wide_to_utf8(widen(n)) : n;
    }
    void line_end() { m_out += "\r\n"; }
    void indent(int depth) { m_out.append(static_cast<std::size_t>(depth) * 2, ' '); }

    void node(const Node& n, int depth) {
        indent(depth);
        raw("<" + name(n.name));
        if (!n.attributes.empty()) {
            line_end();
            for (const Attribute& a : n.attributes) {
                indent(depth + 1);
                raw(name(a.name) + "=\"");
                text(escape_text(a.value.wide()));
                raw("\"");
                line_end();
            }
            indent(depth);
        }
        if (n.children.empty() && n.text.empty()) {
            raw("/>");
            return;
        }
        raw(">");
        for (const NodePtr& child : n.children) {
            if (child->name.empty())
                continue;
            line_end();
            node(*child, depth + 1);
        }
        if (!n.text.empty()) {
            line_end();
            indent(depth + 1);
            text(escape_text(n.text.wide()));
        }
        line_end();
        indent(depth);
        raw("</" + name(n.name) + ">");
    }

    std::string& result() { return m_out; }

private:
    int m_encoding;
    std::string m_out;
};

} // namespace

// The memory of a loaded document: the file's bytes its texts point into, and the nodes and
// attribute blocks, bumped out of large blocks and given back all at once.
class NodeArena {
public:
    NodeArena(std::shared_ptr<const std::string> bytes, std::size_t block)
        : m_bytes(std::move(bytes)), m_from(reinterpret_cast<std::uintptr_t>(m_bytes->data())),
          m_to(m_from + m_bytes->size()), m_block(block) {}
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;
    ~NodeArena() {
        for (const Block& b : m_blocks) {
            Node* nodes = reinterpret_cast<Node*>(b.base);
            for (std::size_t i = 0; i < b.nodes; ++i)
                nodes[i].~Node();
            ::operator delete(b.base);
        }
    }

    Node* make_node() {
        if (m_blocks.empty() || room() < sizeof(Node))
            add_block(sizeof(Node));
        Block& b = m_blocks.back();
        Node* n = new (b.base + b.nodes++ * sizeof(Node)) Node;
        n->children.m_arena = this;
        return n;
    }
    // Room for n attributes, not yet made.
    Attribute* attributes(std::size_t n) {
        const std::size_t size = n * sizeof(Attribute);
        if (m_blocks.empty() || room() < size)
            add_block(size);
        Block& b = m_blocks.back();
        b.back -= size;
        return reinterpret_cast<Attribute*>(b.base + b.back);
    }

    // Whether the bytes lie in the file's bytes, which live as long as the nodes.
    bool keeps(std::string_view bytes) const {
        const auto at = reinterpret_cast<std::uintptr_t>(bytes.data());
        return at >= m_from && at + bytes.size() <= m_to;
    }
    // A loaded name: a view where it is the file's bytes, else a copy.
    void set_name(Name& to, std::string_view name) const {
        if (keeps(name))
            to.view(name);
        else
            to.assign(name);
    }

    boost::weak_ptr<NodeArena> self;

private:
    // Nodes fill a block from its start, one after the other, so that destroying them walks
    // memory in order; attribute blocks fill it from its end.
    struct Block {
        char* base;
        std::size_t nodes; // made from the start
        std::size_t back;  // where the attributes begin
    };
    static_assert(sizeof(Node) % alignof(Attribute) == 0 && alignof(Node) <= alignof(Attribute) &&
                      sizeof(Attribute) % alignof(Attribute) == 0,
                  "nodes and attributes share blocks");

    std::size_t room() const {
        const Block& b = m_blocks.back();
        return b.back - b.nodes * sizeof(Node);
    }
    void add_block(std::size_t at_least) {
        const std::size_t size =
            std::max(m_block, at_least) / sizeof(Attribute) * sizeof(Attribute) + sizeof(Attribute);
        m_blocks.reserve(m_blocks.size() + 1);
        m_blocks.push_back({static_cast<char*>(::operator new(size)), 0, size});
    }

    std::shared_ptr<const std::string> m_bytes;
    std::uintptr_t m_from, m_to; // where the bytes lie, which nobody changes
    std::vector<Block> m_blocks;
    std::size_t m_block; // the size of a block
};

// Name.

void Name::assign(std::string_view name) {
    if (name.size() > UINT32_MAX)
        throw std::length_error("name too long");
    char* own = nullptr;
    if (!name.empty()) {
        own = new char[name.size()];
        std::memcpy(own, name.data(), name.size());
    }
    release();
    m_data = own;
    m_size = static_cast<std::uint32_t>(name.size());
    m_owned = own != nullptr;
}

// Text.

void Text::assign(const wchar_t* text, std::size_t size) {
    if (size > UINT32_MAX)
        throw std::length_error("text too long");
    wchar_t* own = size ? new wchar_t[size] : nullptr;
    std::copy(text, text + size, own);
    release();
    m_data = own;
    m_size = static_cast<std::uint32_t>(size);
}

void Text::view(const char* bytes, std::size_t size, bool utf8, bool entities) {
    release();
    if (size == 0)
        return;
    m_data = bytes;
    m_size = static_cast<std::uint32_t>(size);
    m_kind = utf8 ? utf8_bytes : cp1251_bytes;
    m_entities = entities;
}

void Text::take(Text& other) noexcept {
    if (this == &other)
        return;
    release();
    m_data = other.m_data;
    m_size = other.m_size;
    m_kind = other.m_kind;
    m_entities = other.m_entities;
    other.m_data = nullptr;
    other.m_size = 0;
    other.m_kind = owned;
    other.m_entities = false;
}

Text::Text(const Text& other) {
    *this = other;
}

Text::Text(Text&& other) {
    *this = std::move(other);
}

Text& Text::operator=(const Text& other) {
    if (this == &other)
        return *this;
    if (other.m_kind == owned) {
        assign(static_cast<const wchar_t*>(other.m_data), other.m_size);
    } else {
        const std::wstring wide = other.wide();
        assign(wide.data(), wide.size());
    }
    return *this;
}

Text& Text::operator=(Text&& other) {
    if (other.m_kind == owned)
        take(other);
    else
        *this = static_cast<const Text&>(other);
    return *this;
}

std::wstring Text::wide() const {
    if (m_kind == owned)
        return std::wstring(static_cast<const wchar_t*>(m_data), m_size);
    std::wstring out;
    if (Sexy::XMLWidenRaw(bytes(), m_kind == utf8_bytes, out) && m_entities)
        Sexy::XMLDecodeEntitiesInPlace(out);
    return out;
}

namespace {

// Bytes that read the same in windows-1251 and as their wide text: no entity to decode, and in a
// UTF-8 file only ASCII (every windows-1251 byte maps to a character and back).
bool reads_as_bytes(std::string_view bytes, bool utf8, bool entities) {
    unsigned char high = 0, amp = 0;
    for (const char c : bytes) {
        high |= static_cast<unsigned char>(c);
        amp |= c == '&';
    }
    return !(entities && amp) && !(utf8 && (high & 0x80));
}

} // namespace

std::string Text::narrow() const {
    if (m_kind != owned && reads_as_bytes(bytes(), m_kind == utf8_bytes, m_entities))
        return std::string(bytes());
    return to_narrow(wide());
}

bool Text::equals(std::wstring_view other) const {
    if (m_kind == owned)
        return std::wstring_view(static_cast<const wchar_t*>(m_data), m_size) == other;
    const std::string_view raw = bytes();
    if (reads_as_bytes(raw, m_kind == utf8_bytes, m_entities)) {
        if (raw.size() != other.size())
            return false;
        for (std::size_t i = 0; i < raw.size(); ++i)
            if (os::cp1251_to_unicode(static_cast<unsigned char>(raw[i])) !=
                static_cast<char32_t>(other[i]))
                return false;
        return true;
    }
    return wide() == other;
}

// AttributeSet.

AttributeSet::AttributeSet(const AttributeSet& other) : AttributeSet() {
    *this = other;
}

AttributeSet& AttributeSet::operator=(const AttributeSet& other) {
    if (this == &other)
        return *this;
    clear();
    reserve(other.size());
    for (const Attribute& a : other)
        new (m_items + m_size++) Attribute(a);
    return *this;
}

AttributeSet& AttributeSet::operator=(AttributeSet&& other) {
    if (this != &other) {
        *this = static_cast<const AttributeSet&>(other);
        other.clear();
    }
    return *this;
}

AttributeSet::~AttributeSet() {
    clear();
    if (!m_lent && m_items)
        ::operator delete(m_items);
}

void AttributeSet::clear() {
    if (!m_plain)
        for (std::uint32_t i = 0; i < m_size; ++i)
            m_items[i].~Attribute();
    m_size = 0;
    m_plain = false;
}

void AttributeSet::reserve(size_type n) {
    if (n > m_capacity)
        grow(n);
}

void AttributeSet::grow(std::size_t capacity) {
    if (capacity >= std::size_t(1) << 30)
        throw std::length_error("too many attributes");
    Attribute* items = static_cast<Attribute*>(::operator new(capacity * sizeof(Attribute)));
    for (std::uint32_t i = 0; i < m_size; ++i) {
        Attribute* to = new (items + i) Attribute();
        to->name.take(m_items[i].name); // the same node's names and texts: views stay views
        to->value.take(m_items[i].value);
        m_items[i].~Attribute();
    }
    if (!m_lent)
        ::operator delete(m_items);
    m_items = items;
    m_capacity = static_cast<std::uint32_t>(capacity);
    m_lent = false;
}

Attribute* AttributeSet::open_gap(std::size_t at) {
    m_plain = false;
    if (m_size == m_capacity)
        grow(std::max<std::size_t>(4, std::size_t(m_capacity) * 2));
    for (std::size_t i = m_size; i > at; --i) {
        Attribute* to = new (m_items + i) Attribute();
        to->name.take(m_items[i - 1].name);
        to->value.take(m_items[i - 1].value);
        m_items[i - 1].~Attribute();
    }
    ++m_size;
    return m_items + at;
}

AttributeSet::iterator AttributeSet::insert_at(std::size_t at, Attribute&& a) {
    return new (open_gap(at)) Attribute(std::move(a));
}

AttributeSet::iterator AttributeSet::erase(iterator at) {
    m_plain = false;
    const std::size_t from = std::size_t(at - begin());
    Attribute* items = m_items;
    for (std::size_t i = from; i + 1 < m_size; ++i) {
        items[i].name.take(items[i + 1].name);
        items[i].value.take(items[i + 1].value);
    }
    items[--m_size].~Attribute();
    return begin() + from;
}

// NodeList.

NodeList::NodeList(const NodeList& other) {
    m_items.reserve(other.size());
    for (const NodePtr& item : other.m_items)
        m_items.push_back(other.share(item));
}

NodeList& NodeList::operator=(const NodeList& other) {
    if (this == &other)
        return *this;
    Items items;
    items.reserve(other.size());
    for (const NodePtr& item : other.m_items)
        items.push_back(keep(other.share(item)));
    m_items.swap(items);
    return *this;
}

NodeList& NodeList::operator=(NodeList&& other) {
    if (this != &other) {
        *this = static_cast<const NodeList&>(other);
        other.clear();
    }
    return *this;
}

NodePtr NodeList::share_from_arena(const NodePtr& item) const {
    // A list is only reached through a node someone holds, so the memory is still owned.
    const boost::shared_ptr<NodeArena> arena = m_arena->self.lock();
    return arena ? NodePtr(arena, item.get()) : item;
}

NodePtr NodeList::keep(const NodePtr& node) const {
    if (m_arena && node && !node.owner_before(m_arena->self) && !m_arena->self.owner_before(node))
        return NodePtr(NodePtr(), node.get());
    return node;
}

NodePtr NodeList::first_named(std::string_view name) const {
    for (const NodePtr& item : m_items)
        if (item->name == name)
            return share(item);
    return NodePtr();
}

// Attribute and Node.

int Attribute::as_int() const {
    return c_wtoi(value.wide().c_str());
}

float Attribute::as_float() const {
    return narrow_to_float(c_wtof(value.wide().c_str()));
}

bool Attribute::as_bool() const {
    return value == L"true";
}

const Attribute* Node::find_attribute(std::string_view attribute_name) const {
    auto it = attributes.find(attribute_name);
    return it == attributes.end() ? nullptr : &*it;
}

bool Node::remove_attribute(std::string_view attribute_name) {
    auto it = attributes.find(attribute_name);
    if (it == attributes.end())
        return false;
    attributes.erase(it);
    return true;
}

NodePtr Node::add_child(const std::string& child_name) {
    NodePtr child(new Node);
    child->name = child_name;
    children.push_back(child);
    return child;
}

// Document.

Document::Document(const std::string& path) {
    if (!path.empty())
        load(path);
}

Document::~Document() = default;

namespace {

using Sexy::xml_chars::after_value;
using Sexy::xml_chars::is;
using Sexy::xml_chars::tag_end;

bool is_space(char c) {
    return is(c, Sexy::xml_chars::space);
}

bool starts_name(char c) {
    return is(c, Sexy::xml_chars::name_start);
}

bool in_name(char c) {
    return is(c, Sexy::xml_chars::name_char);
}

// Names are a few bytes: compared inline rather than through a library call.
bool same_bytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

bool bytes_before(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    return a.size() < b.size();
}

const char* find_byte(const char* from, const char* end, char c) {
#if defined(__SSE2__)
    // Most searches end within a few bytes: sixteen at a time, and only whole steps before the
    // end, so that nothing past it is read; long runs go to the library.
    const __m128i want = _mm_set1_epi8(c);
    for (int i = 0; i < 4 && end - from >= 16; ++i, from += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        if (const int hits = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, want)))
            return from + __builtin_ctz(static_cast<unsigned>(hits));
    }
    if (end - from >= 16)
        return static_cast<const char*>(std::memchr(from, c, std::size_t(end - from)));
    for (; from != end; ++from)
        if (*from == c)
            return from;
    return nullptr;
#else
    // Most searches end within a few bytes.
    for (int i = 0; i < 16 && from != end; ++i, ++from)
        if (*from == c)
            return from;
    return from == end ? nullptr
                       : static_cast<const char*>(std::memchr(from, c, std::size_t(end - from)));
#endif
}

// The end of a name from q on, q holding a byte that starts one; high is made nonzero where the
// name has bytes from 0x80. The NUL after the text ends the loop.
const char* name_end(const char* q, unsigned& high) {
    unsigned bits = 0;
    while (in_name(*q))
        bits |= static_cast<unsigned char>(*q++);
    high |= bits & 0x80u;
    return q;
}

// Whether the text at q holds the given name, and no longer one; the name lies in the same
// text before q, so eight bytes from q are eight from it too.
bool name_at(const char* q, const char* end, std::string_view name) {
    const std::size_t n = name.size();
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (n - 1 < 8 && end - q >= 8) {
        std::uint64_t x, y;
        std::memcpy(&x, q, 8);
        std::memcpy(&y, name.data(), 8);
        // The name's bytes are the low ones.
        return ((x ^ y) & (~std::uint64_t(0) >> (64 - 8 * n))) == 0 && !in_name(q[n]);
    }
#endif
    return n != 0 && std::size_t(end - q) >= n && same_bytes({q, n}, name) && !in_name(q[n]);
}

// Whether two names in the file's bytes are the same: eight bytes at once where the text holds
// them past both names' starts.
bool same_name(std::string_view a, std::string_view b, const char* end) {
    if (a.size() != b.size())
        return false;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    if (a.size() - 1 < 8 && end - a.data() >= 8 && end - b.data() >= 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data(), 8);
        std::memcpy(&y, b.data(), 8);
        // The names' bytes are the low ones.
        return ((x ^ y) & (~std::uint64_t(0) >> (64 - 8 * a.size()))) == 0;
    }
#else
    (void)end;
#endif
    return same_bytes(a, b);
}

// Names are 8-bit text: ASCII as it stands, the rest through wide text.
std::string_view name_bytes(std::string_view raw, bool utf8, std::string& storage) {
    unsigned char high = 0;
    for (const char c : raw)
        high |= static_cast<unsigned char>(c);
    if (!(high & 0x80))
        return raw;
    std::wstring wide;
    Sexy::XMLWidenRaw(raw, utf8, wide);
    storage = to_narrow(wide);
    return storage;
}

} // namespace

// A start tag's attribute before it is placed: its name in 8-bit text and its raw value.
struct Document::RawAttribute {
    std::string_view name() const { return converted ? std::string_view(storage) : raw_name; }

    std::string_view raw_name;
    std::string storage; // the name in 8-bit text when it was not ASCII
    bool converted = false;
    bool copy_name = false; // the node needs a copy: converted, or not in the file's bytes
    std::string_view value;
    bool line_breaks = false; // carriage returns to normalise as the parser would

    void set_name(std::string_view raw, bool utf8) {
        raw_name = raw;
        converted = name_bytes(raw, utf8, storage).data() == storage.data();
    }
};

// The order in which the last start tag's attributes went into its set, by their names in
// document order: a run of like elements names the same attributes in the same order, and
// takes that order without sorting again. The names are views into the file's bytes.
struct Document::AttributeOrder {
    std::vector<std::string_view> names;
    std::vector<std::uint32_t> order;
    std::size_t kept = 0; // 0 when there is none to take
    bool matched = false; // whether the tag read last has these names, as its reader found
};

Node* Document::start_node(NodeArena& arena, std::vector<Node*>& open, std::vector<Node*>* pending,
                           std::string_view name, std::vector<RawAttribute>& raw, std::size_t count,
                           bool utf8, AttributeOrder* last, bool plain) {
    Node* n = arena.make_node();
    arena.set_name(n->name, name);
    if (count) {
        // Sorted by name, document order among equals, of which the first counts.
        std::uint32_t order_storage[16];
        std::vector<std::uint32_t> order_heap;
        std::uint32_t* order = order_storage;
        std::size_t kept = 0;
        if (last && last->matched) {
            order = last->order.data();
            kept = last->kept;
        } else {
            if (count > 16) {
                order_heap.resize(count);
                order = order_heap.data();
            }
            for (std::size_t i = 0; i < count; ++i) {
                const std::string_view key = raw[i].name();
                std::size_t at = kept;
                while (at > 0 && bytes_before(key, raw[order[at - 1]].name()))
                    --at;
                if (at > 0 && same_bytes(raw[order[at - 1]].name(), key))
                    continue;
                std::copy_backward(order + at, order + kept, order + kept + 1);
                order[at] = static_cast<std::uint32_t>(i);
                ++kept;
            }
            if (last) {
                last->kept = kept;
                last->names.resize(count);
                for (std::size_t i = 0; i < count; ++i) {
                    last->names[i] = raw[i].raw_name;
                    if (raw[i].converted) // its raw bytes are not the name the node gets
                        last->kept = 0;
                }
                last->order.assign(order, order + kept);
            }
        }
        AttributeSet& set = n->attributes;
        if (kept >= std::size_t(1) << 30)
            throw std::length_error("too many attributes");
        set.m_items = arena.attributes(kept);
        set.m_capacity = static_cast<std::uint32_t>(kept);
        set.m_lent = true;
        if (plain) {
            // Views only: nothing here can throw, and the fields are written once.
            Attribute* a = set.m_items;
            for (std::size_t k = 0; k < kept; ++k, ++a) {
                const RawAttribute& r = raw[order[k]];
                Attribute* made = new (a) Attribute();
                made->name.m_data = r.raw_name.data();
                made->name.m_size = static_cast<std::uint32_t>(r.raw_name.size());
                if (!r.value.empty()) {
                    made->value.m_data = r.value.data();
                    made->value.m_size = static_cast<std::uint32_t>(r.value.size());
                    made->value.m_kind = utf8 ? Text::utf8_bytes : Text::cp1251_bytes;
                    made->value.m_entities = true;
                }
            }
            set.m_size = static_cast<std::uint32_t>(kept);
        } else {
            for (std::size_t k = 0; k < kept; ++k) {
                const RawAttribute& r = raw[order[k]];
                Attribute* a = new (set.m_items + k) Attribute();
                ++set.m_size;
                if (r.copy_name)
                    a->name.assign(r.name());
                else
                    a->name.view(r.raw_name);
                if (r.line_breaks)
                    a->value.normalized(r.value, utf8, true);
                else
                    a->value.view(r.value.data(), r.value.size(), utf8, true);
            }
        }
        set.m_plain = plain;
    }
    if (pending)
        pending->push_back(n);
    else
        (open.empty() ? m_items : open.back()->children.m_items).emplace_back(NodePtr(), n);
    open.push_back(n);
    return n;
}

void Text::normalized(std::string_view bytes, bool utf8, bool entities) {
    // Line breaks as the parser gives them: CR LF and a lone CR become LF.
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            text += bytes[i];
            continue;
        }
        text += '\n';
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    Text raw;
    raw.view(text.data(), text.size(), utf8, entities);
    const std::wstring wide = raw.wide();
    assign(wide.data(), wide.size());
}

bool Document::read_quickly(std::string_view text, bool utf8, NodeArena& arena) {
    const char* p = text.data();
    const char* const end = p + text.size();
    std::vector<Node*> open;
    std::vector<std::string_view> open_names; // as written, for the end tags
    // The children read so far of every open element (and the top-level nodes), each one's
    // after the place first_child holds for it: a list is filled once, at its end tag, in
    // place of growing with every child.
    std::vector<Node*> pending;
    std::vector<std::size_t> first_child;
    const auto place_children = [&](std::vector<NodePtr>& items, std::size_t from) {
        items.reserve(items.size() + (pending.size() - from));
        for (std::size_t i = from; i < pending.size(); ++i)
            items.emplace_back(NodePtr(), pending[i]);
        pending.resize(from);
    };
    std::vector<RawAttribute> raw;
    AttributeOrder last_order;
    std::string name_storage;
    bool any_element = false;
    // The scans work on local copies of the position: a byte written elsewhere could be
    // the position itself as far as the compiler knows. The NUL after the text is neither
    // white space nor a name's byte, so they stop there without testing for the end.
    const auto skip_space = [&] {
        const char* q = p;
        while (is_space(*q))
            ++q;
        p = q;
    };
    // Whether the name read last has bytes from 0x80, which make it no ASCII.
    unsigned char high = 0;
    const auto read_name = [&]() -> std::string_view {
        const char* const from = p;
        if (!starts_name(*p)) {
            high = 0;
            return {};
        }
        unsigned bits = 0;
        const char* const q = name_end(p, bits);
        high = static_cast<unsigned char>(bits);
        p = q;
        return {from, std::size_t(q - from)};
    };
    // Carriage returns, which the parser turns into line feeds, are looked for only in files
    // that have them.
    const bool any_cr = text.find('\r') != std::string_view::npos;
    const auto find = [&](const char* from, std::string_view what) -> const char* {
        const std::string_view rest(from, std::size_t(end - from));
        const std::size_t at = rest.find(what);
        return at == std::string_view::npos ? nullptr : from + at;
    };
    // Attributes up to the tag's end (">" or "/>", or "?>" of a declaration); false where
    // they do not have the plain form.
    std::size_t count = 0;
    bool plain_tag = true; // no name to copy, no line breaks to normalise
    const auto read_attributes = [&](const char* stop) -> bool {
        // On a local position, which the stores into raw cannot be as far as the compiler
        // knows; the NUL after the text stops every test below that is not for the end.
        const char* q = p;
        std::size_t n = 0;
        bool plain_form = false;
        bool special = false; // a name to copy or line breaks to normalise
        // The vectors' blocks as locals, which no store below can change.
        const std::string_view* const expected = last_order.names.data();
        const std::size_t expected_count = last_order.names.size();
        bool as_last = last_order.kept != 0;
        RawAttribute* slots = raw.data();
        std::size_t slot_count = raw.size();
        for (;;) {
            const char* before = q;
            while (is_space(*q))
                ++q;
            if (is(*q, tag_end) || q == stop) { // the NUL is the end: the text holds none
                plain_form = true;
                break;
            }
            if (q == before || !starts_name(*q)) // attributes are set apart by white space
                break;
            // A run of like elements names the last tag's attributes again, in its order:
            // each is matched whole while that lasts.
            const char* const name_from = q;
            unsigned bits = 0;
            if (as_last && n < expected_count && name_at(q, end, expected[n]))
                q += expected[n].size();
            else
                as_last = false, q = name_end(q, bits);
            const std::string_view name(name_from, std::size_t(q - name_from));
            while (is_space(*q))
                ++q;
            if (*q != '=')
                break;
            ++q;
            while (is_space(*q))
                ++q;
            if (*q != '"' && *q != '\'')
                break;
            const char quote = *q++;
            const char* close = find_byte(q, end, quote);
            if (!close || (stop && close > stop))
                break;
            if (n == slot_count) {
                raw.emplace_back();
                slots = raw.data();
                slot_count = raw.size();
            }
            RawAttribute& r = slots[n++];
            r.value = std::string_view(q, std::size_t(close - q));
            r.line_breaks = any_cr && r.value.find('\r') != std::string_view::npos;
            special |= r.line_breaks;
            if (bits) {
                r.set_name(name, utf8);
                r.copy_name = r.converted;
                special |= r.copy_name;
            } else {
                r.raw_name = name;
                r.converted = false;
                r.copy_name = false;
            }
            q = close + 1;
            if (!is(*q, after_value))
                break;
        }
        p = q;
        count = n;
        last_order.matched = as_last && n == expected_count;
        plain_tag = !special;
        return plain_form;
    };

    while (p != end) {
        if (*p != '<') {
            // Mostly the white space between two tags, which no node keeps.
            const char* q = p;
            while (is_space(*q))
                ++q;
            if (*q == '<') {
                p = q;
                continue;
            }
            const char* lt = find_byte(q, end, '<');
            if (!lt)
                lt = end;
            if (!open.empty()) {
                const char* const from = q;
                const char* to = lt;
                while (to != from && is_space(to[-1]))
                    --to;
                if (from != to) {
                    const std::string_view piece(from, std::size_t(to - from));
                    if (any_cr && piece.find('\r') != std::string_view::npos)
                        open.back()->text.normalized(piece, utf8, true);
                    else
                        open.back()->text.view(piece.data(), piece.size(), utf8, true);
                }
            }
            p = lt; // text outside every element is dropped
            continue;
        }
        ++p;
        if (p == end)
            return false;
        if (*p == '/') {
            ++p;
            const std::string_view n = read_name();
            skip_space();
            if (open.empty() || !same_name(n, open_names.back(), end) || p == end || *p != '>')
                return false;
            ++p;
            place_children(open.back()->children.m_items, first_child.back());
            first_child.pop_back();
            open.pop_back();
            open_names.pop_back();
            continue;
        }
        if (*p == '!') {
            if (std::size_t(end - p) < 3 || p[1] != '-' || p[2] != '-')
                return false; // CDATA and DOCTYPE are the parser's
            const char* close = find(p + 3, "-->");
            if (!close)
                return false;
            p = close + 3;
            continue;
        }
        if (*p == '?') {
            ++p;
            const std::string_view target = read_name();
            if (target.empty() || p == end)
                return false;
            const char* close = find(p, "?>");
            if (!close)
                return false;
            const bool declaration = target.size() == 3 && (target[0] | ' ') == 'x' &&
                                     (target[1] | ' ') == 'm' && (target[2] | ' ') == 'l';
            if (declaration) {
                // Only before or between the top-level elements, holding attributes only.
                if (!open.empty() || !read_attributes(close) || p != close)
                    return false;
            } else if (p != close && !is_space(*p)) {
                return false;
            }
            p = close + 2;
            continue;
        }
        const std::string_view n = read_name();
        const bool name_high = high != 0;
        if (n.empty() || open.size() >= 1000) // deeper nesting is the parser's error
            return false;
        if (!read_attributes(nullptr) || p == end || *p == '?')
            return false;
        bool empty = false;
        if (*p == '/') {
            if (++p == end || *p != '>')
                return false;
            empty = true;
        }
        ++p;
        const std::string_view node_name = name_high ? name_bytes(n, utf8, name_storage) : n;
        start_node(arena, open, &pending, node_name, raw, count, utf8, &last_order, plain_tag);
        any_element = true;
        if (empty) {
            open.pop_back();
        } else {
            open_names.push_back(n);
            first_child.push_back(pending.size());
        }
    }
    if (!open.empty() || !any_element)
        return false;
    place_children(m_items, 0);
    return true;
}

void Document::read_parsed(Sexy::XMLParser& parser, bool utf8, NodeArena& arena) {
    std::vector<Node*> open;
    Sexy::XMLRawElement e;
    std::vector<RawAttribute> raw;
    std::string name_storage;
    while (parser.NextRawElement(&e)) {
        switch (e.mType) {
        case Sexy::XMLElement::TYPE_START: {
            if (raw.size() < e.mAttributes.size())
                raw.resize(e.mAttributes.size());
            std::size_t count = 0;
            bool plain = true;
            for (const auto& a : e.mAttributes) {
                RawAttribute& r = raw[count++];
                r.set_name(a.first, utf8);
                r.copy_name = r.converted || !arena.keeps(r.raw_name);
                plain = plain && !r.copy_name;
                r.value = a.second;
                r.line_breaks = false; // the parser has normalised them
            }
            start_node(arena, open, nullptr, name_bytes(e.mName, utf8, name_storage), raw, count,
                       utf8, nullptr, plain);
            break;
        }
        case Sexy::XMLElement::TYPE_END:
            if (!open.empty())
                open.pop_back();
            break;
        case Sexy::XMLElement::TYPE_TEXT:
            if (!open.empty())
                open.back()->text.view(e.mText, e.mTextSize, utf8, e.mTextEntities);
            break;
        default:
            break;
        }
    }
}

bool Document::load(const std::string& path) {
    clear();
    m_arena = nullptr;
    m_arena_holder.reset();
    m_encoding = windows_1251;
    m_load_error.clear();
    if (path.empty())
        return false;
    std::string file = path;
    std::replace(file.begin(), file.end(), '/', '\\');

    SexyXMLParser parser;
    if (!parser.OpenFileUnparsed(file))
        return false;
    m_encoding = parser.uses_utf8_reader() ? utf_8 : windows_1251;
    const bool utf8 = parser.widens_utf8();

    const auto fresh_arena = [&] {
        clear();
        // The nodes take about three times the file's size; untouched room costs nothing.
        const std::size_t block =
            std::clamp<std::size_t>(parser.UnparsedText().size() * 4, 4096, std::size_t(64) << 20);
        const boost::shared_ptr<NodeArena> arena =
            boost::make_shared<NodeArena>(parser.GetBuffer(), block);
        arena->self = arena;
        m_arena_holder = arena;
        m_arena = arena.get();
        return arena.get();
    };
    // Values and texts stay where the file has them. Files of the common forms are read in
    // one pass; anything else (CDATA, a document type, a syntax error) goes through the
    // parser, which reads it as every other reader of such files does.
    if (read_quickly(parser.UnparsedText(), utf8, *fresh_arena()))
        return true;
    NodeArena* arena = fresh_arena();
    parser.ParseOpened();
    read_parsed(parser, utf8, *arena);
    if (parser.HasFailed()) {
        m_load_error = parser.GetErrorText();
        log_warning_channel.record() << m_load_error << std::endl;
    }
    return true;
}

bool Document::save(const std::string& path) const {
    Writer w(m_encoding);
    if (m_encoding == utf_8)
        w.raw("\xEF\xBB\xBF");
    w.raw(std::string("<?xml version=\"1.0\" encoding=\"") +
          (m_encoding == utf_8 ? "utf-8" : "windows-1251") + "\"?>");
    w.line_end();
    w.line_end();
    for (const NodePtr& n : *this)
        if (!n->name.empty())
            w.node(*n, 0);
    return save_file_safely(path, w.result());
}

NodePtr Document::find_node(const std::string& path) const {
    const NodeList* level = this;
    NodePtr found;
    for (const std::string& piece : split(path, false)) {
        found = level->first_named(piece);
        if (!found)
            return NodePtr();
        level = &found->children;
    }
    return found;
}

NodePtr Document::create_node(const std::string& path) {
    const std::vector<std::string> pieces = split(path, true);
    NodeList* level = this;
    NodePtr node;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        node = i + 1 < pieces.size() ? level->first_named(pieces[i]) : NodePtr();
        if (!node) {
            node.reset(new Node);
            node->name = pieces[i];
            level->push_back(node);
        }
        level = &node->children;
    }
    return node;
}

bool Document::try_attribute(const std::string& path, const std::string& attribute_name,
                             std::wstring& value) const {
    NodePtr node = find_node(path);
    if (!node)
        return false;
    const Attribute* a = node->find_attribute(attribute_name);
    if (!a)
        return false;
    value = a->value.wide();
    return true;
}

NodePtr Document::set_attribute(const std::string& path, const std::string& attribute_name,
                                const std::wstring& value) {
    NodePtr node = find_node(path);
    if (!node)
        node = create_node(path);
    if (node)
        node->attributes.insert(Attribute(attribute_name, value));
    return node;
}

void Document::remove_attribute(const std::string& path, const std::string& attribute_name) {
    if (NodePtr node = find_node(path))
        node->remove_attribute(attribute_name);
}

} // namespace tarvo::popcap::xml
