// Level objects' life cycle, placements and their stored forms, and the creation data of a
// place.
#include "LogicTestSupport.h"
#include "MarkingBytes.h"

#include "logic/game/Game.h"
#include "logic/level/Obj.h"
#include "logic/level/ObjCreationData.h"

#include "logic/objects/ObjsDataManager.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;

// Checks how an object is bound to and released from a game, and how placements and creation data
// come back from their stored forms. The fixture starts the log before each test body, so a failed
// internal check is found as text in the log. Records of older versions are built by hand with
// Bytes and read through ByteStream, while current ones are written and read back through one
// MemoryStreams. Lists of placements are tested alone and again inside the creation data.
class Placement : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
};

// Adds one letter for each hook, so a single string comparison proves both which hooks ran and in
// what order.
struct CallsObj : Obj {
    std::string calls;
    void start() override { calls += "s"; }
    void stop() override { calls += "x"; }
    void on_loaded() override { calls += "l"; }
    void connect() override { calls += "c"; }
};

TEST_F(Placement, ObjectLifeCycle) {
    // The extra parentheses are needed: without them this line would declare a function named
    // bound instead of a Game.
    Game bound((ObjsDataManager()));
    Game* game = &bound;
    CallsObj o;
    o.set_game(game);
    EXPECT_EQ(o.calls, "cs");
    EXPECT_EQ(log_text().find("EXPECT"), std::string::npos);
    o.set_game(game); // bound already: complains and binds again
    EXPECT_EQ(o.calls, "cscs");
    // The failed check is only logged and does not stop the call, which is why connect and start
    // ran a second time.
    EXPECT_NE(log_text().find("EXPECT: !m_game && game"), std::string::npos);
    o.rebind_game(game);
    // Rebinding an object that still has its game adds only the loaded hook, with no second
    // connect or start.
    EXPECT_EQ(o.calls, "cscsl");

    MemoryStreams streams;
    o.write(*streams.out);
    // Built by count, because a string made from the literal "\0" would be empty and would not
    // match the one zero byte.
    EXPECT_EQ(streams.bytes(), std::string(1, '\0'));
    o.read(streams.reader());
    // Reading drops the binding without calling a hook, so the rebind that follows has to connect
    // first: it adds "cl", and still no start.
    EXPECT_EQ(o.game(), nullptr);
    o.rebind_game(game);
    EXPECT_EQ(o.calls, "cscslcl");
    o.unbind_game();
    EXPECT_EQ(o.calls, "cscslclx");
    EXPECT_EQ(o.game(), nullptr);
}

TEST_F(Placement, DefaultsAndEquality) {
    const ObjPlacement p;
    EXPECT_EQ(p.window_index, 0);
    EXPECT_EQ(p.plane_index, -1);
    EXPECT_FALSE(p.visible);
    EXPECT_TRUE(p.name().empty());
    ObjPlacement q(1, 2, math::Point2<float>(3, 4), 5, true);
    EXPECT_FALSE(q == p);
    ObjPlacement r = q;
    EXPECT_TRUE(r == q);
    // One field is changed at a time, and r is reset from q in between, so each inequality has a
    // single cause.
    r.extra_drawing_params.set_scale(2);
    EXPECT_FALSE(r == q);
    r = q;
    r.set_name("n");
    EXPECT_FALSE(r == q);
}

TEST_F(Placement, StoredVersions) {
    // The stored name counts from version 1 and the extra drawing parameters from version 2.
    struct Case {
        unsigned version;
        const char* name;
        bool extra_read;
    } cases[] = {{0, "", false}, {1, "lid", false}, {2, "lid", true}};
    for (const Case& c : cases) {
        const Bytes bytes = Bytes::placement(c.version, 2, 3, 10.5f, -4, 7, true, c.name);
        ObjPlacement p;
        // Stale values are set first to prove that load resets what a version lacks: version 0
        // must clear "old", and versions 0 and 1 must undo the scale.
        p.set_name("old");
        p.extra_drawing_params.set_scale(4);
        // The added byte must be the next one after load, which proves that exactly one record was
        // consumed.
        ByteStream in(bytes.data + "!");
        p.load(*in);
        ASSERT_FALSE(in.in->fail()) << c.version;
        EXPECT_EQ(p.window_index, 2);
        EXPECT_EQ(p.plane_index, 3);
        EXPECT_EQ(p.position, math::Point2<float>(10.5f, -4));
        EXPECT_EQ(p.level, 7);
        EXPECT_TRUE(p.visible);
        EXPECT_EQ(p.drawing_params.alpha, 0.25f);
        EXPECT_EQ(p.shadow_drawing_params.corners[0].x, -59);
        EXPECT_EQ(p.name(), c.name) << c.version;
        if (c.extra_read)
            EXPECT_EQ(p.extra_drawing_params.corners[0].x, -71);
        else
            EXPECT_TRUE(p.extra_drawing_params == ObjDrawingParams()) << c.version;
        char rest = 0;
        in.in->read_raw(&rest, 1);
        EXPECT_EQ(rest, '!') << "version " << c.version << " read too much or too little";
    }
}

