// Level marking files: hand-written files of every version load, duplicate place ids are
// repaired, a written marking reads back field by field, and damaged files fail by name.
#include "LogicTestSupport.h"
#include "MarkingBytes.h"

#include "logic/level/LevelMarkingData.h"

#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;

// Movement: one position key and one angle key, every key with its version byte.
Bytes movement_bytes() {
    // The leading version byte is that of the movement itself; each key then repeats its own, so
    // the two can change apart from one another.
    Bytes b;
    b.u8(0);
    // One position key: version 0, time 0.5, point (10, 20). Versions2To4 reads the 20 back as
    // position.y.
    b.i32(1).u8(0).f32(0.5f).f32(10).f32(20);
    b.i32(1).u8(0).f32(1).f32(3.5f);
    // A zero count ends the movement, so the loader also meets a list without keys.
    b.i32(0);
    return b;
}

// The place id is stored from version 1 on. For version 0 the argument is dropped, and the loader
// has to supply -1 by itself.
Bytes state_bytes(unsigned version, const std::string& presentation, std::int32_t place_id) {
    Bytes b;
    b.u8(version).text(presentation).add(Bytes::placement(2, 0, 1, 5, 6, 0, true));
    b.u8(1).add(movement_bytes());
    if (version >= 1)
        b.i32(place_id);
    return b;
}

Bytes dyn_obj_bytes(unsigned version, const std::string& id) {
    Bytes b;
    b.u8(version).text("chest_data").text(id);
    // The two states have different versions inside one object, so the loader must go by each
    // state's own version byte and not by the object's. The 0 passed for the second state never
    // reaches the bytes.
    b.i32(2).add(state_bytes(1, "chest_shut", -1)).add(state_bytes(0, "chest_open", 0));
    // The byte is the locked flag, followed by the key name, the mini game's type and its id.
    b.u8(1).text("key").text("puzzle").text("p1");
    if (version >= 1)
        b.text("start.ogg");
    return b;
}

// The count is taken from the list itself, so it cannot drift from the strings that follow it.
Bytes keys_bytes(std::initializer_list<const char*> keys) {
    Bytes b;
    b.u8(0).i32(std::int32_t(keys.size()));
    for (const char* k : keys)
        b.text(k);
    return b;
}

// A place of versions 0 to 4, in the older field order.
Bytes old_place_bytes(unsigned version, std::int32_t id, const std::string& obj) {
    Bytes b;
    // The parent id comes straight after the version here, while version 5 starts with the place
    // id and the keys.
    b.u8(version).text("box");
    b.i32(1).add(Bytes::placement(1, 0, 2, 30, 40, 3, true, "spot"));
    b.text(obj).text("marker").f32(1.5f).f32(-2).add(keys_bytes({"red", "small"}));
    // Each later version only appends fields, so the blocks must stay in ascending order. This
    // byte is light_on.
    if (version >= 1)
        b.u8(1);
    // The score group, which reads back as 0 from the versions without it.
    if (version >= 2)
        b.i32(4);
    // place_flag and obj_everpresent are written as the opposite of what older files load as (true
    // and false), so a loader that skipped these bytes would be noticed.
    if (version >= 3)
        b.u8(0).u8(1);
    // The id is stored only from version 4 on; for older versions the argument has no effect and
    // the place loads with id -1 before any repair.
    if (version >= 4)
        b.i32(id);
    return b;
}

Bytes place_v5_bytes(std::int32_t id, const std::string& obj) {
    Bytes b;
    // The id and the keys moved to the front in this version.
    b.u8(5).i32(id).add(keys_bytes({"blue"}));
    b.u8(1).text(obj).text("").f32(0).f32(0).text("");
    b.i32(1).add(Bytes::placement(2, 1, 0, 7, 8, 2, true));
    // The 9 is the score group.
    b.u8(0).i32(9);
    // place_flag is set and obj_everpresent is clear, the reverse of what a version 3 or 4 place
    // from old_place_bytes() holds.
    b.u8(1).u8(0);
    return b;
}

