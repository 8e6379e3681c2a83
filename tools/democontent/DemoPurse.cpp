/*
 * Paints the purse and coin strips and the coin's sparkle, synthesises four gliding tones and adds
 * the nodes that use them to the common skin. In a strip the frames lie one below the other, so
 * the pixel functions get the frame from y / side and the place within it from y % side.
 * write_demo_purse runs pictures, then sounds, then skin nodes, and ends at the first failure.
 */
#include "tools/democontent/DemoPurse.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

// Frames of the strips, one a row.
constexpr int purse_frames = 4, purse_side = 48;
// These counts also stand in the skin text below as purse_num_rows and coin_num_rows, and both
// places must change together.
constexpr int coin_frames = 8, coin_side = 16;

// Both renderers are inserted as one text under the single marker "<PurseRenderer ".
const char* const purse_skin =
    "    <!-- A take's prize: the purse hangs above the cursor and drops\n"
    "         three coins as it empties; each coin flies to the panel's\n"
    "         coin area leaving sparkles and bursts there. -->\n"
    "    <PurseRenderer enable=\"true\" coins_all=\"3\" unfilling_speed=\"1.2\"\n"
    "      image_from_cursor_shift=\"12; -56\" purse_num_rows=\"4\"/>\n"
    "    <CoinRenderer speed=\"450\" acceleration=\"300\" coin_num_rows=\"8\"\n"
    "      animation_time=\"0.4\">\n"
    "      <stars stars_per_sec=\"15\" speed_abs=\"25\" accel=\"-20\"\n"
    "        play_time=\"0.3\" fname=\"data/gui/images/coin_star\" num_rows=\"1\"/>\n"
    "      <explosion star_fname=\"data/gui/images/coin_star\" num_rows=\"1\"\n"
    "        play_time=\"0.5\" stars_num=\"10\" star_speed_interval=\"40; 90\"\n"
    "        star_accel_interval=\"-60; -20\" scaling_speed=\"1\" scaling_accel=\"-2\"/>\n"
    "    </CoinRenderer>\n";

const char* const flight_skin =
    "  <!-- A found thing's picture flies into its line of the task\n"
    "       list, turning and shrinking, and fades there. -->\n"
    "  <TaskElementInterface_TakeObjRenderer enabled=\"true\" rotation_speed=\"0.1\"\n"
    "    size_fit_dst=\"40; 40\">\n"
    "    <moving_params accel_abs=\"3\" speed_max_abs=\"1.5\" back_accel_abs=\"3\"/>\n"
    "    <image_disappearance_params alpha_dst=\"0\" alpha_speed=\"1200\"/>\n"
    "  </TaskElementInterface_TakeObjRenderer>\n";

// A leather purse, fuller in the first frames: a round bag tied at the top with coins showing
// above the tie while it holds some.
DemoPixel purse_pixel(int x, int y) {
    // Row 100 is in frame 100 / 48 = 2, at row 100 % 48 = 4 of it.
    const int frame = y / purse_side;
    const float u = (float(x) + 0.5f) / purse_side;
    const float v = (float(y % purse_side) + 0.5f) / purse_side;
    // Goes 1, 0.75, 0.5, 0.25 and never reaches 0, so the last frame still shows a thin strip of
    // coins. The bag's radius shrinks with it from 0.40 to 0.31 of the side.
    const float fullness = 1.0f - float(frame) / purse_frames;
    const float radius = 0.28f + 0.12f * fullness;
    const float d = std::hypot(u - 0.5f, (v - 0.66f) * 1.1f);
    // The bag is tested before the tie and the coins, so it covers them where they overlap.
    if (d < radius) {
        const int shade = int(40 * (1 - d / radius));
        return rgb(130 + shade, 80 + shade / 2, 40);
    }
    // The tie and its knot.
    if (v > 0.24f && v < 0.32f && std::fabs(u - 0.5f) < 0.12f)
        return rgb(70, 40, 20);
    // Coins peeking out above it.
    if (v < 0.26f && v > 0.26f - 0.2f * fullness && std::fabs(u - 0.5f) < 0.16f)
        return rgb(250, 210, 60);
    return 0;
}

