// Cubic curves, motion data and the motion manager.
#include "tests/support/Streams.h"

#include "animation/CubicInterpolator.h"
#include "animation/InterpolatorsManager.h"
#include "base/error/Exception.h"
#include "base/xml/XmlValues.h"
#include "tests/support/LogFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using g::CubicInterpolator;
using g::InterpolatorsData;
using g::InterpolatorsManager;
using math::Vector2;

// Checks cubic curves, the plain point lists of a motion, and the manager that plays such a
// motion. A curve takes keys in any order and works out its tangents when a value is first asked
// for; adding a key makes them stale again. Point lists come from code, a stream or XML and go to
// the manager through set_data. The manager adds up the steps given to update and keeps the
// current position and alpha.
TEST(CubicInterpolator, ValueTable) {
    CubicInterpolator<float> rest; // both ends at rest
    rest.add_key(0, 0);
    rest.add_key(10, 1);
    // A fixed end tangent left at its initial 0 gives the ease curve 10 * (3s^2 - 2s^3): at s =
    // 0.25 that is 10 * (0.1875 - 0.03125) = 1.5625, where the straight line has 2.5.
    rest.m_start_tangent_set = rest.m_end_tangent_set = true;
    CubicInterpolator<float> free_ends; // tangents from the neighbours: a straight line
    free_ends.add_key(0, 0);
    free_ends.add_key(10, 1);
    const struct {
        CubicInterpolator<float>* curve;
        float t, value;
    } cases[] = {
        {&rest, 0.5f, 5}, {&rest, 0.25f, 1.5625f},   {&rest, -1, 0},
        {&rest, 2, 10},   {&free_ends, 0.25f, 2.5f}, {&free_ends, 1, 10},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.curve->value(c.t), c.value) << "t=" << c.t;
    // Tangents can be read only after a call to value, which fills them in.
    EXPECT_FLOAT_EQ(free_ends.m_keys[0].out_tangent, 10);
    EXPECT_FLOAT_EQ(free_ends.m_keys[1].in_tangent, 10);
}

TEST(CubicInterpolator, SortsKeysAndPassesThroughThem) {
    CubicInterpolator<Vector2<float>> curve;
    curve.add_key({4, 4}, 2);
    curve.add_key({0, 0}, 0);
    curve.add_key({2, 6}, 1);
    EXPECT_FLOAT_EQ(curve.value(1).y, 6);
    EXPECT_EQ(curve.m_keys[0].time, 0);
    EXPECT_TRUE(curve.m_tangents_ready);
    // The inner key's tangents are the mean of its two differences.
    EXPECT_FLOAT_EQ(curve.m_keys[1].out_tangent.x, 2);
    EXPECT_FLOAT_EQ(curve.m_keys[1].out_tangent.y, 2);
    curve.add_key({9, 9}, 1.5f);
    EXPECT_FALSE(curve.m_tangents_ready);
    EXPECT_FLOAT_EQ(curve.value(1.5f).x, 9);
    EXPECT_EQ(curve.m_keys[2].time, 1.5f);
}

TEST(CubicInterpolator, TensionContinuityBias) {
    CubicInterpolator<float> curve;
    curve.add_key(0, 0);
    curve.add_key(2, 1);
    curve.add_key(8, 2);
    curve.m_tension = 0.5f;
    curve.m_bias = 0.5f;
    curve.m_continuity = 1;
    // Called only to have the tangents worked out. The differences 2 and 6 are weighted by 1 +
    // bias and 1 - bias, giving 3 each; they cancel in D, so continuity has no effect, and the
    // tension of 0.5 halves 3 to 1.5.
    curve.value(0);
    // C = 2 * 1.5 = 3, D = 0.5 * (6 * 0.5 - 3) = 0.
    EXPECT_FLOAT_EQ(curve.m_keys[1].out_tangent, 1.5f);
    EXPECT_FLOAT_EQ(curve.m_keys[1].in_tangent, 1.5f);
}

TEST(CubicInterpolator, NoKeysAndOneKey) {
    CubicInterpolator<float> curve;
    EXPECT_EQ(curve.value(3), 0);
    curve.add_key(7, 2);
    for (float t : {-5.0f, 2.0f, 9.0f})
        EXPECT_EQ(curve.value(t), 7);
}

