// The application's resource manager: step-wise loading with its counters, the language forms
// of resource files, and the packed-file stream buffer.
#include "popcap/ResourceManager.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/DDImage.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "popcap/PakIFStreamBuf.h"
#include "popcap/PathManager.h"
#include "tests/support/Paths.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using tarvo::popcap::ResourceManager;

// Reads the file as raw bytes. A missing file gives an empty string, not an error at this point.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test a data folder with the language folder Data/en inside it, and a manager bound to
// a bare application.
class GameResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The path manager is shared by the whole process, so it is reset before and after each
        // test to keep one test's folders out of the next.
        tarvo::popcap::reset_path_manager_for_tests();
        // The language folder of this test's data folder.
        tarvo::popcap::set_resource_folder(dir / "Data/en");
    }
    void TearDown() override { tarvo::popcap::reset_path_manager_for_tests(); }

    void write_png(const std::string& name, int w, int h) {
        // The empty write puts the file and its folders in place, and the PNG writer then replaces
        // the content.
        dir.write(name, "");
        ImageLib::Image image(w, h);
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / name, &image));
    }
    // A failed ASSERT in this helper leaves only the helper: the calling test runs on with the
    // manifest not loaded.
    void manifest(const std::string& groups) {
        dir.write("Data/resources.xml", "<Resources>" + groups + "</Resources>");
        ASSERT_TRUE(resources.parse_manifest(dir / "Data/resources.xml")) << resources.error_text();
    }
    // No image has a width of -1, so an unknown id fails the comparison instead of dereferencing
    // null.
    int width_of(const char* id) {
        Sexy::Image* image = resources.image_by_id(id);
        return image ? image->GetWidth() : -1;
    }
    std::string path_of(const char* id) {
        Sexy::Image* image = resources.image_by_id(id);
        return image ? image->m_file_path : std::string();
    }

    tarvo::test::TempFolder dir{"tarvo-gameres"};
    // The manager keeps a pointer to the application, so it is declared after it and destroyed
    // before it.
    Sexy::SexyAppBase app;
    ResourceManager resources{&app};
};

TEST_F(GameResourcesTest, StartLoadingCountsTheGroupAndEachLoadNextOneResource) {
    for (const char* name : {"Data/Gui/a.png", "Data/Gui/b.png", "Data/Gui/c.png"})
        write_png(name, 2, 2);
    // A font is a description and a picture beside it, and both are copied so that it can load
    // from this folder.
    dir.write("Data/Fonts/small.txt", slurp(tarvo::test::data_path("fonts/image/small.txt")));
    dir.write("Data/Fonts/small.png", slurp(tarvo::test::data_path("fonts/image/small.png")));
    // Three images, two sounds and one font make the 6 steps counted below. The sound files are
    // never written, yet their steps succeed here.
    manifest("<Group id=\"Common\">"
             "<Image id=\"A\" path=\"Gui/a.png\"/><Sound id=\"S1\" path=\"s1.ogg\"/>"
             "<Image id=\"B\" path=\"Gui/b.png\"/><Font id=\"F\" path=\"Fonts/small.txt\"/>"
             "<Sound id=\"S2\" path=\"s2.ogg\"/><Image id=\"C\" path=\"Gui/c.png\"/>"
             "</Group>");
    EXPECT_EQ(resources.loaded(), 0u);
    EXPECT_EQ(resources.total(), 0u);

    EXPECT_EQ(resources.start_loading("Common"), 6u);
    EXPECT_EQ(resources.total(), 6u);
    for (unsigned i = 1; i <= 6; ++i) {
        ASSERT_TRUE(resources.load_next()) << i;
        EXPECT_EQ(resources.loaded(), i);
    }
    // The sixth load does not finish the group. One more call finds nothing left, returns false
    // and marks the group loaded, so a caller has to go on until false and not stop when loaded()
    // reaches total().
    EXPECT_FALSE(resources.is_group_loaded("Common"));
    EXPECT_FALSE(resources.load_next());
    EXPECT_EQ(resources.loaded(), 6u);
    EXPECT_TRUE(resources.is_group_loaded("Common")) << "the finished group is marked loaded";
    EXPECT_NE(resources.font_by_id("F"), nullptr);

    // Started again (an earlier error is cleared), the counter starts over.
    resources.parse_manifest(dir / "Data/none.xml");
    // A missing manifest sets the error without throwing, which gives start_loading something to
    // clear.
    ASSERT_TRUE(resources.had_error());
    // A group that is already loaded is counted in full again, 6 and not 0.
    EXPECT_EQ(resources.start_loading("Common"), 6u);
    EXPECT_FALSE(resources.had_error());
    EXPECT_EQ(resources.loaded(), 0u);
    // The manifest has no such group: the count is 0 and the first load_next already reports the
    // end.
    EXPECT_EQ(resources.start_loading("Empty"), 0u);
    EXPECT_FALSE(resources.load_next());
}

TEST_F(GameResourcesTest, FailedResourceRaisesCantLoadResourcesWithTheErrorText) {
    write_png("Data/Gui/a.png", 2, 2);
    manifest("<Group id=\"G\"><Image id=\"A\" path=\"Gui/a.png\"/>"
             "<Image id=\"GONE\" path=\"Gui/gone.png\"/></Group>");
    resources.start_loading("G");
    ASSERT_TRUE(resources.load_next());
    try {
        // False from load_next means the end of the group, so a failure has to come as an
        // exception to be told apart from it.
        resources.load_next();
        FAIL() << "no error";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(what.rfind("Can't load resources", 0), 0u) << what;
        EXPECT_NE(what.find(resources.error_text()), std::string::npos) << what;
        EXPECT_NE(what.find("Gui/gone.png"), std::string::npos) << what;
    }
    // The resource that failed is not counted: of the two, only A is.
    EXPECT_EQ(resources.loaded(), 1u);
    EXPECT_FALSE(resources.is_group_loaded("G"));
}

