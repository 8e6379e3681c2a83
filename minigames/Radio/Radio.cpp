/*
 * Runs the radio mini-game as a stage machine: waves are matched, locked together, then a message
 * is keyed. The per-frame update drives the first two stages, and the release of the switch ends
 * the third. The settings pointer gates the work: it is set on creation and cleared on reset, and
 * updating, drawing and stepping return early while it is null. The target and player waves are
 * working copies of their settings, so effects can change them while the starting values stay
 * available. Keying is delegated to the transmitter, which gets the same settings and is updated
 * and drawn from here.
 */
#include "minigames/Radio/Radio.h"

#include "base/config/ConfigValues.h"
#include "base/util/ProfileScope.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "support/ImagesCache.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace tarvo::radio {

namespace {

// When set, the next update of the matching stage counts the waves as matched whatever their
// values.
popcap::ConfigValueReadOnly<bool> config_radio_match_wave("debug/@radio_match_wave", false);

constexpr float two_pi = 6.28318530718f;
// Tries at a new target more than a step away before the last one is kept: a range no wider
// than two steps has none.
constexpr int target_tries = 64;

// Moves value toward target by at most step.
float approach(float value, float target, float step) {
    const float d = target - value;
    // Landing exactly on the target within the last step prevents swinging around it: from 10 to
    // 13 with step 2 gives 12, then 13.
    if (std::fabs(d) <= step)
        return target;
    return value + (d > 0 ? step : -step);
}

// Compares only the top-left corners; the sizes of the boxes may differ.
bool same_corner(const math::RectI& a, const math::RectI& b) {
    return a.left == b.left && a.top == b.top;
}

} // namespace

Sexy::Font* radio_font(const std::string& id) {
    popcap::Skin* skin = popcap::skin();
    return skin ? skin->font(id) : nullptr;
}

// Waves.

void RadioWave::advance(float dt) {
    // A length of 0 would divide by zero below, so such a wave stands still.
    if (length == 0)
        return;
    // Speed over length is periods per second. With length 100, speed 50 and dt 0.5 the wave moves
    // a quarter period, about 1.571 radians. A growing phase shifts the curve to the left.
    phase += speed * dt * two_pi / length;
    // Loops rather than a single subtraction, because a long frame can pass more than one period;
    // a negative speed needs the second loop. Keeping the phase small also keeps its float
    // precision.
    while (phase >= two_pi)
        phase -= two_pi;
    while (phase < 0)
        phase += two_pi;
}

void RadioWave::draw(Sexy::Graphics& g) const {
    const math::RectI& box = out_box;
    g.DrawRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
    if (length == 0)
        return;
    // The wave's colour is set on a separate object, leaving the caller's colour alone.
    Sexy::Graphics line(g);
    line.SetColor(color);
    const int cy = (box.top + box.bottom) / 2;
    // The right and bottom edges are excluded. A segment is drawn only if both its ends are
    // inside, so a curve taller than the box is cut off, not flattened along the edge.
    const auto inside = [&box](float x, float y) {
        const int ix = int(x), iy = int(y);
        return box.left <= ix && ix < box.right && box.top <= iy && iy < box.bottom;
    };
    float px = 0, py = 0;
    bool first = true;
    for (float x = float(box.left); x < float(box.right); x += 1) {
        // Amplitude is measured trough to crest, hence the half. With amplitude 40, length 80 and
        // phase 0, the point 20 pixels from the left edge has sine 1 and lies 20 pixels from the
        // middle line.
        const float y =
            std::sin((x - float(box.left)) * two_pi / length + phase) * amplitude * 0.5f +
            float(cy);
        if (!first && inside(px, py) && inside(x, y))
            line.DrawLine(int(px), int(py), int(x), int(y));
        // The previous point moves on even when it was not drawn, so a curve re-entering the box
        // starts from its neighbouring pixel column and not from where it left.
        px = x;
        py = y;
        first = false;
    }
}

// The game.

struct Radio::Impl {
    explicit Impl(Radio& game) : transmitter(game) {}

