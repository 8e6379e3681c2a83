#include "platform/sexy/xml/XMLParser.h"

#include "platform/os/CodePage.h"
#include "platform/sexy/pak/PakInterface.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <unordered_set>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Sexy {

namespace {

// Raw text is kept as it stands (entities are ours to decode, line breaks in attribute values
// survive); text pieces are trimmed and whitespace-only pieces dropped.
constexpr unsigned parse_flags = pugi::parse_cdata | pugi::parse_comments | pugi::parse_pi |
                                 pugi::parse_declaration | pugi::parse_eol |
                                 pugi::parse_trim_pcdata;

// Deeper nesting than any real file has; readers that recurse stay within their stack.
constexpr std::size_t max_depth = 1000;

struct Entity {
    const wchar_t* name;
    wchar_t value;
};

constexpr Entity entities[] = {
    {L"amp", L'&'},   {L"lt", L'<'},      {L"gt", L'>'},  {L"quot", L'"'},
    {L"apos", L'\''}, {L"nbsp", L'\xA0'}, {L"cr", L'\n'},
};

} // namespace

namespace {

inline wchar_t wide_char(char c) {
    return static_cast<wchar_t>(static_cast<unsigned char>(c));
}
inline wchar_t wide_char(wchar_t c) {
    return c;
}

// Whether the n characters at text spell name.
template <class C> bool spells(const C* text, std::size_t n, const wchar_t* name) {
    std::size_t i = 0;
    for (; i < n; ++i)
        if (name[i] == 0 || wide_char(text[i]) != name[i])
            return false;
    return name[i] == 0;
}

// Decodes the n characters at in into out, which may be in itself (every entity is longer than
// its character, so the text only shrinks); answers the decoded length. Bytes are widened one
// to one, so they must be ASCII.
template <class C> std::size_t decode_into(const C* in, std::size_t n, wchar_t* out) {
    std::size_t o = 0, pos = 0;
    while (pos < n) {
        if (in[pos] != C('&')) {
            out[o++] = wide_char(in[pos++]);
            continue;
        }
        std::size_t semi = pos + 1;
        while (semi < n && in[semi] != C(';'))
            ++semi;
        if (semi == n)
            break;              // no entity can follow: the rest is plain text
        wchar_t decoded = L'&'; // an unknown entity leaves only its ampersand
        for (const Entity& e : entities)
            if (spells(in + pos + 1, semi - pos - 1, e.name)) {
                decoded = e.value;
                break;
            }
        out[o++] = decoded;
        pos = semi + 1;
    }
    for (; pos < n; ++pos)
        out[o++] = wide_char(in[pos]);
    return o;
}

void decode_entities(std::wstring& text) {
    const std::size_t amp = text.find(L'&');
    if (amp == std::wstring::npos)
        return;
    text.resize(amp + decode_into(text.data() + amp, text.size() - amp, text.data() + amp));
}

} // namespace

std::wstring XMLDecodeEntities(const std::wstring& text) {
    std::wstring out = text;
    decode_entities(out);
    return out;
}

void XMLDecodeEntitiesInPlace(std::wstring& text) {
    decode_entities(text);
}

namespace {

// What a scan of raw bytes found: their count, and whether any is a high byte or an ampersand.
struct RawScan {
    std::size_t size = 0;
    bool high = false, amp = false;
};

#if defined(__SSE2__)
// Bit i set where byte i of the 16 at p is c.
inline unsigned match16(__m128i bytes, char c) {
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c))));
}
#endif

// The NUL-terminated bytes at text, read 16 at a time while they lie inside [begin, end) (end
// the byte after the buffer's terminator), so the scan never reads outside that buffer.
RawScan scan_terminated(const char* text, const char* begin, const char* end) {
    RawScan r;
    std::size_t i = 0;
#if defined(__SSE2__)
    unsigned high = 0, amp = 0;
    const auto at = reinterpret_cast<std::uintptr_t>(text);
    // Pointers outside the buffer (a static "" for an empty value) are read byte by byte.
    if (at >= reinterpret_cast<std::uintptr_t>(begin) && at < reinterpret_cast<std::uintptr_t>(end))
        for (; end - text >= std::ptrdiff_t(i + 16); i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            const unsigned zero = match16(v, 0);
            // Only the bytes before the terminator count.
            const unsigned keep = zero ? (zero & (0u - zero)) - 1 : 0xFFFFu;
            high |= unsigned(_mm_movemask_epi8(v)) & keep;
            amp |= match16(v, '&') & keep;
            if (zero) {
                r.size = i + unsigned(__builtin_ctz(zero));
                r.high = high != 0;
                r.amp = amp != 0;
                return r;
            }
        }
    r.high = high != 0;
    r.amp = amp != 0;
#endif
    for (;; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0)
            break;
        r.high |= c >= 0x80;
        r.amp |= c == '&';
    }
    r.size = i;
    return r;
}