// Marking file contents after the stream header.
Bytes marking_v0() {
    Bytes b;
    b.u8(0);
    // A count of 1 followed by four ints, 16 bytes in all. The loader has to step over them
    // exactly, or the place count after the lists is read from the wrong spot.
    b.i32(1).i32(1).i32(2).i32(3).i32(4); // retired: 16-byte items
    b.i32(2).i32(5).i32(6).i32(7).i32(8); // retired: 8-byte items
    b.i32(2).add(old_place_bytes(0, 0, "vase")).add(old_place_bytes(0, 0, "cup"));
    return b;
}
Bytes marking_v2() {
    Bytes b;
    // Here the places come before the retired data, the other way round from version 0.
    b.u8(2).i32(1).add(old_place_bytes(2, 0, "vase"));
    // Two lists, each with its own count: one of two ints (11 and 12) and one that is empty.
    b.i32(2).i32(11).i32(12).i32(0); // retired int lists
    return b;
}
Bytes marking_v3() {
    Bytes b;
    b.u8(3).i32(1).add(old_place_bytes(3, 0, "vase"));
    // The list for marking_dyn_objs comes first and the one for marking_xml_dyn_objs second.
    // Different ids and versions show whether they were swapped.
    b.i32(1).add(dyn_obj_bytes(1, "chest"));
    b.i32(1).add(dyn_obj_bytes(0, "chest_xml"));
    return b;
}
Bytes marking_v4() {
    Bytes b;
    // Places of versions 4 and 5 stand side by side, because the version belongs to the place and
    // not to the file.
    b.u8(4).i32(2).add(old_place_bytes(4, 7, "vase")).add(place_v5_bytes(3, "cup"));
    // An empty first list before a filled second one: the loader must still take the chest as an
    // object of the level XML.
    b.i32(0);
    b.i32(1).add(dyn_obj_bytes(1, "chest"));
    // Version 4 ends with the next place id, which replaces the one set before loading.
    b.i32(12);
    return b;
}

class Marking : public LogFixture {
protected:
    void SetUp() override {
        // Logging is started for each test, since several of them look for records of failed soft
        // checks in log_text().
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }

    // Reads content that must be consumed whole.
    LevelMarkingData load(const Bytes& content, std::int32_t next_place_id = 0) {
        LevelMarkingData m;
        // This has to come before the load: files older than version 4 hold no next id, and the
        // repair of duplicates counts on from this value.
        m.set_next_place_id(next_place_id);
        // The extra '#' marks the end of the content. A loader that stops early leaves another
        // byte in front of it, and one that reads too far swallows it and leaves rest at 0.
        ByteStream in(content.data + "#");
        m.load_user_marking(*in);
        // Checked before the probe below, which can itself put the stream into the failed state.
        EXPECT_FALSE(in.in->fail());
        char rest = 0;
        in.in->read_raw(&rest, 1);
        EXPECT_EQ(rest, '#') << "the load did not end where the file's content ends";
        return m;
    }
    // The header comes from the real writer, so hand-made files keep matching it if its form
    // changes.
    std::string header() {
        io::MemBuf buffer;
        io::OStream out(&buffer);
        out.write_header();
        return std::string(buffer.data(), buffer.size());
    }
    // Counts how often the word occurs in the whole log of the test so far, not just since the
    // last load.
    std::size_t expect_records() const {
        const std::string log = log_text();
        std::size_t n = 0;
        for (std::size_t at = log.find("EXPECT"); at != std::string::npos;
             at = log.find("EXPECT", at + 1))
            ++n;
        return n;
    }
};

// The version decides which fields were in the file and which keep their defaults. ASSERT_EQ
// leaves only this helper, not the test that called it.
void expect_old_place(const Place& p, unsigned version) {
    const ObjCreationData& d = p.m_obj_creation_data;
    EXPECT_EQ(d.parent_id, "box");
    ASSERT_EQ(d.positions.size(), 1u);
    EXPECT_EQ(d.positions[0].name(), "spot");
    EXPECT_EQ(d.positions[0].position, math::Point2<float>(30, 40));
    EXPECT_EQ(d.place_presentation_name, StrDup("marker"));
    EXPECT_EQ(d.place_presentation_shift.x, 1.5f);
    EXPECT_EQ(p.keys.keys().size(), 2u);
    EXPECT_EQ(d.light_on, version >= 1);
    EXPECT_EQ(d.score_group, version >= 2 ? 4 : 0);
    EXPECT_EQ(p.place_flag, version < 3);
    EXPECT_EQ(p.obj_everpresent, version >= 3);
}

