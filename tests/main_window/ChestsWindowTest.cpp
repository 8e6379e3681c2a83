// findwell on the mini-games demo level under xvfb-run: each chest won by clicks at what the
// screen shows (the places from the demo's settings of its game, or read from the window's pixels
// where the game deals at random); a click once "Well done!" shows goes back to the room, where
// the chest stands open. One run a chest.
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/main_window/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace tarvo::test::window;

namespace {

const std::string at = "xdotool mousemove --window \"$wid\" ";

// Shell steps: `lessons` answers the lessons a game's events bring up (its screen shown more
// often than gone) with their OK, as a player would.
const std::string lesson_steps =
    "lessons() {\n"
    "  tries=0\n"
    "  while [ \"$(grep -c 'on_activated(), skin_path = \"menu/empty_screen\"' $log)\" -gt "
    "\"$(grep -c 'on_deactivated(), skin_path = \"menu/empty_screen\"' $log)\" ]; do\n"
    "    tries=$((tries + 1)); [ $tries -gt 20 ] && break\n"
    "    sleep 1; " +
    at +
    "511 418; sleep 0.2; xdotool click 1; sleep 1\n"
    "  done\n"
    "}\n";

std::string click(int x, int y, double pause = 0.5) {
    return "lessons\n" + at + std::to_string(x) + " " + std::to_string(y) +
           "\nsleep 0.2\nxdotool click 1\nsleep " + std::to_string(pause) + "\n";
}

// A press at one point, the pointer carried to the other in steps, and the release there.
std::string drag(int x0, int y0, int x1, int y1) {
    std::string steps = at + std::to_string(x0) + " " + std::to_string(y0) +
                        "\nsleep 0.3\nxdotool mousedown 1\nsleep 0.3\n";
    for (int k = 1; k <= 8; ++k)
        steps += at + std::to_string(x0 + (x1 - x0) * k / 8) + " " +
                 std::to_string(y0 + (y1 - y0) * k / 8) + "\nsleep 0.1\n";
    return steps + "sleep 0.3\nxdotool mouseup 1\nsleep 0.8\n";
}

// Gears: the loose gears stand in a column down the middle of the field (830;120 to 990;690),
// largest first, each its outer radius below the last's: big at 166 and 290, medium at 415 and
// 539, small at 664. The path from the driving pin (230;430) to the bell's (615;430) takes big,
// medium, medium and big on the pins at 319, 398, 467 and 546.
std::string win_gears() {
    return "sleep 3\n" + drag(910, 166, 319, 430) + drag(910, 290, 546, 430) +
           drag(910, 415, 398, 430) + drag(910, 539, 467, 430) + "sleep 3\n";
}

// Associations: the things from (150;240) down and the partners from (720;240), a row every 90
// pixels: Key, Candle, Book, Clock against Flame, Hands, Lock, Page. A text takes clicks on its
// words (not on the whole card under it): each thing, then its partner, a little into the word.
// Then "Check" at the top.
std::string win_associations() {
    const int partner_of[4] = {2, 0, 3, 1};
    std::string steps = lesson_steps + "sleep 1\n";
    for (int q = 0; q < 4; ++q)
        steps += click(150 + 15, 240 + 20 + 90 * q) +
                 click(720 + 15, 240 + 20 + 90 * partner_of[q], 1.5);
    return steps + click(684, 36, 4);
}

// A press on the first point, the pointer led through the others in steps of a few pixels, and
// the release on the last.
std::string trace(const std::vector<std::pair<double, double>>& points) {
    const auto to = [](double x, double y) {
        return at + std::to_string(int(std::lround(x))) + " " +
               std::to_string(int(std::lround(y))) + "\nsleep 0.05\n";
    };
    std::string steps = to(points[0].first, points[0].second) + "sleep 0.3\nxdotool mousedown 1\n";
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto [x0, y0] = points[i - 1];
        const auto [x1, y1] = points[i];
        const int n = std::max(1, int(std::hypot(x1 - x0, y1 - y0) / 6));
        for (int k = 1; k <= n; ++k)
            steps += to(x0 + (x1 - x0) * k / n, y0 + (y1 - y0) * k / n);
    }
    return steps + "sleep 0.3\nxdotool mouseup 1\nsleep 1\n";
}

// Board recovery: the three faded lines, each traced from end to end: (170;300) to (850;300),
// (190;420) to (470;650), and the wave from (580;530) to (860;530), 70 pixels high, one period.
std::string win_board_recovery() {
    std::vector<std::pair<double, double>> wave;
    for (int i = 0; i <= 32; ++i) {
        const double t = i / 32.0;
        wave.emplace_back(580 + 280 * t, 530 - 70 * std::sin(t * 6.2832));
    }
    return trace({{170, 300}, {850, 300}}) + trace({{190, 420}, {470, 650}}) + trace(wave) +
           "sleep 3\n";
}

