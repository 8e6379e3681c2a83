// Controls reading their skin nodes: alignment, a button's input mask and sound template, and a
// static image named by its node.
#include "base/property/PropertyManagerRegistry.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/SkinResources.h"
#include "popcap/gui/BasicButton.h"
#include "popcap/gui/StaticImage.h"
#include "popcap/gui/StaticText.h"
#include "popcap/gui/TextSpot.h"
#include "tests/support/TempFolder.h"

#include "tests/support/FakeSkinResources.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace tarvo::popcap;
using tarvo::math::Point2;

using FakeResources = tarvo::test::FakeSkinResources;

class SkinControlsTest : public ::testing::Test {
protected:
    // The order counts: the registry is filled, locked and published, and the paths are set,
    // before create_skin runs at the end. No file is written for none.xml, and lang.xml holds the
    // label's size while skin.xml holds its colour and font.
    void SetUp() override {
        dir.write("common.xml", "<ui/>");
        dir.write("lang.xml", "<ui><label dimensions=\"80; 20\"/></ui>");
        dir.write("skin.xml", "<ui>"
                              "<title align=\"center\" position=\"300; 100\"/>"
                              "<right align=\"right\" position=\"300; 100\"/>"
                              "<odd align=\"top\" position=\"300; 100\"/>"
                              "<bare position=\"300; 100\"/>"
                              "<ok><sound path=\"Sounds/ok_%state%\"/></ok>"
                              "<label color=\"255;0;0\">"
                              "<font id=\"missing\"/></label>"
                              "</ui>");
        registry.add(common_property_manager_id, dir / "common.xml");
        registry.add(lang_property_manager_id, dir / "lang.xml");
        registry.make_read_only();
        set_property_managers(&registry);
        set_skin_file_path(dir / "skin.xml");
        set_language_xml_path(std::string());
        set_resources_xml_path(dir / "none.xml");
        mask.Create(2, 1);
        // Pixel 0 is opaque and pixel 1 fully transparent; the button's hit test must read them as
        // inside and outside.
        mask.GetBits()[0] = 0xFF000000u;
        mask.GetBits()[1] = 0;
        mask.BitsChanged();
        resources.images["ui/ok/input_mask"] = &mask;
        resources.images["ui/logo"] = &mask;
        create_skin(&resources);
    }
    // The skin goes first, while the registry, the resources and the mask it was made with still
    // exist as members.
    void TearDown() override {
        destroy_skin();
        set_property_managers(nullptr);
    }

    tarvo::test::TempFolder dir;
    PropertyManagerRegistry registry;
    FakeResources resources;
    Sexy::MemoryImage mask;
};

TEST_F(SkinControlsTest, AlignmentShiftsTheSkinPositionByTheWidth) {
    // The width of 101 is halved to 50, so centring gives 300 - 50 = 250, and right alignment
    // gives 300 - 101 = 199. An unknown align value leaves the position as read; without an align
    // attribute the node's position is not taken and the control stays at 0, 0.
    const struct {
        const char* node;
        Point2<int> want;
    } cases[] = {{"ui/title", {250, 100}},
                 {"ui/right", {199, 100}},
                 {"ui/odd", {300, 100}},
                 {"ui/bare", {0, 0}}};
    for (const auto& c : cases) {
        Control control;
        control.set_dimensions({101, 10});
        control.apply_align(c.node);
        EXPECT_EQ(control.position(), c.want) << c.node;
    }
}

TEST_F(SkinControlsTest, ButtonTakesItsMaskAndSoundFromTheNode) {
    Control root;
    root.set_dimensions({100, 100});
    BasicButton ok(&root, "ui/ok");
    ok.set_dimensions({2, 1});
    std::vector<std::string> played;
    ok.set_sound_player([&](const std::string& s) { played.push_back(s); });
    EXPECT_TRUE(ok.impl()->mDoFinger) << "the framework shows the hand over the whole widget";
    EXPECT_TRUE(ok.hit_test({0, 0}));
    EXPECT_FALSE(ok.hit_test({1, 0}));
    // Selecting plays the node's sound with %state% replaced by "selected". The check looks for a
    // part of the name, so text before or after it does not matter.
    ok.set_selected(true);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(played[0].find("Sounds/ok_selected"), std::string::npos) << played[0];
}

TEST_F(SkinControlsTest, StaticImageFallsBackToTheResourceOfItsNode) {
    StaticImage logo("ui/logo");
    EXPECT_EQ(logo.image(), &mask);
    EXPECT_EQ(logo.path(), "ui/logo");
    // The cast picks the overload for a plain image pointer. Clearing the image leaves the path
    // alone, so setting the same path again is no change and loads nothing.
    logo.set_image(static_cast<Sexy::Image*>(nullptr));
    logo.set_path("ui/logo");
    EXPECT_EQ(logo.image(), nullptr) << "the same path does not load again";
    logo.set_path("ui/none");
    EXPECT_EQ(logo.image(), nullptr);
}

TEST_F(SkinControlsTest, StaticTextTakesSizeAndColourAndSurvivesAMissingFont) {
    // The layout holder has registered the node's size before the skin is asked for it, so
    // the size comes from the property node.
    StaticText label("ui/label");
    EXPECT_EQ(label.dimensions().width, 80);
    EXPECT_EQ(label.spot().size().height, 20);
    // Three numbers in the node give an opaque colour. The font id "missing" matches no resource,
    // and the text is then built with a null font instead of failing.
    EXPECT_EQ(label.spot().color(), Sexy::Color(255, 0, 0, 255));
    EXPECT_EQ(label.spot().font(), nullptr);
}

} // namespace
