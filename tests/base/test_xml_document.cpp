/*
 * Loads XML files into a Document, changes, searches and saves it, and checks the result against
 * fixture bytes, written-out values or the tree that XMLParser reads. Two helpers carry much of
 * this: saved_body saves into a temporary folder and cuts off the declaration, and
 * expect_the_parsers_tree gives the same bytes to both readers and compares their dumps. Tests
 * share no state, as each that writes files makes its own TempFolder. Bytes above 7F in the inputs
 * are windows-1251 unless the text begins with a byte order mark.
 */
#include "base/xml/XmlDocument.h"
#include "platform/sexy/xml/XMLParser.h"
#include "tests/base/XmlTestSupport.h"
#include "tests/base/XmlTreeDump.h"

#include <gtest/gtest.h>

#include "base/util/Text.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace tarvo::popcap::xml;
using tarvo::test::fixture;
using tarvo::test::fixture_path;
using tarvo::test::read_bytes;
using tarvo::test::TempFolder;

// What a save writes after the declaration and its blank line.
std::string saved_body(const Document& doc, const TempFolder& dir) {
    const std::string path = dir / "out.xml";
    if (!doc.save(path))
        return "(not saved)";
    const std::string bytes = read_bytes(path);
    const std::string head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n\r\n";
    // Only an exact match of the declaration is cut off. A file with another encoding name or
    // other line breaks comes back whole, so the difference shows up in the failed comparison.
    return bytes.compare(0, head.size(), head) == 0 ? bytes.substr(head.size()) : bytes;
}

// A load of the file gives the tree the parser reads.
void expect_the_parsers_tree(const TempFolder& dir, const std::string& file) {
    dir.write("t.xml", file);
    std::string path = dir / "t.xml";
    const Document doc(path);
    // The path changes only after the document has loaded from the form with slashes; the parser
    // then opens the same file through backslashes.
    std::replace(path.begin(), path.end(), '/', '\\');
    Sexy::XMLParser parser;
    // A fatal failure returns from this helper only, so a caller's loop goes on with its next
    // file.
    ASSERT_TRUE(parser.OpenFile(path));
    EXPECT_EQ(tarvo::test::dump_xml_document(doc), tarvo::test::dump_xml_parse(parser))
        << file.substr(0, 80);
}

TEST(XmlDocument, FixturesSaveByteForByteAsTheyWereRead) {
    struct Case {
        const char* name;
        int encoding;
    } cases[] = {
        {"layout.xml", Document::windows_1251},
        {"cp1251.xml", Document::windows_1251},
        {"utf8_bom.xml", Document::utf_8},
        {"escapes.xml", Document::windows_1251},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        Document doc;
        ASSERT_TRUE(doc.load(fixture_path(c.name))) << c.name;
        EXPECT_EQ(doc.encoding(), c.encoding) << c.name;
        ASSERT_TRUE(doc.save(dir / c.name)) << c.name;
        // Raw bytes are compared, so a line break or an indent written otherwise fails the test
        // just as a changed value would.
        EXPECT_EQ(read_bytes(dir / c.name), fixture(c.name)) << c.name;
    }
}

TEST(XmlDocument, ReadsWideValuesAndNarrowNames) {
    Document doc(fixture_path("cp1251.xml"));
    std::wstring title;
    ASSERT_TRUE(doc.try_attribute("menu", "title", title));
    EXPECT_EQ(title, L"\x041C\x0435\x043D\x044E");
    Document utf8(fixture_path("utf8_bom.xml"));
    // title still holds the letters from the first file and a miss would leave them there, so the
    // returned true is what proves this load.
    ASSERT_TRUE(utf8.try_attribute("menu", "title", title));
    EXPECT_EQ(title, L"\x041C\x0435\x043D\x044E");
    // The temporary Document is gone at the end of this statement. The node must keep the memory
    // behind its name and text alive by itself.
    NodePtr app = Document(fixture_path("layout.xml")).find_node("root/app");
    ASSERT_TRUE(app);
    EXPECT_EQ(app->text, L"text");
}