// Widens n ASCII bytes one to one into to and, when it is set, into also.
void widen_ascii(const char* from, std::size_t n, wchar_t* to, wchar_t* also = nullptr) {
    std::size_t i = 0;
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4, "wide characters are 32 bits here");
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
        const __m128i w[4] = {_mm_unpacklo_epi16(lo, zero), _mm_unpackhi_epi16(lo, zero),
                              _mm_unpacklo_epi16(hi, zero), _mm_unpackhi_epi16(hi, zero)};
        for (int k = 0; k < 4; ++k)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i) + k, w[k]);
        if (also)
            for (int k = 0; k < 4; ++k)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(also + i) + k, w[k]);
    }
#endif
    // Names and values are mostly shorter than a step: plain copies, one character each.
    if (also)
        for (; i < n; ++i)
            to[i] = also[i] = static_cast<wchar_t>(static_cast<unsigned char>(from[i]));
    else
        for (; i < n; ++i)
            to[i] = static_cast<wchar_t>(static_cast<unsigned char>(from[i]));
}

// The n bytes at text.
RawScan scan_sized(const char* text, std::size_t n) {
    unsigned char high = 0, amp = 0; // or-ed up, so that the compiler vectorises the loop
    for (std::size_t i = 0; i < n; ++i) {
        high |= static_cast<unsigned char>(text[i]);
        amp |= text[i] == '&';
    }
    RawScan r;
    r.size = n;
    r.high = (high & 0x80) != 0;
    r.amp = amp != 0;
    return r;
}

// Widens scanned bytes into out, reusing its storage, their entities decoded when decode is
// set (through scratch); the rare text with high bytes goes through the code page. Answers
// whether the bytes hold an ampersand.
bool widen_scanned(const char* raw, const RawScan& scan, bool utf8, bool decode,
                   std::vector<wchar_t>& scratch, std::wstring& out) {
    if (scan.high) {
        const std::string_view text(raw, scan.size);
        out = utf8 ? tarvo::os::utf8_to_wide(text) : tarvo::os::cp1251_to_wide(text);
        if (decode && scan.amp)
            decode_entities(out);
    } else if (decode && scan.amp) {
        // Decoded aside first: out grows only to its final length, never to the raw one and
        // back, which would refill the difference on every like value of a run.
        if (scratch.size() < scan.size)
            scratch.resize(scan.size);
        const std::size_t n = decode_into(raw, scan.size, scratch.data());
        out.resize(n);
        std::memcpy(out.data(), scratch.data(), n * sizeof(wchar_t));
    } else {
        out.resize(scan.size);
        widen_ascii(raw, scan.size, out.data());
    }
    return scan.amp;
}

// to = from without the generic wide copy's detours; to keeps its storage when it is enough.
void copy_wide(const std::wstring& from, std::wstring& to) {
    to.resize(from.size());
    std::memcpy(to.data(), from.data(), from.size() * sizeof(wchar_t));
}

bool same_wide(const std::wstring& a, const std::wstring& b) {
    const std::size_t n = a.size();
    return n == b.size() && (n == 0 || std::memcmp(a.data(), b.data(), n * sizeof(wchar_t)) == 0);
}

} // namespace

bool XMLWidenRaw(std::string_view raw, bool utf8, std::wstring& out) {
    const std::size_t n = raw.size();
    out.resize(n);
    // One pass the compiler vectorises; the rare text with high bytes is converted again.
    // ASCII text (nearly every name and value) maps byte for byte in either encoding.
    unsigned char high = 0, amp = 0;
    wchar_t* to = out.data();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        high |= c;
        amp |= c == '&';
        to[i] = static_cast<wchar_t>(c);
    }
    if (high & 0x80)
        out = utf8 ? tarvo::os::utf8_to_wide(raw) : tarvo::os::cp1251_to_wide(raw);
    return amp != 0;
}

