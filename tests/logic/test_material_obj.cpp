// Scene object data and its saved body: the newest body and a version-0 body written by hand
// read back into equal objects; impossible indices in a save fail the stream; loaded compound
// stats follow the catalogue; lazily fetched data and presentation names.
#include "logic/scene/MaterialObj.h"

#include "base/io/SharedRefs.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/StaticObj.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "support/ImagesCache.h"
#include "tests/logic/MarkingBytes.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Streams.h"

#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvo::test {
namespace {

using namespace game::logic;

std::string body_of(const MaterialObj& obj) {
    MemoryStreams s;
    obj.write(*s.out);
    return s.bytes();
}

// A null shared reference as the object streams store it.
std::string null_reference() {
    MemoryStreams s;
    io::write_shared(*s.out, boost::weak_ptr<MaterialObj>());
    return s.bytes();
}

ObjPlacement placement_at(float x, float y, int level) {
    ObjPlacement p(0, 1, {x, y}, level, true);
    p.set_name("spot");
    return p;
}

class MaterialObjStream : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
};

// The placement of the hand-written bodies, read through its own layout.
ObjPlacement hand_placement() {
    ObjPlacement p;
    ByteStream in(Bytes::placement(2, 0, 1, 10, 20, 3, true, "spot").data);
    p.load(*in);
    return p;
}

// The fields a version-0 body holds, filled the same way in both objects.
void fill_v0_fields(MaterialObj& obj) {
    obj.set_obj_data_id(BasicStrDup<char>("vase"));
    obj.set_shadow(BasicStrDup<char>("vase_shadow"), {1.5f, -2});
    obj.set_placement(hand_placement());
    obj.set_light_on(true);
    ObjCreationData c(BasicStrDup<char>("vase"), BasicStrDup<char>("stand"), {4, 5},
                      {hand_placement()}, "", true, 7);
    obj.set_obj_creation_data(c);
}

TEST_F(MaterialObjStream, NewestAndVersionZeroBodiesReadBackEqual) {
    StaticObj original;
    fill_v0_fields(original);
    StaticObj newest;
    {
        MemoryStreams s;
        original.write(*s.out);
        newest.read(s.reader());
        ASSERT_FALSE(s.in->fail());
    }
    EXPECT_EQ(body_of(newest), body_of(original));

    // Version 0 from the layout: Obj's byte, version, names, shadow shift, placement, light,
    // parent, per-state placements, creation data; then the static object's byte.
    Bytes v0;
    v0.u8(0).u8(0).text("vase").text("vase_shadow").f32(1.5f).f32(-2);
    v0.add(Bytes::placement(2, 0, 1, 10, 20, 3, true, "spot"));
    v0.u8(1);
    v0.data += null_reference();
    v0.i32(0);
    v0.u8(1).text("vase").text("stand").f32(4).f32(5).text("").i32(1);
    v0.add(Bytes::placement(2, 0, 1, 10, 20, 3, true, "spot"));
    v0.u8(1).i32(7);
    v0.u8(0);
    StaticObj old;
    ByteStream in(v0.data);
    old.read(*in);
    ASSERT_FALSE(in->fail());
    EXPECT_EQ(body_of(old), body_of(newest));
    EXPECT_EQ(old.state_index(), 0);
    EXPECT_TRUE(old.states_stats().empty());
    EXPECT_EQ(old.obj_creation_data().score_group, 7);
    EXPECT_EQ(log_text(), "");
}

