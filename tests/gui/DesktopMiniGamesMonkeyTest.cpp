// Every mini-game of the demo room, opened from its chest through the real host with the demo's
// "mini_games.xml", then played for 600 frames of seeded random moves, presses and releases of
// the mouse and drawn now and then: none crashes, throws, or makes a soft check complain; the
// game's close button then leaves it for the level.
#include "tests/gui/MiniGameRoomFixture.h"

#include "animation/SkinAnimationLibrary.h"
#include "base/log/Log.h"
#include "tests/support/GridFont.h"
#include "tests/support/LogFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/democontent/DemoRoomChests.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

namespace tarvo::test {
namespace {

// What the desktop fixture leaves out of the program: its sound manager plays no files and its
// skin has no cursors, so the games' sounds and cursor requests complain here and not in findwell.
bool stand_in_gap(const std::string& line) {
    return line.find("Could not load sound") != std::string::npos ||
           line.find("sound_source_id != popcap::incorrect_sound_instance_id()") !=
               std::string::npos ||
           // "No description of the cursor with id = ..."
           line.find(as_logged("\xea\xf3\xf0\xf1\xee\xf0\xe0 \xf1 id = ")) != std::string::npos;
}

class DesktopMiniGamesMonkeyTest : public MiniGameRoomFixture,
                                   public ::testing::WithParamInterface<DemoRoomChest> {
protected:
    void SetUp() override {
        MiniGameRoomFixture::SetUp();
        // The animation library reads the games' .a3d files, as the program installs it.
        popcap::a3d::install_skin_animations();
        resources.fonts["menu/combination_lock/roller/font"] = &font;
        resources.fonts["menu/buttons/hud/font"] = &font;
        // The demo's mini-game screen follows the ririvir's progress as the demo skin says.
        dir.write("skin.xml", "<menu><MiniGameScreen><progress speed_max=\"0.5\" accel=\"1\" "
                              "back_accel_path=\"0.1\"/></MiniGameScreen></menu>");
        popcap::skin()->load_files(dir / "skin.xml", *demo / "Data/en.xml");
        log.write("run.log.ini", "[!] =*\n[*] e=* w=*\n");
        testing_reset_log(log / "run.log.ini", log / "run.log");
    }
    void TearDown() override {
        testing_reset_log("", "");
        popcap::set_skin_animations(nullptr);
        MiniGameRoomFixture::TearDown();
    }
    std::string log_text() const {
        std::ifstream in(log / "run.log", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    GridFont font;
    TempFolder log{"tarvo-monkey-log"};
};

TEST_P(DesktopMiniGamesMonkeyTest, SixHundredFramesOfRandomMouseNeitherCrashNorComplain) {
    const DemoRoomChest& c = GetParam();
    play("demo_minigames", 2);
    ASSERT_TRUE(chest(std::string(c.id) + "_chest")) << c.id;
    MiniGameScreen* screen = open_chest(c.x, c.y);
    ASSERT_TRUE(screen) << "the " << c.id << " chest opens its game\n" << log_text();
    // What the test's stand-in level and skins complain of came before: only the game's
    // own complaints from here on count.
    const std::size_t from = log_text().size();
    // One seed per game: a failure repeats as it came.
    std::mt19937 random(std::uint32_t(std::hash<std::string>()(c.id) & 0xFFFF));
    std::uniform_real_distribution<float> x(0, 1024), y(0, 768);
    bool held = false;
    for (int frame = 0; frame < 600 && system->top_screen() == screen; ++frame) {
        switch (random() % 4) {
        case 0:
        case 1:
            mouse(*screen, {x(random), y(random)});
            break;
        case 2:
            if (!held)
                screen->mini_game()->on_select_press_event();
            held = true;
            break;
        default:
            if (held)
                screen->mini_game()->on_select_release_event();
            held = false;
            break;
        }
        system->calculate(1.0f / 60);
        if (frame % 100 == 0 && system->top_screen() == screen) {
            Sexy::MemoryImage image;
            image.Create(W, H);
            Sexy::Graphics g(&image);
            screen->control()->draw_at(&g, 0, 0);
        }
    }
    if (system->top_screen() == screen) {
        if (held)
            screen->mini_game()->on_select_release_event();
        screen->on_close();
        system->calculate(0);
    } else {
        // A lucky monkey: the win is seen through.
        back_to_the_level_after_the_win();
    }
    EXPECT_EQ(system->top_screen(), this->screen.get()) << "back to the level";
    std::istringstream lines(log_text().substr(from));
    std::string complaints;
    for (std::string line; std::getline(lines, line);)
        if (line.find("EXPECT: ") != std::string::npos && !stand_in_gap(line))
            complaints += line + "\n";
    EXPECT_EQ(complaints, "");
}

INSTANTIATE_TEST_SUITE_P(Chests, DesktopMiniGamesMonkeyTest, ::testing::ValuesIn(demo_room_chests),
                         [](const ::testing::TestParamInfo<DemoRoomChest>& info) {
                             return std::string(info.param.id);
                         });

} // namespace
} // namespace tarvo::test
