// The pipe assembly's pieces as they are prepared while the game loads: an arbitrary cutting
// mask and marking mask cut a picture into pieces and every piece finds its joints. Nothing may
// crash, and every joint is a straight line on its piece, top or left end first, facing one of
// the four sides. The first bytes pick the size, the shadow alpha and whether the marking mask
// is a row shorter; each further byte is a pixel: its low half a cutting colour, its high half
// a marking colour.
#include "minigames/PipeMove/PipeJointFinder.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/ImageCutterByMask.h"

#include <boost/make_shared.hpp>

#include <cstdlib>

namespace {

const std::uint32_t cutting_colours[8] = {0xFFFFFFFF, 0xFFFF0000, 0xFF000000, 0xFF00FF00,
                                          0xFF0000FF, 0xFFFFFF00, 0x80FF0000, 0x00000000};
const std::uint32_t marking_colours[8] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                          0xFF102030, 0xFF405060, 0xFFFF8000, 0x00FFFFFF};

boost::shared_ptr<Sexy::MemoryImage> image(int width, int height) {
    auto picture = boost::make_shared<Sexy::MemoryImage>();
    picture->Create(width, height);
    return picture;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tarvo::pipe_move::FinderElementConnections;
    if (size < 5)
        return 0;
    const int width = 1 + data[0] % 32;
    const int height = 1 + data[1] % 32;
    const int shadow_alpha = int(data[2]) - 64;
    const bool shorter_marking = (data[3] & 1) != 0 && height > 1;
    data += 4;
    size -= 4;

    auto picture = image(width, height);
    auto cutting = image(width, height);
    auto marking = image(width, shorter_marking ? height - 1 : height);
    std::uint32_t* p = picture->GetBits();
    std::uint32_t* c = cutting->GetBits();
    std::uint32_t* m = marking->GetBits();
    for (int i = 0; i < width * height; ++i) {
        const std::uint8_t b = data[std::size_t(i) % size];
        p[i] = 0xFF000000u | (std::uint32_t(b) * 0x010101u);
        c[i] = cutting_colours[b & 7];
        if (i < marking->GetWidth() * marking->GetHeight())
            m[i] = marking_colours[(b >> 4) & 7];
    }
    picture->BitsChanged();
    cutting->BitsChanged();
    marking->BitsChanged();

    const ImageCutterByMask cutter(picture, cutting, shadow_alpha);
    for (const ImageCutterByMask::Piece& piece : cutter.pieces()) {
        if (piece.color.ToInt() == 0xFFFFFFFFu)
            continue;
        const FinderElementConnections finder(piece.image, piece.position, cutting,
                                              piece.color.ToInt(), marking);
        if (shorter_marking && !finder.joints().empty())
            std::abort();
        const int w = piece.image->GetWidth();
        const int h = piece.image->GetHeight();
        for (const auto& j : finder.joints()) {
            const bool inside = j.first.x >= 0 && j.first.y >= 0 && j.second.x < w &&
                                j.second.y < h && j.first.x <= j.second.x &&
                                j.first.y <= j.second.y;
            const bool straight = j.first.x == j.second.x || j.first.y == j.second.y;
            const int dx = j.direction.x, dy = j.direction.y;
            const bool side = (dx == 0) != (dy == 0) && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
            if (!inside || !straight || !side)
                std::abort();
        }
    }
    return 0;
}
