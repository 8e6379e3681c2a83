// The per-screen cache over a real skin (fake resources, a recording animation loader) and the
// sound layer on OpenAL's null device: what is remembered, what is reported, and that every
// sound reference the cache took is given back exactly once.
#include "support/ImagesCache.h"

#include "animation/Animation.h"
#include "base/property/PropertyManagerRegistry.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "popcap/PathManager.h"
#include "popcap/Skin.h"
#include "popcap/SkinAnimations.h"
#include "popcap/Sounds.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Wav.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <set>

namespace tarvo::test {
namespace {

using game::lib::ImagesCache;
using namespace tarvo::popcap;

// Stands in for the animation loader. It notes each path it is asked for and succeeds only for
// names in the existing set, so the notes show which requests reached the loader and which the
// cache answered itself.
class RecordingAnimations : public SkinAnimations {
public:
    boost::shared_ptr<a3d::Animation> load_animation(const std::string& path, int) override {
        asked.push_back(path);
        return existing.count(path) ? boost::make_shared<a3d::Animation>()
                                    : boost::shared_ptr<a3d::Animation>();
    }
    // The cache tests only load animations and never draw them, so the remaining methods return
    // null.
    boost::shared_ptr<a3d::AnimationRender>
    new_render(const boost::shared_ptr<a3d::Animation>&) override {
        return {};
    }
    boost::shared_ptr<AnimationData> regular_data(Sexy::Image&) override { return {}; }
    boost::shared_ptr<AnimationData> regular_data(const math::Dimensions2<int>&,
                                                  const math::Dimensions2<int>&) override {
        return {};
    }
    boost::shared_ptr<AnimationData> optimized_data(const std::string&) override { return {}; }

    std::set<std::string> existing;
    std::vector<std::string> asked;
};

class ImagesCacheTest : public LogFixture {
protected:
    // The base fixture comes first because the folder and the log are used right away. The
    // registry is filled before it becomes read-only, and the managers and paths are set before
    // the skin is created. The file none.xml is never written, so that path names nothing.
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        dir.write("lang.xml", "<ui/>");
        dir.write("skin.xml", "<ui/>");
        registry.add(lang_property_manager_id, dir / "lang.xml");
        registry.make_read_only();
        set_property_managers(&registry);
        set_skin_file_path(dir / "skin.xml");
        set_language_xml_path(std::string());
        set_resources_xml_path(dir / "none.xml");
        create_skin(&resources);
        set_skin_animations(&animations);
        app.InitSoundManager();
    }
    // The global settings point at members of this fixture, so they are cleared here, before those
    // members are destroyed. The steps undo SetUp in reverse, with the base fixture last.
    void TearDown() override {
        set_skin_animations(nullptr);
        destroy_skin();
        set_property_managers(nullptr);
        LogFixture::TearDown();
    }
    void write_png(const std::string& name) {
        ImageLib::Image image(2, 2);
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / name, &image));
    }
    // Sounds the manager holds at the moment, over all caches. This is what shows whether the
    // references balance.
    int loaded_sounds() { return app.mSoundManager->GetNumSounds(); }
    std::string errors() {
        std::string text = log_text();
        std::string out;
        // Collects what follows each "EXPECT: " up to the end of its line and closes it with a
        // bar; 8 is the length of that marker. Two reports, "image" and "n == 1", come out as
        // "image|n == 1|".
        for (std::size_t at = 0; (at = text.find("EXPECT: ", at)) != std::string::npos;) {
            const std::size_t end = text.find('\n', at);
            out += text.substr(at + 8, end - at - 8) + "|";
            at = end;
        }
        return out;
    }

    PropertyManagerRegistry registry;
    FakeSkinResources resources;
    RecordingAnimations animations;
    apptest::TestApp app;
};

TEST_F(ImagesCacheTest, AMissingImageIsRememberedUnlessNoCache) {
    ImagesCache cache;
    const std::string late = dir / "late";
    EXPECT_FALSE(cache.load_image(late, false, ImagesCache::check_existance));
    // A remembered failure is an entry with a null image, so having an entry does not mean that
    // there is a picture.
    EXPECT_TRUE(cache.has_image(late));
    write_png("late.png");
    // Remembered: not looked for again, and no second report.
    EXPECT_FALSE(cache.load_image(late, false, ImagesCache::check_existance));
    EXPECT_EQ(errors(), "Could not load image: " + late + "|");

    ImagesCache fresh;
    const std::string gone = dir / "gone";
    // With the flag set nothing is stored, neither this failure nor the success below, and
    // check_none keeps the failure out of the log.
    EXPECT_FALSE(fresh.load_image(gone, true, ImagesCache::check_none));
    EXPECT_FALSE(fresh.has_image(gone));
    write_png("gone.png");
    // The file exists by now. The load succeeds because the earlier failure left no entry behind.
    ImagesCache::ImagePtr found = fresh.load_image(gone, true);
    ASSERT_TRUE(found);
    EXPECT_FALSE(fresh.has_image(gone));

    // Added under its own file path; a null image changes nothing.
    fresh.add_image(found);
    EXPECT_TRUE(fresh.has_image(found->m_file_path));
    fresh.add_image(ImagesCache::ImagePtr());
    EXPECT_EQ(fresh.remove_image(found->m_file_path), 1u);
    // Removing a path that has no entry returns 0 and is reported as "n == 1". The null image
    // above is reported as "image".
    EXPECT_EQ(fresh.remove_image("absent"), 0u);
    EXPECT_EQ(errors(), "Could not load image: " + late + "|image|n == 1|");
}

