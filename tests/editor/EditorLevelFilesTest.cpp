// Writing the edited demo level back: the marking, objects and shadows files read back as they
// were edited, the objects-only save, and every file wholly old or wholly new whatever write,
// sync or rename fails or wherever the program dies, a failure always shown to the author.
#include "logic/level/LevelMarkingData.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/objects/ObjsFromImages.h"
#include "platform/os/Files.h"
#include "tests/editor/EditorOpsFixture.h"
#include "tests/support/FileFaults.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace tarvo::test {
namespace {

using game::logic::LevelDataFiles;
using game::logic::LevelMarkingData;

// The bytes of a file, or nothing when it is missing.
std::optional<std::string> contents(const std::string& path) {
    // Binary mode keeps the bytes as they lie on disk. An empty file gives an empty string, which
    // differs from the nothing given for a missing one.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The inverse of contents(): a file that was missing is removed again, so one made by a save does
// not outlive the test. The error code overload keeps a failed removal from throwing.
void put_back(const std::string& path, const std::optional<std::string>& bytes) {
    std::error_code ignored;
    if (!bytes) {
        std::filesystem::remove(path, ignored);
        return;
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << *bytes;
}

// Keeps the bytes of the three files as found in SetUp, lets a test edit the running level and
// save it, and writes the bytes back in TearDown. The vectors paths and original and the result of
// now() share one order: 0 the marking, 1 the objects, 2 the shadows; the tests index them by
// these numbers.
class EditorLevelFilesTest : public EditorOpsFixture {
protected:
    void SetUp() override {
        EditorOpsFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so it has to be asked
        // for here before ed is used. On this way out paths stays empty and TearDown restores
        // nothing.
        if (HasFatalFailure())
            return;
        files = ed->files().level_files();
        paths = {files.level_marking_file_path, files.objs_data_file_path,
                 files.shadows_data_file_path};
        for (const std::string& path : paths)
            original.push_back(contents(path));
    }
    void TearDown() override {
        // The demo folder serves the whole suite: the level goes back to what the writer made.
        for (std::size_t i = 0; i < paths.size(); ++i)
            put_back(paths[i], original[i]);
        EditorOpsFixture::TearDown();
    }

    // A change for each of the three files: a new place, a level object and a level shadow.
    void edit_all_three() {
        // The edits live in memory until a save writes them, so a test can put old files back on
        // disk and save the same edits again. Each call adds another place.
        ed->place_edits().add_place_at(math::Point2<float>(33, 44));
        auto& reader = desktop->objs_data_reader();
        reader.add_level_obj_data(files.objs_data_file_path,
                                  game::lib::objs_from_images::make_static_obj_data_single(
                                      "", StrDup("edited_vase"), StrDup("vase")));
        auto shadow = boost::make_shared<game::logic::ShadowData>();
        shadow->file_name = "edited_shadow";
        shadow->junction_point = math::Point2<float>(3, 4);
        reader.add_level_shadow_data(files.shadows_data_file_path, shadow);
    }
    // Whether a box told of a failed save; a save that worked shows only its confirmation.
    bool failure_shown() const {
        // Looks at all the boxes gathered so far, so a test that saves more than once clears boxes
        // before the run it asks about.
        return std::any_of(boxes.begin(), boxes.end(), [](const os::MessageBoxRequest& r) {
            return r.text.find("Could not save") != std::string::npos;
        });
    }
    std::vector<std::optional<std::string>> now() {
        std::vector<std::optional<std::string>> out;
        for (const std::string& path : paths)
            out.push_back(contents(path));
        return out;
    }

    LevelDataFiles files;
    std::vector<std::string> paths;
    std::vector<std::optional<std::string>> original;
};

TEST_F(EditorLevelFilesTest, SavedFilesReadBackAsEdited) {
    edit_all_three();
    const bool light_sources_there = std::filesystem::exists(files.light_sources_data_file_path);
    EXPECT_TRUE(ed->files().has_unsaved_edits());
    EXPECT_TRUE(ed->files().save_level());
    EXPECT_FALSE(ed->files().has_unsaved_edits());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Saved the level's files:"), std::string::npos);
    for (const std::string& path : paths)
        EXPECT_NE(boxes[0].text.find(path), std::string::npos) << path;
    EXPECT_EQ(std::filesystem::exists(files.light_sources_data_file_path), light_sources_there)
        << "the light sources are not written";

    // Fresh objects read the files from disk, so the comparison cannot be met by what the editor
    // still holds in memory.
    LevelMarkingData marking;
    marking.load_user_marking_file(files.level_marking_file_path);
    EXPECT_TRUE(marking.m_places == places());

    game::core::ObjsDataReader reread;
    reread.try_load_level_objs(files);
    const auto objs = reread.level_obj_datas(files.objs_data_file_path);
    EXPECT_TRUE(std::any_of(objs.begin(), objs.end(),
                            [](const auto& o) { return o->name.str() == "edited_vase"; }));
    const auto shadows = reread.level_shadow_datas(files.shadows_data_file_path);
    ASSERT_EQ(shadows.size(), 1u);
    EXPECT_EQ(shadows[0]->file_name, "edited_shadow");
    EXPECT_EQ(shadows[0]->junction_point.x, 3);
}

TEST_F(EditorLevelFilesTest, ObjectsSaveWritesTheObjectsFileOnly) {
    edit_all_three();
    std::vector<std::string> renamed;
    {
        // Listens to the file calls without disturbing them: 0 lets a call go through, while an
        // error number such as EACCES makes it fail. The block ends the listening before the
        // checks below read files.
        FileCalls calls([&](os::FileCall call, const std::string& path) {
            if (call == os::FileCall::rename)
                renamed.push_back(path);
            return 0u;
        });
        ed->files().save_objs();
    }
    // One rename means one file replaced. The paths are resolved before comparing, since the one
    // the call got may be spelled differently.
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_EQ(os::resolve_path(renamed[0]), os::resolve_path(files.objs_data_file_path));
    EXPECT_EQ(contents(paths[0]), original[0]);
    EXPECT_EQ(contents(paths[2]), original[2]);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EditorLevelFilesTest, EveryFileWhollyOldOrNewAndEveryFailureShown) {
    edit_all_three();
    ASSERT_TRUE(ed->files().save_level());
    ASSERT_FALSE(failure_shown());
    const auto edited = now();
    // If a file came out the same, old and new could not be told apart and the checks below would
    // pass for nothing.
    for (std::size_t i = 0; i < paths.size(); ++i)
        ASSERT_NE(edited[i], original[i]) << paths[i] << " does not change with the edit";
    // The files may differ from each other in age: a new marking beside old objects passes, for
    // only a mixture within one file is torn. The result is true when all three are new.
    auto old_or_new = [&](const std::string& when) {
        const auto files_now = now();
        bool all_new = true;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            EXPECT_TRUE(files_now[i] == original[i] || files_now[i] == edited[i])
                << paths[i] << " is torn " << when;
            all_new = all_new && files_now[i] == edited[i];
        }
        return all_new;
    };
    // Puts the disk back but not the edits in memory, so each run has the same work to do;
    // clearing the boxes lets failure_shown() speak for one run alone.
    auto restore = [&] {
        for (std::size_t i = 0; i < paths.size(); ++i)
            put_back(paths[i], original[i]);
        boxes.clear();
    };

    std::size_t failed_runs = 0;
    const std::size_t refused = refuse_each_call(
        restore,
        [&] {
            const bool saved = ed->files().save_level();
            EXPECT_EQ(saved, !failure_shown());
            return saved;
        },
        [&](std::size_t nth, bool quiet) {
            // A refusal may pass without a word only if all three files are new nonetheless. In
            // the other runs old files may remain, but the author has to be told.
            const bool all_new = old_or_new("with call " + std::to_string(nth) + " refused");
            if (quiet)
                EXPECT_TRUE(all_new) << "call " << nth << " refused and nothing shown";
            else {
                ++failed_runs;
                EXPECT_TRUE(failure_shown());
            }
        });
    // Lower bounds, since a save may make further calls. They also prove that the runs took place,
    // without which the checks inside the callbacks would count for nothing.
    EXPECT_GE(refused, 9u) << "a write, a sync and a rename for each of the three files";
    EXPECT_GE(failed_runs, 3u);

    int kills = 0;
    // Counts from 1 and ends with the first run that gets through alive. With nine calls in a
    // save, runs 1 to 9 are killed, run 10 finishes and kills is 9. Only the files are checked
    // here, for a killed program can show no box.
    for (int nth = 1;; ++nth) {
        restore();
        const bool killed = killed_at(nth, [&] { ed->files().save_level(); });
        old_or_new("with the program killed at call " + std::to_string(nth));
        if (!killed)
            break;
        ++kills;
    }
    EXPECT_EQ(std::size_t(kills), refused) << "a kill at every call a refusal met";
}

TEST_F(EditorLevelFilesTest, AReadOnlyFileIsRefusedByNameAndKeptAsItWas) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        if (!original[i])
            continue; // a file the save makes cannot be read-only yet
        // The save of the round before may have replaced the files that were not read-only, so all
        // three start old again.
        for (std::size_t j = 0; j < paths.size(); ++j)
            put_back(paths[j], original[j]);
        edit_all_three();
        ASSERT_TRUE(os::set_readonly(paths[i], true));
        boxes.clear();
        EXPECT_FALSE(ed->files().save_level());
        unsigned attributes = 0;
        ASSERT_TRUE(os::file_attributes(paths[i], &attributes));
        EXPECT_TRUE(attributes & os::attr_readonly);
        EXPECT_EQ(contents(paths[i]), original[i]);
        ASSERT_TRUE(failure_shown());
        EXPECT_NE(boxes.back().text.find(paths[i] + ": the file is read-only"), std::string::npos)
            << boxes.back().text;
        EXPECT_TRUE(ed->files().has_unsaved_edits());
        // Taken off again so that put_back() can open the file for writing, in the next round and
        // in TearDown.
        ASSERT_TRUE(os::set_readonly(paths[i], false));
    }
}

