// Damaged PNG and JPEG data must give an error, never a crash or a leak.
#include "platform/sexy/graphics/ImageCodecs.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ImageLib::codec::Pixels pixels;
    std::string error;
    if (ImageLib::codec::is_png(data, size))
        ImageLib::codec::decode_png(data, size, &pixels, &error);
    else if (ImageLib::codec::is_jpeg(data, size))
        ImageLib::codec::decode_jpeg(data, size, &pixels, &error);
    return 0;
}
