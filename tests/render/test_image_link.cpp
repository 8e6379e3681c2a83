/*
 * Checks link files, short texts that name a texture and a rectangle in it, so that loading a
 * picture yields a sub-image of a shared texture. The parsing tests work on strings alone; the
 * LinkFolder tests write real files and load them through ImageLinkRegistry, with a callback that
 * counts texture loads. That registry is one object for the whole process, so the fixture sets its
 * data root and clears its link cache before each test. A texture stays loaded while sub-images of
 * it exist, which makes their lifetimes part of what is tested.
 */
#include "platform/sexy/graphics/DDImage.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "render/ImageLink.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

using namespace Sexy;

namespace {

class LinkFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty path, root + "/data" would name a folder at the top of the file system, so
        // the set-up stops here.
        ASSERT_FALSE(folder.path().empty());
        root = folder.path();
        std::filesystem::create_directories(root + "/data/a/b");
        ImageLib::Image atlas(64, 64);
        // Each pixel holds its index, y * 64 + x, so one read tells which atlas position a
        // sub-image shows.
        for (int i = 0; i < 64 * 64; ++i)
            atlas.m_bits[i] = 0xFF000000u | static_cast<std::uint32_t>(i);
        ASSERT_TRUE(ImageLib::WritePNGImage(root + "/data/atlas.png", &atlas));
        ImageLinkRegistry::instance().set_data_root(root + "/data");
        ImageLinkRegistry::instance().clear_link_cache();
        loads = 0;
    }
    // The registry outlives the test and would otherwise keep a root inside this test's folder.
    void TearDown() override { ImageLinkRegistry::instance().set_data_root(""); }
    // Binary mode keeps the line ends as given; text mode on Windows would turn LF into CR LF and
    // hide the LF case. The stream is a temporary, closed before write() returns.
    void write(const std::string& name, const std::string& content) {
        std::ofstream(root + "/" + name, std::ios::binary) << content;
    }
    std::unique_ptr<DDImage> load(const std::string& name) {
        return std::unique_ptr<DDImage>(
            LoadImageLink(ImageLinkRegistry::instance(), root + "/" + name, true,
                          [this](const std::string& path, bool commit) -> DDImage* {
                              ++loads;
                              auto img = ImageLib::GetImage(path, false);
                              if (!img)
                                  return nullptr;
                              auto* d = new DDImage;
                              d->SetBits(img->GetBits(), img->GetWidth(), img->GetHeight(), commit);
                              return d;
                          }));
    }

    tarvo::test::TempFolder folder{"tarvo-ilnk"};
    std::string root;
    int loads = 0;
};

} // namespace

// A rect needs four numbers with commas: three or five leave it all zero, while spaces for commas
// leave just the first number, 10, in x. Of two rect lines the later wins.
TEST(ImageLinkParse, LineEndsAndRectForms) {
    struct Case {
        const char* text;
        int x, y, w, h;
        const char* texture;
    };
    const Case cases[] = {
        {"texture=..\\..\\atlas.png\r\nrect=10,20,30,40\r\n", 10, 20, 30, 40, "..\\..\\atlas.png"},
        {"texture=..\\..\\atlas.png\nrect=10,20,30,40\n", 10, 20, 30, 40, "..\\..\\atlas.png"},
        {"rect=10,20,30,40\ntexture=t.png", 10, 20, 30, 40, "t.png"}, // last line unended
        {"rect=10 20 30 40", 10, 0, 0, 0, ""},
        {"rect=1,2,3\n", 0, 0, 0, 0, ""},
        {"rect=1,2,3,4,5\n", 0, 0, 0, 0, ""},
        {"rect=1,2,3,4\nrect=5,6,7,8\n\n\r\nfoo=bar\n", 5, 6, 7, 8, ""},
    };
    for (const Case& c : cases) {
        ImageLink link;
        parse_image_link(c.text, link);
        EXPECT_EQ(link.x, c.x) << c.text;
        EXPECT_EQ(link.y, c.y) << c.text;
        EXPECT_EQ(link.width, c.w) << c.text;
        EXPECT_EQ(link.height, c.h) << c.text;
        EXPECT_EQ(link.texture, c.texture) << c.text;
    }
    // Bytes after the first 1024 are ignored.
    ImageLink link;
    // 1020 characters and the line break make 1021 bytes, so only "rec" of the rect line falls
    // within the limit.
    parse_image_link(std::string(1020, 'x') + "\nrect=1,2,3,4", link);
    EXPECT_EQ(link.width, 0);
}

