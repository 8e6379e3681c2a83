// The drawing contents of task elements: the kind chosen by the element, text laid out again
// only when the title changes, the boxed picture kept until its source changes, and what a
// content whose element is gone still answers. Parameters from the common skin.
#include "Gui/scene/tasks/TaskElementDrawingContent.h"

#include "logic/tasks/TaskElementBase.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/CommonSkinHome.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/GridFont.h"
#include "tests/support/LogFixture.h"
#include "tests/support/TestSkin.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::gui;
using namespace game::logic;

const char* const language_texts = R"(<?xml version="1.0" encoding="utf-8"?>
<menu><objs><cup>Cup</cup><plate>Plate</plate></objs><groups><fruit>Fruit</fruit></groups></menu>
)";

class DrawingContents : public ::testing::Test {
protected:
    // The skin is built with the address of resources, so resources is declared before it. The
    // texts are loaded afterwards, into the skin already in place.
    DrawingContents() {
        resources.fonts["grid"] = &font;
        skin.dir().write("texts.xml", language_texts);
        popcap::skin()->load_files(std::string(), skin.dir() / "texts.xml");
        params.text_style.font_id = "grid";
        params.box = math::Dimensions2<int>(100, 64);
    }

    GridFont font;
    FakeSkinResources resources;
    TestSkin skin{"<ui/>", &resources};
    TaskElementDrawingContentParams params;
};

TEST_F(DrawingContents, TheKindFollowsTheElement) {
    auto by_title = boost::make_shared<TaskElementObjByTitle>();
    auto by_image = boost::make_shared<TaskElementObjByImage>();
    auto by_keys = boost::make_shared<TaskElementObjsByKeys>();
    auto compound = boost::make_shared<TaskElementCompoundComplete>();
    auto content = create_task_element_drawing_content(nullptr, by_title, params);
    EXPECT_TRUE(dynamic_cast<TaskElementObjByTitleDrawingContent*>(content.get()));
    content = create_task_element_drawing_content(nullptr, by_image, params);
    EXPECT_TRUE(dynamic_cast<TaskElementObjByImageDrawingContent*>(content.get()));
    content = create_task_element_drawing_content(nullptr, by_keys, params);
    EXPECT_TRUE(dynamic_cast<TaskElementObjsByKeysDrawingContent*>(content.get()));
    // A compound element has no content of its own, and neither has an element that is already
    // gone: both answers are null.
    EXPECT_FALSE(create_task_element_drawing_content(nullptr, compound, params));
    EXPECT_FALSE(
        create_task_element_drawing_content(nullptr, boost::weak_ptr<TaskElementBase>(), params));
    // Without a desktop an image content has nothing to draw with.
    content = create_task_element_drawing_content(nullptr, by_image, params);
    EXPECT_FALSE(content->picture());
}

TEST_F(DrawingContents, TextIsLaidOutAgainOnlyWhenTheTitleChanges) {
    auto element = boost::make_shared<TaskElementObjByTitle>();
    element->title_key = "cup";
    auto content = create_task_element_drawing_content(nullptr, element, params);
    EXPECT_EQ(content->title(), L"Cup");
    EXPECT_EQ(content->title_key(), "menu/objs/cup");
    const PicturePtr first = content->picture();
    ASSERT_TRUE(first);
    // Three letters of the grid font.
    EXPECT_EQ(first->GetWidth(), 30);
    EXPECT_EQ(content->lines().size(), 1u);
    EXPECT_EQ(content->picture(), first);

    element->title_key = "plate";
    const PicturePtr second = content->picture();
    ASSERT_TRUE(second);
    // The first picture is still held here, so a newly made one can't have been given its address
    // by chance.
    EXPECT_NE(second, first);

    // A title of another kind's element is empty, and so is its picture.
    element->type = task_element_obj_by_image;
    EXPECT_EQ(content->title(), L"");
    EXPECT_EQ(content->title_key(), "");
    EXPECT_FALSE(content->picture());
    EXPECT_TRUE(content->lines().empty());
}

TEST_F(DrawingContents, AKeysContentShowsTheGroupAndItsCount) {
    auto element = boost::make_shared<TaskElementObjsByKeys>();
    element->title_skin_path = "fruit";
    element->num = 4;
    auto content = create_task_element_drawing_content(nullptr, element, params);
    // The title is the group's text from menu/groups followed by num. Being put together from two
    // parts, it has no key to give, so title_key is empty.
    EXPECT_EQ(content->title(), L"Fruit 4");
    EXPECT_EQ(content->title_key(), "");
    EXPECT_TRUE(content->picture());
}