TEST_F(Marking, Version0SkipsItsRetiredListsAndHasNoDynamicObjects) {
    LevelMarkingData m;
    // Both lists are filled beforehand to show that loading a version without dynamic objects
    // clears them instead of leaving old entries.
    m.marking_dyn_objs.resize(1);
    m.marking_xml_dyn_objs.resize(1);
    m.set_next_place_id(5);
    ByteStream in(marking_v0().data);
    m.load_user_marking(*in);
    ASSERT_EQ(m.m_places.size(), 2u);
    expect_old_place(m.m_places.front(), 0);
    EXPECT_EQ(m.m_places.front().m_obj_creation_data.obj_name, StrDup("vase"));
    EXPECT_EQ(m.m_places.back().m_obj_creation_data.obj_name, StrDup("cup"));
    EXPECT_TRUE(m.marking_dyn_objs.empty());
    EXPECT_TRUE(m.marking_xml_dyn_objs.empty());
    // Both ids were -1: the second gets the first free id from where the count stood.
    EXPECT_EQ(m.m_places.front().place_id, -1);
    EXPECT_EQ(m.m_places.back().place_id, 5);
    EXPECT_EQ(m.peek_next_place_id(), 6);
}

TEST_F(Marking, Versions2To4) {
    LevelMarkingData v2 = load(marking_v2(), 3);
    ASSERT_EQ(v2.m_places.size(), 1u);
    expect_old_place(v2.m_places.front(), 2);
    EXPECT_TRUE(v2.marking_dyn_objs.empty());
    // A single place with id -1 has no duplicate, so no id is handed out and the count stays at 3.
    EXPECT_EQ(v2.peek_next_place_id(), 3);

    LevelMarkingData v3 = load(marking_v3(), 3);
    expect_old_place(v3.m_places.front(), 3);
    ASSERT_EQ(v3.marking_dyn_objs.size(), 1u);
    ASSERT_EQ(v3.marking_xml_dyn_objs.size(), 1u);
    const DynObjInfo& chest = v3.marking_dyn_objs[0];
    EXPECT_EQ(chest.obj_name, StrDup("chest_data"));
    EXPECT_EQ(chest.id, "chest");
    EXPECT_TRUE(chest.locked);
    EXPECT_EQ(chest.key_name, "key");
    EXPECT_EQ(chest.mini_game_type, "puzzle");
    EXPECT_EQ(chest.mini_game_id, "p1");
    EXPECT_EQ(chest.start_sound_file_path, "start.ogg");
    // This object has version 0, which holds no start sound.
    EXPECT_EQ(v3.marking_xml_dyn_objs[0].start_sound_file_path, "");
    ASSERT_EQ(chest.states.size(), 2u);
    EXPECT_EQ(chest.states[0].presentation_name, StrDup("chest_shut"));
    EXPECT_EQ(chest.states[0].place_id, -1);
    EXPECT_EQ(chest.states[1].place_id, -1); // a state of version 0 holds no place id
    EXPECT_TRUE(chest.states[1].separate_window);
    ASSERT_EQ(chest.states[1].movement.positions.size(), 1u);
    EXPECT_EQ(chest.states[1].movement.positions[0].position.y, 20);
    ASSERT_EQ(chest.states[1].movement.angles.size(), 1u);
    EXPECT_EQ(chest.states[1].movement.angles[0].value, 3.5f);
    EXPECT_EQ(v3.peek_next_place_id(), 3);

    LevelMarkingData v4 = load(marking_v4());
    ASSERT_EQ(v4.m_places.size(), 2u);
    expect_old_place(v4.m_places.front(), 4);
    EXPECT_EQ(v4.m_places.front().place_id, 7);
    const Place& cup = v4.m_places.back();
    EXPECT_EQ(cup.place_id, 3);
    EXPECT_EQ(cup.m_obj_creation_data.obj_name, StrDup("cup"));
    EXPECT_EQ(cup.m_obj_creation_data.score_group, 9);
    EXPECT_EQ(cup.m_obj_creation_data.positions.at(0).position, math::Point2<float>(7, 8));
    EXPECT_TRUE(cup.place_flag);
    EXPECT_FALSE(cup.obj_everpresent);
    EXPECT_TRUE(v4.marking_dyn_objs.empty());
    EXPECT_EQ(v4.marking_xml_dyn_objs.size(), 1u);
    // The file's own 12 wins over the 0 passed by load().
    EXPECT_EQ(v4.peek_next_place_id(), 12);
    // None of the three loads repaired an id: the first two have one place each and the last has
    // ids 7 and 3.
    EXPECT_EQ(expect_records(), 0u);
}

