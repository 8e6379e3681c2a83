/*
 * Checks that converting a font descriptor packs its glyph image into a new texture, rewrites the
 * descriptor to match, and leaves the old files standing when it fails. A typical test writes a
 * small image and a descriptor joined from descriptor_lines into a TempFolder, runs a
 * DescriptorConverter on it and compares the files with converted_text or with bytes read
 * beforehand. Tests with two descriptors of one image pass both to one converter in order, since
 * the first call's outcome decides the second's. The fault tests hand the converter file steps
 * that fail or throw at a chosen count, and a fresh converter then recovers the font from its
 * journal.
 */
#include "tools/glyphmill/FontDescriptor.h"

#include "platform/sexy/font/ImageFont.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/Paths.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace tarvo::glyphmill {
namespace {

using test::TempFolder;

// A 32 x 16 glyph image: glyph A at (0, 0, 8, 8) with its pixels in (2..4, 3..6), glyph B at
// (8, 0, 8, 12) fully opaque.
void write_glyph_image(const TempFolder& folder, const std::string& name) {
    // The row stride is the image width, so A's first pixel (2, 3) is m_bits[3 * 32 + 2], or 98.
    // The rest of A's 8 x 8 cell must stay transparent: the expected 3 x 4 rectangle comes from
    // cropping the cell to its visible pixels.
    ImageLib::Image image(32, 16);
    for (int y = 3; y <= 6; ++y)
        for (int x = 2; x <= 4; ++x)
            image.m_bits[y * 32 + x] = 0xFF112233;
    for (int y = 0; y < 12; ++y)
        for (int x = 8; x < 16; ++x)
            image.m_bits[y * 32 + x] = 0xFF445566;
    // A failed ASSERT returns from this helper alone, which is why it returns void; the calling
    // test still runs on.
    ASSERT_TRUE(ImageLib::WritePNGImage(folder / name, &image));
}

// The comment, the empty line, the indentation and the rectangle list split by a tabbed line
// exercise the normalizing. There is one offset for two glyphs, so B counts as (0, 0). Cropping
// moves A's corner by (2, 3), which turns its offset (1, 2) into (3, 5). B, 12 rows high, is
// packed first at x 0, and A follows at x 9, after B's 8 columns and a free one.
const std::string descriptor_lines[] = {
    "# a test font",
    "Define CharList ('A', 'B');",
    "",
    "   Define WidthList (9, 10);",
    "Define RectList ((0, 0, 8, 8),",
    "\t(8, 0, 8, 12));",
    "Define OffsetList ((1, 2));",
    "CreateLayer Main;",
    "LayerSetImage Main 'glyphs';",
    "LayerSetAscent Main 10;",
};

// The last line gets a line end too, while converted_text has none after its last ";".
std::string joined(const char* line_end) {
    std::string text;
    for (const std::string& line : descriptor_lines)
        text += line + line_end;
    return text;
}

// What the descriptor above becomes, with LF line ends.
const std::string converted_text = "Define CharList ('A', 'B');\n"
                                   "Define WidthList (9, 10);\n"
                                   "Define RectList\n"
                                   "((9, 0, 3, 4), (0, 0, 8, 12));\n"
                                   "\n"
                                   "Define OffsetList\n"
                                   "((3, 5), (0, 0));\n"
                                   "\n"
                                   "\n"
                                   "CreateLayer Main;\n"
                                   "LayerSetImage Main 'glyphs';\n"
                                   "LayerSetAscent Main 10;\n"
                                   "LayerSetDefaultHeight     Main 12;";

// Expects text with bare LF; a CRLF already in it would come out as CR CR LF.
std::string with_crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Puts the byte order mark first and widens each char with a zero byte, which is right for the
// plain ASCII text used here. The zeros are appended as single chars, because a string literal
// would end at the first one.
std::string utf16le(const std::string& text) {
    std::string out = "\xFF\xFE";
    for (char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

// Same widening as utf16le, with the zero high byte first and the mark's bytes swapped.
std::string utf16be(const std::string& text) {
    std::string out = "\xFE\xFF";
    for (char c : text) {
        out += '\0';
        out += c;
    }
    return out;
}

// A "#" starts a comment only as the first character after the indentation, so "c # d" is kept
// whole. The blanks after the last line end count as an empty line and leave nothing behind.
TEST(FontDescriptor, NormalizingDropsCrIndentationEmptyAndCommentLines) {
    EXPECT_EQ(normalize_descriptor_text(L"\r\n  # x\r\n\tA b\r\n\n\n  #\nc # d\n   "),
              L"A b\nc # d\n");
}

TEST(FontDescriptor, ListEntries) {
    GlyphList glyphs;
    ASSERT_TRUE(read_glyph_lists(L"Define RectList\n((3, 4, 10, 12), (3, 4), (x,-7,+2,5));\n"
                                 L"Define OffsetList ((1,-1));",
                                 glyphs));
    // Three rectangles and one offset give three glyphs: the rectangle list sets the count, and
    // glyphs past the end of the offset list keep offset 0.
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].x, 3);
    EXPECT_EQ(glyphs[0].y, 4);
    EXPECT_EQ(glyphs[0].width, 10);
    EXPECT_EQ(glyphs[0].height, 12);
    EXPECT_EQ(glyphs[0].offset_x, 1);
    EXPECT_EQ(glyphs[0].offset_y, -1);
    // Fewer values than four: the last one repeats.
    EXPECT_EQ(glyphs[1].width, 4);
    EXPECT_EQ(glyphs[1].height, 4);
    EXPECT_EQ(glyphs[1].offset_x, 0);
    // The third entry is (x,-7,+2,5): a value that is no number reads as 0, and both signs are
    // accepted.
    EXPECT_EQ(glyphs[2].x, 0);
    EXPECT_EQ(glyphs[2].y, -7);
    EXPECT_EQ(glyphs[2].width, 2);
    EXPECT_EQ(glyphs[2].index, 2);

    // Three refusals: no offset list at all, an offset list without its closing ";", and two
    // offsets for a single rectangle.
    EXPECT_FALSE(read_glyph_lists(L"Define RectList ((1,1,1,1));", glyphs));
    EXPECT_FALSE(
        read_glyph_lists(L"Define RectList ((1,1,1,1)); Define OffsetList ((1,1))", glyphs));
    EXPECT_FALSE(read_glyph_lists(L"Define RectList ((1,1,1,1)); Define OffsetList ((1,1), (2,2));",
                                  glyphs));
}

// Swaps the letter in the CharList for the single byte E0, which is not valid UTF-8 by itself, so
// a pass through UTF-8 would alter or reject it. The text must contain 'A' in quotes: replace
// throws when find returns npos.
std::string with_e0(std::string text) {
    return text.replace(text.find("'A'"), 3, "'\xE0'");
}

TEST(FontDescriptor, EncodingsAndLineEnds) {
    const struct {
        std::string input, output;
    } cases[] = {
        {joined("\r\n"), with_crlf(converted_text)},
        {utf16le(joined("\r\n")), utf16le(converted_text)},
        // Big-endian UTF-16 comes back as 8-bit text.
        {utf16be(joined("\n")), with_crlf(converted_text)},
        // 8-bit characters keep their bytes.
        {with_e0(joined("\n")), with_e0(with_crlf(converted_text))},
    };
    // Little-endian UTF-16 input stays UTF-16 with bare LF, while the 8-bit results get CRLF. The
    // two entries counted at the end are the descriptor and the texture.
    for (const auto& c : cases) {
        TempFolder folder;
        write_glyph_image(folder, "glyphs.png");
        folder.write("font.txt", c.input);
        DescriptorConverter converter;
        ASSERT_TRUE(converter.convert_font_descriptor(folder / "font.txt", false)) << c.input;
        EXPECT_EQ(folder.read("font.txt"), c.output);
        // No temporary file is left beside them.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
    }
}

TEST(FontDescriptor, TextureHoldsTheGlyphsTallestFirst) {
    TempFolder folder;
    write_glyph_image(folder, "glyphs.png");
    // Written before the rename below, which needs the fonts folder to exist.
    folder.write("fonts/font.txt", joined("\n"));
    std::filesystem::rename(folder / "glyphs.png", folder / "fonts/Glyphs.png");
    DescriptorConverter converter;
    // A Windows path, and an image named in another case: the image beside the descriptor.
    ASSERT_TRUE(converter.convert_font_descriptor(folder.path() + "\\FONTS\\font.txt", false));
    // Still two files: the texture took the place of "Glyphs.png" instead of appearing beside it
    // under the descriptor's spelling.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "fonts"), {}), 2);
    const std::unique_ptr<ImageLib::Image> texture =
        ImageLib::GetImage(folder / "fonts/Glyphs.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->m_width, 64);
    EXPECT_EQ(texture->m_height, 64);
    // Samples the top row and A's far corner. B fills x 0 to 7, column 8 is free and A covers x 9
    // to 11 in rows 0 to 3, so index 3 * 64 + 11 is A's last pixel and x 12 is already empty.
    EXPECT_EQ(texture->m_bits[0], 0xFF445566u);
    EXPECT_EQ(texture->m_bits[9], 0xFF112233u);
    EXPECT_EQ(texture->m_bits[3 * 64 + 11], 0xFF112233u);
    EXPECT_EQ(texture->m_bits[12], 0u);
}

TEST(FontDescriptor, TruncateWritesExactlyTheUsedRows) {
    TempFolder folder;
    write_glyph_image(folder, "glyphs.png");
    folder.write("font.txt", joined("\n"));
    DescriptorConverter converter;
    // The second argument turns truncating on. The height is then 15 instead of the 64 that the
    // same font gets without it, while the width stays 64.
    ASSERT_TRUE(converter.convert_font_descriptor(folder / "font.txt", true));
    const std::unique_ptr<ImageLib::Image> texture = ImageLib::GetImage(folder / "glyphs.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->m_width, 64);
    EXPECT_EQ(texture->m_height, 1 + 13 + 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "glyphs_.png"));
}

TEST(FontDescriptor, OldAlphaImagesGoOnceTheNewTextureIsThere) {
    TempFolder folder;
    write_glyph_image(folder, "glyphs.png");
    // An alpha image that repeats the glyphs' own alpha (its grey level is the alpha), and
    // one the library does not read.
    ImageLib::Image alpha = *ImageLib::GetImage(folder / "glyphs.png", false);
    // Visible pixels become white and transparent ones opaque black, so reading grey as alpha
    // gives the glyph shapes back. A is therefore still cropped to 3 x 4, and converted_text holds
    // here as well.
    for (std::uint32_t& pixel : alpha.m_bits)
        pixel = pixel ? 0xFFFFFFFF : 0xFF000000;
    ASSERT_TRUE(ImageLib::WritePNGImage(folder / "_glyphs.png", &alpha));
    folder.write("_glyphs.gif", "x");
    folder.write("font.txt", joined("\n"));
    DescriptorConverter converter;
    ASSERT_TRUE(converter.convert_font_descriptor(folder / "font.txt", false));
    EXPECT_FALSE(std::filesystem::exists(folder / "_glyphs.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "_glyphs.gif"));
    EXPECT_EQ(folder.read("font.txt"), with_crlf(converted_text));
}

TEST(FontDescriptor, NewTextureLoadsWithoutTheOldJpegAlphaImage) {
    TempFolder folder;
    write_glyph_image(folder, "glyphs.png");
    ImageLib::Image white(32, 16);
    for (std::uint32_t& pixel : white.m_bits)
        pixel = 0xFFFFFFFF;
    // This alpha image is 32 x 16 while the new texture is 64 x 64, so the two would no longer fit
    // together if it stayed.
    ASSERT_TRUE(ImageLib::WriteJPEGImage(folder / "_glyphs.jpeg", &white, 100));
    folder.write("font.txt", joined("\n"));
    DescriptorConverter converter;
    ASSERT_TRUE(converter.convert_font_descriptor(folder / "font.txt", false));
    EXPECT_FALSE(std::filesystem::exists(folder / "_glyphs.jpeg"));
    // Loaded by its bare name, without an extension, as the descriptor names it.
    const std::unique_ptr<ImageLib::Image> texture = ImageLib::GetImage(folder / "glyphs");
    ASSERT_TRUE(texture) << ImageLib::GetLastError();
    EXPECT_EQ(texture->m_width, 64);
    EXPECT_EQ(texture->m_height, 64);
}

TEST(FontDescriptor, SecondDescriptorOfAnImageTakesTheFirstOnesLists) {
    TempFolder folder;
    write_glyph_image(folder, "glyphs.png");
    folder.write("a.txt", joined("\n"));
    std::string second = joined("\n");
    // Replaces everything before the WidthList, its indentation included, so this descriptor
    // differs in its characters. The other change gives it a rectangle that the first descriptor's
    // list must override.
    second.replace(0, second.find("Define WidthList"), "Define CharList ('C', 'D');\n");
    second.replace(second.find("(8, 0, 8, 12)"), 13, "(0, 0, 1, 1)");
    folder.write("b.txt", second);
    DescriptorConverter converter;
    ASSERT_TRUE(converter.convert_font_descriptor(folder / "a.txt", false));
    // Only the opening CharList remains the second descriptor's own; widths, rectangles and
    // offsets are those of the first.
    std::string expected = with_crlf(converted_text);
    expected.replace(0, expected.find("Define WidthList"), "Define CharList ('C', 'D');\r\n");
    // Rewritten with the first, so that it never stands with its old lists beside the new
    // texture; its own conversion then changes nothing.
    EXPECT_EQ(folder.read("b.txt"), expected);
    // Taken between the two conversions: packing the already packed texture again would show up as
    // changed bytes.
    const std::string texture = folder.read("glyphs.png");
    ASSERT_TRUE(converter.convert_font_descriptor(folder / "b.txt", false));
    EXPECT_EQ(folder.read("b.txt"), expected);
    EXPECT_EQ(folder.read("glyphs.png"), texture);
}

TEST(FontDescriptor, BrokenDescriptorsStayUnchanged) {
    // Replaces the first match only. The searched text must occur, or replace throws on npos.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const std::string good = joined("\n");
    // Each entry breaks one thing in a descriptor that otherwise converts. The image is 32 wide,
    // so a glyph at x 28 with width 8 would end at 36.
    const std::string broken[] = {
        replaced(good, "'glyphs'", "'missing'"),
        replaced(good, "LayerSetImage", "LayerSetFoo"),
        replaced(good, "Define OffsetList", "Define Offsets"),
        replaced(good, "Define WidthList", "Define Widths"),
        // A rectangle list without its list; the offsets' "(" comes later.
        replaced(good, "Define RectList ((0, 0, 8, 8),\n\t(8, 0, 8, 12));", "Define RectList;"),
        replaced(good, "((1, 2))", "((1, 2), (3, 4), (5, 6))"),   // more offsets than glyphs
        replaced(good, "(8, 0, 8, 12)", "(28, 0, 8, 12)"),        // outside the image
        replaced(good, "(8, 0, 8, 12)", "(0, 0, 0, 2147483647)"), // beyond any texture
        // No ";" after the offsets.
        replaced(good, "Define OffsetList ((1, 2));\n", "") + "Define OffsetList ((1, 2))\n",
        // The offsets before the rectangles.
        replaced(replaced(good, "Define OffsetList ((1, 2));\n", ""), "Define WidthList",
                 "Define OffsetList ((1, 2));\nDefine WidthList"),
    };
    for (const std::string& text : broken) {
        TempFolder folder;
        write_glyph_image(folder, "glyphs.png");
        // The bytes are read before converting, so a texture that was rewritten and then given up
        // would be noticed, just like a deleted alpha image or an altered descriptor.
        const std::string image = folder.read("glyphs.png");
        folder.write("_glyphs.gif", "alpha");
        folder.write("font.txt", text);
        DescriptorConverter converter;
        EXPECT_FALSE(converter.convert_font_descriptor(folder / "font.txt", false)) << text;
        EXPECT_EQ(folder.read("font.txt"), text);
        EXPECT_EQ(folder.read("glyphs.png"), image);
        EXPECT_EQ(folder.read("_glyphs.gif"), "alpha");
    }
}

TEST(FontDescriptor, LaterDescriptorOfAnImageWhoseFirstFailedFails) {
    TempFolder folder;
    write_glyph_image(folder, "glyphs.png");
    std::string bad = joined("\n");
    // 30 + 8 is 38, past the image's width of 32, so the first descriptor fails. The second is the
    // text that converts elsewhere; here it must fail because of the first, and stay as it was.
    bad.replace(bad.find("(8, 0, 8, 12)"), 13, "(30, 0, 8, 12)");
    folder.write("a.txt", bad);
    folder.write("b.txt", joined("\n"));
    DescriptorConverter converter;
    EXPECT_FALSE(converter.convert_font_descriptor(folder / "a.txt", false));
    EXPECT_FALSE(converter.convert_font_descriptor(folder / "b.txt", false));
    EXPECT_EQ(folder.read("b.txt"), joined("\n"));
}

TEST(FontDescriptor, UnwritableDescriptorIsAnError) {
    // Runs with UTF-16 and with 8-bit text, as both must survive a failed write.
    for (const std::string& text : {utf16le(joined("\n")), joined("\n")}) {
        TempFolder folder;
        write_glyph_image(folder, "glyphs.png");
        folder.write("font.txt", text);
        folder.write("_glyphs.gif", "alpha");
        const std::string image = folder.read("glyphs.png");
        // A file where the temporary descriptor would go.
        std::filesystem::create_directory(folder / ".font.txt.glyphmill");
        // The directory holding the temporary name makes writing the new descriptor fail, so the
        // conversion must give up before it touches the texture.
        DescriptorConverter converter;
        EXPECT_FALSE(converter.convert_font_descriptor(folder / "font.txt", false));
        EXPECT_EQ(folder.read("font.txt"), text);
        EXPECT_EQ(folder.read("glyphs.png"), image);
        // The old alpha image stays, and no temporary texture is left.
        EXPECT_EQ(folder.read("_glyphs.gif"), "alpha");
        // The four entries are the descriptor, the image, the alpha image and the blocking
        // directory.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 4);
    }
}

// Every file under a folder (hidden ones too) with its bytes.
using Snapshot = std::map<std::string, std::string>;
// Keys are paths relative to the folder, so snapshots of two different temporary folders can be
// compared. Directories are not recorded.
Snapshot snapshot(const TempFolder& folder) {
    Snapshot files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder.path()).string()] =
                folder.read(entry.path().lexically_relative(folder.path()).string());
    return files;
}

// The files a run looks at: without the hidden ones a failed or killed step may leave behind.
Snapshot visible_files(const TempFolder& folder) {
    Snapshot files = snapshot(folder);
    // Looks at the first character of the relative path, which is enough because write_font puts
    // its files directly in the folder. erase returns the next iterator, so the walk stays valid.
    for (auto it = files.begin(); it != files.end();)
        it = it->first[0] == '.' ? files.erase(it) : std::next(it);
    return files;
}

// A second descriptor of the glyph image: its own opening text, then lists of its own.
std::string second_descriptor() {
    // Shares the image name with the first descriptor but has other characters and one other
    // rectangle, so a font left half old and half new differs from both snapshots.
    std::string text = joined("\n");
    text.replace(0, text.find("Define WidthList"), "Define CharList ('C', 'D');\n");
    return text.replace(text.find("(8, 0, 8, 12)"), 13, "(0, 0, 1, 1)");
}

// Fonts whose files a conversion replaces: two descriptors of one image (as "glyphs.png",
// which the new texture replaces, or as "glyphs.jpg", which it does not) and an old alpha image.
void write_font(const TempFolder& folder, bool png) {
    write_glyph_image(folder, "glyphs.png");
    if (!png) {
        // JPEG stores no alpha, so these glyphs are not cropped as the PNG ones are. The expected
        // files therefore come from a real run in converted_font, not from converted_text.
        const std::unique_ptr<ImageLib::Image> image = ImageLib::GetImage(folder / "glyphs.png");
        ASSERT_TRUE(ImageLib::WriteJPEGImage(folder / "glyphs.jpg", image.get(), 100));
        std::filesystem::remove(folder / "glyphs.png");
    }
    folder.write("_glyphs.gif", "alpha");
    folder.write("font.txt", joined("\n"));
    folder.write("more.txt", second_descriptor());
}

// Converts the descriptors in the order a walk would; true when the first was converted.
bool convert_fonts(DescriptorConverter& converter, const TempFolder& folder) {
    // The second result is dropped on purpose: it does not affect the return value, and its effect
    // on the files shows in the snapshots.
    const bool first = converter.convert_font_descriptor(folder / "font.txt", false);
    converter.convert_font_descriptor(folder / "more.txt", false);
    return first;
}

// The fonts' files after a whole conversion.
Snapshot converted_font(bool png) {
    TempFolder folder;
    write_font(folder, png);
    DescriptorConverter converter;
    EXPECT_TRUE(convert_fonts(converter, folder));
    // Includes hidden files, so a whole conversion that left a journal or temporary file behind
    // would never equal the visible_files it is compared with.
    return snapshot(folder);
}

// Stands for a kill: the conversion stops at a file step and never returns.
struct Killed {};

// The OS layer's steps, numbered from 1 as they are taken; the step numbered at is not taken:
// it fails (or, with kill, stops the conversion), and so does every later rename with
// fail_later_renames.
FontFileSteps faulty_steps(int& step, int at, bool kill, bool fail_later_renames = false) {
    // The returned steps refer to the caller's counter, which must outlive them and start at 0.
    // With at 0 no step matches, so the run is merely counted.
    const FontFileSteps os_steps = os_font_file_steps();
    // Counts first, then decides. With at 3 and fail_later_renames, steps 1 and 2 run, step 3
    // fails, a commit at step 5 fails too, and a remove at step 6 runs.
    const auto fault = [&step, at, kill](bool rename, bool later) {
        ++step;
        if (step == at && kill)
            throw Killed{};
        return step == at || (rename && later && step > at);
    };
    FontFileSteps steps;
    // A faulted step short-circuits before the OS call, so it leaves the disk untouched, as if it
    // had never begun.
    steps.write_synced = [=](const std::string& path, const std::string& bytes) {
        return !fault(false, false) && os_steps.write_synced(path, bytes);
    };
    steps.commit = [=](const std::string& from, const std::string& to) {
        return !fault(true, fail_later_renames) && os_steps.commit(from, to);
    };
    steps.remove = [=](const std::string& path) {
        return !fault(false, false) && os_steps.remove(path);
    };
    return steps;
}

TEST(FontDescriptor, KilledConversionLeavesTheFontOldOrNewOnceTheNextRunRecovers) {
    for (bool png : {true, false}) {
        const Snapshot new_font = converted_font(png);
        bool finished = false;
        // Kills at step 1, then 2 and so on, each time on a new font, until a run takes fewer
        // steps than at and finishes. The limit of 50 keeps a conversion that never finishes from
        // looping forever.
        for (int at = 1; !finished && at < 50; ++at) {
            TempFolder folder;
            write_font(folder, png);
            const Snapshot old_font = snapshot(folder);
            int step = 0;
            DescriptorConverter converter({}, faulty_steps(step, at, true));
            try {
                // When Killed is thrown the assignment does not happen, so finished stays false
                // and the next step is tried.
                finished = convert_fonts(converter, folder);
                ASSERT_TRUE(finished);
            } catch (const Killed&) {
            }
            // The next run settles the fonts before it reads them.
            EXPECT_TRUE(DescriptorConverter().recover_font(folder / "font.txt"));
            // Both descriptors are recovered, each by a new converter with the real file steps,
            // which stands for a new process. After the last, unkilled run there is nothing to
            // undo, and recovery must still return true.
            EXPECT_TRUE(DescriptorConverter().recover_font(folder / "more.txt"));
            const Snapshot font = visible_files(folder);
            EXPECT_TRUE(font == old_font || font == new_font) << "killed at step " << at;
            EXPECT_FALSE(std::filesystem::exists(journal_path_for(folder / "font.txt")));
        }
        EXPECT_TRUE(finished);
    }
}

TEST(FontDescriptor, FailedFileStepLeavesTheOldFontAndReportsIt) {
    for (bool png : {true, false}) {
        const Snapshot new_font = converted_font(png);
        int steps_taken = 0;
        {
            // A dry run with no fault, which counts the steps and so sets the bound of the loop
            // below.
            TempFolder folder;
            write_font(folder, png);
            DescriptorConverter converter({}, faulty_steps(steps_taken, 0, false));
            ASSERT_TRUE(convert_fonts(converter, folder));
        }
        for (int at = 1; at <= steps_taken; ++at) {
            for (bool undo_fails : {false, true}) {
                TempFolder folder;
                write_font(folder, png);
                const Snapshot old_font = snapshot(folder);
                int step = 0;
                DescriptorConverter converter({}, faulty_steps(step, at, false, undo_fails));
                // May be true although a step failed, for instance one that only cleans up. The
                // result then decides which snapshot must match: new files for true, old ones for
                // false.
                const bool converted = convert_fonts(converter, folder);
                // What a failed step leaves undone (the old texture put back, an old alpha image
                // deleted) the journal leaves to the next run.
                if (std::filesystem::exists(journal_path_for(folder / "font.txt"))) {
                    // Reached only if a journal was left. Without one, the conversion itself must
                    // already have settled the files, and the comparison below checks them as they
                    // are.
                    EXPECT_TRUE(DescriptorConverter().recover_font(folder / "font.txt"));
                }
                EXPECT_EQ(visible_files(folder), converted ? new_font : old_font)
                    << "step " << at << (undo_fails ? ", later renames failing" : "");
                EXPECT_FALSE(std::filesystem::exists(journal_path_for(folder / "font.txt")));
            }
        }
    }
}

// What a font draws of a text, on a fresh image.
std::vector<std::uint32_t> drawn(const std::string& descriptor, const std::wstring& text) {
    // Loads the font from disk on each call, so a second call after a conversion sees the
    // rewritten files. The pixels are copied out before the image goes out of scope.
    Sexy::ImageFont font(descriptor);
    EXPECT_TRUE(font.IsLoaded()) << font.GetError();
    Sexy::MemoryImage image;
    image.Create(20, 8);
    Sexy::Graphics g(&image);
    g.SetFont(&font);
    g.DrawString(text, 1, 5);
    return std::vector<std::uint32_t>(image.GetBits(), image.GetBits() + 20 * 8);
}

TEST(FontDescriptor, RewrittenFontDrawsAsBefore) {
    TempFolder folder;
    // Works on a copy, because a conversion rewrites the descriptor and its image in place.
    std::filesystem::copy(tarvo::test::data_path("fonts/glyphmill"), folder.path(),
                          std::filesystem::copy_options::recursive);
    // Must be drawn before converting, as the old files are gone afterwards. Equal pixels show
    // that the shifted offsets make up for the cropped rectangles.
    const std::vector<std::uint32_t> before = drawn(folder / "arial.txt", L"abba");
    DescriptorConverter converter;
    ASSERT_TRUE(converter.convert_font_descriptor(folder / "arial.txt", false));
    EXPECT_EQ(drawn(folder / "arial.txt", L"abba"), before);
    EXPECT_EQ(Sexy::ImageFont(folder / "arial.txt").GetHeight(), 3);
}

} // namespace
} // namespace tarvo::glyphmill
