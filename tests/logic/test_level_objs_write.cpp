// Writing a level's own objects and shadows files: what is saved loads back to the same records,
// the files are replaced only by complete ones, and refusals leave the live file alone.
#include "LogicTestSupport.h"

#include "logic/level/LevelMarkingData.h"
#include "logic/level/LevelObjsWriter.h"
#include "logic/objects/ObjsDataReader.h"

#include "tests/support/FileFaults.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace tarvo::test {
namespace {

using namespace game::logic;
using game::core::ObjsDataReader;
using Id = BasicStrDup<char>;

const char* const head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

// The level's objects of a file with the presentations the reader has registered for their
// states, one line each, sorted: two readers hold the same records when the texts are equal.
std::string level_records(ObjsDataReader& reader, const std::string& objs_path) {
    std::vector<std::string> lines;
    for (const auto& obj : reader.level_obj_datas(objs_path)) {
        popcap::xml::Document document;
        obj->save_xml(document, "o", [&reader](popcap::xml::Node& node, Id id) {
            if (auto p = reader.presentation_data(id))
                write_presentation_data(*p, node);
        });
        lines.push_back(node_text(*document[0]));
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class LevelObjsWrite : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }

    boost::shared_ptr<PresentationData> presentation(const char* id, const char* file) {
        boost::shared_ptr<PresentationData> p(new PresentationData);
        p->id = StrDup(id);
        p->file_name = file;
        p->title_key = StrDup(std::string("objects/") + id);
        p->junction_point = math::Point2<float>(3, 4);
        return p;
    }
    boost::shared_ptr<StaticObjData> object(const char* name, const std::vector<Id>& ids) {
        boost::shared_ptr<StaticObjData> obj(new StaticObjData);
        obj->init(StrDup(name), ids);
        obj->group = "Garden";
        obj->randomable = true;
        return obj;
    }

    ObjsDataReader reader;
};

TEST_F(LevelObjsWrite, DemoLevelGivenOneMoreObjectSavesAndLoadsBackTheSameRecords) {
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + dir.path() + "' >/dev/null").c_str()), 0);
    const std::string objects = dir / "Data/Logic/Objects";
    const LevelDataFiles files = LevelMarkingData::level_data_files(dir / "Data/Logic/Levels/demo");
    reader.reread_folder(objects);
    reader.try_load_level_objs(files);
    ASSERT_EQ(reader.level_obj_datas(files.objs_data_file_path).size(), 1u); // the demo's apple

    // The new pear's second state shows the common catalogue's vase.
    reader.add_level_presentation_data(files.objs_data_file_path,
                                       presentation("pear", "Gui\\Objects\\pear.png"));
    reader.add_level_obj_data(files.objs_data_file_path,
                              object("pear", {StrDup("pear"), StrDup("vase")}));
    boost::shared_ptr<ShadowData> shadow(new ShadowData);
    shadow->file_name = "Gui\\Objects\\shadows\\pear.png";
    shadow->junction_point = math::Point2<float>(5, 6);
    reader.add_level_shadow_data(files.shadows_data_file_path, shadow);
    reader.save_level_objs(files.objs_data_file_path);
    reader.save_level_shadows(files.shadows_data_file_path);
    EXPECT_EQ(log_text(), "");

    const std::string saved = dir.read("Data/Logic/Levels/demo_objs.xml");
    EXPECT_NE(saved.find("<root>"), std::string::npos);
    EXPECT_NE(saved.find("<obj1>"), std::string::npos);
    EXPECT_EQ(saved.find("<obj2>"), std::string::npos);

    ObjsDataReader again;
    again.reread_folder(objects);
    again.try_load_level_objs(files);
    EXPECT_EQ(level_records(again, files.objs_data_file_path),
              level_records(reader, files.objs_data_file_path));
    ASSERT_EQ(again.level_shadow_datas(files.shadows_data_file_path).size(), 1u);
    EXPECT_EQ(again.level_shadow_datas(files.shadows_data_file_path)[0]->junction_point,
              math::Point2<float>(5, 6));

    // The level's file alone (as the galleries read it) carries the vase in full.
    ObjsDataReader level_only;
    level_only.try_load_level_objs(files);
    const auto vase = level_only.presentation_data(StrDup("vase"));
    ASSERT_TRUE(vase);
    EXPECT_EQ(vase->file_name, reader.presentation_data(StrDup("vase"))->file_name);
    EXPECT_EQ(vase->title_key, StrDup("objects/vase"));
    EXPECT_EQ(level_only.obj_data(StrDup("pear"))->states[1].presentation_name, StrDup("vase"));
    EXPECT_EQ(log_text(), "");
}

