#pragma once
// The pixels glyphmill works on: 32-bit words, alpha in bits 24-31 (the fourth byte in
// memory), row by row from the top. Loading and writing go through the image library.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarvo::glyphmill {

struct GlyphImage {
    GlyphImage() = default;
    // width x height pixels, all zero (transparent black).
    GlyphImage(int width, int height);

    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> bits;
};

// Loads an image by name, with or without extension, taking its alpha from a separate image
// "_name" beside it when there is one; null when nothing loads.
std::unique_ptr<GlyphImage> load_glyph_image(const std::string& path);
// Writes a PNG file with alpha; false when it could not be written.
bool write_png(const GlyphImage& image, const std::string& path);

} // namespace tarvo::glyphmill