XMLParamMap::iterator XMLParamMap::find(std::wstring_view name) {
    const iterator last = end();
    for (iterator it = begin(); it != last; ++it)
        if (std::wstring_view(it->first) == name)
            return it;
    return last;
}

XMLParamMap::const_iterator XMLParamMap::find(std::wstring_view name) const {
    return const_cast<XMLParamMap*>(this)->find(name);
}

std::wstring& XMLParamMap::at(std::wstring_view name) {
    const iterator it = find(name);
    if (it == end())
        throw std::out_of_range("XMLParamMap::at: no such attribute");
    return it->second;
}

const std::wstring& XMLParamMap::at(std::wstring_view name) const {
    return const_cast<XMLParamMap*>(this)->at(name);
}

std::wstring& XMLParamMap::operator[](std::wstring_view name) {
    return emplace(name, std::wstring_view()).first->second;
}

std::pair<XMLParamMap::iterator, bool> XMLParamMap::emplace(std::wstring_view name,
                                                            std::wstring_view value) {
    const iterator it = find(name);
    if (it != end())
        return {it, false};
    value_type& entry = append_reused();
    entry.first.assign(name);
    entry.second.assign(value);
    return {end() - 1, true};
}

std::size_t XMLParamMap::erase(std::wstring_view name) {
    const iterator it = find(name);
    if (it == end())
        return 0;
    erase(it);
    return 1;
}

XMLParamMap::iterator XMLParamMap::erase(const_iterator at) {
    const iterator it = begin() + (at - const_iterator(begin()));
    // The erased entry moves behind the others with its storage, the order of the rest kept.
    std::rotate(it, it + 1, end());
    --m_size;
    return it;
}

XMLParamMap::value_type& XMLParamMap::append_reused() {
    if (m_size == m_entries.size())
        m_entries.emplace_back();
    return m_entries[m_size++];
}

bool XMLParamMap::operator==(const XMLParamMap& other) const {
    return m_size == other.m_size && std::equal(begin(), end(), other.begin());
}

void XMLElement::Clear() {
    mType = TYPE_NONE;
    mSection.clear();
    mValue.clear();
    mInstruction.clear();
    mAttributes.clear();
}

struct XMLParser::Impl {
    // The text pugixml parses in place: 8-bit or UTF-8, no byte-order mark. Shared, so that
    // raw readers may keep the names and values it holds.
    std::shared_ptr<std::string> source = std::make_shared<std::string>();
    pugi::xml_document doc;
    pugi::xml_parse_result result;
    std::vector<std::size_t> line_starts;

    // The walk: the node to deliver next and whether we are leaving it (its end tag).
    pugi::xml_node next;
    bool leaving = false;
    bool started = false;
    bool done = false;

    // The section of the open elements, and its length before each of them was opened.
    std::wstring section;
    std::vector<std::size_t> section_lengths;
    // The names of a start tag with many attributes, to find a repeated one without
    // comparing every pair.
    std::unordered_set<std::wstring> many_names;
    bool names_in_set = false;
    // The node delivered last; its line is worked out when asked.
    pugi::xml_node last;

    bool utf8 = false;
    // Decoded characters on their way into a string.
    mutable std::vector<wchar_t> scratch;

    // Widens into out, reusing its storage; answers whether the text holds an ampersand.
    bool widen_into(std::string_view text, std::wstring& out) const {
        return XMLWidenRaw(text, utf8, out);
    }

    // The same for a NUL-terminated name or value, its end found as it is read; entities
    // decoded when decode is set.
    bool widen_into(const char* text, std::wstring& out, bool decode = false) const {
        const char* begin = source->data();
        return widen_scanned(text, scan_terminated(text, begin, begin + source->size() + 1), utf8,
                             decode, scratch, out);
    }

    void widen_text(std::string_view text, std::wstring& out, bool decode) const {
        widen_scanned(text.data(), scan_sized(text.data(), text.size()), utf8, decode, scratch,
                      out);
    }

    std::wstring widen(const char* text) const {
        std::wstring out;
        widen_into(text, out);
        return out;
    }

    int line_of(std::ptrdiff_t offset) const {
        if (offset < 0)
            return 0;
        auto it = std::upper_bound(line_starts.begin(), line_starts.end(),
                                   static_cast<std::size_t>(offset));
        return static_cast<int>(it - line_starts.begin());
    }

