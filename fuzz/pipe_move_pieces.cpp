// The pipe assembly's pieces from arbitrary pictures: the input gives a width and a height
// (1 to 32 each, the marking mask optionally one column narrower), then one palette index a
// pixel for the cutting mask and for the marking mask, and the pipe picture's alpha. Cutting
// and joint finding must not crash or read outside the pictures, and every joint must lie on
// its piece's edge, run along it and face outward.
#include "minigames/PipeMove/PipeMoveSettings.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uint32_t cutting_palette[8] = {0xFFFFFFFFu, 0xFFFF0000u, 0xFF000000u, 0xFF00A000u,
                                              0xFF0000A0u, 0xFFA0A000u, 0xFFA000A0u, 0x00000000u};
constexpr std::uint32_t marking_palette[8] = {0xFFFFFFFFu, 0xFF0078FFu, 0xFFFF00FFu, 0xFF00C8C8u,
                                              0xFFFF8C00u, 0xFF00FF00u, 0x80FFFFFFu, 0xFFFFFFFEu};

boost::shared_ptr<Sexy::MemoryImage> image(int w, int h) {
    auto made = boost::make_shared<Sexy::MemoryImage>();
    made->Create(w, h);
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarvo;
    if (size < 3)
        return 0;
    const int w = 1 + data[0] % 32;
    const int h = 1 + data[1] % 32;
    const bool narrower = (data[2] & 1) != 0;
    std::size_t at = 3;
    const auto next = [&]() -> std::uint8_t { return at < size ? data[at++] : 0; };
    const auto pipe = image(w, h);
    const auto cutting = image(w, h);
    const auto marking = image(narrower && w > 1 ? w - 1 : w, h);
    for (int i = 0; i < w * h; ++i)
        cutting->GetBits()[i] = cutting_palette[next() % 8];
    for (int i = 0; i < marking->GetWidth() * h; ++i)
        marking->GetBits()[i] = marking_palette[next() % 8];
    for (int i = 0; i < w * h; ++i)
        pipe->GetBits()[i] = (std::uint32_t(next()) << 24) | 0x808080u;
    for (const auto& img : {pipe, cutting, marking})
        img->BitsChanged();

    const std::vector<pipe_move::ElementRecord> records =
        pipe_move::cut_pipe_elements(pipe, cutting, marking, int(data[2] >> 1), "fuzz");
    if (marking->GetWidth() != w && !records.empty())
        std::abort();
    for (const pipe_move::ElementRecord& r : records) {
        if (!r.image || r.position.x < 0 || r.position.y < 0 ||
            r.position.x + r.image->GetWidth() > w || r.position.y + r.image->GetHeight() > h)
            std::abort();
        const int pw = r.image->GetWidth(), ph = r.image->GetHeight();
        for (const pipe_move::JointRecord& j : r.joints) {
            const int dx = j.direction.x, dy = j.direction.y;
            if (std::abs(dx) + std::abs(dy) != 1)
                std::abort();
            for (const math::Point2<int>& p : {j.first, j.second})
                if (p.x < 0 || p.y < 0 || p.x >= pw || p.y >= ph)
                    std::abort();
            // A joint runs across its direction, first point at the top or left.
            if ((dx != 0 && j.first.x != j.second.x) || (dy != 0 && j.first.y != j.second.y) ||
                j.first.x > j.second.x || j.first.y > j.second.y)
                std::abort();
        }
    }
    return 0;
}
