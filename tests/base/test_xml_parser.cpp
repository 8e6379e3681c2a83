/*
 * Feeds XML text to an XMLParser, mostly from memory, turns the elements it delivers into lines of
 * text and compares these with the expected ones. events pulls elements until NextElement returns
 * false, and events_of opens a buffer for it first. Two of the later tests write out no expected
 * lines but read the same bytes by two routes, raw against wide and one pass against the tree, and
 * ask for equal results. A parser has to be opened before it is read, and an error met on the way
 * can only be asked for after the read.
 */
#include "platform/sexy/xml/XMLParser.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Sexy::XMLElement;
using Sexy::XMLParser;

// One line per element: type letter, section, value and attributes.
std::vector<std::wstring> events(XMLParser& parser) {
    std::vector<std::wstring> out;
    // One element is handed to each call, as a reading loop would do, so anything left over from
    // the element before would show in the next line.
    XMLElement e;
    while (parser.NextElement(&e)) {
        static const wchar_t* kinds = L"-SETIC";
        std::wstring line(1, kinds[e.mType]);
        line += L" [" + e.mSection + L"] " + e.mValue;
        for (const auto& a : e.mAttributes)
            line += L" " + a.first + L"=" + a.second;
        if (!e.mInstruction.empty())
            line += L" {" + e.mInstruction + L"}";
        out.push_back(line);
    }
    return out;
}

std::vector<std::wstring> events_of(const std::string& bytes) {
    XMLParser parser;
    // Only the lines come back, not the parser's state, so tests that look at an error keep a
    // parser of their own.
    parser.OpenBuffer(bytes, "mem.xml");
    return events(parser);
}

TEST(XmlParser, DeliversElementsWithSectionsAndAttributesInOrder) {
    // An element's start is listed under its parent's section, while its text and end already
    // carry its own name: app starts in root and ends in root/app. Attributes keep the file's
    // order, z before a, and an empty element still gives both a start and an end.
    const auto got = events_of("<?xml version=\"1.0\"?>\n<!-- c -->\n<root v=\"1\">\n"
                               "  <app z=\"2\" a=\"3\">\n    some text \n  </app>\n"
                               "  <?pi data?>\n  <empty/>\n</root>");
    const std::vector<std::wstring> want = {
        L"I [] xml {version=\"1.0\"}",
        L"C []  c ",
        L"S [] root v=1",
        L"S [root] app z=2 a=3",
        L"T [root/app] some text",
        L"E [root/app] app",
        L"I [root] pi {data}",
        L"S [root] empty",
        L"E [root/empty] empty",
        L"E [root] root",
    };
    EXPECT_EQ(got, want);
}

TEST(XmlParser, DecodesKnownEntitiesAndLeavesTheAmpersandOfUnknownOnes) {
    // An unknown name is dropped with its semicolon and only the ampersand stays, so R&D; fun
    // becomes R& fun; numeric references such as &#65; count as unknown too. Without a semicolon
    // to end it, an ampersand is plain text.
    struct Case {
        const char* raw;
        const wchar_t* decoded;
    } cases[] = {
        {"&amp;&lt;&gt;&quot;&apos;", L"&<>\"'"},
        {"a&cr;b", L"a\nb"},
        {"x&nbsp;y", L"x\xA0y"},
        {"R&D; fun", L"R& fun"},
        {"&#65;", L"&"},
        {"a & b", L"a & b"},
        {"a&", L"a&"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sexy::XMLDecodeEntities(
                      std::wstring(c.raw, c.raw + std::char_traits<char>::length(c.raw))),
                  c.decoded)
            << c.raw;
        // The same raw text goes in as a value and as content, since both must decode as the
        // function itself does.
        const auto got = events_of(std::string("<a v=\"") + c.raw + "\">" + c.raw + "</a>");
        ASSERT_EQ(got.size(), 3u) << c.raw;
        EXPECT_EQ(got[0], std::wstring(L"S [] a v=") + c.decoded);
        EXPECT_EQ(got[1], std::wstring(L"T [a] ") + c.decoded);
    }
}