TEST_F(Marking, DuplicatePlaceIdsAreRepaired) {
    // Three places without ids: the first keeps -1, the others get 0 and 1.
    Bytes three;
    three.u8(3).i32(3);
    for (int i = 0; i < 3; ++i)
        three.add(old_place_bytes(3, 0, "vase"));
    three.i32(0).i32(0);
    LevelMarkingData a = load(three);
    std::vector<std::int32_t> ids;
    for (const Place& p : a.m_places)
        ids.push_back(p.place_id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{-1, 0, 1}));
    EXPECT_EQ(a.peek_next_place_id(), 2);
    // Two ids were repaired, but the load reports it once.
    EXPECT_EQ(expect_records(), 1u);

    // Ids 0, 0, 1 with next id 0: the second takes 1 before the third's 1 is seen.
    Bytes taken;
    taken.u8(4).i32(3);
    for (int id : {0, 0, 1})
        taken.add(place_v5_bytes(id, "cup"));
    taken.i32(0).i32(0).i32(0);
    LevelMarkingData b = load(taken);
    ids.clear();
    for (const Place& p : b.m_places)
        ids.push_back(p.place_id);
    // The second place cannot take 0, which is in use, so it gets 1. The third place's own 1 is
    // then a duplicate and becomes 2.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(b.peek_next_place_id(), 3);
}

TEST_F(Marking, WriteThenReadGivesEveryFieldBack) {
    LevelMarkingData m = load(marking_v4());
    // Every field set here differs from what the loaded places hold or from the default, so a
    // field lost in writing breaks the comparison below.
    Place extra(20, ObjPlacement(1, 2, math::Point2<float>(3, 4), 5, true));
    extra.keys.insert("k");
    extra.place_flag = false;
    extra.obj_everpresent = true;
    extra.m_obj_creation_data.light_on = true;
    extra.m_obj_creation_data.place_presentation_name = StrDup("glow");
    m.m_places.push_back(extra);
    // The dynamic objects in use and those of the level XML are what the file keeps.
    m.dyn_objs = load(marking_v3()).marking_dyn_objs;
    m.dyn_objs[0].states[1].place_id = 20;
    // The hand-made movement has no alpha keys; this adds one so that the third list is also
    // written with content.
    m.dyn_objs[0].states[0].movement.alphas.push_back({2, 0.25f});
    m.xml_dyn_objs = m.marking_xml_dyn_objs;

    const std::string path = dir / "level.dat";
    m.save_user_marking(path);
    // Saving goes through a temporary file, which must be gone after success.
    EXPECT_FALSE(os::path_exists(os::temporary_name(path)));
    LevelMarkingData back;
    back.load_user_marking_file(path);
    EXPECT_TRUE(back.m_places == m.m_places);
    // Writing takes dyn_objs and reading fills marking_dyn_objs, so the two sides of the
    // comparison have different names.
    EXPECT_TRUE(back.marking_dyn_objs == m.dyn_objs);
    EXPECT_TRUE(back.marking_xml_dyn_objs == m.xml_dyn_objs);
    EXPECT_EQ(back.peek_next_place_id(), m.peek_next_place_id());
    // The written form is version 4 with places of version 5.
    const std::string bytes = dir.read("level.dat");
    const std::string h = header();
    // Guards the two lookups below, the further of which is at h.size() + 5.
    ASSERT_GT(bytes.size(), h.size() + 6);
    EXPECT_EQ(bytes.substr(0, h.size()), h);
    EXPECT_EQ(bytes[h.size()], 4);
    // One version byte and a four-byte place count precede the first place, so its version byte is
    // at offset 1 + 4 = 5.
    EXPECT_EQ(bytes[h.size() + 5], 5);
}