TEST(XmlDocument, EscapedTextsSurviveASaveAndALoad) {
    const std::wstring value = L"a<b & \"c\"\n";
    const std::wstring text = L"x > y 'q'";
    Document doc;
    doc.set_attribute("a", "v", value);
    // set_attribute has already made the node a, so this adds t below it instead of a second a.
    doc.create_node("a/t")->text = text;
    TempFolder dir;
    ASSERT_TRUE(doc.save(dir / "e.xml"));
    EXPECT_EQ(read_bytes(dir / "e.xml"), fixture("escapes.xml"));

    Document back(dir / "e.xml");
    std::wstring read;
    ASSERT_TRUE(back.try_attribute("a", "v", read));
    EXPECT_EQ(read, value);
    EXPECT_EQ(back.find_node("a/t")->text, text);
}

TEST(XmlDocument, EightBitNamesAreWrittenInUtf8IntoUtf8Files) {
    Document doc;
    // Chosen before the save, since it decides the bytes that names are written as: CC is the
    // letter U+041C and becomes D0 9C, E5 becomes D0 B5 and E0 becomes D0 B0.
    doc.set_encoding(Document::utf_8);
    doc.set_attribute("\xCC\xE5", "\xE0", L"v"); // windows-1251 names
    TempFolder dir;
    ASSERT_TRUE(doc.save(dir / "u.xml"));
    EXPECT_NE(read_bytes(dir / "u.xml").find("<\xD0\x9C\xD0\xB5\r\n  \xD0\xB0=\"v\""),
              std::string::npos);
    Document back(dir / "u.xml");
    std::wstring v;
    // The lookup uses the windows-1251 bytes again, so loading a UTF-8 file must turn its names
    // back into the 8-bit form.
    EXPECT_TRUE(back.try_attribute("\xCC\xE5", "\xE0", v));
}

TEST(XmlDocument, MissingOrEmptyPathLeavesAnEmptyDocument) {
    TempFolder dir;
    Document doc(fixture_path("layout.xml"));
    ASSERT_FALSE(doc.empty());
    // The document still holds layout.xml here, so this shows that a failed load drops the old
    // tree instead of leaving it in place.
    EXPECT_FALSE(doc.load(dir / "missing.xml"));
    EXPECT_TRUE(doc.empty());
    EXPECT_TRUE(Document("").empty());
    EXPECT_FALSE(doc.load(dir.path())); // a folder is no file
}

TEST(XmlDocument, PathsFindTheFirstMatchAndCreateTheLastPieceAnew) {
    Document doc;
    NodePtr b1 = doc.create_node("a/b");
    // Both separators split a path. The piece a is reused while the last piece is made again, so
    // there is one root with two children named b.
    NodePtr b2 = doc.create_node("a\\b");
    ASSERT_EQ(doc.size(), 1u);
    ASSERT_EQ(doc.front()->children.size(), 2u);
    EXPECT_NE(b1, b2);
    EXPECT_EQ(doc.find_node("a/b"), b1);
    EXPECT_EQ(doc.find_node("a\\b"), b1);
    // A lookup does not skip empty pieces, so a doubled or trailing slash finds nothing, while
    // create_node below ignores them and still arrives at c.
    EXPECT_FALSE(doc.find_node("a//b"));
    EXPECT_FALSE(doc.find_node("a/b/"));
    EXPECT_FALSE(doc.find_node("a/c"));
    EXPECT_EQ(doc.create_node("//a//c/")->name, "c");
    // Without a single piece there is nothing to create, and the result is a null pointer.
    EXPECT_FALSE(doc.create_node(""));
}

TEST(XmlDocument, SetAttributeKeepsAnExistingValue) {
    Document doc;
    doc.set_attribute("n", "k", L"old");
    // The second call finds k present and leaves it alone. A caller that wants to replace a value
    // has to remove the attribute first, as done below.
    doc.set_attribute("n", "k", L"new");
    std::wstring v;
    ASSERT_TRUE(doc.try_attribute("n", "k", v));
    EXPECT_EQ(v, L"old");
    doc.remove_attribute("n", "k");
    EXPECT_FALSE(doc.try_attribute("n", "k", v));
    EXPECT_EQ(v, L"old"); // untouched on a miss
    doc.set_attribute("n", "k", L"new");
    ASSERT_TRUE(doc.try_attribute("n", "k", v));
    EXPECT_EQ(v, L"new");
}