// A gold coin turning round: its width narrows and widens across the frames.
DemoPixel coin_pixel(int x, int y) {
    const int frame = y / coin_side;
    // Eight frames make half a turn: full width at frame 0, edge-on at frame 4, then widening
    // again, so frame 7 leads back into frame 0.
    const float squash = std::fabs(std::cos(3.14159265f * float(frame) / coin_frames));
    const float half = coin_side * 0.5f;
    // The floor of 0.15 avoids dividing by nearly zero at frame 4 and leaves an edge two pixels
    // wide there.
    const float dx = (float(x) + 0.5f - half) / std::fmax(0.15f, squash);
    const float dy = float(y % coin_side) + 0.5f - half;
    const float d = std::hypot(dx, dy);
    if (d >= half - 0.5f)
        return 0;
    return d > half - 2.5f ? rgb(200, 150, 30) : rgb(255, 215, 70);
}

// A small golden sparkle.
DemoPixel sparkle_pixel(int x, int y) {
    const float d = std::hypot(float(x) - 3.5f, float(y) - 3.5f);
    // Without the test, distances beyond 4, as in the corners, would give a negative alpha.
    const int alpha = d >= 4 ? 0 : int(255 * (1 - d / 4));
    return DemoPixel(alpha) << 24 | 0xFFF8D0u;
}

// A short mono 16-bit tone gliding from one pitch to another, faded at both ends.
std::string glide_wav(double from_hz, double to_hz, double seconds) {
    const std::uint32_t rate = 22050;
    const std::uint32_t frames = std::uint32_t(seconds * rate);
    std::string data;
    double phase = 0;
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / frames;
        // The phase is summed step by step because the pitch changes with each sample; this keeps
        // the wave free of jumps.
        phase += 2 * 3.14159265358979 * (from_hz + (to_hz - from_hz) * t) / rate;
        // The tone rises over the first twentieth and falls over the last quarter, which prevents
        // clicks at the ends.
        const double envelope = std::fmin(1.0, std::fmin(t * 20, (1 - t) * 4));
        const auto s = std::int16_t(std::sin(phase) * envelope * 9000);
        data.push_back(char(s & 0xFF));
        data.push_back(char((s >> 8) & 0xFF));
    }
    // WAV numbers are stored lowest byte first, whatever the machine's own order.
    const auto le = [](std::uint32_t v, int bytes) {
        std::string out;
        for (int b = 0; b < bytes; ++b)
            out.push_back(char((v >> (8 * b)) & 0xFF));
        return out;
    };
    // The 36 counts the header bytes after the size field. A tone of 0.2 seconds has 4410 samples,
    // so 8820 data bytes and a RIFF size of 8856.
    return "RIFF" + le(std::uint32_t(36 + data.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
           le(1, 2) + le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" +
           le(std::uint32_t(data.size()), 4) + data;
}

bool write_sounds(const std::string& root) {
    return write_demo_file(root, "Data/Sound/Game/Purse/coin_start.wav",
                           glide_wav(1200, 1600, 0.08)) &&
           write_demo_file(root, "Data/Sound/Game/Purse/coin_finish.wav",
                           glide_wav(1800, 2400, 0.12)) &&
           write_demo_file(root, "Data/Sound/Game/take_obj.wav", glide_wav(500, 900, 0.15)) &&
           write_demo_file(root, "Data/Sound/Game/take_obj_to_inventory.wav",
                           glide_wav(900, 450, 0.2));
}

} // namespace

// The pictures' names and the sparkle's single frame must agree with the skin text above.
bool write_demo_purse(const std::string& root) {
    return write_picture(root, "Data/Gui/Images/purse.png", purse_side, purse_side * purse_frames,
                         purse_pixel) &&
           write_picture(root, "Data/Gui/Images/coin.png", coin_side, coin_side * coin_frames,
                         coin_pixel) &&
           write_picture(root, "Data/Gui/Images/coin_star.png", 8, 8, sparkle_pixel) &&
           write_sounds(root) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<PurseRenderer ", "  </game>\n",
                                 purse_skin) &&
           insert_into_demo_file(root, "Data/common_skin.xml",
                                 "<TaskElementInterface_TakeObjRenderer ", "</menu>\n",
                                 flight_skin);
}
