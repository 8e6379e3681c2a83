// The object catalogue over a fixture folder: object data of all four kinds with their states,
// reactions and presentations, shadows, light sources and scalings; writing objects back;
// the copy a level makes of the session's catalogue.
#include "logic/objects/ObjsDataReader.h"

#include "base/error/Exception.h"
#include "base/file/FileSystem.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;
using game::core::ObjsDataReader;
using Id = BasicStrDup<char>;

// Reads a small catalogue folder through ObjsDataReader and compares the resulting records field
// by field. Each test has its own reader, filled in SetUp; single records are fetched from it by
// name, while searches over many go through an ObjsDataManager built on reader.objs_data(). Later
// tests reread the folder, damage or omit files, register records under names already taken, and
// change a level's copy. Records are held by shared pointers, so comparing pointers shows whether
// one was updated in place, replaced or copied. The cast gives null both for a missing record and
// for one of another class.
template <class T> T* as(const boost::shared_ptr<ObjData>& p) {
    return dynamic_cast<T*>(p.get());
}

class Catalogue : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        // Logging starts before the folder is read, so that complaints made during the reading are
        // in log_text() when a test looks at it.
        start_logging("[!] =* [*] e=*");
        reader.reread_folder(data_path("catalogue"));
    }
    ObjsDataReader reader;
};

