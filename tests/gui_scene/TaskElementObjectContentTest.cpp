// The content of an object's task picture through the catalogue: a picture presentation
// rendered by its drawer, then mirrored, turned, fitted and surrounded by its contour; icon and
// part pictures from the objects folder; and what a presentation the catalogue lacks gives.
#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/tasks/TaskElementContent.h"
#include "Gui/scene/tasks/TaskElementDrawingContent.h"

#include "Core/ObjImagesCache.h"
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

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace tarvo::test {
namespace {

using namespace game::gui;

// Each test gets a fresh temporary folder, an empty catalogue and its own skin. The member order
// matters: resources comes before the skin that takes its address, and gi and objs come before the
// view built from them.
class ObjectContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting decides where object pictures are read from, so it must point into the
        // temporary folder before a test asks for a picture.
        popcap::app_config_values().set("data/@objects_images_folder", dir / "objects");
        skin = std::make_unique<TestSkin>("<ui/>", &resources);
    }
    void TearDown() override {
        // The skin goes first, while the resources and the application it was made with still
        // exist.
        skin.reset();
        // The setting outlives the fixture. Left alone it would send later tests in this process
        // to a temporary folder that is gone.
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
    }
    // Writes a PNG of the given size with no pixels set, since the tests that use it tell pictures
    // apart by width alone. The ASSERT leaves only this helper: a failed write marks the test as
    // failed but the test body goes on.
    void write_png(const std::string& name, int w, int h) {
        // The name may hold folders, as in objects/Representations/Icons/vase.png, and they have
        // to exist before the file can be written. Folders that are already there are no error.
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

// Both files are called vase.png, so only their widths, 12 and 5, tell which folder a picture was
// read from.
TEST_F(ObjectContent, IconsAndPartsComeFromTheirFolders) {
    write_png("objects/Representations/Icons/vase.png", 12, 8);
    write_png("objects/Representations/Parts/vase.png", 5, 4);
    const TaskElementContent icon =
        make_task_element_content(view, entry("vase"), task_image_icon, {64, 64}, contour);
    ASSERT_TRUE(icon.picture);
    EXPECT_EQ(icon.picture->GetWidth(), 12);
    // Only the contour and plain types fill plain_picture for an object; an icon leaves it empty
    // and keeps the offset at zero.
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
    // This overload takes no type argument. Width 5 shows that it read task_image_part from the
    // element, as the icon would be 12 wide.
    EXPECT_EQ(make_task_element_content(view, element, {64, 64}, contour).picture->GetWidth(), 5);

    // No lamp.png was written, so the content comes back with an empty picture.
    EXPECT_FALSE(
        make_task_element_content(view, entry("lamp"), task_image_icon, {64, 64}, contour).picture);
}

// The catalogue is empty here because nothing was added to objs. The drawer and both content types
// built on it must answer with null pictures.
TEST_F(ObjectContent, APresentationTheCatalogueLacksGivesNothing) {
    EXPECT_FALSE(make_object_picture(view, BasicStrDup<char>("lamp"), 0, false, false, {64, 64}));
    for (int type : {int(task_image_contour), int(task_image_plain)}) {
        const TaskElementContent content =
            make_task_element_content(view, entry("lamp"), type, {64, 64}, contour);
        // The type is streamed into the message so that a failure tells which round of the loop it
        // came from.
        EXPECT_FALSE(content.picture) << type;
        EXPECT_FALSE(content.plain_picture) << type;
    }
}

// A picture presentation of the catalogue: 20 x 10, the left half red, the right half blue.
void add_picture_presentation(const TempFolder& dir, game::logic::ObjsDataManager& objs) {
    // The picture has to lie in the folder SetUp configured, under the same file name the
    // presentation is given below. If the PNG cannot be written, the ASSERT returns before the
    // catalogue is filled, and the caller then fails on its own null check.
    std::filesystem::create_directories(dir / "objects");
    ImageLib::Image image(20, 10);
    // Pixels are stored row by row as ARGB, so the index is y * 20 + x. In row 0, indexes 0 to 9
    // are red and 10 to 19 blue, which makes the first pixel enough to detect mirroring.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            image.GetBits()[y * 20 + x] = x < 10 ? 0xFFFF0000u : 0xFF0000FFu;
    ASSERT_TRUE(ImageLib::WritePNGImage(dir / "objects/vase.png", &image));
    auto data = boost::make_shared<game::logic::PresentationData>();
    // This must come before the insertion below, which uses data->id as the key.
    data->set_id_and_file_name(BasicStrDup<char>("vase_p"), "vase.png");
    objs.data()->presentations[data->id] = data;
}

TEST_F(ObjectContent, ThePresentationIsRenderedMirroredTurnedAndFitted) {
    add_picture_presentation(dir, objs);
    // Shortens the calls to what varies: the angle in radians, the horizontal mirroring and the
    // box. Vertical mirroring stays off throughout.
    const auto picture = [&](float angle, bool flip_x, math::Dimensions2<int> box) {
        return make_object_picture(view, BasicStrDup<char>("vase_p"), angle, flip_x, false, box);
    };
    const MemoryPicturePtr plain = picture(0, false, {64, 64});
    ASSERT_TRUE(plain);
    // 20 x 10 already fits into 64 x 64, so the size is that of the file.
    EXPECT_EQ(plain->GetWidth(), 20);
    EXPECT_EQ(plain->GetHeight(), 10);
    EXPECT_EQ(plain->GetBits()[0], 0xFFFF0000u);

    const MemoryPicturePtr mirrored = picture(0, true, {64, 64});
    ASSERT_TRUE(mirrored);
    // Mirroring brings the right half to the left, so the first pixel turns from red to blue.
    EXPECT_EQ(mirrored->GetBits()[0], 0xFF0000FFu);

    // The width is the tighter side: 10 / 20 gives a scale of 0.5, and the height follows from 10
    // to 5.
    const MemoryPicturePtr fitted = picture(0, false, {10, 10});
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->GetWidth(), 10);
    EXPECT_EQ(fitted->GetHeight(), 5);

    // The angle is a quarter turn, which swaps the sides to about 10 x 20. The tolerance allows
    // for the extra pixel that rounding the turned bounds may add: widths of 10 to 12 and heights
    // of 20 to 22 pass.
    const MemoryPicturePtr turned = picture(1.5707964f, false, {64, 64});
    ASSERT_TRUE(turned);
    EXPECT_NEAR(turned->GetWidth(), 11, 1);
    EXPECT_NEAR(turned->GetHeight(), 21, 1);
}

TEST_F(ObjectContent, ContourContentSurroundsTheRenderedPicture) {
    add_picture_presentation(dir, objs);
    // The contour needs its width on both sides, so the box for the object shrinks from 20 to 20 -
    // 2 * 3 = 14.
    contour.width = 3;
    const TaskElementContent content =
        make_task_element_content(view, entry("vase_p"), task_image_contour, {20, 20}, contour);
    ASSERT_TRUE(content.plain_picture);
    ASSERT_TRUE(content.picture);
    // Fitted into 14 x 14 before the contour goes round it.
    EXPECT_EQ(content.plain_picture->GetWidth(), 14);
    // The scale is 14 / 20 = 0.7, so the height of 10 becomes 7.
    EXPECT_EQ(content.plain_picture->GetHeight(), 7);
    // The contour adds 3 pixels on each side of the 14 x 7 picture: 14 + 6 = 20 and 7 + 6 = 13.
    // The whole thing therefore stays within the requested 20 x 20.
    EXPECT_EQ(content.picture->GetWidth(), 20);
    EXPECT_EQ(content.picture->GetHeight(), 13);
    // The offset is where the plain picture's left edge lies inside the contour picture.
    EXPECT_EQ(content.offset_x, 3);
}

// The desktop as an image content asks it: the catalogue, a game interface and the images cache.
class CatalogueDesktop : public SceneDesktop {
public:
    // No game, renderers or mouse are needed for an image content, so these overrides give null,
    // empty or zero answers and add_renderer drops what it gets.
    game::logic::Game* scene_game() override { return nullptr; }
    boost::shared_ptr<game::logic::ObjsDataManager> scene_objs_data_manager() override {
        return objs;
    }
    boost::shared_ptr<GameInterface> scene_game_interface() override { return gi; }
    void add_renderer(const boost::shared_ptr<BasicGameRenderer>&) override {}
    boost::shared_ptr<BasicGameRenderer> renderer_of(const game::logic::MaterialObj*) override {
        return {};
    }
    // Hands out a reference to the member, so it is valid only as long as the desktop lives.
    game::core::ObjImagesCache& obj_images_cache() override { return cache; }
    math::Point2<float> scene_mouse_position() override { return {}; }
    float scene_game_time() override { return 0; }

    boost::shared_ptr<game::logic::ObjsDataManager> objs =
        boost::make_shared<game::logic::ObjsDataManager>();
    boost::shared_ptr<GameInterface> gi = boost::make_shared<GameInterfaceDummy>();
    game::core::ObjImagesCache cache;
};

TEST_F(ObjectContent, AnImageContentMakesItsPictureOnce) {
    write_png("objects/Representations/Icons/vase.png", 12, 8);
    // The content is given this desktop by plain pointer, so the desktop is declared first and is
    // destroyed after it.
    CatalogueDesktop desktop;
    auto element = boost::make_shared<game::logic::TaskElementObjByImage>();
    element->presentation_data_id = BasicStrDup<char>("vase");
    element->representation_type = task_image_icon;
    const auto content =
        create_task_element_drawing_content(&desktop, element, TaskElementDrawingContentParams());
    const PicturePtr picture = content->picture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 12);
    // A content that read the element again would now look for a part picture, and none was
    // written. Getting the same pointer back shows that the first picture is kept.
    element->representation_type = task_image_part;
    EXPECT_EQ(content->picture(), picture);
    EXPECT_EQ(content->title(), L"");
    EXPECT_TRUE(content->lines().empty());
    const PicturePtr boxed = content->fitted_picture();
    ASSERT_TRUE(boxed);
    // With default parameters the 12-pixel icon is placed in a picture 64 wide, while picture()
    // above still gives the icon in its own size.
    EXPECT_EQ(boxed->GetWidth(), 64);
    // The test gives up its reference to the element. Both pictures have been made by now and must
    // come back as the same objects.
    element.reset();
    EXPECT_EQ(content->picture(), picture);
    EXPECT_EQ(content->fitted_picture(), boxed);
}

} // namespace
} // namespace tarvo::test
