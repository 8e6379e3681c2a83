#pragma once
// The framework's pull parser: a file (from the pak layer or disk) or a buffer is read as a
// stream of elements: start and end tags, text pieces, comments and processing instructions.
// A file starting with the UTF-8 byte-order mark is read as UTF-8, one with a UTF-16 mark as
// UTF-16; any other file is 8-bit windows-1251 text, so its bytes map one to one onto wide
// characters and back. Entities amp, lt, gt, quot, apos, nbsp and cr are decoded; an unknown
// entity leaves its ampersand alone. Text outside every element (CDATA included) is dropped.
// A syntax error ends the read with an error text that
// names the file and the line.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Sexy {

// The attributes of a start tag in document order, looked up by name like a map. A tag holds a
// handful, so a flat run is quicker to fill and search than a tree; cleared, the entries keep
// their strings' storage for the next tag's names and values. Names are unique as the parser
// fills it (of two with the same name the first counts).
class XMLParamMap {
public:
    using key_type = std::wstring;
    using mapped_type = std::wstring;
    using value_type = std::pair<std::wstring, std::wstring>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.begin() + std::ptrdiff_t(m_size); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.begin() + std::ptrdiff_t(m_size); }
    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }

    iterator find(std::wstring_view name);
    const_iterator find(std::wstring_view name) const;
    std::size_t count(std::wstring_view name) const { return find(name) != end() ? 1 : 0; }
    // Throws std::out_of_range for a name not there.
    std::wstring& at(std::wstring_view name);
    const std::wstring& at(std::wstring_view name) const;
    // The value of name, appended empty when it is not there.
    std::wstring& operator[](std::wstring_view name);
    // Appends unless the name is there; answers the entry and whether it was appended.
    std::pair<iterator, bool> emplace(std::wstring_view name, std::wstring_view value);
    std::size_t erase(std::wstring_view name);
    iterator erase(const_iterator at);
    void clear() { m_size = 0; }

    // For a reader refilling the map: appends an entry whose strings hold what an earlier one
    // left there, to be overwritten; pop_back takes the last entry off again.
    value_type& append_reused();
    void pop_back() { --m_size; }

    bool operator==(const XMLParamMap& other) const;
    bool operator!=(const XMLParamMap& other) const { return !(*this == other); }

private:
    // The first m_size are the entries; those after keep their storage.
    std::vector<value_type> m_entries;
    std::size_t m_size = 0;
};

class XMLElement {
public:
    enum Type {
        TYPE_NONE,
        TYPE_START,       // mValue: element name
        TYPE_END,         // mValue: element name
        TYPE_TEXT,        // mValue: the text, trimmed, entities decoded
        TYPE_INSTRUCTION, // mValue: target, mInstruction: the rest
        TYPE_COMMENT,     // mValue: the comment's body
    };

    int mType = TYPE_NONE;
    // The names of the open elements joined by "/": for a start tag without the element itself,
    // for an end tag and a text piece up to and including the enclosing element.
    std::wstring mSection;
    std::wstring mValue;
    std::wstring mInstruction;
    // Attributes of a start tag in document order, by name; of two with the same name the
    // first counts.
    XMLParamMap mAttributes;

    void Clear();
};

// A start tag, end tag or text piece as the parse buffer holds it, for readers that build a tree
// of their own and would only copy XMLElement's wide strings again. Names, attribute values and
// text are the file's bytes (8-bit or UTF-8, see XMLWidenRaw), values and plain text with their
// entities still in them; WidenRaw gives names and values as XMLElement would. Comments and
// instructions are skipped. The pointers stay valid as long as the parser's buffer
// (GetBuffer); the element itself is refilled by the next call.
struct XMLRawElement {
    int mType = XMLElement::TYPE_NONE;
    const char* mName = nullptr; // start and end tags
    // Document order, repeated names included (XMLElement keeps the first of them).
    std::vector<std::pair<const char*, const char*>> mAttributes;
    // TYPE_TEXT: trimmed, not NUL-terminated; entities to decode unless it was CDATA.
    const char* mText = nullptr;
    std::size_t mTextSize = 0;
    bool mTextEntities = false;
};

class XMLParser {
public:
    XMLParser();
    virtual ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    // False when the file cannot be opened or read to its end; syntax errors surface through
    // NextElement.
    bool OpenFile(const std::string& filename);
    // Reads bytes from memory as if they were the named file.
    void OpenBuffer(const std::string& bytes, const std::string& name = "");
    // OpenFile in two steps, for a reader with a quicker way through the files it knows:
    // the file is read and its text (8-bit or UTF-8, see XMLWidenRaw) is UnparsedText, which
    // ParseOpened then parses as OpenFile would have. The text is the parse buffer
    // (GetBuffer), which the parse may change.
    bool OpenFileUnparsed(const std::string& filename);
    std::string_view UnparsedText() const;
    void ParseOpened();

    // The next element; false at the end of the document or after a syntax error.
    bool NextElement(XMLElement* element);
    // The same walk as NextElement, elements delivered raw; do not mix the two on one file.
    bool NextRawElement(XMLRawElement* element);
    // A raw name or value as XMLElement holds it; entities decoded when decode is set.
    void WidenRaw(const char* text, std::wstring& out, bool decode) const;
    // The parse buffer the raw elements point into, shared so that it can outlive the parser.
    std::shared_ptr<const std::string> GetBuffer() const;

    bool HasFailed() const { return m_failed; }
    bool EndOfFile() const;
    // "<file>(<line>): <what went wrong>" after a failure, else empty.
    std::string GetErrorText() const { return m_error_text; }
    // Line of the element last delivered (1-based), 0 before the first.
    int GetCurrentLineNum() const;
    const std::string& GetFileName() const { return m_file_name; }

protected:
    enum CharReader { READER_8BIT, READER_UTF8, READER_UTF16 };
    // The character reader chosen for the open file by its byte-order mark.
    CharReader mCharReader = READER_8BIT;

private:
    struct Impl;
    void Fail(std::ptrdiff_t offset, const char* what);
    void prepare(std::string&& bytes, const std::string& name);

    std::unique_ptr<Impl> m_impl;
    std::string m_file_name;
    std::string m_error_text;
    bool m_failed = false;
    int m_line = 0; // of the failure
};

// Decodes the entities the parser knows in a text piece or attribute value.
std::wstring XMLDecodeEntities(const std::wstring& text);
void XMLDecodeEntitiesInPlace(std::wstring& text);
// Widens raw bytes of the parse buffer into out, reusing its storage: UTF-8 when utf8 is set (a
// file with a UTF-8 or UTF-16 mark), else windows-1251. Answers whether they hold an ampersand
// (an entity to decode).
bool XMLWidenRaw(std::string_view raw, bool utf8, std::wstring& out);

} // namespace Sexy
