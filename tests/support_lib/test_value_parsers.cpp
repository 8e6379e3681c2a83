// Settings parsers: pairs, triples, colours, enum names and cursor names, with the soft checks
// they write on bad or missing text; text styles from a skin and their use on a text spot.
#include "support/ValueParsers.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/gui/TextSpot.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/GridFont.h"
#include "tests/support/LogFixture.h"
#include "tests/support/TestSkin.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

namespace lib = game::lib;

using Parsers = LogFixture;

// The report depends only on whether a ";" was found, not on whether the parts are numbers. A part
// that is missing or unreadable gives 0.
TEST_F(Parsers, PairsReadByTheCLibraryRules) {
    start_logging("[!] =* [*] e=*");
    const struct {
        const char* text;
        bool report;
        int x, y;
        const char* logged;
    } cases[] = {
        {"15", true, 15, 0, "incorrect string for Vector2I: 15"},
        {"15", false, 15, 0, nullptr},
        {" 3;-4", true, 3, -4, nullptr},
        {"ab;cd", true, 0, 0, nullptr}, // a ";" was found: no report
        {"7 ; 8", true, 7, 8, nullptr},
        {"", true, 0, 0, "incorrect string for Vector2I: "},
    };
    std::string expected;
    for (const auto& c : cases) {
        const math::Vector2<int> v = lib::string_to_vector2i(c.text, c.report);
        EXPECT_EQ(v.x, c.x) << c.text;
        EXPECT_EQ(v.y, c.y) << c.text;
        // The point form runs with reporting off, so it must add nothing to the expected log.
        const math::Point2<int> p = lib::string_to_point2i(c.text, false);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        if (c.logged)
            expected += std::string("[] error: EXPECT: ") + c.logged + "\n";
    }
    const math::Vector2<float> f = lib::string_to_vector2f("12.5; 7.25", true);
    EXPECT_FLOAT_EQ(f.x, 12.5f);
    EXPECT_FLOAT_EQ(f.y, 7.25f);
    // Without a ";" the first number is still used; the report names Vector2F instead of Vector2I.
    EXPECT_FLOAT_EQ(lib::string_to_vector2f("1.5", true).x, 1.5f);
    expected += "[] error: EXPECT: incorrect string for Vector2F: 1.5\n";
    EXPECT_EQ(log_text(), expected);
}

// Missing parts give 0 and a fourth part is ignored, so "300;-1;7;9" gives 300, -1, 7. Values
// outside 0 to 255 are kept as they are, and the alpha is 255 whatever the text.
TEST(ParserTriples, ColoursAndVectors) {
    const struct {
        const char* text;
        int r, g, b;
    } colours[] = {
        {"255;128", 255, 128, 0},   {"", 0, 0, 0},  {"1;2;3", 1, 2, 3},
        {"300;-1;7;9", 300, -1, 7}, {"5", 5, 0, 0},
    };
    for (const auto& c : colours) {
        const Sexy::Color colour = lib::string_to_color(c.text);
        EXPECT_EQ(colour.GetRed(), c.r) << c.text;
        EXPECT_EQ(colour.GetGreen(), c.g) << c.text;
        EXPECT_EQ(colour.GetBlue(), c.b) << c.text;
        EXPECT_EQ(colour.GetAlpha(), 255) << c.text;
    }
    const math::Vector3<float> v = lib::string_to_vector3f("0.5;1.5;-2");
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 1.5f);
    EXPECT_FLOAT_EQ(v.z, -2);
    EXPECT_EQ(lib::opaque_color(Sexy::Color(1, 2, 3, 4)).GetAlpha(), 255);
}

