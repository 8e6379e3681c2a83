// The cursor manager: its descriptions from the skin, its bargaining with the application
// shell over the framework cursor and the system cursor, and the cursor it draws.
#include "logic/game/CursorManager.h"

#include "base/config/ConfigValues.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/PathManager.h"
#include "popcap/Skin.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestSkin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using namespace game::logic;

struct FakeShell : CursorShell {
    int sexy_cursor() const override { return number; }
    void set_sexy_cursor(int n) override {
        number = n;
        calls.push_back("set " + std::to_string(n));
    }
    void show_system_cursor(bool show) override { calls.push_back(show ? "show" : "hide"); }

    int number = 0;
    std::vector<std::string> calls;
};

const char* const cursors_skin =
    "<menu><cursors>"
    "<cursor_0 id=\"pointer\" sexy_cursor=\"0\" image_fname=\"arrow\" offset=\"3; 4\"/>"
    "<cursor_1 id=\"hand\" sexy_cursor=\"1.7\" image_fname=\"strip\"/>"
    "<cursor_2 id=\"dragging\" sexy_cursor=\"2\" image_fname=\"flat\"/>"
    "<cursor_3 id=\"text\" sexy_cursor=\"3\" image_fname=\"../../escape\"/>"
    "<cursor_4 id=\"hint\" image_fname=\"/tmp/abs\"/>"
    "<cursor_6 id=\"late\" image_fname=\"arrow\"/>"
    "</cursors></menu>";

class CursorManagerTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        old_data_path = popcap::data_path();
        popcap::set_data_path(dir / "data");
        // arrow: 8 x 8 opaque red; strip: four cels of 16 x 16; flat: a picture that says it
        // has no cels at all.
        write_png("arrow", 8, 8, 0xFFFF0000);
        write_png("strip", 64, 16, 0xFF00FF00);
        write_png("flat", 64, 32, 0xFF0000FF);
        skin = std::make_unique<TestSkin>(cursors_skin, &resources);
        // The manager's cache asks the skin, which hands out the entries it holds.
        popcap::skin()->get_image(cursor_path("strip"))->m_num_cols = 4;
        popcap::skin()->get_image(cursor_path("flat"))->m_num_cols = 0;
    }
    void TearDown() override {
        skin.reset();
        popcap::set_data_path(old_data_path);
        LogFixture::TearDown();
    }
    std::string cursor_path(const std::string& name) const {
        return os::resolve_path(popcap::data_path() + "gui/cursors/" + name);
    }
    void write_png(const std::string& name, int w, int h, std::uint32_t argb) {
        ImageLib::Image image(w, h);
        std::fill_n(image.GetBits(), w * h, argb);
        os::create_folders(dir / "data/gui/cursors");
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / ("data/gui/cursors/" + name + ".png"), &image));
    }

    std::string old_data_path;
    // The skin loads pictures through the application.
    apptest::TestApp app;
    FakeSkinResources resources;
    std::unique_ptr<TestSkin> skin;
    FakeShell shell;
};

TEST_F(CursorManagerTest, InitReadsTheDescriptionsUpToTheFirstGap) {
    CursorManager cursors(shell);
    cursors.init();
    EXPECT_EQ(cursors.current_id(), "pointer");
    std::vector<std::string> ids;
    for (const auto& data : cursors.all_descriptions())
        ids.push_back(data->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"dragging", "hand", "hint", "pointer", "text"}));

    const auto descriptions = cursors.all_descriptions();
    const auto of = [&](const std::string& id) {
        for (const auto& d : descriptions)
            if (d->id == id)
                return d;
        return CursorManager::CursorDataPtr();
    };
    EXPECT_EQ(of("pointer")->offset, math::Point2<int>(3, 4));
    // Half of one cel: 64 / 4 / 2.
    EXPECT_EQ(of("hand")->offset, math::Point2<int>(8, 8));
    EXPECT_EQ(of("hand")->sexy_cursor, 1);
    // No cels counts as one: half the picture.
    EXPECT_EQ(of("dragging")->offset, math::Point2<int>(32, 16));
    ASSERT_TRUE(of("pointer")->drawer.image());
    // Content may not reach outside the cursors folder: refused, logged, kept without picture.
    EXPECT_FALSE(of("text")->drawer.image());
    EXPECT_EQ(of("text")->offset, math::Point2<int>(0, 0));
    EXPECT_FALSE(of("hint")->drawer.image());
    EXPECT_EQ(log_count("Cursor text: the image leaves the cursors folder: ../../escape"), 1u);
    EXPECT_EQ(log_count("Cursor hint: the image leaves the cursors folder: /tmp/abs"), 1u);
    const std::string not_loaded = "EXPECT: \xcd\xe5 \xe7\xe0\xe3\xf0\xf3\xe7\xe8\xeb\xe8\xf1\xfc "
                                   "\xf0\xe5\xf1\xf3\xf0\xf1\xfb \xe4\xeb\xff "
                                   "\xea\xf3\xf0\xf1\xee\xf0\xe0: id = ";
    EXPECT_EQ(log_count(not_loaded), 2u);
    EXPECT_EQ(log_count(not_loaded + "text\n"), 1u);
    // Choosing the pointer found the framework cursor right already.
    EXPECT_TRUE(shell.calls.empty());
}