// Shell steps that read the window's pixels: `grab` dumps the window (with the pointer moved
// off the board, so that its cursor covers nothing read); `px X Y` sets r, g and b from the dump;
// `until_turned X Y CONDITION` clicks at (X, Y) until the CONDITION on the pixels of a fresh dump
// holds, four clicks at most (a full turn), or the game is won (the condition $done_when holds):
// its completion texts then cover the board's lower middle, and a click would leave the game.
const std::string pixel_steps =
    lesson_steps +
    "be() { od -An -tu4 --endian=big -j \"$1\" -N 4 board.xwd | tr -d ' '; }\n"
    "grab() {\n"
    "  lessons\n"
    "  " +
    at +
    "1000 740; sleep 0.2\n"
    "  xwd -id \"$wid\" -silent > board.xwd\n"
    "  order=$(be 28); line=$(be 48); data=$(($(be 0) + $(be 76) * 12))\n"
    "}\n"
    "px() {\n"
    "  set -- $(od -An -tu1 -j $((data + $2 * line + $1 * 4)) -N 4 board.xwd)\n"
    "  if [ \"$order\" = 0 ]; then r=$3 g=$2 b=$1; else r=$2 g=$3 b=$4; fi\n"
    "}\n"
    // `locate N`: the run's features.txt lists patches of three pixels (a point, the one right of
    // it, the one below it) found once in a picture, each with its piece N and its point in the
    // picture; the offset most of them are found at once on the screen is the piece's. Sets x and
    // y to a point of the piece on the screen and px and py to that point in the picture (none
    // found: x empty).
    "locate() {\n"
    "  set -- \"$1\" $(od -An -v -tu1 -w4 -j $data -N $((line * $(be 20))) board.xwd | awk -v "
    "w=$(be 16) -v order=$order -v piece=\"$1\" '\n"
    "    FNR == NR { if ($1 == piece) want[$2] = $3 \" \" $4; next }\n"
    "    { x = (FNR - 1) % w; c = order == 0 ? $3 \",\" $2 \",\" $1 : $2 \",\" $3 \",\" $4\n"
    "      k = row[x] \"|\" row[x + 1] \"|\" c; row[x] = c\n"
    "      if (k in want) { hits[k]++; at[k] = x \" \" int((FNR - 1) / w) - 1 } }\n"
    "    END { for (k in hits) if (hits[k] == 1) {\n"
    "            split(at[k], s, \" \"); split(want[k], p, \" \"); o = s[1] - p[1] \" \" s[2] - "
    "p[2]\n"
    "            if (++votes[o] > best) { best = votes[o]; found = at[k] \" \" want[k] } }\n"
    "          if (best >= 3) print found }' features.txt -)\n"
    "  x=$2 y=$3 px=$4 py=$5\n"
    "}\n"
    "until_turned() {\n"
    "  k=0\n"
    "  while grab; ! { [ -n \"$done_when\" ] && eval \"$done_when\"; } && ! eval \"$3\"; do\n"
    "    k=$((k + 1)); [ $k -gt 4 ] && break\n"
    "    " +
    at +
    "\"$1\" \"$2\"; sleep 0.2; xdotool click 1; sleep 1\n"
    "  done\n"
    "}\n";

// Rotation: the 2 x 2 tiles of a picture of a house beside a tree under the sun, each 150
// pixels in a cell of 160 from (352;224). Each tile is turned until a mark of its part lies
// where it does upright, above the completion texts: the tree's leaves (its point (46;135)), the
// roof (55;120), the trunk (46;32) and the house's wall (60;10).
std::string win_rotation() {
    const auto tile = [](int c, int r, int x, int y, const std::string& colour) {
        const int left = 352 + 160 * c + 5, top = 224 + 160 * r + 5;
        return "until_turned " + std::to_string(left + 75) + " " + std::to_string(top + 75) +
               " 'px " + std::to_string(left + x) + " " + std::to_string(top + y) + "; " + colour +
               "'\n";
    };
    const std::string leaves = "[ $g -gt $((r + 40)) ] && [ $b -lt 120 ]";
    const std::string roof = "[ $r -gt 150 ] && [ $g -lt 100 ]";
    const std::string trunk = "[ $r -lt 160 ] && [ $r -gt $((g + 25)) ] && [ $b -lt 70 ]";
    const std::string wall = "[ $r -gt 210 ] && [ $g -gt 190 ] && [ $b -gt 140 ] && [ $b -lt 180 ]";
    return pixel_steps + "sleep 1\n" + tile(0, 0, 46, 135, leaves) + tile(1, 0, 55, 120, roof) +
           tile(0, 1, 46, 32, trunk) + tile(1, 1, 60, 10, wall) + "sleep 3\n";
}

