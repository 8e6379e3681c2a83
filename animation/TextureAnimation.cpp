/*
 * Turns a time into a frame index, either by dividing by a fixed frame time or by looking up a
 * keyed track, and streams both kinds. Each stream begins with a version, and the fields are read
 * back in the order in which they were written. Both lookups limit the index by the frame count.
 */
#include "animation/TextureAnimation.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"

#include <algorithm>
#include <cmath>

namespace tarvo::popcap::a3d {

TextureAnimation::~TextureAnimation() = default;
void TextureAnimation::write(io::OStream&) const {}
void TextureAnimation::read(io::IStream&) {}

TextureSequence::TextureSequence() = default;
TextureSequence::~TextureSequence() = default;

void TextureSequence::write(io::OStream& out) const {
    io::write_pod4(out, std::int32_t(0));
    io::write_pod4(out, m_frame_time);
    io::write_pod4(out, m_start_time);
    io::write_pod4(out, m_frame_count);
}

void TextureSequence::read(io::IStream& in) {
    std::int32_t version = 0;
    io::read_pod4(in, version);
    io::read_pod4(in, m_frame_time);
    io::read_pod4(in, m_start_time);
    io::read_pod4(in, m_frame_count);
}

// With a start of 1, a frame time of 0.5 and 4 frames, time 2.2 gives 2.4 and so frame 2; time 0
// gives -2, mirrored to frame 2; time 3 gives 4 and holds frame 3.
std::int32_t TextureSequence::frame_at(float time) const {
    // A frame time of 0 has no frames to step through.
    if (m_frame_count <= 1 || m_frame_time == 0)
        return 0;
    // Compared as a float: a huge or undefined quotient must not reach an int conversion.
    const float n = std::fabs(std::trunc((time - m_start_time) / m_frame_time));
    // Written as a negation so that an undefined quotient, which fails every comparison, also ends
    // on the last frame.
    if (!(n < float(m_frame_count)))
        return m_frame_count - 1;
    return std::int32_t(n);
}

TextureSwitcher::TextureSwitcher() = default;
TextureSwitcher::~TextureSwitcher() = default;

void TextureSwitcher::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(1));
    io::write_pod4(out, m_end_time);
    io::write_string_vector(out, m_texture_names);
    m_frame_track.write(out);
    io::write_pod4(out, m_frame_count);
    io::write_pod4(out, m_start_time);
}

void TextureSwitcher::read(io::IStream& in) {
    std::uint8_t version = 0;
    if (!io::read_pod1(in, version))
        return;
    io::read_pod4(in, m_end_time);
    io::read_string_vector(in, m_texture_names);
    if (in.fail())
        return;
    m_frame_track.read(in);
    io::read_pod4(in, m_frame_count);
    // Version 0 streams carry no start time; the reset keeps an earlier value from surviving when
    // an object is read again.
    m_start_time = 0;
    if (version >= 1)
        io::read_pod4(in, m_start_time);
}

std::int32_t TextureSwitcher::frame_at(float time) const {
    // A frame count of 0 gives frame 0, not -1.
    if (m_frame_track.m_keys.empty() || m_frame_count <= 0)
        return 0;
    // With 4 frames, a track value of 7 gives 3 and -2 gives 0.
    const std::int32_t v = m_frame_track.value(time);
    return std::max(0, std::min(v, m_frame_count - 1));
}

// The frame count does not grow with the keys. It must be set separately, or frame_at keeps giving
// 0. The key takes the frame first, then the time.
void TextureSwitcher::add_key(float time, std::int32_t frame) {
    m_frame_track.add_key({frame, time});
}

// Texture names and the begin and end times stay as they are.
void TextureSwitcher::clear() {
    m_frame_count = 0;
    m_frame_track.clear();
}

namespace {
Factory<TextureSequence> g_sequence_factory("class tarvo::popcap::a3d::TextureSequence");
Factory<TextureSwitcher> g_switcher_factory("class tarvo::popcap::a3d::TextureSwitcher");
} // namespace

} // namespace tarvo::popcap::a3d
