// Makes the demo data's bitmap fonts from DejaVu Sans (fonts-dejavu-core, a free face): each
// one a glyph image and a descriptor in the game's font language, the printable ASCII
// characters and the letters of windows-1251 (the Cyrillic names a player may type) laid out
// one per cell of a grid, with their advances and kerning pairs. glyphmill
// trims and packs them afterwards, as it would a designer's fonts.
//   demofont <folder>
#include "platform/os/CodePage.h"
#include "platform/os/Files.h"
#include "platform/sexy/font/SysFont.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct FontSpec {
    const char* name; // also the image's name
    int points;
    bool bold;
};

// Sizes in points at 96 pixels per inch; the names give the face and the line height asked for.
const FontSpec fonts[] = {
    {"DejaVuSans16", 12, false},
    {"DejaVuSansBold18", 14, true},
    {"DejaVuSansBold24", 18, true},
    {"DejaVuSansBold48", 36, true},
};

constexpr int columns = 16;

// The printable ASCII characters, then the windows-1251 letters in their code order.
std::vector<wchar_t> font_chars() {
    std::vector<wchar_t> chars;
    for (wchar_t c = 32; c <= 126; ++c)
        chars.push_back(c);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const char32_t c = tarvo::os::cp1251_to_unicode(static_cast<unsigned char>(byte));
        if ((c >= 0x400 && c <= 0x45F) || c == 0x490 || c == 0x491)
            chars.push_back(static_cast<wchar_t>(c));
    }
    return chars;
}

// A character as the descriptor language quotes it, in the descriptor's windows-1251.
std::string quoted(const std::wstring& chars) {
    std::string text = "'";
    for (wchar_t c : chars) {
        if (c == L'\'' || c == L'\\')
            text += '\\';
        text += tarvo::os::wide_to_cp1251(std::wstring(1, c));
    }
    return text + "'";
}

std::string list_of(const std::vector<std::string>& items) {
    std::string text = "(";
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Ten to a line keeps the descriptor readable.
        text += (i ? (i % 10 ? ", " : ",\n  ") : "") + items[i];
    }
    return text + ")";
}

bool write(const std::string& path, const void* data, std::size_t size) {
    if (tarvo::os::write_file_safely(path, data, size))
        return true;
    std::fprintf(stderr, "demofont: cannot write %s\n", path.c_str());
    return false;
}

bool make_font(const std::string& folder, const FontSpec& spec) {
    Sexy::SysFont font("DejaVu Sans", spec.points, 0, spec.bold);
    // Another face would make other bytes on another machine.
    if (!font.IsLoaded() || font.GetFontFile().find("DejaVuSans") == std::string::npos) {
        std::fprintf(stderr,
                     "demofont: DejaVu Sans is not installed (Debian: fonts-dejavu-core)\n");
        return false;
    }
    const int height = font.GetHeight();
    // Room for the parts of a glyph that stand out of its advance (italic hooks, 'j').
    const int pad = 2 + height / 8;
    const std::vector<wchar_t> all = font_chars();
    int widest = 0;
    std::vector<int> advances;
    for (const wchar_t c : all) {
        advances.push_back(font.CharWidthKern(c, 0));
        widest = std::max(widest, advances.back());
    }
    const int cell_w = widest + 2 * pad, cell_h = height + 2 * pad;
    const int count = static_cast<int>(all.size());
    const int rows = (count + columns - 1) / columns;
    Sexy::MemoryImage image;
    image.Create(columns * cell_w, rows * cell_h);
    Sexy::Graphics g(&image);
    g.SetColor(Sexy::Color(0, 0, 0, 255));
    g.FillRect(0, 0, image.GetWidth(), image.GetHeight());

    std::vector<std::string> chars, widths, rects, offsets, pairs, kerns;
    for (int i = 0; i < count; ++i) {
        const wchar_t c = all[std::size_t(i)];
        const int x = i % columns * cell_w, y = i / columns * cell_h;
        chars.push_back(quoted(std::wstring(1, c)));
        widths.push_back(std::to_string(advances[i]));
        if (c == L' ') {
            rects.push_back("(0, 0, 0, 0)");
            offsets.push_back("(0, 0)");
            continue;
        }
        // White on black: the grey left is the glyph's coverage.
        font.DrawString(&g, x + pad, y + pad + font.GetAscent(), std::wstring(1, c),
                        Sexy::Color(255, 255, 255, 255), Sexy::Rect(x, y, cell_w, cell_h));
        rects.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                        std::to_string(cell_w) + ", " + std::to_string(cell_h) + ")");
        offsets.push_back("(" + std::to_string(-pad) + ", " + std::to_string(-pad) + ")");
        for (const wchar_t prev : all) {
            const int kern = font.CharWidthKern(c, prev) - advances[i];
            if (kern != 0) {
                pairs.push_back(quoted(std::wstring{prev, c}));
                kerns.push_back(std::to_string(kern));
            }
        }
    }
    // White glyphs whose alpha is the coverage, so the game's colour tints them.
    std::vector<std::uint32_t> argb(image.GetBits(),
                                    image.GetBits() + image.GetWidth() * image.GetHeight());
    for (std::uint32_t& p : argb) {
        const std::uint32_t coverage = p >> 16 & 0xFF;
        p = coverage ? coverage << 24 | 0xFFFFFF : 0;
    }
    std::vector<unsigned char> png;
    std::string error;
    if (!ImageLib::codec::encode_png(argb.data(), image.GetWidth(), image.GetHeight(), &png,
                                     &error)) {
        std::fprintf(stderr, "demofont: %s: %s\n", spec.name, error.c_str());
        return false;
    }

    // The three lists in the order glyphmill rewrites them: widths, rectangles, offsets.
    std::string text = "# DejaVu Sans" + std::string(spec.bold ? " Bold" : "") + ", " +
                       std::to_string(spec.points) + " points at 96 pixels per inch.\n";
    text += "Define CharList " + list_of(chars) + ";\n";
    text += "Define WidthList " + list_of(widths) + ";\n";
    text += "Define RectList " + list_of(rects) + ";\n";
    text += "Define OffsetList " + list_of(offsets) + ";\n";
    text += "CreateLayer Main;\n";
    text += "LayerSetImage Main '" + std::string(spec.name) + "';\n";
    text += "LayerSetAscent Main " + std::to_string(font.GetAscent()) + ";\n";
    text += "LayerSetHeight Main " + std::to_string(height) + ";\n";
    text += "LayerSetLineSpacingOffset Main " + std::to_string(font.GetLineSpacingOffset()) + ";\n";
    text += "LayerSetCharWidths Main CharList WidthList;\n";
    text += "LayerSetImageMap Main CharList RectList;\n";
    text += "LayerSetCharOffsets Main CharList OffsetList;\n";
    if (!pairs.empty()) {
        text += "Define KerningPairs " + list_of(pairs) + ";\n";
        text += "Define KerningValues " + list_of(kerns) + ";\n";
        text += "LayerSetKerningPairs Main KerningPairs KerningValues;\n";
    }
    const std::string base = folder + "/" + spec.name;
    return write(base + ".png", png.data(), png.size()) &&
           write(base + ".txt", text.data(), text.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demofont <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!tarvo::os::create_folders(folder)) {
        std::fprintf(stderr, "demofont: cannot make %s\n", folder.c_str());
        return 1;
    }
    for (const FontSpec& spec : fonts)
        if (!make_font(folder, spec))
            return 1;
    return 0;
}
