// Arbitrary sprite-sheet frame layouts ("<image>_anim.dat"): loading must not crash or leak,
// and a layout that loads saves and loads again to the same frames.
#include "fuzz/FuzzFiles.h"

#include "animation/AnimationData.h"

#include <cstring>

namespace {

using tarvo::popcap::AnimationOptimizedData;

bool same(const AnimationOptimizedData& a, const AnimationOptimizedData& b) {
    if (a.frame_count() != b.frame_count() || a.frame_size().width != b.frame_size().width ||
        a.frame_size().height != b.frame_size().height)
        return false;
    for (std::int32_t i = 0; i < a.frame_count(); ++i) {
        const auto& x = a.frame(std::uint32_t(i));
        const auto& y = b.frame(std::uint32_t(i));
        if (!(x.m_offset == y.m_offset) || std::memcmp(&x.m_rect, &y.m_rect, sizeof x.m_rect) != 0)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tarvo::fuzz::scratch_path("sheet_anim.dat");
    tarvo::fuzz::write_file(path, data, size);
    AnimationOptimizedData layout;
    if (!layout.load(path))
        return 0;
    // An index past the end gives the empty frame.
    (void)layout.frame(std::uint32_t(layout.frame_count()));
    const std::string again = tarvo::fuzz::scratch_path("again_anim.dat");
    AnimationOptimizedData back;
    if (!layout.save(again) || !back.load(again) || !same(layout, back))
        std::abort();
    return 0;
}
