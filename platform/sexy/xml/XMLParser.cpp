#include "platform/sexy/xml/XMLParser.h"

#include "platform/os/CodePage.h"
#include "platform/sexy/pak/PakInterface.h"
#include "platform/sexy/xml/XMLCharClasses.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>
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

void widen_ascii(const char* from, std::size_t n, wchar_t* to);

// Decodes the n characters at in into out, which may be in itself (every entity is longer than
// its character, so the text only shrinks); answers the decoded length. Bytes are widened one
// to one, so they must be ASCII.
template <class C> std::size_t decode_into(const C* in, std::size_t n, wchar_t* out) {
    std::size_t o = 0, pos = 0;
    while (pos < n) {
        if (in[pos] != C('&')) {
            if constexpr (std::is_same_v<C, char>) {
                // The run up to the next ampersand at once.
                const void* const amp = std::memchr(in + pos, '&', n - pos);
                const std::size_t run =
                    amp ? std::size_t(static_cast<const char*>(amp) - (in + pos)) : n - pos;
                widen_ascii(in + pos, run, out + o);
                o += run;
                pos += run;
            } else {
                out[o++] = wide_char(in[pos++]);
            }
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
    bool cr = false; // set by scan_sized only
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

// Widens n ASCII bytes one to one into to. Short runs (most names and values) take two
// overlapping steps, never reading or writing outside the n.
void widen_ascii(const char* from, std::size_t n, wchar_t* to) {
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4, "wide characters are 32 bits here");
    const __m128i zero = _mm_setzero_si128();
    // 16 bytes at from into 16 characters at to.
    const auto step16 = [zero](const char* f, wchar_t* t) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f));
        const __m128i lo = _mm_unpacklo_epi8(v, zero), hi = _mm_unpackhi_epi8(v, zero);
        __m128i* const out = reinterpret_cast<__m128i*>(t);
        _mm_storeu_si128(out, _mm_unpacklo_epi16(lo, zero));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(lo, zero));
        _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(hi, zero));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(hi, zero));
    };
    if (n >= 16) {
        std::size_t i = 0;
        for (; i + 16 <= n; i += 16)
            step16(from + i, to + i);
        if (i < n)
            step16(from + n - 16, to + n - 16);
        return;
    }
    if (n >= 8) {
        const auto step8 = [zero](const char* f, wchar_t* t) {
            const __m128i v =
                _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(f)), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(t), _mm_unpacklo_epi16(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(t) + 1, _mm_unpackhi_epi16(v, zero));
        };
        step8(from, to);
        step8(from + n - 8, to + n - 8);
        return;
    }
    if (n >= 4) {
        const auto step4 = [zero](const char* f, wchar_t* t) {
            std::int32_t bytes;
            std::memcpy(&bytes, f, 4);
            const __m128i v = _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(t), _mm_unpacklo_epi16(v, zero));
        };
        step4(from, to);
        step4(from + n - 4, to + n - 4);
        return;
    }
#endif
    for (std::size_t i = 0; i < n; ++i)
        to[i] = static_cast<wchar_t>(static_cast<unsigned char>(from[i]));
}

// The n bytes at text.
RawScan scan_sized(const char* text, std::size_t n) {
    // Or-ed up, so that the compiler vectorises the loop.
    unsigned char high = 0, amp = 0, cr = 0;
    for (std::size_t i = 0; i < n; ++i) {
        high |= static_cast<unsigned char>(text[i]);
        amp |= text[i] == '&';
        cr |= text[i] == '\r';
    }
    RawScan r;
    r.size = n;
    r.high = (high & 0x80) != 0;
    r.amp = amp != 0;
    r.cr = cr != 0;
    return r;
}

// Line breaks as pugixml's parse_eol leaves them: CR LF and a lone CR become LF.
void normalise_line_breaks(const char* text, std::size_t n, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        if (i + 1 < n && text[i + 1] == '\n')
            ++i;
    }
}

using xml_chars::is;
constexpr unsigned char char_space = xml_chars::space, char_name = xml_chars::name_char,
                        char_name_start = xml_chars::name_start, char_high = xml_chars::high;

// The name at p, p moved past it; plain when it holds no high byte.
inline void scan_name(const char*& p, bool& plain) {
    unsigned char seen = 0, c;
    while ((c = xml_chars::of(*p)) & char_name) {
        seen |= c;
        ++p;
    }
    plain = (seen & char_high) == 0;
}