TEST_F(Marking, DamagedFilesFailByName) {
    const std::string full = header() + marking_v4().data;
    // Most of these announce far more data than follows. In the retired list, 0x10000000 items of
    // 16 bytes make 2^32 bytes, which would wrap to 0 in 32 bits. The truncated case loses the
    // next id and the tail of the chest.
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"truncated", full.substr(0, full.size() - 30)},
        {"place count", header() + Bytes().u8(4).i32(0x7fffffff).data},
        {"marker count", header() + Bytes().u8(4).i32(-2).i32(100000).data},
        {"state count",
         header() + Bytes().u8(3).i32(0).i32(1).u8(1).text("a").text("b").i32(50000000).data},
        {"retired list", header() + Bytes().u8(0).i32(0x10000000).data},
        {"string length", header() + Bytes().u8(4).i32(1).u8(0).i32(0x7ffffff0).data},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        dir.write("bad.dat", c.content);
        LevelMarkingData m;
        // The text of the error is needed, not just its type: it must name the file that could not
        // be loaded.
        try {
            m.load_user_marking_file(dir / "bad.dat");
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("bad.dat"), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    LevelMarkingData m;
    EXPECT_THROW(m.load_user_marking_file(dir / "missing.dat"), std::exception);
}

TEST_F(Marking, PlaceParentSetsOnePositionPerState) {
    Place p(1, ObjPlacement(0, 1, math::Point2<float>(2, 3), 0, true));
    p.set_parent("box", 3);
    EXPECT_EQ(p.m_obj_creation_data.parent_id, "box");
    // The single position is repeated for the three states of the parent.
    ASSERT_EQ(p.all_possible_positions().size(), 3u);
    EXPECT_TRUE(p.all_possible_positions()[2] == p.all_possible_positions()[0]);
    // One state's position is made to differ first, so clear_parent() has to reduce positions that
    // are no longer all alike.
    p.all_possible_positions()[1].level = 9;
    p.clear_parent();
    EXPECT_TRUE(p.m_obj_creation_data.parent_id.empty());
    ASSERT_EQ(p.all_possible_positions().size(), 1u);
    EXPECT_EQ(p.all_possible_positions()[0].position, math::Point2<float>(2, 3));

    Place empty;
    // With no position to repeat, the soft check is logged and the list still gets its two
    // entries, so code that indexes by state stays in range.
    empty.set_parent("box", 2);
    EXPECT_NE(log_text().find("EXPECT: !m_obj_creation_data.positions.empty()"), std::string::npos);
    EXPECT_EQ(empty.all_possible_positions().size(), 2u);
}

TEST_F(Marking, DynamicObjectEquality) {
    // Copied by value because load() returns a temporary; a reference into its list would dangle
    // after this statement.
    const DynObjInfo a = load(marking_v3()).marking_dyn_objs.at(0);
    DynObjInfo swapped = a;
    // The same states in another order are a different object, since a state is known by its
    // index.
    std::swap(swapped.states[0], swapped.states[1]);
    EXPECT_FALSE(swapped == a);
    DynObjInfo moved = a;
    // The key's time was 0.5. Equality has to reach down through the state and its movement to see
    // the change.
    moved.states[0].movement.positions[0].time = 9;
    EXPECT_FALSE(moved == a);
    DynObjInfo renamed = a;
    renamed.obj_name = StrDup("other");
    EXPECT_FALSE(renamed == a);
    EXPECT_TRUE(DynObjInfo(a) == a);
}

} // namespace
} // namespace tarvo::test
