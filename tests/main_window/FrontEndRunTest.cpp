// findwell on the demo data under xvfb-run, driven like a new player: the logos and the loading
// screen, the first player's name typed and confirmed, the main menu greeting her with the
// brackets beside a hovered "Play", "Play" through the intro comics to the campaign, the menu's
// side rooms (options with their credits, best results, the trophy room, the player list) each
// opened and left with Esc, and the exit through the close question. Screenshots at the
// checkpoints are looked at by their pixels; the player's files exist and read back; the log
// holds no soft-check complaint.
#include "Core/CampaignBase.h"
#include "Core/Profile.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

class FrontEndRun : public ProgramRun {
protected:
    // Screenshot n of the run (F11 writes them in order), kept in the build folder for a look.
    std::unique_ptr<ImageLib::Image> shot(int n) {
        const std::string name = "image" + std::to_string(n) + ".png";
        const fs::path file = root / "home/Tarvo77/Findwell/_screenshots" / name;
        if (!fs::exists(file))
            return nullptr;
        fs::create_directories(fs::path(TARVO_TEST_OUTPUT));
        fs::copy_file(file, fs::path(TARVO_TEST_OUTPUT) / (kept_prefix + name),
                      fs::copy_options::overwrite_existing);
        auto image = ImageLib::GetImage(file.string(), false);
        return image && image->GetWidth() == 1024 && image->GetHeight() == 768 ? std::move(image)
                                                                               : nullptr;
    }
    // The name the kept screenshots begin with in the build folder.
    std::string kept_prefix = "front_end_run_";
    static std::uint32_t at(const ImageLib::Image& image, int x, int y) {
        return image.GetBits()[y * 1024 + x] & 0xFFFFFFu;
    }
    // Pixels of the rectangle that pass the test of red, green and blue.
    static int count_in(const ImageLib::Image& image, int x0, int y0, int x1, int y1,
                        bool (*test)(int, int, int)) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t c = at(image, x, y);
                n += test(int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)) ? 1 : 0;
            }
        return n;
    }
};

// The start of both runs' drivers: the program started, the new player's question up. The
// question is a message-styled screen: the log names its dialog type. The shot once its show
// effect is over, then the name (type_first_player). With the menu's steps:
// `back_to_menu` presses Esc until the menu is on top again (a slow machine may not have the
// screens up yet); `click_until X Y PATTERN [COUNT]` clicks there every second and a half until
// the log holds COUNT such lines.
std::string driver_start() {
    return "#!/bin/sh\n"
           "cd \"$(dirname \"$0\")\"\n"
           "./findwell 2> findwell.err & pid=$!\n" +
           driver_steps() +
           "message='on_activated(), skin_path = \"menu/dialogs/message\"'\n"
           "menu='on_activated(), skin_path = \"menu/main\"'\n"
           "back_to_menu() {\n"
           "  c=$(grep -c \"$menu\" $log)\n"
           "  n=0\n"
           "  until [ \"$(grep -c \"$menu\" $log)\" -gt $c ]; do\n"
           "    n=$((n + 1)); [ $n -ge 20 ] && { echo 'no menu' > status; kill -9 $pid; exit; }\n"
           "    xdotool key Escape; sleep 2\n"
           "  done\n"
           "  sleep 1\n"
           "}\n"
           "click_until() {\n"
           "  n=0\n"
           "  until [ \"$(grep -c \"$3\" $log)\" -ge \"${4:-1}\" ]; do\n"
           "    n=$((n + 1)); [ $n -ge 40 ] && { echo \"no $3\" > status; kill -9 $pid; exit; }\n"
           "    xdotool mousemove --window \"$wid\" $1 $2 click 1; sleep 1.5\n"
           "  done\n"
           "  sleep 1.5\n"
           "}\n"
           "wait_for 'show effect over on \"menu/dialogs/message\"' 1\n"
           "wid=$(xdotool search --name 'Findwell' | head -1)\n"
           "shot\n";
}