// A name that is not found gives the table's length, here 6, so callers must test for that value
// before using it as an index. The match is case-sensitive: "B" does not find "b". The last
// argument only decides whether a failure is logged.
TEST_F(Parsers, EnumNamesAndCursorNames) {
    start_logging("[!] =* [*] e=*");
    const char* const table[] = {"a", "b", "x", "c", "d", "x"};
    EXPECT_EQ(lib::string_to_enum(table, 6, "x", true), 5); // the highest index wins
    EXPECT_EQ(lib::string_to_enum(table, 6, "b", true), 1);
    EXPECT_EQ(lib::string_to_enum(table, 6, "B", false), 6);
    EXPECT_EQ(lib::string_to_enum(table, 6, "zz", true), 6);
    EXPECT_EQ(lib::enum_to_string(table, 6, 3, true), "c");
    EXPECT_EQ(lib::enum_to_string(table, 6, -1, true), "");
    EXPECT_EQ(lib::enum_to_string(table, 6, 6, false), "");

    // Type -1 gives an empty name without a report, unlike 24 below, which is logged. The single
    // -1 line in the log comes from enum_to_string above.
    EXPECT_EQ(lib::cursor_type_to_str(-1), "");
    EXPECT_EQ(lib::cursor_type_to_str(0), "pointer");
    EXPECT_EQ(lib::cursor_type_to_str(10), "dyn_obj_change_to_separate_window");
    EXPECT_EQ(lib::cursor_type_to_str(23), "obj_items_hide");
    EXPECT_EQ(lib::cursor_type_to_str(24), "");
    EXPECT_EQ(lib::cursor_type_from_str("ghost_kicking"), 17);
    // An unknown cursor name gives 24, one past the last type, by the same rule as string_to_enum.
    EXPECT_EQ(lib::cursor_type_from_str("Hand"), 24);
    // The round trip also shows that no name occurs twice: the highest index wins, so the lower of
    // two equal names would come back as the higher one.
    for (int i = 0; i < lib::cursor_types_num; ++i)
        EXPECT_EQ(lib::cursor_type_from_str(lib::cursor_type_to_str(i)), i);
    EXPECT_EQ(lib::cursor_type_of_framework_cursor(2), 2);
    EXPECT_EQ(lib::cursor_type_of_framework_cursor(11), -1);
    EXPECT_EQ(lib::cursor_type_of_framework_cursor(5), 0);
    // The lines stand in the order of the calls above, so moving a call means moving its line too.
    EXPECT_EQ(log_text(), "[] error: EXPECT: Not exists enum string = zz\n"
                          "[] error: EXPECT: Not exists enum value = -1\n"
                          "[] error: EXPECT: Not exists enum value = 24\n"
                          "[] error: EXPECT: Not exists enum string = Hand\n"
                          "[] error: EXPECT: false\n");
}

// A missing key gives the fallback in every reader here, and the required flag only adds the
// report. That is why node/@missing is read twice but logged once.
TEST_F(Parsers, ReadersFallBackAndReportRequiredKeys) {
    start_logging("[!] =* [*] e=*");
    dir.write("v.xml", "<root><node a=\"2.5\" n=\"7\" s=\"text\" font_id=\"big\" color=\"1;2;3\" "
                       "position=\"4;5\" dimensions=\"6\" bad=\"x1\"/></root>");
    popcap::XmlValues values(dir / "v.xml");
    ASSERT_TRUE(values.loaded());
    EXPECT_FLOAT_EQ(lib::read_float(values, "node/@a", 1, true), 2.5f);
    EXPECT_FLOAT_EQ(lib::read_float(values, "node/@missing", 1, false), 1);
    EXPECT_FLOAT_EQ(lib::read_float(values, "node/@missing", 3, true), 3);
    EXPECT_EQ(lib::attr_int(values, "node/@n"), 7);
    EXPECT_EQ(lib::attr_int(values, "node/@none", 9), 9);
    // With no fallback given, attr_float returns 0.
    EXPECT_FLOAT_EQ(lib::attr_float(values, "node/@none"), 0);
    EXPECT_EQ(lib::get_string(values, "node/@s", "d", true), "text");
    EXPECT_EQ(lib::get_string(values, "node/@none", "d", false), "d");
    lib::TextSpotParams params;
    // One read fills style, position and size from the attributes of the node. The dimensions "6"
    // have no ";", so the width is 6, the height 0, and a report follows.
    params.read(values, "node");
    EXPECT_EQ(params.style.font_id, "big");
    EXPECT_EQ(params.style.color.GetBlue(), 3);
    EXPECT_EQ(params.position.x, 4);
    EXPECT_EQ(params.position.y, 5);
    EXPECT_EQ(params.width, 6);
    EXPECT_EQ(params.height, 0);
    EXPECT_EQ(log_text(), "[] error: EXPECT: Not exists value for: node/@missing\n"
                          "[] error: EXPECT: incorrect string for Vector2I: 6\n");
    // A malformed number is the caller's to handle.
    EXPECT_THROW(lib::attr_int(values, "node/@bad"), std::exception);
}

