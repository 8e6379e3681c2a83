/*
 * Checks how the app finds an image: an .ilnk file beside the requested name yields a part of a
 * larger texture, and without a usable link the image file of that name is loaded. The files are
 * written first, then the process-wide link registry is pointed at their folder before any image
 * is requested.
 */
#include "tests/support/AppTestSupport.h"

#include "platform/sexy/graphics/DDImage.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "render/ImageLink.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Sexy;

TEST(ImageLoading, LinksFirstThenTheImageFileItself) {
    apptest::TempHome home;
    const std::string data = home.path() + "/data";
    ImageLib::Image atlas(16, 16), plain(3, 5);
    home.write("data/ui/.keep", "");
    ASSERT_TRUE(ImageLib::WritePNGImage(data + "/atlas.png", &atlas));
    ASSERT_TRUE(ImageLib::WritePNGImage(data + "/ui/plain.png", &plain));
    ASSERT_TRUE(ImageLib::WritePNGImage(data + "/ui/outside.png", &plain));
    // There is no linked.png, so only the link can supply this image. The rectangle is x, y,
    // width, height, hence the width of 4 below.
    home.write("data/ui/linked.ilnk", "texture=..\\atlas.png\r\nrect=2,3,4,5\r\n");
    home.write("data/ui/outside.ilnk", "texture=..\\..\\atlas.png\nrect=0,0,1,1\n");
    ImageLinkRegistry::instance().set_data_root(data);
    ImageLinkRegistry::instance().clear_link_cache();

    apptest::TestApp app;
    std::unique_ptr<DDImage> linked(app.get_image(data + "/ui/linked.png"));
    ASSERT_TRUE(linked);
    EXPECT_NE(linked->m_parent, nullptr);
    EXPECT_EQ(linked->GetWidth(), 4);
    std::unique_ptr<DDImage> file(app.get_image(data + "/ui/plain.png"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->m_parent, nullptr);
    EXPECT_EQ(file->GetHeight(), 5);
    // A link that leaves the data folder is refused: the image file itself loads.
    std::unique_ptr<DDImage> outside(app.get_image(data + "/ui/outside.png"));
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->m_parent, nullptr);
    EXPECT_EQ(outside->GetWidth(), 3);
    EXPECT_FALSE(app.get_image(data + "/ui/missing.png"));
    // The registry outlives the test, while the folder is temporary.
    ImageLinkRegistry::instance().set_data_root("");
}