    // Normal play only moves this forward, one stage at a time; set_state can put in any value.
    std::int32_t stage = matching_wave;
    boost::shared_ptr<RadioSettings> settings;
    RadioTransmitter transmitter;
    RadioWave wave_dst;
    RadioWave wave_user;
    // Where wave_dst is heading. Creation sets both targets to the wave's own values, so it does
    // not drift until the first choose_target.
    float target_length = 0;
    float target_amplitude = 0;
    // A moment on the elapsed_time() clock, not a countdown.
    float next_change_time = 0;
    // Share of the matched effect already played, 0 to 1.
    float matched_progress = 0;
    // 0 to 255; grows only once matched_progress has reached 1.
    float background_1_alpha = 0;
    // Pixels added to the target's amplitude while the locked waves vibrate; the velocity is in
    // pixels per second.
    float spring_offset = 0;
    float spring_velocity = 0;
};

Radio::Radio() : MiniGameWith("settings"), m(std::make_unique<Impl>(*this)) {}

Radio::~Radio() {
    // The game can go away while the switch is held. The transmitter still exists here, since
    // members are destroyed after this body.
    m->transmitter.stop_switch_sound();
}

void Radio::create_game(const boost::shared_ptr<RadioSettings>& settings,
                        const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& /*data*/) {
    m->settings = settings;
    const RadioSettings& s = *m->settings;
    const auto expect_in = [](const RadioValueChanging& c, float v, const char* text) {
        // Both bounds are allowed. Negating the whole range test makes a NaN fail it too.
        if (!(c.value_min <= v && v <= c.value_max))
            game::lib::soft_check(text);
    };
    expect_in(s.changing_amplitude, s.wave_dst_params.amplitude,
              "m->settings->changing_amplitude.value_min <= "
              "m->settings->wave_dst_params.amplitude && "
              "m->settings->wave_dst_params.amplitude <= "
              "m->settings->changing_amplitude.value_max");
    expect_in(s.changing_amplitude, s.wave_user_params.amplitude,
              "m->settings->changing_amplitude.value_min <= "
              "m->settings->wave_user_params.amplitude && "
              "m->settings->wave_user_params.amplitude <= "
              "m->settings->changing_amplitude.value_max");
    expect_in(s.changing_length, s.wave_dst_params.length,
              "m->settings->changing_length.value_min <= m->settings->wave_dst_params.length && "
              "m->settings->wave_dst_params.length <= m->settings->changing_length.value_max");
    expect_in(s.changing_length, s.wave_user_params.length,
              "m->settings->changing_length.value_min <= m->settings->wave_user_params.length && "
              "m->settings->wave_user_params.length <= m->settings->changing_length.value_max");
    // Copies only the parameters; the assignment leaves each wave's phase as it was.
    m->wave_dst = s.wave_dst_params;
    m->wave_user = s.wave_user_params;
    m->target_length = m->wave_dst.length;
    m->target_amplitude = m->wave_dst.amplitude;
    // With an interval of 3 to 6 and 10 seconds elapsed, the first new target comes between 13 and
    // 16.
    m->next_change_time = elapsed_time() + os::random_range(s.wave_dst_change_time_interval.x,
                                                            s.wave_dst_change_time_interval.y);
    m->transmitter.create(m->settings);
}

void Radio::reset() {
    // From here on updates, drawing and steps do nothing until create_game supplies settings
    // again.
    m->settings.reset();
    m->background_1_alpha = 0;
    m->transmitter.reset();
}

bool Radio::is_complete() const {
    return m->stage == complete;
}

std::string Radio::tutor_lesson_path(const std::string& name) const {
    // The lesson follows the stage; the path is empty while the waves lock and after completion,
    // when the player has nothing to do.
    switch (m->stage) {
    case matching_wave:
        return MiniGameBase::tutor_lesson_path(name);
    case transmitting:
        return "menu/tutor/TutorLesson_RadioTransmitting";
    default:
        return std::string();
    }
}

std::int32_t Radio::state() const {
    return m->stage;
}

void Radio::set_state(std::int32_t state) {
    // Sets the stage alone: the milestone, the sound and the restart of matched_progress belong to
    // the transition in on_update.
    m->stage = state;
}

