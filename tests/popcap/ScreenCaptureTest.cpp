// Screen capture only into an image of the screen's size; a screen's controls drawn into an
// image of their own even while hidden; the path and fitting utilities beside them.
#include "popcap/ScreenCapture.h"

#include "base/error/Exception.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/Control.h"
#include "popcap/ScreenSystem.h"
#include "tests/support/FillControl.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace tarvo;
using namespace tarvo::popcap;

using tarvo::test::Fill;

// Sets up a 64 by 48 application and one screen whose root is covered by a single fill, so a
// correct picture has the same colour in each pixel.
class ScreenCaptureTest : public ::testing::Test {
protected:
    ScreenCaptureTest() {
        app.mWidth = 64;
        app.mHeight = 48;
        screen.control()->set_dimensions({64, 48});
        fill.set_dimensions({64, 48});
    }
    // The order matters: each later member is built with a pointer to an earlier one, and
    // destruction in reverse keeps those pointers valid to the end.
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    ScreenSystem system{&widgets, &app};
    BasicScreen screen{&system, "menu/main"};
    Fill fill{screen.control(), Sexy::Color(10, 20, 30)};
};

TEST_F(ScreenCaptureTest, AWronglySizedTargetIsRefused) {
    // One pixel too narrow, too low and too wide: a larger target is refused like a smaller one,
    // so the size must match exactly.
    for (auto size : {std::make_pair(63, 48), std::make_pair(64, 47), std::make_pair(65, 48)}) {
        auto target = test::filled_image(size.first, size.second, 0x12345678);
        try {
            capture_screen(target.get(), &widgets);
            ADD_FAILURE() << size.first << " x " << size.second;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(),
                         "Attempt to capture the screen in the invalid size of the image");
        }
        // The pattern survives, so the size is checked before anything is drawn.
        EXPECT_EQ(target->GetBits()[0], 0x12345678u) << "untouched";
    }
}

TEST_F(ScreenCaptureTest, TheRightSizeIsFilledWithTheWidgetsIn3D) {
    app.mIs3D = true;
    system.push_screen(&screen);
    system.calculate(0.032f);
    auto target = test::filled_image(64, 48, 0);
    capture_screen(target.get(), &widgets);
    // Index 64 * 48 - 1 = 3071 is the bottom right pixel. The fill (10, 20, 30) is 0A, 14, 1E in
    // hex, under a full alpha of FF.
    EXPECT_EQ(target->GetBits()[64 * 48 - 1], 0xFF0A141Eu);
}

TEST_F(ScreenCaptureTest, AHiddenScreenIsDrawnAllTheSameAndStaysHidden) {
    // If the position were applied, the fill would start at (5, 7) and leave the first pixel
    // empty.
    screen.control()->set_position({5, 7});
    screen.control()->hide();
    // The caller owns the new image, which takes the size of the screen's control.
    std::unique_ptr<Sexy::MemoryImage> image(create_screen_image(&screen));
    ASSERT_EQ(image->GetWidth(), 64);
    EXPECT_EQ(image->GetBits()[0], 0xFF0A141Eu) << "drawn at (0, 0) whatever its position";
    EXPECT_EQ(image->GetBits()[64 * 48 - 1], 0xFF0A141Eu);
    EXPECT_FALSE(screen.control()->is_visible());
}

TEST(FitCentered, ScalesIntoTheTargetAndCentres) {
    math::Dimensions2<int> size(400, 100);
    // The scale is the smaller of 200 / 400 and 200 / 100, so 0.5. The size is changed in place to
    // 200 by 50, and (200 - 50) / 2 = 75 is left above it.
    const math::Point2<int> at = fit_centered({200, 200}, size);
    EXPECT_EQ(size.width, 200);
    EXPECT_EQ(size.height, 50);
    EXPECT_EQ(at, (math::Point2<int>(0, 75)));
    math::Dimensions2<int> empty(0, 10);
    // An empty size is centred without scaling: (200 - 0) / 2 = 100 and (200 - 10) / 2 = 95.
    EXPECT_EQ(fit_centered({200, 200}, empty), (math::Point2<int>(100, 95)))
        << "no proportions, no division by zero";
    EXPECT_EQ(empty.width, 0);
}

TEST(SmallUtilities, StepsAlphaAndClamp) {
    EXPECT_EQ(random_step_between(1, 1), 1);
    for (int i = 0; i < 50; ++i) {
        // The values are whole hundredths, so v * 100 must equal its own nearest integer.
        const float v = random_step_between(0, 1);
        EXPECT_FLOAT_EQ(v * 100, float(int(v * 100 + 0.5f)));
    }
    // An alpha above 1 is held at 255, and one half gives 128, not 127.
    EXPECT_EQ(white_with_alpha(2).GetAlpha(), 255);
    EXPECT_EQ(white_with_alpha(0.5f).GetAlpha(), 128);
    float v = 5;
    clamp(v, 0, 1);
    EXPECT_EQ(v, 1);
}

} // namespace