TEST(ImageLinkParse, LinkPathAndTextureResolution) {
    EXPECT_EQ(image_link_path("data/a/b/icon.png"), "data/a/b/icon.ilnk");
    // The dot in v1.2 belongs to a folder, so it does not count as the start of an extension.
    EXPECT_EQ(image_link_path("data\\v1.2\\icon"), "data/v1.2/icon.ilnk");
    EXPECT_EQ(image_link_path("./data/icon"), "./data/icon.ilnk");
    struct Case {
        const char* folder;
        const char* texture;
        const char* root;
        const char* result; // null: refused
    };
    // Each ".." takes away one folder, and the result must stay under the root: from data/a/b two
    // steps give data, a third is refused. "Data" matching data shows that case is ignored.
    // Without a root a relative path may climb to its own start but not above it, and an absolute
    // texture path is refused.
    const Case cases[] = {
        {"data/a/b", "..\\..\\atlas.png", "data", "data/atlas.png"},
        {"data/a/b", "..\\..\\..\\atlas.png", "data", nullptr},
        {"data/a/b", "..\\..\\..\\..\\etc\\passwd", "", nullptr},
        {"data/a/b", "/etc/passwd", "", nullptr},
        {"data/a/b", "c\\..\\..\\x.png", "Data", "data/a/x.png"},
        {"data/a/b", ".\\x.png", "data", "data/a/b/x.png"},
        {"data/a", "..\\..\\other\\x.png", "", "other/x.png"},
        {"/srv/g/data/a", "..\\x.png", "/srv/g/data", "/srv/g/data/x.png"},
        {"/srv/g/data/a", "..\\..\\x.png", "/srv/g/data", nullptr},
        {"/srv/g/data/a", "", "/srv/g/data", nullptr},
    };
    for (const Case& c : cases) {
        std::string out;
        const bool ok = resolve_link_texture(c.folder, c.texture, c.root, &out);
        EXPECT_EQ(ok, c.result != nullptr) << c.folder << " + " << c.texture;
        if (ok && c.result) {
            EXPECT_EQ(out, c.result);
        }
    }
}

TEST_F(LinkFolder, LinkGivesASubImageOfTheTexture) {
    write("data/a/b/icon.ilnk", "texture=..\\..\\atlas.png\r\nrect=10,20,30,40\r\n");
    auto sub = load("data/a/b/icon.png");
    ASSERT_TRUE(sub);
    ASSERT_NE(sub->m_parent, nullptr);
    EXPECT_EQ(sub->GetWidth(), 30);
    EXPECT_EQ(sub->GetHeight(), 40);
    EXPECT_EQ(sub->m_offset_x, 10);
    EXPECT_EQ(sub->m_offset_y, 20);
    EXPECT_EQ(sub->m_parent->m_file_path, root + "/data/atlas.png");
    // (0, 0) of the sub-image is (10, 20) of the atlas, index 20 * 64 + 10 = 1290.
    EXPECT_EQ(sub->get_pixel(0, 0).ToInt(), 0xFF000000u | (20 * 64 + 10));
}

TEST_F(LinkFolder, LfOnlyLinkParsesLikeCrLf) {
    write("data/a/b/icon.ilnk", "texture=..\\..\\atlas.png\nrect=1,2,3,4\n");
    auto sub = load("data/a/b/icon.png");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->GetWidth(), 3);
    EXPECT_EQ(sub->m_offset_y, 2);
}

TEST_F(LinkFolder, LinkLeavingTheDataFolderIsRefused) {
    // The target exists and is a valid picture, so the refusal comes from its place; loads stays 0
    // because the path is turned down before the loader is called.
    std::filesystem::copy_file(root + "/data/atlas.png", root + "/secret.png");
    write("data/a/evil.ilnk", "texture=..\\..\\secret.png\nrect=0,0,1,1\n");
    EXPECT_FALSE(load("data/a/evil.png"));
    EXPECT_EQ(loads, 0);
}