// The member pointers pick the value and its range, so the four buttons share one rule.
void Radio::step_wave_user(float RadioWaveParams::*value,
                           RadioValueChanging RadioSettings::*changing, bool up) {
    if (!m->settings)
        return;
    const RadioValueChanging& c = (*m->settings).*changing;
    float& v = m->wave_user.*value;
    // A step past the limit is dropped, not clamped: at 95 with step 10 and maximum 100 the value
    // stays 95. Values therefore stay whole steps away from the starting one.
    if (up ? v + c.step_abs <= c.value_max : v - c.step_abs >= c.value_min)
        v += up ? c.step_abs : -c.step_abs;
    m->settings->report_player_action();
}

void Radio::inc_wave_user_length() {
    step_wave_user(&RadioWaveParams::length, &RadioSettings::changing_length, true);
}

void Radio::dec_wave_user_length() {
    step_wave_user(&RadioWaveParams::length, &RadioSettings::changing_length, false);
}

void Radio::inc_wave_user_amplitude() {
    step_wave_user(&RadioWaveParams::amplitude, &RadioSettings::changing_amplitude, true);
}

void Radio::dec_wave_user_amplitude() {
    step_wave_user(&RadioWaveParams::amplitude, &RadioSettings::changing_amplitude, false);
}

void Radio::submit_wave_user() {
    // on_update calls this on every update of the locking stage, so it must do nothing until both
    // effects are finished.
    if (m->stage == wave_matched && m->matched_progress >= 1 && m->background_1_alpha >= 255)
        m->stage = transmitting;
}

void Radio::transmitter_switch_on() {
    if (m->stage == transmitting)
        m->transmitter.key_down();
}

void Radio::transmitter_switch_off() {
    if (m->stage != transmitting)
        return;
    // The release has to be processed before is_sent is read, since it can be the one that
    // finishes the message.
    m->transmitter.key_up();
    if (m->transmitter.is_sent())
        m->stage = complete;
}

float Radio::background_1_alpha() const {
    return m->background_1_alpha;
}

const RadioSettings* Radio::settings() const {
    return m->settings.get();
}
const RadioWave& Radio::wave_dst() const {
    return m->wave_dst;
}
const RadioWave& Radio::wave_user() const {
    return m->wave_user;
}
float Radio::target_length() const {
    return m->target_length;
}
float Radio::target_amplitude() const {
    return m->target_amplitude;
}
float Radio::next_change_time() const {
    return m->next_change_time;
}
float Radio::matched_progress() const {
    return m->matched_progress;
}
float Radio::spring_offset() const {
    return m->spring_offset;
}
float Radio::spring_velocity() const {
    return m->spring_velocity;
}
const RadioTransmitter& Radio::transmitter() const {
    return m->transmitter;
}

// A new target more than a step away from the player's wave in both values.
void Radio::choose_target() {
    const RadioSettings& s = *m->settings;
    const RadioValueChanging& l = s.changing_length;
    const RadioValueChanging& a = s.changing_amplitude;
    // Both values must pass in the same draw. With step 10 and the player at 60, a length passes
    // below 50 or above 70. That is beyond the matching tolerance of about half a step, so such a
    // target cannot match at once.
    for (int n = 0; n < target_tries; ++n) {
        m->target_length = os::random_range(l.value_min, l.value_max);
        m->target_amplitude = os::random_range(a.value_min, a.value_max);
        if (std::fabs(m->target_length - m->wave_user.length) > l.step_abs &&
            std::fabs(m->target_amplitude - m->wave_user.amplitude) > a.step_abs)
            break;
    }
    m->next_change_time = elapsed_time() + os::random_range(s.wave_dst_change_time_interval.x,
                                                            s.wave_dst_change_time_interval.y);
}