// Pipe: 3 rows of 5 cells of 100 pixels from (262;234), the source at the top left, the drain
// at the bottom right. The water's way: the line right of the source lying, the corner after it
// from the left down, the line below it standing, the corner below that from the top to the
// right, the line lying up to the drain. A cell's pipe reaches a side where the pixel 40 from its
// middle that way is not grey stone; the water in the drain's tank is the win.
std::string win_pipe() {
    const auto arm = [](int c, int r, int dx, int dy) {
        return "px " + std::to_string(312 + 100 * c + dx) + " " +
               std::to_string(284 + 100 * r + dy) +
               "; [ $((r - g)) -gt 30 -o $((g - r)) -gt 30 -o $((b - r)) -gt 30 ]";
    };
    const auto cell = [](int c, int r, const std::string& condition) {
        return "until_turned " + std::to_string(312 + 100 * c) + " " +
               std::to_string(284 + 100 * r) + " '" + condition + "'\n";
    };
    return pixel_steps + "done_when='px 712 506; [ $b -gt 200 ] && [ $r -lt 120 ]'\nsleep 1\n" +
           cell(1, 0, arm(1, 0, -40, 0)) +
           cell(2, 0, arm(2, 0, -40, 0) + " && " + arm(2, 0, 0, 40)) +
           cell(2, 1, arm(2, 1, 0, -40)) +
           cell(2, 2, arm(2, 2, 0, -40) + " && " + arm(2, 2, 40, 0)) +
           cell(3, 2, arm(3, 2, -40, 0)) + "sleep 3\n";
}

// Jigsaw: the four pieces of the sunset lie about the faded picture at (332;249); each found on
// the screen by its colours and dragged from one of its points to that point's place.
std::string win_jigsaw() {
    std::string steps = pixel_steps + "sleep 1\n";
    for (int piece = 0; piece < 4; ++piece)
        steps += "grab; locate " + std::to_string(piece) +
                 "\n"
                 "[ -n \"$x\" ] && { " +
                 at +
                 "$x $y; sleep 0.3; xdotool mousedown 1; sleep 0.3\n"
                 "  " +
                 at + "$(((x + 332 + px) / 2)) $(((y + 249 + py) / 2)); sleep 0.2\n  " + at +
                 "$((332 + px)) $((249 + py)); sleep 0.3; xdotool mouseup 1; sleep 1.5; }\n";
    return steps + "sleep 3\n";
}

// The patches of a picture found at one point only, for the driver's `locate`: a line "piece
// patch x y" for each, its piece the index of its colour in the pieces' mask (in order of first
// appearance), the patch its point's colour, the right neighbour's and the lower one's.
void write_features(const fs::path& picture, const fs::path& mask, const fs::path& features) {
    const auto image = ImageLib::GetImage(picture.string(), false);
    const auto pieces = ImageLib::GetImage(mask.string(), false);
    ASSERT_TRUE(image && pieces) << picture << " " << mask;
    const int w = image->GetWidth(), h = image->GetHeight();
    ASSERT_EQ(pieces->GetWidth(), w);
    const auto colour = [&](int x, int y) {
        const std::uint32_t c = image->GetBits()[y * w + x];
        return std::to_string(c >> 16 & 255) + "," + std::to_string(c >> 8 & 255) + "," +
               std::to_string(c & 255);
    };
    const auto patch = [&](int x, int y) {
        return colour(x, y) + "|" + colour(x + 1, y) + "|" + colour(x, y + 1);
    };
    std::map<std::string, int> seen;
    std::map<std::uint32_t, int> piece_of;
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
            ++seen[patch(x, y)];
            piece_of.emplace(pieces->GetBits()[y * w + x] & 0xFFFFFF, int(piece_of.size()));
        }
    std::string lines;
    for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x)
            if (seen[patch(x, y)] == 1)
                lines += std::to_string(piece_of[pieces->GetBits()[y * w + x] & 0xFFFFFF]) + " " +
                         patch(x, y) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    write(features, lines);
}

