/*
 * Runs the lock game from its settings to its completion. create_game stores the settings and then
 * builds the rollers, which read them back through the lock; on_update, draw and on_select_press
 * pass frames and clicks on to the rollers. submit compares the characters on show with the
 * combination text, then starts the success or the failure animation, and while either plays the
 * lock takes no input. The settings pointer in Impl also marks whether a game exists: it is null
 * before create_game and after reset, and the frame, draw and input methods do nothing then.
 */
#include "minigames/CombinationLock/CombinationLock.h"

#include "Gui/minigame/MiniGameTable.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "support/DrawingFunctions.h"
#include "support/ImagesCache.h"
#include "support/UniversalDrawer.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <iterator>

namespace tarvo::combination_lock {

namespace {

const char* const visibility_check = "settings().test_button_set_visibility";

// Piecewise linear between the keys, the first or last value outside them.
float pulse_value(const std::map<float, float>& keys, float t) {
    if (keys.empty())
        return 0;
    // upper_bound finds the first key strictly above t, so a t lying exactly on a key starts the
    // segment to its right. The two keys around t therefore always differ and the division below
    // cannot be by zero.
    const auto after = keys.upper_bound(t);
    if (after == keys.begin())
        return after->second;
    const auto before = std::prev(after);
    if (after == keys.end())
        return before->second;
    // With the keys 0 -> 0 and 2 -> 1, t = 0.5 gives k = 0.25 and the value 0.25.
    const float k = (t - before->first) / (after->first - before->first);
    return before->second + (after->second - before->second) * k;
}

} // namespace

struct CombinationLock::Impl {
    boost::shared_ptr<CombinationLockSettings> settings;
    // Declared before the rollers and the drawers, so it is destroyed after them; reset keeps the
    // same order between rollers and cache.
    game::lib::ImagesCache cache;
    std::vector<boost::shared_ptr<CombinationLockRoller>> rollers;
    bool solved = false;
    game::gui::UniversalDrawer success;
    game::gui::UniversalDrawer failure;
    // A submit picture that did not load counts as already finished.
    bool success_loaded = false;
    bool failure_loaded = false;
    // Keyed by time, so the keys are sorted whatever their order in the settings, and of two keys
    // with one time the later replaces the earlier.
    std::map<float, float> pulse_keys;
    float pulse_time = 0;
    float pulse_period = 0;
};

CombinationLock::CombinationLock()
    : MiniGameWith("dynamic_pointer_cast<CombinationLockSettings>(settings)"),
      m(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
CombinationLock::~CombinationLock() = default;

// Rollers are appended and solved is not cleared here, so a second game needs reset first.
void CombinationLock::create_game(
    const boost::shared_ptr<CombinationLockSettings>& settings,
    const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& /*data*/) {
    m->settings = settings;
    const CombinationLockSettings& s = *m->settings;
    // A lock without rollers or without a row of its image would open at once or draw nothing.
    if (s.roller_positions.empty())
        s.refuse_setting("/rollers/roller0/@position", "is missing: the lock needs a roller");
    if (s.rollers_image_rows == 0)
        s.refuse_setting("/rollers/@image_num_rows", "gives no image row");
    // Each constructor calls settings(), load_image() and roller_text() on this lock, so the
    // settings must be stored by now. The index i picks the roller's position, its language text
    // and its character in the combination alike.
    for (std::size_t i = 0; i < s.roller_positions.size(); ++i)
        m->rollers.push_back(boost::make_shared<CombinationLockRoller>(*this, int(i)));

    const auto load_drawer = [this](game::gui::UniversalDrawer& drawer,
                                    const LockAnimationSettings& a, bool report) {
        // A fresh drawer, so that nothing of an earlier game's animation remains.
        drawer = game::gui::UniversalDrawer();
        if (!drawer.load(a.image_path, &m->cache, report))
            return false;
        drawer.set_animation_params({a.play_time, 0, false});
        drawer.set_position(math::Point2<float>(float(a.position.x), float(a.position.y)));
        drawer.restart();
        return true;
    };
    m->success_loaded = load_drawer(m->success, s.success, true);
    m->failure_loaded = load_drawer(m->failure, s.failure, false);

    for (const PulseKey& k : s.complete_keys)
        m->pulse_keys[k.time] = k.value;
    // The cycle lasts until the time of the last key as listed. Without keys the period stays 0,
    // which switches the pulse off in on_update.
    if (s.complete_keys.empty())
        game::lib::soft_check("!m->settings->complete_animation.keys.empty()");
    else
        m->pulse_period = s.complete_keys.back().time;
}

// The drawers are not emptied: with both loaded flags false they are neither updated nor drawn
// until create_game replaces them.
void CombinationLock::reset() {
    m->settings.reset();
    m->rollers.clear();
    m->cache.clear();
    m->solved = false;
    m->success_loaded = m->failure_loaded = false;
    m->pulse_keys.clear();
    m->pulse_time = 0;
    m->pulse_period = 0;
}

const CombinationLockSettings* CombinationLock::settings() const {
    return m->settings.get();
}

const std::vector<boost::shared_ptr<CombinationLockRoller>>& CombinationLock::rollers() const {
    return m->rollers;
}

bool CombinationLock::solved() const {
    return m->solved;
}

bool CombinationLock::success_playing() const {
    return m->success_loaded && m->success.is_playing();
}

bool CombinationLock::failure_playing() const {
    return m->failure_loaded && m->failure.is_playing();
}

// For the index 2 the text lies at lang_xml_path + "/rollers/roller2". The order of its characters
// is the order in which the drum shows them.
std::wstring CombinationLock::roller_text(int index) const {
    if (!m->settings)
        return {};
    return popcap::skin()->text(m->settings->lang_xml_path + "/rollers/roller" +
                                std::to_string(index));
}

math::Point2<int> CombinationLock::mouse_position() const {
    return m->settings ? m->settings->cursor_position() : math::Point2<int>();
}

boost::shared_ptr<Sexy::Image> CombinationLock::load_image(const std::string& path) {
    return m->cache.load_image(path);
}

void CombinationLock::roller_sound() {
    play_sound("data/Sound/Game/MiniGames/CombinationLock/roller_start_rolling", false);
}

void CombinationLock::postpone_tutor() const {
    if (m->settings)
        m->settings->report_player_action();
}

// The common gate for clicks and for submit. A turning roller does not close it: a submit during a
// roll is taken and counts as a wrong combination.
bool CombinationLock::accepts_input() const {
    return m->settings && !m->solved && !success_playing() && !failure_playing();
}

// The settings must exist; both callers have checked that. An unset function is reported instead
// of called, since calling an empty boost::function throws.
void CombinationLock::set_test_button_visible(bool visible) const {
    if (!m->settings->test_button_set_visibility)
        game::lib::soft_check(visibility_check);
    else
        m->settings->test_button_set_visibility(visible);
}

void CombinationLock::draw(Sexy::Graphics& g) {
    if (!m->settings)
        return;
    if (const boost::shared_ptr<Sexy::Image> background =
            m->cache.load_image(m->settings->background))
        g.DrawImage(background.get(), 0, 0);
    for (const auto& roller : m->rollers)
        roller->draw(g);
    // The success drawer is drawn for as long as it is loaded, the failure drawer only while it
    // plays.
    if (m->success_loaded)
        m->success.draw(g);
    if (failure_playing())
        m->failure.draw(g);
}

// Without a loaded success animation the lock is complete as soon as it is solved.
bool CombinationLock::is_complete() const {
    return m->solved && !success_playing();
}

void CombinationLock::on_update(float dt) {
    ProfileScope scope("CombinationLock::on_update()");
    if (!m->settings)
        return;
    // Rollers also move while a submit animation plays, so a roll under way at the submit still
    // ends.
    for (const auto& roller : m->rollers)
        roller->update(dt);
    if (m->success_loaded)
        m->success.update(dt);
    if (failure_playing())
        m->failure.update(dt);
    // Asked after the drawers have moved on, so the button returns in the very frame in which the
    // failure animation ends. A solved lock does not show it again.
    if (m->settings->hide_test_button && !success_playing() && !failure_playing() && !m->solved)
        set_test_button_visible(true);
    // The pulse starts with the solution, not with the end of the success animation.
    if (m->solved && m->pulse_period > 0) {
        m->pulse_time += dt;
        // Subtracting the period keeps the remainder, so the rhythm does not drift: with a period
        // of 2, a time of 1.9 and a dt of 0.3 give 2.2 and then 0.2. The test for a period above 0
        // is what lets this loop end.
        while (m->pulse_period <= m->pulse_time)
            m->pulse_time -= m->pulse_period;
        const float k = pulse_value(m->pulse_keys, m->pulse_time);
        const Sexy::Color colour = game::lib::interpolate_color(Sexy::Color(255, 255, 255, 255),
                                                                m->settings->complete_color, k);
        for (const auto& roller : m->rollers)
            roller->set_tint(colour);
    }
}

void CombinationLock::on_select_press() {
    if (!accepts_input())
        return;
    const math::Point2<int> mouse = mouse_position();
    // The first roller under the mouse takes the click, so where windows overlap only the one with
    // the lower index turns.
    for (const auto& roller : m->rollers)
        if (roller->contains(mouse)) {
            roller->start_rolling();
            return;
        }
}

// The combination is the text at lang_xml_path itself, one character for each roller. For "CA" a
// first roller with the text "ABC" has to rest at index 2, and a second with the same text at
// index 0. Characters beyond the number of rollers are not compared.
bool CombinationLock::combination_matches() const {
    const std::wstring combination = popcap::skin()->text(m->settings->lang_xml_path);
    if (combination.empty())
        game::lib::soft_check("!str_dst.empty()");
    for (std::size_t i = 0; i < m->rollers.size(); ++i) {
        const CombinationLockRoller& roller = *m->rollers[i];
        // During a roll the index still names the old character, so a turning roller must not
        // count as a match.
        if (!roller.is_idle())
            return false;
        const int c = roller.current_index();
        const std::wstring t = roller_text(int(i));
        // A roller without characters, or a combination shorter than the rollers, cannot
        // match.
        if (c < 0 || std::size_t(c) >= t.size()) {
            game::lib::soft_check("(UInt)char_index < roller_chars_.size()");
            return false;
        }
        if (i >= combination.size() || t[std::size_t(c)] != combination[i])
            return false;
    }
    return true;
}

void CombinationLock::submit() {
    if (!accepts_input())
        return;
    if (combination_matches()) {
        // Set before the animation starts: from here on accepts_input refuses clicks and further
        // submits.
        m->solved = true;
        if (m->success_loaded)
            m->success.enable();
    } else if (m->failure_loaded) {
        // A failure can be repeated within one game, so its animation is rewound each time.
        m->failure.set_time(0);
        m->failure.enable();
    }
    // Asked only after the drawers were enabled. If the animation did not load, nothing plays and
    // the button is not hidden here.
    if (m->settings->hide_test_button && (success_playing() || failure_playing()))
        set_test_button_visible(false);
}

void install_row() {
    game::gui::MiniGameRowOf<CombinationLock> row;
    row.wire_settings = [](CombinationLockSettings& s, const game::gui::MiniGameWiring& w) {
        s.set_test_button_set_visibility(w.show_test_button);
    };
    // The click handler holds the lock by reference, so it must not be called once the lock is
    // gone.
    row.after_create = [](CombinationLock& lock, const game::gui::MiniGameWiring& w) {
        if (w.set_test_button_click)
            w.set_test_button_click([&lock] { lock.submit(); });
    };
    game::gui::set_mini_game_row(game::lib::mini_game_combination_lock, row.row());
}

} // namespace tarvo::combination_lock