TEST_F(LevelObjsWrite, AFailedReplaceKeepsTheLiveFileAndNamesIt) {
    const std::string path = dir / "l_objs.xml";
    reader.add_level_presentation_data(path, presentation("pear", "pear.png"));
    reader.add_level_obj_data(path, object("pear", {StrDup("pear")}));
    dir.write("l_objs.xml", "old");
    {
        FileCalls calls(fail_rename_onto(path));
        reader.save_level_objs(path);
        const std::vector<std::string> trace = calls.trace();
        EXPECT_NE(std::find(trace.begin(), trace.end(), "rename " + path), trace.end());
    }
    EXPECT_EQ(dir.read("l_objs.xml"), "old");
    EXPECT_EQ(names_in(dir.path()),
              (std::vector<std::string>{"l_objs.xml", "run.log", "run.log.ini"}));
    EXPECT_NE(log_text().find("level_objs_data"), std::string::npos);
    EXPECT_NE(log_text().find("\"" + path + "\""), std::string::npos);

    reader.save_level_objs(path);
    ObjsDataReader again;
    again.try_load_level_objs({"", path, dir / "none.xml", dir / "none.xml"});
    EXPECT_EQ(level_records(again, path), level_records(reader, path));
}

TEST_F(LevelObjsWrite, RefusalsAndEmptyListsLeaveTheLiveFileAsItWas) {
    // No record for the path: a soft check and no file.
    reader.save_level_objs(dir / "never_objs.xml");
    EXPECT_NE(log_text().find("m.levels_objs_data.find(level_objs_data_file_path) != "
                              "m.levels_objs_data.end()"),
              std::string::npos);
    EXPECT_FALSE(os::path_exists(dir / "never_objs.xml"));

    // An object that cannot be written completely stops the save before the file is touched.
    const std::string path = dir / "l_objs.xml";
    dir.write("l_objs.xml", "old");
    reader.add_level_presentation_data(path, presentation("pear", "pear.png"));
    reader.add_level_obj_data(path, object("pear", {StrDup("pear")}));
    reader.add_level_obj_data(path, object("broken", {Id()}));
    reader.save_level_objs(path);
    EXPECT_EQ(dir.read("l_objs.xml"), "old");
    EXPECT_NE(log_text().find("Cannot save object data broken"), std::string::npos);

    // A presentation known nowhere: the soft check, and the object loads back without it.
    ObjsDataReader other;
    other.add_level_obj_data(path, object("ghost", {StrDup("nowhere")}));
    other.save_level_objs(path);
    EXPECT_NE(log_text().find("EXPECT: it != presentations.end()"), std::string::npos);

    // Shadows of a path never loaded: a well-formed file without entries.
    reader.save_level_shadows(dir / "l_shadows.xml");
    EXPECT_EQ(dir.read("l_shadows.xml").find("<obj0"), std::string::npos);
    ObjsDataReader again;
    again.try_load_level_objs({"", dir / "none.xml", dir / "l_shadows.xml", dir / "none.xml"});
    EXPECT_TRUE(again.level_shadow_datas(dir / "l_shadows.xml").empty());
    EXPECT_EQ(log_count("EXPECT"), 4u);
}

} // namespace
} // namespace tarvo::test
