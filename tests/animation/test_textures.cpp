// Texture animations, texture controllers and the frames of a map.
#include "tests/support/Streams.h"

#include "animation/Map.h"
#include "animation/Material.h"
#include "animation/TextureControllers.h"
#include "base/io/SharedRefs.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo::test {
namespace {

using popcap::a3d::Map;
using popcap::a3d::TextureAnimationController;
using popcap::a3d::TextureSequence;
using popcap::a3d::TextureSwitcher;
using popcap::a3d::TextureTransformationController;

// Follows a time to the image a map shows and to the matrix it is drawn with. Sequences compute a
// frame index from a frame rate, switchers look it up in keys, and a controller passes the index
// on to its map. Transformation controllers turn offset, scale and angle tracks into a texture
// matrix in the same way. Several tests write an object and read it back first, because reading is
// what sets a controller's time range.
TEST(TextureSequence, FrameTable) {
    struct Case {
        std::int32_t count;
        float frame_time, start, t;
        std::int32_t frame;
    } cases[] = {
        {4, 0.25f, 1, 1.6f, 2},   // 0.6 / 0.25 = 2.4
        {4, 0.25f, 1, 3, 3},      // 8 holds at the last frame
        {4, 0.25f, 1, 0.5f, 2},   // -2 mirrors to 2
        {4, 0.25f, 1, -1e30f, 3}, // far before the start: the last frame
        {1, 0.25f, 0, 5, 0},      {0, 0.25f, 0, 5, 0}, {4, 0, 0, 5, 0}, // no frame time: frame 0
    };
    // The frame is (t - start) / frame time, cut to a whole number. The -1e30 row gives a quotient
    // far outside the range of int32, so it has to be bounded before it is converted.
    for (const Case& c : cases) {
        TextureSequence s;
        s.m_frame_count = c.count;
        s.m_frame_time = c.frame_time;
        s.m_start_time = c.start;
        EXPECT_EQ(s.frame_at(c.t), c.frame) << "count " << c.count << " t " << c.t;
    }
    TextureSequence s;
    s.m_frame_count = 4;
    s.m_frame_time = 0.25f;
    s.m_start_time = 1;
    EXPECT_EQ(s.begin_time(), 1);
    // Computed from the fields when asked: 1 + 4 * 0.25 = 2.
    EXPECT_EQ(s.end_time(), 2);
    s.set_fps(10);
    EXPECT_FLOAT_EQ(s.fps(), 10);
}

TEST(TextureSwitcher, FrameTable) {
    TextureSwitcher s;
    s.m_frame_count = 5;
    s.add_key(0, 2);
    s.add_key(1, 7);
    EXPECT_EQ(s.frame_at(0.5f), 2);
    // The key at 1 asks for frame 7, which is held at the last of five frames, 4. A key takes
    // effect at its own time.
    EXPECT_EQ(s.frame_at(1), 4);
    // Before the first key its frame is used, here 2.
    EXPECT_EQ(s.frame_at(-1), 2);
    s.add_key(2, -3);
    EXPECT_EQ(s.frame_at(2), 0);
    s.m_frame_count = 0;
    // With no frames there is no last index to hold at, and the result is 0, not -1.
    EXPECT_EQ(s.frame_at(0.5f), 0);

    TextureSwitcher none;
    none.m_frame_count = 3;
    EXPECT_EQ(none.frame_at(1), 0);
    s.clear();
    EXPECT_TRUE(s.m_frame_track.m_keys.empty());
    EXPECT_EQ(s.m_frame_track.m_end_time, 0);
}

TEST(TextureSwitcher, VersionZeroHasNoStartTime) {
    TextureSwitcher written;
    written.m_texture_names = {"a.png", "b.png"};
    written.m_frame_count = 2;
    written.m_end_time = 4;
    written.m_start_time = 1.5f;
    written.add_key(0, 1);
    MemoryStreams streams;
    written.write(*streams.out);
    const std::string current = streams.bytes();
    ASSERT_EQ(current.substr(0, 1), u8(1));
    // The start time is the last field, which lets the older form be made by cutting the end off.
    EXPECT_EQ(current.substr(current.size() - 4), f32(1.5f));

    // The second form changes the leading version byte to 0 and drops five bytes of the original:
    // that byte and the four of the start time.
    const std::string forms[] = {current, u8(0) + current.substr(1, current.size() - 5)};
    const float starts[] = {1.5f, 0};
    for (int i = 0; i < 2; ++i) {
        ByteStream in(forms[i]);
        TextureSwitcher back;
        // A value from before the read: version 0 must set the start to 0 and not leave the 9 in
        // place.
        back.m_start_time = 9;
        back.read(*in);
        EXPECT_TRUE(in->good());
        EXPECT_EQ(back.m_texture_names, written.m_texture_names);
        EXPECT_EQ(back.m_frame_count, 2);
        EXPECT_EQ(back.begin_time(), starts[i]);
        EXPECT_EQ(back.end_time(), 4);
        EXPECT_EQ(back.frame_at(3), 1);
    }
}

// Images without size or content; the tests tell them apart by pointer only.
std::vector<Map::ImagePtr> images(int n) {
    std::vector<Map::ImagePtr> v;
    for (int i = 0; i < n; ++i)
        v.emplace_back(new Sexy::MemoryImage());
    return v;
}

TEST(Map, FrameOutOfRangeKeepsTheCurrentFrame) {
    Map map;
    map.set_frame(3); // no frames: the index alone is kept
    EXPECT_EQ(map.frame(), 3);
    EXPECT_FALSE(map.texture());
    const std::vector<Map::ImagePtr> frames = images(3);
    map.set_textures(frames);
    map.set_frame(2);
    EXPECT_EQ(map.texture(), frames[2]);
    // 3 is the first index past three frames and -1 lies below them. Neither is clamped: both the
    // index and the texture stay as they were.
    for (std::int32_t wrong : {3, 100, -1}) {
        map.set_frame(wrong);
        EXPECT_EQ(map.frame(), 2);
        EXPECT_EQ(map.texture(), frames[2]);
    }
}

TEST(TextureAnimationController, SetsTheMapsFrameAndSharesItsAnimation) {
    popcap::a3d::Material material;
    Map& map = material.first_map();
    map.set_textures(images(4));
    auto sequence = boost::shared_ptr<TextureSequence>(new TextureSequence);
    sequence->m_frame_count = 4;
    sequence->m_frame_time = 0.5f;
    sequence->m_start_time = 1;
    auto* one = new TextureAnimationController;
    auto* two = new TextureAnimationController;
    one->m_animation = sequence;
    two->m_animation = sequence;
    // From here the map's reference owns the controller; the raw pointer was only needed to set
    // its animation.
    map.add_controller(g::ControllerRefs(one));
    map.add_controller(g::ControllerRefs(two));
    MemoryStreams streams;
    map.write(*streams.out);

    Map back;
    // The images are given to the new map directly, so that it has frames to choose from once its
    // controllers run.
    back.set_textures(images(4));
    back.read(streams.reader());
    // Ends the input stream before the checks, so the shared animation has to live on through the
    // controllers alone.
    streams.in.reset();
    ASSERT_EQ(back.m_controllers.size(), 2u);
    auto* a = dynamic_cast<TextureAnimationController*>(back.m_controllers[0].get());
    auto* b = dynamic_cast<TextureAnimationController*>(back.m_controllers[1].get());
    ASSERT_TRUE(a && b);
    // Compares pointers: both controllers must get one and the same sequence back, not two equal
    // copies.
    EXPECT_EQ(a->m_animation, b->m_animation);
    EXPECT_EQ(a->m_from, 1);
    // The range comes from the sequence: it starts at 1 and ends at 1 + 4 * 0.5 = 3.
    EXPECT_EQ(a->m_to, 3);
    a->m_loop_mode = b->m_loop_mode = 0;
    back.update(2.2f);
    // (2.2 - 1) / 0.5 = 2.4, so frame 2.
    EXPECT_EQ(back.frame(), 2);
    EXPECT_EQ(back.texture(), back.textures()[2]);

    TextureAnimationController empty;
    empty.m_target = &back;
    empty.update(1); // nothing to ask
    EXPECT_EQ(back.frame(), 2);
}

struct UV {
    float u, v;
};

// Multiplies the row (u, v, 1, 1) by the matrix. Both the third and the fourth row are added
// whole, so a translation counts in either of them.
UV apply(const math::Matrix4<float>& m, UV p) {
    return {p.u * m.m[0][0] + p.v * m.m[1][0] + m.m[2][0] + m.m[3][0],
            p.u * m.m[0][1] + p.v * m.m[1][1] + m.m[2][1] + m.m[3][1]};
}

TEST(TextureTransformationController, MatrixTable) {
    struct Case {
        float u, v, su, sv, a;
        UV in, out;
    } cases[] = {
        {0.25f, 0, 1, 1, 0, {0.5f, 0.5f}, {0.25f, 0.5f}},
        {0, 0, 2, 1, 0, {0.75f, 0.5f}, {1, 0.5f}},
        // A quarter turn about the centre.
        {0, 0, 1, 1, float(M_PI) / 2, {1, 0.5f}, {0.5f, 0}},
    };
    // Offsets are subtracted: 0.5 - 0.25 = 0.25. Scaling works about the centre: 0.75 lies 0.25
    // from it, and doubled that gives 1.
    for (const Case& c : cases) {
        const UV out = apply(popcap::a3d::texture_matrix(c.u, c.v, c.su, c.sv, c.a), c.in);
        EXPECT_NEAR(out.u, c.out.u, 1e-6f);
        EXPECT_NEAR(out.v, c.out.v, 1e-6f);
    }
    // An exact comparison: without offset, scale or turn, the shifts to the centre and back must
    // cancel without a rounding error.
    EXPECT_EQ(popcap::a3d::texture_matrix(0, 0, 1, 1, 0), math::Matrix4<float>::identity());
}

TEST(TextureTransformationController, TracksDefaultsAndRange) {
    TextureTransformationController written;
    written.m_offset_u = 0.25f;
    // A key is a value followed by its time, so the scale goes from 2 at time 3 to 4 at time 5.
    // The keys go straight into the container, and the track's times are therefore set by hand.
    written.m_scale_v_track.m_keys.insert({2, 3});
    written.m_scale_v_track.m_keys.insert({4, 5});
    written.m_scale_v_track.m_begin_time = 3;
    written.m_scale_v_track.m_end_time = 5;
    // Times without keys: the linear controller leaves them out of its range.
    written.m_angle_track.m_begin_time = -7;
    written.m_angle_track.m_end_time = 70;
    MemoryStreams streams;
    written.write(*streams.out);
    TextureTransformationController back;
    back.read(streams.reader());
    EXPECT_EQ(back.m_from, 3);
    EXPECT_EQ(back.m_to, 5);
    EXPECT_FALSE(back.is_identity());

    Map map;
    back.m_target = &map;
    back.m_loop_mode = 0;
    back.update(4);
    // At time 4 the v scale is halfway, 3, so 0.75 becomes 0.5 + 0.25 * 3 = 1.25. The u offset has
    // no track and uses its default: 0.5 - 0.25 = 0.25.
    const UV out = apply(map.texture_matrix(), {0.5f, 0.75f});
    EXPECT_NEAR(out.u, 0.25f, 1e-6f);
    EXPECT_NEAR(out.v, 0.5f + 0.25f * 3, 1e-6f);

    popcap::a3d::DiscreteTextureTransformationController discrete;
    discrete.m_angle_track.m_begin_time = -7;
    discrete.m_angle_track.m_end_time = 70;
    MemoryStreams more;
    discrete.write(*more.out);
    popcap::a3d::DiscreteTextureTransformationController discrete_back;
    discrete_back.read(more.reader());
    // The discrete one takes every track's times, with keys or without.
    EXPECT_EQ(discrete_back.m_from, -7);
    EXPECT_EQ(discrete_back.m_to, 70);
    // The range was taken from a track without keys, yet such a track does not change the matrix.
    EXPECT_TRUE(discrete_back.is_identity());
}

} // namespace
} // namespace tarvo::test
