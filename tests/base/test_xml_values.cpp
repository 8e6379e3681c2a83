/*
 * Reads small XML texts from a temporary folder and checks the flat key/value map they turn into.
 * A key is the path of elements below the root, then "/@" and the attribute name; the root's own
 * name appears only in front of its own attributes. The config_get_* helpers are then asked for
 * such keys, with and without a default. Missing and damaged files are kept apart, since only a
 * damaged one leaves an error text. Skin values go through another reader, which keeps the
 * top-level name in the key and also stores element texts.
 */
#include "base/error/Exception.h"
#include "base/xml/XmlValues.h"
#include "platform/sexy/xml/XMLParser.h"
#include "tests/base/XmlTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo::popcap;
using tarvo::test::TempFolder;

// The keys come back in key order, not document order: "root/@version" is first in the file but
// follows "app/@ProdName" in the expected list.
std::vector<std::string> keys_of(const std::string& xml) {
    TempFolder dir;
    dir.write("v.xml", xml);
    XmlValues values;
    EXPECT_TRUE(values.load(dir / "v.xml"));
    std::vector<std::string> keys;
    for (const auto& v : values.values())
        keys.push_back(v.first + "=" + v.second.text());
    return keys;
}

using Keys = std::vector<std::string>;

TEST(XmlValues, KeyTables) {
    // A dot at the end of an element name asks for numbering from 00001. The empty second "lev."
    // adds no key and uses up no number, so b is 00002 and not 00003. Without the dot, elements of
    // one name share a key and the last value stays. Numbering of "obj." starts again inside each
    // "group.".
    struct Case {
        const char* xml;
        Keys keys;
    } cases[] = {
        {"<root version=\"2\"><app ProdName=\"Findwell\"/></root>",
         {"app/@ProdName=Findwell", "root/@version=2"}},
        {"<r><lev. id=\"a\"/><lev./><lev. id=\"b\"/><lev. id=\"c\"/></r>",
         {"lev.00001/@id=a", "lev.00002/@id=b", "lev.00003/@id=c"}},
        {"<r><lev id=\"1\"/><lev id=\"2\"/></r>", {"lev/@id=2"}},
        {"<r><group. n=\"1\"><obj. v=\"a\"/><obj. v=\"b\"/></group.>"
         "<group. n=\"2\"><obj. v=\"c\"/><obj. v=\"d\"/></group.></r>",
         {"group.00001/@n=1", "group.00001/obj.00001/@v=a", "group.00001/obj.00002/@v=b",
          "group.00002/@n=2", "group.00002/obj.00001/@v=c", "group.00002/obj.00002/@v=d"}},
        {"<r><item. a=\"1\"><sub b=\"2\"/></item.><item. a=\"3\"><sub b=\"4\"/></item.></r>",
         {"item.00001/@a=1", "item.00001/sub/@b=2", "item.00002/@a=3", "item.00002/sub/@b=4"}},
        // Text and comments add nothing.
        {"<r><!-- c --><a x=\"&lt;1&gt;\">text</a><b y=\"2\"/><c z=\"3\"></c></r>",
         {"a/@x=<1>", "b/@y=2", "c/@z=3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys_of(c.xml), c.keys) << c.xml;
}

TEST(XmlValues, NodeAttributesAndReaders) {
    TempFolder dir;
    dir.write("v.xml", "<r><app a=\"1\" b=\"x\"><child c=\"2\"/></app><n u=\"7\" f=\"true\"/></r>");
    XmlAttributesReader values(dir / "v.xml");
    ASSERT_TRUE(values.loaded());
    XmlValues::Map attrs;
    // Only the node's own attributes are wanted: the child's c would make the size 3.
    values.node_attributes("app", attrs);
    ASSERT_EQ(attrs.size(), 2u);
    EXPECT_EQ(attrs["a"].text(), "1");
    EXPECT_EQ(attrs["b"].text(), "x");

    EXPECT_TRUE(values.exists("app/child/@c"));
    EXPECT_FALSE(values.exists(std::string("app/@c")));
    EXPECT_EQ(config_get_string(values, "app/@b"), "x");
    EXPECT_EQ(config_get_string(values, "app/@none"), "");
    EXPECT_EQ(config_get_string_or(values, "app/@none", "d"), "d");
    EXPECT_EQ(config_get_int(values, "app/@a"), 1);
    EXPECT_EQ(config_get_int(values, "app/@none", 5), 5);
    EXPECT_EQ(config_get_int_required(values, "app/@none", 6, true), 6);
    EXPECT_EQ(config_get_unsigned(values, "n/@u"), 7u);
    EXPECT_TRUE(config_get_bool(values, "n/@f"));
    EXPECT_TRUE(config_get_bool(values, "n/@none", true));
    // A default stands in for a missing key only; "x" is present but is no number, so the reader
    // throws.
    EXPECT_THROW(config_get_int(values, "app/@b"), tarvo::Exception);
}

TEST(XmlValues, MissingFileIsNotLoaded) {
    TempFolder dir;
    XmlValues values(dir / "none.xml");
    EXPECT_FALSE(values.loaded());
    EXPECT_FALSE(values.exists("a/@b"));
    EXPECT_FALSE(values.load(dir.path())); // a folder is no file
    EXPECT_FALSE(values.loaded());
}

// A damaged file is not a shorter one: nothing of it is read, the error names the file and
// line, and a content reader raises where a missing file is only absent.
TEST(XmlValues, AFileThatDoesNotParseReadsNothing) {
    TempFolder dir;
    // In the second and third text the first line holds a complete attribute before the damage on
    // the next line, so an empty map shows that nothing read earlier is kept.
    for (const char* xml : {"<?xml", "<r><a x=\"1\"/>\n<b y=\"2\"></r>", "<r><a x=\"1\"/>\n<b"}) {
        dir.write("cut.xml", xml);
        XmlValues values;
        EXPECT_FALSE(values.load(dir / "cut.xml")) << xml;
        EXPECT_FALSE(values.loaded());
        EXPECT_TRUE(values.values().empty()) << xml;
        EXPECT_NE(values.load_error().find("cut.xml("), std::string::npos) << values.load_error();
        try {
            // The same file that makes load() return false makes load_content() throw, hence the
            // failure if this line is passed.
            values.load_content(dir / "cut.xml");
            ADD_FAILURE() << "a damaged file read as content: " << xml;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("cut.xml("), std::string::npos) << e.what();
        }
    }
    XmlValues missing;
    EXPECT_FALSE(missing.load_content(dir / "absent.xml"));
    EXPECT_TRUE(missing.load_error().empty());
}

TEST(XmlValues, SkinValuesKeepTheTopLevelNameAndTexts) {
    Sexy::XMLParser parser;
    parser.OpenBuffer("<menu><main><play position=\"1; 2\">Play</play></main></menu>");
    std::map<std::string, std::wstring> values;
    read_skin_values(values, parser);
    // An element's text is stored under its plain path, its attributes under the path with "/@".
    const std::map<std::string, std::wstring> want = {{"menu/main/play/@position", L"1; 2"},
                                                      {"menu/main/play", L"Play"}};
    EXPECT_EQ(values, want);
}

} // namespace
