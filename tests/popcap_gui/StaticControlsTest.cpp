// Static controls: the filled rectangle drawn beyond the widget's bounds, mouse transparency,
// and the static image with its image spot.
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/StaticFillRect.h"
#include "popcap/gui/ImageSpot.h"
#include "popcap/gui/StaticImage.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

using namespace tarvo::popcap;

// Reads the raw buffer row by row without a range check, so x and y must lie inside the image.
std::uint32_t pixel(Sexy::MemoryImage& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x];
}

TEST(StaticFillRect, FillsItsRectangleUnclippedAndTakesItsSize) {
    Control root;
    root.set_dimensions({40, 40});
    StaticFillRect fill(&root);
    EXPECT_EQ(fill.color(), Sexy::Color(0, 0, 0, 255));
    EXPECT_EQ(fill.size().width, 0);
    fill.set_position({10, 10});
    fill.set_rect(Sexy::Rect(-10, -10, 20, 5));
    EXPECT_EQ(fill.dimensions().width, 20);
    EXPECT_EQ(fill.dimensions().height, 5);
    // Cleared by hand, so that the flag found set afterwards can come from set_color alone.
    fill.impl()->mDirty = false;
    fill.set_color(Sexy::Color(255, 0, 0, 255));
    EXPECT_TRUE(fill.impl()->mDirty);

    Sexy::MemoryImage image;
    image.Create(40, 40);
    Sexy::Graphics g(&image);
    // This clip covers rows 10 to 14, while the fill, in a control at 10, 10 with a rectangle
    // starting at -10, -10, lands on columns 0 to 19 and rows 0 to 4. The two do not meet, so a
    // fill that kept the caller's clip would draw nothing.
    g.SetClipRect(10, 10, 5, 5);
    root.draw_at(&g, 0, 0);
    // The fill starts left of and above the control, outside any clip the caller set.
    EXPECT_EQ(pixel(image, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(pixel(image, 19, 4), 0xFFFF0000u);
    EXPECT_EQ(pixel(image, 20, 0) >> 24, 0u);
    EXPECT_EQ(pixel(image, 0, 5) >> 24, 0u);
}

TEST(StaticFillRect, DrawnElsewhereWithItsCornerAtThePoint) {
    StaticFillRect fill(nullptr, std::string());
    fill.set_position({30, 30});
    fill.set_rect(Sexy::Rect(0, 0, 2, 2));
    fill.set_color(Sexy::Color(0, 0, 255, 255));
    Sexy::MemoryImage image;
    image.Create(8, 8);
    Sexy::Graphics g(&image);
    // The point given replaces the control's own position: at 30, 30 the fill would miss the 8 by
    // 8 image altogether.
    fill.draw_at(&g, 3, 4);
    EXPECT_EQ(pixel(image, 3, 4), 0xFF0000FFu);
    EXPECT_EQ(pixel(image, 2, 4) >> 24, 0u);
    fill.hide();
    // Green, so that a drawing made while hidden would show over the blue left from before.
    fill.set_color(Sexy::Color(0, 255, 0, 255));
    fill.draw_at(&g, 3, 4);
    EXPECT_EQ(pixel(image, 3, 4), 0xFF0000FFu) << "a hidden control draws nothing";
}

TEST(BasicStatic, MouseTransparencyRemovesAndRestoresTheMouseFlag) {
    StaticFillRect backdrop(nullptr);
    backdrop.set_mouse_transparent(true);
    // The flag moves between two masks: turning transparency on puts it among the flags to remove,
    // and turning it off clears it there and puts it among those to add.
    EXPECT_EQ(backdrop.impl()->mWidgetFlagsMod.mRemoveFlags, Sexy::WIDGETFLAGS_ALLOW_MOUSE);
    EXPECT_EQ(backdrop.impl()->mWidgetFlagsMod.mAddFlags, 0);
    backdrop.set_mouse_transparent(false);
    EXPECT_EQ(backdrop.impl()->mWidgetFlagsMod.mAddFlags, Sexy::WIDGETFLAGS_ALLOW_MOUSE);
    EXPECT_EQ(backdrop.impl()->mWidgetFlagsMod.mRemoveFlags, 0);
}

} // namespace

namespace {

TEST(StaticImage, ShowsTheGivenImageAtItsSizeClippedToTheControl) {
    StaticImage none;
    EXPECT_EQ(none.image(), nullptr);
    EXPECT_EQ(none.image_size().width, 0);
    EXPECT_TRUE(none.is_visually_editable());

    auto picture = boost::make_shared<Sexy::MemoryImage>();
    picture->Create(4, 2);
    std::uint32_t* bits = picture->GetBits();
    for (int i = 0; i < 8; ++i)
        bits[i] = i % 4 == 0 ? 0xFF00FF00u : 0xFFFF0000u; // green left column, red elsewhere
    picture->BitsChanged();

    Control root;
    StaticImage shown(&root);
    shown.set_position({1, 1});
    shown.set_image(picture);
    EXPECT_EQ(shown.dimensions().width, 4);
    EXPECT_EQ(shown.image_size().height, 2);
    shown.set_dimensions({2, 2}); // the image is clipped from its left edge

    Sexy::MemoryImage target;
    target.Create(8, 8);
    Sexy::Graphics g(&target);
    root.draw_at(&g, 0, 0);
    // The control covers columns 1 and 2: column 1 shows the picture's green left edge, column 2
    // is red, and column 3 stays empty although the picture is 4 wide.
    EXPECT_EQ(pixel(target, 1, 1), 0xFF00FF00u);
    EXPECT_EQ(pixel(target, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(pixel(target, 3, 1) >> 24, 0u);

    shown.set_mirror(true);
    EXPECT_TRUE(shown.mirror());
    shown.set_image(static_cast<Sexy::Image*>(nullptr));
    EXPECT_EQ(shown.dimensions().width, 2) << "no image keeps the control's size";
    EXPECT_EQ(shown.image(), nullptr);
}

TEST(ImageSpot, RectangleChangesCallTheirHooks) {
    struct Spot : ImageSpot {
        void on_position_changed() override { ++moved; }
        void on_size_changed() override { ++resized; }
        int moved = 0, resized = 0;
    } spot;
    spot.set_position({0, 0});
    EXPECT_EQ(spot.moved, 1) << "also for the current position";
    spot.set_size({0, 0});
    EXPECT_EQ(spot.resized, 0);
    // Left and right are made equal, so the width is 0 as before and the size hook stays quiet,
    // while the position hook runs again.
    tarvo::math::RectI r;
    r.left = 5;
    r.right = 5;
    spot.set_rect(r);
    EXPECT_EQ(spot.moved, 2);
    EXPECT_EQ(spot.resized, 0);
    spot.hide();
    Sexy::Graphics g;
    spot.draw(&g); // nothing to draw and no image: no crash
}

} // namespace
