// findwell on the demo data under xvfb-run, played as a new player plays the demo campaign:
// from a new profile through the map into every level in the campaign's order, each task's
// object clicked where the game draws it (the "Game.Targets" log line names the place), the
// put-back vase carried onto the middle of its outline, lessons, story pages and a person's
// bubble answered, mini-games passed by their Skip, each level to its level-complete screen and
// back to the map; the second chapter's map opens after the first. Once with the software
// display, once with 3D.
#include "Core/CampaignBase.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

// A level of the demo campaign as the map shows it: its level file, the middle of its map
// button (DemoCampaignMap.cpp: 160 by 100 buttons), its chapter and its place in it.
struct CampaignLevel {
    const char* file;
    int x, y;
    int chapter, index;
};

const CampaignLevel campaign_levels[] = {
    {"demo", 200, 220, 0, 0},           {"demo_keys", 410, 180, 0, 1},
    {"demo_images", 620, 220, 0, 2},    {"demo_rain", 830, 180, 0, 3},
    {"demo_dark", 260, 430, 0, 4},      {"demo_lamp", 500, 470, 0, 5},
    {"demo_bonus", 740, 430, 0, 6},     {"demo_differences", 220, 250, 1, 0},
    {"demo_pairs", 480, 200, 1, 1},     {"demo_place", 740, 250, 1, 2},
    {"demo_minigames", 480, 450, 1, 3},
};