    bool inside_element() const { return !section_lengths.empty(); }

    void push(const std::wstring& name) {
        section_lengths.push_back(section.size());
        if (!section.empty())
            section += L'/';
        section += name;
    }

    // Raw delivery keeps no section, only the depth.
    void push_raw() { section_lengths.push_back(0); }

    void pop() {
        section.resize(section_lengths.back());
        section_lengths.pop_back();
    }

    // Empties element as Clear does; its attributes keep their strings' storage for reuse. Its
    // value and section are left to be overwritten (or cleared at the end): emptied first, they
    // would be refilled character by character before every copy into them.
    static void reset(XMLElement& element) {
        element.mType = XMLElement::TYPE_NONE;
        element.mInstruction.clear();
        element.mAttributes.clear();
    }

    // Beyond this many attributes a repeated name is looked for in a set, not pair by pair.
    static constexpr std::size_t few_attributes = 16;

    // The attributes of a start tag, the first of two with one name counting.
    void read_attributes(pugi::xml_node node, XMLElement& element) {
        XMLParamMap& map = element.mAttributes;
        names_in_set = false;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            auto& entry = map.append_reused();
            widen_into(a.name(), entry.first);
            if (repeated(map)) {
                map.pop_back();
                continue;
            }
            widen_into(a.value(), entry.second, true);
        }
    }

    // Whether the last of map's entries names one before it.
    bool repeated(const XMLParamMap& map) {
        const auto last = map.end() - 1;
        if (map.size() <= few_attributes) {
            for (auto it = map.begin(); it != last; ++it)
                if (same_wide(it->first, last->first))
                    return true;
            return false;
        }
        if (!names_in_set) {
            many_names.clear();
            for (auto it = map.begin(); it != last; ++it)
                many_names.insert(it->first);
            names_in_set = true;
        }
        return !many_names.insert(last->first).second;
    }

    int step(XMLParser& parser, bool others, std::string_view& text, bool& entities,
             pugi::xml_node& delivered);

    // Moves past a node that has been delivered completely.
    void advance_from(pugi::xml_node node) {
        if (pugi::xml_node sibling = node.next_sibling()) {
            next = sibling;
            leaving = false;
            return;
        }
        pugi::xml_node parent = node.parent();
        if (!parent || parent.type() == pugi::node_document) {
            done = true;
            return;
        }
        next = parent;
        leaving = true;
    }
};

XMLParser::XMLParser() : m_impl(std::make_unique<Impl>()) {}

XMLParser::~XMLParser() = default;

bool XMLParser::OpenFile(const std::string& filename) {
    if (!OpenFileUnparsed(filename))
        return false;
    ParseOpened();
    return true;
}

bool XMLParser::OpenFileUnparsed(const std::string& filename) {
    PFILE* file = p_fopen(filename.c_str(), "rb");
    std::string bytes;
    // A read that stops short of the end (a folder, a failing disk) is no document: parsing
    // the part read would hand callers a truncated tree as if it were the whole file.
    const bool opened = file != nullptr;
    bool complete = false;
    if (opened) {
        // Sized once from the file's length, so a large file is not copied while it grows;
        // reading on to the end still decides what the file holds.
        std::size_t want = 16384;
        if (p_fseek(file, 0, SEEK_END) == 0) {
            const long size = p_ftell(file);
            if (size > 0 && size < (1L << 30))
                want = std::size_t(size) + 1;
        }
        p_fseek(file, 0, SEEK_SET);
        for (;;) {
            const std::size_t had = bytes.size();
            bytes.resize(had + want);
            const std::size_t got = p_fread(&bytes[had], 1, want, file);
            bytes.resize(had + got);
            if (got < want)
                break;
            want = std::max<std::size_t>(16384, bytes.size());
        }
        complete = p_feof(file) != 0;
        p_fclose(file);
    }
    if (!complete) {
        m_impl = std::make_unique<Impl>();
        m_file_name = filename;
        m_error_text = (opened ? "Unable to read file " : "Unable to open file ") + filename;
        m_failed = true;
        return false;
    }
    prepare(std::move(bytes), filename);
    return true;
}

void XMLParser::OpenBuffer(const std::string& bytes, const std::string& name) {
    prepare(std::string(bytes), name);
    ParseOpened();
}

