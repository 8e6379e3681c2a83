// The framework's resource manager: manifests, whole and step-wise group loading with use
// counts, the manifest's image attributes, and clear errors for bad manifests and files.
#include "platform/sexy/resource/ResourceManager.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/Paths.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Sexy::ResourceManager;

// Binary mode keeps the bytes of a PNG as they are. A file that can't be opened gives an empty
// string, not an error.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class ResourceManagerTest : public ::testing::Test {
protected:
    // The three images differ in size, so a mix-up between A and the others shows in the width and
    // height checks.
    void SetUp() override {
        write_png("Data/Gui/a.png", 4, 3);
        write_png("Data/Gui/b.png", 2, 2);
        write_png("Data/Gui/c.png", 1, 1);
        dir.write("Data/Fonts/small.txt", slurp(tarvo::test::data_path("fonts/image/small.txt")));
        dir.write("Data/Fonts/small.png", slurp(tarvo::test::data_path("fonts/image/small.png")));
    }
    void write_png(const std::string& name, int w, int h) {
        dir.write(name, "");
        ImageLib::Image image(w, h);
        // A failed ASSERT leaves only this helper, so SetUp goes on to its next line. GoogleTest
        // then skips the test body, because a fatal failure is on record.
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / name, &image));
    }
    // Wraps the groups in the root element, writes the file and returns its full path for
    // parse_manifest. A second call with the same name replaces the file. Resource paths count
    // from the manifest's folder, so Gui/a.png means Data/Gui/a.png.
    std::string manifest(const std::string& groups,
                         const std::string& name = "Data/resources.xml") {
        dir.write(name, "<?xml version=\"1.0\"?>\n<Resources>\n" + groups + "</Resources>\n");
        return dir / name;
    }

    // The order of these members matters: resources is built with the address of app, so app must
    // come first and is destroyed after it.
    tarvo::test::TempFolder dir{"tarvo-resources"};
    Sexy::SexyAppBase app;
    ResourceManager resources{&app};
};

// The kinds are interleaved so that loading kind by kind would not pass for manifest order. B has
// a backslash in its path and an attribute set to "false", which must add no flag. A2 names the
// same file as A, which is allowed because only ids must differ.
const char* const init_group =
    "<Group id=\"Init\">\n"
    "  <Image id=\"A\" path=\"Gui/a.png\" minsubdivide=\"true\"/>\n"
    "  <Sound id=\"S1\" path=\"Sounds/s1.ogg\"/>\n"
    "  <Image id=\"B\" path=\"Gui\\b.png\" a4r4g4b4=\"true\""
    " a8r8g8b8=\"false\"/>\n"
    "  <Font id=\"F\" path=\"Fonts/small.txt\"/>\n"
    "  <Sound id=\"S2\" path=\"Sounds/s2.ogg\"/>\n"
    "  <Image id=\"C\" path=\"Gui/c.png\" a8r8g8b8=\"true\"/>\n"
    "</Group>\n"
    "<Group id=\"Other\"><Image id=\"A2\" path=\"Gui/a.png\"/></Group>\n";

