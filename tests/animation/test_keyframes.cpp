// Keyframe lists in XML.
#include "animation/Keyframes.h"
#include "base/xml/XmlDocument.h"
#include "base/xml/XmlValues.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using g::Keyframe;

// Exercises keyframe lists in both directions: a vector becomes numbered key_N child elements, and
// these become a vector again. Reading goes through a real file in a temporary folder because the
// value reader is built from a path. The list handed to the reader already holds a key (9, 9), so
// a later size or empty check also proves that old content is dropped.
std::vector<Keyframe> read_from(const std::string& xml) {
    tarvo::test::TempFolder dir;
    dir.write("k.xml", xml);
    popcap::XmlValues values(dir / "k.xml");
    std::vector<Keyframe> keys = {{9, 9}};
    EXPECT_TRUE(g::read_keyframes(values, "pulse", keys));
    return keys;
}

TEST(Keyframes, ReadUpToTheFirstIncompleteKey) {
    const auto two = read_from("<s><pulse><key_0 time=\"0\" value=\"1\"/>"
                               "<key_1 time=\"0.5\" value=\"-2\"/><key_3 time=\"1\" value=\"1\"/>"
                               "</pulse></s>");
    // key_2 is absent, so reading stops there and key_3 is not taken, though it is complete.
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].time, 0.5f);
    EXPECT_EQ(two[1].value, -2);
    // key_0 has no value attribute, which ends the list at once: the complete key_1 after it does
    // not count.
    EXPECT_TRUE(read_from("<s><pulse><key_0 time=\"0\"/><key_1 time=\"1\" value=\"1\"/>"
                          "</pulse></s>")
                    .empty());
    EXPECT_TRUE(read_from("<s><pulse/></s>").empty());
}

TEST(Keyframes, WrittenWithSixSignificantDigits) {
    popcap::xml::Node element;
    element.name = "pulse";
    // Rounding to six significant digits turns 1/3 into 0.333333 and 1234567 into 1.23457e+06, so
    // the second value loses its last digits.
    g::write_keyframes({{2.5f, 1.0f}, {1.0f / 3, 1234567.0f}}, element);
    ASSERT_EQ(element.children.size(), 2u);
    EXPECT_EQ(element.children[0]->name, "key_0");
    EXPECT_EQ(element.children[1]->name, "key_1");
    EXPECT_EQ(element.children[0]->find_attribute("time")->value, L"2.5");
    EXPECT_EQ(element.children[0]->find_attribute("value")->value, L"1");
    EXPECT_EQ(element.children[1]->find_attribute("time")->value, L"0.333333");
    EXPECT_EQ(element.children[1]->find_attribute("value")->value, L"1.23457e+06");

    popcap::xml::Node empty;
    g::write_keyframes({}, empty);
    EXPECT_TRUE(empty.children.empty());
}

TEST(Keyframes, WriteThenReadKeepsSixDigits) {
    popcap::xml::Document document;
    popcap::xml::NodePtr root = document.create_node("s");
    popcap::xml::NodePtr pulse = root->add_child("pulse");
    const std::vector<Keyframe> keys = {{0.1234567f, 98.76543f}, {2, -0.5f}};
    g::write_keyframes(keys, *pulse);
    tarvo::test::TempFolder dir;
    ASSERT_TRUE(document.save(dir / "k.xml"));
    popcap::XmlValues values(dir / "k.xml");
    std::vector<Keyframe> back;
    g::read_keyframes(values, "pulse", back);
    ASSERT_EQ(back.size(), 2u);
    // The seventh digit is gone: 0.1234567 comes back as 0.123457.
    EXPECT_FLOAT_EQ(back[0].time, 0.123457f);
    EXPECT_FLOAT_EQ(back[0].value, 98.7654f);
    EXPECT_EQ(back[1].value, -0.5f);
}

} // namespace
} // namespace tarvo::test
