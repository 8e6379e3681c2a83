#pragma once
// Holds a drawn picture against the one stored under tests/data (each channel within the
// tolerance: 1 by default, more where a device's 16-bit textures round).
// TARVO_WRITE_DRAW_FIXTURE=1 rewrites the stored picture; a picture that differs is left in the
// build folder under the output name for a look. Header only: the suite links the image codecs.
#include "platform/sexy/graphics/ImageCodecs.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarvo::test {

inline void expect_picture_as_stored(const std::vector<std::uint32_t>& drawn, int width, int height,
                                     const std::string& stored_relative,
                                     const std::string& output_name, int tolerance = 1) {
    std::vector<unsigned char> png;
    std::string error;
    ASSERT_TRUE(ImageLib::codec::encode_png(drawn.data(), width, height, &png, &error)) << error;
    const std::string stored = data_path(stored_relative);
    if (std::getenv("TARVO_WRITE_DRAW_FIXTURE")) {
        std::ofstream out(stored, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
    }
    std::ifstream in(stored, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    ImageLib::codec::Pixels expected;
    ASSERT_TRUE(ImageLib::codec::decode_png(bytes.data(), bytes.size(), &expected, &error))
        << stored << ": " << error;
    bool same = expected.width == width && expected.height == height;
    for (std::size_t i = 0; same && i < drawn.size(); ++i)
        for (int s = 0; s < 32; s += 8)
            same = same && std::abs(static_cast<int>((drawn[i] >> s) & 255) -
                                    static_cast<int>((expected.argb[i] >> s) & 255)) <= tolerance;
    if (!same) {
        std::ofstream out(output_path(output_name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
    }
    EXPECT_TRUE(same) << output_name << " differs from " << stored
                      << "; drawn: " << output_path(output_name);
}

} // namespace tarvo::test