TEST_F(LinkFolder, TwoLinksShareOneTextureUntilBothAreReleased) {
    write("data/a/one.ilnk", "texture=..\\atlas.png\nrect=0,0,8,8\n");
    write("data/a/b/two.ilnk", "texture=..\\..\\atlas.png\nrect=8,8,8,8\n");
    auto one = load("data/a/one.png");
    auto two = load("data/a/b/two.png");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(one->m_parent, two->m_parent);
    // Usable only while one or two lives; after both resets the test asks by path instead.
    Image* texture = one->m_parent;
    const std::string path = root + "/data/atlas.png";
    EXPECT_EQ(ImageLinkRegistry::instance().use_count(texture), 2);
    {
        // A copy takes its own use and gives it back.
        DDImage copy(*one);
        EXPECT_EQ(ImageLinkRegistry::instance().use_count(texture), 3);
    }
    EXPECT_EQ(ImageLinkRegistry::instance().use_count(texture), 2);
    one.reset();
    EXPECT_TRUE(ImageLinkRegistry::instance().texture_loaded(path));
    two.reset();
    EXPECT_FALSE(ImageLinkRegistry::instance().texture_loaded(path));
    // Loaded again on the next use.
    auto again = load("data/a/one.png");
    ASSERT_TRUE(again);
    EXPECT_EQ(loads, 2);
}

TEST_F(LinkFolder, ALinkFileIsReadOnceAndMissingOnesAreLookedForAgain) {
    // A missing link is not remembered, so the file written next is found. Once read, its content
    // is kept: after the rewrite to 5 x 5 the width is still 2.
    EXPECT_FALSE(load("data/a/icon.png"));
    write("data/a/icon.ilnk", "texture=..\\atlas.png\nrect=0,0,2,2\n");
    auto first = load("data/a/icon.png");
    ASSERT_TRUE(first);
    write("data/a/icon.ilnk", "texture=..\\atlas.png\nrect=0,0,5,5\n");
    auto second = load("data/a/icon.png");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetWidth(), 2);
    EXPECT_EQ(ImageLinkRegistry::instance().link_files_read(), 1u);
}

TEST_F(LinkFolder, LoadingThreadsShareTheRegistry) {
    write("data/a/icon.ilnk", "texture=..\\atlas.png\nrect=0,0,2,2\n");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this] {
            // Each result is dropped at once, so the texture may be released and loaded again many
            // times in the 100 calls; once the threads are joined no use is left.
            for (int i = 0; i < 25; ++i)
                load("data/a/icon.png");
        });
    for (auto& t : threads)
        t.join();
    EXPECT_FALSE(ImageLinkRegistry::instance().texture_loaded(root + "/data/atlas.png"));
}

// Link files are content: a rectangle reaching past its texture must neither draw nor read
// outside the texture's bits (the sanitizer checks the draws).
TEST_F(LinkFolder, ARectangleBeyondTheTextureStaysInsideItsBits) {
    write("data/a/big.ilnk", "texture=..\\atlas.png\nrect=-100,-50,5000,3000\n");
    auto sub = load("data/a/big.png");
    ASSERT_TRUE(sub);
    MemoryImage target;
    target.Create(200, 200);
    Graphics g(&target);
    g.DrawImage(sub.get(), 0, 0);
    g.DrawImage(sub.get(), Rect(0, 0, 100, 100), Rect(0, 0, 5000, 3000));
    g.DrawImageF(sub.get(), 10.5f, 3.25f);
    // The rectangle starts at (-100, -50), so (4999, 2999) is (4899, 2949) in the atlas, outside
    // its 64 x 64, and (100, 50) is its pixel (0, 0).
    EXPECT_EQ(sub->get_pixel(4999, 2999).ToInt(), 0u);
    EXPECT_EQ(sub->get_pixel(100, 50).ToInt(), 0xFF000000u);
}