std::string_view XMLParser::UnparsedText() const {
    return *m_impl->source;
}

void XMLParser::prepare(std::string&& bytes, const std::string& name) {
    m_impl = std::make_unique<Impl>();
    m_file_name = name;
    m_error_text.clear();
    m_failed = false;
    m_line = 0;
    Impl& d = *m_impl;

    const auto starts_with = [&](const char* mark, std::size_t n) {
        return bytes.size() >= n && std::memcmp(bytes.data(), mark, n) == 0;
    };
    std::string& source = *d.source;
    if (starts_with("\xEF\xBB\xBF", 3)) {
        mCharReader = READER_UTF8;
        source = std::move(bytes);
        source.erase(0, 3);
    } else if (starts_with("\xFF\xFE", 2) || starts_with("\xFE\xFF", 2)) {
        mCharReader = READER_UTF16;
        std::string le = bytes.substr(2);
        if (bytes[0] == '\xFE')
            for (std::size_t i = 0; i + 1 < le.size(); i += 2)
                std::swap(le[i], le[i + 1]);
        source = tarvo::os::wide_to_utf8(tarvo::os::utf16le_bytes_to_wide(le));
    } else {
        mCharReader = READER_8BIT;
        source = std::move(bytes);
    }
    d.utf8 = mCharReader != READER_8BIT;

    // Only the text up to a NUL byte is a document.
    source.resize(std::strlen(source.c_str()));
}

void XMLParser::ParseOpened() {
    Impl& d = *m_impl;
    std::string& source = *d.source;
    d.line_starts.push_back(0);
    const char* text = source.data();
    const std::size_t size = source.size();
    for (const char* at = text;
         (at = static_cast<const char*>(std::memchr(at, '\n', size - std::size_t(at - text))));)
        d.line_starts.push_back(std::size_t(++at - text));

    // No conversion: 8-bit text passes through pugixml byte for byte. The tree points into
    // the source, which lives as long as it.
    d.result =
        d.doc.load_buffer_inplace(&source[0], source.size(), parse_flags, pugi::encoding_utf8);
    if (d.result.status == pugi::status_bad_start_element ||
        d.result.status == pugi::status_bad_attribute) {
        // The error lies inside the last start tag read: that element never began.
        pugi::xml_node last;
        for (pugi::xml_node n = d.doc.last_child(); n; n = n.last_child())
            if (n.type() == pugi::node_element)
                last = n;
        if (last)
            last.parent().remove_child(last);
    }
    d.next = d.doc.first_child();
    d.done = !d.next;
}

bool XMLParser::EndOfFile() const {
    return m_impl->done;
}

int XMLParser::GetCurrentLineNum() const {
    if (m_failed)
        return m_line;
    return m_impl->last ? m_impl->line_of(m_impl->last.offset_debug()) : 0;
}

void XMLParser::Fail(std::ptrdiff_t offset, const char* what) {
    m_failed = true;
    m_line = m_impl->line_of(offset);
    m_error_text = m_file_name + "(" + std::to_string(m_line) + "): " + what;
}

