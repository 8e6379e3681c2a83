// findwell on the demo level under xvfb-run with "debug/@cheating" on: F4 switches the level into
// edit mode, a click on empty scene adds a place (its blue marker, framed as the selection, in
// the first F11 screenshot), the control's "Save level" button writes the level's marking file,
// and F4 again writes the places back into the level, one more than edit mode started with, and
// the markers are gone from the second screenshot. The editor's own dialog panel gives a new
// place an object from its list and a scale typed into its box, saves, and a new run of the
// program shows the object there.
// With the native message boxes left out, the editor's E question comes up in the game's own
// window and a click on its Yes answers it.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

class LevelEditorRun : public ProgramRun {
protected:
    // The demo program folder with "debug/@cheating" on; the editor's confirmations (the save's
    // list of files) answered as on CI, on standard error: a native box would wait for a click
    // that the drivers do not make.
    void make_editing_program_folder() {
        make_program_folder(Mode{false, false});
        const fs::path cfg = root / "config/config.cfg.xml";
        std::string text = read(cfg);
        const std::string debug = "<debug skip_logo=\"true\"";
        ASSERT_NE(text.find(debug), std::string::npos);
        text.replace(text.find(debug), debug.size(), debug + " cheating=\"true\"");
        write(cfg, text);
        ::setenv("CI", "true", 1);
    }
};

constexpr int click_x = 512, click_y = 150;

// Pixels of the marker's pure blue inside the rectangle.
int blue_pixels(const ImageLib::Image& shot, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::uint32_t c = shot.GetBits()[y * shot.GetWidth() + x];
            n += (c & 0xFFFFFF) == 0x0000FF ? 1 : 0;
        }
    return n;
}

// The number the log's first line matching the pattern carries; -1 without one.
int logged_count(const std::string& log, const std::string& pattern) {
    std::smatch m;
    return std::regex_search(log, m, std::regex(pattern)) ? std::stoi(m[1].str()) : -1;
}

} // namespace

TEST_F(LevelEditorRun, F4EditsTheLevelAClickAddsAPlaceAndF4WritesItBack) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_editing_program_folder();
    if (HasFatalFailure())
        return;
    const fs::path marking = root / "Data/Logic/Levels/demo.dat";
    const std::string marking_before = read(marking);
    ASSERT_FALSE(marking_before.empty());
    write_level_driver("xdotool mousemove --window \"$wid\" 700 600\n"
                       "sleep 2\n"
                       "xdotool key F4\n"
                       "wait_for 'Level editor: edit mode with'\n"
                       "xdotool mousemove --window \"$wid\" " +
                       std::to_string(click_x) + " " + std::to_string(click_y) +
                       "\n"
                       "sleep 0.5\n"
                       "xdotool click 1\n"
                       "sleep 1\n"
                       "xdotool mousemove --window \"$wid\" 700 600\n"
                       "sleep 1\n"
                       "xdotool key F11\n" +
                       wait_for_screenshot(1) +
                       // The control's "Save level" button, under the five mode buttons.
                       "xdotool mousemove --window \"$wid\" 90 284\n"
                       "sleep 0.5\n"
                       "xdotool click 1\n"
                       "sleep 1\n"
                       "xdotool key F4\n"
                       "wait_for 'places written back'\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");

    const fs::path log_file = root / "home/Tarvo77/Findwell/Demo/findwell.log";
    fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
    fs::copy_file(log_file, fs::path(TARVO_TEST_OUTPUT) / "level_editor_run.log",
                  fs::copy_options::overwrite_existing);
    const std::string log = read(log_file);
    const int entered = logged_count(log, "Level editor: edit mode with ([0-9]+) places");
    const int written = logged_count(log, "Level editor: ([0-9]+) places written back");
    ASSERT_GT(entered, 0);
    EXPECT_EQ(written, entered + 1) << "the clicked place is in the level's marking";
    EXPECT_NE(read(marking), marking_before) << "the save button wrote the level's marking";

    const fs::path shots = root / "home/Tarvo77/Findwell/_screenshots";
    for (const char* name : {"image1.png", "image2.png"}) {
        ASSERT_TRUE(fs::exists(shots / name)) << name;
        fs::copy_file(shots / name,
                      fs::path(TARVO_TEST_OUTPUT) / (std::string("level_editor_") + name),
                      fs::copy_options::overwrite_existing);
    }
    auto editing = ImageLib::GetImage((shots / "image1.png").string(), false);
    auto played = ImageLib::GetImage((shots / "image2.png").string(), false);
    ASSERT_TRUE(editing && played);
    ASSERT_EQ(editing->GetWidth(), 1024);
    // The new place's 6 x 6 marker, blue for a place without object, where the click was.
    EXPECT_GE(blue_pixels(*editing, click_x - 3, click_y - 3, click_x + 3, click_y + 3), 30);
    EXPECT_EQ(blue_pixels(*played, click_x - 3, click_y - 3, click_x + 3, click_y + 3), 0);
}

