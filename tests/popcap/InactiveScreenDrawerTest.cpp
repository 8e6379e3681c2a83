// A screen covered by modal dialogs only turns grey behind them: a snapshot of its controls in
// grey fades in over alpha_inc_time seconds and goes as soon as it is no longer covered so.
// The composed screen under a dialog is written to inactive_screen.png in the build folder.
#include "popcap/InactiveScreenDrawer.h"

#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/Control.h"
#include "popcap/ScreenCapture.h"
#include "popcap/ScreenSystem.h"
#include "popcap/Skin.h"
#include "tests/support/FillControl.h"
#include "tests/support/Paths.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace tarvo::popcap;

using tarvo::test::Fill;

// A menu of 160 x 120, its left half orange and its right half blue, with a white dialog of 80 x
// 40 ready to go on top. After each push or pop the tests run calculate() before they update the
// drawer.
class InactiveScreenDrawerTest : public ::testing::Test {
protected:
    InactiveScreenDrawerTest() {
        app.mWidth = W;
        app.mHeight = H;
        // Modal roots centre themselves on the logical screen.
        set_screen_size(W, H);
        menu.control()->set_dimensions({W, H});
        orange.set_dimensions({W / 2, H});
        blue.set_position({W / 2, 0});
        blue.set_dimensions({W / 2, H});
        dialog.control()->set_dimensions({80, 40});
        white.set_dimensions({80, 40});
        other.control()->set_dimensions({W, H});
        skin["menu/main/InactiveScreenDrawer/BlackAndWhite"] = {{"enabled", "true"},
                                                                {"alpha_inc_time", "0.5"}};
        system.push_screen(&menu);
        system.calculate(0.032f);
    }
    // The logical screen size is global, so it is put back for the tests that follow.
    ~InactiveScreenDrawerTest() override { set_screen_size(0, 0); }
    // The returned function reads the skin map at the time of the call, so a test that changes the
    // skin must do so before make(). A missing node and a missing attribute both give none.
    SkinAttributeLookup lookup() {
        return [this](const std::string& node,
                      const std::string& name) -> boost::optional<std::string> {
            auto n = skin.find(node);
            if (n == skin.end() || !n->second.count(name))
                return boost::none;
            return n->second.at(name);
        };
    }
    // The fixture keeps the drawer alive, so the raw pointer returned here stays valid for the
    // test. The cast gives null if there is no drawer or if it is of another class.
    InactiveScreenDrawer_BlackAndWhite* make() {
        drawer = create_inactive_screen_drawer(&menu, lookup());
        return dynamic_cast<InactiveScreenDrawer_BlackAndWhite*>(drawer.get());
    }
    // Composes the whole screen anew for each call, so the pixel reflects the drawer's state at
    // that moment.
    std::uint32_t shown_at(int x, int y) {
        auto image = screen_image(&widgets);
        return image->GetBits()[x + y * W];
    }

    static constexpr int W = 160, H = 120;
    std::map<std::string, std::map<std::string, std::string>> skin;
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    ScreenSystem system{&widgets, &app};
    BasicScreen menu{&system, "menu/main"};
    Fill orange{menu.control(), Sexy::Color(200, 100, 30)};
    Fill blue{menu.control(), Sexy::Color(0, 0, 255)};
    BasicScreen dialog{&system, "menu/dialog"};
    Fill white{dialog.control(), Sexy::Color(255, 255, 255)};
    BasicScreen other{&system, "menu/other"};
    // Declared last and so destroyed first, while the menu it belongs to still exists.
    boost::shared_ptr<InactiveScreenDrawer> drawer;
};

// The three channels count equally: (200 + 100 + 30) / 3 = 110, or 0x6E, and pure blue gives 255 /
// 3 = 85, or 0x55. Alpha 0x80 stays as it was, and the change count must rise because the pixels
// were altered.
TEST(ConvertToGrey, EqualWeightsAndAlphaKept) {
    auto image = tarvo::test::make_image(2, 1, {0x80C8641E, 0xFF0000FF});
    const int changes = image->GetBitsChangedCount();
    convert_to_grey(image.get());
    EXPECT_EQ(image->GetBits()[0], 0x806E6E6Eu) << "(200, 100, 30) gives 110";
    EXPECT_EQ(image->GetBits()[1], 0xFF555555u);
    EXPECT_GT(image->GetBitsChangedCount(), changes);
}