// The flat attribute storage answers as the set of attributes by name it stands for.
TEST(XmlDocument, AttributesStaySortedAndUniqueByName) {
    AttributeSet set;
    EXPECT_TRUE(set.insert(Attribute("m", L"1")).second);
    EXPECT_TRUE(set.insert(Attribute("c", L"2")).second);
    // As with std::set, the bool is false when the name is already there, and the stored value
    // stays: m keeps 1 and does not become 3.
    EXPECT_FALSE(set.insert(Attribute("m", L"3")).second);
    // A hint must not decide the place: z given at the front still ends up last, and a given at
    // the end comes first.
    set.insert(set.begin(), Attribute("z", L"4")); // a hint in the wrong place
    set.insert(set.end(), Attribute("a", L"5"));
    set.insert(set.lower_bound("d"), Attribute("d", L"6"));
    std::string names;
    for (const Attribute& a : set)
        names += a.name;
    EXPECT_EQ(names, "acdmz");
    ASSERT_NE(set.find("m"), set.end());
    EXPECT_EQ(set.find("m")->value, L"1");
    // Only the name counts when comparing, so the empty value here still matches the stored 2.
    EXPECT_EQ(set.erase(Attribute("c", L"")), 1u);
    EXPECT_EQ(set.erase(Attribute("c", L"")), 0u);
    EXPECT_EQ(set.count(Attribute("c", L"")), 0u);
    EXPECT_EQ(set.size(), 4u);
}

TEST(XmlDocument, AttributeValueReaders) {
    // Numbers are read from the start of the text as far as they go: 12abc gives 12, and 1e999
    // gives the int 1 because the e ends it, while the float overflows to HUGE_VALF. 99999999999
    // does not wrap but stops at the largest int, and -7.5 loses its fraction toward zero. as_bool
    // wants the word, so true is true and 1 is false.
    struct Case {
        const wchar_t* text;
        int i;
        float f;
        bool b;
    } cases[] = {
        {L"12abc", 12, 12.0f, false},    {L"abc", 0, 0.0f, false},
        {L"true", 0, 0.0f, true},        {L"1", 1, 1.0f, false},
        {L" -7.5", -7, -7.5f, false},    {L"99999999999", 2147483647, 99999999999.0f, false},
        {L"1e999", 1, HUGE_VALF, false},
    };
    for (const Case& c : cases) {
        const Attribute a("x", c.text);
        EXPECT_EQ(a.as_int(), c.i) << a.name;
        EXPECT_EQ(a.as_float(), c.f);
        EXPECT_EQ(a.as_bool(), c.b);
    }
}

TEST(XmlDocument, LoadDropsCommentsKeepsFirstDuplicateAndStopsAtSyntaxErrors) {
    TempFolder dir;
    dir.write("in.xml", "<?xml version=\"1.0\"?>\n<!-- gone -->\n<r b=\"2\" a=\"1\" a=\"x\">"
                        "<c/>stray<d>t</d><e");
    Document doc;
    // The load returns true despite the syntax error; what was read before it stays, including r,
    // which never got its end tag.
    ASSERT_TRUE(doc.load(dir / "in.xml"));
    NodePtr r = doc.find_node("r");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->find_attribute("a")->value, L"1");
    EXPECT_EQ(r->children.size(), 2u); // c and d; the broken e is not read
    EXPECT_EQ(r->text, L"stray");
    // The save writes attributes sorted by name and a node's text after its children, so stray
    // follows d here although it stood before d in the file.
    EXPECT_EQ(saved_body(doc, dir),
              "<r\r\n  a=\"1\"\r\n  b=\"2\"\r\n>\r\n  <c/>\r\n  <d>\r\n    t\r\n"
              "  </d>\r\n  stray\r\n</r>");
}

