#include "render/AnimationFrame.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"

#include <cstdint>

namespace tarvo::popcap {

static_assert(sizeof(math::RectI) == 16 && sizeof(math::Point2<int>) == 8,
              "the stream form copies both as they lie in memory");

io::OStream& write_animation_frame(io::OStream& out, const AnimationFrame& frame) {
    io::write_pod1(out, std::uint8_t(0));
    out.write_raw(&frame.m_rect, sizeof frame.m_rect);
    io::write_pod8(out, frame.m_offset);
    return out;
}

io::IStream& read_animation_frame(io::IStream& in, AnimationFrame& frame) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    in.read_raw(&frame.m_rect, sizeof frame.m_rect);
    io::read_pod8(in, frame.m_offset);
    return in;
}

} // namespace tarvo::popcap