// The driver's steps beyond driver_steps(): `on_top PATTERN` (the last screen activated);
// `answer` closes what stands over the level (a lesson's veil, a story page, the comics, a
// mini-game by its Skip once that shows, a message); `play LEVEL` answers a person's bubble by
// its button and clicks the level's task targets, as the game logs them, until its
// level-complete screen shows, then its "Continue" until the map is back; `to_level X Y LEVEL`
// clicks the map button, answering the level's story, until the level's game screen is up.
const char* const campaign_steps =
    "map='on_activated(), skin_path = \"menu/campaign\"'\n"
    "done_screen='The level-complete screen of '\n"
    "bubble=\"A person's bubble shows its button at \"\n"
    "bubble_closed=\"A person's bubble closed\"\n"
    "on_top() { grep 'on_activated()' $log | tail -1 | grep -q \"$1\"; }\n"
    "fail() { echo \"$1\" > status; kill -9 $pid; exit; }\n"
    "at() { xdotool mousemove --window \"$wid\" \"$@\"; }\n"
    "answer() {\n"
    "  if on_top empty_screen; then at 511 418 click 1\n"
    "  elif on_top quest_dialog; then at 924 608 click 1; sleep 1; at 900 666 click 1\n"
    "  elif on_top scenario-action; then at 924 684 click 1\n"
    "  elif on_top comics; then at 924 726 click 1\n"
    "  elif on_top MiniGameScreen; then at 944 736 click 1\n"
    "  elif on_top AnimationA3D_Screen; then at 500 300\n"
    "  else at 512 418 click 1; fi\n"
    "}\n"
    // The game's targets: each task element's actions ("kind id x y [x2 y2]," the place to
    // carry an object to second) ended by ';'. Written one a line ("kind x y [x2 y2]") are the
    // actions of the first element whose objects all stand in the play area; else the side the
    // first element's object stands off, "left" or "right"; nothing without targets.
    "next_targets() {\n"
    "  grep 'Task targets: ' $log | tail -1 | sed 's/.*Task targets: //' |\n"
    "    awk -v RS=';' '{ n = split($0, a, \",\"); ok = 1; out = \"\"\n"
    "        for (i = 1; i <= n; i++) {\n"
    "          if (split(a[i], f, \" \") < 4) continue\n"
    "          if (f[3] < 0 || f[3] >= 1024 || f[4] < 0 || f[4] >= 640) {\n"
    "            ok = 0; if (side == \"\") side = f[3] < 0 ? \"left\" : \"right\" }\n"
    "          out = out f[1] \" \" f[3] \" \" f[4] \" \" f[5] \" \" f[6] \"\\n\" }\n"
    "        if (ok && out != \"\") { printf \"%s\", out; found = 1; exit } }\n"
    "      END { if (!found && side != \"\") print side }'\n"
    "}\n"
    // `scroll X`: the pointer held at that edge until a target comes into the play area.
    "scroll() {\n"
    "  at $1 300; m=0\n"
    "  while next_targets | head -1 | grep -q '^\\(left\\|right\\)'; do\n"
    "    m=$((m + 1)); [ $m -ge 40 ] && break; sleep 0.25\n"
    "  done\n"
    "}\n"
    // `carry X Y X2 Y2`: pressed at the first place, carried in steps, let go at the second.
    "carry() {\n"
    "  at $1 $2 mousedown 1; sleep 0.3\n"
    "  for k in 1 2 3 4 5 6 7 8 9 10; do\n"
    "    at $(($1 + ($3 - $1) * k / 10)) $(($2 + ($4 - $2) * k / 10)); sleep 0.1\n"
    "  done\n"
    "  sleep 0.3; xdotool mouseup 1; echo \"drop $3 $4\" >> played\n"
    "}\n"
    "play() {\n"
    "  c=$(grep -c \"$done_screen\" $log)\n"
    "  n=0\n"
    "  until [ \"$(grep -c \"$done_screen\" $log)\" -gt $c ]; do\n"
    "    n=$((n + 1)); [ $n -ge 150 ] && fail \"no end of $1\"\n"
    "    if [ \"$(grep -c \"$bubble\" $log)\" -gt \"$(grep -c \"$bubble_closed\" $log)\" ]; then\n"
    "      at $(grep \"$bubble\" $log | tail -1 | sed 's/.*button at //') click 1\n"
    "    elif on_top menu/game; then\n"
    "      next_targets > targets\n"
    "      case $(head -1 targets) in\n"
    "        left) scroll 20 ;;\n"
    "        right) scroll 1004 ;;\n"
    "        *) while read -r kind x y x2 y2; do\n"
    "             if [ \"$kind\" != move ]; then at $x $y click 1; sleep 0.7\n"
    "             elif [ -n \"$y2\" ]; then carry $x $y $x2 $y2; fi\n"
    "           done < targets ;;\n"
    "      esac\n"
    "      at 512 300\n"
    "    else\n"
    "      answer\n"
    "    fi\n"
    "    sleep 1\n"
    "  done\n"
    "  echo \"complete $1\" >> played\n"
    "  sleep 2\n"
    "  shot\n"
    "  c=$(grep -c \"$map\" $log)\n"
    "  n=0\n"
    "  until [ \"$(grep -c \"$map\" $log)\" -gt $c ]; do\n"
    "    n=$((n + 1)); [ $n -ge 40 ] && fail \"no map after $1\"\n"
    "    if on_top dialogs/message; then at 352 526 click 1; else answer; fi\n"
    "    sleep 1.5\n"
    "  done\n"
    "  sleep 2\n"
    "}\n"
    "to_level() {\n"
    "  n=0; still=1\n"
    "  until grep -q \"GameScreen::on_activated(), level_name() = \\\"$3\\\"\" $log; do\n"
    "    n=$((n + 1)); [ $n -ge 60 ] && fail \"no level $3\"\n"
    "    if on_top menu/campaign; then\n"
    "      [ $still -eq 1 ] && at $1 $2 click 1\n"
    "      still=$((still + 1)); [ $still -ge 3 ] && still=1\n"
    "    else still=0; answer; fi\n"
    "    sleep 1.5\n"
    "  done\n"
    "  sleep 1\n"
    "}\n";

