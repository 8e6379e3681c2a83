/*
 * Plays the skin's frame animations on a timeline counted from construction and draws a two-font
 * progress text over them. The constructor reads the entries and then settles the minimum loading
 * time, from which the dependent durations follow. set_progress stores the loader's progress and
 * the elapsed share of that time; draw starts and advances the spots, draws the entries by level
 * and the text last. A left-to-right reveal hands its edge on through m_text_split_x, so picture
 * and text change along one line.
 */
#include "popcap/HiddenArtLoading.h"
#include "popcap/LoadingProgressText.h"

#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"

#include <algorithm>
#include <numeric>

namespace tarvo::game::gui {

namespace {

using popcap::config_screen_lx;
using popcap::config_screen_ly;

const char* const resource_group = "HiddenArtLoading";
const char* const image_folder = "data/Gui/Screens/Loading/animation";

// Unrecognised text, including an empty one, gives no appear effect.
int appear_type_of(const std::string& text) {
    if (text == "by_alpha")
        return HiddenArtLoading::appear_by_alpha;
    if (text == "left_to_right")
        return HiddenArtLoading::appear_left_to_right;
    return HiddenArtLoading::appear_none;
}

} // namespace

HiddenArtLoading::HiddenArtLoading(const std::string& skin_path, Skin* skin)
    : m_skin_path(skin_path), m_skin(skin) {
    m_entries.reserve(10);
    // Started before the resources load, so the time that takes counts towards the start times and
    // the minimum time.
    m_stopwatch.start();
    m_skin->load_resources(resource_group);
    // The numbering must have no gap: if animation2 lacks "position", animation3 is not read.
    for (int n = 0;; ++n) {
        const std::string node = m_skin_path + "/animation" + std::to_string(n);
        if (!m_skin->value_exists(node, "position"))
            break;
        m_entries.emplace_back();
        // An entry without an image keeps its place but is never drawn nor timed.
        boost::shared_ptr<Spot> spot = m_skin->make_spot(node, image_folder + std::to_string(n));
        if (!spot)
            continue;
        AnimationEntry& entry = m_entries.back();
        entry.spot = spot;
        const bool looped =
            m_skin->value_exists(node, "looped") && m_skin->bool_value(node, "looped", false);
        spot->set_play_time(1.0f);
        spot->set_position(m_skin->position(node));
        spot->set_loop(looped);
        entry.level = m_skin->int_value(node, "level");
        entry.start_time = m_skin->float_value(node, "start_time");
        if (m_skin->value_exists(node, "alpha_dec_time"))
            entry.alpha_dec_time = m_skin->float_value(node, "alpha_dec_time");
        if (m_skin->value_exists(node, "appear_time"))
            entry.appear_time = m_skin->float_value(node, "appear_time");
        if (m_skin->value_exists(node, "hide_at_end"))
            entry.hide_at_end = m_skin->bool_value(node, "hide_at_end", false);
        entry.appear_type = appear_type_of(m_skin->string_value(node, "appear_type", ""));
        if (m_skin->string_value(node, "play_time_type", "") == "play_while_loading")
            entry.play_type = play_while_loading;
        // A play_while_loading entry keeps play time 0 here and gets its real one from
        // set_loading_time_min below.
        if (entry.play_type == play_fixed) {
            entry.play_time = m_skin->value_exists(node, "play_time")
                                  ? m_skin->float_value(node, "play_time")
                                  : 1.0f;
            spot->set_play_time(entry.play_time);
        }
    }
    // Runs after the loop because both the default and the dependent durations need the complete
    // list.
    set_loading_time_min(m_skin->value_exists(m_skin_path, "loading_time_min")
                             ? m_skin->float_value(m_skin_path, "loading_time_min")
                             : default_loading_time_min());
    if (!m_entries.empty() && m_entries.front().spot) {
        // The first entry starts here, not in draw; the started flag keeps draw from playing it a
        // second time.
        m_entries.front().spot->play();
        m_entries.front().started = true;
    }
}

HiddenArtLoading::~HiddenArtLoading() {
    m_skin->release_resources(resource_group);
}

// The end of the longest timeline: start 1, appear 0.5, play 2 and fade 0.5 give 4 seconds.
// Entries that play while loading still have play time 0 at this point, so they add just their
// other phases.
float HiddenArtLoading::default_loading_time_min() const {
    float longest = 0.0f;
    for (const AnimationEntry& e : m_entries)
        if (e.spot)
            longest =
                std::max(longest, e.start_time + e.appear_time + e.play_time + e.alpha_dec_time);
    return longest;
}

bool HiddenArtLoading::has_left_to_right() const {
    return std::any_of(m_entries.begin(), m_entries.end(), [](const AnimationEntry& e) {
        return e.spot && e.appear_type == appear_left_to_right;
    });
}

void HiddenArtLoading::set_loading_time_min(float seconds) {
    m_loading_time_min = seconds;
    for (AnimationEntry& e : m_entries) {
        // The appear time is set first because the play time below subtracts it. With 5 seconds
        // and start 1, a reveal lasts 4; a faded entry with appear 0.5 that plays while loading
        // gets 3.5.
        if (e.appear_type == appear_left_to_right)
            e.appear_time = seconds - e.start_time;
        if (e.play_type == play_while_loading) {
            e.play_time = seconds - e.start_time - e.appear_time;
            if (e.spot)
                e.spot->set_play_time(e.play_time);
        }
    }
}

std::uint64_t HiddenArtLoading::elapsed_ms() const {
    return stopwatch_ms(m_stopwatch);
}

void HiddenArtLoading::set_progress(float progress) {
    m_progress = progress;
    m_time_fraction = min_time_fraction(elapsed_ms(), m_loading_time_min, m_min_time_elapsed);
}

void HiddenArtLoading::draw_frame(Sexy::Graphics* g, const Spot& spot, int frame, int alpha) const {
    // The frame is -1 when draw_entry asks for the last frame of a spot that has none.
    if (frame < 0 || !spot.image())
        return;
    const Sexy::Point at = spot.position() + spot.frame_offset(frame);
    // A copy, so the tint and alpha do not stay set on the caller's Graphics.
    Sexy::Graphics tinted(*g);
    tinted.SetColorizeImages(true);
    tinted.SetColor(Sexy::Color(255, 255, 255, alpha));
    tinted.DrawImage(spot.image(), at.m_x, at.m_y, spot.frame_source(frame));
}

// Picks the phase from t. With start 1, appear 0.5, play 2 and fade 0.5 the entry appears from 1,
// plays from 1.5, fades from 3.5 and reaches its end state at 4. A phase of length 0 is skipped by
// its comparison, so neither alpha division has a zero divisor. Halfway through either fade, at
// 1.25 or 3.75, alpha is 127.
void HiddenArtLoading::draw_entry(Sexy::Graphics* g, AnimationEntry& entry, float t, int x_start,
                                  int x_max, int* split) {
    Spot& spot = *entry.spot;
    const float s = entry.start_time + entry.appear_time;
    const float e = s + entry.play_time;
    const int last = spot.frame_count() - 1;
    if (t < entry.start_time)
        return;
    if (t < s) {
        if (entry.appear_type == appear_by_alpha) {
            draw_frame(g, spot, 0,
                       static_cast<int>((t - entry.start_time) / entry.appear_time * 255.0f));
        } else if (entry.appear_type == appear_left_to_right && spot.image()) {
            const Sexy::Point offset = spot.frame_offset(0);
            const Sexy::Rect source = spot.frame_source(0);
            const int x0 = spot.position().m_x + offset.m_x;
            const int y0 = spot.position().m_y + offset.m_y;
            const float f =
                std::min(1.0f, (t - entry.start_time) / (m_loading_time_min - entry.start_time));
            // The line sweeps the text and the picture together. For text from 100 to 500 and a
            // 200 wide picture at 200, half the time puts it at 300 and shows 100 pixels; up to a
            // quarter the width is clamped to 0.
            const int left = std::min(x_start, x0);
            const int right = std::max(x_max, x0 + source.m_width);
            const int reveal = static_cast<int>(static_cast<float>(right - left) * f) + left;
            const int width = std::clamp(reveal - x0, 0, source.m_width);
            g->DrawImage(spot.image(), x0, y0, Sexy::Rect(0, 0, width, source.m_height));
            // The progress text changes its font along the reveal line.
            *split = reveal;
        }
        return;
    }
    if (t < e) {
        // An animation that stops before its play time is over holds its last frame.
        if (spot.is_playing())
            spot.draw(g);
        else
            draw_frame(g, spot, last, 255);
        return;
    }
    if (t < e + entry.alpha_dec_time) {
        draw_frame(
            g, spot, last,
            static_cast<int>((e + entry.alpha_dec_time - t) / entry.alpha_dec_time * 255.0f));
        return;
    }
    // A looped entry goes on playing after its timeline, whatever hide_at_end says.
    if (spot.is_looped()) {
        if (!spot.is_playing())
            spot.play();
        spot.draw(g);
    } else if (!entry.hide_at_end) {
        draw_frame(g, spot, last, 255);
    }
}

void HiddenArtLoading::draw(Sexy::Graphics* g) {
    const DrawerFrame frame =
        begin_drawer_frame(g, config_screen_lx.value(), config_screen_ly.value(), elapsed_ms(),
                           m_first_draw, m_last_draw_ms);
    const float t = frame.t, dt = frame.dt;

    // The slower of the two counts: progress 0.9 at half the minimum time shows 50.
    const int percent = static_cast<int>(std::min(m_progress, m_time_fraction) * 100.0f);
    const std::wstring text1 = m_skin->text("menu/loading");
    const std::wstring text2 =
        m_skin->text_with_values("menu/loading_value", {{"%value%", std::to_string(percent)}});
    const std::string text_node = m_skin_path + "/loading_progress_text";
    const Sexy::Point pos = m_skin->position(text_node);
    const int x_start = pos.m_x;
    const int x_max = m_skin->int_value(text_node, "x_max");
    Sexy::Font* font0 = m_skin->find_font("HiddenArtLoading/loading_progress_text_font0");
    Sexy::Font* font1 = m_skin->find_font("HiddenArtLoading/loading_progress_text_font1");
    // With a reveal entry the last split is kept until a reveal moves it; otherwise it follows the
    // progress, so 0.25 between 100 and 500 gives 200.
    int split = has_left_to_right()
                    ? m_text_split_x
                    : static_cast<int>(static_cast<float>(x_max - x_start) * m_progress) + x_start;

    for (AnimationEntry& entry : m_entries) {
        if (!entry.spot)
            continue;
        const float s = entry.start_time + entry.appear_time;
        // Without the started flag, an animation shorter than its play time would begin again
        // inside the same window.
        if (!entry.spot->is_playing() && s <= t && t < s + entry.play_time && !entry.started) {
            entry.spot->play();
            entry.started = true;
        }
        entry.spot->update(dt);
    }
    // Indices are sorted so that m_entries keeps the skin's order. Lower levels are drawn first
    // and end up underneath; the stable sort leaves equal levels in skin order.
    std::vector<std::size_t> order(m_entries.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return m_entries[a].level < m_entries[b].level;
    });
    for (std::size_t i : order)
        if (m_entries[i].spot)
            draw_entry(g, m_entries[i], t, x_start, x_max, &split);
    // Stored before the font check, so the reveal line is remembered even when no text can be
    // drawn.
    m_text_split_x = split;

    if (!font0 || !font1)
        return;
    draw_split_progress_text(g, font0, font1, split, pos.m_x, pos.m_y, x_max, text1, text2);
}

} // namespace tarvo::game::gui
