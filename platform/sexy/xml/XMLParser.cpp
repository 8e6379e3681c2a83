#include "platform/sexy/xml/XMLParser.h"

#include "platform/os/CodePage.h"
#include "platform/sexy/pak/PakInterface.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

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

std::wstring XMLDecodeEntities(const std::wstring& text) {
    std::wstring::size_type amp = text.find(L'&');
    if (amp == std::wstring::npos)
        return text;
    std::wstring out;
    out.reserve(text.size());
    std::wstring::size_type pos = 0;
    while (amp != std::wstring::npos) {
        out.append(text, pos, amp - pos);
        const std::wstring::size_type semi = text.find(L';', amp + 1);
        if (semi == std::wstring::npos) {
            // No entity can follow: the rest is plain text.
            pos = amp;
            break;
        }
        const std::wstring_view name(text.data() + amp + 1, semi - amp - 1);
        wchar_t decoded = L'&'; // an unknown entity leaves only its ampersand
        for (const Entity& e : entities)
            if (name == e.name) {
                decoded = e.value;
                break;
            }
        out += decoded;
        pos = semi + 1;
        amp = text.find(L'&', pos);
    }
    if (pos < text.size())
        out.append(text, pos, std::wstring::npos);
    return out;
}

namespace {

void decode_entities(std::wstring& text) {
    if (text.find(L'&') != std::wstring::npos)
        text = XMLDecodeEntities(text);
}

} // namespace

void XMLElement::Clear() {
    mType = TYPE_NONE;
    mSection.clear();
    mValue.clear();
    mInstruction.clear();
    mAttributes.clear();
    mAttributeList.clear();
}

struct XMLParser::Impl {
    std::string source; // the text pugixml parses: 8-bit or UTF-8, no byte-order mark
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
    // Storage of attributes delivered before, reused for the next start tag's.
    std::vector<XMLParamMap::node_type> spare_attributes;
    std::vector<std::pair<std::wstring, std::wstring>> spare_list;

    bool utf8 = false;

