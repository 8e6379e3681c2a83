// An options-like screen (an image check button, a slide bar, a list box with its scroll bar and an
// edit box) drawn by the application's frame loop in a real X window under xvfb-run, written
// as a PNG (options_screen.png in the build folder) and checked by its pixels. The test runs
// itself again under xvfb-run for the drawing part.
#include "platform/sexy/font/SysFont.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Skin.h"
#include "popcap/gui/EditBox.h"
#include "popcap/gui/ImageCheckButton.h"
#include "popcap/gui/ListBox.h"
#include "popcap/gui/ScrollBar.h"
#include "popcap/gui/Slidebar.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/TestSkin.h"
#include "tests/support/TimeScale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using namespace tarvo::popcap;

const char* const output_variable = "TARVO_OPTIONS_SCREEN_PNG";

const char* const options_skin = "<opt>"
                                 "<volume position=\"120; 98\" dimensions=\"200; 20\"/>"
                                 "<players position=\"120; 135\" dimensions=\"240; 100\">"
                                 "<background color=\"250;250;240\"/><border color=\"0;0;0\"/>"
                                 "<text color=\"20;20;20\"/><select color=\"60;90;200\"/>"
                                 "<select_text color=\"255;255;255\"/>"
                                 "<scrollbar dimensions=\"16; 100\"/></players>"
                                 "<name position=\"120; 245\" dimensions=\"240; 26\">"
                                 "<background color=\"255;255;255\"/><border color=\"90;90;90\"/>"
                                 "<text color=\"0;0;0\"/></name>"
                                 "</opt>";

// The screen behind the widgets: a dark backdrop and the labels.
class Backdrop : public Sexy::Widget {
public:
    explicit Backdrop(Sexy::Font* font) : m_font(font) {}
    void Draw(Sexy::Graphics* g) override {
        g->SetColor(Sexy::Color(30, 40, 60));
        g->FillRect(0, 0, mWidth, mHeight);
        g->SetFont(m_font);
        g->SetColor(Sexy::Color(240, 240, 240));
        g->DrawString(L"Options", 20, 30);
        g->DrawString(L"Full screen", 60, 72);
        g->DrawString(L"Music", 20, 112);
        g->DrawString(L"Player", 20, 152);
        g->DrawString(L"Name", 20, 262);
    }

private:
    Sexy::Font* m_font;
};

void fill(Sexy::MemoryImage& image, int width, int height, std::uint32_t argb) {
    image.Create(width, height);
    for (int i = 0; i < width * height; ++i)
        image.GetBits()[i] = argb;
    image.BitsChanged();
}

// The check box's state images: a white box in a dark frame, the checked one with a green mark.
void draw_box(Sexy::MemoryImage& image, bool marked) {
    fill(image, 20, 20, 0xFFFAFAFAu);
    Sexy::Graphics g(&image);
    g.SetColor(Sexy::Color(20, 20, 20));
    g.DrawRect(0, 0, 19, 19);
    if (marked) {
        g.SetColor(Sexy::Color(0, 160, 0));
        g.FillRect(4, 4, 12, 12);
    }
}