TEST_F(CursorManagerTest, SetCursorBargainsWithTheFrameworkCursor) {
    CursorManager cursors(shell);
    cursors.init();
    cursors.set_cursor("hand");
    cursors.set_cursor("hand");
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"set 1"}));

    // Unknown: logged, and nothing changes.
    cursors.set_cursor("nothing");
    EXPECT_EQ(cursors.current_id(), "hand");
    EXPECT_EQ(shell.number, 1);
    EXPECT_EQ(log_count("EXPECT: \xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed\xee "
                        "\xee\xef\xe8\xf1\xe0\xed\xe8\xe5 \xea\xf3\xf0\xf1\xee\xf0\xe0 \xf1 id = "
                        "nothing\n"),
              1u);

    // While the game draws, the framework cursor of the choice is taken back to the pointer;
    // another framework cursor (a widget's) stays.
    shell.calls.clear();
    cursors.set_custom(true);
    cursors.set_cursor_id(1); // "hand", the framework shows 1
    shell.number = 3;
    cursors.set_cursor_id(2); // "dragging", the framework shows a widget's 3
    EXPECT_EQ(cursors.current_id(), "dragging");
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"hide", "set 0"}));
}

TEST_F(CursorManagerTest, ShowAndHideTouchTheSystemCursorOnlyWhileTheGameDoesNotDraw) {
    CursorManager cursors(shell);
    cursors.show();
    EXPECT_EQ(log_count("EXPECT: !m.visible\n"), 1u);
    cursors.hide();
    cursors.hide();
    EXPECT_EQ(log_count("EXPECT: m.visible\n"), 1u);
    EXPECT_FALSE(cursors.is_visible());
    // Hidden: a change of drawing leaves the system cursor alone.
    cursors.set_custom(true);
    cursors.show();
    cursors.set_custom(true);
    cursors.set_custom(false);
    EXPECT_EQ(shell.calls, (std::vector<std::string>{"hide", "show"}));
}

class CursorDrawing : public CursorManagerTest {
protected:
    // A black screen with the manager's cursor drawn for the mouse at (20, 20).
    std::unique_ptr<Sexy::MemoryImage> screenshot(CursorManager& cursors) {
        auto screen = solid_image(40, 40, 0xFF000000);
        Sexy::Graphics g(screen.get());
        cursors.update(0.1f, {20, 20});
        cursors.draw(g);
        return screen;
    }
    void set_config(const char* key, bool value) {
        popcap::app_config_values().set(key, value);
        popcap::app_config_values().sync_values();
    }
};

TEST_F(CursorDrawing, CursorIsDrawnAtThePositionLessItsOffsetWithItsAlpha) {
    CursorManager cursors(shell);
    cursors.init();
    cursors.set_custom(true);
    cursors.set_alpha(128);
    auto screen = screenshot(cursors);
    // The 8 x 8 arrow with its hot spot (3, 4) covers x 17 .. 24, y 16 .. 23.
    const std::uint32_t inside = pixel(*screen, 17, 16);
    EXPECT_NEAR(int((inside >> 16) & 0xFF), 128, 1);
    EXPECT_EQ(inside & 0xFFFF, 0u);
    EXPECT_EQ(pixel(*screen, 24, 23), inside);
    for (auto p : {math::Point2<int>(16, 16), math::Point2<int>(17, 15), math::Point2<int>(25, 23),
                   math::Point2<int>(24, 24)})
        EXPECT_EQ(pixel(*screen, p.x, p.y), 0xFF000000u) << p.x << ", " << p.y;

    // A framework cursor set by a widget wins while it is set: the hand strip, offset (8, 8).
    shell.number = 1;
    screen = screenshot(cursors);
    EXPECT_EQ(pixel(*screen, 11, 11), 0xFF000000u);
    EXPECT_NEAR(int((pixel(*screen, 12, 12) >> 8) & 0xFF), 128, 1);
}

TEST_F(CursorDrawing, NothingIsDrawnUnlessTheGameDrawsOrTheSwitchForcesIt) {
    CursorManager cursors(shell);
    cursors.init();
    const auto untouched = bits_of(*solid_image(40, 40, 0xFF000000));
    EXPECT_EQ(bits_of(*screenshot(cursors)), untouched); // the system cursor shows
    cursors.set_custom(true);
    cursors.hide();
    EXPECT_EQ(bits_of(*screenshot(cursors)), untouched);

    set_config("debug/@custom_cursor_draw_force", true);
    const auto forced = screenshot(cursors);
    set_config("debug/@custom_cursor_draw_force", false);
    EXPECT_EQ(pixel(*forced, 17, 16), 0xFFFF0000u);

    // The position cross is drawn in black: seen on the red cursor.
    set_config("debug/@cursor_pos", true);
    cursors.show();
    const auto crossed = screenshot(cursors);
    set_config("debug/@cursor_pos", false);
    EXPECT_EQ(pixel(*crossed, 20, 20) & 0xFFFFFF, 0u);
    EXPECT_EQ(pixel(*crossed, 23, 20) & 0xFFFFFF, 0u);
    EXPECT_EQ(pixel(*crossed, 20, 17) & 0xFFFFFF, 0u);
    EXPECT_EQ(pixel(*crossed, 23, 21), 0xFFFF0000u);
}

} // namespace
} // namespace tarvo::test
