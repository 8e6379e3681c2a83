// Levels: the level XML, the full load with its checks over a marking, the dynamic objects and
// their reconciliation, the level objects files, the object queries, and the demo level.
#include "LogicTestSupport.h"

#include "logic/game/Game.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/GameInventory.h"
#include "logic/scene/ObjQueries.h"

#include "base/config/ConfigValues.h"
#include "base/xml/XmlDocument.h"
#include "platform/os/Files.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tarvo::test {
namespace {

using namespace game::logic;
using game::core::ObjsDataReader;

// Stands at the top of the XML files these tests write by hand, so text put after it has to be in
// windows-1251 bytes.
const char* const head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

// Counts matches that do not overlap, as the search resumes behind each one: aa occurs twice in
// aaaa. The text searched for must not be empty, or the position would stop advancing and the loop
// would not end. The number is returned as text and compared with literals such as "2".
std::string count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
        ++n;
    return std::to_string(n);
}

// The coordinates are those of the level, not of the window: with windows 100 wide, a point in the
// middle of window 1 has x 150.
ObjPlacement at(int window, int plane, float x, float y, int level, bool visible = true) {
    return ObjPlacement(window, plane, math::Point2<float>(x, y), level, visible);
}

// The id is what a dynamic object's state refers to through its place_id. Give ids from 0 without
// gaps when the list goes to write_marking, which derives the next free id from the count.
Place place(std::int32_t id, const char* obj, const ObjPlacement& position) {
    Place p(id, position);
    p.m_obj_creation_data.obj_name = StrDup(obj);
    return p;
}

// A placement of window 0, plane 0 whose one number is changed by the edit.
template <class Edit> ObjPlacement broken(Edit edit) {
    // Starts from a placement that is valid in the level of two_windows, so that the edit is the
    // one reason for the load to fail.
    ObjPlacement p = at(0, 0, 5, 5, 0);
    edit(p);
    return p;
}

// Holds a small catalogue and writes a level into the fixture's folder as lvl.xml and lvl.dat. A
// test writes both files first and then calls load, which reads them through the fixture's reader
// and manager.
class Level : public LogFixture {
protected:
    // The base is set up first, since the logging started on the next line belongs to it. The five
    // objects are registered so that the names in the markings are found; a load empties a place
    // whose object is unknown.
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        for (const char* name : {"vase", "cup", "box_shut", "box_open", "book"})
            add_static(name);
    }

    // One name serves as the presentation's id, as the object's name and as the object's link to
    // that presentation. This is why a state naming the object box_open also reports a
    // presentation called box_open.
    void add_static(const char* name) {
        boost::shared_ptr<PresentationData> p(new PresentationData);
        p->id = StrDup(name);
        p->file_name = std::string(name) + ".png";
        reader.add_presentation_data(p);
        boost::shared_ptr<StaticObjData> obj(new StaticObjData);
        obj->init(StrDup(name), StrDup(name));
        reader.add_obj_data(obj);
    }

    // The path carries no extension: the callers add .xml or .dat, and the level objects files are
    // named from it with endings such as _objs.xml.
    std::string level() const { return dir / "lvl"; }
    // A level XML with the given content of its "level" element.
    void write_level(const std::string& attributes, const std::string& content) {
        dir.write("lvl.xml", std::string(head) + "<root>\n<level" + attributes + ">\n" + content +
                                 "</level>\n</root>\n");
    }
    // Two windows of 100 by 100 side by side over two planes of 200 by 100. The valid window and
    // plane indices are therefore 0 and 1, and x 100 is the border between the windows. Tests that
    // expect a quiet log or an index error build on these numbers.
    static std::string two_windows() {
        return "<play_params play_mode=\"by_title\" not_everpresent_objects_percentage=\"100\">"
               "<necessary_objects num=\"1\" output_group=\"1\"/></play_params>\n"
               "<window0 position=\"0; 0\" dimensions=\"100; 100\"/>\n"
               "<window1 position=\"100; 0\" dimensions=\"100; 100\"/>\n"
               "<plane0 dimensions=\"200; 100\"/>\n<plane1 dimensions=\"200; 100\"/>\n"
               "<results-default result_default=\"1\" result_default_delta=\"1\"/>\n";
    }
    // The marking stores the dynamic objects in use next to those the level XML had at the time of
    // saving. With both left empty, a level XML that has dynamic objects counts as changed and its
    // objects are reconciled on load.
    void write_marking(const std::list<Place>& places, const DynObjInfos& in_use = {},
                       const DynObjInfos& of_xml = {}) {
        LevelMarkingData m;
        m.set_places(places);
        m.dyn_objs = in_use;
        m.xml_dyn_objs = of_xml;
        // Correct as long as the ids run from 0 without gaps: places 0 and 1 give 2 as the next
        // id.
        m.set_next_place_id(std::int32_t(places.size()));
        m.save_user_marking(level() + ".dat");
    }
    LevelLoadData load_data() {
        LevelLoadData data{level(), manager, {}, {}, {}};
        game::core::bind_level_readers(data, reader);
        // Answers 40 by 20 for any file name, so the tests need no pictures on disk. A state with
        // its own presentation gets its drawing size from here.
        data.image_params = [](const std::string&) {
            return ObjDrawingImageParams{math::Dimensions2<float>(40, 20),
                                         math::Vector2<float>(0.5f, 0.5f)};
        };
        return data;
    }
    void load(LevelMarkingData& m) { m.load(load_data()); }

    // The reader has to be declared before the manager: members are initialised in this order, and
    // the manager's initialiser already calls the reader.
    ObjsDataReader reader;
    ObjsDataManager manager{reader.objs_data()};
};