class CampaignRun : public ProgramRun {
protected:
    void play_campaign(const Mode& mode) {
        keep_start_dialog = true;
        make_program_folder(mode);
        std::string levels;
        for (const CampaignLevel& level : campaign_levels)
            levels += std::string("to_level ") + std::to_string(level.x) + " " +
                      std::to_string(level.y) + " " + level.file + "\nplay " + level.file + "\n";
        write(root / "drive.sh",
              "#!/bin/sh\n"
              "cd \"$(dirname \"$0\")\"\n"
              "./findwell 2> findwell.err & pid=$!\n" +
                  driver_steps() + campaign_steps +
                  "wait_for 'skin_path = \"menu/main\"'\n"
                  "wid=$(xdotool search --name 'Findwell' | head -1)\n" +
                  type_first_player() +
                  // "Play", the intro comics paged with "Next" until the map opens.
                  "n=0\n"
                  "until grep -q \"$map\" $log; do\n"
                  "  n=$((n + 1)); [ $n -ge 40 ] && fail 'no map'\n"
                  "  if on_top menu/main; then at 512 548 click 1; else at 924 726 click 1; fi\n"
                  "  sleep 1.5\n"
                  "done\n"
                  "sleep 2\n" +
                  levels +
                  "shot\n"
                  "kill -TERM $pid\n"
                  "wait $pid; echo $? > status\n");
        fs::permissions(root / "drive.sh", fs::perms::owner_all, fs::perm_options::add);
        run(1700);
    }

    // Every level reached its level-complete screen in the campaign's order, the second
    // chapter's map came after the first chapter's, the put-back vase was accepted at its
    // first drop on its outline, and the player's progress holds every level complete.
    void expect_campaign_played() {
        const fs::path user = root / "home/Tarvo77/Findwell/Demo";
        const std::string log = read(user / "findwell.log");
        const std::string played = read(root / "played");
        EXPECT_EQ(read(root / "status"), "0\n") << played << read(root / "findwell.err");
        std::string expected;
        for (const CampaignLevel& level : campaign_levels)
            expected += std::string(level.file) == "demo_place"
                            ? "drop\ncomplete demo_place\n"
                            : std::string("complete ") + level.file + "\n";
        // The vase is let go on the middle of its outline on the shelf (the ring about
        // 750..810 x 226..300): once, or again when the gardener's bubble came up while it
        // was carried; never elsewhere.
        std::string completed;
        int drops = 0;
        std::istringstream lines(played);
        for (std::string line, last; std::getline(lines, line); last = line) {
            if (line.rfind("drop", 0) != 0) {
                completed += line + "\n";
                continue;
            }
            ++drops;
            int x = 0, y = 0;
            std::istringstream(line.substr(4)) >> x >> y;
            EXPECT_TRUE(750 < x && x < 810 && 226 < y && y < 300) << line;
            if (last.rfind("drop", 0) != 0)
                completed += "drop\n";
        }
        EXPECT_EQ(completed, expected);
        EXPECT_LE(drops, 2) << played;
        // The second chapter's land is first loaded once the first chapter's last level is
        // played, and its first level is played after that.
        const std::size_t last_of_first = log.find("level_name() = \"demo_bonus\"");
        const std::size_t second_land = log.find("Campaign/chapter1.a3d");
        const std::size_t first_of_second = log.find("level_name() = \"demo_differences\"");
        ASSERT_NE(last_of_first, std::string::npos);
        ASSERT_NE(first_of_second, std::string::npos);
        EXPECT_GT(second_land, last_of_first);
        EXPECT_LT(second_land, first_of_second);
        using namespace tarvo::game::core;
        expect_only_player(
            user, "Player", [](CampaignProgressBase& progress, CampaignBase* campaign) {
                progress.attach(campaign, nullptr);
                for (const CampaignLevel& level : campaign_levels)
                    EXPECT_TRUE(
                        progress.level_info(level_id_from_indices(level.chapter, level.index))
                            .complete)
                        << level.file;
                EXPECT_TRUE(progress.levels_active().empty());
            });
        expect_no_leak_of_ours();
    }
};

} // namespace

TEST_F(CampaignRun, EveryDemoLevelIsPlayedToItsEndWithTheSoftwareDisplay) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    play_campaign(Mode{false, false});
    expect_campaign_played();
}

TEST_F(CampaignRun, EveryDemoLevelIsPlayedToItsEndWith3D) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    play_campaign(Mode{true, false});
    expect_campaign_played();
}