// The child run: the drawing itself, run only by the test below.
TEST(OptionsScreenChild, DISABLED_DrawsTheScreen) {
    const char* out = std::getenv(output_variable);
    ASSERT_TRUE(out) << "run by OptionsScreen.DrawsInARealWindow";
    apptest::TempHome home;
    apptest::TestApp app;
    app.mWidth = 400;
    app.mHeight = 300;
    app.mIsWindowed = true;
    app.mAutoEnable3D = false;
    app.Init();

    Sexy::SysFont font("Sans", 11);
    tarvo::test::FakeSkinResources resources;
    Sexy::MemoryImage thumb, track, box, checked_box;
    draw_box(box, false);
    draw_box(checked_box, true);
    resources.images["opt/check/normal"] = &box;
    resources.images["opt/check/checked-normal"] = &checked_box;
    fill(thumb, 12, 20, 0xFFC83C3Cu);
    fill(track, 200, 6, 0xFF787878u);
    resources.images["opt/volume/thumb"] = &thumb;
    resources.images["opt/volume/track"] = &track;
    resources.fonts["opt/players/font"] = &font;
    resources.fonts["opt/name/font"] = &font;
    tarvo::test::TestSkin skin(options_skin, &resources, &app.property_registry());
    {
        Backdrop backdrop(&font);
        backdrop.Resize(0, 0, app.mWidth, app.mHeight);
        app.mWidgetManager->AddWidget(&backdrop);
        ImageCheckButton check(nullptr, "opt/check");
        check.set_checked(true);
        check.set_position({20, 55});
        check.set_dimensions({20, 20});
        backdrop.AddWidget(check.impl());
        Slidebar volume(&backdrop, "opt/volume");
        volume.set_percent(70);
        ListBox players(&backdrop, "opt/players");
        for (const wchar_t* name : {L"Anna", L"Boris", L"Clara", L"Dmitri", L"Elena", L"Fyodor",
                                    L"A player with a name far too long for the list"})
            players.add_line(name);
        players.set_selection(1);
        EditBox name(&backdrop, "opt/name");
        name.set_text(L"Boris");
        name.set_focus();
        for (int i = 0; i < 20; ++i)
            app.process();
        ASSERT_NE(players.scrollbar(), nullptr);
        const std::string shot = app.take_screenshot();
        ASSERT_FALSE(shot.empty());
        fs::copy_file(shot, out, fs::copy_options::overwrite_existing);
        app.mWidgetManager->RemoveAllWidgets();
    }
}

bool have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " > /dev/null 2>&1").c_str()) == 0;
}

unsigned pixel(ImageLib::Image& image, int x, int y) {
    return image.GetBits()[y * image.GetWidth() + x] & 0xFFFFFFu;
}

TEST(OptionsScreen, DrawsInARealWindow) {
    ASSERT_TRUE(have("xvfb-run")) << "xvfb-run is needed (scripts/deps.sh test)";
    const fs::path png = fs::path(TARVO_TEST_OUTPUT) / "options_screen.png";
    std::error_code ignored;
    fs::remove(png, ignored);
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const std::string command =
        "env " + std::string(output_variable) + "='" + png.string() +
        "' SDL_VIDEODRIVER=x11 LSAN_OPTIONS=exitcode=0 timeout " +
        tarvo::test::scaled_seconds(120) +
        " xvfb-run -a -s '-screen 0 "
        "800x600x24' '" +
        self.string() +
        "' --gtest_also_run_disabled_tests --gtest_filter=OptionsScreenChild.* > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_TRUE(fs::exists(png));
    auto image = ImageLib::GetImage(png.string(), false);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->GetWidth(), 400);
    ASSERT_EQ(image->GetHeight(), 300);
    EXPECT_EQ(pixel(*image, 5, 5), 0x1E283Cu);     // the backdrop
    EXPECT_EQ(pixel(*image, 30, 65), 0x00A000u);   // the check mark
    EXPECT_EQ(pixel(*image, 22, 57), 0xFAFAFAu);   // inside the box, outside the mark
    EXPECT_EQ(pixel(*image, 330, 190), 0xFAFAF0u); // the list's background
    EXPECT_EQ(pixel(*image, 122, 249), 0xFFFFFFu); // the edit box's background
    EXPECT_EQ(pixel(*image, 120, 135), 0x000000u); // the list's outline
    // The thumb image sits at 70 % of the track, the track image across the middle.
    const int thumb_x = 120 + static_cast<int>(0.7 * (200 - 12) + 0.5);
    EXPECT_EQ(pixel(*image, thumb_x + 2, 100), 0xC83C3Cu);
    EXPECT_EQ(pixel(*image, thumb_x - 2, 100), 0x1E283Cu);
    EXPECT_EQ(pixel(*image, 125, 108), 0x787878u);
    // The selected line (the second) in the selection colour, left of the scroll bar.
    int selected = 0;
    for (int y = 135; y < 235; ++y)
        selected += pixel(*image, 300, y) == 0x3C5AC8u;
    EXPECT_GT(selected, 5);
    // The scroll bar along the list's right edge, inside it.
    EXPECT_NE(pixel(*image, 120 + 240 - 8, 180), 0xFAFAF0u);
}

} // namespace