TEST_F(Level, PersonsAreReadUpToTheFirstOneTheReaderRejects) {
    // The second person lacks the bonus_task the others have and is rejected. Reading ends there,
    // so the third is not taken although it is complete.
    write_level("", two_windows() + "<persons><person_0 dialog_before_task_id=\"a\">"
                                    "<bonus_task size=\"2\"/></person_0>"
                                    "<person_1 dialog_before_task_id=\"b\"/>"
                                    "<person_2 dialog_before_task_id=\"c\">"
                                    "<bonus_task size=\"1\"/></person_2></persons>\n");
    LevelMarkingData m;
    // This step reads the level XML alone, so no marking has to be written; the tests that call
    // load write one first.
    m.load_level_xml(load_data(), level() + ".xml");
    ASSERT_EQ(m.persons.size(), 1u);
    EXPECT_EQ(m.persons[0].dialog_before_task_id, "a");
    EXPECT_EQ(m.persons[0].bonus_task_size, 2);
    m.clear();
    EXPECT_TRUE(m.persons.empty());
}

TEST_F(Level, LevelXmlGivesPlayParamsWindowsPlanesAndDefaults) {
    write_level(" prize=\"7\" complete_dialog_id=\"bye\"",
                "<play_params play_mode=\"by_title\" not_everpresent_objects_percentage=\"10\">"
                "<necessary_objects num=\"3\" output_group=\"1\"/></play_params>\n"
                "<play_params0 play_mode=\"by_keys\" not_everpresent_objects_percentage=\"20\">"
                "<necessary_objects num=\"5\" output_group=\"2\"/></play_params0>\n"
                "<play_params2 play_mode=\"by_image\"/>\n"
                "<window0 position=\"0; 0\" dimensions=\"10; 20\"/>\n"
                "<window1 position=\"10; 0\"/>\n"
                "<window2 position=\"20; 0\" dimensions=\"10; 20\"/>\n"
                "<plane0 dimensions=\"30; 20\"/>\n"
                "<results-default result_default=\"50\"/>\n");
    LevelMarkingData m;
    // The music and ambient file names are built from the last part of this path, here 2;3, so it
    // has to be set before the XML is read. A backslash separates folders too.
    m.m_level_file_path_without_ext = "levels\\2;3";
    m.load_level_xml(load_data(), level() + ".xml");
    // The unnumbered entry first; number 1 is missing, so number 2 is never read. Each entry
    // read the necessary objects of its own node.
    ASSERT_EQ(m.m_play_params.size(), 2u);
    EXPECT_EQ(m.m_play_params[0].play_mode, play_mode_by_title);
    EXPECT_EQ(m.m_play_params[0].path, "level/play_params");
    EXPECT_EQ(m.m_play_params[0].necessary_objects->num, 3);
    EXPECT_EQ(m.m_play_params[1].play_mode, play_mode_by_keys);
    EXPECT_EQ(m.m_play_params[1].necessary_objects->num, 5);
    EXPECT_FLOAT_EQ(m.m_play_params[1].not_everpresent_objects_percentage, 20);
    // A window without dimensions ends the list.
    ASSERT_EQ(m.windows.size(), 1u);
    EXPECT_EQ(m.windows[0].dimensions.x, 10);
    EXPECT_EQ(m.windows[0].dimensions.y, 20);
    ASSERT_EQ(m.planes.size(), 1u);
    EXPECT_EQ(m.music_playlist, "data/Music/2;3.txt");
    EXPECT_EQ(m.ambient_sounds, "data/Sound/Game/Amb/2;3.xml");
    EXPECT_EQ(m.prize, 7);
    EXPECT_EQ(m.result_default, 50);
    EXPECT_EQ(m.complete_dialog_id(), "bye");
    const std::string log = log_text();
    // The one soft check is for the missing result_default_delta. The gap in the numbered
    // play_params and the window without dimensions end their lists without a log line.
    EXPECT_EQ(count_of(log, "EXPECT"), "1") << log;
    EXPECT_NE(log.find("result_default_delta"), std::string::npos);
    LevelMarkingData missing;
    EXPECT_THROW(missing.load_level_xml(load_data(), dir / "none.xml"), std::runtime_error);
    // This reader takes the size from window0, here 10 by 20. For a missing file it gives a zero
    // size, where load_level_xml throws.
    EXPECT_EQ(read_level_window_size(level() + ".xml").y, 20);
    EXPECT_EQ(read_level_window_size(dir / "none.xml").x, 0);
}

TEST_F(Level, FileNamesComeFromTheLevelXmlButNeverLeaveTheDataFolder) {
    // One plain name, one path that climbs out and one absolute path. The last two are refused and
    // replaced by names made from the level's path.
    write_level(" level_marking_file_path=\"mark.dat\" objs_data_file_path=\"../../etc/objs.xml\""
                " shadows_data_file_path=\"/etc/shadows.xml\"",
                "");
    const LevelDataFiles files = LevelMarkingData::level_data_files(level());
    EXPECT_EQ(files.level_marking_file_path, "mark.dat"); // not joined to the level folder
    EXPECT_EQ(files.objs_data_file_path, level() + "_objs.xml");
    EXPECT_EQ(files.shadows_data_file_path, level() + "_shadows.xml");
    EXPECT_EQ(files.light_sources_data_file_path, level() + "_light_sources.xml");
    // One line for each refused path. The light sources file was not named in the XML and gets its
    // default without a line.
    EXPECT_EQ(count_of(log_text(), "leaves the data folder"), "2");
    EXPECT_EQ(LevelMarkingData::level_data_files(dir / "none").level_marking_file_path, "");
}