TEST(CubicInterpolator, StreamLayout) {
    CubicInterpolator<float> curve;
    curve.m_bias = 0.5f;
    curve.add_key(3, 1);
    curve.m_end_tangent_set = true;
    curve.m_end_tangent = 2;
    MemoryStreams streams;
    curve.write(*streams.out);
    EXPECT_EQ(streams.bytes(), le32(1) + f32(0.5f) + f32(0) + f32(0) + le32(1) + f32(3) + f32(1) +
                                   f32(0) + f32(0) + u8(0) + u8(0) + u8(1) + f32(0) + f32(2));
    // The count marker -2 is taken on reading.
    std::string marked = streams.bytes();
    // The key count sits at byte 16, after one int32 and three floats. The marker goes in front of
    // it, so the data grows by four bytes.
    marked.replace(16, 4, le32(-2) + le32(1));
    ByteStream in(marked);
    CubicInterpolator<float> back;
    back.read(*in);
    EXPECT_TRUE(in->good());
    ASSERT_EQ(back.m_keys.size(), 1u);
    EXPECT_EQ(back.m_keys[0].value, 3);
    EXPECT_TRUE(back.m_end_tangent_set);
    EXPECT_EQ(back.m_end_tangent, 2);
}

// Points here start with their time, whereas add_key takes the value first. The angles stay empty
// on purpose for the tests that ask about missing keys.
InterpolatorsData sample_data() {
    InterpolatorsData data;
    data.positions = {{2, {0, 0}}, {5, {30, 60}}};
    data.alphas = {{1, 0}, {3, 1}};
    return data;
}

TEST(InterpolatorsData, TimeRangeAndEquality) {
    EXPECT_TRUE(InterpolatorsData().is_empty());
    // With no points the range is inverted, its begin after its end.
    EXPECT_EQ(InterpolatorsData().time_range(), std::make_pair(1.0f, -1.0f));
    const InterpolatorsData data = sample_data();
    EXPECT_EQ(data.time_range(), std::make_pair(1.0f, 5.0f));
    InterpolatorsData other = data;
    EXPECT_EQ(other, data);
    other.alphas[1].value = 0.5f;
    EXPECT_NE(other, data);
}

TEST(InterpolatorsData, StreamFormHasAVersionBytePerPoint) {
    InterpolatorsData data;
    data.positions = {{1, {2, 3}}};
    data.angles = {{4, 5}};
    MemoryStreams streams;
    g::write_interpolators_data(*streams.out, data);
    EXPECT_EQ(streams.bytes(), u8(0) + le32(1) + u8(0) + f32(1) + f32(2) + f32(3) + le32(1) +
                                   u8(0) + f32(4) + f32(5) + le32(0));
    InterpolatorsData back;
    // A leftover point that reading must replace, not append to.
    back.alphas = {{9, 9}};
    g::read_interpolators_data(streams.reader(), back);
    EXPECT_EQ(back, data);
}

// Fifty million points of 13 bytes are claimed but only one is present. Even that complete point
// is not kept. With exceptions off, the failure stays in the stream's state instead of being
// thrown.
TEST(InterpolatorsData, PointCountBeyondTheBytesFails) {
    ByteStream in(u8(0) + le32(50000000) + u8(0) + f32(1) + f32(2) + f32(3));
    in->exceptions(0);
    InterpolatorsData data;
    g::read_interpolators_data(*in, data);
    EXPECT_TRUE(in->fail());
    EXPECT_TRUE(data.positions.empty());
}

TEST(InterpolatorsManager, RunsAMotionToItsEnd) {
    InterpolatorsManager manager;
    EXPECT_TRUE(manager.is_finished());
    EXPECT_TRUE(manager.has_no_keys());
    manager.set_data(sample_data());
    EXPECT_FALSE(manager.is_finished());
    EXPECT_FALSE(manager.has_no_keys());
    EXPECT_TRUE(manager.has_no_angle_keys());
    EXPECT_FALSE(manager.has_no_alpha_keys());
    EXPECT_EQ(manager.time(), 0);
    EXPECT_EQ(manager.alpha(), 0);
    manager.update(2); // half way between the alphas
    EXPECT_FLOAT_EQ(manager.alpha(), 0.5f);
    manager.update(1.5f); // 3.5: half way between the positions, at rest at both ends
    EXPECT_FLOAT_EQ(manager.position().x, 15);
    EXPECT_FLOAT_EQ(manager.position().y, 30);
    manager.update(1);
    EXPECT_FALSE(manager.is_finished());
    const Vector2<float> last = manager.position();
    // The position keeps what was evaluated at 4.5 and does not jump to the last key: x stays near
    // 27.8, not 30.
    manager.update(1); // 5.5: past the end, the values stay
    EXPECT_TRUE(manager.is_finished());
    EXPECT_EQ(manager.position().x, last.x);
    manager.restart();
    EXPECT_EQ(manager.position().x, 0);
}