TEST_F(MaterialObjStream, TheNewestBodyKeepsStateStatsPendingChangesAndParent) {
    Scene scene;
    scene.compound_presentation("box_open", 3, false);
    scene.presentation("box_shut");
    scene.obj_data("box", {Scene::state("box_shut"), Scene::state("box_open")});
    auto parent = scene.add("box");
    auto child = scene.add("box");
    child->set_parent(parent, {placement_at(1, 1, 1), placement_at(2, 2, 2)});
    // Vetoed once: the change waits in the list.
    scene.sender.connect(GamePacketType::query_state_change, [](const GameAction& a) {
        a.data<GameActionData_Value<std::pair<const MaterialObj*, bool>>>()->value.second = false;
    });
    EXPECT_FALSE(child->set_state(1, true));
    child->presentation_curr_name();

    MemoryStreams s;
    io::write_shared(*s.out, boost::shared_ptr<MaterialObj>(child));
    boost::shared_ptr<MaterialObj> back;
    io::read_shared(s.reader(), back);
    ASSERT_TRUE(back);
    ASSERT_FALSE(s.in->fail());
    EXPECT_EQ(back->state_placements(), child->state_placements());
    EXPECT_EQ(back->states_stats().size(), 2u);
    EXPECT_EQ(back->states_stats()[1].compound_parts_stats.size(), 3u);
    EXPECT_EQ(back->pending_state_changes_num(), 1u);
    EXPECT_TRUE(back->parent().lock());
    EXPECT_EQ(back->parent().lock()->obj_data_id(), parent->obj_data_id());
    EXPECT_EQ(back->game(), nullptr);
    EXPECT_EQ(body_of(*back), body_of(*child));
}

// A version-2 body whose state index and stats are given.
std::string v2_body(std::int32_t state_index, std::int32_t stats) {
    Bytes b;
    b.u8(0).u8(2).text("vase").text("").f32(0).f32(0);
    b.add(Bytes::placement(2, 0, 0, 0, 0, 0, true));
    b.u8(0);
    b.data += null_reference();
    b.i32(0);
    b.u8(1).text("vase").text("").f32(0).f32(0).text("").i32(0).u8(0).i32(0);
    b.i32(state_index).text("").text("").text("");
    b.i32(stats);
    for (int i = 0; i < stats; ++i)
        b.u8(0).u8(0).i32(0);
    return b.u8(0).data;
}