// Gives each test a skin with the four mixes of keys: title has font and colour, bare only a font,
// hue only a colour, none neither.
class TextStyleSkin : public LogFixture {
protected:
    // Declared before the skin, which receives its address: members are built in this order and
    // destroyed in reverse, so the pointer stays valid for the skin's whole life.
    FakeSkinResources resources;
    TestSkin skin{"<ui><title font_id=\"big\" color=\"1;2;3\"/><bare font_id=\"big\"/>"
                  "<hue color=\"4;5;6\"/><none/></ui>",
                  &resources};
};

// Unforced, a style is taken whole or not at all; one missing key leaves both fields alone.
// Forced, the read succeeds anyway, with white for a missing colour and an empty id for a missing
// font.
TEST_F(TextStyleSkin, ReadsBothKeysOrNothingUnlessForced) {
    start_logging("[!] =* [*] e=*");
    const struct {
        const char* node;
        bool force;
        bool read;
        const char* font;
        int r, g, b;
    } cases[] = {
        {"ui/title", false, true, "big", 1, 2, 3},
        {"ui/bare", false, false, "keep", 9, 8, 7}, // no colour: left as it was
        {"ui/hue", false, false, "keep", 9, 8, 7},  // no font id
        {"ui/bare", true, true, "big", 255, 255, 255},
        {"ui/none", true, true, "", 255, 255, 255},
    };
    for (const auto& c : cases) {
        lib::TextStyle style;
        // The odd alpha of 6 tells an untouched style from a read one, which has 255.
        style.set("keep", Sexy::Color(9, 8, 7, 6));
        EXPECT_EQ(style.read_skin(*popcap::skin(), c.node, c.force), c.read) << c.node;
        EXPECT_EQ(style.font_id, c.font) << c.node;
        EXPECT_EQ(style.color, Sexy::Color(c.r, c.g, c.b, c.read ? 255 : 6)) << c.node;
    }
    // Only the forced read of ui/none logs. The unforced ui/hue also lacks a font id but stays
    // silent.
    EXPECT_EQ(log_text(), "[] error: EXPECT: !font_id.empty()\n");
}

TEST_F(TextStyleSkin, TextSpotTakesPlaceSizeColourFontAndCentredLines) {
    GridFont font;
    // The font has to be registered under the style's id before the params are applied, since that
    // is when the id is looked up.
    resources.fonts["big"] = &font;
    lib::TextSpotParams params;
    params.style.set("big", Sexy::Color(10, 20, 30, 255));
    params.position = math::Point2<int>(10, 20);
    params.width = 100;
    params.height = 30;
    popcap::TextSpot spot;
    spot.set_text(L"ab");
    lib::apply_text_spot_params(spot, params);
    EXPECT_EQ(spot.position(), math::Point2<int>(10, 20));
    EXPECT_EQ(spot.size().width, 100);
    EXPECT_EQ(spot.size().height, 30);
    EXPECT_EQ(spot.color(), params.style.color);
    EXPECT_EQ(spot.font(), &font);
    Sexy::MemoryImage target;
    target.Create(200, 100);
    Sexy::Graphics g(&target);
    spot.draw(&g);
    ASSERT_EQ(font.draws.size(), 1u);
    // The line "ab" is 20 wide in a spot 100 wide, which leaves 40 on each side: 10 + 40 = 50.
    EXPECT_EQ(font.draws[0].x, 10 + (100 - 20) / 2);

    // No font is registered under this id, so applying the params throws.
    params.style.font_id = "unknown";
    EXPECT_THROW(lib::apply_text_spot_params(spot, params), std::exception);
}

} // namespace
} // namespace tarvo::test