TEST(XmlParser, ChoosesTheCharacterReaderByByteOrderMark) {
    // 8-bit text is windows-1251: the byte E0 is the Cyrillic a.
    EXPECT_EQ(events_of("<n t=\"\xE0\"/>")[0], L"S [] n t=\x0430");
    EXPECT_EQ(events_of("\xEF\xBB\xBF<n t=\"\xD0\xB0\"/>")[0], L"S [] n t=\x0430");
    // The length is given because the text contains zero bytes: two bytes for the mark and two for
    // each of the four characters make 10.
    const std::string utf16le("\xFF\xFE<\0n\0/\0>\0", 10);
    EXPECT_EQ(events_of(utf16le)[0], L"S [] n");
    const std::string utf16be("\xFE\xFF\0<\0n\0/\0>", 10);
    EXPECT_EQ(events_of(utf16be)[0], L"S [] n");
}

TEST(XmlParser, TrimsTextPiecesAndDropsBlankOnes) {
    // Blank text between tags gives no element. The CDATA text loses its outer spaces, but its
    // entity stays undecoded.
    EXPECT_EQ(events_of("<a>\n  <![CDATA[ x&lt; ]]>\n  <b/>\n \t</a>"),
              (std::vector<std::wstring>{L"S [] a", L"T [a] x&lt;", L"S [a] b", L"E [a/b] b",
                                         L"E [a] a"}));
}

TEST(XmlParser, TextOutsideTheRootElementIsNeverDelivered) {
    for (const char* doc : {"<![CDATA[x]]><a/>", "<a/><![CDATA[x]]>", "x<a/>", "<a/>x",
                            "<?xml version=\"1.0\"?><![CDATA[ x ]]>\n<a/>\n<![CDATA[y]]>"}) {
        XMLParser parser;
        parser.OpenBuffer(doc, "mem.xml");
        const auto got = events(parser);
        for (const std::wstring& e : got)
            EXPECT_NE(e[0], L'T') << doc;
        // A document that fails still passes, as long as no text came out of it. A read that
        // succeeded must end with the start and end of a, counted from the back because the last
        // document begins with an instruction.
        if (!parser.HasFailed()) {
            ASSERT_GE(got.size(), 2u) << doc;
            EXPECT_EQ(got[got.size() - 2], L"S [] a") << doc;
            EXPECT_EQ(got.back(), L"E [a] a") << doc;
        }
    }
}

TEST(XmlParser, KeepsTheFirstOfTwoAttributesWithOneName) {
    EXPECT_EQ(events_of("<a x=\"1\" x=\"2\" y=\"3\"/>")[0], L"S [] a x=1 y=3");
    // A tag with many attributes, names repeated early and late among them.
    std::string tag = "<a";
    std::wstring want = L"S [] a";
    for (int i = 0; i < 40; ++i) {
        const std::string n = std::to_string(i);
        tag += " n" + n + "=\"" + n + "\"";
        want += L" n" + std::to_wstring(i) + L"=" + std::to_wstring(i);
        // After i = 6, 13, 20, 27 and 34 a name seen earlier comes again: n3, n6, n10, n13 and
        // n17. want gets nothing for them.
        if (i % 7 == 6)
            tag += " n" + std::to_string(i / 2) + "=\"again\"";
    }
    // n39 repeats the last name added and n0 the very first, so looking back over only a few
    // entries would not be enough.
    EXPECT_EQ(events_of(tag + " n39=\"last\" n0=\"first\"/>")[0], want);
}

TEST(XmlParser, AttributesAreLookedUpByName) {
    XMLParser parser;
    parser.OpenBuffer("<a b=\"1\" c=\"2\" d=\"3\"/>", "mem.xml");
    XMLElement e;
    ASSERT_TRUE(parser.NextElement(&e));
    Sexy::XMLParamMap& map = e.mAttributes;
    EXPECT_EQ(map.at(L"c"), L"2");
    EXPECT_THROW(map.at(L"x"), std::out_of_range);
    EXPECT_EQ(map.count(L"x"), 0u);
    EXPECT_EQ(map.erase(L"c"), 1u);
    EXPECT_EQ(map.erase(L"c"), 0u);
    // operator[] replaces the value of b in place and appends the missing e, while emplace leaves
    // d at 3. The entries thus keep the order in which they came.
    map[L"b"] = L"one";
    map[L"e"] = L"5";
    EXPECT_FALSE(map.emplace(L"d", L"other").second);
    std::wstring line;
    for (const auto& [name, value] : map)
        line += name + L"=" + value + L" ";
    EXPECT_EQ(line, L"b=one d=3 e=5 ");
    EXPECT_EQ(map.size(), 3u);
    Sexy::XMLParamMap copy = map;
    EXPECT_EQ(copy, map);
    // The copy must not share its entries, or erasing here would leave the two equal.
    copy.erase(copy.begin());
    EXPECT_NE(copy, map);
}