// Loaded values stay views into the file until widened; they read as the parser decodes them,
// whichever way they are read.
TEST(XmlDocument, LoadedTextsReadAsTheParserDecodesThem) {
    // Known entities decode, &cr; into a line break; of the unknown &zz; only the ampersand
    // remains. Byte 98 has no letter in windows-1251 and widens to U+0098, and FF, which is never
    // valid in UTF-8, becomes U+FFFD. CDATA text is trimmed but not decoded.
    struct Case {
        const char* file;
        const wchar_t* value;
    } cases[] = {
        {"<r v=\"plain\">plain</r>", L"plain"},
        {"<r v=\"a &amp; b &lt;&gt;&quot;&apos;\">a &amp; b &lt;&gt;&quot;&apos;</r>",
         L"a & b <>\"'"},
        {"<r v=\"&nbsp;x&cr;&zz;\">&nbsp;x&cr;&zz;</r>", L"\xA0x\n&"},
        {"<r v=\"\xCC\xE5\xED\xFE \x98\">\xCC\xE5\xED\xFE \x98</r>",
         L"\x041C\x0435\x043D\x044E \x0098"},
        {"\xEF\xBB\xBF<r v=\"\xD0\x9C\xD0\xB5 &amp;\">\xD0\x9C\xD0\xB5 &amp;</r>",
         L"\x041C\x0435 &"},
        {"\xEF\xBB\xBF<r v=\"\xFF\">\xFF</r>", L"\xFFFD"},
        {"<r v=\"\"><![CDATA[ &amp; ]]></r>", L"&amp;"},
    };
    TempFolder dir;
    for (const Case& c : cases) {
        dir.write("t.xml", c.file);
        Document doc(dir / "t.xml");
        const NodePtr r = doc.find_node("r");
        ASSERT_TRUE(r) << c.file;
        const Text& text = r->text;
        const Text& value = r->find_attribute("v")->value;
        if (value.empty()) { // the CDATA case: no entities there
            EXPECT_EQ(text.wide(), c.value) << c.file;
            continue;
        }
        for (const Text* t : {&text, &value}) {
            EXPECT_EQ(t->wide(), c.value) << c.file;
            EXPECT_TRUE(*t == c.value) << c.file;
            // One character more must make them unequal, which a comparison over the shorter
            // length would miss.
            EXPECT_FALSE(*t == std::wstring(c.value) + L"x") << c.file;
            // The expected bytes come from to_narrow, so for U+FFFD this asks only that both
            // convert alike.
            EXPECT_EQ(t->narrow(), tarvo::to_narrow(c.value)) << c.file;
            EXPECT_EQ(Text(*t).wide(), c.value) << c.file;
        }
    }
}

// Nodes share the ownership of their document's memory: kept nodes, their children and values
// outlive it, and copies of loaded texts hold their own characters.
TEST(XmlDocument, NodesAndTextsOutliveTheirDocument) {
    TempFolder dir;
    dir.write("in.xml", "<r a=\"x &amp; y\"><c n=\"1\">t</c><d/></r><s/>");
    NodePtr r, other;
    Text copy;
    Attribute attribute;
    Document target;
    {
        auto doc = std::make_unique<Document>(dir / "in.xml");
        r = doc->find_node("r");
        other = (*doc)[1];
        copy = r->find_attribute("a")->value;
        attribute = *r->children[0]->find_attribute("n");
        // A node can be put into a second document while its own still lists it; after the block,
        // target is read without the document that loaded d.
        target.push_back(doc->find_node("r/d"));
        // A node moved inside its own document, and one added after the load.
        doc->push_back(doc->find_node("r/c"));
        doc->set_attribute("r", "b", L"added");
        doc->find_node("r/c")->text = L"changed";
        // The top level now holds r, s and the added c. The push did not take c out of r, which
        // still has two children further down.
        ASSERT_EQ(doc->size(), 3u);
        EXPECT_EQ(doc->back()->name, "c");
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name, "r");
    EXPECT_EQ(r->find_attribute("a")->value, L"x & y");
    EXPECT_EQ(r->find_attribute("b")->value, L"added");
    ASSERT_EQ(r->children.size(), 2u);
    EXPECT_EQ(r->children[0]->name, "c");
    EXPECT_EQ(r->children[0]->text, L"changed");
    EXPECT_EQ(r->children[0]->find_attribute("n")->as_int(), 1);
    EXPECT_EQ(other->name, "s");
    EXPECT_EQ(copy, L"x & y");
    EXPECT_EQ(attribute.value, L"1");
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target.front()->name, "d");
    // A kept child alone keeps the memory too.
    NodePtr c = r->children[0];
    r.reset();
    EXPECT_EQ(c->text, L"changed");
}