TEST_F(Level, ChildOfADynamicObjectFollowsItsStatesAndTheChangedXmlIsReconciled) {
    write_level(" prize=\"1\"",
                two_windows() +
                    "<dyn_obj0 id=\"box\">\n<name value=\"box\"/>\n"
                    "<state0 obj_name=\"box_shut\"/>\n"
                    "<state1 obj_name=\"box_open\"><child obj_name=\"book\"/></state1>\n"
                    "<state2 plane_index=\"1\" position=\"150; 50\" level=\"4\">"
                    "<presentation id=\"box_gone\" file_name=\"box_gone.png\"/></state2>\n"
                    "</dyn_obj0>\n");
    // Places 0 and 1 hold the objects that states 0 and 1 name, and place 2 holds the child of
    // state 1. The vase in window 1 belongs to no dynamic object.
    write_marking({place(0, "box_shut", at(0, 0, 10, 10, 1)),
                   place(1, "box_open", at(0, 0, 10, 10, 1)), place(2, "book", at(0, 0, 12, 8, 2)),
                   place(3, "vase", at(1, 0, 150, 50, 3))});
    LevelMarkingData m;
    load(m);
    // Read once although the level has two windows; the own position lies in window 1.
    ASSERT_EQ(m.dyn_objs.size(), 1u);
    const DynObjInfo& box = m.dyn_objs[0];
    EXPECT_EQ(box.obj_name, StrDup("box"));
    ASSERT_EQ(box.states.size(), 3u);
    // A state that names an object is tied to the place holding it and takes its placement from
    // there. State 2 gives its own position instead and so has place -1.
    EXPECT_EQ(box.states[0].place_id, 0);
    EXPECT_EQ(box.states[1].presentation_name, StrDup("box_open"));
    EXPECT_EQ(box.states[2].place_id, -1);
    // The XML gives no window for this state; it is found from the position, as x 150 lies between
    // 100 and 200.
    EXPECT_EQ(box.states[2].placement.window_index, 1);
    EXPECT_FLOAT_EQ(box.states[2].placement.drawing_params.size.width, 40);
    // The pair is the object's id and the state's index. The book is a child and not a state, so
    // its place is not counted as the dynamic object's own.
    EXPECT_EQ(m.dyn_obj_by_place(1), std::make_pair(std::string("box"), std::size_t(1)));
    EXPECT_FALSE(m.is_place_of_dyn_obj(2));
    // The book took one position per state, shown in state 1 only.
    const Place& book = *std::next(m.m_places.begin(), 2);
    EXPECT_EQ(book.m_obj_creation_data.parent_id, "box");
    // The positions run parallel to the states of the box: the index of the state in use also
    // selects where the book is and whether it shows.
    ASSERT_EQ(book.all_possible_positions().size(), 3u);
    EXPECT_FALSE(book.all_possible_positions()[0].visible);
    EXPECT_TRUE(book.all_possible_positions()[1].visible);
    EXPECT_FALSE(book.all_possible_positions()[2].visible);
    // The catalogue's dynamic object lists every state's presentation.
    const auto data = boost::dynamic_pointer_cast<DynamicObjData>(reader.obj_data(StrDup("box")));
    ASSERT_TRUE(data);
    // Two presentations come from the catalogue; the third, box_gone, is defined inside the level
    // XML itself.
    EXPECT_EQ(data->presentations.size(), 3u);
    const std::string log = log_text();
    // The blank at the end of the searched text keeps ids such as 20 from matching.
    EXPECT_EQ(count_of(log, "place_id = 2 "), "1") << log;
    // The marking's dynamic objects differ from the XML's, one with its own presentation: the
    // warning waits for the main thread.
    ASSERT_EQ(m.load_messages().size(), 1u);
    EXPECT_EQ(m.load_messages()[0].caption, "Warning");
    EXPECT_TRUE(boxes.empty());
    // Showing the messages also empties the list, so a second call has nothing left to show.
    m.show_load_messages();
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(m.load_messages().empty());

    // Saved as the editor would and loaded again: the marking's objects are used, all quiet.
    m.save_user_marking();
    start_logging("[!] =* [*] e=*");
    const std::string before = log_text();
    LevelMarkingData again;
    load(again);
    EXPECT_TRUE(again.dyn_objs == m.dyn_objs);
    EXPECT_TRUE(again.load_messages().empty());
    // The log is compared with its state just before the load, so whatever starting the log writes
    // does not matter.
    EXPECT_EQ(log_text(), before);
}