TEST_F(EditorLevelFilesTest, PlacesThatLostTheirObjectAreNamedOnOpeningAndTheSaveAsksFirst) {
    auto& dropped = game().level_marking_data().dropped_objects;
    dropped = {{7, "lost_vase"}};
    press_key(Sexy::VK_F4);
    press_key(Sexy::VK_F4); // edit mode opened again on the level
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("place 7: lost_vase"), std::string::npos) << boxes[0].text;

    edit_all_three();
    boxes.clear();
    // The answer given to the message boxes from here on. With No the save stops before it touches
    // a file and returns false.
    answer = os::id_no;
    EXPECT_FALSE(ed->files().save_level());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("place 7: lost_vase"), std::string::npos);
    EXPECT_EQ(now(), original) << "nothing written";
    answer = os::id_yes;
    EXPECT_TRUE(ed->files().save_level());
    EXPECT_TRUE(dropped.empty()) << "written away: not asked again";
}

TEST_F(EditorLevelFilesTest, ASaveThatWouldDropCommentsOrUnreadElementsOrAttributesAsksFirst) {
    ASSERT_TRUE(original[1]);
    const std::string entry_end = "</obj0>";
    ASSERT_NE(original[1]->find(entry_end), std::string::npos) << *original[1];
    // An unknown element with another inside it: the expected question names the outer note alone,
    // not the element nested in it.
    const std::string note = "<note value=\"move it left\"><by value=\"ann\"/></note>";
    const std::string comment = "\n<!-- the designer's note -->\n";
    // Attributes the writer has no place for, on an entry and on an element inside it.
    const std::vector<std::pair<std::string, std::string>> attributes = {
        {"<obj0>", "<obj0 checked=\"yes\">"}, {"value=\"apple\"", "value=\"apple\" by=\"ann\""}};
    // One way to enrich the objects file and the question it must lead to. Each pair in replaced
    // swaps the first match of its first text for its second.
    struct Case {
        const char* name;
        std::string entry_addition;
        std::string file_addition;
        std::vector<std::pair<std::string, std::string>> replaced;
        std::string asked; // what the one question says of the file, empty: no question
    };
    const Case cases[] = {
        {"comment only", "", comment, {}, paths[1] + ": its XML comments\n"},
        {"unknown element only",
         note,
         "",
         {},
         paths[1] + ": the elements it does not read: <note>\n"},
        {"both",
         note + "<todo/>",
         comment,
         {},
         paths[1] + ": its XML comments and the elements it does not read: <note> <todo>\n"},
        {"unknown attributes", "", "", attributes,
         paths[1] + ": the attributes it does not read: <obj0 checked> <name by>\n"},
        {"all three", note, comment, attributes,
         paths[1] + ": its XML comments, the elements it does not read: <note> and the "
                    "attributes it does not read: <obj0 checked> <name by>\n"},
        {"neither", "", "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string objs = *original[1];
        objs.insert(objs.find(entry_end), c.entry_addition);
        for (const auto& [from, to] : c.replaced) {
            ASSERT_NE(objs.find(from), std::string::npos) << objs;
            objs.replace(objs.find(from), from.size(), to);
        }
        put_back(paths[1], objs + c.file_addition);
        edit_all_three();
        // Taken after the additions, so a refused save is held against the enriched file and not
        // against original.
        const auto before = now();
        boxes.clear();
        answer = os::id_no;
        // The answer is already No, so a save that succeeds here shows that nothing was asked.
        if (c.asked.empty()) {
            EXPECT_TRUE(ed->files().save_level());
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.find("Saved the level's files:"), std::string::npos)
                << boxes[0].text;
        } else {
            EXPECT_FALSE(ed->files().save_level());
            ASSERT_EQ(boxes.size(), 1u) << "one question for all that is lost";
            EXPECT_NE(boxes[0].text.find("without what the game does not read in them:\n" +
                                         c.asked + "Save anyway?"),
                      std::string::npos)
                << boxes[0].text;
            EXPECT_EQ(now(), before) << "nothing written";
            answer = os::id_yes;
            EXPECT_TRUE(ed->files().save_level());
            EXPECT_NE(now()[1], before[1]);
        }
        for (std::size_t i = 0; i < paths.size(); ++i)
            put_back(paths[i], original[i]);
    }
}