// Runs of like elements refill the attributes of the one before; each element must still
// show only its own, by name and in document order, whatever came before it.
TEST(XmlParser, AttributesOfEachElementInARunAreItsOwn) {
    XMLParser parser;
    // Each tag tries the reuse differently: the same names again, the order swapped, a repeated
    // name, another second name, no attributes, and an empty value after a byte above 7F.
    parser.OpenBuffer("<r><a x=\"1\" y=\"2\"/><a x=\"3\" y=\"&amp;\">t</a><a y=\"5\" x=\"6\"/>"
                      "<a x=\"7\" x=\"8\"/><a x=\"9\" z=\"0\"/><a x=\"1\" z=\"2\"/><a/>"
                      "<a x=\"\xC0\" y=\"\"/></r>",
                      "mem.xml");
    std::vector<std::wstring> got;
    XMLElement e;
    while (parser.NextElement(&e)) {
        // Before the bar stand the entries in document order, after it the lookups by name in a
        // fixed order. The tag with y=5 x=6 gives x=6 y=5 there, so a lookup that went by the
        // position in the tag before would show.
        std::wstring line = e.mValue + L":";
        for (const auto& a : e.mAttributes)
            line += L" " + a.first + L"=" + a.second;
        line += L" |";
        for (const wchar_t* name : {L"x", L"y", L"z"})
            if (e.mAttributes.count(name))
                line += std::wstring(L" ") + name + L"=" + e.mAttributes.at(name);
        got.push_back(line);
    }
    const std::vector<std::wstring> want = {
        L"r: |",
        L"a: x=1 y=2 | x=1 y=2",
        L"a: |",
        L"a: x=3 y=& | x=3 y=&",
        L"t: |",
        L"a: |",
        L"a: y=5 x=6 | x=6 y=5",
        L"a: |",
        L"a: x=7 | x=7",
        L"a: |",
        L"a: x=9 z=0 | x=9 z=0",
        L"a: |",
        L"a: x=1 z=2 | x=1 z=2",
        L"a: |",
        L"a: |",
        L"a: |",
        L"a: x=\x410 y= | x=\x410 y=",
        L"a: |",
        L"r: |",
    };
    EXPECT_EQ(got, want);
}

// A run whose names change after the first of them matched (or only grow longer), and a
// reader that changes the element it is handed between two calls: the next element still
// shows only its own.
TEST(XmlParser, ARunThatChangesPartwayOrIsEditedByItsReaderStaysRight) {
    XMLParser parser;
    // z replaces y in the second tag while x still matches, and the last name, xx, begins with the
    // whole name before it.
    parser.OpenBuffer("<r><a x=\"1\" y=\"2\"/><a x=\"3\" z=\"4\"/><a x=\"5\" z=\"6\"/>"
                      "<a x=\"7\" z=\"8\"/><a x=\"1\"/><a xx=\"2\"/></r>",
                      "mem.xml");
    std::vector<std::wstring> got;
    XMLElement e;
    while (parser.NextElement(&e)) {
        if (e.mType != XMLElement::TYPE_START || e.mAttributes.empty())
            continue;
        std::wstring line;
        for (const auto& a : e.mAttributes)
            line += a.first + L"=" + a.second + L" ";
        line += L"|";
        for (const wchar_t* name : {L"x", L"y", L"z", L"xx"})
            if (const auto it = e.mAttributes.find(name); it != e.mAttributes.end())
                line += std::wstring(L" ") + name + L"=" + it->second;
        got.push_back(line);
        // This happens after x=3 z=4 and before x=5 z=6, a tag with the same names. If the parser
        // took the element for unchanged, q or w would show up in the third line.
        if (got.size() == 2) {
            // The reader swaps an entry for another name and renames another.
            e.mAttributes.erase(L"z");
            e.mAttributes[L"w"] = L"9";
            e.mAttributes.begin()->first = L"q";
        }
    }
    const std::vector<std::wstring> want = {L"x=1 y=2 | x=1 y=2", L"x=3 z=4 | x=3 z=4",
                                            L"x=5 z=6 | x=5 z=6", L"x=7 z=8 | x=7 z=8",
                                            L"x=1 | x=1",         L"xx=2 | xx=2"};
    EXPECT_EQ(got, want);
}

