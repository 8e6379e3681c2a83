#pragma once
// The framework's image library: PNG and JPEG files in and out as plain 32-bit ARGB pixels
// (alpha in bits 24-31, row by row from the top). Files are read through the packed-file
// functions, so names resolve as content names do (backslashes, any case).
//
// A failure answers null or false and leaves a message naming the file in GetLastError (and
// hands it to the error sink); nothing is thrown.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ImageLib {

// The largest images read and written: per side, and in all.
constexpr int max_image_side = 32768;
constexpr std::uint64_t max_image_pixels = std::uint64_t(1) << 26; // 256 MB of pixels

class Image {
public:
    Image() = default;
    Image(int width, int height); // every pixel 0
    // A copy of width x height pixels (none: every pixel 0).
    Image(int width, int height, const std::uint32_t* bits);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    std::uint32_t* GetBits() { return m_bits.empty() ? nullptr : m_bits.data(); }
    const std::uint32_t* GetBits() const { return m_bits.empty() ? nullptr : m_bits.data(); }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_bits;
};

// Loads "name", or, when that is no file, "name.png", "name.jpg", "name.jpeg". With
// lookForAlphaImage, an image "_name" in the same folder (tried with the same endings) gives
// the alpha channel from its red channel (its grey level); an alpha image alone gives white
// pixels with that alpha. The file's content decides its format.
std::unique_ptr<Image> GetImage(const std::string& name, bool lookForAlphaImage = true);
// Whether GetImage finds a file for the name (the image, or its alpha image); reports nothing.
bool HasImageFile(const std::string& name, bool lookForAlphaImage = true);

// 8-bit RGBA PNG.
bool WritePNGImage(const std::string& fileName, const Image* image);
// Baseline JPEG; alpha is dropped. quality 1-100.
bool WriteJPEGImage(const std::string& fileName, const Image* image, int quality = 80);

// The message of this thread's last failure, empty before any.
const std::string& GetLastError();
// Receives every failure message as well; null restores the default (standard error).
void SetErrorSink(void (*sink)(const std::string& message));

} // namespace ImageLib