// Loaded names are views into the file's bytes: copies of them, and names set after the load,
// hold their own bytes; lookups tell apart names that share a start, ordered as std::string.
TEST(XmlDocument, LoadedNamesAreFoundExactlyAndCopiesOwnTheirBytes) {
    TempFolder dir;
    dir.write("in.xml", "<r ab=\"2\" \xE0=\"5\" a=\"1\" b=\"4\" abc=\"3\"><c/></r>");
    Name copy;
    Attribute attribute;
    {
        Document doc(dir / "in.xml");
        const NodePtr r = doc.find_node("r");
        ASSERT_TRUE(r);
        std::string names;
        for (const Attribute& a : r->attributes)
            names += a.name + ",";
        // E0 sorts last because std::string compares bytes as unsigned; as a signed char it would
        // come first.
        EXPECT_EQ(names, "a,ab,abc,b,\xE0,");
        // On a miss an empty Name is compared, so the test fails with a message instead of
        // following a null pointer.
        for (const char* n : {"a", "ab", "abc", "b", "\xE0"})
            EXPECT_EQ(r->find_attribute(n) ? r->find_attribute(n)->name : Name(), n) << n;
        for (const char* n : {"", "abcd", "aa", "c"})
            EXPECT_EQ(r->find_attribute(n), nullptr) << n;
        copy = r->children[0]->name;
        attribute = *r->find_attribute("abc");
        std::string later = "renamed";
        r->children[0]->name = later;
        // The new value has the same length and overwrites the old characters, so a name that
        // merely pointed at this string would now read as a row of x.
        later.assign("xxxxxxx");
        EXPECT_EQ(r->children[0]->name, "renamed");
    }
    EXPECT_EQ(copy, "c");
    EXPECT_EQ(attribute.name, "abc");
    EXPECT_EQ(attribute.value, L"3");
}

TEST(XmlDocument, ChangesAfterALoadSaveAsABuiltTreeWould) {
    TempFolder dir;
    dir.write("in.xml", "<r b=\"2\" d=\"4\">old<c/></r>");
    Document doc(dir / "in.xml");
    // c and a arrive after b and d but have to be saved in sorted order.
    doc.set_attribute("r", "c", L"3");
    doc.set_attribute("r", "a", L"1");
    doc.remove_attribute("r", "d");
    doc.find_node("r")->text = L"new";
    doc.find_node("r")->children[0]->add_child("e");
    EXPECT_EQ(saved_body(doc, dir), "<r\r\n  a=\"1\"\r\n  b=\"2\"\r\n  c=\"3\"\r\n>\r\n  <c>\r\n"
                                    "    <e/>\r\n  </c>\r\n  new\r\n</r>");
}

// The document reads the common forms of files itself and leaves the rest to the framework
// parser: either way it holds the tree the parser's elements describe, and its errors.
TEST(XmlDocument, LoadsTheTreeTheParserReads) {
    // The parser refuses the 1001st level.
    std::string deep, deeper;
    // Each turn wraps one more level, so deep has 1000 levels, which the parser still accepts, and
    // deeper has one too many.
    for (int i = 0; i < 1000; ++i)
        deep = "<a>" + deep + "</a>";
    deeper = "<b>" + deep + "</b>";
    // No expected trees are written out, as the parser's dump is the expectation; a new form of
    // file needs only its entry here.
    const std::string files[] = {
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<r a=\"1\" b='2' c = \"3\">\r\n"
        "  <i x=\"a\r\nb\rc\"/><j an_attribute_name_too_long_to_be_inline=\"v\" y=\"1\"/>\r\n  "
        "<t>line\r\nnext\rlast</t>\r\n</r>\r\n",
        "<!-- a -- b --><r><!----><!-- <x> --><e></e><f/><g /><h\ta=\"\"\n/></r><!-- c -->",
        "<?pi?><?pi  x y ?><r><?pi inside?>t<x/>u</r><?XML version='1'?>",
        "<r><?xml version=\"1.0\"?></r>",
        "<?xml?><r/>",
        "<?xml a=\"1\"b=\"2\"?><r/>",
        "<?xml a=\"?>\"?><r/>",
        "<?pi-x?><r/>",
        "<?pi/x?><r/>",
        "<r a=\"1\"b=\"2\"/>",
        "<r a=\"1\"/b/>",
        "<r a=1/>",
        "<r a=\"<>&amp;&quot;\" b=\"\" c='\"'>&lt;&#65;&zz;</r>",
        "<r><![CDATA[  c &amp; ]]></r><![CDATA[outside]]>",
        "<!DOCTYPE r [<!ENTITY e \"x\">]><r/>",
        "<r><a></b></r>",
        "<r></r ><r></ r>",
        "</r>",
        "<r>",
        "<r><",
        "< r/>",
        "<r/ >",
        "<1r/>",
        "<_r-1.2:x y-1.z:_=\"v\"/>",
        "text <r/> more <s>in</s> after",
        "",
        "   \r\n ",
        "no element",
        "<r>\xC8\xEC\xFF<\xC8 \xFF=\"\xC7\"/></r>",
        "\xEF\xBB\xBF<r \xD0\x98=\"\xD0\x97 &cr;\">\xE2\x82\xAC\xFF</r>",
        "\xFF\xFE<\0r\0/\0>\0",
        std::string("<r>a\0<b/></r>", 13),
        "<r><a/><a/><b x=\"1\" x=\"2\" y=\"3\" x=\"4\"/></r><r2/>",
        deep,
        deeper,
    };
    TempFolder dir;
    for (const std::string& file : files)
        expect_the_parsers_tree(dir, file);
}