// Values and texts of every length around the 16 bytes read at a time, with entities and high
// bytes on either side of a step, and one ending where the buffer ends.
TEST(XmlParser, LongValuesWidenAndDecodeWhereverTheirEntitiesFall) {
    // The first three cases have 15, 16 and 17 bytes. In the fifth, 15 plain characters come
    // before the entity, so its ampersand is the sixteenth byte and the rest of it falls into the
    // next step.
    struct Case {
        std::string raw;
        std::wstring wide;
    } cases[] = {
        {"0123456789abcde", L"0123456789abcde"},
        {"0123456789abcdef", L"0123456789abcdef"},
        {"0123456789abcdefg", L"0123456789abcdefg"},
        {"0123456789abcdefghij &amp; klmnopqrstu", L"0123456789abcdefghij & klmnopqrstu"},
        {"0123456789abcde&lt;", L"0123456789abcde<"},
        {"0123456789abcdefgh\xE0ij", L"0123456789abcdefgh\x0430ij"},
        {"\xE0 &amp; 0123456789abcdefghij", L"\x0430 & 0123456789abcdefghij"},
    };
    for (const Case& c : cases) {
        const auto got = events_of("<a v=\"" + c.raw + "\">" + c.raw + "</a>");
        ASSERT_EQ(got.size(), 3u) << c.raw;
        EXPECT_EQ(got[0], L"S [] a v=" + c.wide) << c.raw;
        EXPECT_EQ(got[1], L"T [a] " + c.wide) << c.raw;
        // The last tag's value ends a few bytes before the buffer does.
        EXPECT_EQ(events_of("<a v=\"" + c.raw + "\"/>")[0], L"S [] a v=" + c.wide) << c.raw;
    }
}

TEST(XmlParser, SyntaxErrorEndsTheReadNamingFileAndLine) {
    XMLParser parser;
    parser.OpenBuffer("<a>\n<b x=\"1\"/>\n<c>\n</a>", "data/broken.xml");
    const auto got = events(parser);
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0], L"S [] a");
    EXPECT_EQ(got[1], L"S [a] b x=1");
    EXPECT_TRUE(parser.HasFailed());
    // rfind from position 0 tests only whether the text starts this way, so the wording after it
    // stays free.
    EXPECT_EQ(parser.GetErrorText().rfind("data/broken.xml(4): ", 0), 0u) << parser.GetErrorText();
    XMLElement e;
    // The failure lasts: asking again gives no further element.
    EXPECT_FALSE(parser.NextElement(&e));
}

TEST(XmlParser, RefusesAbsurdNesting) {
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    XMLParser parser;
    parser.OpenBuffer(deep, "deep.xml");
    // The lines are of no interest, but the read has to run before the failure can be seen. 5000
    // open tags are far past the 1000 levels that another test reads without an error.
    events(parser);
    EXPECT_TRUE(parser.HasFailed());
    EXPECT_NE(parser.GetErrorText().find("nested too deeply"), std::string::npos);
}