// Lock picking: the key lies in the keyhole (512;430) at the angle 5.5 (radians, 0 to the right,
// y down), 40 pixels in. Held by its shaft 150 pixels out, it turns with the pointer round the
// keyhole and goes in as the pointer nears it. Each of the three iterations turns it to its
// angle (0.6, 5.9, 1.0), the short way, then pushes it in by its depth (30, 25, 20), in small
// steps with a pause at each target.
std::string win_pick_lock() {
    constexpr double kx = 512, ky = 430, turn = 6.2831853;
    std::string steps = "sleep 1\n";
    const auto to = [&](double angle, double reach) {
        steps += at + std::to_string(int(std::lround(kx + reach * std::cos(angle)))) + " " +
                 std::to_string(int(std::lround(ky + reach * std::sin(angle)))) + "\nsleep 0.04\n";
    };
    double angle = 5.5, reach = 150;
    to(angle, reach);
    steps += "sleep 0.5\nxdotool mousedown 1\nsleep 0.5\n";
    const struct {
        double angle, depth;
    } iterations[] = {{0.6 + turn, 30}, {5.9, 25}, {1.0 + turn, 20}};
    for (const auto& it : iterations) {
        const int turns = int(std::ceil(std::fabs(it.angle - angle) / 0.02));
        for (int k = 1; k <= turns; ++k)
            to(angle + (it.angle - angle) * k / turns, reach);
        angle = it.angle;
        steps += "sleep 0.6\n";
        const int pushes = int(std::ceil(it.depth / 1.5));
        for (int k = 1; k <= pushes; ++k)
            to(angle, reach - it.depth * k / pushes);
        reach -= it.depth;
        steps += "sleep 0.6\n";
    }
    return steps + "xdotool mouseup 1\nsleep 4\n";
}

// Walk: the hero (at 120;660) walks toward the pointer while the button is held, at 150 pixels a
// second. The way: up the left room to beside its doorway (x 260, y 300 to 420), through it and
// down into the lower yard, east under the fence and the gate yard's wall, to the gate at
// (900;660). The guard walking the middle (320;360 to 640;360, then down to 640;470) watches the
// doorway: the hero waits beside it until the guard's red is seen at the far end.
std::string win_walk() {
    const auto walk_to = [](int x, int y, double seconds) {
        return at + std::to_string(x) + " " + std::to_string(y) + "\nsleep " +
               std::to_string(seconds) + "\n";
    };
    return pixel_steps + "sleep 1\n" + at + "120 600\nsleep 0.3\nxdotool mousedown 1\n" +
           walk_to(120, 400, 2.5) +
           "n=0\n"
           "while [ $n -lt 40 ]; do\n"
           "  n=$((n + 1))\n"
           "  xwd -id \"$wid\" -silent > board.xwd\n"
           "  order=$(be 28); line=$(be 48); data=$(($(be 0) + $(be 76) * 12))\n"
           "  far=0\n"
           "  for x in 580 590 600 610 620 630 640; do px $x 360\n"
           "    [ $r -gt 170 ] && [ $g -lt 90 ] && [ $b -lt 90 ] && far=1; done\n"
           "  [ $far = 1 ] && break\n"
           "  sleep 0.2\n"
           "done\n" +
           walk_to(290, 370, 1.5) + walk_to(330, 690, 2.5) + walk_to(900, 690, 4.5) +
           walk_to(900, 665, 1.5) + "xdotool mouseup 1\nsleep 3\n";
}

// Gems: 6 rows of 8 cells of 64 pixels from (256;200). Each cell's gem is read by its colour a
// little below right of its middle (clear of the highlight): ruby, emerald, sapphire, topaz,
// amethyst. The first row or column that, turned by whole cells, lines three of a kind up
// across itself is dragged that far, its first cell's middle carried along, and let go; the
// board is read again once the gems have fallen. Thirty gems win; the completion empties the
// board.
std::string win_ririvir() {
    return pixel_steps +
           "sleep 1\n"
           "moves=0\n"
           "while [ $moves -lt 40 ]; do\n"
           "  moves=$((moves + 1))\n"
           "  grab\n"
           "  kinds=''; known=0\n"
           "  for y in 0 1 2 3 4 5; do for x in 0 1 2 3 4 5 6 7; do\n"
           "    px $((256 + 64 * x + 36)) $((200 + 64 * y + 36)); k=-1\n"
           "    if [ $r -gt 130 ] && [ $b -gt 170 ] && [ $g -lt 130 ]; then k=4\n"
           "    elif [ $r -gt 180 ] && [ $g -gt 150 ] && [ $b -lt 110 ]; then k=3\n"
           "    elif [ $r -gt 180 ] && [ $g -lt 110 ] && [ $b -lt 110 ]; then k=0\n"
           "    elif [ $g -gt 150 ] && [ $r -lt 110 ] && [ $b -lt 140 ]; then k=1\n"
           "    elif [ $b -gt 180 ] && [ $r -lt 110 ]; then k=2; fi\n"
           "    [ $k -ge 0 ] && known=$((known + 1)); kinds=\"$kinds $k\"\n"
           "  done; done\n"
           "  [ $known -lt 24 ] && break\n"
           "  set -- $(echo $kinds | awk '\n"
           "    function run(x, y, kk, dx, dy,   n, a, b) {\n"
           "      n = 1; a = x - dx; b = y - dy\n"
           "      while (a >= 0 && b >= 0 && k[b * 8 + a] == kk) { n++; a -= dx; b -= dy }\n"
           "      a = x + dx; b = y + dy\n"
           "      while (a < 8 && b < 6 && k[b * 8 + a] == kk) { n++; a += dx; b += dy }\n"
           "      return n }\n"
           "    { for (i = 1; i <= NF; i++) k[i - 1] = $i }\n"
           "    END {\n"
           "      for (y = 0; y < 6; y++) for (s = 1; s < 8; s++) for (x = 0; x < 8; x++) {\n"
           "        kk = k[y * 8 + (x - s + 8) % 8]\n"
           "        if (kk >= 0 && run(x, y, kk, 0, 1) >= 3) { print 0, y, s, 0; exit } }\n"
           "      for (x = 0; x < 8; x++) for (s = 1; s < 6; s++) for (y = 0; y < 6; y++) {\n"
           "        kk = k[((y - s + 6) % 6) * 8 + x]\n"
           "        if (kk >= 0 && run(x, y, kk, 1, 0) >= 3) { print x, 0, 0, s; exit } }\n"
           "    }')\n"
           "  [ -z \"$1\" ] && { sleep 2; continue; }\n"
           "  x0=$((256 + 64 * $1 + 32)); y0=$((200 + 64 * $2 + 32))\n"
           "  dx=$((64 * $3)); dy=$((64 * $4))\n"
           "  " +
           at +
           "$x0 $y0; sleep 0.3; xdotool mousedown 1; sleep 0.3\n"
           "  for q in 1 2 3 4 5 6 7 8; do " +
           at +
           "$((x0 + dx * q / 8)) $((y0 + dy * q / 8)); sleep 0.1; done\n"
           "  sleep 0.3; xdotool mouseup 1; sleep 3\n"
           "done\n"
           "sleep 3\n";
}

