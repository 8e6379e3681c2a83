// The play mode and task list type names, the reading of a play parameter set from the level
// XML and its stream record with a shared generator.
#include "base/io/SharedRefs.h"
#include "logic/modes/NecessaryObjectsTitles.h"
#include "logic/modes/PlayParams.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Streams.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tarvo::test {
namespace {

using namespace game::logic;

// The message of what the call threw; empty when it did not throw.
template <class Call> std::string thrown(Call call) {
    // Only runtime_error is turned into text; an exception of another type passes through and
    // fails the test.
    try {
        call();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return std::string();
}

// Supplies parameter sets through a real XML file in the test's own directory, with the log
// started so that complaints can be counted.
class PlayParamsTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
    // One set at "level/play_params" with the given attributes and content.
    bool load(PlayParams& params, const std::string& attributes, const std::string& content = "") {
        // The attributes are joined straight to the tag name, so a non-empty string must begin
        // with a space. The file is rewritten on each call, which lets one test load several sets
        // in turn.
        dir.write("lvl.xml", "<root><level><play_params" + attributes + ">" + content +
                                 "</play_params></level></root>");
        const popcap::XmlValues values(dir / "lvl.xml");
        return params.load_xml(manager, dir / "lvl.xml", values, "level/play_params");
    }

    // Must stay declared before manager, which is initialised from it; members are constructed in
    // order of declaration.
    game::core::ObjsDataReader catalogue;
    const ObjsDataManager manager{catalogue.objs_data()};
};

TEST_F(PlayParamsTest, NamesMatchExactlyAndUnknownOnesThrowOrLog) {
    // The names stand in the order of the enum values, since the index is compared with
    // PlayMode(i). A new mode needs its name here too, or the loop would run past the array.
    const char* const modes[] = {"by_title", "search_pairs", "search_differences", "by_image",
                                 "by_keys"};
    for (int i = 0; i < play_modes_num; ++i)
        EXPECT_EQ(play_mode_from_str(modes[i]), PlayMode(i));
    // Near misses in case, trailing space and length, plus the empty name, show that nothing is
    // trimmed or folded; the message repeats the name as given.
    for (const char* bad : {"By_title", "by_title ", "by_titles", ""})
        EXPECT_EQ(thrown([&] { play_mode_from_str(bad); }), std::string("Wrong play_mode: ") + bad);

    const char* const types[] = {"titles", "pairs", "differences", "images", "groups"};
    for (int i = 0; i < task_list_types_num; ++i) {
        EXPECT_EQ(task_list_type_from_str(types[i]), TaskListType(i));
        EXPECT_EQ(task_list_type_to_str(i), types[i]);
        // A list type and its play mode share the same number, so "groups", type 4, belongs to
        // "by_keys", mode 4.
        EXPECT_EQ(play_mode_of_task_list_type(i), i);
    }
    EXPECT_EQ(thrown([] { task_list_type_from_str("Titles"); }), "Wrong task_list_type: Titles");
    // The throws were logged with their source positions.
    EXPECT_EQ(log_count("Wrong play_mode: "), 4u);
    EXPECT_EQ(log_count("Wrong task_list_type: Titles"), 1u);

    // Going from number to name does not throw: the values just outside 0 to 4 give an empty
    // string and one logged error each.
    EXPECT_EQ(task_list_type_to_str(5), "");
    EXPECT_EQ(task_list_type_to_str(-1), "");
    EXPECT_EQ(log_count("] error: Not exists string for TaskListType = 5\n"), 1u);
    EXPECT_EQ(log_count("] error: Not exists string for TaskListType = -1\n"), 1u);
    // Here an unknown type is answered with -1, which callers must tell apart from mode 0.
    EXPECT_EQ(play_mode_of_task_list_type(7), -1);
    EXPECT_EQ(play_mode_of_task_list_type(-1), -1);
}

TEST_F(PlayParamsTest, ASetReadsItsModeDefaultsAndTitleKey) {
    {
        SCOPED_TRACE("only the mode and the share: every other field at its default");
        PlayParams params;
        ASSERT_TRUE(
            load(params, " play_mode=\"by_title\" not_everpresent_objects_percentage=\"40\""));
        EXPECT_EQ(params.play_mode, play_mode_by_title);
        EXPECT_EQ(params.random_filling_percentage, 0.0f);
        EXPECT_EQ(params.not_everpresent_objects_percentage, 40.0f);
        EXPECT_EQ(params.tasks_list_title_key, "");
        // The mode alone decides which generator is created; the XML names none.
        EXPECT_NE(dynamic_cast<NecessaryObjectsTitles*>(params.necessary_objects.get()), nullptr);
        // The bonus parameters exist even when the set does not mention them, and are merely
        // disabled.
        EXPECT_FALSE(params.bonus_group_params->enabled);
    }
    {
        SCOPED_TRACE("a missing share is 0, not 100, with one soft check; shares are not clamped");
        PlayParams params;
        ASSERT_TRUE(load(params, " play_mode=\"by_title\" random_filling_percentage=\"150\""));
        EXPECT_EQ(params.not_everpresent_objects_percentage, 0.0f);
        EXPECT_EQ(params.random_filling_percentage, 150.0f);
        // The count covers the whole log of this test. It is 1 because the first set gave the
        // share, and the later blocks, which leave it out as well, have not run yet.
        EXPECT_EQ(log_count("xml_reader.exists(path + \"/@not_everpresent_objects_percentage\")"),
                  1u);
    }
    {
        SCOPED_TRACE("the differences mode has a title key of its own unless the set names one");
        PlayParams params;
        ASSERT_TRUE(load(params, " play_mode=\"search_differences\""));
        EXPECT_EQ(params.tasks_list_title_key, "menu/tasks_lists/differences");
        // Loads into the same object again, so the named key must replace the default left by the
        // first load.
        ASSERT_TRUE(
            load(params, " play_mode=\"search_differences\" tasks_list_title_key=\"mine\""));
        EXPECT_EQ(params.tasks_list_title_key, "mine");
    }
    {
        SCOPED_TRACE("no mode: no set, nothing changed");
        PlayParams params;
        // 7 differs both from the default 0 and from the 50 in the file, so finding it afterwards
        // proves the field was not touched.
        params.random_filling_percentage = 7;
        EXPECT_FALSE(load(params, " random_filling_percentage=\"50\""));
        EXPECT_EQ(params.random_filling_percentage, 7.0f);
        EXPECT_FALSE(params.necessary_objects);
    }
    {
        SCOPED_TRACE("a wrong mode throws; the fields read before stay");
        PlayParams params;
        // Unlike a missing mode, which makes load return false, an unknown one ends in an
        // exception.
        EXPECT_EQ(thrown([&] { load(params, " play_mode=\"by_titles\""); }),
                  "Wrong play_mode: by_titles");
    }
}

TEST_F(PlayParamsTest, TwoSetsSharingTheirGeneratorReadBackSharingOne) {
    PlayParams first;
    ASSERT_TRUE(load(first, " play_mode=\"by_title\" not_everpresent_objects_percentage=\"100\"",
                     "<necessary_action title_key=\"t\" dyn_obj_id=\"chest\"/>"));
    // The copy points to the same generator as first, which gives the stream a shared object to
    // record twice.
    const PlayParams copy = first;
    MemoryStreams io;
    first.write(*io.out);
    copy.write(*io.out);
    PlayParams a, b;
    // Both sets are read through one reader, in the order they were written, so that the second
    // can find the generator already made for the first.
    io::IStream& in = io.reader();
    a.read(in);
    b.read(in);
    EXPECT_FALSE(in.fail());
    // Checked before the comparison, because two null pointers would also be equal. The next line
    // compares the pointers, not the contents.
    ASSERT_TRUE(a.necessary_objects);
    EXPECT_EQ(a.necessary_objects, b.necessary_objects);
    EXPECT_EQ(a.necessary_action.title_key, "t");
    EXPECT_EQ(b.necessary_action.dyn_obj_id, "chest");
}

} // namespace
} // namespace tarvo::test