// The raw walk, widened, is the wide walk without sections, comments and instructions:
// entities, CDATA, 8-bit and UTF-8 text, repeated attributes, errors and nesting limits alike.
TEST(XmlParser, RawElementsWidenToTheWideOnes) {
    std::string deep;
    for (int i = 0; i < 1200; ++i)
        deep += "<a>";
    const std::string documents[] = {
        "<?xml version=\"1.0\"?>\n<!-- c --><r v=\"a &amp; b\" w=\"&nbsp;\">\n"
        "  <i x=\"1\" x=\"2\" y=\"3\">t &lt;1&gt;</i><![CDATA[  raw &amp;  ]]><?pi d?>"
        "<e/>last</r>",
        "<r \xC8\xEC\xFF=\"\xC7\xED\xE0\xF7\">\xD2\xE5\xEA\xF1\xF2</r>",
        "\xEF\xBB\xBF<r \xD0\x98=\"\xD0\x97 &cr;\">\xE2\x82\xAC</r>",
        "<a>\n<b x=\"1\"/>\n<c>\n</a>",
        "<a><b x=\"1\" y=></a>",
        deep,
    };
    for (const std::string& bytes : documents) {
        XMLParser wide;
        wide.OpenBuffer(bytes, "mem.xml");
        std::vector<std::wstring> want;
        XMLElement e;
        while (wide.NextElement(&e)) {
            // The raw walk leaves these two kinds out, so the wide one has to skip them before the
            // lists can match.
            if (e.mType == XMLElement::TYPE_COMMENT || e.mType == XMLElement::TYPE_INSTRUCTION)
                continue;
            std::wstring line = std::to_wstring(e.mType) + L" " + e.mValue;
            for (const auto& a : e.mAttributes)
                line += L" " + a.first + L"=" + a.second;
            want.push_back(line);
        }
        XMLParser raw;
        raw.OpenBuffer(bytes, "mem.xml");
        std::vector<std::wstring> got;
        Sexy::XMLRawElement r;
        std::wstring name, value;
        while (raw.NextRawElement(&r)) {
            if (r.mType == XMLElement::TYPE_TEXT) {
                // The raw text comes as a pointer and a size, while WidenRaw is given no size, so
                // a string copy supplies the closing zero byte. mTextEntities tells it whether to
                // decode, which must not happen to CDATA text.
                std::string bytes(r.mText, r.mTextSize);
                raw.WidenRaw(bytes.c_str(), value, r.mTextEntities);
                got.push_back(std::to_wstring(r.mType) + L" " + value);
                continue;
            }
            raw.WidenRaw(r.mName, name, false);
            std::wstring line = std::to_wstring(r.mType) + L" " + name;
            std::vector<std::wstring> seen;
            for (const auto& a : r.mAttributes) {
                raw.WidenRaw(a.first, name, false);
                raw.WidenRaw(a.second, value, true);
                // Raw attributes still contain repeats. Names are compared once widened and the
                // first wins, so x=1 x=2 y=3 becomes x=1 y=3 as in the wide walk.
                if (std::find(seen.begin(), seen.end(), name) != seen.end())
                    continue;
                seen.push_back(name);
                line += L" " + name + L"=" + value;
            }
            got.push_back(line);
        }
        EXPECT_EQ(got, want) << bytes.substr(0, 60);
        EXPECT_EQ(raw.HasFailed(), wide.HasFailed());
        EXPECT_EQ(raw.GetErrorText(), wide.GetErrorText());
    }
}

