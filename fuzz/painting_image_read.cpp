// Arbitrary painting board pictures ("Painter/<name>/image.png" of the product folder), read as
// the board reads its picture at log-in: the file decoded without its alpha image, then copied
// over the canvas only when of the canvas's size. Nothing may crash or leak, and a picture that
// reads holds exactly its width times its height in pixels. The seeds are small PNG files, one
// of them of the canvas's size here.
#include "fuzz/FuzzFiles.h"

#include "platform/sexy/graphics/ImageLib.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int canvas_width = 41;
constexpr int canvas_height = 20;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tarvo::fuzz::scratch_path("image.png");
    tarvo::fuzz::write_file(path, data, size);
    const std::unique_ptr<ImageLib::Image> picture = ImageLib::GetImage(path, false);
    std::remove(path.c_str());
    if (!picture)
        return 0;
    if (picture->GetWidth() <= 0 || picture->GetHeight() <= 0 ||
        picture->m_bits.size() != std::size_t(picture->GetWidth()) * picture->GetHeight())
        std::abort();
    if (picture->GetWidth() != canvas_width || picture->GetHeight() != canvas_height)
        return 0;
    std::vector<std::uint32_t> canvas(std::size_t(canvas_width) * canvas_height);
    std::copy(picture->m_bits.begin(), picture->m_bits.end(), canvas.begin());
    return 0;
}