// Restore places: coins show at two of the five places (250;330), (512;290), (780;340),
// (370;540) and (660;560) a round, one in the last, and fade; the places that showed gold are
// clicked once the coins are gone. A round whose coins were not seen is given up with clicks
// far from every place, and the next one shows new coins. The banner's green at (512;232) is
// the win.
std::string win_restore_places() {
    return pixel_steps +
           "for round in 1 2 3 4 5 6 7 8; do\n"
           "  seen=''; t=0; won=0\n"
           "  while [ $t -lt 20 ]; do\n"
           "    t=$((t + 1)); grab; now=''\n"
           "    px 512 232; [ $g -gt 150 ] && [ $r -lt 150 ] && { won=1; break; }\n"
           "    for p in '250 330' '512 290' '780 340' '370 540' '660 560'; do\n"
           "      px $p; [ $r -gt 200 ] && [ $g -gt 150 ] && [ $b -lt 140 ] && now=\"$now $p\"\n"
           "    done\n"
           "    [ -n \"$now\" ] && seen=\"$now\"\n"
           "    [ -n \"$seen\" ] && [ -z \"$now\" ] && break\n"
           "  done\n"
           "  [ $won = 1 ] && break\n"
           "  sleep 0.5\n"
           "  [ -z \"$seen\" ] && seen='100 250 100 250'\n"
           "  set -- $seen\n"
           "  while [ $# -ge 2 ]; do " +
           at +
           "$1 $2; sleep 0.3; xdotool click 1; sleep 0.5; shift 2; done\n"
           "  sleep 1\n"
           "done\n"
           "sleep 3\n";
}

