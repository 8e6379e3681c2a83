// The objects images cache over a test skin: object pictures from the configured folder through
// the cache, and shadows remembered by id, a missing one reported once until the cache is
// cleared.
#include "Core/ObjImagesCache.h"

#include "base/config/ConfigValues.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/LogFixture.h"
#include "tests/support/TestSkin.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvo::test {
namespace {

using game::core::ObjImagesCache;

class ObjImagesCacheTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        popcap::app_config_values().set("data/@objects_images_folder", dir / "objects");
        // The skin gets a pointer to resources, which is declared before it and so outlives it.
        skin = std::make_unique<TestSkin>("<ui/>", &resources);
    }
    void TearDown() override {
        skin.reset();
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
        LogFixture::TearDown();
    }
    // The name is relative to the test folder and may contain folders of its own, which are made
    // first so that the picture can be written.
    void write_png(const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(dir / name).parent_path());
        ImageLib::Image image(2, 2);
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / name, &image));
    }
    // The Russian text says that the shadow picture could not be loaded for the id that follows.
    // It is matched as bytes, so a change of wording or encoding must be made on both sides.
    static constexpr const char* shadow_report =
        "EXPECT: Не получилось загрузить картинку тени для shadow_data_id = ";

    apptest::TestApp app;
    FakeSkinResources resources;
    std::unique_ptr<TestSkin> skin;
};

TEST_F(ObjImagesCacheTest, ObjectImagesComeFromTheObjectsFolderOnce) {
    write_png("objects/vase.png");
    ObjImagesCache cache;
    const auto image = cache.load_object_image("vase");
    ASSERT_TRUE(image);
    // The cache's key is the path without ".png". Looking a picture up by its full file name would
    // be another key.
    EXPECT_TRUE(cache.has_image(dir / "objects" + "/vase"));
    EXPECT_EQ(cache.load_object_image("vase"), image);
    EXPECT_FALSE(cache.load_object_image("lamp"));
    // Two entries: vase with its picture and lamp with none.
    EXPECT_EQ(cache.images_num(), 2u) << "a missing picture is remembered too";
}

TEST_F(ObjImagesCacheTest, AMissingShadowIsReportedOnceUntilClear) {
    write_png("objects/shadows/round.png");
    ObjImagesCache cache;
    const auto round = cache.shadow("round");
    ASSERT_TRUE(round);
    EXPECT_EQ(cache.shadow("round"), round);

    EXPECT_FALSE(cache.shadow("long"));
    EXPECT_FALSE(cache.shadow("long"));
    EXPECT_EQ(log_count(std::string(shadow_report) + "long"), 1u);
    // round and long make two, so the failed id has an entry too. That entry is what keeps the
    // second request from reporting again.
    EXPECT_EQ(cache.shadows_num(), 2u);

    // Cleared: looked for again, found now.
    write_png("objects/shadows/long.png");
    // Without this the remembered failure would still be answered, although the picture now
    // exists.
    cache.clear();
    EXPECT_EQ(cache.shadows_num(), 0u);
    EXPECT_TRUE(cache.shadow("long"));
    // The count is still the one from before clear(): finding the shadow adds no report.
    EXPECT_EQ(log_count(std::string(shadow_report) + "long"), 1u);
}

} // namespace
} // namespace tarvo::test
