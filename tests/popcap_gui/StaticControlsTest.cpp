// Static controls: the filled rectangle and its drawing beyond the widget's bounds, and mouse
// transparency.
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/gui/StaticFillRect.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo::popcap;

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
    fill.impl()->mDirty = false;
    fill.set_color(Sexy::Color(255, 0, 0, 255));
    EXPECT_TRUE(fill.impl()->mDirty);

    Sexy::MemoryImage image;
    image.Create(40, 40);
    Sexy::Graphics g(&image);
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
    fill.draw_at(&g, 3, 4);
    EXPECT_EQ(pixel(image, 3, 4), 0xFF0000FFu);
    EXPECT_EQ(pixel(image, 2, 4) >> 24, 0u);
    fill.hide();
    fill.set_color(Sexy::Color(0, 255, 0, 255));
    fill.draw_at(&g, 3, 4);
    EXPECT_EQ(pixel(image, 3, 4), 0xFF0000FFu) << "a hidden control draws nothing";
}

TEST(BasicStatic, MouseTransparencyRemovesAndRestoresTheMouseFlag) {
    StaticFillRect backdrop(nullptr);
    backdrop.set_mouse_transparent(true);
    EXPECT_EQ(backdrop.impl()->mWidgetFlagsMod.mRemoveFlags, Sexy::WIDGETFLAGS_ALLOW_MOUSE);
    EXPECT_EQ(backdrop.impl()->mWidgetFlagsMod.mAddFlags, 0);
    backdrop.set_mouse_transparent(false);
    EXPECT_EQ(backdrop.impl()->mWidgetFlagsMod.mAddFlags, Sexy::WIDGETFLAGS_ALLOW_MOUSE);
    EXPECT_EQ(backdrop.impl()->mWidgetFlagsMod.mRemoveFlags, 0);
}

} // namespace
