/*
 * Moves pixels between PNG files and GlyphImage through libpng's simplified API. Reading and
 * writing both use BGRA byte order, so on a little-endian machine alpha lands in bits 24-31 of
 * each word.
 */
#include "tools/glyphmill/GlyphImage.h"

#include "platform/os/Files.h"

#include <png.h>

namespace tarvo::glyphmill {

// The sides are widened before multiplying, so 65536 x 65536 does not overflow int.
GlyphImage::GlyphImage(int w, int h)
    : width(w), height(h), bits(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0) {}

std::unique_ptr<GlyphImage> load_glyph_image(const std::string& path) {
    // The name is tried as given, then with ".png"; a missing file, a folder or a failed decode
    // moves on to the next candidate.
    for (const char* extension : {"", ".png"}) {
        const std::string file = os::resolve_path(path + extension);
        if (!os::path_exists(file) || os::is_directory(file))
            continue;
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&png, file.c_str()))
            continue;
        png.format = PNG_FORMAT_BGRA;
        auto image =
            std::make_unique<GlyphImage>(static_cast<int>(png.width), static_cast<int>(png.height));
        // Row stride 0 means tightly packed rows, which is how bits is laid out.
        if (!png_image_finish_read(&png, nullptr, image->bits.data(), 0, nullptr)) {
            png_image_free(&png);
            continue;
        }
        return image;
    }
    return nullptr;
}

bool write_png(const GlyphImage& image, const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&png, os::resolve_path(path).c_str(), 0, image.bits.data(), 0,
                                   nullptr) != 0;
}

} // namespace tarvo::glyphmill
