// Key sets, planes, level windows and their saved forms.
#include "LogicTestSupport.h"

#include "logic/level/Plane.h"
#include "logic/objects/KeysHolder.h"

#include "base/config/ConfigValues.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;

// Containment ignores order and holds for an empty set inside any other, but not the other way
// round. Equality needs the same keys on both sides, so a subset such as {a} does not equal {a,
// b}.
TEST(KeysHolder, SetOperations) {
    EXPECT_TRUE(keys_of({"a"}).contains_all(KeysHolder()));
    EXPECT_FALSE(KeysHolder().contains_all(keys_of({"a"})));
    EXPECT_TRUE(keys_of({"a", "b", "c"}).contains_all(keys_of({"c", "a"})));
    EXPECT_FALSE(keys_of({"a", "b"}).contains_all(keys_of({"a", "z"})));
    EXPECT_TRUE(keys_of({"a", "b"}).equals(keys_of({"b", "a"})));
    EXPECT_FALSE(keys_of({"a", "b"}).equals(keys_of({"a"})));
    KeysHolder copy = keys_of({"q"});
    // One object is both source and target here; an assignment that cleared the target before
    // copying would lose the key q.
    copy = copy;
    EXPECT_FALSE(copy.empty());
    KeysHolder other(copy);
    other.insert("r");
    EXPECT_EQ(copy.keys().size(), 1u); // copies own their sets
}

TEST(KeysHolder, RecordBytes) {
    MemoryStreams streams;
    keys_of({"y", "x"}).write(*streams.out);
    // The record is one zero byte, a 32-bit count, then for each key its length and its bytes. The
    // keys come out sorted, so x stands before y although y was given first.
    const std::string expected = std::string(1, '\0') + le32(2) + le32(1) + "x" + le32(1) + "y";
    EXPECT_EQ(streams.bytes(), expected);
    KeysHolder back;
    // Reading replaces the old content: if stale survived, the set would hold three keys and the
    // comparison would fail.
    back.insert("stale");
    back.read(streams.reader());
    EXPECT_TRUE(back.equals(keys_of({"x", "y"})));

    // No -2 marker here; a cut record keeps what was read.
    ByteStream cut(std::string(1, '\0') + le32(3) + le32(1) + "a" + le32(5) + "b");
    (*cut).exceptions(0); // fail softly: the reader stops
    // The count promises three keys. The first is whole, the second claims 5 bytes where one is
    // left, so reading stops with a alone.
    KeysHolder partial;
    partial.read(*cut);
    EXPECT_TRUE(partial.equals(keys_of({"a"})));
    // A count of -2 sets no limit: keys are read until the stream ends. The first byte is 7
    // instead of 0 and the record is still accepted.
    ByteStream negative(std::string(1, '\7') + le32(-2) + le32(1) + "m" + le32(1) + "n");
    (*negative).exceptions(0);
    KeysHolder unbounded;
    unbounded.read(*negative);
    EXPECT_TRUE(unbounded.equals(keys_of({"m", "n"})));
}

using KeysXml = LogFixture;

TEST_F(KeysXml, AttributesNumberedFromZero) {
    start_logging("[!] =* [*] e=*");
    popcap::xml::Node node;
    node.attributes.insert(popcap::xml::Attribute("key0", L"b"));
    node.attributes.insert(popcap::xml::Attribute("key1", L"a"));
    node.attributes.insert(popcap::xml::Attribute("key2", L"b"));
    // Number 3 is missing, so reading stops after key2 and z is not taken. The second b falls
    // together with the first, which leaves {a, b}.
    node.attributes.insert(popcap::xml::Attribute("key4", L"z"));
    KeysHolder k;
    k.load_xml(node);
    EXPECT_TRUE(k.equals(keys_of({"a", "b"})));
    popcap::xml::Node out;
    k.save_xml(out);
    // Saving numbers the sorted keys afresh: a was read from key1 and is written as key0.
    EXPECT_EQ(node_text(out), "< key0=a key1=b></>");
    k.save_xml(out); // the names are taken now
    EXPECT_EQ(log_text(), "[] error: EXPECT: !xml_node.attribute(key_name)\n"
                          "[] error: EXPECT: !xml_node.attribute(key_name)\n");
    start_logging("[!] =* [*] e=* [Logic.KeysHolder] i=*");
}

