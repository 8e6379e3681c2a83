/*
 * Plays the numbered animations of the loading screen on a timeline and draws the progress text
 * over them. The constructor loads the entries, reads their timing from the main skin and settles
 * the minimum loading time, which in turn fixes when left-to-right entries appear. From then on
 * set_progress records how far loading has come, and draw starts, updates and paints the entries
 * by the time elapsed on the stopwatch. The percentage shown is held back by that minimum time as
 * well as by the real progress.
 */
#include "main/LoadingDrawer.h"
#include "popcap/LoadingProgressText.h"

#include "animation/Animation.h"
#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/PathManager.h"
#include "popcap/Skin.h"
#include "support/FileLookups.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace tarvo::game::gui {

namespace {

using popcap::config_screen_lx;
using popcap::config_screen_ly;

// "data/Gui/Screens/Loading" under the data folder.
std::string loading_folder() {
    return os::resolve_path(popcap::data_path() + "Gui/Screens/Loading");
}

// k distinct indices of 0 .. n - 1 on the C library's generator.
std::vector<int> random_sample(int n, int k) {
    // A partial shuffle: step i swaps a random element of the not yet chosen tail into place i.
    // With n = 5 and k = 2, the first pick comes from places 0 to 4 and the second from 1 to 4, so
    // no index repeats. The i < n test keeps the modulus above zero, and a k above n yields all n
    // indices.
    std::vector<int> all(static_cast<std::size_t>(n));
    std::iota(all.begin(), all.end(), 0);
    for (int i = 0; i < k && i < n; ++i)
        std::swap(all[static_cast<std::size_t>(i)],
                  all[static_cast<std::size_t>(i + std::rand() % (n - i))]);
    all.resize(static_cast<std::size_t>(std::min(n, k)));
    return all;
}

// With start 1.0, appear 0.5 and a duration of 2.0 seconds, the first cycle ends at 3.5.
float end_of_first_cycle(const LoadingDrawer::AnimationEntry& e) {
    return e.start_time + e.appear_time + e.drawer.duration();
}

} // namespace

LoadingDrawer::LoadingDrawer(const std::string& skin_path) : m_skin_path(skin_path) {
    m_entries.reserve(16);
    // Started before anything is loaded, so the time spent loading the entries counts as elapsed.
    m_stopwatch.start();
    if (popcap::Skin* common = popcap::common_skin())
        common->load_resources("LoadingDrawer");
    popcap::Skin* main = popcap::skin();
    const std::string folder = loading_folder();
    for (int n = 0;; ++n) {
        const std::string number = std::to_string(n);
        // The entries end at the first number with no file: asked first, the end of the list
        // is no failed load in the log.
        if (!lib::file_with_any_ext_exists(folder + "/animation_" + number))
            break;
        m_entries.emplace_back();
        AnimationEntry& e = m_entries.back();
        // A file that exists but does not load also ends the list; its half-made entry is removed
        // so that later loops meet only loaded drawers.
        if (!e.drawer.load(folder + "/animation_" + number, &m_cache, false)) {
            m_entries.pop_back();
            break;
        }
        // Each entry waits for its own start time.
        e.drawer.restart();
        // Without a main skin the entry keeps its default timing, level and types.
        if (!main)
            continue;
        const std::string node = skin_path + "/animation_" + number;
        const math::Point2<int> at = main->position(node);
        e.drawer.set_position(math::Point2<float>(float(at.x), float(at.y)));
        std::vector<std::string> names;
        // The names end at the first missing number: change_image_0, _1 and _3 give two names.
        for (int k = 0; main->value_exists(node, "change_image_" + std::to_string(k)); ++k)
            names.push_back(main->string_value(node, "change_image_" + std::to_string(k)));
        change_images(e, folder, names);
        e.level = main->int_value(node, "level", 0);
        e.start_time = main->float_value(node, "start_time", 0.0f);
        // The optional times are assigned only when present, so that a missing value leaves the
        // entry's own default.
        if (main->value_exists(node, "alpha_dec_time"))
            e.alpha_dec_time = main->float_value(node, "alpha_dec_time", 0.0f);
        if (main->value_exists(node, "appear_time"))
            e.appear_time = main->float_value(node, "appear_time", 0.0f);
        const std::string appear = main->string_value(node, "appear_type");
        // An unknown or missing type counts as no appear effect.
        e.appear_type = appear == "by_alpha"        ? appear_by_alpha
                        : appear == "left_to_right" ? appear_left_to_right
                                                    : appear_none;
        e.breaking_type =
            main->string_value(node, "breaking_type", "break_avail_after_one_cycle") ==
                    "break_avail_any_time"
                ? break_any_time
                : break_after_one_cycle;
    }
    // The fallback is computed before set_loading_time_min, which overwrites the appear times of
    // left-to-right entries that it is computed from.
    const float fallback = default_loading_time_min();
    set_loading_time_min(main ? main->float_value(skin_path, "loading_time_min", fallback)
                              : fallback);
    // The first entry is enabled at once and marked as started, so draw does not restart it when
    // its start time comes.
    if (!m_entries.empty()) {
        m_entries.front().drawer.enable();
        m_entries.front().started = true;
    }
}

LoadingDrawer::~LoadingDrawer() {
    if (popcap::Skin* common = popcap::common_skin())
        common->release_resources("LoadingDrawer");
}