TEST(InterpolatorsManager, StateRoundTripsWithoutEvaluating) {
    InterpolatorsManager manager;
    manager.set_data(sample_data());
    manager.update(3.5f);
    MemoryStreams streams;
    manager.write(*streams.out);
    InterpolatorsManager back;
    back.read(streams.reader());
    EXPECT_EQ(back.data(), sample_data());
    EXPECT_EQ(back.time(), 3.5f);
    // Compared before any update, so the position must come from the stream itself. The updates
    // below then show that the curves came back too.
    EXPECT_EQ(back.position().x, manager.position().x);
    EXPECT_FALSE(back.has_no_keys());
    back.update(0.5f);
    InterpolatorsManager copy(manager);
    copy.update(0.5f);
    EXPECT_EQ(back.position().x, copy.position().x);
    EXPECT_EQ(back.alpha(), copy.alpha());
}

// Points are numbered from 0 and a list ends at the first one that is absent or lacks an
// attribute, so point2 is not reached. Existing points are dropped even when nothing is read. A
// position without a separator gets y = 0.
TEST(InterpolatorsData, ReadFromXml) {
    tarvo::test::TempFolder dir;
    dir.write("level.xml", "<level><move>"
                           "<positions><point0 time=\"0\" value=\"12.5;7\"/>"
                           "<point1 time=\"1\" value=\"12.5\"/></positions>"
                           "<angles><point0 time=\"0\" value=\"3\"/><point2 time=\"2\" "
                           "value=\"4\"/></angles>"
                           "<alphas><point0 time=\"0\"/></alphas>"
                           "</move></level>");
    popcap::XmlValues values(dir / "level.xml");
    ASSERT_TRUE(values.loaded());
    InterpolatorsData data;
    data.alphas = {{5, 5}};
    g::read_interpolators_data_xml(values, "move", data);
    ASSERT_EQ(data.positions.size(), 2u);
    EXPECT_EQ(data.positions[0].position.x, 12.5f);
    EXPECT_EQ(data.positions[0].position.y, 7);
    EXPECT_EQ(data.positions[1].position.y, 0);
    EXPECT_EQ(data.angles.size(), 1u); // point1 is missing
    EXPECT_TRUE(data.alphas.empty());  // point0 lacks its value

    dir.write("bad.xml", "<level><move><angles><point0 time=\"soon\" value=\"1\"/></angles>"
                         "</move></level>");
    popcap::XmlValues bad(dir / "bad.xml");
    // Unlike a missing attribute, a time that is not a number throws.
    EXPECT_THROW(g::read_interpolators_data_xml(bad, "move", data), Exception);
}

using MotionXmlLog = LogFixture;

// The point is still kept with its x. Comparing the whole log shows that the bad string is
// reported once and the well-formed second point adds nothing.
TEST_F(MotionXmlLog, PositionWithoutSeparatorIsComplainedAboutOnce) {
    start_logging("[!] =* [*] e=* w=* i=0");
    dir.write("m.xml", "<l><m><positions><point0 time=\"0\" value=\"12.5\"/>"
                       "<point1 time=\"1\" value=\"1;2\"/></positions></m></l>");
    popcap::XmlValues values(dir / "m.xml");
    InterpolatorsData data;
    g::read_interpolators_data_xml(values, "m", data);
    ASSERT_EQ(data.positions.size(), 2u);
    EXPECT_EQ(data.positions[0].position.x, 12.5f);
    EXPECT_EQ(log_text(), "[] error: EXPECT: incorrect string for Vector2F: 12.5\n");
}

} // namespace
} // namespace tarvo::test
