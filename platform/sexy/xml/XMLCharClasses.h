#pragma once
// The byte classes of XML names and of the white space around them, as pugixml (the framework
// parser's engine) tells them apart: letters, '_', ':' and every byte from 0x80 start a name,
// digits, '-' and '.' go on with one. The parser's scan and the document's reader split files
// where pugixml does, so both read these.

namespace Sexy::xml_chars {

enum Class : unsigned char {
    space = 1,
    name_start = 2,
    name_char = 4, // every byte of a name, its first included
    high = 8,      // a byte from 0x80
    // Inside a start tag '/', '>' and '?' (of a declaration) end the attributes, and so does
    // the NUL after the text.
    tag_end = 16,
    after_value = 32 // white space or a tag's end, the NUL aside
};

struct Table {
    unsigned char of[256] = {};
    constexpr Table() {
        for (int c = 0; c < 256; ++c) {
            const bool start =
                ((c | 32) >= 'a' && (c | 32) <= 'z') || c == '_' || c == ':' || c >= 0x80;
            if (start)
                of[c] |= name_start | name_char;
            if ((c >= '0' && c <= '9') || c == '-' || c == '.')
                of[c] |= name_char;
            if (c >= 0x80)
                of[c] |= high;
        }
        for (const unsigned char c : {' ', '\t', '\n', '\r'})
            of[c] |= space | after_value;
        for (const unsigned char c : {'/', '>', '?'})
            of[c] |= tag_end | after_value;
        of[0] |= tag_end;
    }
};

inline constexpr Table table{};

inline unsigned char of(char c) {
    return table.of[static_cast<unsigned char>(c)];
}

inline bool is(char c, unsigned char what) {
    return (of(c) & what) != 0;
}

} // namespace Sexy::xml_chars
