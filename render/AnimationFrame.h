#pragma once
// One frame of a frame-animation image: where its pixels lie on the image and where they go
// inside the full frame. The stream form puts the rectangle before the offset (25 bytes).
#include "base/util/Math.h"

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::popcap {

struct AnimationFrame {
    math::Point2<int> m_offset;
    // Right and bottom exclusive.
    math::RectI m_rect;
};

// A version byte 0, the rectangle, the offset.
io::OStream& write_animation_frame(io::OStream& out, const AnimationFrame& frame);
// The version byte is read and ignored; fields not reached keep their values.
io::IStream& read_animation_frame(io::IStream& in, AnimationFrame& frame);

} // namespace tarvo::popcap
