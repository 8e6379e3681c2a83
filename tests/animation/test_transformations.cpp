// Transformation and visibility controllers: matrices, stored bodies and time ranges.
#include "tests/support/Streams.h"

#include "animation/TransformationController.h"
#include "animation/VisibilityController.h"
#include "base/io/SharedRefs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo::test {
namespace {

using g::TransformationController;
using g::VisibilityController;
using math::Matrix4;
using math::Quaternion;
using math::Vector3;

// Checks how position, rotation, scale and a base frame combine into one matrix, and how the
// controllers holding them are stored. Points are row vectors, so factors apply from left to right
// and the translation sits in the last row. A track with keys takes the place of the default value
// of the same name. Reading a controller also sets its time range from its tracks, which the later
// tests rely on.
void expect_point(const Vector3<float>& p, float x, float y, float z) {
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-5f);
}

TEST(TransformationController, DefaultsMakeATranslation) {
    TransformationController c;
    c.m_position = {1, 2, 3};
    // Quaternions are given as x, y, z, w, so this is no rotation.
    c.m_rotation = {0, 0, 0, 1};
    c.m_scale = {1, 1, 1};
    Matrix4<float> expected = Matrix4<float>::identity();
    expected.m[3][0] = 1;
    expected.m[3][1] = 2;
    expected.m[3][2] = 3;
    EXPECT_EQ(c.transformation_at(0), expected);
}

TEST(TransformationController, QuarterTurnAboutZ) {
    TransformationController c;
    const float s = std::sqrt(0.5f);
    c.m_rotation = {0, 0, s, s};
    const Matrix4<float> m = c.transformation_at(0);
    // The sign of the turn matters: this quaternion takes the x axis to -y, not to +y.
    expect_point(math::transform_point({1, 0, 0}, m), 0, -1, 0);
    // A default of another length enters unnormalised; a track value is normalised first.
    c.m_rotation = {0, 0, 2 * s, 2 * s};
    // The entry is 1 - 2 * z * z. With z = 2s, z squared is 2 and the result is -3; normalised, z
    // squared is 0.5 and the result is 0.
    EXPECT_NEAR(c.transformation_at(0).m[0][0], -3, 1e-5f);
    c.m_rotation_track.reset(new TransformationController::RotationTrack);
    c.m_rotation_track->m_keys.insert({{0, 0, 2 * s, 2 * s}, 0});
    EXPECT_NEAR(c.transformation_at(0).m[0][0], 0, 1e-5f);
}

TEST(TransformationController, BaseInverseScaleRotationTranslationInOrder) {
    TransformationController c;
    Matrix4<float> base = Matrix4<float>::identity();
    base.m[0][0] = 2; // the base frame is twice as wide
    base.m[3][0] = 4;
    // Goes through the setter because the matrix is built with the inverse of the base, which a
    // plain assignment to m_base does not renew.
    c.set_base(base);
    c.m_scale = {3, 1, 1};
    // The numbers show a wrong order: scaling before the base inverse would give (18 - 4) / 2 = 7
    // in x.
    c.m_position = {0, 10, 0};
    // (6, 0, 0): into the base frame (1, 0, 0), scaled (3, 0, 0), moved (3, 10, 0).
    expect_point(math::transform_point({6, 0, 0}, c.transformation_at(0)), 3, 10, 0);
}

