// New objects and shadows for the demo level from picture files: the prefix they are named
// under, the places made for them, the animation files and the questions asked.
#include "base/config/ConfigValues.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/editor/EditorOpsFixture.h"

#include <algorithm>

namespace tarvo::test {
namespace {

using game::logic::ObjPlacement;
using game::logic::Place;

// Runs the import of picture and animation files against the demo level in edit mode. Tests hand
// file paths to objects_from_images() and then look at the document's places, the message boxes
// recorded by the fixture and the entries of the objs data reader. SetUp points the objects folder
// into a temporary folder and turns path cutting on. Both are config values that outlive a test,
// so TearDown writes them again before the base fixture is torn down.
class EditorObjectsFromImagesTest : public EditorOpsFixture {
protected:
    void SetUp() override {
        EditorOpsFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure())
            return;
        popcap::app_config_values().set("data/@objects_images_folder", pictures / "objects");
        // cut_level_path() ends with sync_values(), which also covers the folder set just before.
        cut_level_path(true);
    }
    void TearDown() override {
        cut_level_path(false);
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
        // The sync inside cut_level_path(false) came before the folder was set, so a second one is
        // needed.
        popcap::app_config_values().sync_values();
        EditorOpsFixture::TearDown();
    }
    void cut_level_path(bool on) {
        popcap::app_config_values().set("editor/@cut_level_path_for_add_objects_images", on);
        popcap::app_config_values().sync_values();
    }
    // A w x h picture with an opaque box in its middle.
    std::string picture(const std::string& name, int w, int h) {
        ImageLib::Image image(w, h);
        // Whole-number division gives the bounds: a 40 x 20 picture is filled for x 10 to 29 and y
        // 5 to 14. The margin keeps what the Image constructor left there.
        for (int y = h / 4; y < h * 3 / 4; ++y)
            for (int x = w / 4; x < w * 3 / 4; ++x)
                image.GetBits()[y * w + x] = 0xFF00FF00;
        pictures.write("source/" + name, "");
        const std::string path = pictures / ("source/" + name);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // stand in a function that returns a string.
        EXPECT_TRUE(ImageLib::WritePNGImage(path, &image));
        return path;
    }
    std::vector<std::string> questions() const {
        std::vector<std::string> out;
        for (const auto& box : boxes)
            out.push_back(box.text);
        return out;
    }

    TempFolder pictures{"tarvo-editor-pictures"};
};

TEST_F(EditorObjectsFromImagesTest, PrefixIsTheLevelPathOrItsFileName) {
    EXPECT_EQ(ed->objects_from_images().level_prefix(), "demo");
    // The setting is switched on the same editor, so the prefix has to follow the current value
    // and not one remembered from edit mode's start.
    cut_level_path(false);
    EXPECT_EQ(ed->objects_from_images().level_prefix(), desktop->level_info().path);
}

TEST_F(EditorObjectsFromImagesTest, EveryBuiltObjectGetsAPlaceAboveThePlane) {
    ed->next_plane();
    int top = 0;
    for (const Place& place : places())
        for (const ObjPlacement& p : place.all_possible_positions())
            if (p.plane_index == 1)
                top = std::max(top, p.level);
    // States of dynamic objects carry placements of their own. Left out, top could be too low and
    // the levels expected below would be wrong.
    for (const auto& obj : game().level_marking_data().dyn_objs)
        for (const auto& state : obj.states)
            if (state.placement.plane_index == 1)
                top = std::max(top, state.placement.level);
    const std::size_t before = places().size();

    ed->objects_from_images().add_objects_from_image_files(
        {picture("cup.png", 40, 20), picture("plate.png", 30, 30)});
    // gtest evaluates the streamed text only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(boxes.empty()) << questions().front();
    ASSERT_EQ(places().size(), before + 2);
    std::vector<std::string> names;
    int level = top;
    for (auto it = std::next(places().begin(), std::ptrdiff_t(before)); it != places().end();
         ++it) {
        names.push_back(it->m_obj_creation_data.obj_name.str());
        const ObjPlacement& p = it->all_possible_positions().at(0);
        EXPECT_EQ(p.plane_index, 1);
        // The level is raised before it is compared: with top = 5 the two places must have levels
        // 6 and 7, in list order.
        EXPECT_EQ(p.level, ++level) << "levels n + 1, n + 2";
        EXPECT_TRUE(it->m_obj_creation_data.place_presentation_name.empty()) << "no shadow";
        EXPECT_TRUE(p.shadow_drawing_params == game::logic::ObjDrawingParams());
    }
    EXPECT_FALSE(ed->has_selection()) << "the new places are not selected";

    // Registered under the level's objects file, so that saving the level writes them.
    const auto objs =
        desktop->objs_data_reader().level_obj_datas(ed->files().level_files().objs_data_file_path);
    for (const std::string& name : names)
        EXPECT_TRUE(std::any_of(objs.begin(), objs.end(), [&](const auto& o) {
            return o->name.str() == name;
        })) << name;
}

TEST_F(EditorObjectsFromImagesTest, AnimationsNeedAnA3dFileWhateverItsCase) {
    // The files are not there to copy: the question about unsaved files shows the animation
    // was taken, and No leaves the level as it was.
    answer = os::id_no;
    const std::size_t before = places().size();
    ed->objects_from_images().add_objects_from_a3d_files(
        {pictures / "walk.txt", pictures / "walk.snd"});
    EXPECT_TRUE(boxes.empty());
    // The accepted file stands second and in capitals, so neither its position nor its case may
    // matter.
    ed->objects_from_images().add_objects_from_a3d_files(
        {pictures / "walk.snd", pictures / "Walk.A3D"});
    // Fatal, since boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0].text,
        "\xcd\xe5 \xe2\xf1\xe5 \xf4\xe0\xe9\xeb\xfb \xee\xe1\xfa\xe5\xea\xf2\xee\xe2 "
        "\xe1\xfb\xeb\xe8 \xf1\xee\xf5\xf0\xe0\xed\xe5\xed\xfb.\n\xc4\xee\xe1\xe0\xe2\xe8\xf2\xfc "
        "\xee\xe1\xfa\xe5\xea\xf2\xfb?");
    EXPECT_EQ(boxes[0].caption, "\xcf\xee\xe4\xf2\xe2\xe5\xf0\xe6\xe4\xe5\xed\xe8\xe5");
    EXPECT_EQ(places().size(), before);
}

TEST_F(EditorObjectsFromImagesTest, ShadowNeedsASelectedPlace) {
    const std::string shadow = picture("vase_shadow.png", 20, 8);
    // A copy of the whole list, not a reference, so that the comparison after the call means
    // something.
    const EditorInterface::Places before = places();
    ed->objects_from_images().add_shadow_from_image(shadow);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "\xd2\xee\xf7\xea\xe0 \xed\xe5 \xe2\xfb\xe1\xf0\xe0\xed\xe0");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_TRUE(places() == before);

    select(4);
    ed->objects_from_images().add_shadow_from_image(shadow);
    const std::string name = ed->selected()->m_obj_creation_data.place_presentation_name.str();
    ASSERT_FALSE(name.empty());
    // Only a part of the name is looked for, which leaves room for a prefix or an ending.
    EXPECT_NE(name.find("vase_shadow"), std::string::npos) << name;
    const auto shadows = desktop->objs_data_reader().level_shadow_datas(
        ed->files().level_files().shadows_data_file_path);
    // One entry in all after both calls, the refused one and the accepted one.
    EXPECT_EQ(shadows.size(), 1u);
}

} // namespace
} // namespace tarvo::test