// "Play" (the buttons' middles from DemoMainMenu.cpp's layout of 220 by 56 plates): the intro
// comics, paged with their "Next" until the campaign opens (the map, or the trophy room where
// the skin has no map).
const char* const play_to_campaign =
    "xdotool mousemove --window \"$wid\" 512 548\n"
    "sleep 1\n"
    "shot\n"
    "xdotool click 1\n"
    "wait_for 'on_activated(), skin_path = \"menu/comics\"'\n"
    "shot\n"
    "click_until 924 726 'on_activated(), skin_path = \"menu/\\(campaign\\|trophy-room\\)\"'\n"
    "sleep 0.5\n"
    "shot\n";

// Back from the campaign to the menu, then the menu's side rooms.
const char* const driver_rest =
    // The trophy room comes again as a side room: once more where it stood for the map.
    "rooms=$(($(grep -c 'on_activated(), skin_path = \"menu/trophy-room\"' $log) + 1))\n"
    // The room's first lesson is closed with its OK, then Esc leaves the room.
    "xdotool mousemove --window \"$wid\" 512 400 click 1\n"
    "sleep 1.5\n"
    "back_to_menu\n"
    // Options, then their credits; Esc leaves each.
    "xdotool mousemove --window \"$wid\" 872 228 click 1\n"
    "wait_for 'skin_path = \"menu/options-screen\"'\n"
    "xdotool mousemove --window \"$wid\" 412 548 click 1\n"
    "wait_for 'skin_path = \"menu/credits\"'\n"
    "sleep 1\n"
    "shot\n"
    "back_to_menu\n"
    // The best results.
    "xdotool mousemove --window \"$wid\" 872 298 click 1\n"
    "wait_for \"$message\" 2\n"
    "shot\n"
    "back_to_menu\n"
    // The trophy room.
    "xdotool mousemove --window \"$wid\" 872 368 click 1\n"
    "wait_for 'on_activated(), skin_path = \"menu/trophy-room\"' $rooms\n"
    "shot\n"
    "c=$(grep -c \"$menu\" $log)\n"
    "until [ \"$(grep -c \"$menu\" $log)\" -gt $c ]; do xdotool key Escape; sleep 2; done\n"
    "sleep 1\n"
    // The player list.
    "xdotool mousemove --window \"$wid\" 872 508 click 1\n"
    "wait_for \"$message\" 3\n"
    "shot\n"
    "back_to_menu\n"
    // "Exit", and yes.
    "xdotool mousemove --window \"$wid\" 512 628 click 1\n"
    "wait_for 'on_activated(), skin_path = \"menu/dialogs/question\"'\n"
    "xdotool key Return\n"
    "wait $pid; echo $? > status\n";

} // namespace

TEST_F(FrontEndRun, ANewPlayerIsNamedGreetedAndVisitsTheMenusRoomsBeforeLeaving) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    keep_logos = true;
    make_program_folder(Mode{false, false});
    write(root / "drive.sh",
          driver_start() + type_first_player("Mira") + play_to_campaign + driver_rest);
    run();
    const fs::path user = root / "home/Tarvo77/Findwell/Demo";
    const std::string log = read(user / "findwell.log");
    EXPECT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err") << log;

    // The first menu under the new player's question (the menu dimmed behind it).
    if (auto first = shot(1)) {
        EXPECT_LT(count_in(*first, 400, 150, 620, 180,
                           [](int r, int g, int b) { return r > 240 && g > 240 && b > 200; }),
                  20)
            << "nobody is greeted yet";
    } else {
        ADD_FAILURE() << "no first screenshot";
    }
    // Mira greeted in white in the middle, the gold brackets beside the hovered "Play".
    if (auto menu = shot(2)) {
        EXPECT_GT(count_in(*menu, 400, 150, 620, 180,
                           [](int r, int g, int b) { return r > 240 && g > 240 && b > 200; }),
                  200);
        const auto gold = [](int r, int g, int b) { return r > 240 && g > 200 && b < 150; };
        EXPECT_GT(count_in(*menu, 378, 520, 402, 576, gold), 100) << "left bracket";
        EXPECT_GT(count_in(*menu, 622, 520, 646, 576, gold), 100) << "right bracket";
        EXPECT_EQ(count_in(*menu, 738, 480, 762, 536, gold), 0) << "none beside Change player";
    } else {
        ADD_FAILURE() << "no greeting screenshot";
    }
    // The intro comics, the campaign, the credits, the best results, the trophy room and the
    // player list each changed the picture of the menu.
    const auto menu = shot(2);
    for (int n = 3; n <= 8; ++n) {
        auto room = shot(n);
        ASSERT_TRUE(room && menu) << n;
        int differ = 0;
        for (int i = 0; i < 1024 * 768; i += 97)
            differ += room->GetBits()[i] != menu->GetBits()[i] ? 1 : 0;
        EXPECT_GT(differ, 1000) << "screenshot " << n;
    }
    EXPECT_NE(log.find("skin_path = \"menu/trophy-room\""), std::string::npos);

    // The player's files: Mira's profile, the results, the statistics and the settings.
    {
        using namespace tarvo::game::core;
        ProfilesManager profiles;
        profiles.set_path((user / "saves/profiles.dat").string());
        ASSERT_EQ(profiles.count(), 1u);
        EXPECT_EQ(profiles.profile_at(0)->name(), "Mira");
    }
    EXPECT_TRUE(fs::exists(user / "saves/results.bin"));
    EXPECT_TRUE(fs::exists(user / "saves/stats.dat"));
    const std::string settings = read(user / "config/config_user.cfg.xml");
    EXPECT_NE(settings.find("last_logged=\"Mira\""), std::string::npos) << settings;
    // No soft check complained, but for the trophy room's release of a picture it never cached
    // (support/ImagesCache.cpp), left to its owners.
    const char* const allowed[] = {"EXPECT: n == 1"};
    for (std::size_t at = log.find("EXPECT: "); at != std::string::npos;
         at = log.find("EXPECT: ", at + 1)) {
        const std::string line = log.substr(at, log.find('\n', at) - at);
        EXPECT_NE(std::find(std::begin(allowed), std::end(allowed), line), std::end(allowed))
            << line;
    }
    expect_no_leak_of_ours();
}

