// The tooltip with a text and a button below it: its layout numbers, the wrap width, the button
// callback and the system font in place of a missing one; the hover rectangle's text tooltip.
#include "support/TooltipController.h"
#include "support/Tooltip_Text_Button.h"

#include "base/property/PropertyManagerRegistry.h"
#include "platform/sexy/font/SysFont.h"
#include "popcap/PathManager.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StaticText.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextTooltip.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/GridFont.h"

#include <gtest/gtest.h>

#include <boost/weak_ptr.hpp>

#include <filesystem>

namespace tarvo::test {
namespace {

namespace lib = game::lib;
using namespace tarvo::popcap;
using math::Dimensions2;
using math::Point2;

// Every test gets its own data folder, skins and properties. The nodes under menu/tip have a font,
// a frame and a text, while menu/bare has nothing but the button's dimensions.
class TooltipControls : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string data = home.path() + "/Data/";
        std::filesystem::create_directories(data);
        home.write("Data/skin.xml", "<?xml version=\"1.0\"?><menu><tip><text color=\"255;0;0\"/>"
                                    "</tip><bare/></menu>");
        home.write("Data/common_skin.xml",
                   "<?xml version=\"1.0\"?><menu><tip><border left=\"4\" top=\"4\" right=\"4\" "
                   "bottom=\"6\"/><padding left=\"10\" top=\"8\" right=\"12\"/></tip></menu>");
        home.write("Data/en.xml", "<?xml version=\"1.0\"?><menu><tip><text>" +
                                      std::string(40, 'a') + "</text></tip></menu>");
        home.write("Data/properties.xml", "<?xml version=\"1.0\"?><menu/>");
        home.write("Data/properties_en.xml",
                   "<?xml version=\"1.0\"?><menu><tip><button dimensions=\"100; 30\"/></tip>"
                   "<bare><button dimensions=\"50; 20\"/></bare></menu>");
        // Paths left from an earlier test are dropped before the new ones are set, and all of them
        // are in place before the skins are created from them.
        reset_path_manager_for_tests();
        set_data_path(data);
        app.property_registry().add(lang_property_manager_id, data + "properties_en.xml");
        app.property_registry().add(common_property_manager_id, data + "properties.xml");
        set_skin_file_path(data + "skin.xml");
        set_language_xml_path(data + "en.xml");
        set_resources_xml_path(data + "resources.xml");
        set_common_skin_file_path(data + "common_skin.xml");
        // The font is registered only for menu/tip, which is what makes menu/bare fall back to the
        // system font.
        resources.fonts["menu/tip/font"] = &font;
        create_skin(&resources);
        create_common_skin(&resources);
        // A third of this width, 1024 / 3 = 341, is the wrap width the tests count on.
        app.mWidth = 1024;
    }
    // The skins were created with a pointer to resources, so they go first, while that member and
    // the font it points to still exist.
    void TearDown() override {
        destroy_skin();
        destroy_common_skin();
        reset_path_manager_for_tests();
    }

    // Relies on the order of the tooltip's children, the button at 0 and the text at 1. With
    // another order the cast would give null and the reference would be invalid.
    static StaticText& text_of(lib::Tooltip_Text_Button& tip) {
        return *dynamic_cast<StaticText*>(tip.children().at(1));
    }
    static ImageTextPushButton& button_of(lib::Tooltip_Text_Button& tip) {
        return *dynamic_cast<ImageTextPushButton*>(tip.children().at(0));
    }

    TempHome home;
    apptest::TestApp app;
    FakeSkinResources resources;
    GridFont font;
};