// The walk both ways of delivering share: the next node to deliver and its type, the text of
// a text piece widened into text; TYPE_NONE at the end or after a failure.
int XMLParser::Impl::step(XMLParser& parser, bool others, std::string_view& text, bool& entities,
                          pugi::xml_node& delivered) {
    Impl& d = *this;
    if (parser.m_failed)
        return XMLElement::TYPE_NONE;
    for (;;) {
        if (d.done) {
            // The tree pugixml kept up to a syntax error has been delivered; now the error.
            if (!d.result)
                parser.Fail(d.result.offset, d.result.description());
            return XMLElement::TYPE_NONE;
        }
        pugi::xml_node node = d.next;
        delivered = node;
        d.last = node;

        // The caller closes the element's section once it has used it.
        if (d.leaving) {
            d.advance_from(node);
            return XMLElement::TYPE_END;
        }

        switch (node.type()) {
        case pugi::node_element:
            if (d.section_lengths.size() >= max_depth) {
                parser.Fail(node.offset_debug(), "elements nested too deeply");
                return XMLElement::TYPE_NONE;
            }
            if (pugi::xml_node child = node.first_child()) {
                d.next = child;
                d.leaving = false;
            } else {
                d.leaving = true; // the end tag comes next
            }
            return XMLElement::TYPE_START;
        case pugi::node_pcdata:
        case pugi::node_cdata: {
            text = node.value();
            entities = node.type() == pugi::node_pcdata;
            if (!entities) {
                // Trimmed like every other text piece, so a text reads the same however it
                // was stored. White space is ASCII, which no multi-byte sequence (valid or
                // not) takes in, so the bytes trim as their wide text would.
                const std::string_view::size_type first = text.find_first_not_of(" \t\r\n");
                text = first == std::string_view::npos
                           ? std::string_view()
                           : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
            }
            d.advance_from(node);
            // pugixml keeps CDATA beside the root element; text outside every element belongs
            // to none and is dropped, as plain text there is. Non-empty bytes never widen or
            // decode to an empty text.
            if (text.empty() || !d.inside_element())
                continue;
            return XMLElement::TYPE_TEXT;
        }
        case pugi::node_comment:
            d.advance_from(node);
            if (!others)
                continue;
            return XMLElement::TYPE_COMMENT;
        case pugi::node_pi:
        case pugi::node_declaration:
            d.advance_from(node);
            if (!others)
                continue;
            return XMLElement::TYPE_INSTRUCTION;
        default:
            d.advance_from(node);
            continue;
        }
    }
}

bool XMLParser::NextElement(XMLElement* element) {
    Impl& d = *m_impl;
    d.reset(*element);
    pugi::xml_node node;
    std::string_view text;
    bool entities = false;
    element->mType = d.step(*this, true, text, entities, node);
    switch (element->mType) {
    case XMLElement::TYPE_START:
        d.widen_into(node.name(), element->mValue);
        copy_wide(d.section, element->mSection);
        d.read_attributes(node, *element);
        d.push(element->mValue);
        return true;
    case XMLElement::TYPE_END: {
        // The element's name is the section's last step, widened when it was opened.
        const std::size_t before = d.section_lengths.back();
        const std::size_t from = before == 0 ? 0 : before + 1;
        element->mValue.resize(d.section.size() - from);
        std::memcpy(element->mValue.data(), d.section.data() + from,
                    element->mValue.size() * sizeof(wchar_t));
        copy_wide(d.section, element->mSection);
        d.pop();
        return true;
    }
    case XMLElement::TYPE_TEXT:
        d.widen_text(text, element->mValue, entities);
        copy_wide(d.section, element->mSection);
        return true;
    case XMLElement::TYPE_COMMENT:
        element->mValue = d.widen(node.value());
        element->mSection = d.section;
        return true;
    case XMLElement::TYPE_INSTRUCTION: {
        element->mValue = d.widen(node.name());
        std::wstring rest = d.widen(node.value());
        for (pugi::xml_attribute a : node.attributes()) {
            if (!rest.empty())
                rest += L' ';
            rest += d.widen(a.name()) + L"=\"" + d.widen(a.value()) + L"\"";
        }
        element->mInstruction = std::move(rest);
        element->mSection = d.section;
        return true;
    }
    default:
        element->mValue.clear();
        element->mSection.clear();
        return false;
    }
}

bool XMLParser::NextRawElement(XMLRawElement* element) {
    Impl& d = *m_impl;
    element->mName = nullptr;
    element->mAttributes.clear();
    element->mText = nullptr;
    element->mTextSize = 0;
    element->mTextEntities = false;
    pugi::xml_node node;
    std::string_view text;
    element->mType = d.step(*this, false, text, element->mTextEntities, node);
    switch (element->mType) {
    case XMLElement::TYPE_START:
        element->mName = node.name();
        // The fewest calls into pugixml per attribute: this loop is most of a raw walk.
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            element->mAttributes.emplace_back(a.name(), a.value());
        d.push_raw();
        return true;
    case XMLElement::TYPE_END:
        element->mName = node.name();
        d.pop();
        return true;
    case XMLElement::TYPE_TEXT:
        element->mText = text.data();
        element->mTextSize = text.size();
        return true;
    default:
        return false;
    }
}

void XMLParser::WidenRaw(const char* text, std::wstring& out, bool decode) const {
    m_impl->widen_into(text, out, decode);
}

std::shared_ptr<const std::string> XMLParser::GetBuffer() const {
    return m_impl->source;
}

} // namespace Sexy
