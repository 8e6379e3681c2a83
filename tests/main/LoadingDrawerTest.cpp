// The intro drawer of the loading screens: its entries from the skin and the pictures of the
// loading folder, its minimum showing time, and what one draw shows.
#include "main/LoadingDrawer.h"

#include "base/config/ConfigValues.h"
#include "platform/os/Diagnostics.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/PathManager.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using namespace tarvo;
using game::gui::LoadingDrawer;

// animation_0: the first entry, due at 2 s for 1 s plus its fade gap; animation_1 appears
// from left to right when the minimum time is over; animation_2 may be cut at any time.
const char* const drawer_skin =
    "<menu><loading><LoadingDrawer>"
    "<animation_0 position=\"40; 0\" level=\"2\" start_time=\"2\" appear_time=\"1\""
    " alpha_dec_time=\"0.5\" appear_type=\"by_alpha\"/>"
    "<animation_1 level=\"1\" start_time=\"0.5\" appear_type=\"left_to_right\"/>"
    "<animation_2 position=\"0; 0\" breaking_type=\"break_avail_any_time\"/>"
    "</LoadingDrawer></loading></menu>";

class LoadingDrawerTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_data_path = popcap::data_path();
        popcap::set_data_path(dir / "data");
        for (int n = 0; n < 3; ++n)
            write_png("animation_" + std::to_string(n), 0xFF00FF00);
        skin = std::make_unique<test::TestSkin>(drawer_skin, &resources);
    }
    void TearDown() override {
        skin.reset();
        popcap::set_data_path(old_data_path);
    }
    void write_png(const std::string& name, std::uint32_t argb) {
        ImageLib::Image image(8, 8);
        std::fill_n(image.GetBits(), 64, argb);
        os::create_folders(dir / "data/Gui/Screens/Loading");
        ASSERT_TRUE(
            ImageLib::WritePNGImage(dir / ("data/Gui/Screens/Loading/" + name + ".png"), &image));
    }

    test::TempFolder dir;
    std::string old_data_path;
    apptest::TestApp app;
    test::FakeSkinResources resources;
    std::unique_ptr<test::TestSkin> skin;
};

TEST_F(LoadingDrawerTest, EntriesFollowTheirNodesUpToTheFirstMissingPicture) {
    LoadingDrawer drawer("menu/loading/LoadingDrawer");
    const auto& entries = drawer.entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].drawer.position(), math::Point2<float>(40, 0));
    EXPECT_EQ(entries[0].level, 2);
    EXPECT_EQ(entries[0].appear_type, LoadingDrawer::appear_by_alpha);
    EXPECT_EQ(entries[0].breaking_type, LoadingDrawer::break_after_one_cycle);
    EXPECT_EQ(entries[2].breaking_type, LoadingDrawer::break_any_time);
    EXPECT_TRUE(entries[0].started && entries[0].drawer.is_playing()) << "the first starts";
    EXPECT_FALSE(entries[1].started || entries[1].drawer.is_playing());
    // The latest end of a first cycle among the entries that must not be cut: 2 + 1 + 0.5; the
    // left-to-right entry then waits for exactly that.
    EXPECT_FLOAT_EQ(drawer.loading_time_min(), 3.5f);
    EXPECT_FLOAT_EQ(entries[1].appear_time, 3.0f);
    drawer.set_loading_time_min(5.0f);
    EXPECT_FLOAT_EQ(entries[1].appear_time, 4.5f);

    drawer.set_progress(1.0f);
    EXPECT_FALSE(drawer.is_min_time_elapsed());
    EXPECT_LT(drawer.time_fraction(), 1.0f);
}

// Counts the errors the platform layer reports.
class ErrorCount : public os::DiagnosticSink {
public:
    void report(int level, const char*, int, const char*, const std::string&) noexcept override {
        errors += level == os::diagnostic_error ? 1 : 0;
    }
    int errors = 0;
};

TEST_F(LoadingDrawerTest, WithoutTheFirstPictureItHasNoEntriesAndNoTimeToWaitFor) {
    std::remove((dir / "data/Gui/Screens/Loading/animation_0.png").c_str());
    ErrorCount sink;
    os::set_diagnostic_sink(&sink);
    LoadingDrawer drawer("menu/loading/LoadingDrawer");
    os::set_diagnostic_sink(nullptr);
    EXPECT_EQ(sink.errors, 0) << "the missing picture ends the entries without a failed load";
    EXPECT_TRUE(drawer.entries().empty());
    EXPECT_FLOAT_EQ(drawer.loading_time_min(), 0.0f);
    drawer.set_progress(0.25f);
    EXPECT_TRUE(drawer.is_min_time_elapsed());
    EXPECT_FLOAT_EQ(drawer.time_fraction(), 1.0f);
}

TEST_F(LoadingDrawerTest, ADrawShowsOnlyTheEntriesWhoseTimeHasCome) {
    LoadingDrawer drawer("menu/loading/LoadingDrawer");
    Sexy::MemoryImage target;
    target.Create(64, 16);
    std::fill_n(target.GetBits(), 64 * 16, 0xFFFFFFFFu);
    Sexy::Graphics g(&target);
    popcap::app_config_values().set("screen/@lx", 64);
    popcap::app_config_values().set("screen/@ly", 16);
    popcap::app_config_values().sync_values();
    drawer.draw(&g);
    // Black behind everything; the still picture that may be cut is up at once, the first
    // entry waits for its start time.
    EXPECT_EQ(target.GetBits()[4 * 64 + 4], 0xFF00FF00u);
    EXPECT_EQ(target.GetBits()[4 * 64 + 44], 0xFF000000u);
    EXPECT_EQ(target.GetBits()[4 * 64 + 20], 0xFF000000u);
    EXPECT_EQ(drawer.text_split_x(), -1) << "left-to-right keeps the split; no fonts anyway";
    popcap::app_config_values().set("screen/@lx", 1024);
    popcap::app_config_values().set("screen/@ly", 768);
    popcap::app_config_values().sync_values();
}

} // namespace