TEST_F(Level, ChangedDynamicObjectsRenumberTheLevels) {
    write_level("", two_windows() + "<dyn_obj0 id=\"a\">\n<name value=\"a\"/>\n"
                                    "<state0 plane_index=\"0\" position=\"1; 1\" level=\"5\">"
                                    "<presentation file_name=\"a0.png\"/></state0>\n"
                                    "<state1 plane_index=\"0\" position=\"1; 1\" level=\"2\">"
                                    "<presentation file_name=\"a1.png\"/></state1>\n"
                                    "<state2 plane_index=\"0\" position=\"1; 1\" level=\"2\">"
                                    "<presentation file_name=\"a2.png\"/></state2>\n"
                                    "</dyn_obj0>\n");
    // The marking knows no dynamic objects, so object a is new to it. That alone makes the load
    // number the levels again.
    write_marking({place(0, "vase", at(0, 0, 5, 5, 1)), place(1, "cup", at(0, 1, 5, 5, 0))});
    LevelMarkingData m;
    load(m);
    ASSERT_EQ(m.dyn_objs.size(), 1u);
    std::vector<int> levels;
    for (const DynObjState& s : m.dyn_objs[0].states)
        levels.push_back(s.placement.level);
    // The states had the levels 5, 2, 2. Sorted, the two at 2 keep their order and get 0 and 1,
    // and the one at 5 gets 2.
    EXPECT_EQ(levels, (std::vector<int>{2, 0, 1}));
    // The ordinary place comes after the states, so the vase goes from 1 to 3 although its old
    // level was the lowest. Planes are numbered separately, and the cup keeps 0.
    EXPECT_EQ(m.m_places.front().all_possible_positions()[0].level, 3);
    EXPECT_EQ(m.m_places.back().all_possible_positions()[0].level, 0); // another plane
}

TEST_F(Level, LevelClashIsLoggedTwiceAndRepaired) {
    LevelMarkingData m;
    // Levels are kept apart by plane, so the one plane used by the placements must exist before
    // the check runs.
    m.planes.assign(1, math::Vector2<int>(100, 100));
    for (const char* id : {"a", "b"}) {
        DynObjInfo info;
        info.id = id;
        info.states.resize(2);
        info.states[0].placement = at(0, 0, 1, 1, 3);
        info.states[1].placement = at(0, 0, 1, 1, 3); // a later state may share it
        m.dyn_objs.push_back(info);
    }
    // Together with the four states, five things now share level 3 in plane 0.
    m.m_places.push_back(place(7, "vase", at(0, 0, 1, 1, 3)));
    m.check_levels();
    // Two lines in total, not one for each pair of equal levels; states of the same object sharing
    // a level are no clash.
    EXPECT_EQ(count_of(log_text(), "EXPECT"), "2");
    // The repair numbers the states object by object and then the places: a gets 0 and 1, b gets 2
    // and 3, and the vase gets 4.
    EXPECT_EQ(m.dyn_objs[0].states[0].placement.level, 0);
    EXPECT_EQ(m.dyn_objs[0].states[1].placement.level, 1);
    EXPECT_EQ(m.dyn_objs[1].states[0].placement.level, 2);
    EXPECT_EQ(m.m_places.front().all_possible_positions()[0].level, 4);
    // Without a clash nothing is logged or changed.
    const std::string before = log_text();
    // Running the check on its own result shows that the new numbers are free of clashes and that
    // a valid marking is left as it is.
    m.check_levels();
    EXPECT_EQ(log_text(), before);
}

TEST_F(Level, EmptyPlacesAndPlacesOutsideTheirWindowAreLogged) {
    LevelMarkingData m;
    m.windows.push_back({math::Vector2<int>(0, 0), math::Vector2<int>(100, 50)});
    // The window covers x from 0 up to but not including 100: 99.9 is inside and 100 outside. This
    // differs from window_index_at, which counts the far edge as part of the window.
    m.m_places.push_back(place(0, "", at(0, 0, 99.9f, 10, 0)));
    m.m_places.push_back(place(1, "", at(0, 0, 100.0f, 10, 1)));
    m.m_places.push_back(place(2, "vase", at(0, 0, 5, 50, 2)));
    // Far beyond any int, and a window whose far edge passes the int range: outside, and
    // inside, with no conversion out of range.
    m.m_places.push_back(place(3, "cup", at(0, 0, 3e18f, -3e18f, 3)));
    // The far edge, 2147483000 + 2000 = 2147485000, does not fit a 32-bit int. Added in that type
    // it would overflow, and the point at 2147483500 could be reported as outside.
    m.windows.push_back({math::Vector2<int>(2147483000, 0), math::Vector2<int>(2000, 10)});
    m.m_places.push_back(place(4, "cup", at(1, 0, 2147483500.0f, 5, 4)));
    m.check_empty_places();
    m.check_places_in_window();
    const std::string log = log_text();
    EXPECT_NE(log.find(": 3e+18; -3e+18"), std::string::npos) << log;
    EXPECT_EQ(log.find(": 2.14748e+09; 5"), std::string::npos) << log;
    // The message ends with the number of places that hold no object, not with an id. Its text is
    // spelled as bytes and goes through as_logged to match what the log contains.
    EXPECT_NE(
        log.find(as_logged("\xcf\xf3\xf1\xf2\xfb\xe5 \xf2\xee\xf7\xea\xe8 \xf0\xe0\xe7\xec\xe5\xf2"
                           "\xea\xe8: 2")),
        std::string::npos)
        << log;
    EXPECT_NE(log.find(": 100; 10"), std::string::npos) << log;
    EXPECT_NE(log.find(": 5; 50"), std::string::npos) << log;
    EXPECT_EQ(log.find("99.9"), std::string::npos) << log;
}