// The first stop byte in [p, limit), or null; plain when the bytes before it hold no high
// byte, ampersand or CR. Reads 16 bytes at a time while they lie before readable_end.
const char* find_byte(const char* p, const char* limit, const char* readable_end, char stop,
                      bool& plain) {
    unsigned bad = 0;
#if defined(__SSE2__)
    for (; p < limit && readable_end - p >= 16; p += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned hit = match16(v, stop);
        const unsigned odd = unsigned(_mm_movemask_epi8(v)) | match16(v, '&') | match16(v, '\r');
        if (hit) {
            const char* const at = p + __builtin_ctz(hit);
            if (at >= limit)
                return nullptr;
            plain = (bad | (odd & ((hit & (0u - hit)) - 1))) == 0;
            return at;
        }
        bad |= odd;
    }
#endif
    for (; p < limit; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == static_cast<unsigned char>(stop)) {
            plain = bad == 0;
            return p;
        }
        bad |= unsigned(c >= 0x80) | unsigned(c == '&') | unsigned(c == '\r');
    }
    return nullptr;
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
    // Names of one tag mostly differ in their first character.
    return n == b.size() &&
           (n == 0 || (a[0] == b[0] && std::memcmp(a.data(), b.data(), n * sizeof(wchar_t)) == 0));
}

} // namespace

bool XMLWidenRaw(std::string_view raw, bool utf8, std::wstring& out) {
    std::vector<wchar_t> unused; // nothing is decoded
    return widen_scanned(raw.data(), scan_sized(raw.data(), raw.size()), utf8, false, unused, out);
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
    // Copied first: the views may point into entries that appending moves.
    std::wstring new_name(name), new_value(value);
    value_type& entry = append_reused();
    entry.first.swap(new_name);
    entry.second.swap(new_value);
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
    // Bytes whose line breaks have been normalised, on their way to be widened.
    mutable std::string byte_scratch;

    // The quick scan: the common forms of files (elements, attributes, text, comments and a
    // leading declaration) are read straight from the source, one element per call, without
    // pugixml's tree. At anything else (CDATA, a document type, an instruction, a syntax
    // error, the end of a file without an element) the tree is built and its walk goes on
    // after the elements delivered so far, which it delivers alike: every file reads as
    // pugixml reads it and its errors are told in pugixml's words.
    struct Range {
        std::uint32_t offset = 0, size = 0;
        // ASCII without an ampersand or a CR, as nearly every name and value is: widened one
        // to one.
        bool plain = false;
    };
    struct AttributeRange {
        Range name, value;
    };
    bool quick = false;
    bool quick_started = false;
    // The scan has read the whole file.
    bool quick_finished = false;
    std::size_t quick_at = 0;
    bool any_element = false;
    // The end tag an empty element's start tag stands for, delivered next.
    bool pending_end = false;
    std::vector<Range> open_names;
    // The attributes of the start tag read last.
    std::vector<AttributeRange> quick_attributes;
    // Elements delivered by the scan, for the tree's walk to pass over.
    std::size_t delivered = 0;
    // The offset of the element delivered last, -1 before the first.
    std::ptrdiff_t last_offset = -1;

    int scan_next(Range& name);
    bool scan_attributes(const char*& p, const char* limit);
    bool deliver_quickly(XMLElement& element);
    void fall_back(XMLParser& parser);

    // A range of the source widened into out as pugixml's tree would hold it and then
    // XMLElement: line breaks normalised, entities decoded when decode is set.
    void widen_range(Range r, std::wstring& out, bool decode) const {
        const char* raw = source->data() + r.offset;
        if (r.plain) {
            if (out.size() != r.size)
                out.resize(r.size);
            widen_ascii(raw, r.size, out.data());
            return;
        }
        RawScan scan = scan_sized(raw, r.size);
        if (scan.cr) {
            normalise_line_breaks(raw, r.size, byte_scratch);
            raw = byte_scratch.data();
            scan = scan_sized(raw, byte_scratch.size());
        }
        widen_scanned(raw, scan, utf8, decode, scratch, out);
    }

    // Widens a NUL-terminated name or value into out, reusing its storage, its end found as it
    // is read; entities decoded when decode is set. Answers whether it holds an ampersand.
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
        names_in_set = false;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
            add_attribute(
                element.mAttributes, [&](std::wstring& out) { widen_into(a.name(), out); },
                [&](std::wstring& out) { widen_into(a.value(), out, true); });
    }

    // Appends an attribute unless an earlier one of the tag has its name (names_in_set reset
    // at the tag's first); name and value widen into the strings they are given.
    template <class Name, class Value>
    void add_attribute(XMLParamMap& map, const Name& name, const Value& value) {
        auto& entry = map.append_reused();
        name(entry.first);
        if (repeated(map)) {
            map.pop_back();
            return;
        }
        value(entry.second);
    }

    // A start tag's element: its name widened into element's value, the section it opens.
    void start_element(XMLElement& element) {
        copy_wide(section, element.mSection);
        push(element.mValue);
    }

    // An end tag's element: its name is the section's last step, widened when it was opened.
    void end_element(XMLElement& element) {
        const std::size_t before = section_lengths.back();
        const std::size_t from = before == 0 ? 0 : before + 1;
        element.mValue.resize(section.size() - from);
        std::memcpy(element.mValue.data(), section.data() + from,
                    element.mValue.size() * sizeof(wchar_t));
        copy_wide(section, element.mSection);
        pop();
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

    void parse_tree();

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

    d.quick = true;
}