// A content whose picture the test sets.
class SetPicture : public TaskElementDrawingContent {
public:
    using TaskElementDrawingContent::TaskElementDrawingContent;
    // Hands out whatever the test has put in shown, null included, so that the base class's
    // fitted_picture can be tested apart from the drawing of titles.
    PicturePtr picture() override { return shown; }
    PicturePtr shown;
};

PicturePtr opaque(int w, int h) {
    boost::shared_ptr<Sexy::MemoryImage> image(new Sexy::MemoryImage);
    image->Create(w, h);
    std::fill_n(image->GetBits(), w * h, 0xFFFFFFFFu);
    image->BitsChanged();
    return image;
}

TEST_F(DrawingContents, TheBoxedPictureIsKeptUntilItsSourceChanges) {
    auto element = boost::make_shared<TaskElementObjByTitle>();
    SetPicture content(nullptr, element, params);
    EXPECT_FALSE(content.fitted_picture());
    content.shown = opaque(10, 10);
    const PicturePtr boxed = content.fitted_picture();
    ASSERT_TRUE(boxed);
    // The 10 x 10 source comes back at the full width of the 100 x 64 box.
    EXPECT_EQ(boxed->GetWidth(), 100);
    EXPECT_EQ(content.fitted_picture(), boxed);
    // Size and pixels are the same as before, yet a different picture still counts as a change.
    // The new one is made before the old one is released, so the two can't share an address.
    content.shown = opaque(10, 10);
    const PicturePtr again = content.fitted_picture();
    EXPECT_NE(again, boxed);
    // While the element is alive, losing the source drops the boxed picture too.
    content.shown.reset();
    EXPECT_FALSE(content.fitted_picture());

    // Gone: what was kept stays, whatever the source says.
    content.shown = opaque(20, 20);
    const PicturePtr last = content.fitted_picture();
    // The content doesn't keep the element alive. Once it is gone the source no longer counts: the
    // box made from 20 x 20 stays although 30 x 30 is offered.
    element.reset();
    content.shown = opaque(30, 30);
    EXPECT_EQ(content.fitted_picture(), last);
}

// The skin has one complete node and one, bare, with a single number where the box needs two.
// Logging starts in SetUp so that the complaint about it can be counted.
class DrawingContentParams : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
    CommonSkinHome home{"<?xml version=\"1.0\"?><menu>"
                        "<tasks size_fit=\"80; 40\"><contour_params color=\"255;0;0\" width=\"4\"/>"
                        "</tasks><bare size_fit=\"80\"/>"
                        "<game><tip><stars_by_contour times=\"5\" dtime=\"0.25\"/></tip></game>"
                        "</menu>"};
};

TEST_F(DrawingContentParams, BoxAndContourComeFromTheCommonSkin) {
    TaskElementDrawingContentParams read;
    EXPECT_TRUE(read.read("menu/tasks"));
    EXPECT_EQ(read.box.width, 80);
    EXPECT_EQ(read.box.height, 40);
    EXPECT_EQ(read.contour.width, 4u);
    // Three numbers in the skin give an opaque colour.
    EXPECT_EQ(read.contour.color, Sexy::Color(255, 0, 0, 255));

    TaskElementDrawingContentParams bare;
    // A box with one number makes read fail, but what was understood is still stored: the width is
    // 80, and the height becomes 0 instead of keeping the default 64.
    EXPECT_FALSE(bare.read("menu/bare"));
    EXPECT_EQ(bare.box.width, 80);
    EXPECT_EQ(bare.box.height, 0);
    EXPECT_EQ(log_count("incorrect string for Vector2I: 80"), 1u);

    TaskElementDrawingContentParams absent;
    // With no node at all the defaults stay: a box of 64 x 64 and opaque white text.
    EXPECT_FALSE(absent.read("menu/none"));
    EXPECT_EQ(absent.box.width, 64);
    EXPECT_EQ(absent.box.height, 64);
    EXPECT_EQ(absent.text_style.color, Sexy::Color(255, 255, 255, 255));

    EXPECT_EQ(stars_by_contour_times(), 5);
    EXPECT_FLOAT_EQ(stars_by_contour_dtime(), 0.25f);
}

// Has a skin of its own, because the one in the fixture above contains the stars_by_contour node
// and would hide the defaults.
TEST(StarsByContour, DefaultsWithoutTheNode) {
    CommonSkinHome home{"<?xml version=\"1.0\"?><menu/>"};
    EXPECT_EQ(stars_by_contour_times(), 3);
    EXPECT_FLOAT_EQ(stars_by_contour_dtime(), 1.0f);
}

} // namespace
} // namespace tarvo::test