TEST_F(MaterialObjStream, AnImpossibleStateIndexIsACorruptSave) {
    struct Case {
        std::int32_t state;
        std::int32_t stats;
        bool corrupt;
    };
    for (const Case& c : {Case{1, 2, false}, Case{0, 0, false}, Case{2, 2, true}, Case{-1, 0, true},
                          Case{5, 0, false}}) {
        StaticObj obj;
        ByteStream in(v2_body(c.state, c.stats));
        std::string error;
        try {
            obj.read(*in);
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(in->fail(), c.corrupt) << c.state << " of " << c.stats;
        EXPECT_EQ(error.find("Scene object: the state index is outside its states.") == 0,
                  c.corrupt)
            << error;
    }
}

TEST_F(MaterialObjStream, LoadedCompoundBitsFollowTheCataloguesPartCount) {
    Scene scene;
    scene.compound_presentation("lamp", 2, true);
    scene.obj_data("lamp", {Scene::state("lamp")});
    auto saved = scene.add("lamp");
    saved->set_compound_part(0);
    saved->set_compound_part(1);
    const std::string body = body_of(*saved);

    // The catalogue now has three parts: the two set stay set, the new one is missing.
    scene.data->presentations[BasicStrDup<char>("lamp")]->compound_out_data.parts.resize(3);
    auto loaded = boost::make_shared<StaticObj>();
    ByteStream in(body);
    loaded->read(*in);
    scene.game->add_obj(loaded);
    EXPECT_EQ(loaded->states_stats()[0].compound_parts_stats,
              (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(loaded->compound_part_can_be_set(2));
}

TEST_F(MaterialObjStream, DataNamesAndFindObj) {
    StaticObj unbound;
    EXPECT_EQ(unbound.obj_data_sp(), nullptr);
    EXPECT_EQ(log_text(), "[] error: EXPECT: game()\n");

    Scene scene;
    scene.presentation("a");
    scene.presentation("b");
    scene.obj_data("twin", {Scene::state("a"), Scene::state("b")});
    auto first = scene.add("twin");
    auto second = scene.add("twin");
    EXPECT_EQ(find_obj(*scene.game, BasicStrDup<char>("twin")), second);
    EXPECT_EQ(find_obj(*scene.game, BasicStrDup<char>("none")), nullptr);
    EXPECT_NE(log_text().find("find_obj(obj_name): several objects are named twin"),
              std::string::npos);

    EXPECT_EQ(first->presentation_curr_name().str(), "a");
    EXPECT_TRUE(first->set_state(1, false));
    EXPECT_EQ(first->presentation_curr_name().str(), "b");
    EXPECT_EQ(first->presentation_data_curr()->id.str(), "b");
    // A state the data lacks is refused, also when retried.
    EXPECT_FALSE(first->set_state(7, true));
    EXPECT_EQ(first->state_index(), 1);
    EXPECT_EQ(first->pending_state_changes_num(), 0u);
}

// The current presentation's data is kept between asks: a state change and a record the
// catalogue replaced (a level's change over the session's shared catalogue is made on a copy of
// the record) are each seen at the next ask.
TEST_F(MaterialObjStream, ThePresentationDataFollowsTheStateAndTheCatalogue) {
    using game::core::ObjsDataReader;
    const BasicStrDup<char> a("a"), b("b");
    ObjsDataReader session;
    for (const BasicStrDup<char>& id : {a, b}) {
        auto p = boost::make_shared<PresentationData>();
        p->id = id;
        session.add_presentation_data(p);
    }
    auto twin = boost::make_shared<StaticObjData>();
    twin->init("twin", std::vector<BasicStrDup<char>>{a, b});
    session.add_obj_data(twin);
    ObjsDataReader level;
    level.copy_from(session);

    Scene scene;
    scene.game = std::make_unique<Game>(ObjsDataManager(level.objs_data()));
    scene.game->set_action_handler([&scene](const GameAction& a) { scene.sender.send_packet(a); });
    auto obj = boost::make_shared<StaticObj>();
    obj->set_obj_data_id(BasicStrDup<char>("twin"));
    scene.game->add_obj(obj);
    EXPECT_EQ(obj->presentation_data_curr(), session.presentation_data(a));
    ASSERT_TRUE(obj->set_state(1, false));
    EXPECT_EQ(obj->presentation_data_curr(), session.presentation_data(b));

    const auto changed = level.presentation_data_for_change(b);
    changed->play_time = 7;
    ASSERT_NE(changed, session.presentation_data(b)) << "changed on a copy";
    EXPECT_EQ(obj->presentation_data_curr(), changed);
    EXPECT_EQ(obj->presentation_data_curr()->play_time, 7);
    EXPECT_EQ(log_text(), "");
}

TEST_F(MaterialObjStream, LoadSoundsPreloadsEveryEventAndActionSound) {
    // The sound folders are relative to the game's folder: the test runs in its own.
    struct Cwd {
        std::filesystem::path before = std::filesystem::current_path();
        ~Cwd() { std::filesystem::current_path(before); }
    } restore;
    std::filesystem::current_path(dir.path());
    Sexy::SexyAppBase app;
    app.InitSoundManager();
    dir.write("data/sound/game/Objects/Reactions/event_click/box_shut.wav", make_wav(0.05));
    dir.write("data/sound/game/Objects/Reactions/event_take/box_open.wav", make_wav(0.05));
    dir.write("data/sound/game/Objects/creak.wav", make_wav(0.05));
    auto creak = boost::make_shared<ObjActionData_PlaySound>();
    creak->file_path_relative = "creak";
    StaticObjData data;
    data.states = {
        Scene::state("box_shut", {reaction(obj_event_click, obj_action_play_sound, creak),
                                  reaction(obj_event_take, obj_action_play_sound)}),
        Scene::state("box_open")};
    {
        game::lib::ImagesCache cache;
        MaterialObj::load_sounds(cache, data);
        std::vector<std::string> loaded;
        for (const auto& sound : cache.sounds())
            loaded.push_back(sound.first);
        EXPECT_EQ(loaded, (std::vector<std::string>{
                              "data/Sound/Game/Objects/Reactions/event_click/box_shut",
                              "data/Sound/Game/Objects/Reactions/event_take/box_open",
                              "data/Sound/Game/Objects/creak"}));
    }
    EXPECT_EQ(app.mSoundManager->GetNumSounds(), 0);
    EXPECT_EQ(log_text(), "[] error: EXPECT: data\n");
}

} // namespace
} // namespace tarvo::test