TEST(XmlDocument, RunsOfLikeElementsLoadTheTreeTheParserReads) {
    // A tag naming the last tag's attributes in its order takes that order: names that differ
    // late, by a byte past the eighth or by their length, duplicates, 8-bit names and line
    // breaks must not be taken for the same. Values and texts around sixteen and sixty-four
    // bytes, and files ending inside a name or a value, check the searches' steps.
    const std::string v15(15, 'v'), v16(16, 'v'), v17(17, 'v'), v70(70, 'v');
    // In the first file the second tag repeats b and a from the first, the third keeps b but goes
    // on with c, and the fourth stops after b. That file is loaded again below, so it has to stay
    // the first entry.
    const std::string files[] = {
        "<r><i b=\"1\" a=\"2\"/><i b=\"3\" a=\"4\"/><i b=\"5\" c=\"6\"/><i b=\"7\"/>"
        "<i b=\"8\" a=\"9\" c=\"0\"/><i ba=\"1\" a=\"2\"/><i b=\"1\" a=\"2\"/>"
        "<i bb=\"x\" a=\"y\"/><i b=\"1\" ab=\"2\"/><i b=\"3\" a=\"4\"/></r>",
        "<r><i abcdefgh=\"1\" a=\"2\"/><i abcdefgh=\"3\" a=\"4\"/><i abcdefghi=\"5\" a=\"6\"/>"
        "<i abcdefghi=\"7\" a=\"8\"/><i abcdefghj=\"9\" a=\"0\"/><i abcdefg=\"1\" a=\"2\"/></r>",
        "<r><i x=\"1\" x=\"2\" y=\"3\"/><i x=\"4\" x=\"5\" y=\"6\"/><i x=\"7\" y=\"8\"/></r>",
        "<r><i \xC8=\"1\" a=\"2\"/><i \xC8=\"3\" a=\"4\"/><i \xC9=\"5\" a=\"6\"/></r>",
        "\xEF\xBB\xBF<r><i \xD0\x98=\"1\" a=\"2\"/><i \xD0\x98=\"3\" a=\"4\"/></r>",
        "<r><i a=\"x\r\ny\" b=\"1\"/><i a=\"z\" b=\"2\"/><i a=\"q\rw\" b=\"3\"/></r>",
        "<r><i a=\"" + v15 + "\" b=\"" + v16 + "\" c=\"" + v17 + "\"/><i a=\"" + v70 + "\" b='" +
            v16 + "\"' c=\"\"/><t>" + v17 + "  " + v70 + "</t>" + std::string(40, ' ') + "</r>",
        "<r><i ab=\"1\"/><i ab",
        "<r><i ab=\"1\"/><i ab=\"" + v17,
        "<r><i abcdefgh=\"1\"/><i abcdefgh",
    };
    TempFolder dir;
    for (const std::string& file : files)
        expect_the_parsers_tree(dir, file);
    // Every attribute of a run is found by its name.
    dir.write("t.xml", files[0]);
    const Document doc(dir / "t.xml");
    ASSERT_EQ(doc.size(), 1u);
    for (const NodePtr& i : doc[0]->children)
        for (const Attribute& a : i->attributes)
            EXPECT_EQ(i->find_attribute(a.name.view()), &a) << a.name;
}

TEST(XmlDocument, SaveThatCannotWriteReportsFalse) {
    TempFolder dir;
    // A plain file stands where the path needs a folder, so nothing can be written below it.
    dir.write("file", "x");
    Document doc(fixture_path("layout.xml"));
    EXPECT_FALSE(doc.save(dir / "file/sub/out.xml"));
}

} // namespace
