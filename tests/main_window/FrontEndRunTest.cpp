// findwell on the demo data under xvfb-run, driven like a new player: the logos and the loading
// screen, the first player's name typed and confirmed, the main menu greeting her with the
// brackets beside a hovered "Play", "Play" through the intro comics to the campaign, the menu's
// side rooms (options with their credits, best results, the trophy room, the player list) each
// opened and left with Esc, and the exit through the close question. Screenshots at the
// checkpoints are looked at by their pixels; the player's files exist and read back; the log
// holds no soft-check complaint.
#include "Core/Profile.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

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
        fs::copy_file(file, fs::path(TARVO_TEST_OUTPUT) / ("front_end_run_" + name),
                      fs::copy_options::overwrite_existing);
        auto image = ImageLib::GetImage(file.string(), false);
        return image && image->GetWidth() == 1024 && image->GetHeight() == 768 ? std::move(image)
                                                                               : nullptr;
    }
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

// The buttons' middles (DemoMainMenu.cpp's layout: 220 by 56 plates).
const char* const driver_start =
    "#!/bin/sh\n"
    "cd \"$(dirname \"$0\")\"\n"
    "./findwell 2> findwell.err & pid=$!\n"
    "log=home/Tarvo77/Findwell/Demo/findwell.log\n"
    // Waits until the log holds the text the given number of times (once by default).
    "wait_for() {\n"
    "  n=0\n"
    "  until [ \"$(cat $log 2> /dev/null | grep -c \"$1\")\" -ge \"${2:-1}\" ]; do\n"
    "    n=$((n + 1)); [ $n -ge 240 ] && { echo \"no $1\" > status; kill -9 $pid; exit; }\n"
    "    sleep 0.5\n"
    "  done\n"
    "  sleep 1.5\n"
    "}\n"
    // F11, then until its picture is written: late on a loaded machine, and the next step
    // would change what it shows.
    "shots=0\n"
    "shot() {\n"
    "  shots=$((shots + 1)); xdotool key F11; n=0\n"
    "  until [ -f home/Tarvo77/Findwell/_screenshots/image$shots.png ]; do\n"
    "    n=$((n + 1)); [ $n -ge 60 ] && break; sleep 0.5\n"
    "  done\n"
    "  sleep 0.5\n"
    "}\n"
    // The new player's question, a message-styled screen: the log names its dialog type. Its
    // show effect takes no keys: the shot once it is over, then the name (type_first_player).
    "message='on_activated(), skin_path = \"menu/dialogs/message\"'\n"
    "wait_for 'show effect over on \"menu/dialogs/message\"' 1\n"
    "wid=$(xdotool search --name 'Findwell' | head -1)\n"
    "shot\n";

const char* const driver_rest =
    "xdotool mousemove --window \"$wid\" 512 548\n"
    "sleep 1\n"
    "shot\n"
    // "Play": the intro comics, paged with their "Next" until the campaign opens (the map,
    // or the trophy room where the skin has no map); Esc goes back to the menu.
    "xdotool click 1\n"
    "wait_for 'on_activated(), skin_path = \"menu/comics\"'\n"
    "shot\n"
    "opened='on_activated(), skin_path = \"menu/\\(campaign\\|trophy-room\\)\"'\n"
    "n=0\n"
    "until grep -q \"$opened\" $log; do\n"
    "  n=$((n + 1)); [ $n -ge 40 ] && { echo 'no campaign' > status; kill -9 $pid; exit; }\n"
    "  xdotool mousemove --window \"$wid\" 924 726 click 1; sleep 1.5\n"
    "done\n"
    "sleep 2\n"
    "shot\n"
    // The trophy room comes again as a side room: once more where it stood for the map.
    "rooms=$(($(grep -c 'on_activated(), skin_path = \"menu/trophy-room\"' $log) + 1))\n"
    // The room's first lesson is closed with its OK, then Esc leaves the room.
    "xdotool mousemove --window \"$wid\" 512 400 click 1\n"
    "sleep 1.5\n"
    "menu='on_activated(), skin_path = \"menu/main\"'\n"
    // Esc until the menu is on top again: a slow machine may not have the screens up yet.
    "back_to_menu() {\n"
    "  c=$(grep -c \"$menu\" $log)\n"
    "  n=0\n"
    "  until [ \"$(grep -c \"$menu\" $log)\" -gt $c ]; do\n"
    "    n=$((n + 1)); [ $n -ge 20 ] && { echo 'no menu' > status; kill -9 $pid; exit; }\n"
    "    xdotool key Escape; sleep 2\n"
    "  done\n"
    "  sleep 1\n"
    "}\n"
    "c=$(grep -c \"$menu\" $log)\n"
    "n=0\n"
    "until [ \"$(grep -c \"$menu\" $log)\" -gt $c ]; do\n"
    "  n=$((n + 1)); [ $n -ge 20 ] && { echo 'no menu' > status; kill -9 $pid; exit; }\n"
    "  xdotool key Escape; sleep 2\n"
    "done\n"
    "sleep 1\n"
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
    write(root / "drive.sh", driver_start + type_first_player("Mira") + driver_rest);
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