void XMLParser::Impl::parse_tree() {
    Impl& d = *this;
    std::string& source = *d.source;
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
    return m_impl->quick ? m_impl->quick_finished : m_impl->done;
}

int XMLParser::GetCurrentLineNum() const {
    if (m_failed)
        return m_line;
    if (m_impl->quick)
        return m_impl->line_of(m_impl->last_offset);
    return m_impl->last ? m_impl->line_of(m_impl->last.offset_debug()) : 0;
}

// The next element of the file and its name or text; TYPE_NONE at the end (quick_finished
// set) or at anything the scan leaves to the tree.
int XMLParser::Impl::scan_next(Range& name) {
    const char* const text = source->data();
    const std::size_t size = source->size();
    const char* const end = text + size;
    const auto range = [text](const char* from, const char* to) {
        return Range{std::uint32_t(from - text), std::uint32_t(to - from)};
    };
    if (pending_end) {
        pending_end = false;
        name = open_names.back();
        open_names.pop_back();
        return XMLElement::TYPE_END;
    }
    if (size >= UINT32_MAX)
        return XMLElement::TYPE_NONE;
    const char* p = text + quick_at;
    if (!quick_started) {
        quick_started = true;
        // The declaration, read as pugixml reads it: its attributes end at the first "?>".
        if (size > 5 && std::memcmp(p, "<?xml", 5) == 0 && is(p[5], char_space)) {
            const char* close = nullptr;
            for (const char* q = p + 5;
                 (q = static_cast<const char*>(std::memchr(q, '?', std::size_t(end - q)))); ++q)
                if (q[1] == '>') {
                    close = q;
                    break;
                }
            quick_attributes.clear();
            const char* q = p + 5;
            if (!close || !scan_attributes(q, close) || q != close)
                return XMLElement::TYPE_NONE;
            name = range(p + 2, p + 5);
            quick_at = std::size_t(close + 2 - text);
            return XMLElement::TYPE_INSTRUCTION;
        }
    }
    for (;;) {
        bool plain = false;
        const char* const lt = find_byte(p, end, end + 1, '<', plain);
        const char* const stop = lt ? lt : end;
        // Text outside every element belongs to none and is dropped; text the file ends in
        // is an error the tree reads in its own way (without the last byte).
        if (lt && !open_names.empty()) {
            const char* from = p;
            const char* to = stop;
            while (from < to && is(*from, char_space))
                ++from;
            while (to > from && is(to[-1], char_space))
                --to;
            if (from < to) {
                name = range(from, to);
                name.plain = plain; // CRs in the white space trimmed off count too
                quick_at = std::size_t(stop - text);
                return XMLElement::TYPE_TEXT;
            }
        }
        if (!lt) {
            quick_finished = open_names.empty() && any_element;
            return XMLElement::TYPE_NONE;
        }
        p = lt + 1;
        if (is(*p, char_name_start)) {
            if (open_names.size() >= max_depth)
                return XMLElement::TYPE_NONE;
            const char* const start = p;
            bool plain_name = false;
            scan_name(p, plain_name);
            name = range(start, p);
            name.plain = plain_name;
            quick_attributes.clear();
            if (!scan_attributes(p, end))
                return XMLElement::TYPE_NONE;
            if (*p == '>') {
                ++p;
            } else if (p[0] == '/' && p[1] == '>') {
                p += 2;
                pending_end = true;
            } else {
                return XMLElement::TYPE_NONE;
            }
            open_names.push_back(name);
            quick_at = std::size_t(p - text);
            any_element = true;
            return XMLElement::TYPE_START;
        } else if (*p == '/') {
            if (open_names.empty())
                return XMLElement::TYPE_NONE;
            const Range open = open_names.back();
            const char* const start = ++p;
            while (is(*p, char_name))
                ++p;
            if (std::size_t(p - start) != open.size ||
                std::memcmp(start, text + open.offset, open.size) != 0)
                return XMLElement::TYPE_NONE;
            while (is(*p, char_space))
                ++p;
            if (*p != '>')
                return XMLElement::TYPE_NONE;
            quick_at = std::size_t(p + 1 - text);
            name = open;
            open_names.pop_back();
            return XMLElement::TYPE_END;
        } else if (p[0] == '!' && p[1] == '-' && p[2] == '-') {
            const char* const body = p + 3;
            const char* close = nullptr;
            for (const char* q = body;
                 (q = static_cast<const char*>(std::memchr(q, '-', std::size_t(end - q)))); ++q)
                if (q[1] == '-' && q[2] == '>') {
                    close = q;
                    break;
                }
            if (!close)
                return XMLElement::TYPE_NONE;
            name = range(body, close);
            quick_at = std::size_t(close + 3 - text);
            return XMLElement::TYPE_COMMENT;
        } else {
            return XMLElement::TYPE_NONE; // CDATA, a document type, an instruction or an error
        }
    }
}

