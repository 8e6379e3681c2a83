// Arbitrary font descriptors beside a small image ("glyphs.png", made once): a descriptor that
// loads is measured and drawn over the characters it defines into a small memory image, and
// duplicated; one that does not load names the file in its error. Nothing may crash or be
// undefined, whatever its numbers.
#include "fuzz/FuzzFiles.h"

#include "platform/sexy/font/ImageFont.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <memory>

namespace {

void make_glyph_image() {
    static const bool made = [] {
        ImageLib::Image image(8, 4);
        for (int i = 0; i < 8 * 4; ++i)
            image.GetBits()[i] = 0xFF000000u | std::uint32_t(i * 0x070503);
        return ImageLib::WritePNGImage(tarvo::fuzz::scratch_path("glyphs.png"), &image);
    }();
    if (!made)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    make_glyph_image();
    const std::string path = tarvo::fuzz::scratch_path("font.txt");
    tarvo::fuzz::write_file(path, data, size);
    Sexy::ImageFont font(path);
    if (!font.IsLoaded()) {
        if (font.GetError().find("font.txt") == std::string::npos)
            std::abort();
        return 0;
    }
    // The characters the layers define, and ones they may not.
    std::wstring text = L"Aa ";
    for (const Sexy::ImageFont::Layer& layer : font.GetFontData()->layers)
        for (const auto& entry : layer.chars)
            if (text.size() < 24)
                text += entry.first;
    (void)font.StringWidth(text);
    (void)font.GetLineSpacing();
    (void)font.GetDescent();
    Sexy::MemoryImage canvas;
    canvas.Create(48, 16);
    Sexy::Graphics g(&canvas);
    font.DrawString(&g, 2, font.GetAscent(), text, Sexy::Color(200, 100, 50),
                    Sexy::Rect(0, 0, 48, 16));
    std::unique_ptr<Sexy::Font> copy(font.Duplicate());
    if (copy)
        (void)copy->CharWidthKern(text.back(), text.front());
    return 0;
}
