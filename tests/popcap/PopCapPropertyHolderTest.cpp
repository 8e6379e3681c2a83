/*
 * Runs typed property reads against two XML-backed managers, a common one and a language one, and
 * checks both what a read returns and which manager holds the key afterwards. Each test starts
 * from fresh files in a temporary folder and a registry of both managers, installed as the global
 * one through which holders and the tests' own lookups go. The last test takes one manager away
 * and expects the callers' defaults.
 */
#include "popcap/PopCapPropertyHolder.h"
#include "base/property/PropertyManagerRegistry.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

using namespace tarvo::popcap;
using tarvo::math::Point2;

namespace {

class PopCapPropertyHolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("common.xml", "<menu><game scale=\"2\"/></menu>");
        // The node menu/list exists only here, and menu/game has a different key in each file, so
        // a result tells which manager it came from.
        dir.write("lang.xml", "<menu><game title=\"Hi\"/><list pos=\"1; 2\"/></menu>");
        registry.add(common_property_manager_id, dir / "common.xml");
        registry.add(lang_property_manager_id, dir / "lang.xml");
        registry.make_read_only();
        set_property_managers(&registry);
    }
    // The global pointer goes before the registry member is destroyed; otherwise it would dangle
    // into the next test.
    void TearDown() override { set_property_managers(nullptr); }

    tarvo::test::TempFolder dir;
    PropertyManagerRegistry registry;
};

TEST_F(PopCapPropertyHolderTest, AKeyLivesInTheManagerThatAskedLast) {
    PopCapPropertyHolder common("menu/list", true);
    EXPECT_EQ(common.point_property("pos", Point2<int>(9, 9)), Point2<int>(1, 2));
    // The language node lost its only value and went.
    EXPECT_FALSE(lang_property_manager()->find_node("menu/list"));
    // The text moves over as it was written, and the default (9, 9) is not used, since the key was
    // found in the other manager.
    EXPECT_EQ(common_property_manager()->find_node("menu/list")->find("pos")->value(), "1; 2");

    PopCapPropertyHolder lang("menu/game", lang_property_manager_id);
    std::string text;
    EXPECT_TRUE(lang.find_property("scale", text));
    EXPECT_EQ(text, "2");
    EXPECT_FALSE(common_property_manager()->find_node("menu/game"));
    // A failed text lookup leaves no key behind, unlike the typed reads of the next test, which
    // store their default.
    EXPECT_FALSE(lang.find_property("none", text));
    EXPECT_FALSE(lang_property_manager()->find_node("menu/game")->find("none"));
}

TEST_F(PopCapPropertyHolderTest, TypedValuesAreWrittenAndReadAsNumberLists) {
    PopCapPropertyHolder holder("menu/new", true);
    EXPECT_EQ(holder.color_property("color", Sexy::Color(1, 2, 3)), Sexy::Color(1, 2, 3, 255));
    EXPECT_EQ(common_property_manager()->find_node("menu/new")->find("color")->value(),
              "1; 2; 3; 255");
    const tarvo::math::Dimensions2<int> size =
        holder.size_property("dimensions", tarvo::math::Dimensions2<int>(50, 50));
    EXPECT_EQ(size.width, 50);
    EXPECT_EQ(common_property_manager()->find_node("menu/new")->find("dimensions")->value(),
              "50; 50");

    Point2<int> p;
    // Surplus numbers are ignored. Too few fail and also reset the output, so the earlier (1, 2)
    // does not survive the "7".
    EXPECT_TRUE(text_to_point("1; 2; 3", p));
    EXPECT_EQ(p, Point2<int>(1, 2));
    EXPECT_FALSE(text_to_point("7", p));
    EXPECT_EQ(p, Point2<int>(0, 0));
    Sexy::Color c;
    // Components are not clamped to 255, and a missing alpha becomes 255.
    EXPECT_TRUE(text_to_color("300; 0; 0", c));
    EXPECT_EQ(c, Sexy::Color(300, 0, 0, 255));
    EXPECT_FALSE(text_to_color("1; 2", c));
    EXPECT_EQ(c, Sexy::Color(0, 0, 0, 255));
}

TEST_F(PopCapPropertyHolderTest, WithoutTheManagerEveryReadGivesItsDefault) {
    registry.remove(common_property_manager_id);
    PopCapPropertyHolder holder("menu/game", true);
    EXPECT_EQ(holder.point_property("pos", Point2<int>(4, 5)), Point2<int>(4, 5));
    // The language file has a title for menu/game, "Hi", but the holder does not fall back on that
    // manager.
    EXPECT_EQ(holder.string_property("title", "x"), "x");
    std::string text;
    EXPECT_FALSE(holder.find_property("title", text));
}

} // namespace