// Gives the named textures of an entry a random choice of the numbered set_image files, no file
// being used twice.
void LoadingDrawer::change_images(AnimationEntry& entry, const std::string& folder,
                                  const std::vector<std::string>& names) {
    popcap::Skin* main = popcap::skin();
    const auto& a3d = entry.drawer.a3d();
    if (!a3d || !a3d->animation() || names.empty() || !main)
        return;
    int available = 0;
    while (lib::file_with_any_ext_exists(folder + "/set_image_" + std::to_string(available)))
        ++available;
    const int wanted = static_cast<int>(names.size());
    // All or nothing: with fewer files than names, the animation keeps its own textures.
    if (available < wanted)
        return;
    const std::vector<int> picked = random_sample(available, wanted);
    // A picture that fails to load leaves just that texture unchanged.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (auto image =
                main->shared_image(folder + "/set_image_" + std::to_string(picked[i]), true))
            a3d->animation()->set_texture(names[i], image);
}

// The longest time a break-after-one-cycle entry needs, its alpha_dec_time included: a first cycle
// ending at 3.5 with 0.5 on top gives 4.0. Entries breakable at any time do not count, and the
// result is zero if no others exist.
float LoadingDrawer::default_loading_time_min() const {
    float longest = 0.0f;
    for (const AnimationEntry& e : m_entries)
        if (e.breaking_type == break_after_one_cycle)
            longest = std::max(longest, end_of_first_cycle(e) + e.alpha_dec_time);
    return longest;
}

bool LoadingDrawer::has_left_to_right() const {
    return std::any_of(m_entries.begin(), m_entries.end(), [](const AnimationEntry& e) {
        return e.appear_type == appear_left_to_right;
    });
}

// Left-to-right entries are shifted so that start plus appear time equals the minimum: with 5
// seconds and a start of 1, appear_time becomes 4.
void LoadingDrawer::set_loading_time_min(float seconds) {
    m_loading_time_min = seconds;
    for (AnimationEntry& e : m_entries)
        if (e.appear_type == appear_left_to_right)
            e.appear_time = seconds - e.start_time;
}

std::uint64_t LoadingDrawer::elapsed_ms() const {
    return stopwatch_ms(m_stopwatch);
}

// The time fraction is refreshed here and not in draw, so the shown percentage moves on only when
// this is called.
void LoadingDrawer::set_progress(float progress) {
    m_progress = progress;
    m_time_fraction = min_time_fraction(elapsed_ms(), m_loading_time_min, m_min_time_elapsed);
}

void LoadingDrawer::draw(Sexy::Graphics* g) {
    const DrawerFrame frame =
        begin_drawer_frame(g, config_screen_lx.value(), config_screen_ly.value(), elapsed_ms(),
                           m_first_draw, m_last_draw_ms);
    const float t = frame.t, dt = frame.dt;

    popcap::Skin* main = popcap::skin();
    Sexy::Font* font0 =
        main ? main->find_font("LoadingDrawer/loading_progress_text_font0") : nullptr;
    Sexy::Font* font1 =
        main ? main->find_font("LoadingDrawer/loading_progress_text_font1") : nullptr;
    // Both fonts come from the main skin, so with_text being true also guarantees that main is not
    // null further down.
    const bool with_text = font0 && font1;
    // The slower of the two wins: progress 0.9 with a time fraction of 0.5 shows 50. The cast
    // drops the fraction, so 0.999 shows 99.
    const int percent = static_cast<int>(std::min(m_progress, m_time_fraction) * 100.0f);
    math::Point2<int> pos;
    int x_start = -1, x_max = -1;
    const std::string text_node = m_skin_path + "/loading_progress_text";
    if (with_text) {
        pos = main->position(text_node);
        x_start = pos.x;
        x_max = main->int_value(text_node, "x_max", 1024);
    }
    // Without left-to-right entries the split follows the progress linearly: from x 100 to x_max
    // 1024, half way gives 562.
    const int split =
        has_left_to_right()
            ? m_text_split_x
            : static_cast<int>(static_cast<float>(x_max - x_start) * m_progress) + x_start;

    for (AnimationEntry& e : m_entries) {
        const float s = e.start_time + e.appear_time;
        // An entry starts once, and only if a frame falls within its first cycle. The update below
        // follows in the same pass, so a newly started entry already advances by dt.
        if (!e.drawer.is_playing() && s <= t && t < s + e.drawer.duration() && !e.started) {
            e.drawer.restart();
            e.drawer.enable();
            e.started = true;
        }
        e.drawer.update(dt);
    }
    // Indices are sorted instead of the entries, which keep their file order. Lower levels are
    // painted first and end up underneath; the stable sort keeps equal levels in number order.
    std::vector<std::size_t> order(m_entries.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return m_entries[a].level < m_entries[b].level;
    });
    for (std::size_t i : order) {
        AnimationEntry& e = m_entries[i];
        const float s = e.start_time + e.appear_time;
        const float end = end_of_first_cycle(e);
        // The start time is tested separately because appear_time turns negative when the minimum
        // loading time is shorter than start_time, which puts s before the start.
        if (e.start_time > t || t < s)
            continue;
        if (t < end) {
            if (e.drawer.is_playing())
                e.drawer.draw(*g);
        } else if (t >= end + e.alpha_dec_time && e.drawer.is_looped()) {
            // A looped entry that has stopped by now is started again, including one whose first
            // cycle passed between two frames and was therefore missed by the loop above.
            if (!e.drawer.is_playing()) {
                e.drawer.restart();
                e.drawer.enable();
            }
            e.drawer.draw(*g);
        }
    }
    m_text_split_x = split;

    if (!with_text)
        return;
    const std::wstring text1 = main->text("menu/loading");
    const std::wstring text2 =
        main->text_with_values("menu/loading_value", {{L"%value%", std::to_wstring(percent)}});
    // Drawn after all entries, so the text lies on top of the animations.
    draw_split_progress_text(g, font0, font1, split, pos.x, pos.y, x_max, text1, text2);
}

} // namespace tarvo::game::gui