// Pipe kit: the pipe's five places of 160 x 80 from (112;300), the valve's piece standing in the
// first and the spout's in the last; the three loose pieces, alike to the eye, lie in the tray
// below (60;490 to 960;710), tinted grey (blue a little above red). A slot reads from its middle:
// brick red (empty), the loose grey, a deep red with little green (a piece let go there that does
// not fit), or the tint of a welded piece. The loose piece whose top edge lies highest is held by
// its top left corner, carried under a slot next to a welded piece and lifted into it in one move
// (so that it passes near no other place); a piece that does not fit there lies where it was let
// go, tinted, and is tried at the next such slot, else parked at the tray's bottom right. With
// every slot welded, "Test the pipe" runs the water.
std::string win_pipe_move() {
    return pixel_steps +
           "slot_state() {\n"
           "  px $((112 + 160 * $1 + 90)) 340\n"
           "  if [ $g -lt 55 ] && [ $((r - g)) -gt 60 ]; then s=misfit\n"
           "  elif [ $((r - g)) -gt 35 ]; then s=empty\n"
           "  elif [ $((b - r)) -ge 8 ] && [ $((b - r)) -le 30 ] && [ $((g - r)) -ge -4 ] && "
           "[ $((g - r)) -le 15 ]; then s=loose\n"
           "  else s=welded; fi\n"
           "}\n"
           // The first pixel, row by row, of a loose piece below the pipe: the top left corner
           // of the piece whose top edge lies highest (no other piece can cover that edge).
           "find_piece() {\n"
           "  set -- $(od -An -v -tu1 -w4 -j $((data + 383 * line)) -N $((322 * line)) board.xwd "
           "| awk -v w=$(be 16) -v order=$order '\n"
           "    { i = NR - 1; x = i % w; y = 383 + int(i / w)\n"
           "      if (order == 0) { r = $3; g = $2; b = $1 } else { r = $2; g = $3; b = $4 }\n"
           "      if (x >= 60 && x < 960 && b - r >= 8 && b - r <= 30 && b - g >= 3 && b < 230) "
           "{ print x, y; exit } }')\n"
           "  fx=$1 fy=$2\n"
           "}\n"
           // `carry X0 Y0 X1 Y1`: held at the first point, the pointer led to 100 pixels below
           // the second, then to it in one move; let go once a fitting piece has slid in.
           "carry() {\n"
           "  " +
           at +
           "$1 $2; sleep 0.3; xdotool mousedown 1; sleep 0.3\n"
           "  for q in 1 2 3 4 5 6 7 8; do " +
           at +
           "$(($1 + ($3 - $1) * q / 8)) $(($2 + ($4 + 100 - $2) * q / 8)); sleep 0.1; done\n"
           "  sleep 0.3; " +
           at +
           "$3 $4; sleep 1.5; xdotool mouseup 1; sleep 2.5\n"
           "}\n"
           // `park X Y`: the piece held there is let go at the tray's bottom right, below the
           // top edge of every piece dealt.
           "park() {\n"
           "  " +
           at +
           "$1 $2; sleep 0.3; xdotool mousedown 1; sleep 0.3\n"
           "  for q in 1 2 3 4 5 6 7 8; do " +
           at +
           "$(($1 + (812 - $1) * q / 8)) $(($2 + (648 - $2) * q / 8)); sleep 0.1; done\n"
           "  sleep 0.3; xdotool mouseup 1; sleep 1\n"
           "}\n"
           "sleep 1\n"
           "tries=0\n"
           "while [ $tries -lt 12 ]; do\n"
           "  tries=$((tries + 1))\n"
           "  grab\n"
           "  state=''; for k in 1 2 3; do slot_state $k; state=\"$state $s\"; done\n"
           "  set -- $state\n"
           "  [ \"$1 $2 $3\" = 'welded welded welded' ] && break\n"
           // A piece let go loose in a slot (a lesson took it from the pointer) goes aside.
           "  k=0; for t in $state; do k=$((k + 1)); [ $t = loose ] || [ $t = misfit ] && break; "
           "done\n"
           "  [ $t = loose ] || [ $t = misfit ] && { park $((112 + 160 * k + 12)) 303; continue; "
           "}\n"
           // The empty slots next to a welded piece, the valve's and the spout's first.
           "  slots=''\n"
           "  [ $1 = empty ] && slots=\"$slots 1\"\n"
           "  [ $3 = empty ] && slots=\"$slots 3\"\n"
           "  [ $2 = empty ] && { [ $1 = welded ] || [ $3 = welded ]; } && slots=\"$slots 2\"\n"
           "  find_piece\n"
           "  [ -z \"$fx\" ] && break\n"
           "  from=\"$((fx + 12)) $((fy + 3))\"; fitted=0; s=''\n"
           "  for k in $slots; do\n"
           "    carry $from $((112 + 160 * k + 12)) 303\n"
           "    grab; slot_state $k\n"
           "    [ $s = welded ] && { fitted=1; break; }\n"
           "    [ $s = misfit ] || [ $s = loose ] || break\n"
           "    from=\"$((112 + 160 * k + 12)) 303\"\n"
           "  done\n"
           "  [ $fitted = 0 ] && { [ $s = misfit ] || [ $s = loose ]; } && park $from\n"
           "done\n" +
           click(110, 728, 4);
}

