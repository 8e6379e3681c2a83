// The application's widget manager: made with the application, updated by its updates and
// drawn by its frame.
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"

#include <gtest/gtest.h>

namespace {

class Counting : public Sexy::Widget {
public:
    // Counts its calls and fills the whole widget in local coordinates, so the place of the red
    // pixels shows whether the manager translated to the widget's position.
    void Draw(Sexy::Graphics* g) override {
        ++draws;
        g->SetColor(Sexy::Color(255, 0, 0));
        g->FillRect(0, 0, mWidth, mHeight);
    }
    int draws = 0;
};

TEST(AppWidgets, UpdatesAndFramesReachTheWidgets) {
    Sexy::SexyAppBase app;
    ASSERT_NE(app.mWidgetManager, nullptr);
    EXPECT_EQ(app.mWidgetManager->mApp, &app);
    Sexy::MemoryImage screen;
    screen.Create(8, 8);
    Sexy::Graphics g(&screen);
    EXPECT_FALSE(app.DrawFrame(g)) << "nothing to draw";

    Counting widget;
    widget.Resize(2, 2, 3, 3);
    app.mWidgetManager->AddWidget(&widget);
    EXPECT_TRUE(app.UpdateApp());
    EXPECT_EQ(widget.mUpdateCnt, 1);
    EXPECT_TRUE(app.DrawFrame(g));
    EXPECT_EQ(widget.draws, 1);
    // The widget covers columns and rows 2 to 4, so (3, 3), index 27, is red while (0, 0) stays
    // clear.
    EXPECT_EQ(screen.GetBits()[3 * 8 + 3], 0xFFFF0000u);
    EXPECT_EQ(screen.GetBits()[0], 0u);
    // The widget is declared after app and so destroyed before it; it has to leave the manager
    // first.
    app.mWidgetManager->RemoveWidget(&widget);
}

} // namespace