TEST(LevelWindows, EdgesIncludedFirstWins) {
    const std::vector<LevelWindow> windows = {{0, 0, 100, 50}, {50, 0, 100, 50}};
    // The point is the far corner of window 0 and also lies in window 1, which spans x 50 to 150.
    // Far edges belong to a window, and the lower index wins.
    EXPECT_EQ(window_index_at(windows, {100, 50}), 0);
    EXPECT_EQ(window_index_at(windows, {75, 10}), 0);
    EXPECT_EQ(window_index_at(windows, {150, 50}), 1);
    // Window 1 ends at 50 + 100 = 150. Cutting 150.5 down to an int would wrongly put the point on
    // that edge.
    EXPECT_EQ(window_index_at(windows, {150.5f, 0}), -1);
    EXPECT_EQ(windows[1].to_window({60, 5}), math::Point2<float>(10, 5));

    MemoryStreams streams;
    write_windows(*streams.out, windows);
    std::string bytes = streams.bytes();
    // The list starts with an unrelated window, so a size of 2 after reading shows that the old
    // content was replaced.
    std::vector<LevelWindow> back = {{1, 1, 1, 1}};
    read_windows(streams.reader(), back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].x, 50);
    // Here -2 is a marker put between the first byte and the real count, and the reader must step
    // over it. In a key set's record the same number stands in place of the count.
    bytes = bytes.substr(0, 1) + le32(-2) + bytes.substr(1);
    ByteStream marked(bytes);
    read_windows(*marked, back);
    EXPECT_EQ(back.size(), 2u);
    // A count far beyond the bytes is not trusted: the failing stream throws (by its mask)
    // or, failing softly, ends the list.
    ByteStream hostile(std::string(1, '\0') + le32(0x7FFFFFFF));
    EXPECT_THROW(read_windows(*hostile, back), std::exception);
    ByteStream soft(std::string(1, '\0') + le32(0x7FFFFFFF));
    (*soft).exceptions(0);
    read_windows(*soft, back);
    EXPECT_TRUE(back.empty());
}

TEST(Planes, ParallaxScroll) {
    // The scroll limits depend on this configured screen width; the positions below are worked out
    // for 1024.
    popcap::app_config_values().set("screen/@lx", 1024);
    Planes planes = {Refs<Plane>(new Plane({0, 0}, {2048, 768})),
                     Refs<Plane>(new Plane({0, 0}, {1024, 768})),
                     Refs<Plane>(new Plane({0, 0}, {1536, 768}))};
    // The planes exceed the screen by 1024, 0 and 512. A scroll of 100 moves the first by 100 and
    // the third by 100 * 512 / 1024 = 50.
    Plane::scroll_planes(planes, 100);
    EXPECT_FLOAT_EQ(planes[0]->position().x, -100);
    EXPECT_FLOAT_EQ(planes[1]->position().x, 0); // as wide as the screen
    EXPECT_FLOAT_EQ(planes[2]->position().x, -50);
    Plane::scroll_planes(planes, 5000);
    // The scroll is clamped where the plane's right edge meets the screen's, at 1024 - 2048 =
    // -1024.
    EXPECT_FLOAT_EQ(planes[0]->position().x, 1024 - 2048);
    Plane::scroll_planes(planes, -99999);
    EXPECT_FLOAT_EQ(planes[0]->position().x, 0);
    EXPECT_FLOAT_EQ(planes[2]->position().x, 0);

    Planes narrow = {Refs<Plane>(new Plane({0, 0}, {800, 600}))};
    Plane::scroll_planes(narrow, 0);
    // A plane narrower than the screen ends up against its right edge: 1024 - 800 = 224.
    EXPECT_FLOAT_EQ(narrow[0]->position().x, 224);
    EXPECT_EQ(plane_at(planes, 3), nullptr);
    EXPECT_EQ(plane_at(planes, 2)->subtract_position({10, 10}), math::Point2<float>(10, 10));
}

TEST(Planes, SharedInStreams) {
    Refs<Plane> shared(new Plane({1, 2}, {3, 4}));
    Planes planes = {shared, shared};
    MemoryStreams streams;
    write_planes(*streams.out, planes);
    Planes back;
    read_planes(streams.reader(), back);
    ASSERT_EQ(back.size(), 2u);
    // The pointers are compared, not the values: a plane listed twice must come back as one
    // object, not as two equal copies.
    EXPECT_EQ(back[0].get(), back[1].get());
    EXPECT_EQ(back[0]->dimensions(), math::Point2<float>(3, 4));
}

} // namespace
} // namespace tarvo::test
