/*
 * Checks fonts built from a text descriptor and an image, down to exact widths and pixels, and
 * then the parser that reads such descriptors. The font tests load a small fixture or write a
 * descriptor into a temporary folder, draw into a tiny memory image and compare its pixels. The
 * parser tests feed text straight to DescParser and look at the commands, or at the error text
 * when parsing fails. The last test covers the step before parsing: reading a file into units
 * together with its encoding, then decoding those units to characters.
 */
#include "platform/sexy/font/DescParser.h"
#include "platform/sexy/font/ImageFont.h"
#include "platform/sexy/graphics/Graphics.h"

#include "tests/support/Paths.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Sexy::test {
namespace {

using namespace tarvo::test;

const std::string small_font = tarvo::test::data_path("fonts/image/small.txt");
// Colours are 0xAARRGGBB, both fully opaque here.
constexpr std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00;

// The pixels of the image as a picture: "." transparent, "r" red, "g" green, "?" other.
std::vector<std::string> picture(MemoryImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.GetHeight(); ++y) {
        std::string row;
        for (int x = 0; x < image.GetWidth(); ++x) {
            const std::uint32_t p = pixel(image, x, y);
            // Only exact values get a letter, so a blended or tinted pixel shows up as "?" in a
            // failed comparison.
            row += p == 0 ? '.' : p == red ? 'r' : p == green ? 'g' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(ImageFont, MetricsAndWidthsAsTheDescriptorDefines) {
    ImageFont font(small_font);
    ASSERT_TRUE(font.IsLoaded()) << font.GetError();
    EXPECT_EQ(font.GetAscent(), 3);
    EXPECT_EQ(font.GetHeight(), 4);
    EXPECT_EQ(font.GetLineSpacingOffset(), 1);
    // The line spacing is the height and the offset together: 4 + 1.
    EXPECT_EQ(font.GetLineSpacing(), 5);
    // Advance = width + spacing, plus the kerning of the pair.
    EXPECT_EQ(font.CharWidth(L'A'), 4);
    // The second argument is the character before the first one, so this is the width of A after
    // B.
    EXPECT_EQ(font.CharWidthKern(L'B', L'A'), 4);
    EXPECT_EQ(font.CharWidthKern(L'B', L'B'), 5);
    // Kerning belongs to an ordered pair: AB measures 8 and BA 9, though both hold the same two
    // characters.
    EXPECT_EQ(font.StringWidth(L"AB"), 8);
    EXPECT_EQ(font.StringWidth(L"BA"), 9);
    EXPECT_EQ(font.StringWidth(L"A B"), 12);
    EXPECT_EQ(font.StringWidth(L"ab"), 4); // 'a' maps to 'A'; 'b' is no character of the font
    // U+0430 is byte 0xE0 in windows-1251; it measures 4 and the quote 2.
    EXPECT_EQ(font.StringWidth(L"\x0430'"), 4 + 2); // 8-bit characters through windows-1251
    EXPECT_EQ(font.StringWidth(L""), 0);
}

TEST(ImageFont, StringLandsWhereOffsetsAndWidthsSay) {
    ImageFont font(small_font);
    ASSERT_TRUE(font.IsLoaded()) << font.GetError();
    auto image = make_image(12, 7);
    Graphics g(image.get());
    g.SetFont(&font);
    // The translation adds to the position of the string: 1 + 1 puts A at column 2. The top row is
    // the baseline less the ascent, 5 - 3 = 2, so A fills rows 2 to 4.
    g.Translate(1, 0);
    g.DrawString(L"AB", 1, 5); // baseline at y 5: the line's top is y 2
    EXPECT_EQ(picture(*image), (std::vector<std::string>{
                                   "............",
                                   "............",
                                   "..rr........",
                                   "..rr..ggg...",
                                   "..rr..ggg...",
                                   "............",
                                   "............",
                               }));

    // The clip rectangle cuts the string; the colour tints it.
    auto clipped = make_image(12, 7);
    Graphics c(clipped.get());
    // The clip covers columns 0 to 6 and rows 0 to 3. Of B, which starts at column 6, one column
    // is left, and row 4 stays empty. The font is called directly, so x is already 2 without a
    // translation.
    font.DrawString(&c, 2, 5, L"AB", Color(255, 255, 255), Rect(0, 0, 7, 4));
    EXPECT_EQ(picture(*clipped)[3], "..rr..g.....");
    EXPECT_EQ(picture(*clipped)[4], "............");
    auto tinted = make_image(4, 4);
    Graphics t(tinted.get());
    t.SetFont(&font);
    // With an alpha of 0 nothing may be drawn, although A would cover the pixel at (0, 0).
    t.SetColor(Color(255, 255, 255, 0));
    t.DrawString(L"A", 0, 3);
    EXPECT_EQ(pixel(*tinted, 0, 0), 0u);
}

TEST(ImageFont, LayerColoursScaleAndSaturate) {
    tarvo::test::TempFolder folder;
    // The descriptor names its image just 'small', so the picture has to lie beside it in the
    // folder.
    std::filesystem::copy_file(tarvo::test::data_path("fonts/image/small.png"),
                               folder / "small.png");
    // Factors multiply red, green, blue and alpha, and three numbers leave alpha as it is. Half of
    // 255 rounds to 0x80. Huge factors must stop at 255 and negative ones at 0, instead of
    // overflowing when turned into an integer.
    const struct {
        const char* mult;
        std::uint32_t drawn; // 'A', a red block, drawn in white
    } cases[] = {
        {"(0.5, 1, 1)", 0xFF800000},
        {"(1e300, 1e300, 1, 0.5)", 0x80FF0000},
        {"(-1e300, 1, 1, 1)", 0xFF000000},
    };
    for (const auto& c : cases) {
        folder.write("font.txt", std::string("CreateLayer Main; LayerSetImage Main 'small';\n"
                                             "LayerSetAscent Main 3;\n"
                                             "LayerSetImageMap Main ('A') ((0, 0, 2, 3));\n"
                                             "LayerSetColorAdd Main (0, 0, 0, 0);\n"
                                             "LayerSetColorMult Main ") +
                                     c.mult + ";");
        ImageFont font(folder / "font.txt");
        ASSERT_TRUE(font.IsLoaded()) << font.GetError();
        auto image = make_image(2, 3);
        Graphics g(image.get());
        font.DrawString(&g, 0, 3, L"A", Color::White, image->GetRect());
        // The last pixel of the 2 by 3 block; with ascent 3 and baseline 3 the block starts at row
        // 0 and fills the image.
        EXPECT_EQ(pixel(*image, 1, 2), c.drawn) << c.mult;
    }
}

TEST(ImageFont, NamesInTheCodePage) {
    tarvo::test::TempFolder folder;
    std::filesystem::copy_file(tarvo::test::data_path("fonts/image/small.png"),
                               folder / "\xE0.png");
    // Two layers whose names differ only in letters beyond ASCII, and an image named so.
    folder.write("font.txt", "CreateLayer \xE0; CreateLayer \xE1;\n"
                             "LayerSetImage \xE1 '\xE0';\n"
                             "LayerSetImageMap \xE1 ('A') ((0, 0, 2, 3));\n"
                             "LayerSetCharWidths \xE1 ('A') (3);");
    ImageFont font(folder / "font.txt");
    ASSERT_TRUE(font.IsLoaded()) << font.GetError();
    // The names are the single bytes 0xE0 and 0xE1. They must stay two distinct layers, and the
    // bytes must come through unchanged, also in the image's file name.
    ASSERT_EQ(font.GetFontData()->layers.size(), 2u);
    EXPECT_EQ(font.GetFontData()->layers[1].name, "\xE1");
    EXPECT_TRUE(font.GetFontData()->layers[1].image);
    // The width comes from the second layer alone, as the first has neither image nor characters.
    EXPECT_EQ(font.StringWidth(L"A"), 3);
}

TEST(ImageFont, DuplicateDrawsTheSame) {
    ImageFont font(small_font);
    // The caller owns the duplicate, hence the unique_ptr.
    std::unique_ptr<Font> copy(font.Duplicate());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->StringWidth(L"AB"), 8);
    EXPECT_EQ(copy->GetAscent(), 3);
}

TEST(ImageFont, BrokenDescriptorsGiveAnEmptyFontNamingTheFile) {
    tarvo::test::TempFolder folder;
    // Each text breaks one rule: an image that does not exist, a layer never created, two
    // characters for one width, a word in place of a number, a missing final semicolon, an
    // unclosed list, a rectangle of two numbers.
    const std::string cases[] = {
        "CreateLayer Main; LayerSetImage Main 'missing';",
        "CreateLayer Main; LayerSetAscent Other 3;",
        "CreateLayer Main; LayerSetCharWidths Main ('a', 'b') (1);",
        "CreateLayer Main; LayerSetAscent Main x;",
        "CreateLayer Main",
        "Define A ('a', ;",
        "CreateLayer Main; LayerSetImageMap Main ('a') ((1, 2));",
        // Numbers that would overflow measuring and drawing.
        "CreateLayer Main; LayerSetSpacing Main 2147483647;",
        "CreateLayer Main; LayerSetCharOffsets Main ('a') ((-3000000000, 0));",
        // Nothing to draw with: an empty file (a cut copy, say) is no font.
        "",
        "# only a comment\nDefine Chars ('a');\n",
    };
    for (const std::string& text : cases) {
        folder.write("bad.txt", text);
        ImageFont font(folder / "bad.txt");
        EXPECT_FALSE(font.IsLoaded()) << text;
        EXPECT_NE(font.GetError().find("bad.txt"), std::string::npos) << font.GetError();
        // A font that failed to load can still be used: it measures 0, and drawing with it only
        // has to return.
        EXPECT_EQ(font.StringWidth(L"a"), 0);
        auto image = make_image(2, 2);
        Graphics g(image.get());
        font.DrawString(&g, 0, 0, L"a", Color::White, Rect(0, 0, 2, 2));
    }
    ImageFont missing(folder / "none.txt");
    EXPECT_FALSE(missing.IsLoaded());
}

TEST(DescParser, CommandsDefinesStringsAndComments) {
    DescParser parser;
    // The Define commands are used up by the parser, so only Cmd and Other appear among the
    // commands.
    ASSERT_TRUE(parser.parse(L"# comment\nDefine L ('a', '\\'', \"b\");\n"
                             L"Cmd x L (1 2, (3));  // tail\nDefine L 5; Other L;"))
        << parser.error();
    ASSERT_EQ(parser.commands().size(), 2u);
    const DescCommand& cmd = parser.commands()[0];
    EXPECT_EQ(cmd.name, L"Cmd");
    EXPECT_EQ(cmd.line, 3);
    ASSERT_EQ(cmd.args.size(), 3u);
    EXPECT_EQ(cmd.args[0].text, L"x");
    // The name L was replaced by the list it stands for, and in its second item the backslash kept
    // the quote from ending the string.
    ASSERT_EQ(cmd.args[1].kind, DescValue::list);
    ASSERT_EQ(cmd.args[1].items.size(), 3u);
    EXPECT_EQ(cmd.args[1].items[1].text, L"'");
    EXPECT_EQ(cmd.args[1].items[2].kind, DescValue::string);
    // Blanks separate items just as commas do, so (1 2, (3)) has three items, the last a list of
    // its own.
    EXPECT_EQ(cmd.args[2].items.size(), 3u);
    EXPECT_EQ(cmd.args[2].items[2].items[0].text, L"3");
    // A name defined again stands for its new value from then on.
    EXPECT_EQ(parser.commands()[1].args[0].text, L"5");

    // An open string, an open list and a closing bracket too many each fail. The same parser is
    // used again, and the error line counts from the start of the new text.
    EXPECT_FALSE(parser.parse(L"A 'open;"));
    EXPECT_FALSE(parser.parse(L"A (1, 2;"));
    EXPECT_FALSE(parser.parse(L"A\n\n(1))"));
    EXPECT_NE(parser.error().find("line 3"), std::string::npos) << parser.error();
}

TEST(DescParser, DefinitionsThatExpandTooFarFail) {
    // Each name stands for ten of the one before: ten levels make ten billion values.
    std::wstring wide = L"Define A0 (1, 1, 1, 1, 1, 1, 1, 1, 1, 1);\n";
    // A0 holds 10 values, A1 100, and so on up to A9 with 10^10. No command uses the names, so the
    // definitions alone must be refused before they fill the memory.
    for (int i = 1; i < 10; ++i) {
        const std::wstring prev = L"A" + std::to_wstring(i - 1);
        wide += L"Define A" + std::to_wstring(i) + L" (";
        for (int k = 0; k < 10; ++k)
            wide += (k ? L", " : L"") + prev;
        wide += L");\n";
    }
    // Each name nests the one before one list deeper.
    std::wstring deep = L"Define D0 1;\n";
    // D99 holds a single value but lies 99 lists deep, so a limit on the number of values alone
    // would not catch it.
    for (int i = 1; i < 100; ++i)
        deep += L"Define D" + std::to_wstring(i) + L" (D" + std::to_wstring(i - 1) + L");\n";
    for (const std::wstring& text : {wide, deep + L"Use D99;"}) {
        DescParser parser;
        EXPECT_FALSE(parser.parse(text));
        EXPECT_NE(parser.error().find("expand too far"), std::string::npos) << parser.error();
    }
    // Moderate use of definitions stays fine.
    DescParser parser;
    // Cutting the text before D20 keeps D0 to D19. Using D19 twice and checking the second
    // argument shows that a definition can be used again.
    ASSERT_TRUE(parser.parse(deep.substr(0, deep.find(L"Define D20")) + L"Use D19 D19;"))
        << parser.error();
    const DescValue* v = &parser.commands()[0].args[1];
    // Nineteen lists of one item each lead down to the 1 of D0.
    for (int i = 0; i < 19; ++i) {
        ASSERT_EQ(v->kind, DescValue::list);
        ASSERT_EQ(v->items.size(), 1u);
        v = &v->items[0];
    }
    EXPECT_EQ(v->text, L"1");
}

TEST(DescParser, FilesInEveryEncoding) {
    tarvo::test::TempFolder folder;
    std::wstring units;
    DescEncoding encoding;
    // The length is given because the zero byte would otherwise end the string. The literal is
    // split so that the A is not read as a further digit of \xFE.
    folder.write("le.txt", std::string("\xFF\xFE"
                                       "A\0\x30\x04",
                                       6));
    ASSERT_TRUE(read_descriptor_file(folder / "le.txt", units, encoding));
    EXPECT_EQ(encoding, DescEncoding::utf16le);
    EXPECT_EQ(units, L"A\x0430");
    // D83D DE00 is a surrogate pair: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. The seventh byte is
    // half a unit and must be dropped.
    folder.write("be.txt", std::string("\xFE\xFF\xD8\x3D\xDE\x00\x00", 7));
    ASSERT_TRUE(read_descriptor_file(folder / "be.txt", units, encoding));
    EXPECT_EQ(encoding, DescEncoding::utf16be);
    EXPECT_EQ(decode_descriptor_units(units, encoding), L"\U0001F600");
    folder.write("bytes.txt", "A\xE0\xFF");
    ASSERT_TRUE(read_descriptor_file(folder / "bytes.txt", units, encoding));
    EXPECT_EQ(encoding, DescEncoding::bytes);
    // Without a byte order mark each byte becomes one unit unchanged; only decoding turns 0xE0 and
    // 0xFF into Cyrillic letters through windows-1251.
    EXPECT_EQ(units, L"A\xE0\xFF");
    EXPECT_EQ(decode_descriptor_units(units, encoding), L"A\x0430\x044F");
    EXPECT_FALSE(read_descriptor_file(folder / "none.txt", units, encoding));
}

} // namespace
} // namespace Sexy::test
