// The content of an object's task picture through the catalogue: icon and part pictures from
// the objects folder, and what a presentation the catalogue lacks gives.
#include "Gui/scene/TaskElementContent.h"

#include "Gui/render/GameInterface.h"
#include "base/config/ConfigValues.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/tasks/TaskElementBase.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSkin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace tarvo::test {
namespace {

using namespace game::gui;

class ObjectContent : public ::testing::Test {
protected:
    void SetUp() override {
        popcap::app_config_values().set("data/@objects_images_folder", dir / "objects");
        skin = std::make_unique<TestSkin>("<ui/>", &resources);
    }
    void TearDown() override {
        skin.reset();
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
    }
    void write_png(const std::string& name, int w, int h) {
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        ImageLib::Image image(w, h);
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / name, &image));
    }
    ObjPictureEntry entry(const char* id) {
        ObjPictureEntry e;
        e.presentation_id = BasicStrDup<char>(id);
        return e;
    }

    TempFolder dir;
    apptest::TestApp app;
    FakeSkinResources resources;
    std::unique_ptr<TestSkin> skin;
    GameInterfaceDummy gi;
    game::logic::ObjsDataManager objs;
    ObjPictureView view{gi, objs, nullptr};
    ContourParams contour;
};

TEST_F(ObjectContent, IconsAndPartsComeFromTheirFolders) {
    write_png("objects/Representations/Icons/vase.png", 12, 8);
    write_png("objects/Representations/Parts/vase.png", 5, 4);
    const TaskElementContent icon =
        make_task_element_content(view, entry("vase"), task_image_icon, {64, 64}, contour);
    ASSERT_TRUE(icon.picture);
    EXPECT_EQ(icon.picture->GetWidth(), 12);
    EXPECT_FALSE(icon.plain_picture);
    EXPECT_EQ(icon.offset_x, 0);
    const TaskElementContent part =
        make_task_element_content(view, entry("vase"), task_image_part, {64, 64}, contour);
    ASSERT_TRUE(part.picture);
    EXPECT_EQ(part.picture->GetWidth(), 5);

    // The element front end takes the element's representation type.
    game::logic::TaskElementObjByImage element;
    element.presentation_data_id = BasicStrDup<char>("vase");
    element.representation_type = task_image_part;
    EXPECT_EQ(make_task_element_content(view, element, {64, 64}, contour).picture->GetWidth(), 5);

    EXPECT_FALSE(
        make_task_element_content(view, entry("lamp"), task_image_icon, {64, 64}, contour).picture);
}

TEST_F(ObjectContent, APresentationTheCatalogueLacksGivesNothing) {
    EXPECT_FALSE(make_object_picture(view, BasicStrDup<char>("lamp"), 0, false, false, {64, 64}));
    for (int type : {int(task_image_contour), int(task_image_plain)}) {
        const TaskElementContent content =
            make_task_element_content(view, entry("lamp"), type, {64, 64}, contour);
        EXPECT_FALSE(content.picture) << type;
        EXPECT_FALSE(content.plain_picture) << type;
    }
}

} // namespace
} // namespace tarvo::test