namespace {

// The demo campaign's first level from its map button, every action as the runner gives it,
// then the map's diary and break menu, the galleries and the change of player; the clicks on
// the demo's layouts (the map's DemoCampaignMap.cpp, the story screens' DemoDialog.cpp and
// DemoStoryScreens.cpp, the level-complete panel of DemoLevelComplete.cpp centred).
const char* const level_from_the_map =
    "map='on_activated(), skin_path = \"menu/campaign\"'\n"
    // The top screen's line is the log's last activation.
    "on_top() { grep 'on_activated()' $log | tail -1 | grep -q \"$1\"; }\n"
    // "The vase": the dialog's pages turned with "Next" and with a click beside it, then its OK.
    // Each click comes two seconds after the log says the page is shown: a quicker one would
    // hurry the dialog, and the story actions after it would be skipped. A page fades in by the
    // program's clock, which a loaded machine slows, so the wait starts from the page, not from
    // the click before.
    "xdotool mousemove --window \"$wid\" 200 220 click 1\n"
    "wait_for 'DialogScreen::on_activated'\n"
    "shot\n"
    "page='DialogScreen: page'\n"
    "turn() {\n"
    "  p=$(grep -c \"$page\" $log)\n"
    "  xdotool mousemove --window \"$wid\" $1 $2 click 1\n"
    "  m=0\n"
    "  until [ \"$(grep -c \"$page\" $log)\" -gt $p ] || ! on_top quest_dialog; do\n"
    "    m=$((m + 1)); [ $m -ge 40 ] && break; sleep 0.5\n"
    "  done\n"
    "  sleep 2\n"
    "}\n"
    "n=0\n"
    "until grep -q 'on_activated(), skin_path = \"menu/scenario-action\"' $log; do\n"
    "  n=$((n + 1)); [ $n -ge 20 ] && { echo 'no scenario' > status; kill -9 $pid; exit; }\n"
    "  on_top quest_dialog && turn 924 608\n"
    "  on_top quest_dialog && turn 900 666\n"
    "  sleep 1\n"
    "done\n"
    "sleep 1.5\n"
    "shot\n"
    // The note's "Next"; the comics paged until the animation comes, which plays to its end.
    "xdotool mousemove --window \"$wid\" 924 684 click 1\n"
    "wait_for 'on_activated(), skin_path = \"menu/comics\"' 2\n"
    "shot\n"
    "click_until 924 726 'on_activated(), skin_path = \"menu/AnimationA3D_Screen\"'\n"
    "xdotool mousemove --window \"$wid\" 500 300\n"
    "shot\n"
    // The level: C completes it; a lesson that comes first is closed by a click on its veil.
    "wait_for 'GameScreen::on_activated(), level_name() = \"demo\"'\n"
    "shot\n"
    "c=$(grep -c \"$message\" $log)\n"
    "n=0\n"
    "until [ \"$(grep -c \"$message\" $log)\" -gt $c ]; do\n"
    "  n=$((n + 1)); [ $n -ge 30 ] && { echo 'no level complete' > status; kill -9 $pid; exit; }\n"
    "  if on_top empty_screen; then xdotool mousemove --window \"$wid\" 512 100 click 1\n"
    "  else xdotool mousemove --window \"$wid\" 500 300; xdotool key c; fi\n"
    "  sleep 2\n"
    "done\n"
    "wait_for 'show effect over on \"menu/dialogs/message\"' $((c + 1))\n"
    "shot\n"
    // "Continue": the chest's game, its lesson closed with OK (a click in the lesson's first
    // two seconds does nothing), C, and a click back to the map.
    "xdotool mousemove --window \"$wid\" 352 526 click 1\n"
    "wait_for 'on_activated(), skin_path = \"menu/MiniGameScreen\"'\n"
    "n=0\n"
    "until [ \"$(grep -c 'on_activated(), skin_path = \"menu/MiniGameScreen\"' $log)\" -ge 2 ];"
    " do\n"
    "  n=$((n + 1)); [ $n -ge 60 ] && { echo 'no game after its lesson' > status; kill -9 $pid;"
    " exit; }\n"
    "  xdotool mousemove --window \"$wid\" 511 418 click 1; sleep 0.5\n"
    "done\n"
    "xdotool mousemove --window \"$wid\" 40 700\n"
    "sleep 1.5\n"
    "shot\n"
    "xdotool key c\n"
    "sleep 2\n"
    "shot\n"
    "click_until 512 700 \"$map\" $(($(grep -c \"$map\" $log) + 1))\n"
    "xdotool mousemove --window \"$wid\" 512 740\n"
    "sleep 1\n"
    "shot\n"
    // The diary and back; the break menu and its "Continue".
    "c=$(grep -c \"$map\" $log)\n"
    "xdotool mousemove --window \"$wid\" 854 708 click 1\n"
    "wait_for 'on_activated(), skin_path = \"menu/DiaryScreen\"'\n"
    "shot\n"
    "xdotool mousemove --window \"$wid\" 512 678 click 1\n"
    "wait_for \"$map\" $((c + 1))\n"
    "c=$(grep -c \"$message\" $log)\n"
    "xdotool mousemove --window \"$wid\" 170 708 click 1\n"
    "wait_for 'show effect over on \"menu/dialogs/message\"' $((c + 1))\n"
    "shot\n"
    "c=$(grep -c \"$map\" $log)\n"
    "xdotool mousemove --window \"$wid\" 512 372 click 1\n"
    "wait_for \"$map\" $((c + 1))\n"
    // The break menu again, and its "Exit" to the main menu.
    "c=$(grep -c \"$message\" $log)\n"
    "xdotool mousemove --window \"$wid\" 170 708 click 1\n"
    "wait_for 'show effect over on \"menu/dialogs/message\"' $((c + 1))\n"
    "c=$(grep -c \"$menu\" $log)\n"
    "xdotool mousemove --window \"$wid\" 512 492 click 1\n"
    "wait_for \"$menu\" $((c + 1))\n"
    // A red stroke on the painting board, the menu shot, then the galleries: the manager, the
    // first chapter's gallery, and "Back" from each.
    "xdotool mousemove --window \"$wid\" 95 482 click 1\n"
    "sleep 1\n"
    "xdotool mousemove --window \"$wid\" 120 200 mousedown 1\n"
    "for i in 1 2 3 4 5 6 7 8 9 10; do\n"
    "  xdotool mousemove --window \"$wid\" $((120 + i * 20)) $((200 + i * 20)); sleep 0.1\n"
    "done\n"
    "xdotool mouseup 1\n"
    "xdotool mousemove --window \"$wid\" 512 740\n"
    "sleep 1\n"
    "shot\n"
    "xdotool mousemove --window \"$wid\" 872 438 click 1\n"
    "wait_for 'on_activated(), skin_path = \"menu/GalleriesManagerScreen\"'\n"
    "xdotool mousemove --window \"$wid\" 512 740\n"
    "shot\n"
    "xdotool mousemove --window \"$wid\" 512 308 click 1\n"
    "wait_for 'on_activated(), skin_path = \"menu/GalleryScreen\"'\n"
    "xdotool mousemove --window \"$wid\" 512 740\n"
    "shot\n"
    "xdotool mousemove --window \"$wid\" 512 616 click 1\n"
    "wait_for 'on_activated(), skin_path = \"menu/GalleriesManagerScreen\"' 2\n"
    "c=$(grep -c \"$menu\" $log)\n"
    "xdotool mousemove --window \"$wid\" 512 628 click 1\n"
    "wait_for \"$menu\" $((c + 1))\n"
    // "Change player": the list, and its OK logs the player off and in again.
    "c=$(grep -c \"$message\" $log)\n"
    "xdotool mousemove --window \"$wid\" 872 508 click 1\n"
    "wait_for 'show effect over on \"menu/dialogs/message\"' $((c + 1))\n"
    "shot\n"
    "c=$(grep -c \"$menu\" $log)\n"
    "xdotool mousemove --window \"$wid\" 648 316 click 1\n"
    "wait_for \"$menu\" $((c + 1))\n"
    // "Exit", and yes.
    "xdotool mousemove --window \"$wid\" 512 628 click 1\n"
    "wait_for 'on_activated(), skin_path = \"menu/dialogs/question\"'\n"
    "xdotool key Return\n"
    "wait $pid; echo $? > status\n";

bool beige(int r, int g, int b) {
    return r > 200 && g > 180 && b > 110 && b < 200;
}
bool blue_plate(int r, int, int b) {
    return b > r + 60 && b > 120;
}
bool red_paint(int r, int g, int b) {
    return r > 180 && g < 90 && b < 90;
}

} // namespace