TEST_F(ImagesCacheTest, AnimationsGetTheExtensionOnceAndKeepTheAskedPath) {
    // Only the name with the extension exists, so the loader is asked for "door" first and then
    // for "door.a3d".
    animations.existing = {"door.a3d"};
    ImagesCache cache;
    EXPECT_TRUE(cache.load_a3d("door"));
    EXPECT_EQ(cache.animations_num(), 1u);
    EXPECT_TRUE(cache.load_a3d("door")); // from the map
    // The extension is recognised in capitals too, so the path is asked for once and nothing is
    // appended.
    EXPECT_FALSE(cache.load_a3d("lid.A3D", false, ImagesCache::check_existance));
    EXPECT_EQ(animations.asked, (std::vector<std::string>{"door", "door.a3d", "lid.A3D"}));
    EXPECT_EQ(errors(), "Could not load a3d: lid.A3D|");
}

TEST_F(ImagesCacheTest, SoundReferencesAreBalancedAfterClear) {
    dir.write("s/click.wav", make_wav(0.05));
    dir.write("s/click_0.wav", make_wav(0.05));
    dir.write("s/click_2.wav", make_wav(0.05)); // past the gap: not a variant
    dir.write("s/knock.wav", make_wav(0.05));
    {
        // Two caches share one sound manager, and each holds references of its own.
        ImagesCache screen;
        ImagesCache precomputed;
        // A failure without the placeholder flag is not remembered.
        EXPECT_EQ(screen.load_sound(dir / "s/missing"), -1);
        EXPECT_TRUE(screen.sounds().empty());
        const int knock = screen.load_sound(dir / "s/knock");
        ASSERT_NE(knock, -1);
        EXPECT_EQ(screen.load_sound(dir / "s/knock"), knock);

        // The result holds the bare click and click_0.
        const std::vector<int> ids =
            precomputed.sound_sources(dir / "s/click", false, ImagesCache::check_existance);
        ASSERT_EQ(ids.size(), 2u);
        precomputed.load_sound(dir / "s/knock");
        // Both caches loaded knock, but the manager holds it once: knock, click and click_0 make
        // three.
        EXPECT_EQ(loaded_sounds(), 3);

        // Taking over the precomputed data: each new path is one more reference of ours.
        screen.add_all(precomputed);
        // knock was already here, so only the two click paths are new.
        EXPECT_EQ(screen.sounds().size(), 3u);
        precomputed.clear();
        EXPECT_EQ(loaded_sounds(), 3);
        // A second clear must give nothing back. A surplus release would take away sounds that the
        // other cache still holds.
        precomputed.clear();
        screen.clear();
        EXPECT_EQ(loaded_sounds(), 0);
        // Loaded after the clear, so only the destructor can return this reference.
        screen.load_sound(dir / "s/knock");
    } // the destructor clears too
    EXPECT_EQ(loaded_sounds(), 0);
    EXPECT_EQ(errors(), "");
}

TEST_F(ImagesCacheTest, SoundSourcesReportWhatTheCallerReliesOn) {
    ImagesCache cache;
    const std::string missing = dir / "missing";
    // Without the placeholder flag and without the existence check, an empty result is allowed and
    // leaves no report. The next call breaks both conditions and so causes both reports.
    EXPECT_TRUE(cache.sound_sources(missing, false, ImagesCache::check_none).empty());
    EXPECT_TRUE(cache.sound_sources(missing, true, ImagesCache::check_existance).empty());
    EXPECT_EQ(errors(), "!files.empty() || !create_empty_wav|"
                        "!files.empty() || check_type != check_existance|");
    // Nothing listed: nothing loaded, also no placeholder.
    EXPECT_TRUE(cache.sounds().empty());
    // With the placeholder flag the failure is remembered as -1 and given back as nothing.
    EXPECT_EQ(cache.load_sound(missing, true), -1);
    // The entry must be present even though it holds no sound; at() would throw if it were not.
    EXPECT_EQ(cache.sounds().at(missing), -1);
    cache.clear();
}

TEST_F(ImagesCacheTest, MergingKeepsTheEntriesAlreadyHere) {
    write_png("a.png");
    write_png("b.png");
    ImagesCache here;
    ImagesCache other;
    // Each cache loads its own copy of picture a, so comparing pointers below shows whose copy
    // survived the merge.
    const ImagesCache::ImagePtr mine = here.load_image(dir / "a");
    other.load_image(dir / "a");
    other.load_image(dir / "b");
    animations.existing = {"x"};
    const ImagesCache::AnimationPtr anim = here.load_a3d("x");
    other.load_a3d("x", true); // a copy of the same name would not replace ours either
    here.add_all(other);
    // Picture a is in both caches and b only in the other, which makes two entries and not three.
    EXPECT_EQ(here.images_num(), 2u);
    EXPECT_EQ(here.load_image(dir / "a"), mine);
    EXPECT_EQ(here.load_a3d("x"), anim);
}

} // namespace
} // namespace tarvo::test
