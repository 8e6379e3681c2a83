/*
 * Pins the byte layout of an animation frame and checks that writer and reader agree on it. A
 * golden array and a sample frame stand for the same value, so writing the sample must give the
 * array and reading the array must give the sample. The last test runs the same two functions over
 * a stream that has already failed and over one that ends early.
 */
#include "render/AnimationFrame.h"

#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tarvo;
using popcap::AnimationFrame;

// One version byte and six four-byte values, 1 + 6 * 4 = 25. This array and sample() must be
// changed together.
const unsigned char golden[25] = {0x00, 0x0A, 0, 0, 0,    0x14, 0, 0, 0,    0x2A, 0, 0, 0,
                                  0x34, 0,    0, 0, 0x03, 0,    0, 0, 0x04, 0,    0, 0};

AnimationFrame sample() {
    AnimationFrame f;
    f.m_offset = {3, 4};
    f.m_rect = {10, 20, 42, 52};
    return f;
}

bool same(const AnimationFrame& a, const AnimationFrame& b) {
    return a.m_offset == b.m_offset && a.m_rect.left == b.m_rect.left &&
           a.m_rect.top == b.m_rect.top && a.m_rect.right == b.m_rect.right &&
           a.m_rect.bottom == b.m_rect.bottom;
}

TEST(AnimationFrame, StreamFormIsTheRectangleThenTheOffset) {
    io::MemBuf buffer;
    io::OStream out(&buffer);
    popcap::write_animation_frame(out, sample());
    ASSERT_EQ(buffer.size(), 25u);
    EXPECT_EQ(std::string(buffer.data(), 25),
              std::string(reinterpret_cast<const char*>(golden), 25));
}

TEST(AnimationFrame, ReadingIgnoresTheVersionByte) {
    for (unsigned char version : {0x00, 0x07}) {
        io::MemBuf buffer;
        io::OStream out(&buffer);
        unsigned char bytes[25];
        std::copy(std::begin(golden), std::end(golden), bytes);
        bytes[0] = version;
        out.write_raw(bytes, sizeof bytes);
        io::IStream in(&buffer);
        AnimationFrame f;
        popcap::read_animation_frame(in, f);
        EXPECT_TRUE(same(f, sample())) << int(version);
    }
}

TEST(AnimationFrame, AFailedStreamWritesNothingAndAShortReadKeepsTheRest) {
    io::MemBuf buffer;
    io::OStream out(&buffer);
    // Exceptions go off first, so that setting the fail bit is only recorded.
    out.exceptions(0);
    out.setstate(io::state_fail);
    const int state = out.rdstate();
    popcap::write_animation_frame(out, sample());
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_EQ(out.rdstate(), state);

    io::MemBuf shorter;
    io::OStream part(&shorter);
    // 1 + 4 * 4 = 17 bytes, so the read runs dry exactly where the offset begins.
    part.write_raw(golden, 17); // version and rectangle only
    io::IStream in(&shorter);
    in.exceptions(0);
    AnimationFrame f;
    // Differs from the sample's offset, so a reader that touched it would show.
    f.m_offset = {-1, -1};
    popcap::read_animation_frame(in, f);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(f.m_rect.right, 42);
    EXPECT_EQ(f.m_offset, (math::Point2<int>(-1, -1)));

    // This stream keeps its default exception setting, so the same short read throws.
    io::IStream throwing(&shorter);
    EXPECT_THROW(popcap::read_animation_frame(throwing, f), io::Failure);
}

} // namespace