// Radio: the red and the blue wave run in the screen from (212;150) to (812;350) about its middle
// row 250; a wave's height is twice its farthest pixel from that row, its length twice the
// spacing of its crossings of it. The blue wave steps by 20 in either with "Longer" (302;416),
// "Shorter" (432;416), "Higher" (592;416) and "Lower" (722;416), from 100 and 40; the red one
// drifts toward new values now and then and rests there. Each of at most 14 looks reads both
// waves from one dump; once the red wave stands where the last look saw it, the blue one is
// stepped to the nearest values (then one step either way when it does not lock on). The desk's
// green cloth, shown with the telegraph, tells that it locked on; without it after the looks the
// run fails with "no lock". Then "Key" (740;706) sends HELLO: a click for a dot, a hold for a
// dash (held long: the game's clock counts frames, which a busy machine draws slowly).
std::string win_radio() {
    const auto letter = [](const std::string& code) {
        std::string steps = "lessons; " + at + "740 706; sleep 0.3\n";
        for (const char c : code)
            steps += c == '.' ? "xdotool click 1; sleep 0.6\n"
                              : "xdotool mousedown 1; sleep 2; xdotool mouseup 1; sleep 0.6\n";
        return steps + "sleep 1\n";
    };
    return pixel_steps +
           // `wave R G B`: sets L and A to the length and the height of the wave of that colour
           // (each channel within 70) in the last dump; empty when it is not seen.
           "wave() {\n"
           "  set -- $(od -An -v -tu1 -w4 -j $((data + 150 * line)) -N $((200 * line)) board.xwd "
           "| awk -v w=$(be 16) -v order=$order -v cr=$1 -v cg=$2 -v cb=$3 '\n"
           "    function abs(v) { return v < 0 ? -v : v }\n"
           "    { i = NR - 1; x = i % w; y = 150 + int(i / w)\n"
           "      if (x < 216 || x >= 808 || y < 155 || y > 345) next\n"
           "      if (order == 0) { r = $3; g = $2; b = $1 } else { r = $2; g = $3; b = $4 }\n"
           "      if (abs(r - cr) > 70 || abs(g - cg) > 70 || abs(b - cb) > 70) next\n"
           "      if (abs(y - 250) > far) far = abs(y - 250)\n"
           "      if (abs(y - 250) <= 1) on[x] = 1 }\n"
           "    END {\n"
           "      n = 0; last = -100\n"
           "      for (x = 216; x < 808; x++) if (x in on) {\n"
           "        if (x - last > 10) { if (n > 0) c[n] = (s0 + last) / 2; n++; s0 = x }\n"
           "        last = x }\n"
           "      if (n > 0) c[n] = (s0 + last) / 2\n"
           "      least = 1000\n"
           "      for (k = 1; k < n; k++) if (c[k + 1] - c[k] >= 30 && c[k + 1] - c[k] < least)\n"
           "        least = c[k + 1] - c[k]\n"
           "      if (n < 2 || least == 1000 || far == 0) exit\n"
           "      span = c[n] - c[1]; halves = int(span / least + 0.5)\n"
           "      printf \"%d %d\\n\", 2 * span / halves + 0.5, 2 * far }')\n"
           "  L=$1 A=$2\n"
           "}\n"
           // `nearest V LOW HIGH`: the step of 20 from LOW nearest V, within LOW..HIGH.
           "nearest() {\n"
           "  v=$(( $2 + ($1 - $2 + 10) / 20 * 20 )); [ $v -lt $2 ] && v=$2; [ $v -gt $3 ] && "
           "v=$3; echo $v\n"
           "}\n"
           "away() { d=$(($1 - $2)); echo ${d#-}; }\n"
           // `steps DL DA`: DL steps of the length and DA of the height (negative: down), the
           // two buttons taken in turn; one button clicked again waits long enough not to make
           // a double click.
           "steps() {\n"
           "  dl=$1 da=$2\n"
           "  while [ $dl -ne 0 ] || [ $da -ne 0 ]; do\n"
           "    both=0; [ $dl -ne 0 ] && [ $da -ne 0 ] && both=1\n"
           "    if [ $dl -ne 0 ]; then\n"
           "      if [ $dl -gt 0 ]; then " +
           at + "302 416; dl=$((dl - 1)); else " + at +
           "432 416; dl=$((dl + 1)); fi\n"
           "      sleep 0.1; xdotool click 1; sleep 0.3\n"
           "    fi\n"
           "    if [ $da -ne 0 ]; then\n"
           "      if [ $da -gt 0 ]; then " +
           at + "592 416; da=$((da - 1)); else " + at +
           "722 416; da=$((da + 1)); fi\n"
           "      sleep 0.1; xdotool click 1; sleep 0.3\n"
           "    fi\n"
           "    [ $both = 0 ] && sleep 0.3\n"
           "  done\n"
           "}\n"
           // Locked on: the desk's green cloth covers the set once the telegraph shows.
           "locked() { px 100 200; [ $g -gt $((r + 20)) ]; }\n"
           "sleep 0.5\n"
           // Each look reads both waves from one dump. The red wave counts as resting when it
           // stands where the last look saw it; the blue one is then stepped to the steps
           // nearest it. Standing there without a lock, the red wave lies about half way
           // between two steps: the other step is taken for the value read nearer half way,
           // then for the other value, then for both.
           "looks=0; rl0=''; miss=0\n"
           "while [ $looks -lt 14 ]; do\n"
           "  looks=$((looks + 1))\n"
           "  grab; locked && break\n"
           "  wave 255 80 60; rl=$L ra=$A; wave 80 160 255; bl=$L ba=$A\n"
           "  echo \"look $looks: red $rl $ra, blue $bl $ba\" >> notes.txt\n"
           "  if [ -z \"$rl\" ] || [ -z \"$bl\" ]; then sleep 1; continue; fi\n"
           "  if [ -z \"$rl0\" ] || [ $(away $rl $rl0) -gt 4 ] || [ $(away $ra $ra0) -gt 4 ]; "
           "then\n"
           "    rl0=$rl ra0=$ra miss=0; sleep 1; continue\n"
           "  fi\n"
           "  tl=$(nearest $rl 80 320); ta=$(nearest $ra 20 180)\n"
           "  nl=$(nearest $bl 80 320); na=$(nearest $ba 20 180)\n"
           "  if [ $nl = $tl ] && [ $na = $ta ]; then miss=$((miss + 1)); fi\n"
           "  other_l=$tl; [ $rl -gt $tl ] && other_l=$((tl + 20)); [ $rl -lt $tl ] && "
           "other_l=$((tl - 20))\n"
           "  other_a=$ta; [ $ra -gt $ta ] && other_a=$((ta + 20)); [ $ra -lt $ta ] && "
           "other_a=$((ta - 20))\n"
           "  l_first=$([ $(away $rl $tl) -ge $(away $ra $ta) ] && echo 1 || echo 0)\n"
           "  case $miss in\n"
           "    0) ;;\n"
           "    1) if [ $l_first = 1 ]; then tl=$other_l; else ta=$other_a; fi ;;\n"
           "    2) if [ $l_first = 1 ]; then ta=$other_a; else tl=$other_l; fi ;;\n"
           "    *) tl=$other_l; ta=$other_a ;;\n"
           "  esac\n"
           "  steps $(((tl - nl) / 20)) $(((ta - na) / 20))\n"
           "  sleep 1.5\n"
           "done\n"
           "locked || { echo 'no lock' > status; kill -9 $pid; exit; }\n"
           "sleep 3\n" +
           letter("....") + letter(".") + letter(".-..") + letter(".-..") + letter("---") +
           "sleep 3\n";
}