TEST_F(Placement, WriteThenReadAndListMarker) {
    ObjPlacement a(1, 0, math::Point2<float>(5, 6), 2, true);
    a.set_name("a");
    a.drawing_params.set_angle(0.5f);
    a.shadow_drawing_params.alpha = 0.75f;
    a.extra_drawing_params.set_scale(1.5f);
    MemoryStreams streams;
    a.save(*streams.out);
    ObjPlacement back;
    back.load(streams.reader());
    EXPECT_TRUE(back == a);

    Bytes list;
    // The marker -2 stands before the real count, 2. Each record carries its own version, so
    // versions 2 and 0 can be mixed in one list.
    list.i32(-2).i32(2).add(Bytes::placement(2, 0, 1, 0, 0, 0, false, "x"));
    list.add(Bytes::placement(0, 4, 1, 0, 0, 0, false));
    // Starts with three entries, so a final size of 2 shows that reading replaces the list instead
    // of appending.
    ObjPlacements read_back(3);
    ByteStream in(list.data);
    read_placements(*in, read_back);
    ASSERT_EQ(read_back.size(), 2u);
    EXPECT_EQ(read_back[0].name(), "x");
    EXPECT_EQ(read_back[1].window_index, 4);
}

TEST_F(Placement, CountBeyondTheBytesFailsWithoutReading) {
    Bytes list;
    // The count promises a million records but only one follows; even that complete one must not
    // be kept.
    list.i32(1000000).add(Bytes::placement(2, 0, 1, 0, 0, 0, false));
    ByteStream in(list.data);
    // Turns stream exceptions off, so the failure is seen through fail() below.
    in.in->exceptions(0);
    ObjPlacements read_back;
    read_placements(*in, read_back);
    EXPECT_TRUE(in.in->fail());
    EXPECT_TRUE(read_back.empty());
}

TEST_F(Placement, CreationDataVersions) {
    // Version 1 as written; version 0 has one old-form placement before the parent id, used
    // only when the list is empty.
    ObjCreationData d(StrDup("chest"), StrDup("glow"), math::Vector2<float>(1, 2),
                      {ObjPlacement(0, 1, math::Point2<float>(3, 4), 5, true)}, "box", true, 3);
    MemoryStreams streams;
    d.write(*streams.out);
    ObjCreationData back;
    back.read(streams.reader());
    EXPECT_TRUE(back == d);

    for (int listed : {0, 2}) {
        Bytes v0;
        v0.u8(0).text("chest").text("glow").f32(1).f32(2);
        // Window index 9 occurs in no listed placement, so it shows which source was used: 9 comes
        // back when nothing is listed, while with two listed the result is just 0 and 1.
        v0.add(Bytes::placement(2, 9, 1, 0, 0, 0, false));
        v0.text("box").i32(listed);
        for (int i = 0; i < listed; ++i)
            v0.add(Bytes::placement(2, i, 1, 0, 0, 0, false));
        v0.u8(1).i32(6);
        ObjCreationData old;
        ByteStream in(v0.data);
        old.read(*in);
        ASSERT_FALSE(in.in->fail());
        EXPECT_EQ(old.parent_id, "box");
        EXPECT_EQ(old.score_group, 6);
        EXPECT_TRUE(old.light_on);
        if (listed == 0) {
            ASSERT_EQ(old.positions.size(), 1u);
            EXPECT_EQ(old.positions[0].window_index, 9);
        } else {
            ASSERT_EQ(old.positions.size(), 2u);
            EXPECT_EQ(old.positions[1].window_index, 1);
        }
    }
}

TEST_F(Placement, CreationDataCopiesForAnotherObject) {
    ObjCreationData place;
    // With no positions the call logs a failed check and still returns a default placement, whose
    // plane index is -1.
    EXPECT_EQ(place.first_position().plane_index, -1);
    EXPECT_NE(log_text().find("EXPECT: !positions.empty()"), std::string::npos);
    place.set_parent_and_positions("box", ObjPlacements(2));
    const ObjCreationData copy = ObjCreationData::from_place(StrDup("key"), place, 3);
    EXPECT_EQ(copy.obj_name, StrDup("key"));
    EXPECT_EQ(copy.parent_id, "box");
    ASSERT_EQ(copy.positions.size(), 2u);
    // The last argument, 3, becomes the window index of the copied positions; the source keeps 0,
    // so the two do not share their list.
    EXPECT_EQ(copy.positions[1].window_index, 3);
    EXPECT_EQ(place.positions[1].window_index, 0);
}

} // namespace
} // namespace tarvo::test