TEST_F(Level, TheLoadRunsTheConfiguredChecksAndFreesPlacesOfUnknownObjects) {
    popcap::app_config_values().set("debug/@check_empty_places", true);
    popcap::app_config_values().set("debug/@check_places_in_window", true);
    popcap::app_config_values().sync_values();
    write_level(" prize=\"1\"", two_windows());
    // The second place is wrong in two ways, one for each check: its object is not in the
    // catalogue, and x 50 is left of window 1. Neither stops the load, unlike an index out of
    // range.
    write_marking({place(0, "vase", at(0, 0, 5, 5, 0)), place(1, "gone", at(1, 0, 50, 5, 1))});
    LevelMarkingData m;
    load(m);
    // Put back before the first expectation, as the configuration is shared with the tests that
    // run later in this process.
    popcap::app_config_values().set("debug/@check_empty_places", false);
    popcap::app_config_values().set("debug/@check_places_in_window", false);
    popcap::app_config_values().sync_values();
    // The place itself stays in the list with its id and merely loses its object. What it held is
    // kept in dropped_objects, as id and name, for whoever has to report it.
    EXPECT_TRUE(m.m_places.back().m_obj_creation_data.obj_name.empty());
    EXPECT_EQ(m.dropped_objects, (std::vector<std::pair<std::int32_t, std::string>>{{1, "gone"}}));
    const std::string log = log_text();
    EXPECT_NE(log.find(as_logged("\xf0\xe0\xe7\xec\xe5\xf2\xea\xe8: 1")), std::string::npos) << log;
    EXPECT_NE(log.find(": 50; 5"), std::string::npos) << log; // window 1 starts at x 100
    // Freeing a place gives no id back: the next one is still 2.
    EXPECT_EQ(m.peek_next_place_id(), 2);
}