namespace {

// The editor's own panel at the right edge (the demo's "menu/editor-dialog", 316 wide): its
// object list under the page buttons, the scale box in the third row below it, and the save
// button on the place page's last row.
constexpr int panel_x = 1024 - 316;
constexpr int list_x = panel_x + 112 + 60, first_line_y = 95, list_line = 19, cup_line = 10;
constexpr int scale_x = panel_x + 112 + 60, scale_y = 345 + 11;
constexpr int save_x = panel_x + 8 + 48, save_y = 517 + 12;
// The page buttons after the first: two rows of three under the title.
const std::pair<int, int> page_buttons[] = {{panel_x + 156, 38},
                                            {panel_x + 256, 38},
                                            {panel_x + 56, 64},
                                            {panel_x + 156, 64},
                                            {panel_x + 256, 64}};

int occurrences(const std::string& text, const std::string& word) {
    int n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++n;
    return n;
}

} // namespace

TEST_F(LevelEditorRun, TheDialogPanelGivesANewPlaceAnObjectAndATypedScaleThatANewRunShows) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_editing_program_folder();
    if (HasFatalFailure())
        return;
    const fs::path marking = root / "Data/Logic/Levels/demo.dat";
    const int cups_before = occurrences(read(marking), "cup");
    const auto at = [](int x, int y) {
        return "xdotool mousemove --window \"$wid\" " + std::to_string(x) + " " +
               std::to_string(y) + "\nsleep 0.5\n";
    };
    // The panel's other five pages, each in a screenshot for a look (shots 3 to 7).
    std::string page_shots;
    for (const auto& [x, y] : page_buttons)
        page_shots += at(x, y) + "xdotool click 1\nsleep 0.5\n" + at(600, 450) + "shot\n";
    // The cup's line, an object the level has no place for yet: the list is sorted by group,
    // then name ("<empty>", "Kitchen / vase", "Others / apple", ... "Others / clock",
    // "Others / cup").
    write_level_driver(at(600, 450) + "sleep 2\nshot\n" +
                       "xdotool key F4\n"
                       "wait_for 'Level editor: edit mode with'\n" +
                       at(click_x, click_y) + "xdotool click 1\nsleep 1\n" +
                       at(list_x, first_line_y + cup_line * list_line) +
                       "xdotool click 1\n"
                       "wait_for 'Editor dialog: objects line'\n" +
                       at(scale_x, scale_y) +
                       "xdotool click 1\nsleep 0.5\n"
                       "xdotool key End\n"
                       "xdotool key --delay 50 --repeat 10 BackSpace\n"
                       "xdotool type --delay 100 1.5\n"
                       "xdotool key Return\n"
                       "wait_for 'Editor dialog: scale'\n" +
                       at(600, 450) + "shot\n" + at(save_x, save_y) +
                       "xdotool click 1\n"
                       "wait_for 'Saved the level'\"'\"'s files'\n" +
                       page_shots +
                       "xdotool key F4\n"
                       "wait_for 'places written back'\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const fs::path log_file = root / "home/Tarvo77/Findwell/Demo/findwell.log";
    const std::string log = read(log_file);
    fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
    fs::copy_file(log_file, fs::path(TARVO_TEST_OUTPUT) / "level_editor_dialog_run.log",
                  fs::copy_options::overwrite_existing);
    kept_screenshot("level_editor_dialog_before.png", 1);
    kept_screenshot("level_editor_dialog_panel.png", 2);
    for (int page = 3; page <= 7; ++page)
        kept_screenshot("level_editor_dialog_page" + std::to_string(page) + ".png", page);
    EXPECT_NE(log.find("Editor dialog: the program's own panel"), std::string::npos);
    EXPECT_NE(log.find("Editor dialog: scale \"1.5\" taken"), std::string::npos) << log;
    EXPECT_NE(log.find("Editor dialog: objects line 10"), std::string::npos);
    EXPECT_EQ(occurrences(read(marking), "cup"), cups_before + 1)
        << "the new place's object is in the saved marking";

    // A new process plays the level with the cup where the place was added.
    write(root / "drive.sh", "#!/bin/sh\n"
                             "cd \"$(dirname \"$0\")\"\n"
                             // The first run's log goes, so that only this run's lines count.
                             "rm -f home/Tarvo77/Findwell/Demo/findwell.log\n"
                             "./findwell 2> findwell.err & pid=$!\n" +
                                 driver_steps() +
                                 "shots=8\n"
                                 "wait_for 'GameScreen::on_activated'\n"
                                 "wid=$(xdotool search --name 'Findwell' | "
                                 "head -1)\n" +
                                 at(600, 450) + "sleep 2\nshot\n" +
                                 "kill -TERM $pid\n"
                                 "wait $pid; echo $? > status\n");
    run();
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const fs::path before = kept_screenshot("level_editor_dialog_before.png", 1);
    const fs::path after = kept_screenshot("level_editor_dialog_new_run.png", 9);
    ASSERT_FALSE(before.empty() || after.empty());
    auto a = ImageLib::GetImage(before.string(), false);
    auto b = ImageLib::GetImage(after.string(), false);
    ASSERT_TRUE(a && b);
    // The picture hangs down and right from the place's point, about 36 by 30 on screen.
    EXPECT_GE(changed_pixels(*a, *b, click_x, click_y, click_x + 36, click_y + 30), 400)
        << "the cup stands where the place was added";
}