void Radio::on_update(float dt) {
    ProfileScope profile("Radio::on_update()");
    if (!m->settings)
        return;
    const RadioSettings& s = *m->settings;
    RadioWave& dst = m->wave_dst;
    RadioWave& user = m->wave_user;
    if (m->stage == matching_wave) {
        // A new target is picked before the comparison below, so this update already judges the
        // player against it.
        if (elapsed_time() >= m->next_change_time)
            choose_target();
        dst.length =
            approach(dst.length, m->target_length, dt * s.changing_length.wave_dst_changing_speed);
        dst.amplitude = approach(dst.amplitude, m->target_amplitude,
                                 dt * s.changing_amplitude.wave_dst_changing_speed);
        // The player is compared with where the target is heading.
        const bool matched =
            config_radio_match_wave.value() ||
            (std::fabs(m->target_length - user.length) < 0.51f * s.changing_length.step_abs &&
             std::fabs(m->target_amplitude - user.amplitude) <
                 0.51f * s.changing_amplitude.step_abs);
        // The tolerance is just over half a step: with step 10 a difference of 5 passes and 5.1
        // does not. A target midway between two reachable values can thus be matched from either.
        if (matched) {
            // Leaving the matching stage here makes the milestone and the sound happen once per
            // match.
            m->stage = wave_matched;
            m->matched_progress = 0;
            s.report_milestone();
            play_sound("data/Sound/Game/MiniGames/Radio/wave_matched", false);
        }
    } else if (m->stage == wave_matched) {
        // Once the speeds are equal this is not entered again, so the spring gets its initial push
        // once and then swings freely.
        if (dst.speed != user.speed) {
            user.speed = dst.speed;
            m->spring_offset = 0;
            m->spring_velocity = s.wave_vibration_speed_initial;
        }
        // An effect time of 0 or less finishes at once and avoids the division. With a time of 2,
        // a dt of 0.1 adds 0.05.
        m->matched_progress =
            s.wave_matched_effect_time > 0
                ? std::min(m->matched_progress + dt / s.wave_matched_effect_time, 1.0f)
                : 1.0f;
        if (m->matched_progress < 1) {
            const float t = m->matched_progress;
            const Sexy::Color& from = s.wave_user_params.color;
            const Sexy::Color& to = s.wave_matched_color;
            // Linear blend: from 200 to 100 at t = 0.25 gives 175.
            const auto mix = [t](int a, int b) { return int(float(a) + float(b - a) * t); };
            // Blends from the colour in the settings, because user.color already holds the
            // previous update's mix.
            user.color = Sexy::Color(mix(from.m_red, to.m_red), mix(from.m_green, to.m_green),
                                     mix(from.m_blue, to.m_blue), user.color.m_alpha);
            dst.color.m_alpha = int((1 - t) * 255);
            // A damped spring: pull towards 0, then friction, then movement with the new velocity.
            // With k 400, friction 2, dt 0.01 and velocity 100 at offset 0, the velocity becomes
            // 98 and the offset 0.98; the next pull is -3.92. Moving with the old velocity instead
            // would feed energy into the swing.
            m->spring_velocity += dt * (-s.wave_vibration_k * m->spring_offset);
            m->spring_velocity *= 1 - dt * s.wave_vibration_friction_k;
            m->spring_offset += dt * m->spring_velocity;
            user.amplitude = dst.amplitude + m->spring_offset;
        } else {
            // Sets the exact end state, dropping whatever swing is left in the spring and the
            // rounding of the blend.
            user.color = game::lib::opaque_color(s.wave_matched_color);
            user.amplitude = dst.amplitude;
            dst.color.m_alpha = 0;
            // The fade starts only after the effect: with an appearing time of 2, a dt of 0.1 adds
            // 12.75. The cap at 255 is what submit_wave_user waits for.
            m->background_1_alpha =
                s.background_1_appearing_time > 0
                    ? std::min(m->background_1_alpha + dt * 255 / s.background_1_appearing_time,
                               255.0f)
                    : 255.0f;
        }
        submit_wave_user();
    } else if (m->stage == transmitting || m->stage == complete) {
        // Also updated after completion, so that the transmitter's timed effects can go on.
        m->transmitter.update(dt);
    }
    // Both waves keep running in every stage.
    dst.advance(dt);
    user.advance(dt);
}