TEST_F(Level, BadIndicesOfTheMarkingAndTheLevelXmlFailNamingTheFile) {
    // A case puts its one bad value either in the places, which go to lvl.dat, or in the dynamic
    // object, which goes to lvl.xml. The other file stays valid, so the error has to name the file
    // given last.
    struct Case {
        const char* what;
        std::list<Place> places;
        std::string dyn_obj;
        const char* file;
    } cases[] = {
        {"window", {place(0, "vase", at(2, 0, 5, 5, 0))}, "", "lvl.dat"},
        {"plane", {place(0, "vase", at(0, 2, 5, 5, 0))}, "", "lvl.dat"},
        {"no position", {Place()}, "", "lvl.dat"},
        {"position not a number",
         {place(0, "vase", broken([](ObjPlacement& p) { p.position.x = std::nanf(""); }))},
         "",
         "lvl.dat"},
        {"infinite scale",
         {place(0, "vase", broken([](ObjPlacement& p) { p.drawing_params.scale = INFINITY; }))},
         "",
         "lvl.dat"},
        {"shadow corner not a number",
         {place(0, "vase",
                broken([](ObjPlacement& p) { p.shadow_drawing_params.corners[2].y = NAN; }))},
         "",
         "lvl.dat"},
        {"state plane",
         {},
         "<dyn_obj0 id=\"a\"><name value=\"a\"/><state0 plane_index=\"9\" position=\"1; 1\" "
         "level=\"0\"><presentation file_name=\"a.png\"/></state0></dyn_obj0>",
         "lvl.xml"},
        {"state level text",
         {},
         "<dyn_obj0 id=\"a\"><name value=\"a\"/><state0 plane_index=\"0\" position=\"1; 1\" "
         "level=\"low\"><presentation file_name=\"a.png\"/></state0></dyn_obj0>",
         "lvl.xml"},
    };
    // Both files are written again and a new marking is used each time round, so nothing of one
    // case reaches the next.
    for (const Case& c : cases) {
        write_level("", two_windows() + c.dyn_obj);
        write_marking(c.places);
        LevelMarkingData m;
        try {
            load(m);
            // Reached when the load succeeds. It records a failure without stopping, so the
            // remaining cases still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

// A cut level XML or level objects file stops the load naming that file and its line, not a
// later index of the marking.
TEST_F(Level, ADamagedLevelFileFailsTheLoadNamingItsLine) {
    write_marking({place(0, "vase", at(0, 0, 5, 5, 0))});
    // The text breaks off before its closing tags; halving it further down cuts it in the middle
    // of the content.
    const std::string whole = std::string(head) + "<root>\n<level>\n" + two_windows();
    for (const char* file : {"lvl.xml", "lvl_objs.xml", "lvl_shadows.xml"}) {
        // Restores a whole level XML first. Otherwise the damage from the first round would still
        // be there when the objects and shadows files are tested.
        write_level("", two_windows());
        dir.write(file, whole.substr(0, whole.size() / 2));
        LevelMarkingData m;
        try {
            // The objects files are read here and the level XML in the load, so the error may come
            // from either call; both stand inside the try.
            reader.try_load_level_objs(LevelMarkingData::level_data_files(level()));
            load(m);
            ADD_FAILURE() << file << ": no error";
        } catch (const std::runtime_error& e) {
            // The bracket after the file name opens the line number, so a message that names the
            // file without a line does not pass.
            EXPECT_NE(std::string(e.what()).find(std::string(file) + "("), std::string::npos)
                << e.what();
        }
        // Removed because the next round rewrites lvl.xml but not the objects or shadows file; a
        // damaged one left behind would fail the wrong round.
        std::remove((dir / file).c_str());
    }
}

TEST_F(Level, PlayParamsChoiceAndTheHandOverOfFreePlaces) {
    LevelMarkingData m;
    // With no play params there is nothing to choose from, and the call throws instead of
    // returning a reference to nothing.
    EXPECT_THROW(m.play_params_rand(), std::runtime_error);
    m.m_play_params.resize(2);
    m.m_play_params[0].play_mode = play_mode_by_keys;
    m.m_play_params[1].play_mode = play_mode_by_image;
    popcap::app_config_values().set("debug/@play_mode_prefer", std::string("by_image"));
    popcap::app_config_values().sync_values();
    // The preference takes the chance out of the choice. Comparing addresses shows that the result
    // refers to the entry in the list and is not a copy.
    EXPECT_EQ(&m.play_params_rand(), &m.m_play_params[1]);
    // No entry has a mode of this name; the real one is by_title. A preference that matches
    // nothing is an error and does not fall back to a random entry.
    popcap::app_config_values().set("debug/@play_mode_prefer", std::string("by_titles"));
    popcap::app_config_values().sync_values();
    EXPECT_THROW(m.play_params_rand(), std::runtime_error);
    popcap::app_config_values().set("debug/@play_mode_prefer", std::string(""));
    popcap::app_config_values().sync_values();

    // The generator gets the places that are not a dynamic object's, flagged when taken before.
    struct Recording : NecessaryObjects {
        // Copies what it is given, because the arguments are references and the test looks at them
        // after the call has returned. It generates nothing itself.
        void generate_objs(GeneratedLevelContent&, Game&, const std::vector<Place>& p,
                           const std::vector<bool>& u, float, float) override {
            places = p;
            usage = u;
        }
        std::vector<Place> places;
        std::vector<bool> usage;
    };
    boost::shared_ptr<Recording> generator(new Recording);
    PlayParams chosen;
    chosen.necessary_objects = generator;
    chosen.necessary_action = {"titles/box", "box"};
    m.m_places = {place(0, "vase", at(0, 0, 1, 2, 0)), place(1, "cup", at(0, 1, 3, 4, 0)),
                  place(2, "box_shut", at(0, 0, 5, 5, 0))};
    DynObjInfo box;
    box.id = "box";
    box.states.resize(1);
    // Ties place 2 to the box, which removes it from the places handed to the generator and leaves
    // the vase and the cup.
    box.states[0].place_id = 2;
    m.dyn_objs.push_back(box);
    Game game(manager);
    GeneratedLevelContent out;
    // The last argument tells where objects stood before: the cup in window 0, plane 1, at 3; 4.
    // That matches place 1 exactly, so its flag is true and the vase's is false.
    m.generate_objs(out, game, chosen, {{StrDup("cup"), {{{0, 1}, math::Point2<float>(3, 4)}}}});
    ASSERT_EQ(generator->places.size(), 2u);
    EXPECT_EQ(generator->usage, (std::vector<bool>{false, true}));
    // The necessary action comes from the chosen play params, as this generator wrote nothing to
    // the output.
    EXPECT_EQ(out.necessary_action.dyn_obj_id, "box");
}

TEST_F(Level, LevelObjectsFilesLoadOverTheCatalogue) {
    const LevelDataFiles files = {"", dir / "l_objs.xml", dir / "l_shadows.xml",
                                  dir / "l_lights.xml"};
    // None of the files exists yet. That is no error, and the attempt still counts as a revision,
    // while a path that was not loaded stays at 0.
    reader.try_load_level_objs(files);
    EXPECT_TRUE(reader.level_obj_datas(files.objs_data_file_path).empty());
    EXPECT_EQ(reader.level_objs_revision(files.objs_data_file_path), 1);
    EXPECT_EQ(reader.level_objs_revision(dir / "never"), 0);
    dir.write("l_objs.xml", std::string(head) +
                                "<objs><obj0><name value=\"vase\"/><presentation id=\"vase2\" "
                                "file_name=\"v2.png\"/></obj0><obj1><name value=\"pear\"/>"
                                "<presentation id=\"pear\" file_name=\"p.png\"/></obj1></objs>\n");
    dir.write("l_shadows.xml", std::string(head) + "<s><obj0 file_name=\"sh.png\"/></s>\n");
    reader.try_load_level_objs(files);
    reader.try_load_level_objs(files);
    // The first attempt gave 1 and the two loads with content add 3 each, which makes 7. The
    // number grows even when the same file is loaded again, so it does not tell whether the
    // content changed.
    EXPECT_EQ(reader.level_objs_revision(files.objs_data_file_path), 1 + 2 * (1 + 2));
    // Still two after loading the file twice: a new load replaces the level's entries and does not
    // add to them.
    EXPECT_EQ(reader.level_obj_datas(files.objs_data_file_path).size(), 2u);
    EXPECT_EQ(reader.level_presentation_datas(files.objs_data_file_path).size(), 2u);
    EXPECT_EQ(reader.level_shadow_datas(files.shadows_data_file_path).size(), 1u);
    // The level's vase overrides the common one.
    EXPECT_EQ(reader.obj_data(StrDup("vase"))->states[0].presentation_name, StrDup("vase2"));
    EXPECT_EQ(log_text(), "");
    popcap::XmlAttributesReader empty;
    EXPECT_EQ(game::core::read_dyn_obj_data(reader, empty, "level/dyn_obj0"), "");
}

TEST_F(Level, ObjectQueriesSkipUnknownPresentations) {
    boost::shared_ptr<PresentationData> titled(new PresentationData);
    titled->id = StrDup("jar_b");
    titled->title_key = StrDup("titles/jar");
    titled->keys.insert("glass");
    reader.add_presentation_data(titled);
    boost::shared_ptr<PresentationData> fixed(new PresentationData);
    fixed->id = StrDup("jar_a");
    fixed->takeable = false;
    reader.add_presentation_data(fixed);
    boost::shared_ptr<StaticObjData> jar(new StaticObjData);
    // The order matters below: first a name without data, then one that cannot be taken and has no
    // keys, then one with the title and the key.
    jar->init(StrDup("jar"),
              std::vector<StrDup>{StrDup("unknown"), StrDup("jar_a"), StrDup("jar_b")});
    reader.add_obj_data(jar);
    KeysHolder glass;
    glass.insert("glass");
    EXPECT_EQ(first_presentation_name(*jar), StrDup("unknown"));
    // Looks at the first name alone. That one has no data, so the result is null although jar_a
    // would be found next.
    EXPECT_FALSE(obj_first_presentation_data(manager, StrDup("jar")));
    // Passes over the unknown name and then jar_a, which is not takeable.
    EXPECT_EQ(first_takeable_presentation(manager, *jar)->id, StrDup("jar_b"));
    EXPECT_EQ(presentation_by_title_key(manager, *jar, "titles/jar"), StrDup("jar_b"));
    EXPECT_EQ(presentation_by_keys(manager, *jar, glass), StrDup("jar_b"));
    // An empty key set is contained in any other, so the first presentation that has data matches,
    // here jar_a without keys.
    EXPECT_EQ(presentation_by_keys(manager, *jar, KeysHolder()), StrDup("jar_a"));
    // Compares names with the object's list, so a listed name counts even without data. An unknown
    // object gives false.
    EXPECT_TRUE(obj_has_presentation(manager, StrDup("jar"), StrDup("unknown")));
    EXPECT_FALSE(obj_has_presentation(manager, StrDup("nothing"), StrDup("jar_a")));
    // Shows that the lookups so far were quiet. The two soft checks counted at the end therefore
    // belong to the three calls that follow.
    EXPECT_EQ(log_text(), "");
    EXPECT_TRUE(presentation_keys(manager, StrDup("unknown")).empty());
    StaticObjData bare;
    EXPECT_TRUE(first_presentation_name(bare).empty());
    EXPECT_FALSE(has_presentation_with_title_key(manager, bare, "titles/jar"));
    EXPECT_EQ(count_of(log_text(), "EXPECT"), "2");
}

// A demo level's description and marking as the game loads them, over the demo catalogue
// and the level's own objects.
void load_demo_level(ObjsDataReader& demo, const std::string& path, LevelMarkingData& marking) {
    // The level's own objects have to be in the reader before the marking is loaded. A place
    // holding one of them would otherwise name an unknown object and be emptied.
    demo.try_load_level_objs(LevelMarkingData::level_data_files(path));
    const ObjsDataManager manager(demo.objs_data());
    LevelLoadData data{path, manager, {}, {}, {}};
    game::core::bind_level_readers(data, demo);
    marking.load(data);
}

TEST_F(Level, DemoLevelLoadsWithChecksOnAndWithoutASoftCheck) {
    // Runs the demo content program through the shell to fill the fixture's folder. The test ends
    // here if that fails, because everything below reads those files.
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + dir.path() + "' >/dev/null").c_str()), 0);
    // A separate reader, because the fixture's own already holds test objects such as a vase,
    // which would mix with the demo catalogue.
    ObjsDataReader demo;
    demo.reread_folder(dir / "Data/Logic/Objects");
    LevelMarkingData m;
    load_demo_level(demo, dir / "Data/Logic/Levels/demo", m);
    EXPECT_EQ(log_text(), "");
    EXPECT_TRUE(m.load_messages().empty());
    // These counts describe the demo content and have to change together with it.
    EXPECT_EQ(m.windows.size(), 1u);
    EXPECT_EQ(m.planes.size(), 2u);
    EXPECT_EQ(m.m_play_params.size(), 2u);
    ASSERT_EQ(m.dyn_objs.size(), 1u);
    // The objects in use equal those stored in the marking, so no reconciliation took place, which
    // fits the empty message list above.
    EXPECT_TRUE(m.dyn_objs == m.marking_dyn_objs);
    EXPECT_EQ(m.dyn_objs[0].states.size(), 2u);
    EXPECT_TRUE(m.dyn_objs[0].locked);
    EXPECT_EQ(m.m_places.size(), 14u);
    std::size_t free_places = 0;
    // Adds a bool, so each place without an object counts as 1. Of the 14 places, 12 hold
    // something.
    for (const Place& p : m.m_places)
        free_places += p.m_obj_creation_data.obj_name.empty();
    EXPECT_EQ(free_places, 2u); // the level's own apple kept its place
    EXPECT_EQ(m.music_playlist, "data/Music/demo.txt");
    EXPECT_TRUE(demo.obj_data(StrDup("clock")));
    EXPECT_TRUE(demo.obj_data(StrDup("lamp")));
}