// A skin without the node and one with enabled set to false must both give no drawer.
TEST_F(InactiveScreenDrawerTest, WithoutTheSkinSwitchThereIsNoDrawer) {
    skin.clear();
    EXPECT_FALSE(create_inactive_screen_drawer(&menu, lookup()));
    skin["menu/main/InactiveScreenDrawer/BlackAndWhite"] = {{"enabled", "false"}};
    EXPECT_FALSE(create_inactive_screen_drawer(&menu, lookup()));
}

TEST_F(InactiveScreenDrawerTest, UnderAModalDialogTheScreenTurnsGrey) {
    InactiveScreenDrawer_BlackAndWhite* d = make();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->parent(), menu.control());
    d->on_update(0.1f);
    EXPECT_FALSE(d->snapshot()) << "not covered";
    EXPECT_EQ(shown_at(10, 10), 0xFFC8641Eu);

    system.push_modal_screen(&dialog);
    system.calculate(0.032f);
    d->on_update(0.25f);
    ASSERT_TRUE(d->snapshot());
    EXPECT_FLOAT_EQ(d->alpha(), 127.5f) << "half of alpha_inc_time 0.5";
    // The two steps of 0.25 s add up to the whole fade time, so alpha reaches 255 here.
    d->on_update(0.25f);
    EXPECT_FLOAT_EQ(d->alpha(), 255);
    // The dialog is centred and covers x 40 to 119 and y 40 to 79, so both sampled points lie
    // outside it and show the menu itself.
    EXPECT_EQ(shown_at(10, 10), 0xFF6E6E6Eu) << "the orange half in grey";
    EXPECT_EQ(shown_at(W - 5, 5), 0xFF555555u) << "the blue half in grey";
    d->on_update(10);
    EXPECT_FLOAT_EQ(d->alpha(), 255) << "a long step stops at full";

    const std::string path = tarvo::test::output_path("inactive_screen.png");
    auto composed = screen_image(&widgets);
    ImageLib::Image png(W, H, composed->GetBits());
    EXPECT_TRUE(ImageLib::WritePNGImage(path, &png)) << ImageLib::GetLastError();
    std::printf("inactive screen written to %s\n", path.c_str());
    const std::uint32_t centre = composed->GetBits()[W / 2 + (H / 2) * W];
    EXPECT_EQ(centre, 0xFFFFFFFFu) << "the dialog stays in colour";

    // A second dialog keeps the snapshot and its alpha.
    const Sexy::MemoryImage* first = d->snapshot().get();
    BasicScreen second(&system, "menu/second");
    second.control()->set_dimensions({20, 20});
    system.push_modal_screen(&second);
    system.calculate(0.032f);
    d->on_update(0.1f);
    EXPECT_EQ(d->snapshot().get(), first);
    EXPECT_FLOAT_EQ(d->alpha(), 255);
    // Two pops take off the second dialog and then the first, which leaves the menu uncovered. The
    // second one is a local of this test and is off the stack before it is destroyed.
    system.pop_screen();
    system.pop_screen();
    system.calculate(0.032f);
    d->on_update(0.1f);
    EXPECT_FALSE(d->snapshot()) << "dropped at once when the dialogs go";
    EXPECT_EQ(shown_at(10, 10), 0xFFC8641Eu);
}

// The menu is covered by a modal dialog here too, but the normal screen on top means that it is no
// longer covered by dialogs only.
TEST_F(InactiveScreenDrawerTest, ANormalScreenAboveTheDialogShowsNoSnapshot) {
    InactiveScreenDrawer_BlackAndWhite* d = make();
    system.push_modal_screen(&dialog);
    system.push_screen(&other);
    system.calculate(0.032f);
    d->on_update(0.1f);
    EXPECT_FALSE(d->snapshot());
}

TEST_F(InactiveScreenDrawerTest, AZeroFadeTimeShowsTheSnapshotAtOnce) {
    // The fade time has to be changed before make(), which hands the lookup to the new drawer.
    // With 0 there is nothing to divide by, so even a step of 0.01 s must give full alpha.
    skin["menu/main/InactiveScreenDrawer/BlackAndWhite"]["alpha_inc_time"] = "0";
    InactiveScreenDrawer_BlackAndWhite* d = make();
    system.push_modal_screen(&dialog);
    system.calculate(0.032f);
    d->on_update(0.01f);
    EXPECT_FLOAT_EQ(d->alpha(), 255);
}

} // namespace