// The attributes after a tag's name, each after white space, up to p's first character past
// them that is no space; a value must end before limit. False on a malformed one.
bool XMLParser::Impl::scan_attributes(const char*& p, const char* limit) {
    const char* const text = source->data();
    const char* const readable_end = text + source->size() + 1; // the terminator included
    for (;;) {
        const char* const before = p;
        while (is(*p, char_space))
            ++p;
        if (p == before || !is(*p, char_name_start))
            return true;
        AttributeRange a;
        const char* const name = p;
        bool plain = false;
        scan_name(p, plain);
        a.name = Range{std::uint32_t(name - text), std::uint32_t(p - name), plain};
        while (is(*p, char_space))
            ++p;
        if (*p != '=')
            return false;
        ++p;
        while (is(*p, char_space))
            ++p;
        const char quote = *p;
        if (quote != '"' && quote != '\'')
            return false;
        const char* const value = ++p;
        if (p >= limit)
            return false;
        const char* const close = find_byte(p, limit, readable_end, quote, plain);
        if (!close)
            return false;
        a.value = Range{std::uint32_t(value - text), std::uint32_t(close - value), plain};
        quick_attributes.push_back(a);
        p = close + 1;
    }
}

bool XMLParser::Impl::deliver_quickly(XMLElement& element) {
    Range name;
    const int type = scan_next(name);
    if (type == XMLElement::TYPE_NONE)
        return false;
    ++delivered;
    last_offset = name.offset;
    element.mType = type;
    const AttributeRange* const attributes = quick_attributes.data();
    const std::size_t count = quick_attributes.size();
    switch (type) {
    case XMLElement::TYPE_START:
        widen_range(name, element.mValue, false);
        names_in_set = false;
        for (std::size_t i = 0; i < count; ++i)
            add_attribute(
                element.mAttributes,
                [&](std::wstring& out) { widen_range(attributes[i].name, out, false); },
                [&](std::wstring& out) { widen_range(attributes[i].value, out, true); });
        start_element(element);
        break;
    case XMLElement::TYPE_END:
        end_element(element);
        break;
    case XMLElement::TYPE_TEXT:
        widen_range(name, element.mValue, true);
        copy_wide(section, element.mSection);
        break;
    case XMLElement::TYPE_COMMENT:
        widen_range(name, element.mValue, false);
        copy_wide(section, element.mSection);
        break;
    default: { // the declaration
        widen_range(name, element.mValue, false);
        std::wstring rest, part;
        for (std::size_t i = 0; i < count; ++i) {
            if (!rest.empty())
                rest += L' ';
            widen_range(attributes[i].name, part, false);
            rest += part + L"=\"";
            widen_range(attributes[i].value, part, false);
            rest += part + L"\"";
        }
        element.mInstruction = std::move(rest);
        copy_wide(section, element.mSection);
        break;
    }
    }
    return true;
}

// The tree's walk past the elements the scan delivered, which it holds alike; the section
// stays as the scan left it, only the depth is followed.
void XMLParser::Impl::fall_back(XMLParser& parser) {
    quick = false;
    parse_tree();
    std::vector<std::size_t> kept;
    kept.swap(section_lengths);
    for (std::size_t i = 0; i < delivered; ++i) {
        pugi::xml_node node;
        std::string_view text;
        bool entities = false;
        const int type = step(parser, true, text, entities, node);
        if (type == XMLElement::TYPE_START)
            section_lengths.push_back(0);
        else if (type == XMLElement::TYPE_END)
            section_lengths.pop_back();
        else if (type == XMLElement::TYPE_NONE)
            break;
    }
    section_lengths.swap(kept);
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
    if (d.quick) {
        if (d.deliver_quickly(*element))
            return true;
        if (d.quick_finished) {
            element->mValue.clear();
            element->mSection.clear();
            return false;
        }
        d.fall_back(*this);
    }
    pugi::xml_node node;
    std::string_view text;
    bool entities = false;
    element->mType = d.step(*this, true, text, entities, node);
    switch (element->mType) {
    case XMLElement::TYPE_START:
        d.widen_into(node.name(), element->mValue);
        d.read_attributes(node, *element);
        d.start_element(*element);
        return true;
    case XMLElement::TYPE_END:
        d.end_element(*element);
        return true;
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
    // Raw elements point into pugixml's tree, which a quick scan did not build.
    if (d.quick) {
        d.quick = false;
        d.parse_tree();
    }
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