TEST_F(GameResourcesTest, ResourcesLoadFromTheirLanguageFormWhenAFileIsThere) {
    // The two forms differ in size, so the width tells which was loaded: 2 for the plain file, 5
    // for the language one.
    write_png("Data/Gui/a.png", 2, 2);
    write_png("Data/en/Gui/a.png", 5, 5);
    // Without an extension in the manifest: the language file is found with any extension.
    write_png("Data/Gui/b.png", 2, 2);
    write_png("Data/en/Gui/b.png", 6, 6);
    write_png("Data/Gui/c.png", 3, 3);
    manifest("<Group id=\"G\"><Image id=\"A\" path=\"Gui/a.png\"/>"
             "<Image id=\"B\" path=\"Gui/b\"/><Image id=\"C\" path=\"Gui/c.png\"/></Group>");
    ASSERT_TRUE(resources.load_group("G")) << resources.error_text();
    EXPECT_EQ(width_of("A"), 5);
    // The language path is kept in lower case although the folder was written as Gui, so opening
    // it relies on names being matched without regard to case. C, with no language form, keeps the
    // manifest's spelling.
    EXPECT_EQ(path_of("A"), dir / "Data/en/gui/a.png");
    EXPECT_EQ(width_of("B"), 6);
    // The extension found while loading is not added to the stored path.
    EXPECT_EQ(path_of("B"), dir / "Data/en/gui/b");
    EXPECT_EQ(width_of("C"), 3) << "no language file: its own";
    EXPECT_EQ(path_of("C"), dir / "Data/Gui/c.png");

    // The caller owns the returned image, and null means that neither form of the file was found.
    std::unique_ptr<Sexy::DDImage> image(resources.get_localized_image(dir / "Data/Gui/a.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 5);
    image.reset(resources.get_localized_image(dir / "Data/Gui/c.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 3);
    image.reset(resources.get_localized_image(dir / "Data/Gui/none.png"));
    EXPECT_FALSE(image);
}

TEST_F(GameResourcesTest, FileExistsAddsAnyExtensionOnlyToAPathWithout) {
    // The folder's name has a dot of its own. Looking for an extension in the whole path would
    // find one in "v1.0/pic" and never try pic.png.
    dir.write("v1.0/pic.png", "x");
    dir.write("v1.0/plain", "x");
    // A path that already has an extension is taken literally, so pic.jpg is not satisfied by
    // pic.png. A file without an extension matches as it stands, and a backslash separates folders
    // just as a slash does.
    const struct {
        std::string path;
        bool exists;
    } cases[] = {
        {dir / "v1.0/pic.png", true},  {dir / "v1.0/pic", true},   {dir / "v1.0\\pic", true},
        {dir / "v1.0/pic.jpg", false}, {dir / "v1.0/plain", true}, {dir / "v1.0/none", false},
        {dir / "v1.0", false}, // a folder is no file
    };
    for (const auto& c : cases)
        EXPECT_EQ(tarvo::popcap::resource_file_exists(c.path), c.exists) << c.path;
    // Opening ignores case but adds no extension, so a path that resource_file_exists accepts may
    // still not open.
    EXPECT_TRUE(tarvo::popcap::resource_file_opens(dir / "v1.0/PIC.png"));
    EXPECT_FALSE(tarvo::popcap::resource_file_opens(dir / "v1.0/pic"));
}

TEST(PakIFStreamBuf, ReadsWholeBlocksSeeksAndHasNoBufferOfItsOwn) {
    tarvo::test::TempFolder dir("tarvo-pakbuf");
    dir.write("five.bin", "abcde");
    tarvo::popcap::PakIFStreamBuf buf;
    buf.open(dir / "none.bin");
    EXPECT_FALSE(buf.is_open());

    buf.open(dir / "five.bin");
    ASSERT_TRUE(buf.is_open());
    char out[8] = {};
    // Five bytes cannot fill the eight asked for, and the result is 0, not 5. A caller must not
    // ask for more than is left.
    EXPECT_EQ(buf.sgetn(out, 8), 0) << "a short read reports nothing";
    EXPECT_EQ(buf.pubseekoff(0, std::ios_base::end), 5);
    EXPECT_EQ(buf.pubseekoff(1, std::ios_base::beg), 1);
    EXPECT_EQ(buf.pubseekoff(1, std::ios_base::cur), 2);
    // From position 2 the three bytes asked for are exactly the ones left.
    EXPECT_EQ(buf.sgetn(out, 3), 3);
    EXPECT_EQ(std::string(out, 3), "cde");
    EXPECT_EQ(buf.sgetc(), std::char_traits<char>::eof());
    EXPECT_EQ(buf.sputc('x'), std::char_traits<char>::eof());
    // Position 0 can be reached with pubseekoff, so the -1 shows that absolute seeks through
    // pubseekpos are not supported.
    EXPECT_EQ(buf.pubseekpos(0), std::streampos(std::streamoff(-1)));
    buf.close();
    EXPECT_FALSE(buf.is_open());
}

} // namespace