TEST_F(TooltipControls, TextWrapsAtAThirdOfTheWindowAndTheButtonSitsBelow) {
    lib::Tooltip_Text_Button tip("menu/tip");
    StaticText& text = text_of(tip);
    // 341 pixels hold 34 characters of 10: the 40 wrap after 34.
    EXPECT_EQ(text.spot().line_count(), 2);
    // The width is that of the longest line, 34 * 10 = 340, not the 341 allowed.
    EXPECT_EQ(text.dimensions().width, 340);
    EXPECT_EQ(text.dimensions().height, 26);
    EXPECT_EQ(text.position(), Point2<int>(10, 8));
    EXPECT_EQ(text.spot().color(), Sexy::Color(255, 0, 0));
    // The frame's paddings 10, 8, 12 and the bottom's border 6.
    EXPECT_EQ(tip.content(), &text);
    EXPECT_EQ(tip.dimensions().width, 340 + 10 + 12);
    // From top to bottom: padding 8, two lines of text 26, a gap of 6, the button's 30 and the
    // border's 6, together 76.
    EXPECT_EQ(tip.dimensions().height, 8 + 26 + 6 + 30 + 6);
    // The button is centred in the whole frame of 362, not between the paddings: (362 - 100) / 2 =
    // 131. Its top is at 40, after the padding, the text and the gap.
    EXPECT_EQ(button_of(tip).position(), Point2<int>((362 - 100) / 2, 8 + 26 + 6));
    // The button's middle in the window follows the frame's place.
    tip.set_position({100, 50});
    // Half the button's size is added to its corner, so the middle is (281, 105).
    EXPECT_EQ(tip.button_middle(), Point2<int>(100 + (362 - 100) / 2 + 50, 50 + 8 + 26 + 6 + 15));

    // At 200 pixels a line holds 20 characters, so the 40 still make two lines, now both full.
    tip.set_width(200);
    EXPECT_EQ(text.dimensions().width, 200);
    EXPECT_EQ(text.spot().line_count(), 2);

    // A button wider than the text decides the width.
    tip.set_text(L"ab");
    // The text is only 20 pixels wide now, so the button's 100 plus the paddings gives 122.
    EXPECT_EQ(tip.dimensions().width, 100 + 10 + 12);
    EXPECT_EQ(tip.dimensions().height, 8 + 12 + 6 + 30 + 6);
    // Both coordinates follow the new text: (122 - 100) / 2 = 11, and 8 + 12 + 6 = 26 below a
    // single line.
    EXPECT_EQ(button_of(tip).position(), Point2<int>(11, 26));
}

TEST_F(TooltipControls, ButtonCallsTheCallbackOnceSet) {
    lib::Tooltip_Text_Button tip("menu/tip");
    button_of(tip).set_selected(true); // no callback yet: nothing happens
    int calls = 0;
    tip.set_on_button([&] { ++calls; });
    // The button is still selected from the first call, so it is released here to make the next
    // selection a change.
    button_of(tip).set_selected(false);
    button_of(tip).set_selected(true);
    // One call in all: neither the release nor the selection made before the callback was set
    // reaches it.
    EXPECT_EQ(calls, 1);
}

TEST_F(TooltipControls, MissingFontGivesTheSystemFont) {
    lib::Tooltip_Text_Button tip("menu/bare");
    StaticText& text = text_of(tip);
    EXPECT_NE(dynamic_cast<Sexy::SysFont*>(text.spot().font()), nullptr);
    tip.set_text(L"Hello");
    // The system font's measures vary, so only a positive size is expected.
    EXPECT_GT(text.dimensions().width, 0);
    EXPECT_GT(text.dimensions().height, 0);
    // This node has no paddings, so the frame is exactly as wide as the text or the 50-pixel
    // button, whichever is wider.
    EXPECT_EQ(tip.dimensions().width, std::max(text.dimensions().width, 50));
}

TEST_F(TooltipControls, HoverRectangleShowsItsTextTooltip) {
    // Declared outside the block because the controller keeps to this parent: the panel must
    // outlive it, and its children are looked at once the controller is gone.
    Control panel;
    // A weak pointer does not keep the tooltip alive, so it can tell whether anyone else still
    // does.
    boost::weak_ptr<Tooltip> shown;
    {
        lib::TooltipController controller(&panel, "menu/tip", L"Hello");
        EXPECT_EQ(controller.parent(), &panel);
        const auto text = boost::dynamic_pointer_cast<TextTooltip>(controller.tooltip());
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), L"Hello");
        EXPECT_EQ(text->padding_left(), 10) << "the frame of the skin path";
        EXPECT_EQ(text->text_control().spot().font(), &font);
        shown = text;
        // The rectangle is given by its edges, not by a size: 110 - 10 = 100 wide and 70 - 20 = 50
        // high.
        controller.set_rect({10, 20, 110, 70});
        EXPECT_EQ(controller.position(), Point2<int>(10, 20));
        EXPECT_EQ(controller.dimensions().width, 100);
        EXPECT_EQ(controller.dimensions().height, 50);
    }
    // The shared pointer "text" ended with the block too, so an owner that remained would be
    // outside this test's own variables.
    EXPECT_TRUE(shown.expired()) << "the controller releases its tooltip";
    EXPECT_TRUE(panel.children().empty());
}

} // namespace
} // namespace tarvo::test
