#pragma once
// The image library's codecs over memory buffers (ImageLib, screenshots and glyphmill). Each
// answers false with a short reason in error; none throws, and none lets a libpng or libjpeg error
// jump past a C++ object.
#include "platform/sexy/graphics/ImageLib.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ImageLib::codec {

// Images larger than this are refused before anything is allocated.
constexpr int max_side = max_image_side;
constexpr std::uint64_t max_pixels = max_image_pixels;

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

bool is_png(const unsigned char* data, std::size_t size);
bool is_jpeg(const unsigned char* data, std::size_t size);

bool decode_png(const unsigned char* data, std::size_t size, Pixels* out, std::string* error);
bool decode_jpeg(const unsigned char* data, std::size_t size, Pixels* out, std::string* error);

bool encode_png(const std::uint32_t* argb, int width, int height, std::vector<unsigned char>* out,
                std::string* error);
bool encode_jpeg(const std::uint32_t* argb, int width, int height, int quality,
                 std::vector<unsigned char>* out, std::string* error);

} // namespace ImageLib::codec