TEST_F(EditorLevelFilesTest, LeavingEditModeWithUnsavedEditsCanSaveThemFirst) {
    ed->place_edits().add_place_at(math::Point2<float>(33, 44));
    answer = os::id_yes;
    press_key(Sexy::VK_F4);
    EXPECT_FALSE(in_edit_mode());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("unsaved edits"), std::string::npos);
    EXPECT_NE(boxes[1].text.find("Saved the level's files:"), std::string::npos);
    LevelMarkingData marking;
    marking.load_user_marking_file(files.level_marking_file_path);
    EXPECT_TRUE(marking.m_places == places());
    // A save that fails keeps the author in edit mode with the edits.
    press_key(Sexy::VK_F4);
    ed->place_edits().add_place_at(math::Point2<float>(55, 66));
    boxes.clear();
    {
        // Writes and syncs go through and every rename fails with EACCES, so the save fails at the
        // step that would put a finished file in place. The answer is still Yes.
        FileCalls calls([](os::FileCall call, const std::string&) {
            return call == os::FileCall::rename ? EACCES : 0u;
        });
        press_key(Sexy::VK_F4);
    }
    EXPECT_TRUE(in_edit_mode());
    EXPECT_TRUE(failure_shown());
    EXPECT_TRUE(ed->files().has_unsaved_edits());
}

} // namespace
} // namespace tarvo::test