TEST(Matrix4, InverseOfAPivotingMatrix) {
    Matrix4<float> m;
    // The first diagonal entry is 0, so an elimination that does not exchange rows would divide by
    // zero at its first step.
    const float values[4][4] = {{0, 2, 0, 0}, {1, 0, 0, 0}, {0, 0, 4, 0}, {5, 6, 7, 1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = values[r][c];
    const Matrix4<float> product = m * math::inverse(m);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product.m[r][c], r == c ? 1 : 0, 1e-5f);
}

using VTrack = TransformationController::Vector3Track;

// The controller body of the current writer: 28 bytes.
constexpr std::size_t controller_body_size = 28;

// A null track reference in the stream takes two zero words, 8 bytes.
std::string null_ref() {
    return le32(0) + le32(0);
}

TEST(TransformationController, OlderBodiesReadAsTheNewest) {
    // The current writer's bytes are the reference form.
    TransformationController written;
    written.m_position_track.reset(new VTrack);
    written.m_position_track->m_keys.insert({{1, 2, 3}, 2});
    written.m_position_track->m_begin_time = 2;
    written.m_position_track->m_end_time = 6;
    written.m_position = {7, 8, 9};
    MemoryStreams streams;
    written.write(*streams.out);
    const std::string current = streams.bytes();
    const std::string head = current.substr(0, controller_body_size);
    // The version word follows the controller body directly. It is checked here because the other
    // forms are made by replacing or removing it.
    ASSERT_EQ(current.substr(controller_body_size, 4), le32(-254));
    const std::string fields = current.substr(head.size() + 4);

    // Version -255 carries three discrete tracks more after the scale track.
    const std::string refs_end = fields.substr(0, fields.size() - 40 - 64);
    // The tail has a fixed size: position, rotation and scale are 3 + 4 + 3 floats, 40 bytes, and
    // the base matrix is 16 floats, 64 bytes. The track references lie before it.
    const std::string values = fields.substr(fields.size() - 40 - 64);
    const std::string forms[] = {
        current,
        head + le32(-256) + fields,
        head + fields, // no version word
        head + le32(-255) + refs_end + null_ref() + null_ref() + null_ref() + values,
    };
    for (const std::string& bytes : forms) {
        ByteStream in(bytes);
        TransformationController back;
        back.read(*in);
        ASSERT_TRUE(in->good());
        // The whole form must be used up. A reader that missed the three extra references would
        // stop 24 bytes early and take wrong values.
        EXPECT_EQ(in->tellg(), std::streampos(std::streamoff(bytes.size())));
        ASSERT_TRUE(back.m_position_track);
        EXPECT_EQ(back.m_position_track->m_keys.size(), 1u);
        EXPECT_EQ(back.m_position.z, 9);
        // The range is that of the track's stored times, 2 to 6, although its only key is at 2.
        EXPECT_EQ(back.m_from, 2);
        EXPECT_EQ(back.m_to, 6);
    }
}

TEST(TransformationController, RangeWithoutTracks) {
    TransformationController written;
    MemoryStreams streams;
    written.write(*streams.out);
    TransformationController back;
    back.read(streams.reader());
    // Without tracks nothing narrows the range, and it stays inverted, with its start after its
    // end. Loop mode 0 then gives the end, 0, for time 50, and mode 1 gives the start, 100000.
    EXPECT_EQ(back.m_from, 100000);
    EXPECT_EQ(back.m_to, 0);
    back.m_loop_mode = 0;
    EXPECT_EQ(back.local_time(50), 0);
    back.m_loop_mode = 1;
    EXPECT_EQ(back.local_time(50), 100000);
}

TEST(TransformationController, CopySharesTracksAndRecomputesTheInverse) {
    TransformationController c;
    c.m_scale_track.reset(new VTrack);
    Matrix4<float> base = Matrix4<float>::identity();
    base.m[1][1] = 4;
    c.m_base = base; // the inverse is stale until a copy or a read
    const TransformationController copy(c);
    EXPECT_EQ(copy.m_scale_track.get(), c.m_scale_track.get());
    // One owner in each controller: the copy is shallow, so a key changed through one is seen by
    // the other.
    EXPECT_EQ(c.m_scale_track.use_count(), 2);
    EXPECT_FLOAT_EQ(copy.m_base_inverse.m[1][1], 0.25f);
}

TEST(DiscreteTransformationController, StepsAndRoundTrips) {
    g::DiscreteTransformationController c;
    c.m_position_track.reset(new g::DiscreteTransformationController::Vector3Track);
    c.m_position_track->add_key({{1, 0, 0}, 0});
    // add_key also keeps the track's times, so the range 0 to 1 needs no setting by hand.
    c.m_position_track->add_key({{5, 0, 0}, 1});
    MemoryStreams streams;
    c.write(*streams.out);
    g::DiscreteTransformationController back;
    back.read(streams.reader());
    EXPECT_EQ(back.m_from, 0);
    EXPECT_EQ(back.m_to, 1);
    // Nothing is blended between keys: 0.99 still gives the first position, and the second applies
    // from exactly time 1.
    EXPECT_EQ(back.transformation_at(0.99f).m[3][0], 1);
    EXPECT_EQ(back.transformation_at(1).m[3][0], 5);
}

TEST(VisibilityController, HoldsWithoutTrackAndHidesAfterTheLastKey) {
    VisibilityController none;
    // Without a track an update leaves the visibility at its initial 1.
    none.update(3);
    EXPECT_EQ(none.visibility(), 1);

    VisibilityController c;
    c.m_visibility_track.reset(new VisibilityController::Track);
    // The value comes first and the time second: visible at 0, hidden at 2, and so 0.5 at time 1.
    c.m_visibility_track->m_keys.insert({1, 0});
    c.m_visibility_track->m_keys.insert({0, 2});
    c.m_visibility_track->m_begin_time = 0;
    c.m_visibility_track->m_end_time = 2;
    MemoryStreams streams;
    c.write(*streams.out);
    VisibilityController back;
    back.read(streams.reader());
    back.m_loop_mode = 0;
    back.update(1);
    EXPECT_FLOAT_EQ(back.visibility(), 0.5f);
    // Loop mode 0 holds time 9 at the end of the range, 2, where the last key's value is 0.
    back.update(9);
    EXPECT_EQ(back.visibility(), 0);
}

} // namespace
} // namespace tarvo::test
