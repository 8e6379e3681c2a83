// Linear and discrete tracks: values, key order, stored layouts old and new.
#include "tests/support/Streams.h"

#include "animation/DiscreteInterpolator.h"
#include "animation/LinearInterpolator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvo::test {
namespace {

using g::DiscreteInterpolator;
using g::DiscreteKey;
using g::LinearInterpolator;
using g::LinearKey;
using math::Quaternion;
using math::Vector3;

using FloatTrack = LinearInterpolator<LinearKey<float>>;

// Checks tracks that blend between keys and tracks that hold each key until the next, along with
// their stored layouts. Keys are kept ordered by time and one time can hold only one key. Most
// tests build a track in memory through this helper and ask for values; the rest feed hand-built
// bytes to read and look at the keys, the range and the stream's state. In key literals the value
// comes before the time.
template <class Track> Track track_of(std::initializer_list<typename Track::key_type> keys) {
    Track track;
    for (const auto& key : keys)
        track.m_keys.insert(key);
    // Needs at least one key, since both ends of the set are dereferenced. Keys inserted directly
    // do not update the range.
    track.m_begin_time = track.m_keys.begin()->time;
    track.m_end_time = track.m_keys.rbegin()->time;
    return track;
}

// Between keys the blend is linear, 10 + 10 * 0.5 / 2 = 12.5 at time 0.5; outside them the nearest
// key's value holds.
TEST(LinearInterpolator, FloatValues) {
    const FloatTrack track = track_of<FloatTrack>({{10, 0}, {20, 2}});
    const struct {
        float t, value;
    } cases[] = {{-1, 10}, {0, 10}, {0.5f, 12.5f}, {1, 15}, {2, 20}, {5, 20}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(track.value(c.t), c.value) << "t=" << c.t;
}

TEST(LinearInterpolator, VectorAndColourBlendEveryComponent) {
    using VTrack = LinearInterpolator<LinearKey<Vector3<float>>>;
    const VTrack v = track_of<VTrack>({{{0, 10, -4}, 0}, {{2, 20, 4}, 1}});
    const Vector3<float> mid = v.value(0.25f);
    EXPECT_FLOAT_EQ(mid.x, 0.5f);
    EXPECT_FLOAT_EQ(mid.y, 12.5f);
    EXPECT_FLOAT_EQ(mid.z, -2);

    using CTrack = LinearInterpolator<LinearKey<g::RgbaF>>;
    const CTrack c = track_of<CTrack>({{{0, 0, 0, 1}, 0}, {{1, 0.5f, 0, 0}, 2}});
    const g::RgbaF half = c.value(1);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.g, 0.25f);
    EXPECT_FLOAT_EQ(half.a, 0.5f);
}

TEST(LinearInterpolator, SlerpTable) {
    using QTrack = LinearInterpolator<LinearKey<Quaternion<float>>>;
    const float s = std::sqrt(0.5f);
    const Quaternion<float> identity(0, 0, 0, 1);
    const Quaternion<float> quarter(0, 0, s, s); // 90 degrees about z
    struct Case {
        Quaternion<float> a, b;
        float t;
        Quaternion<float> expected;
    } cases[] = {
        // Half way to a quarter turn: 45 degrees, still of length 1.
        {identity, quarter, 0.5f, {0, 0, std::sin(float(M_PI) / 8), std::cos(float(M_PI) / 8)}},
        {identity, quarter, 0, identity},
        {identity, quarter, 1, quarter},
        // q and -q are one rotation: the second is negated first, nothing turns.
        {quarter, {0, 0, -s, -s}, 0.5f, quarter},
        // Closer than the threshold: a linear blend, a little shorter than 1.
        {identity, {0, 0, 0.1f, 0.995f}, 0.5f, {0, 0, 0.05f, 0.9975f}},
    };
    // A quaternion holds half the angle, so 45 degrees has sin and cos of pi / 8. The tolerance is
    // tight enough to tell the two blends apart in the last row: the linear one gives w = 0.9975,
    // the spherical one about 0.99875.
    for (const Case& c : cases) {
        const QTrack track = track_of<QTrack>({{c.a, 0}, {c.b, 1}});
        const Quaternion<float> q = track.value(c.t);
        EXPECT_NEAR(q.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(q.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(q.z, c.expected.z, 1e-5f);
        EXPECT_NEAR(q.w, c.expected.w, 1e-5f);
    }
}

// A key takes effect exactly at its own time, and the first one also covers all earlier times.
TEST(DiscreteInterpolator, StepsAtKeys) {
    using STrack = DiscreteInterpolator<DiscreteKey<std::string>>;
    const STrack track = track_of<STrack>({{"A", 0}, {"B", 1}});
    const struct {
        float t;
        const char* value;
    } cases[] = {{-1, "A"}, {0, "A"}, {0.999f, "A"}, {1, "B"}, {7, "B"}};
    for (const auto& c : cases)
        EXPECT_EQ(track.value(c.t), c.value) << "t=" << c.t;
    EXPECT_EQ(track.key_at(1).value, "B");
}

// Integer tracks are not blended: bracket hands back the two neighbouring keys and leaves the
// choice to the caller. With a single key the second pointer is null at times before, at and after
// it, so it must be tested before use.
TEST(Interpolators, SingleKeyHoldsAndIntTrackBracketsWithNone) {
    const FloatTrack linear = track_of<FloatTrack>({{3, 1}});
    using DTrack = DiscreteInterpolator<DiscreteKey<float>>;
    const DTrack discrete = track_of<DTrack>({{3, 1}});
    using ITrack = LinearInterpolator<LinearKey<std::int32_t>>;
    const ITrack frames = track_of<ITrack>({{4, 1}});
    for (float t : {-10.0f, 1.0f, 10.0f}) {
        EXPECT_EQ(linear.value(t), 3);
        EXPECT_EQ(discrete.value(t), 3);
        const auto pair = frames.bracket(t);
        ASSERT_NE(pair.first, nullptr);
        EXPECT_EQ(pair.first->value, 4);
        EXPECT_EQ(pair.second, nullptr);
    }
    const ITrack two = track_of<ITrack>({{4, 1}, {9, 3}});
    const auto inside = two.bracket(2);
    ASSERT_TRUE(inside.first && inside.second);
    EXPECT_EQ(inside.first->value, 4);
    EXPECT_EQ(inside.second->value, 9);
}

TEST(Interpolators, EmptyTracksAnswerTheDefault) {
    const FloatTrack linear;
    EXPECT_EQ(linear.m_begin_time, std::numeric_limits<float>::max());
    // This is the smallest positive normal float, not a negative one, so an empty track's begin
    // lies far after its end.
    EXPECT_EQ(linear.m_end_time, 1.1754944e-38f);
    EXPECT_EQ(linear.value(1), 0);
    const LinearInterpolator<LinearKey<Quaternion<float>>> rotation;
    // An empty rotation track answers the identity, not four zeros, so it can still be used as a
    // rotation.
    EXPECT_EQ(rotation.value(1).w, 1);
    const DiscreteInterpolator<DiscreteKey<std::string>> names;
    EXPECT_EQ(names.value(1), "");
    EXPECT_EQ(names.key_at(0).value, "");
    const LinearInterpolator<LinearKey<std::int32_t>> frames;
    // With no keys the first pointer is null as well.
    EXPECT_EQ(frames.bracket(0).first, nullptr);
}

// The range is not simply the smallest and largest time: the begin moves down to 2, but the end
// becomes the time of the key just added, also 2, although a key at 5 exists. Clearing sets both
// ends to 0, which differs from the range of a newly made track.
TEST(DiscreteInterpolator, AddKeyAndClear) {
    DiscreteInterpolator<DiscreteKey<std::int32_t>> track;
    track.add_key({1, 5});
    track.add_key({2, 2}); // earlier than the first: still the end time
    EXPECT_EQ(track.m_begin_time, 2);
    EXPECT_EQ(track.m_end_time, 2);
    EXPECT_EQ(track.value(3), 2);
    track.add_key({7, 5}); // a repeated time keeps the first key
    EXPECT_EQ(track.value(5), 1);
    track.clear();
    EXPECT_TRUE(track.m_keys.empty());
    EXPECT_EQ(track.m_begin_time, 0);
    EXPECT_EQ(track.m_end_time, 0);
}

std::string float_keys(std::initializer_list<std::pair<float, float>> keys) {
    std::string s;
    for (const auto& k : keys)
        s += f32(k.first) + f32(k.second);
    return s;
}

TEST(LinearInterpolator, WritesTheCurrentLayout) {
    FloatTrack track = track_of<FloatTrack>({{10, 0}, {20, 2}});
    MemoryStreams streams;
    track.write(*streams.out);
    // The four leading bytes are -255 as a little-endian int32, the version word that the reading
    // tests below build with le32.
    EXPECT_EQ(streams.bytes(), std::string("\x01\xFF\xFF\xFF", 4) + f32(0) + f32(2) + le32(2) +
                                   float_keys({{10, 0}, {20, 2}}));
}

// Without a version word the first four bytes are the begin time. A begin of -1 is also negative
// when taken as an integer, so the reader cannot treat any negative word as a version. At time 1,
// half way from -1 to 3, the value is 15.
TEST(LinearInterpolator, OlderLayoutsReadAsTheNewest) {
    const std::string body = f32(-1) + f32(3) + le32(2) + float_keys({{10, -1}, {20, 3}});
    const std::string forms[] = {
        le32(-255) + body, le32(-256) + body,
        body, // the oldest: no version word
    };
    for (const std::string& bytes : forms) {
        ByteStream in(bytes);
        FloatTrack track;
        track.read(*in);
        EXPECT_TRUE(in->good());
        EXPECT_EQ(track.m_begin_time, -1);
        EXPECT_EQ(track.m_end_time, 3);
        ASSERT_EQ(track.m_keys.size(), 2u);
        EXPECT_EQ(track.m_keys.begin()->value, 10);
        EXPECT_EQ(track.value(1), 15);
    }
}

// The count covers all three stored keys; the second is read but not kept, because time 0 is
// already taken.
TEST(LinearInterpolator, RepeatedTimeKeepsTheFirstKey) {
    ByteStream in(le32(-255) + f32(0) + f32(1) + le32(3) + float_keys({{1, 0}, {2, 0}, {3, 1}}));
    FloatTrack track;
    track.read(*in);
    ASSERT_EQ(track.m_keys.size(), 2u);
    EXPECT_EQ(track.value(0), 1);
}

// The count is checked against the bytes left before any key is stored, so even the complete first
// key is absent. The same holds for names, where a key takes at least 8 bytes, a length and a
// time, and only 9 bytes follow the count.
TEST(Interpolators, KeyCountBeyondTheBytesFailsBeforeReading) {
    ByteStream in(le32(-255) + f32(0) + f32(1) + le32(0x7FFFFFFF) + float_keys({{1, 0}}));
    in->exceptions(0);
    FloatTrack track;
    track.read(*in);
    EXPECT_TRUE(in->fail());
    EXPECT_TRUE(track.m_keys.empty());

    ByteStream names(u8(0) + f32(0) + f32(1) + le32(1000000) + le32(1) + "A" + f32(0));
    names->exceptions(0);
    DiscreteInterpolator<DiscreteKey<std::string>> cameras;
    cameras.read(*names);
    EXPECT_TRUE(names->fail());
    EXPECT_TRUE(cameras.m_keys.empty());
}

// Here the count of 2 is plausible for the 18 bytes that follow, so reading starts and fails
// inside the second key, whose name claims 100 bytes. The first key stays usable although the
// stream has failed.
TEST(Interpolators, CutShortKeepsTheKeysBefore) {
    // The second name claims more bytes than are left.
    ByteStream in(u8(0) + f32(0) + f32(1) + le32(2) + le32(1) + "A" + f32(0) + le32(100) + "B" +
                  f32(1));
    in->exceptions(0);
    DiscreteInterpolator<DiscreteKey<std::string>> track;
    track.read(*in);
    EXPECT_TRUE(in->fail());
    ASSERT_EQ(track.m_keys.size(), 1u);
    EXPECT_EQ(track.value(5), "A");
}

TEST(DiscreteInterpolator, RoundTripsStringKeys) {
    DiscreteInterpolator<DiscreteKey<std::string>> track;
    track.add_key({"camera_1", 0});
    track.add_key({"camera_2", 1.5f});
    MemoryStreams streams;
    track.write(*streams.out);
    // The stored range comes from add_key, which kept it up to date as the keys went in.
    EXPECT_EQ(streams.bytes().substr(0, 9), u8(0) + f32(0) + f32(1.5f));
    DiscreteInterpolator<DiscreteKey<std::string>> back;
    back.read(streams.reader());
    EXPECT_EQ(back.m_keys.size(), 2u);
    EXPECT_EQ(back.value(2), "camera_2");
    EXPECT_EQ(back.m_end_time, 1.5f);
}

} // namespace
} // namespace tarvo::test