TEST_F(FrontEndRun, TheFirstLevelsActionsFromTheMapThenTheDiaryTheBreakMenuAndTheGalleries) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    kept_prefix = "front_end_level_run_";
    make_program_folder(Mode{false, false});
    write(root / "config/config.cfg.xml",
          "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
          "  <debug\r\n    skip_logo=\"true\"\r\n    cheating=\"true\"/>\r\n</root>\r\n");
    write(root / "drive.sh",
          driver_start() + type_first_player("Mira") + play_to_campaign + level_from_the_map);
    run();
    const fs::path user = root / "home/Tarvo77/Findwell/Demo";
    const std::string log = read(user / "findwell.log");
    ASSERT_EQ(read(root / "status"), "0\n") << read(root / "findwell.err") << log;

    // Every action of the level had its screen, none skipped as hurried.
    for (const char* screen :
         {"menu/quest_dialog", "menu/scenario-action", "menu/AnimationA3D_Screen",
          "menu/MiniGameScreen", "menu/DiaryScreen", "menu/GalleryScreen"})
        EXPECT_NE(log.find(std::string("on_activated(), skin_path = \"") + screen + "\""),
                  std::string::npos)
            << screen;
    EXPECT_EQ(log.find("DialogScreen::on_activated"), log.rfind("DialogScreen::on_activated"))
        << "one dialog, not one of the backdrop besides";

    // Each checkpoint's picture differs from the one before it (the won game's only by its
    // words over the board).
    std::vector<std::unique_ptr<ImageLib::Image>> shots(1);
    for (int n = 1; n <= 19; ++n) {
        shots.push_back(shot(n));
        ASSERT_TRUE(shots.back()) << "screenshot " << n;
    }
    for (int n = 4; n <= 19; ++n) {
        int differ = 0;
        for (int i = 0; i < 1024 * 768; i += 97)
            differ += shots[n]->GetBits()[i] != shots[n - 1]->GetBits()[i] ? 1 : 0;
        EXPECT_GT(differ, 100) << "screenshot " << n << " is the one before again";
    }
    struct Fact {
        int shot;
        const char* what;
        int x0, y0, x1, y1;
        bool (*test)(int, int, int);
        int at_least, at_most;
    };
    const int any = 1024 * 768;
    const Fact facts[] = {
        {4, "the vase's button on the first map", 130, 180, 270, 260, beige, 5000, any},
        {4, "no keys yet", 340, 140, 480, 220, beige, 0, 100},
        {6, "the note's lit door", 480, 340, 545, 430,
         [](int r, int g, int b) { return r > 230 && g > 180 && b < 150; }, 3000, any},
        {13, "the vase's button gone", 130, 180, 270, 260, beige, 0, 100},
        {13, "the keys' button open", 340, 140, 480, 220, beige, 5000, any},
        {14, "the diary's page", 360, 300, 680, 500,
         [](int r, int g, int b) { return r > 230 && g > 220 && b > 190; }, 30000, any},
        {15, "the break menu's panel", 290, 230, 740, 540,
         [](int r, int, int b) { return b > r + 30 && r < 60; }, 50000, any},
        {16, "the enabled gallery button", 770, 415, 975, 460, blue_plate, 5000, any},
        {16, "the red stroke", 60, 150, 360, 450, red_paint, 300, any},
        {17, "the first chapter's gallery button", 410, 285, 615, 330, blue_plate, 5000, any},
        {17, "no second chapter's gallery yet", 410, 365, 615, 410, blue_plate, 0, 500},
        {17, "the menu's buttons covered", 770, 205, 975, 250, blue_plate, 0, 500},
        {18, "the picture's gold frame", 246, 114, 262, 522,
         [](int r, int g, int b) { return r > 120 && g > 80 && b < 90 && r > b + 60; }, 3000, any},
    };
    for (const Fact& f : facts) {
        const int n = count_in(*shots[std::size_t(f.shot)], f.x0, f.y0, f.x1, f.y1, f.test);
        EXPECT_GE(n, f.at_least) << f.what;
        EXPECT_LE(n, f.at_most) << f.what;
    }
    // The chest's game won: its words over the board, wherever their rise has got to on a slow
    // machine (they fade in, shrink and rise).
    {
        int changed = 0;
        for (int y = 340; y < 560; ++y)
            for (int x = 300; x < 720; ++x)
                changed += at(*shots[12], x, y) != at(*shots[11], x, y) ? 1 : 0;
        EXPECT_GE(changed, 3000) << "the chest's game won";
    }

    // The player's files: Mira past the first level, its result, the statistics, the painting
    // and the settings.
    {
        using namespace tarvo::game::core;
        expect_only_player(
            user, "Mira", [](CampaignProgressBase& progress, CampaignBase* campaign) {
                progress.attach(campaign, nullptr);
                std::vector<std::string> active;
                for (const LevelId& id : progress.levels_active())
                    active.push_back(id.str());
                EXPECT_EQ(std::count(active.begin(), active.end(), "0;0"), 0) << "the vase is done";
                EXPECT_EQ(std::count(active.begin(), active.end(), "0;1"), 1)
                    << "the keys are open";
                EXPECT_EQ(progress.level_actions_completed().size(), 6u) << "every action of it";
            });
        ResultsManager results((user / "saves/results.bin").string(), 10);
        EXPECT_EQ(results.level_top(level_id_from_indices(0, 0), 10).size(), 1u);
    }
    EXPECT_GT(fs::file_size(user / "saves/stats.dat"), 0u);
    const auto painting = ImageLib::GetImage((user / "Painter/Mira/image.png").string(), false);
    ASSERT_TRUE(painting) << "the painter's picture";
    EXPECT_EQ(painting->GetWidth(), 300);
    EXPECT_EQ(painting->GetHeight(), 300);
    EXPECT_GT(pixels_where(*painting, 0, 0, 300, 300, red_paint), 300) << "the stroke kept";
    const std::string settings = read(user / "config/config_user.cfg.xml");
    EXPECT_NE(settings.find("last_logged=\"Mira\""), std::string::npos) << settings;

    // No soft check complained: the demo describes every cursor its screens choose.
    for (std::size_t at = log.find("EXPECT: "); at != std::string::npos;
         at = log.find("EXPECT: ", at + 1))
        ADD_FAILURE() << log.substr(at, log.find('\n', at) - at);
    expect_no_leak_of_ours();
}
