// The root control of a screen: laid out from its skin node, sized by its background when the
// node gives no size, the background drawn stretched to the control, and centring.
#include "popcap/ScreenControl.h"
#include "base/property/PropertyManagerRegistry.h"
#include "platform/ddraw/DisplayApp.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/BasicScreen.h"
#include "popcap/Skin.h"
#include "popcap/SkinResources.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempFolder.h"

#include "tests/support/FakeSkinResources.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace tarvo::popcap;

using FakeResources = tarvo::test::FakeSkinResources;

// Counts the draw calls and records the mouse moves that reach the screen through its root
// control.
class HookScreen : public BasicScreen {
public:
    using BasicScreen::BasicScreen;
    void on_screen_control_draw(Sexy::Graphics*) override { ++draws; }
    void on_mouse_move(int x, int y) override { moves.push_back({x, y}); }
    int draws = 0;
    std::vector<tarvo::math::Point2<int>> moves;
};

// Installs the property managers, the skin and the common skin over files in a temporary folder.
// These are global, so a screen needs only the path of its node to be laid out.
class ScreenControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("common.xml", "<ui/>");
        // Only ui/small gets an inactive drawer. The paths of pic and intro have no extension, and
        // their files are left for the test that needs them to write.
        dir.write("common_skin.xml", "<ui><small><InactiveScreenDrawer>"
                                     "<BlackAndWhite enabled=\"true\"/>"
                                     "</InactiveScreenDrawer></small>"
                                     "<pic><backgroundA3D-image path=\"" +
                                         dir / "pic" +
                                         "\"/></pic>"
                                         "<intro><backgroundA3D-image path=\"" +
                                         dir / "intro" + "\"/></intro></ui>");
        // The three cases of layout: ui/small has a real size, ui/bare asks for its background's
        // size with 0 by 0, and ui/none, used by the tests, has no node.
        dir.write("lang.xml", "<ui>"
                              "<small position=\"5; 6\" dimensions=\"20; 10\"/>"
                              "<bare dimensions=\"0; 0\"/>"
                              "</ui>");
        dir.write("skin.xml", "<ui/>");
        registry.add(common_property_manager_id, dir / "common.xml");
        registry.add(lang_property_manager_id, dir / "lang.xml");
        registry.make_read_only();
        set_property_managers(&registry);
        set_skin_file_path(dir / "skin.xml");
        set_language_xml_path(std::string());
        set_resources_xml_path(dir / "none.xml");
        // Left half red, right half blue, so a stretched draw shows where each half went.
        background = tarvo::test::make_image(40, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x)
                background->GetBits()[y * 40 + x] = x < 20 ? 0xFFFF0000u : 0xFF0000FFu;
        // The pixels were written straight into the buffer, so the image has to be told that its
        // content changed.
        background->BitsChanged();
        // The key is the node's path with "/background" added. The map gets a plain pointer, and
        // the fixture's unique_ptr stays the owner.
        resources.images["ui/small/background"] = background.get();
        resources.images["ui/bare/background"] = background.get();
        // The managers, the file paths and the images are set before the skin is created from
        // them. The common skin follows in the same way, its path first.
        create_skin(&resources);
        set_common_skin_file_path(dir / "common_skin.xml");
        create_common_skin(&resources);
    }
    // Undoes SetUp in reverse: the skins go while the managers and images they were built over
    // still exist. The screen size is global too and would carry over from the centring test.
    void TearDown() override {
        destroy_common_skin();
        destroy_skin();
        set_property_managers(nullptr);
        set_screen_size(0, 0);
    }
    // Gives null if the screen's control is of another type.
    static ScreenControl* root(BasicScreen& screen) {
        return dynamic_cast<ScreenControl*>(screen.control());
    }

    tarvo::test::TempFolder dir;
    PropertyManagerRegistry registry;
    FakeResources resources;
    std::unique_ptr<Sexy::MemoryImage> background;
};

TEST_F(ScreenControlTest, LaidOutFromTheSkinOrSizedByTheBackground) {
    // No screen system is needed for the layout, so null is passed.
    HookScreen small(nullptr, "ui/small");
    ASSERT_TRUE(root(small));
    EXPECT_EQ(root(small)->position(), tarvo::math::Point2<int>(5, 6));
    EXPECT_EQ(root(small)->dimensions().width, 20);
    EXPECT_EQ(root(small)->dimensions().height, 10);
    EXPECT_EQ(root(small)->background_image(), background.get());

    // A size of 0 by 0 is the background's.
    HookScreen bare(nullptr, "ui/bare");
    EXPECT_EQ(root(bare)->dimensions().width, 40);
    EXPECT_EQ(root(bare)->dimensions().height, 30);

    HookScreen none(nullptr, "ui/none");
    EXPECT_EQ(root(none)->background_image(), nullptr);
    // A node without "dimensions" takes the layout's default size, which is not 0 by 0.
    EXPECT_EQ(root(none)->dimensions().width, 50);
}