TEST_F(Catalogue, ObjectsOfAllKinds) {
    EXPECT_EQ(log_text(), ""); // a clean catalogue reads without complaint

    auto vase = reader.obj_data("vase");
    // An ASSERT, because the lines below dereference the record; a failed EXPECT would let the
    // test run on into a null pointer.
    ASSERT_TRUE(as<StaticObjData>(vase));
    EXPECT_EQ(vase->group, "Kitchen");
    EXPECT_TRUE(vase->randomable);
    ASSERT_EQ(vase->states.size(), 2u);
    EXPECT_EQ(vase->states[0].presentation_name, Id("vase_whole"));
    ASSERT_EQ(vase->states[0].reactions.size(), 2u);
    // The reaction names its target by position: index 1 is the second entry of states, the one
    // shown as vase_broken below.
    EXPECT_EQ(vase->states[0].reactions[0].action.data<ObjActionSetState>()->state_index, 1);
    EXPECT_EQ(vase->states[0].reactions[1].event.type, obj_event_take);
    EXPECT_EQ(vase->states[1].presentation_name, Id("vase_broken"));

    auto candle = reader.obj_data("candle");
    ASSERT_TRUE(candle);
    EXPECT_TRUE(candle->item);
    EXPECT_EQ(candle->group, "Others");
    ASSERT_EQ(candle->states.size(), 1u); // from the plain presentation
    EXPECT_TRUE(candle->states[0].reactions.empty());
    EXPECT_TRUE(reader.obj_data("rain"));
    EXPECT_FALSE(reader.obj_data("never_read")); // after the missing "obj3"

    auto clock = reader.obj_data("clock");
    auto* animated = as<AnimatedObjData>(clock);
    ASSERT_TRUE(animated);
    EXPECT_EQ(clock->kind, 2);
    ASSERT_EQ(animated->steps.list.size(), 2u);
    EXPECT_EQ(animated->steps.current, 0);
    const AnimatedObjData::Step& step = animated->steps.list[0];
    EXPECT_EQ(step.presentation.str(), "objs\\clock_step0.png");
    EXPECT_EQ(step.animation_file_name, "anims\\clock.a3d");
    EXPECT_FLOAT_EQ(step.animation_time, 1.5f);
    EXPECT_EQ(step.obj_new_name.str(), "clock_open");
    EXPECT_EQ(step.obj_new_position_delta, math::Point2<float>(4, -2));
    EXPECT_EQ(step.obj_new_limitation, 1);
    // The files a step names serve as presentation ids too: both the picture and the animation are
    // found under their paths.
    EXPECT_TRUE(reader.presentation_data("objs\\clock_step1.png"));
    EXPECT_TRUE(reader.presentation_data("anims\\clock.a3d"));

    auto* box = as<CompoundObjData>(reader.obj_data("puzzle_box"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->first_presentation_id, Id("box_whole"));
    ASSERT_EQ(box->parts.size(), 2u);
    EXPECT_EQ(box->parts.back().item_obj_name, Id("key"));
    EXPECT_EQ(box->parts.back().presentation_name, Id("box_part_key"));
    const std::vector<Id> names = box->presentation_names();
    ASSERT_EQ(names.size(), 4u);
    // The name held in first_presentation_id comes second in this list, so names[0] cannot be used
    // in its place.
    EXPECT_EQ(names[1], Id("box_whole"));
}

TEST_F(Catalogue, Presentations) {
    auto vase = reader.presentation_data("vase_whole");
    ASSERT_TRUE(vase);
    EXPECT_EQ(vase->file_name, "objs\\vase.png");
    EXPECT_EQ(vase->title_key, Id("titles/vase"));
    EXPECT_EQ(vase->taking_region_type, presentation_data::take_by_box);
    EXPECT_EQ(vase->taking_box.left, 10);
    EXPECT_EQ(vase->taking_box.top, 20);
    EXPECT_EQ(vase->taking_box.right, 40);
    EXPECT_EQ(vase->taking_box.bottom, 60);
    // "12.5; 7.25" scaled by 2 from scalings.dat; fractions survive.
    EXPECT_FLOAT_EQ(vase->junction_point.x, 25);
    EXPECT_FLOAT_EQ(vase->junction_point.y, 14.5f);
    EXPECT_EQ(vase->keys.keys(), (KeysHolder::Keys{"blue", "glass"}));
    EXPECT_FALSE(reader.presentation_data("vase_broken")->takeable);

    auto light = reader.presentation_data("candle")->light_source;
    ASSERT_TRUE(light);
    EXPECT_EQ(light->presentation_id, Id("flame"));
    EXPECT_FLOAT_EQ(light->fire_point.x, 3.5f);
    EXPECT_FLOAT_EQ(light->fire_point.y, 4.5f);
    EXPECT_EQ(light->draw_order, presentation_data::LightSource::below_obj);
    EXPECT_TRUE(light->turn_off_available);

    auto rain = reader.presentation_data("rain_fx");
    ASSERT_EQ(rain->out_type, presentation_data::out_rain);
    EXPECT_EQ(rain->rain_data.drop_image_path, "fx\\drop.png");
    EXPECT_FLOAT_EQ(rain->rain_data.speed_interval.y, 200);
    EXPECT_FLOAT_EQ(rain->rain_data.num_per_sec, 30);
    EXPECT_FLOAT_EQ(rain->rain_data.raining_time_interval.x, 5);
    ASSERT_EQ(rain->rain_data.darkening_animation_data.size(), 2u);
    EXPECT_FLOAT_EQ(rain->rain_data.darkening_animation_data[1].second, 0.5f);
    EXPECT_FLOAT_EQ(rain->rain_data.darkening_increasing_decreasing_speed, 1);

    auto whole = reader.presentation_data("box_whole");
    ASSERT_EQ(whole->out_type, presentation_data::out_compound);
    ASSERT_EQ(whole->compound_out_data.parts.size(), 2u);
    EXPECT_FLOAT_EQ(whole->compound_out_data.parts[0].shift.x, 1.5f);
    EXPECT_TRUE(whole->compound_out_data.install_parts_in_order);
    auto closed = reader.presentation_data("box_closed");
    ASSERT_TRUE(closed->color_dependence);
    EXPECT_EQ(closed->color_dependence->obj_data_id, Id("torch"));

    auto shadow = reader.shadow_data("shadows\\vase.png");
    ASSERT_TRUE(shadow);
    EXPECT_FLOAT_EQ(shadow->junction_point.y, 2.5f);
    EXPECT_TRUE(reader.shadow_data("shadows\\clock.png"));

    // The manager works on the reader's own data, so it needs no reading of its own; light sources
    // and the searches below are asked of it.
    ObjsDataManager manager(reader.objs_data());
    auto flame = manager.light_source_data("flame");
    ASSERT_TRUE(flame);
    ASSERT_EQ(flame->light_source_animations.size(), 1u);
    EXPECT_EQ(flame->light_source_animations[0].num_rows, 4);
    EXPECT_FLOAT_EQ(flame->light_source_animations[0].play_time, 2);
    EXPECT_EQ(flame->light_source_animations[0].lighting_animation.size(), 1u);
    EXPECT_FALSE(flame->lighting_default_center_pos_missing);
    EXPECT_FLOAT_EQ(flame->lighting_default_center_pos.y, 6);
    // Scalings are keyed by presentation id, not by object name. This is the factor that turned
    // 12.5 into 25 and 7.25 into 14.5 in the junction point above.
    EXPECT_EQ(reader.scalings().at("vase_whole"), 2.0f);

    EXPECT_EQ(manager.objs_of_kind(3).size(), 1u);
    // The first flag asks for items and the second for the other objects. The four are vase, rain,
    // clock and puzzle_box; with the flags swapped, only the candle, the one item, is left.
    EXPECT_EQ(manager.all_objs(false, true).size(), 4u); // without the candle
    EXPECT_EQ(manager.all_objs(true, false).size(), 1u);
    // Unlike the pairs given to all_objs above, two false flags still find an object here, so they
    // do not choose between items and the rest.
    EXPECT_EQ(manager.objs_with_key("glass", false, false).size(), 1u);
    KeysHolder wanted;
    wanted.insert("blue");
    wanted.insert("glass");
    // An object must carry every wanted key: blue and glass together match one, and adding red,
    // which it lacks, leaves none.
    EXPECT_EQ(manager.obj_datas_with_keys(wanted, false, false).size(), 1u);
    wanted.insert("red");
    EXPECT_TRUE(manager.obj_datas_with_keys(wanted, false, false).empty());
    EXPECT_EQ(manager.objs_with_title_key("titles/vase", false, false).size(), 1u);
    EXPECT_EQ(manager.objs_with_presentation("box_part_lid", false, false).size(), 1u);
    EXPECT_EQ(presentation_title_key(manager, "vase_whole"), Id("titles/vase"));
}

TEST_F(Catalogue, RereadReplacesRatherThanAppends) {
    const auto clock = reader.obj_data("clock");
    // Taken by value before the second reading, so that the comparison below has the old number to
    // go by.
    const std::int32_t revision = reader.objs_revision();
    reader.reread_folder(data_path("catalogue"));
    EXPECT_EQ(reader.obj_data("clock"), clock); // updated in place
    EXPECT_EQ(clock->states.size(), 1u);
    // Appending would have left four steps here, and four states for the vase below, instead of
    // two each.
    EXPECT_EQ(as<AnimatedObjData>(clock)->steps.list.size(), 2u);
    EXPECT_EQ(as<CompoundObjData>(reader.obj_data("puzzle_box"))->states.size(), 1u);
    EXPECT_EQ(reader.obj_data("vase")->states.size(), 2u);
    // The revision grows even though the same folder was read again, so a new number does not
    // prove that the contents differ.
    EXPECT_GT(reader.objs_revision(), revision);
    // Scaled once, not twice.
    EXPECT_FLOAT_EQ(reader.presentation_data("vase_whole")->junction_point.x, 25);
}

TEST_F(Catalogue, MissingAnimatedFileStopsTheReading) {
    TempFolder folder;
    // Animated.xml is left out on purpose. The vase is present afterwards and the puzzle box is
    // not, which fixes the order: static objects are read before the animated file is opened,
    // compound ones after it.
    for (const char* name : {"Static.xml", "Compound.xml", "shadows.xml"})
        ASSERT_TRUE(copy_file(data_path(std::string("catalogue/") + name), folder / name, 0));
    // A new reader is needed, as the fixture's own already holds the whole catalogue and would
    // find the vase whatever happened here.
    ObjsDataReader fresh;
    try {
        fresh.reread_folder(folder.path());
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open" + folder.path() + "/Animated.xml");
    }
    EXPECT_TRUE(fresh.obj_data("vase")); // read before the error
    EXPECT_FALSE(fresh.obj_data("puzzle_box"));
    // The failed check is logged as well as thrown, so the log keeps it even where a caller
    // catches the exception.
    EXPECT_NE(log_text().find("EXPECT: p_FileExists(file_path.c_str())"), std::string::npos);
}

// A catalogue file that does not parse is no shorter catalogue: the reading stops naming it.
TEST_F(Catalogue, ADamagedFileStopsTheReadingNamingItsLine) {
    for (const char* damaged : {"Static.xml", "Compound.xml", "shadows.xml"}) {
        TempFolder folder;
        // The full set is copied afresh on every pass, so the file overwritten below is the only
        // one that can stop the reading.
        for (const char* name : {"Static.xml", "Animated.xml", "Compound.xml", "shadows.xml"})
            ASSERT_TRUE(copy_file(data_path(std::string("catalogue/") + name), folder / name, 0));
        folder.write(damaged, "<?xml");
        ObjsDataReader fresh;
        try {
            fresh.reread_folder(folder.path());
            // ADD_FAILURE lets the loop go on to the remaining files, where FAIL would leave the
            // test at the first one.
            ADD_FAILURE() << damaged << ": no error";
        } catch (const std::runtime_error& e) {
            // The opening bracket ties the file name to the position that follows it. The position
            // itself is not compared.
            EXPECT_NE(std::string(e.what()).find(std::string(damaged) + "("), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(Catalogue, AnotherKindUnderARegisteredNameGetsItsOwnClass) {
    dir.write("c.xml",
              "<objs><obj0><name value=\"vase\"/><CompoundObj>"
              "<presentation id=\"vase_set\" file_name=\"v.png\"/></CompoundObj></obj0></objs>");
    popcap::XmlValues document(dir / "c.xml");
    // The fixture has vase as a static object. An existing object cannot change its class, so the
    // compound one has to take its place under the name; the cast below succeeds only then.
    reader.read_compound_objs(document);
    auto vase = reader.obj_data("vase");
    ASSERT_TRUE(as<CompoundObjData>(vase));
    EXPECT_EQ(as<CompoundObjData>(vase)->first_presentation_id, Id("vase_set"));

    boost::shared_ptr<DynamicObjData> dynamic(new DynamicObjData);
    dynamic->name = "clock";
    dynamic->states_cyclic = false;
    reader.add_obj_data(dynamic);
    // With a different class, the very pointer passed in becomes the registered record. Pointers
    // to the old clock taken earlier would no longer see changes.
    EXPECT_EQ(reader.obj_data("clock"), dynamic);

    // The same class is updated in place and keeps its own fields.
    boost::shared_ptr<StaticObjData> candle(new StaticObjData);
    candle->name = "candle";
    candle->group = "Light";
    const auto registered = reader.obj_data("candle");
    reader.add_obj_data(candle);
    // With the same class it is the other way round: the registered pointer stays and takes over
    // the fields of the one passed in.
    EXPECT_EQ(reader.obj_data("candle"), registered);
    EXPECT_EQ(registered->group, "Light");
    // The candle had one state from the folder. The new record has none, and the update takes the
    // empty list over instead of merging the two.
    EXPECT_TRUE(registered->states.empty());
}

TEST_F(Catalogue, ALevelCopyNeverChangesTheSessionsRecords) {
    // Built before the level changes anything, so it also shows that a manager already in use by
    // the session keeps seeing the session's records.
    ObjsDataManager session_manager(reader.objs_data());
    ObjsDataReader level;
    level.copy_from(reader);
    EXPECT_EQ(level.obj_data("vase"), reader.obj_data("vase")); // shared until changed

    boost::shared_ptr<StaticObjData> override_vase(new StaticObjData);
    override_vase->name = "vase";
    override_vase->group = "Level";
    // In the session's own reader this would update the shared vase in place, as the candle test
    // shows. In a copied reader the level has to get a record of its own first.
    level.add_obj_data(override_vase);
    dir.write("p.xml", "<l><p id=\"vase_whole\" file_name=\"other.png\"/></l>");
    popcap::XmlValues document(dir / "p.xml");
    level.read_common_presentation(document, "p");
    // Fetch a record this way before writing to it. The pointer from obj_data may still be the
    // session's, and a change through it would show in every reader sharing it.
    boost::shared_ptr<ObjData> changed = level.obj_data_for_change("clock");
    changed->group = "Moved";

    EXPECT_EQ(level.obj_data("vase")->group, "Level");
    EXPECT_EQ(reader.obj_data("vase")->group, "Kitchen");
    EXPECT_EQ(session_manager.obj_data("vase")->group, "Kitchen");
    EXPECT_EQ(level.presentation_data("vase_whole")->file_name, "other.png");
    EXPECT_EQ(reader.presentation_data("vase_whole")->file_name, "objs\\vase.png");
    EXPECT_EQ(reader.obj_data("clock")->group, "Others");
    EXPECT_EQ(level.obj_data("clock")->group, "Moved");
    EXPECT_EQ(level.obj_data_for_change("clock"), changed); // copied once

    boost::shared_ptr<StaticObjData> fresh(new StaticObjData);
    fresh->name = "level_only";
    level.add_obj_data(fresh);
    EXPECT_FALSE(reader.obj_data("level_only"));
    EXPECT_FALSE(reader.obj_data("missing"));
    // Looking up an unknown name must not leave an empty entry behind in the map, as a lookup with
    // operator[] would.
    EXPECT_EQ(reader.objs_data()->obj_datas.count(Id("missing")), 0u);

    // The next level starts from the session's records again.
    ObjsDataReader next;
    next.copy_from(reader);
    EXPECT_EQ(next.obj_data("vase")->group, "Kitchen");
}

} // namespace
} // namespace tarvo::test