struct Chest {
    const char* name;
    int x, y; // the chest's top-left corner in the room
    std::string (*winning)();
    const char* screen = "MiniGameScreen"; // the skin of the game's screen
    bool lesson = true;                    // the game opens with a lesson of its own
};

std::ostream& operator<<(std::ostream& out, const Chest& c) {
    return out << c.name;
}

const Chest chests[] = {
    {"gears", 850, 470, win_gears, "GearsScreen"},
    {"associations", 850, 250, win_associations, "AssociationsScreen"},
    {"board_recovery", 650, 250, win_board_recovery},
    {"rotation", 250, 470, win_rotation},
    {"pipe", 50, 470, win_pipe},
    {"jigsaw", 650, 470, win_jigsaw},
    {"pick_lock", 650, 60, win_pick_lock},
    {"walk", 50, 250, win_walk},
    {"ririvir", 450, 250, win_ririvir},
    {"restore_places", 850, 60, win_restore_places, "MiniGameScreen", false},
    {"pipe_move", 450, 470, win_pipe_move},
    {"radio", 450, 60, win_radio},
};

class ChestRun : public ProgramRun, public ::testing::WithParamInterface<Chest> {};

TEST_P(ChestRun, IsWonByClicksAtWhatTheScreenShows) {
    ASSERT_TRUE(have("xvfb-run") && have("xdotool"))
        << "xvfb-run and xdotool are needed (scripts/deps.sh test)";
    const Chest& c = GetParam();
    make_program_folder(Mode{false, false});
    make_first_level("demo_minigames");
    const fs::path puzzle = root / "Data/Gui/MiniGames/puzzle";
    write_features(puzzle / "demo_picture.png", puzzle / "demo_mask.png", root / "features.txt");
    write_level_driver(win_chest(c.x + 60, c.y + 42, c.winning(), c.screen, c.lesson));
    run();
    EXPECT_EQ(read(root / "status"), "0\n")
        << read(root / "findwell.err") << "\nthe driver's notes:\n"
        << read(root / "notes.txt");
    // The demo's start, its room and the game won log no error.
    expect_no_error_in_log();
    expect_chest_opened(std::string(c.name) + "_chest", c.x, c.y - 20, c.x + 120, c.y + 100);
}

INSTANTIATE_TEST_SUITE_P(DemoChests, ChestRun, ::testing::ValuesIn(chests),
                         [](const ::testing::TestParamInfo<Chest>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