TEST_F(ScreenControlTest, BackgroundIsStretchedToTheControlThenTheScreenDraws) {
    HookScreen small(nullptr, "ui/small");
    auto target = tarvo::test::make_image(40, 30);
    Sexy::Graphics g(target.get());
    root(small)->on_draw(&g);
    EXPECT_EQ(small.draws, 1);
    // The background, 40 wide, is squeezed into 20 columns: red fills 0 to 9 and blue starts at
    // 10. Row 5 would be empty if the control's position (5, 6) were added, so on_draw paints from
    // the origin of the graphics it gets.
    EXPECT_EQ(target->GetBits()[5 * 40 + 9], 0xFFFF0000u);
    EXPECT_EQ(target->GetBits()[5 * 40 + 10], 0xFF0000FFu) << "the blue half starts mid-way";
    EXPECT_EQ(target->GetBits()[5 * 40 + 25], 0u) << "nothing beyond the control";

    // A screen's own background replaces the skin's; without one only the hook runs.
    root(small)->set_background_image(nullptr);
    auto clean = tarvo::test::make_image(40, 30);
    Sexy::Graphics g2(clean.get());
    root(small)->on_draw(&g2);
    EXPECT_EQ(small.draws, 2);
    EXPECT_EQ(clean->GetBits()[5 * 40 + 5], 0u);
}

TEST_F(ScreenControlTest, ACoveredScreenLeavesItsDrawingToTheInactiveDrawer) {
    HookScreen small(nullptr, "ui/small");
    ScreenControl* control = root(small);
    ASSERT_FALSE(small.is_active());
    // The update has to come first. The test before this one draws the same inactive screen
    // without an update and gets the background, so the drawer takes over only after one.
    control->on_update(0.1f);
    auto target = tarvo::test::make_image(40, 30);
    Sexy::Graphics g(target.get());
    control->on_draw(&g);
    // With the drawer in charge, the control neither draws its background nor calls the screen's
    // hook.
    EXPECT_EQ(small.draws, 0);
    EXPECT_EQ(target->GetBits()[5 * 40 + 5], 0u);

    // From here the control draws by itself again, with no further update and with the screen
    // still inactive.
    control->hide_inactive_drawer();
    control->on_draw(&g);
    EXPECT_EQ(small.draws, 1) << "a drawer not wanted leaves the background to the control";

    // A skin without a drawer: asked once, then the control draws as usual.
    HookScreen bare(nullptr, "ui/bare");
    root(bare)->on_update(0.1f);
    root(bare)->on_draw(&g);
    EXPECT_EQ(bare.draws, 1);
}

// The application of these draws: its wireframe switch is the framework's debug mode.
struct WireframeApp : Sexy::SexyAppBase, Sexy::DisplayApp {
    bool wireframe() const override { return on; }
    bool on = false;
};

TEST_F(ScreenControlTest, CommonSkinImageComesFirstAndAnAnimationIsLeftUndrawn) {
    WireframeApp app;
    ImageLib::Image picture(6, 4);
    // The file is written after SetUp created the skins, so the picture is looked up when a screen
    // needs it and not when the skin is read.
    ASSERT_TRUE(ImageLib::WritePNGImage(dir / "pic.png", &picture));
    // No file "intro": the animation beside it wins over any image of that name.
    dir.write("intro.a3d", "");
    // A picture of the same name lies beside the animation, so the null background below shows
    // that the animation was preferred, not that nothing was found. The animation file can be
    // empty: its presence is enough.
    ASSERT_TRUE(ImageLib::WritePNGImage(dir / "intro.png", &picture));
    // The resource is 40 wide and the picture 6, so the width tells which source was used.
    resources.images["ui/pic/background"] = background.get();

    HookScreen pic(nullptr, "ui/pic");
    ASSERT_NE(root(pic)->background_image(), nullptr);
    EXPECT_EQ(root(pic)->background_image()->GetWidth(), 6) << "not the resource";
    HookScreen intro(nullptr, "ui/intro");
    EXPECT_EQ(root(intro)->background_image(), nullptr);

    // Wireframe: the control's rectangle in grey, then the background over it.
    root(intro)->set_dimensions({4, 3});
    auto target = tarvo::test::make_image(10, 10);
    Sexy::Graphics g(target.get());
    app.on = true;
    root(intro)->on_draw(&g);
    // Pixel (1, 1) lies inside the 4 by 3 control and is grey, 0x64 = 100 in each channel, as
    // intro has no background to cover it. Pixel (5, 5) lies outside.
    EXPECT_EQ(target->GetBits()[1 * 10 + 1], 0xFF646464u);
    EXPECT_EQ(target->GetBits()[5 * 10 + 5], 0u);
    EXPECT_EQ(intro.draws, 1);
}

TEST_F(ScreenControlTest, CentringHalvesEachSizeOnItsOwnAndMouseMovesReachTheScreen) {
    set_screen_size(1024, 768);
    HookScreen none(nullptr, "ui/none");
    ScreenControl* control = root(none);
    control->set_dimensions({301, 201});
    control->set_centered(false);
    EXPECT_EQ(control->position(), tarvo::math::Point2<int>(0, 0));
    control->set_centered(true);
    // Each half is cut to a whole number before subtracting: 512 - 150 = 362 and 384 - 100 = 284.
    // Halving the differences, 723 and 567, would give 361 and 283.
    EXPECT_EQ(control->position(), tarvo::math::Point2<int>(362, 284));

    // The control stands at (362, 284) by now, yet the screen gets the coordinates as they came:
    // no position is added or taken off.
    control->on_mouse_move(7, 8);
    ASSERT_EQ(none.moves.size(), 1u);
    EXPECT_EQ(none.moves[0], tarvo::math::Point2<int>(7, 8));
}

} // namespace
