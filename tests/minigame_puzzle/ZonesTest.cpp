// The zones the jigsaw and the pipe-move game scatter pieces over: boxes, compounds weighted
// by area, and their stream form.
#include "minigames/Zones/Zones.h"

#include "base/io/Containers.h"
#include "base/io/SharedRefs.h"
#include "tests/support/Streams.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <exception>

namespace {

using namespace tarvo;
using puzzle::Zone;
using puzzle::ZoneBox;
using puzzle::ZoneCompound;

// A read that fails the stream, whether the stream throws or only sets its state.
template <class Z> bool read_fails(Z& zone, io::IStream& in) {
    // Success needs both: no exception and a stream that has not failed. Tests of bad input thus
    // do not depend on how the stream is set up to report errors.
    try {
        zone.read(in);
    } catch (const std::exception&) {
        return true;
    }
    return in.fail();
}

// The box is shared because compounds hold their children by shared pointer. Tests keep a copy of
// it to check by address which child was picked.
boost::shared_ptr<ZoneBox> box(float left, float top, float right, float bottom) {
    return boost::make_shared<ZoneBox>(left, top, right, bottom);
}

TEST(ZoneBoxTest, HoldsItsLeftAndTopEdgesButNotItsRightAndBottom) {
    const ZoneBox b(10, 20, 30, 60);
    struct Case {
        float x, y;
        bool inside;
    } cases[] = {{10, 20, true},  {29.99f, 59.99f, true}, {30, 40, false},
                 {20, 60, false}, {9.99f, 40, false},     {20, 19.99f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(b.contains(c.x, c.y), c.inside) << c.x << ";" << c.y;
    // The sides are 20 and 40, so the area is 800 and the centre (20, 40). The radius is half the
    // diagonal, hypot(10, 20), about 22.4.
    EXPECT_FLOAT_EQ(b.area(), 800);
    EXPECT_FLOAT_EQ(b.center().x, 20);
    EXPECT_FLOAT_EQ(b.center().y, 40);
    EXPECT_FLOAT_EQ(b.radius(), std::hypot(10.f, 20.f));
    // y is drawn first.
    EXPECT_FLOAT_EQ(b.point_at(1, 0).x, 10);
    // The first argument runs down the height, 20 + 1 * 40 = 60, and the second across the width,
    // 10 + 0 * 20 = 10. An argument of 1 reaches the bottom edge, a point that contains() itself
    // rejects.
    EXPECT_FLOAT_EQ(b.point_at(1, 0).y, 60);
}

TEST(ZoneBoxTest, ZeroWidthHoldsNothingAndItsPointsLieOnTheEdge) {
    const ZoneBox b(5, 0, 5, 10);
    // With left equal to right no x can be at least 5 and below 5 at once, so even a point on the
    // edge is outside.
    EXPECT_FALSE(b.contains(5, 5));
    EXPECT_FLOAT_EQ(b.area(), 0);
    for (int i = 0; i < 20; ++i) {
        const math::Point2<float> p = b.random_point();
        EXPECT_FLOAT_EQ(p.x, 5);
        EXPECT_GE(p.y, 0);
        EXPECT_LE(p.y, 10);
    }
}

TEST(ZoneCompoundTest, EmptyHasNothingAndGivesItsCentre) {
    const ZoneCompound empty;
    EXPECT_FLOAT_EQ(empty.area(), 0);
    EXPECT_FLOAT_EQ(empty.radius(), 0);
    EXPECT_FLOAT_EQ(empty.center().x, 0);
    EXPECT_FLOAT_EQ(empty.center().y, 0);
    // With no child to pick, the zone is a null pointer, so a caller has to check it.
    // random_point() needs no such check and falls back to the centre, (0, 0).
    EXPECT_FALSE(empty.random_zone());
    EXPECT_FALSE(empty.zone_at(0.5f));
    EXPECT_FLOAT_EQ(empty.random_point().x, 0);
    EXPECT_FLOAT_EQ(empty.random_point().y, 0);
    EXPECT_FALSE(empty.contains(0, 0));
}

TEST(ZoneCompoundTest, TwoUnitSquaresSideBySide) {
    ZoneCompound c;
    c.add(box(0, 0, 1, 1));
    c.add(box(1, 0, 2, 1));
    EXPECT_FLOAT_EQ(c.area(), 2);
    EXPECT_FLOAT_EQ(c.center().x, 1);
    EXPECT_FLOAT_EQ(c.center().y, 0.5f);
    // The radius reaches from the common centre to a child's centre, 0.5, plus that child's own
    // radius, sqrt(0.5), about 1.21 in all.
    EXPECT_FLOAT_EQ(c.radius(), 0.5f + std::sqrt(0.5f));
    EXPECT_TRUE(c.contains(1.5f, 0.5f));
    EXPECT_FALSE(c.contains(2, 0.5f));
    EXPECT_FLOAT_EQ(c.centre().x, c.center().x);
}

TEST(ZoneCompoundTest, PicksChildrenByArea) {
    ZoneCompound c;
    const auto first = box(0, 0, 1, 1);
    // The areas are 1 and 3, so the first box gets a quarter of the range. At 0.25 the product is
    // exactly 1 and still picks it; at 0.2501 it is 1.0004 and the second follows. The boxes
    // overlap, which is why the pointers are compared.
    const auto second = box(0, 0, 3, 1);
    c.add(first);
    c.add(second);
    // u x 4 <= 1 picks the first.
    struct Case {
        float u;
        Zone* expected;
    } cases[] = {
        {0, first.get()}, {0.25f, first.get()}, {0.2501f, second.get()}, {1, second.get()}};
    for (const Case& k : cases)
        EXPECT_EQ(c.zone_at(k.u).get(), k.expected) << k.u;
}

TEST(ZoneCompoundTest, ZeroAreaChildrenAndRemainders) {
    // All children empty: the first child is picked (0 - 0 <= 0).
    ZoneCompound flat;
    const auto a = box(0, 0, 0, 5);
    flat.add(a);
    flat.add(box(1, 1, 1, 1));
    EXPECT_EQ(flat.zone_at(0.7f).get(), a.get());

    // A zero-area child at the end is never what u = 1 gives, and a remainder that rounding
    // leaves after the last child still picks the last child with a positive area.
    ZoneCompound c;
    // The areas are about 0.07 and 0.03. At 1.0001 the remainder after the first box is slightly
    // more than 0.03, so it passes this one too, and the choice must still come back to it and not
    // to the empty box behind it.
    const auto big = box(0, 0, 0.1f, 0.3f);
    c.add(box(0, 0, 0.7f, 0.1f));
    c.add(big);
    c.add(box(0, 0, 0, 1));
    EXPECT_EQ(c.zone_at(1).get(), big.get());
    EXPECT_EQ(c.zone_at(1.0001f).get(), big.get());
    // A zero-area child in the middle is taken only when the rest is exactly 0 on reaching it.
    ZoneCompound middle;
    const auto one = box(0, 0, 1, 1);
    const auto zero = box(0, 0, 0, 0);
    const auto two = box(0, 0, 1, 1);
    middle.add(one);
    middle.add(zero);
    middle.add(two);
    EXPECT_EQ(middle.zone_at(0.5f).get(), one.get());
    // 0.51 * 2 = 1.02, and 0.02 is left after the first box. That is more than the zero area of
    // the middle box, so the last one is taken.
    EXPECT_EQ(middle.zone_at(0.51f).get(), two.get());
}

TEST(ZoneCompoundTest, RandomPointsLieInTheChosenChild) {
    ZoneCompound c;
    c.add(box(0, 0, 10, 10));
    c.add(box(100, 100, 110, 120));
    for (int i = 0; i < 50; ++i) {
        const math::Point2<float> p = c.random_point();
        const bool in_first = p.x >= 0 && p.x <= 10 && p.y >= 0 && p.y <= 10;
        // Both ends are included, unlike in contains(), because a random point may fall on the
        // right or bottom edge.
        const bool in_second = p.x >= 100 && p.x <= 110 && p.y >= 100 && p.y <= 120;
        EXPECT_TRUE(in_first || in_second) << p.x << ";" << p.y;
    }
}

TEST(ZoneStreamTest, BoxBytesAndRoundTrip) {
    test::MemoryStreams streams;
    box(1, 2, 3, 4)->write(*streams.out);
    // The stream begins with two version bytes, the box's own and then that of its base, followed
    // by left, top, right and bottom as floats.
    EXPECT_EQ(streams.bytes(), test::u8(0) + test::u8(0) + test::f32(1) + test::f32(2) +
                                   test::f32(3) + test::f32(4));
    ZoneBox back;
    back.read(streams.reader());
    EXPECT_TRUE(streams.in->good());
    EXPECT_FLOAT_EQ(back.rect().x0, 1);
    EXPECT_FLOAT_EQ(back.rect().y0, 2);
    EXPECT_FLOAT_EQ(back.rect().x1, 3);
    EXPECT_FLOAT_EQ(back.rect().y1, 4);
}

TEST(ZoneStreamTest, CompoundWithSharedChildrenReadsBackEqual) {
    auto inner = boost::make_shared<ZoneCompound>();
    const auto shared = box(0, 0, 2, 2);
    // The same box is put inside the inner compound and directly into the outer one, so its two
    // references sit at different depths of the stream.
    inner->add(shared);
    ZoneCompound outer;
    outer.add(inner);
    outer.add(shared);
    outer.add(box(10, 0, 11, 4));

    test::MemoryStreams streams;
    outer.write(*streams.out);
    ZoneCompound back;
    back.read(streams.reader());
    ASSERT_TRUE(streams.in->good());
    ASSERT_EQ(back.zones().size(), 3u);
    EXPECT_FLOAT_EQ(back.area(), outer.area());
    EXPECT_FLOAT_EQ(back.radius(), outer.radius());
    EXPECT_FLOAT_EQ(back.center().x, outer.center().x);
    EXPECT_FLOAT_EQ(back.center().y, outer.center().y);
    auto* back_inner = dynamic_cast<ZoneCompound*>(back.zones()[0].get());
    ASSERT_TRUE(back_inner);
    // The box shared by both compounds is one object again.
    EXPECT_EQ(back_inner->zones()[0].get(), back.zones()[1].get());
    auto* last = dynamic_cast<ZoneBox*>(back.zones()[2].get());
    ASSERT_TRUE(last);
    EXPECT_FLOAT_EQ(last->rect().x0, 10);
    EXPECT_FLOAT_EQ(last->rect().y1, 4);

    // Written again, the copy gives the same bytes.
    test::MemoryStreams again;
    // Equal bytes show that the order of the children and the sharing between them survived, which
    // equal areas and centres alone would not prove.
    back.write(*again.out);
    EXPECT_EQ(again.bytes(), streams.bytes());
}

TEST(ZoneStreamTest, BadBodiesFailTheStream) {
    // A complete and valid rectangle, so in the first two cases the version byte is the one thing
    // that can make the read fail.
    const std::string box_body = test::f32(1) + test::f32(2) + test::f32(3) + test::f32(4);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unknown version", test::u8(1) + test::u8(0) + box_body},
        {"unknown base version", test::u8(0) + test::u8(7) + box_body},
        {"short rectangle", test::u8(0) + test::u8(0) + test::f32(1)},
    };
    for (const Case& c : cases) {
        test::ByteStream in(c.bytes);
        ZoneBox b;
        EXPECT_TRUE(read_fails(b, *in)) << c.what;
    }
    // A compound of one empty child.
    test::MemoryStreams streams;
    // One null pointer in the list. The body is written by hand in the compound's layout, two
    // version bytes and then the children, so that just the null child is wrong.
    ZoneCompound::Zones empty_child(1);
    io::write_pod1(*streams.out, std::uint8_t(0));
    io::write_pod1(*streams.out, std::uint8_t(0));
    io::write_vector(*streams.out, empty_child);
    ZoneCompound c;
    EXPECT_TRUE(read_fails(c, streams.reader()));
    // The null child must not stay behind after the failed read, since later calls go through the
    // children.
    EXPECT_TRUE(c.zones().empty());
}

} // namespace