// The demo catalogue holds the candle-lighting puzzle's pieces, so that the lookups of its
// names (the compound's cursor, the tips, the lessons) find them, without a soft check: one
// compound of one part lit by a key, and an item carrying that key.
TEST_F(Level, TheDemoCatalogueHoldsTheCandleLightingObjects) {
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + dir.path() + "' >/dev/null").c_str()), 0);
    ObjsDataReader demo;
    demo.reread_folder(dir / "Data/Logic/Objects");
    const ObjsDataManager manager(demo.objs_data());
    // A plain pointer without ownership: it relies on the reader keeping the object for the rest
    // of the test. The cast gives null when the object is not a compound.
    const auto* candlestick = dynamic_cast<const game::logic::CompoundObjData*>(
        demo.obj_data(StrDup("candlestick")).get());
    ASSERT_TRUE(candlestick);
    ASSERT_EQ(candlestick->parts.size(), 1u);
    EXPECT_EQ(candlestick->parts.front().item_obj_name.str(), "wax_candle");
    // The search follows the links in the data: the compound's part names its presentation, that
    // presentation's light source names a key, and the key leads to the object that lights it.
    const auto lit = manager.presentation_data(candlestick->parts.front().presentation_name);
    ASSERT_TRUE(lit && lit->light_source);
    const std::string key = lit->light_source->turn_on_obj_key;
    ASSERT_FALSE(key.empty());
    KeysHolder keys;
    keys.insert(key);
    const ObjsDataManager::ObjDatas lighters = manager.obj_datas_with_keys(keys, false, false);
    // Exactly one object may carry the key, so that a lookup by key has a single answer.
    ASSERT_EQ(lighters.size(), 1u);
    EXPECT_EQ(lighters.front()->name.str(), "match");
    for (const char* item : {"wax_candle", "match"}) {
        const auto data = demo.obj_data(StrDup(item));
        ASSERT_TRUE(data) << item;
        EXPECT_TRUE(data->item) << item;
        EXPECT_FALSE(data->randomable) << "no generated level places " << item;
    }
    (void)game::logic::candle_lighting_names(manager);
    // Also covers the names call just above, whose result is dropped: it is made for the soft
    // checks it might log.
    EXPECT_EQ(log_text(), "");
}