// Files of the common forms are read without pugixml's tree; a CDATA section after the last
// element, which is dropped, sends the same file through the tree. Either way the elements,
// their sections and lines and the end must be the same.
TEST(XmlParser, FilesReadInOnePassReadAsThroughTheTree) {
    std::string deep;
    for (int i = 0; i < 1000; ++i)
        deep = "<a>" + deep + "</a>";
    const std::string documents[] = {
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<r a = 'x\r\ny' b=\"1\r2\r\r\n\">"
        "\r\n  t1\r\n t2 \r\n<!-- c\r\n -->\r\n<e/>\r\n</r \t\r\n>\r\n",
        "<!-- top --><r><a/><b x=\"<>&amp;&zz;&lt\"></b></r><!-- after -->text<r2 y=\"\"/>",
        "<r \xC8\xEC=\"\xC7 &amp;\">\xD2\xE5 &nbsp;</r>",
        "\xEF\xBB\xBF<r \xD0\x98=\"\xD0\x97 &cr;\">\xE2\x82\xAC\xFF</r>",
        std::string("\xFF\xFE<\0r\0 \0a\0=\0\"\0\x10\x04\"\0/\0>\0", 22),
        "<r\tx=\"1\"\nx=\"2\" \r\ny='3' z=\"'\" w='\"'/>",
        "<_r-1.2:x y-1.z:_=\"v\"/>",
        "<?xml version=\"1.0\" ?><r/>",
        "<?xml ?>\n<r/>",
        "<?xml a='?' b=\"x\r\ny\"?><r/>",
        "<r><!----><!-- <x> -- --><!-- a->b --></r>",
        "<r>a > b ]]> c<i/> &amp; </r>",
        "<r>\r\r\n\rx\r\r</r>",
        "  \n<r>\n<a>1</a>\n<a>2</a>\n</r>\n  ",
        deep,
    };
    // One line per element with the line it is on, then the end.
    const auto read = [](const std::string& bytes) {
        XMLParser parser;
        parser.OpenBuffer(bytes, "mem.xml");
        std::vector<std::wstring> out;
        XMLElement e;
        while (parser.NextElement(&e)) {
            std::wstring line = std::to_wstring(e.mType) + L" [" + e.mSection + L"] " + e.mValue +
                                L" {" + e.mInstruction + L"}";
            for (const auto& a : e.mAttributes)
                line += L" " + a.first + L"=" + a.second;
            // The line number belongs to the element just delivered, so it has to be asked for
            // before the next call.
            out.push_back(line + L" @" + std::to_wstring(parser.GetCurrentLineNum()));
        }
        const std::string error = parser.GetErrorText();
        // A last line of its own holds the error text, followed by the word end if the parser
        // reached the end of the file. Without an error that is exactly the text compared below.
        out.push_back(std::wstring(error.begin(), error.end()) +
                      (parser.EndOfFile() ? L" end" : L""));
        return out;
    };
    for (const std::string& bytes : documents) {
        // The empty section adds no element and no line break, so both reads must give equal
        // lists.
        std::string through_tree = bytes + "<![CDATA[]]>";
        // In a UTF-16 file the added characters need two bytes each, low byte first; single bytes
        // would not be read as this section.
        if (bytes.rfind("\xFF\xFE", 0) == 0) {
            through_tree = bytes;
            for (const char c : std::string("<![CDATA[]]>"))
                through_tree += {c, '\0'};
        }
        const auto once = read(bytes);
        EXPECT_EQ(once, read(through_tree)) << bytes.substr(0, 60);
        EXPECT_EQ(once.back(), L" end") << bytes.substr(0, 60);
    }
    // Files the scan leaves to the tree partway, errors among them: the tree's walk goes on
    // after what the scan delivered. An instruction before them sends them through the tree
    // from the start, one element more.
    const std::string deeper = "<b>" + deep + "</b>";
    const std::string partway[] = {
        "<r><a x=\"1\"/>t<![CDATA[c]]><b/></r>",
        "<r>\n<a/>\n<!DOCTYPE x>\n</r>",
        "<r><a/>\n<?pi d?><b/></r>",
        "<r>\n<a>\n<b x=\"1\" y=></b></a></r>",
        "<a>\n<b x=\"1\"/>\n<c>\n</a>",
        "<r>\n<a/>text",
        "<r><a/>",
        "<!-- only a comment -->",
        "<r><a/></r></r>",
        "<r>x</r>\n<!-- open",
        deeper,
    };
    for (const std::string& bytes : partway) {
        // The instruction brings no line break with it, so the line numbers after it stay the
        // same.
        auto through_tree = read("<?pi?>" + bytes);
        ASSERT_FALSE(through_tree.empty());
        through_tree.erase(through_tree.begin());
        EXPECT_EQ(read(bytes), through_tree) << bytes.substr(0, 60);
    }
}

TEST(XmlParser, OpensFilesThroughThePakLayerByContentPath) {
    tarvo::test::TempFolder dir;
    dir.write("Data/Settings.xml", "<a/>");
    XMLParser parser;
    // The file was written as Data/Settings.xml, so the lookup must ignore letter case and take
    // backslashes as separators.
    ASSERT_TRUE(parser.OpenFile(dir / "data\\settings.XML"));
    EXPECT_EQ(events(parser).size(), 2u);
    EXPECT_FALSE(parser.HasFailed());
    XMLParser missing;
    EXPECT_FALSE(missing.OpenFile(dir / "none.xml"));
}

TEST(XmlParser, AFileThatCannotBeReadToTheEndIsNotOpened) {
    tarvo::test::TempFolder dir;
    dir.write("Data/Settings.xml", "<a/>");
    // A folder opens for reading on Linux, but every read fails.
    XMLParser parser;
    EXPECT_FALSE(parser.OpenFile(dir / "data"));
    EXPECT_TRUE(parser.HasFailed());
    // The message repeats the path as the caller gave it, not the folder's own spelling Data.
    EXPECT_EQ(parser.GetErrorText(), "Unable to read file " + (dir / "data"));
    XMLElement e;
    // After a failed open the first call already returns false, so a reading loop simply ends.
    EXPECT_FALSE(parser.NextElement(&e));
}

} // namespace