    // Widens into out, reusing its storage; ASCII text (nearly every name and value) maps
    // byte for byte in either encoding.
    // Answers whether the text holds an ampersand (an entity to decode).
    bool widen_into(const char* text, std::wstring& out) const {
        std::size_t n = 0;
        unsigned char high = 0;
        bool amp = false;
        for (; text[n]; ++n) {
            high |= static_cast<unsigned char>(text[n]) & 0x80;
            amp |= text[n] == '&';
        }
        if (high) {
            out = utf8 ? tarvo::os::utf8_to_wide(std::string_view(text, n))
                       : tarvo::os::cp1251_to_wide(std::string_view(text, n));
            return amp;
        }
        out.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            out[i] = static_cast<wchar_t>(text[i]);
        return amp;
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

    // Empties element as Clear does, keeping the storage of its attributes for reuse.
    void reset(XMLElement& element) {
        element.mType = XMLElement::TYPE_NONE;
        element.mSection.clear();
        element.mValue.clear();
        element.mInstruction.clear();
        while (!element.mAttributes.empty())
            spare_attributes.push_back(element.mAttributes.extract(element.mAttributes.begin()));
        if (spare_list.empty())
            spare_list.swap(element.mAttributeList);
        element.mAttributeList.clear();
    }

    // The attributes of a start tag, the first of two with one name counting.
    void read_attributes(pugi::xml_node node, XMLElement& element) {
        element.mAttributeList.swap(spare_list);
        std::size_t count = 0;
        for (pugi::xml_attribute a : node.attributes()) {
            XMLParamMap::node_type entry;
            if (spare_attributes.empty()) {
                XMLParamMap fresh;
                entry = fresh.extract(fresh.emplace().first);
            } else {
                entry = std::move(spare_attributes.back());
                spare_attributes.pop_back();
            }
            widen_into(a.name(), entry.key());
            if (widen_into(a.value(), entry.mapped()))
                decode_entities(entry.mapped());
            auto placed = element.mAttributes.insert(std::move(entry));
            if (!placed.inserted) {
                spare_attributes.push_back(std::move(placed.node));
                continue;
            }
            if (count < element.mAttributeList.size()) {
                element.mAttributeList[count].first = placed.position->first;
                element.mAttributeList[count].second = placed.position->second;
            } else {
                element.mAttributeList.emplace_back(placed.position->first,
                                                    placed.position->second);
            }
            ++count;
        }
        element.mAttributeList.resize(count);
    }

    int step(XMLParser& parser, bool others, std::wstring& text, pugi::xml_node& delivered);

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
    PFILE* file = p_fopen(filename.c_str(), "rb");
    std::string bytes;
    // A read that stops short of the end (a folder, a failing disk) is no document: parsing
    // the part read would hand callers a truncated tree as if it were the whole file.
    const bool opened = file != nullptr;
    bool complete = false;
    if (opened) {
        char chunk[16384];
        for (;;) {
            const std::size_t got = p_fread(chunk, 1, sizeof chunk, file);
            if (got == 0)
                break;
            bytes.append(chunk, got);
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
    open_bytes(std::move(bytes), filename);
    return true;
}

void XMLParser::OpenBuffer(const std::string& bytes, const std::string& name) {
    open_bytes(std::string(bytes), name);
}

void XMLParser::open_bytes(std::string&& bytes, const std::string& name) {
    m_impl = std::make_unique<Impl>();
    m_file_name = name;
    m_error_text.clear();
    m_failed = false;
    m_line = 0;
    m_offset = -1;
    Impl& d = *m_impl;

    const auto starts_with = [&](const char* mark, std::size_t n) {
        return bytes.size() >= n && std::memcmp(bytes.data(), mark, n) == 0;
    };
    if (starts_with("\xEF\xBB\xBF", 3)) {
        mCharReader = READER_UTF8;
        d.source = std::move(bytes);
        d.source.erase(0, 3);
    } else if (starts_with("\xFF\xFE", 2) || starts_with("\xFE\xFF", 2)) {
        mCharReader = READER_UTF16;
        std::string le = bytes.substr(2);
        if (bytes[0] == '\xFE')
            for (std::size_t i = 0; i + 1 < le.size(); i += 2)
                std::swap(le[i], le[i + 1]);
        d.source = tarvo::os::wide_to_utf8(tarvo::os::utf16le_bytes_to_wide(le));
    } else {
        mCharReader = READER_8BIT;
        d.source = std::move(bytes);
    }
    d.utf8 = mCharReader != READER_8BIT;

    // Only the text up to a NUL byte is a document.
    d.source.resize(std::strlen(d.source.c_str()));

    d.line_starts.push_back(0);
    const char* text = d.source.data();
    const std::size_t size = d.source.size();
    for (const char* at = text;
         (at = static_cast<const char*>(std::memchr(at, '\n', size - std::size_t(at - text))));)
        d.line_starts.push_back(std::size_t(++at - text));

    // No conversion: 8-bit text passes through pugixml byte for byte. The tree points into
    // the source, which lives as long as it.
    d.result =
        d.doc.load_buffer_inplace(&d.source[0], d.source.size(), parse_flags, pugi::encoding_utf8);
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
    return m_failed ? m_line : m_impl->line_of(m_offset);
}

void XMLParser::Fail(std::ptrdiff_t offset, const char* what) {
    m_failed = true;
    m_line = m_impl->line_of(offset);
    m_error_text = m_file_name + "(" + std::to_string(m_line) + "): " + what;
}

// The walk both ways of delivering share: the next node to deliver and its type, the text of
// a text piece widened into text; TYPE_NONE at the end or after a failure.
int XMLParser::Impl::step(XMLParser& parser, bool others, std::wstring& text,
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
        parser.m_offset = node.offset_debug();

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
            const bool amp = d.widen_into(node.value(), text);
            if (node.type() == pugi::node_pcdata) {
                if (amp)
                    decode_entities(text);
            } else {
                // Trimmed like every other text piece, so a text reads the same however it
                // was stored.
                const std::wstring::size_type first = text.find_first_not_of(L" \t\r\n");
                text = first == std::wstring::npos
                           ? std::wstring()
                           : text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
            }
            d.advance_from(node);
            // pugixml keeps CDATA beside the root element; text outside every element belongs
            // to none and is dropped, as plain text there is.
            if (text.empty() || !d.inside_element()) {
                text.clear();
                continue;
            }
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
    element->mType = d.step(*this, true, element->mValue, node);
    switch (element->mType) {
    case XMLElement::TYPE_START:
        d.widen_into(node.name(), element->mValue);
        element->mSection = d.section;
        d.read_attributes(node, *element);
        d.push(element->mValue);
        return true;
    case XMLElement::TYPE_END:
        d.widen_into(node.name(), element->mValue);
        element->mSection = d.section;
        d.pop();
        return true;
    case XMLElement::TYPE_TEXT:
        element->mSection = d.section;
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
        return false;
    }
}

bool XMLParser::NextRawElement(XMLRawElement* element) {
    Impl& d = *m_impl;
    element->mName = nullptr;
    element->mAttributes.clear();
    element->mText.clear();
    pugi::xml_node node;
    element->mType = d.step(*this, false, element->mText, node);
    switch (element->mType) {
    case XMLElement::TYPE_START:
        element->mName = node.name();
        for (pugi::xml_attribute a : node.attributes())
            element->mAttributes.emplace_back(a.name(), a.value());
        d.push_raw();
        return true;
    case XMLElement::TYPE_END:
        element->mName = node.name();
        d.pop();
        return true;
    case XMLElement::TYPE_TEXT:
        return true;
    default:
        return false;
    }
}

void XMLParser::WidenRaw(const char* text, std::wstring& out, bool decode) const {
    if (m_impl->widen_into(text, out) && decode)
        decode_entities(out);
}

} // namespace Sexy