// Takes Init through the use counts 0, 1, 2, 1, 0. Resources must appear at the first load and go
// only when the count is back at 0.
TEST_F(ResourceManagerTest, GroupLoadsWholeWithItsAttributesAndFreesAtTheLastRelease) {
    ASSERT_TRUE(resources.parse_manifest(manifest(init_group))) << resources.error_text();
    const ResourceManager::GroupCounts counts = resources.group_counts("Init");
    EXPECT_EQ(counts.images, 3u);
    EXPECT_EQ(counts.sounds, 2u);
    EXPECT_EQ(counts.fonts, 1u);
    EXPECT_EQ(counts.total(), 6u);
    EXPECT_EQ(resources.image_by_id("A"), nullptr) << "nothing loads with the manifest";

    ASSERT_TRUE(resources.load_group("Init")) << resources.error_text();
    EXPECT_TRUE(resources.is_group_loaded("Init"));
    EXPECT_FALSE(resources.is_group_loaded("Other"));
    // The flags belong to MemoryImage, so the lookup's result is cast. A missing image or one of
    // another type becomes null and stops the test at the ASSERT below, before it is dereferenced.
    auto* a = dynamic_cast<Sexy::MemoryImage*>(resources.image_by_id("A"));
    auto* b = dynamic_cast<Sexy::MemoryImage*>(resources.image_by_id("B"));
    auto* c = dynamic_cast<Sexy::MemoryImage*>(resources.image_by_id("C"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->GetWidth(), 4);
    EXPECT_EQ(a->GetHeight(), 3);
    // Comparing the whole flag word, not one bit, also catches a flag that should not be there.
    EXPECT_EQ(a->m_d3d_flags, Sexy::MemoryImage::D3DFLAG_MINIMIZE_NUM_SUBDIVISIONS);
    EXPECT_EQ(b->m_d3d_flags, Sexy::MemoryImage::D3DFLAG_USE_A4R4G4B4);
    EXPECT_EQ(c->m_d3d_flags, Sexy::MemoryImage::D3DFLAG_USE_A8R8G8B8);
    ASSERT_NE(resources.font_by_id("F"), nullptr);
    EXPECT_GT(resources.font_by_id("F")->GetHeight(), 0);
    // No sound manager: the sounds count as loaded and hold no sound.
    EXPECT_EQ(resources.sound_by_id("S1"), -1);

    // A second use: the first release keeps everything.
    ASSERT_TRUE(resources.load_group("Init"));
    EXPECT_EQ(resources.group_uses("Init"), 2);
    EXPECT_EQ(resources.image_by_id("A"), a) << "loaded resources are not loaded again";
    resources.release_group("Init");
    EXPECT_EQ(resources.image_by_id("A"), a);
    resources.release_group("Init");
    EXPECT_EQ(resources.image_by_id("A"), nullptr);
    EXPECT_EQ(resources.font_by_id("F"), nullptr);
    EXPECT_FALSE(resources.is_group_loaded("Init"));
    // If the count fell to -1 here, the next load would bring it only to 0 and the group would
    // look unused.
    resources.release_group("Init"); // one release too many changes nothing
    EXPECT_EQ(resources.group_uses("Init"), 0);

    // A group no manifest names is empty and loads.
    EXPECT_TRUE(resources.load_group("Nowhere"));
    EXPECT_EQ(resources.group_counts("Nowhere").total(), 0u);
}

TEST_F(ResourceManagerTest, StepWiseLoadingTakesOneResourceAStepInManifestOrder) {
    ASSERT_TRUE(resources.parse_manifest(manifest(init_group)));
    std::vector<std::string> sounds;
    ResourceManager::SoundHooks hooks;
    // Both hooks append to the same list, so it records loads and releases in the order they
    // happen. They hold a reference to this local, which ends before the fixture's manager, so
    // they must not run after the test body.
    hooks.load = [&](ResourceManager::SoundResource& res, std::string*) {
        sounds.push_back(res.path);
        // S1 gets 1 and S2 gets 2. Ids start above 0 because is_loaded takes a sound as loaded
        // only when its id is greater than 0.
        res.sound_id = static_cast<int>(sounds.size());
        return true;
    };
    hooks.release = [&](ResourceManager::SoundResource& res) {
        sounds.push_back("released " + res.id);
    };
    // Must come before the first step: without hooks the sounds would count as loaded with id -1,
    // and is_loaded would be false for them.
    resources.set_sound_hooks(hooks);

    resources.start_group_loading("Init");
    EXPECT_EQ(resources.loading_group(), "Init");
    // The use is counted at the start, before any resource is loaded, while the group becomes
    // loaded only through mark_group_loaded.
    EXPECT_EQ(resources.group_uses("Init"), 1);
    const auto is_loaded = [&](const char* id) {
        return resources.image_by_id(id) || resources.font_by_id(id) ||
               resources.sound_by_id(id) > 0;
    };
    const char* const order[] = {"A", "S1", "B", "F", "S2", "C"};
    for (std::size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(resources.load_next_resource()) << order[i] << ": " << resources.error_text();
        EXPECT_TRUE(is_loaded(order[i])) << order[i] << " is loaded after its step";
        // The last step, i = 5, has no successor to look at.
        if (i + 1 < 6) {
            EXPECT_FALSE(is_loaded(order[i + 1])) << order[i + 1] << " waits for its step";
        }
    }
    // False means either that the group is finished or that a step failed. Only had_error tells
    // the two apart, so a loading loop has to ask it afterwards.
    EXPECT_FALSE(resources.load_next_resource());
    EXPECT_FALSE(resources.had_error());
    EXPECT_FALSE(resources.is_group_loaded("Init")) << "marked by the caller once done";
    resources.mark_group_loaded("Init");
    EXPECT_TRUE(resources.is_group_loaded("Init"));
    // The hook receives full paths, already joined to the manifest's folder. This comparison has
    // to stand before the releases, which add entries of their own.
    EXPECT_EQ(sounds,
              (std::vector<std::string>{dir / "Data/Sounds/s1.ogg", dir / "Data/Sounds/s2.ogg"}));

    // Stepping through a loaded group counts every resource again without loading it.
    resources.start_group_loading("Init");
    int steps = 0;
    while (resources.load_next_resource())
        ++steps;
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(sounds.size(), 2u);
    // Each start_group_loading took one use, so two releases are needed before the release hook
    // runs.
    resources.release_group("Init");
    resources.release_group("Init");
    EXPECT_EQ(sounds.back(), "released S2");
    EXPECT_EQ(resources.sound_by_id("S1"), -1);
}

TEST_F(ResourceManagerTest, FailingResourceStopsTheGroupWithAnErrorNamingTheFile) {
    // Parsing succeeds although some of these files don't exist: a resource's file matters only
    // when its group is loaded.
    ASSERT_TRUE(resources.parse_manifest(
        manifest("<Group id=\"G\">\n"
                 "  <Image id=\"A\" path=\"Gui/a.png\"/>\n"
                 "  <Image id=\"MISSING\" path=\"Gui/missing.png\"/>\n"
                 "  <Font id=\"F\" path=\"Fonts/none.txt\"/>\n"
                 "</Group>\n"
                 "<Group id=\"H\"><Font id=\"BADFONT\" path=\"Gui/a.png\"/></Group>\n"
                 "<Group id=\"E\"><Font id=\"EMPTY\" path=\"Fonts/digits.txt\"/></Group>\n"
                 "<Group id=\"S\"><Sound id=\"SND\" path=\"Sounds/x.ogg\"/></Group>\n")));
    EXPECT_FALSE(resources.load_group("G"));
    EXPECT_TRUE(resources.had_error());
    EXPECT_NE(resources.error_text().find("MISSING"), std::string::npos) << resources.error_text();
    EXPECT_NE(resources.error_text().find("Gui/missing.png"), std::string::npos);
    // What was loaded before the failing resource stays loaded, though the group as a whole does
    // not count as loaded.
    EXPECT_NE(resources.image_by_id("A"), nullptr);
    EXPECT_FALSE(resources.is_group_loaded("G"));

    resources.clear_error();
    // The same failure reached by steps: the first step passes A, which is still loaded, and the
    // second stops at MISSING.
    resources.start_group_loading("G");
    EXPECT_TRUE(resources.load_next_resource());
    EXPECT_FALSE(resources.load_next_resource());
    EXPECT_TRUE(resources.had_error());
    EXPECT_FALSE(resources.load_next_resource()) << "the failed step is not passed over";

    resources.clear_error();
    EXPECT_FALSE(resources.load_group("H"));
    EXPECT_NE(resources.error_text().find("BADFONT"), std::string::npos) << resources.error_text();
    // The file has to exist, so that the load fails on its empty content and not on a missing
    // file.
    dir.write("Data/Fonts/digits.txt", "");
    resources.clear_error();
    EXPECT_FALSE(resources.load_group("E"));
    EXPECT_EQ(resources.font_by_id("EMPTY"), nullptr);
    EXPECT_NE(resources.error_text().find("Fonts/digits.txt"), std::string::npos)
        << resources.error_text();

    // Set only now, because a sound without hooks counts as loaded and group S could not fail.
    ResourceManager::SoundHooks hooks;
    hooks.load = [](ResourceManager::SoundResource&, std::string* why) {
        *why = "no decoder";
        return false;
    };
    resources.set_sound_hooks(hooks);
    resources.clear_error();
    EXPECT_FALSE(resources.load_group("S"));
    // The message joins the quoted path and the text the hook left in why.
    EXPECT_NE(resources.error_text().find("Sounds/x.ogg\": no decoder"), std::string::npos)
        << resources.error_text();
}

TEST_F(ResourceManagerTest, BadManifestsAddNothingAndSayWhy) {
    // Each body goes between the Resources tags, and says is a piece of the error it must cause.
    // The paths try to leave the manifest's folder: Gui/../../x.png goes down one level and up
    // two, ending one above it. The last body breaks off inside a tag, so only the file name is
    // expected in the message.
    const struct {
        const char* body;
        const char* says;
    } cases[] = {
        {"<Group id=\"G\"><Image id=\"X\" path=\"../x.png\"/></Group>", "inside the manifest's"},
        {"<Group id=\"G\"><Image id=\"X\" path=\"Gui/../../x.png\"/></Group>", "inside"},
        {"<Group id=\"G\"><Image id=\"X\" path=\"Gui\\..\\..\\x.png\"/></Group>", "inside"},
        {"<Group id=\"G\"><Image id=\"X\" path=\"/etc/x.png\"/></Group>", "inside"},
        {"<Group id=\"G\"><Image id=\"X\" path=\"C:\\x.png\"/></Group>", "inside"},
        {"<Group id=\"G\"><Image id=\"X\" path=\"\"/></Group>", "inside"},
        {"<Group id=\"G\"><Image path=\"a.png\"/></Group>", "without an id"},
        {"<Group><Image id=\"X\" path=\"a.png\"/></Group>", "<Group> without an id"},
        {"<Image id=\"X\" path=\"a.png\"/>", "outside a <Group>"},
        {"<Group id=\"G\"><Music id=\"X\" path=\"a.ogg\"/></Group>", "unknown resource <Music>"},
        {"<Group id=\"G\"><Image id=\"X\" path=\"a.png\" a4r4g4b4=\"yes\"/></Group>",
         "\"true\" or \"false\""},
        {"<Group id=\"G\"><Image id=\"X\" path=\"a.png\"/><Image id=\"X\" path=\"b.png\"/>"
         "</Group>",
         "image id X is defined twice"},
        {"<Group id=\"G\"><Image id=\"X\" path=\"a.png\"", "resources.xml"},
    };
    for (const auto& c : cases) {
        // A new manager for each case keeps groups, ids and error text of one case out of the
        // next.
        ResourceManager fresh(&app);
        EXPECT_FALSE(fresh.parse_manifest(manifest(c.body))) << c.body;
        EXPECT_NE(fresh.error_text().find(c.says), std::string::npos)
            << c.body << " -> " << fresh.error_text();
        // Position 0 means that the message begins with the manifest's full path.
        EXPECT_EQ(fresh.error_text().find(dir / "Data/resources.xml"), 0u) << fresh.error_text();
        // Holds for the duplicate id too: the first X was valid by itself, yet nothing of a
        // refused file is kept.
        EXPECT_EQ(fresh.group_counts("G").total(), 0u) << c.body;
    }

    dir.write("Data/other.xml", "<Other/>");
    EXPECT_FALSE(resources.parse_manifest(dir / "Data/other.xml"));
    EXPECT_NE(resources.error_text().find("not <Resources>"), std::string::npos);
    EXPECT_FALSE(resources.parse_manifest(dir / "Data/none.xml"));
    EXPECT_EQ(resources.error_text(), "Resource file not found: " + (dir / "Data/none.xml"));

    // A second manifest adds groups and members; an id defined again refuses the whole file.
    ASSERT_TRUE(resources.parse_manifest(manifest(init_group)));
    ASSERT_TRUE(resources.parse_manifest(manifest(
        "<Group id=\"Init\"><Image id=\"D\" path=\"Gui/c.png\"/></Group>", "Data/r2.xml")));
    // Three images from the first manifest and D from the second. C and D share a file under
    // different ids.
    EXPECT_EQ(resources.group_counts("Init").images, 4u);
    EXPECT_FALSE(resources.parse_manifest(
        manifest("<Group id=\"New\"><Image id=\"E\" path=\"Gui/c.png\"/></Group>"
                 "<Group id=\"Init\"><Image id=\"A\" path=\"Gui/c.png\"/></Group>",
                 "Data/r3.xml")));
    // New stands before the clashing A and has no fault of its own, so its absence shows that
    // groups are not added one by one as they are read.
    EXPECT_EQ(resources.group_counts("New").total(), 0u);
}

} // namespace