// What the scene drawers read from the demo data names files and texts that are there: the
// candle's two flames with their cycle ranges and lighting keys, the butterfly's strip, the
// vase's shadow, the objects' titles, and the gardener of the place level with his picture and
// his words.
TEST_F(Level, TheDemoScenesDataNamesItsPicturesAndTexts) {
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + dir.path() + "' >/dev/null").c_str()), 0);
    // Takes a path relative to the demo content. Pictures of objects are stored as bare file
    // names, so the callers put their folder in front, while the person's image path is complete.
    const auto exists = [this](const std::string& content_path) {
        return os::path_exists(os::resolve_path(dir / content_path));
    };
    ObjsDataReader demo;
    demo.reread_folder(dir / "Data/Logic/Objects");
    const ObjsDataManager manager(demo.objs_data());

    const auto candle = manager.presentation_data(StrDup("candle"));
    ASSERT_TRUE(candle && candle->light_source);
    EXPECT_EQ(candle->light_source->draw_order, presentation_data::LightSource::above_obj);
    const auto light = manager.light_source_data(candle->light_source->presentation_id);
    ASSERT_TRUE(light);
    ASSERT_EQ(light->light_source_animations.size(), 2u);
    ASSERT_EQ(light->animations_changing.size(), 2u);
    // Lowest and highest number of cycles by flame: the first has a fixed 2, the second between 1
    // and 3. The two sizes asserted above keep the loop's indices inside both lists.
    const std::pair<int, int> ranges[2] = {{2, 2}, {1, 3}};
    for (std::size_t i = 0; i < 2; ++i) {
        const LightSourceAnimation& flame = light->light_source_animations[i];
        EXPECT_TRUE(exists("Data/Gui/Objects/" + flame.file_name)) << flame.file_name;
        EXPECT_EQ(flame.num_rows, 4);
        EXPECT_GE(flame.lighting_animation.size(), 2u) << i;
        EXPECT_EQ(std::make_pair(light->animations_changing[i].times_min,
                                 light->animations_changing[i].times_max),
                  ranges[i]);
    }

    const auto butterfly = manager.presentation_data(StrDup("butterfly"));
    ASSERT_TRUE(butterfly);
    EXPECT_TRUE(exists("Data/Gui/Objects/" + butterfly->file_name));
    EXPECT_EQ(butterfly->num_rows, 4u);
    EXPECT_TRUE(butterfly->animation_looped);
    // The interval is stored as a point, with the lower bound in x and the upper in y: 2 to 5.
    EXPECT_FLOAT_EQ(butterfly->animation_cycles_interval.x, 2);
    EXPECT_FLOAT_EQ(butterfly->animation_cycles_interval.y, 5);
    for (const char* room : {"room_left", "room_right"})
        EXPECT_TRUE(
            exists("Data/Gui/Objects/" + manager.presentation_data(StrDup(room))->file_name))
            << room;

    ASSERT_TRUE(manager.shadow_data(StrDup("vase")));
    EXPECT_TRUE(exists("Data/Gui/Objects/shadows/vase.png"));

    LevelMarkingData marking;
    load_demo_level(demo, dir / "Data/Logic/Levels/demo_place", marking);
    ASSERT_EQ(marking.persons.size(), 1u);
    const PersonParams& gardener = marking.persons[0];
    EXPECT_TRUE(exists(gardener.image_path)) << gardener.image_path;
    ASSERT_TRUE(gardener.task_list);
    // Every title the task lists show has its text, the gardener his words.
    std::vector<std::string> keys = {gardener.lang_xml_path,
                                     gardener.lang_xml_path + "/complete_task",
                                     "menu/game/persons/tooltip/text"};
    for (const auto& entry : demo.objs_data()->presentations)
        if (!entry.second->title_key.empty())
            keys.push_back("menu/objs/" + entry.second->title_key.str());
    const popcap::xml::Document texts(dir / "Data/en.xml");
    for (const std::string& key : keys) {
        // A missing node ends the test, since the next line reads through the pointer. An empty
        // text is recorded and the remaining keys are still checked.
        const popcap::xml::NodePtr node = texts.find_node(key);
        ASSERT_TRUE(node) << key;
        EXPECT_FALSE(node->text.wide().empty()) << key;
    }
    EXPECT_EQ(log_text(), "");
}

} // namespace
} // namespace tarvo::test
