#pragma once
// The demo data's bitmap fonts, drawn from DejaVu Sans and repacked by glyphmill at build time
// (DemoFont.cpp, EmbedFonts.cmake); each a descriptor and its glyph image under "Data/Fonts".
#include <cstddef>
#include <string>
#include <vector>

struct DemoFontFile {
    const char* name; // relative to the program folder
    const unsigned char* bytes;
    std::size_t size;
};

const std::vector<DemoFontFile>& demo_font_files();

// Writes the font files; false (with a message) when one cannot be written.
bool write_demo_fonts(const std::string& root);
