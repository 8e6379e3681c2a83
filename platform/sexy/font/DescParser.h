#pragma once
// The framework's font-descriptor language: reading a descriptor file (8-bit, or UTF-16 after
// a byte order mark, either byte order) and parsing it into commands. glyphmill rewrites
// descriptors from the same file reading; ImageFont interprets the parsed commands.
//
//   # comment, // comment
//   Define WidthList (3, 4, 5);
//   Define RectList ((0, 0, 3, 12), (3, 0, 4, 12));
//   LayerSetImage Main 'courier12';
//   LayerSetCharWidths Main CharList WidthList;
//
// A command is a word followed by arguments up to ";": words (names, numbers), quoted strings
// ('...' or "...", a backslash takes the next character as it is) and lists in parentheses,
// whose elements may be separated by commas. "Define name value;" names a value; a later word
// argument equal to a defined name stands for that value.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Sexy {

enum class DescEncoding { bytes, utf16le, utf16be };

// The file's characters: after a byte order mark (FF FE or FE FF, consumed) its UTF-16 code
// units, else every byte's value 0-255, with no code page applied. False when the file cannot
// be opened or read.
bool read_descriptor_file(const std::string& path, std::wstring& units, DescEncoding& encoding);

// The text as characters: 8-bit text through the game's code page (windows-1251), UTF-16 with
// its surrogate pairs joined.
std::wstring decode_descriptor_units(const std::wstring& units, DescEncoding encoding);

struct DescValue {
    enum Kind { word, string, list };
    Kind kind = word;
    std::wstring text;            // word or string
    std::vector<DescValue> items; // list
};

struct DescCommand {
    std::wstring name;
    std::vector<DescValue> args;
    int line = 0; // of the command's name, from 1
};

class DescParser {
public:
    // Parses decoded text; false (with error()) on a syntax error.
    bool parse(const std::wstring& text);
    // Reads, decodes and parses a file; the error names the file.
    bool parse_file(const std::string& path);

    const std::vector<DescCommand>& commands() const { return m_commands; }
    const std::string& error() const { return m_error; }

private:
    struct Defined {
        DescValue value;
        std::size_t size = 0; // values in it, nested ones included
        int depth = 0;        // lists nested in it
    };

    bool fail(int line, const std::string& message);
    // False when the result grows beyond the parser's limits.
    bool resolve(const DescValue& value, DescValue& out, int& depth);

    std::vector<DescCommand> m_commands;
    std::map<std::wstring, Defined> m_defines;
    std::size_t m_values = 0; // in the commands and definitions so far
    std::string m_error;
};

} // namespace Sexy