// The E question ("obj_everpresent" of every place) with no native box: the game's own dialog
// over the scene, its Yes clicked. The demo's question dialog is 480 x 240 in the middle of the
// 1024 x 768 window, Yes and No 160 x 44 side by side 30 pixels above its foot.
TEST_F(LevelEditorRun, WithoutANativeBoxTheEditorsQuestionIsAnsweredByAClickInTheWindow) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    make_editing_program_folder();
    if (HasFatalFailure())
        return;
    ::setenv("TARVO_NATIVE_MESSAGE_BOX", "0", 1);
    constexpr int yes_x = (1024 - 480) / 2 + 70 + 80, yes_y = (768 - 240) / 2 + 166 + 22;
    write_level_driver("xdotool mousemove --window \"$wid\" 700 600\n"
                       "sleep 2\n"
                       "xdotool key F4\n"
                       "wait_for 'Level editor: edit mode with'\n"
                       "xdotool key e\n"
                       "wait_for 'Message box on screen: '\n"
                       "shot\n"
                       "xdotool mousemove --window \"$wid\" " +
                       std::to_string(yes_x) + " " + std::to_string(yes_y) +
                       "\n"
                       "sleep 0.5\n"
                       "xdotool click 1\n"
                       "wait_for 'Message box on screen answered'\n");
    run();
    ::unsetenv("TARVO_NATIVE_MESSAGE_BOX");
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err");
    const std::string log = read(root / "home/Tarvo77/Findwell/Demo/findwell.log");
    EXPECT_NE(log.find("Message box on screen answered: Yes"), std::string::npos);
    EXPECT_EQ(read(root / "findwell.err").find("obj_everpresent"), std::string::npos)
        << "the question was not taken by its default on standard error";
    const fs::path shot = kept_screenshot("level_editor_question.png");
    auto picture = ImageLib::GetImage(shot.string(), false);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 1024);
}