wchar_t Radio::hinted_character() const {
    if (!m->settings)
        return 0;
    const RadioSettings& s = *m->settings;
    const RadioTransmitter& t = m->transmitter;
    const int i = t.message_char_index();
    // The hint appears from the third wrong symbol on. A negative index is ruled out before the
    // cast, which would turn it into a huge number.
    if (t.wrong_count() <= 2 || i < 0 || std::size_t(i) >= s.message.size())
        return 0;
    const wchar_t c = s.message[std::size_t(i)];
    // The alphabet is keyed by lower-case characters, so the message's character is folded before
    // the lookup.
    const auto it = s.alphabet.find(wchar_t(std::towlower(std::wint_t(c))));
    if (it == s.alphabet.end()) {
        game::lib::soft_check("it != settings().alphabet.end()");
        return 0;
    }
    if (it->second.primary)
        return c;
    // An alternative character has no line of its own in the drawn list, so the hint goes to the
    // primary entry with the same code.
    for (const auto& [key, entry] : s.alphabet)
        if (entry.primary && entry.code == it->second.code)
            return entry.character;
    game::lib::soft_check("char_selected");
    return 0;
}

void Radio::draw_alphabet(Sexy::Graphics& g) const {
    const RadioSettings& s = *m->settings;
    const wchar_t selected = hinted_character();
    Sexy::Font* font = radio_font(s.alphabet_font_id);
    Sexy::Graphics text(g);
    text.SetFont(font);
    math::Point2<int> at = s.alphabet_pos;
    // Counts drawn entries only, from 1; skipped alternatives take no place in a column.
    int i = 1;
    for (const auto& [key, entry] : s.alphabet) {
        if (!entry.primary)
            continue;
        const std::wstring line = std::wstring(1, entry.character) + L' ' +
                                  std::wstring(entry.code.begin(), entry.code.end());
        text.SetColor(selected != 0 && selected == entry.character ? s.alphabet_curr_char_color
                                                                   : s.alphabet_color);
        if (font)
            text.DrawString(line, at.x, at.y);
        at.y += s.alphabet_elements_interval.y;
        // With 10 per column, the tenth entry moves the position one column over and back to the
        // top. The test for a positive count comes first because a remainder by 0 is undefined.
        if (s.alphabet_elements_num_in_col > 0 && i % s.alphabet_elements_num_in_col == 0) {
            at.x += s.alphabet_elements_interval.x;
            at.y = s.alphabet_pos.y;
        }
        ++i;
    }
}

void Radio::draw(Sexy::Graphics& g) {
    if (!m->settings)
        return;
    const RadioSettings& s = *m->settings;
    if (const auto background = cache().load_image(s.graphics_dir + "/background"))
        g.DrawImage(background.get(), 0, 0);
    // Drawn before the display image, which lies over both waves.
    m->wave_dst.draw(g);
    m->wave_user.draw(g);
    // The display is drawn once, at the player's box, so it fits both waves only if their corners
    // coincide.
    if (!same_corner(s.wave_user_params.out_box, s.wave_dst_params.out_box))
        game::lib::soft_check("settings().wave_user_params.out_box.position() == "
                              "settings().wave_dst_params.out_box.position()");
    if (const auto display = cache().load_image(s.graphics_dir + "/display"))
        g.DrawImage(display.get(), m->wave_user.out_box.left, m->wave_user.out_box.top);
    else
        game::lib::soft_check("image");
    if (m->stage == matching_wave)
        return;
    const RadioTextParams& indicator = s.transmitting_indicator;
    if (Sexy::Font* font = radio_font(indicator.font_id)) {
        Sexy::Graphics text(g);
        text.SetFont(font);
        text.SetColor(indicator.color);
        text.DrawString(indicator.text, indicator.position.x, indicator.position.y);
    }
    const auto background_1 = cache().load_image(s.graphics_dir + "/background_1");
    if (m->stage == wave_matched) {
        if (background_1) {
            // White with a varying alpha fades the image in without changing its colours, and the
            // separate object keeps the tint off later drawing.
            Sexy::Graphics tinted(g);
            tinted.SetColorizeImages(true);
            tinted.SetColor(Sexy::Color(255, 255, 255, int(m->background_1_alpha)));
            tinted.DrawImage(background_1.get(), s.background_1_pos.x, s.background_1_pos.y);
        }
        // The alphabet and the transmitter are shown only once keying has begun.
        return;
    }
    if (background_1)
        g.DrawImage(background_1.get(), s.background_1_pos.x, s.background_1_pos.y);
    draw_alphabet(g);
    m->transmitter.draw(g);
}

} // namespace tarvo::radio
