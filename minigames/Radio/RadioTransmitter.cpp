/*
 * Turns presses of the switch into dots and dashes, checks them against the codes of the message
 * and draws the progress. key_down notes the time, key_up judges the symbol by how long the switch
 * was held, and advance moves past each character whose code is complete. update runs the clock
 * and the fades that draw reads, so these must be kept in step. Alphas run from 0 to 255, and
 * several of them also serve as state. The settings come from create; without them, symbols are
 * not judged and nothing is drawn.
 */
#include "minigames/Radio/Radio.h"

#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "support/ValueParsers.h"

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <limits>

namespace tarvo::radio {

namespace {

using popcap::config_debug_out;

const char* const switch_sound_path = "data/Sound/Game/MiniGames/Radio/transmitter_switch";
const char* const char_add_sound_path = "data/Sound/Game/MiniGames/Radio/message_char_add";

Sexy::Color with_alpha(Sexy::Color c, float alpha) {
    c.m_alpha = int(alpha);
    return c;
}

// Mixes all four channels, alpha included: k of 0 gives a, 1 gives b, and 100 to 200 at 0.25 gives
// 125.
Sexy::Color blend(const Sexy::Color& a, const Sexy::Color& b, float k) {
    if (!(0 <= k && k <= 1))
        game::lib::soft_check("0 <= k && k <= 1");
    const auto mix = [k](int x, int y) { return int(float(x) + k * float(y - x)); };
    return Sexy::Color(mix(a.m_red, b.m_red), mix(a.m_green, b.m_green), mix(a.m_blue, b.m_blue),
                       mix(a.m_alpha, b.m_alpha));
}

std::wstring wide_code(const std::string& code) {
    return std::wstring(code.begin(), code.end());
}

int width_of(Sexy::Font* font, const std::wstring& text) {
    // A missing font counts as width 0, matching draw_text, which then draws nothing.
    return font && !text.empty() ? font->StringWidth(text) : 0;
}

void draw_text(Sexy::Graphics& g, Sexy::Font* font, const std::wstring& text, int x, int y,
               const Sexy::Color& color) {
    if (!font || text.empty())
        return;
    // The font and colour are set on a copy, so they do not carry over to the caller's later
    // drawing.
    Sexy::Graphics copy(g);
    copy.SetFont(font);
    copy.SetColor(color);
    copy.DrawString(text, x, y);
}

void draw_centred(Sexy::Graphics& g, Sexy::Font* font, const std::wstring& text,
                  const math::Point2<int>& at, const Sexy::Color& color) {
    // Centres along x only; y is passed on unchanged.
    draw_text(g, font, text, at.x - width_of(font, text) / 2, at.y, color);
}

} // namespace

// The sound handle needs its "no sound" value before reset runs, since reset ends by stopping
// whatever the handle names.
RadioTransmitter::RadioTransmitter(Radio& game) : m_game(game), m_switch_sound(Radio::no_sound()) {
    reset();
}

void RadioTransmitter::create(const boost::shared_ptr<RadioSettings>& settings) {
    m_settings = settings;
    if (!m_settings) {
        game::lib::soft_check("settings");
        return;
    }
    // Old keys and duration go first, so a second create does not mix two animations.
    m_animation_keys.clear();
    m_animation_duration = 0;
    for (const auto& [time, value] : m_settings->message_sent_complete_color_animation)
        m_animation_keys.emplace(time, value);
    if (m_settings->message_sent_complete_color_animation.empty()) {
        game::lib::soft_check("!settings->message_sent_complete_color_animation.keys.empty()");
        return;
    }
    // The last listed key sets the length of the loop, so the keys are expected in rising order of
    // time.
    m_animation_duration = m_settings->message_sent_complete_color_animation.back().first;
}

void RadioTransmitter::reset() {
    sent_state = sending;
    m_transmitter_time = 0;
    m_message_char_index = m_right_count = m_wrong_count = 0;
    m_message_sent.clear();
    m_keyed.clear();
    // 255 means that no character is held back from the sent line; advance sets 0 while the newest
    // one shows large.
    m_sent_tail_shown = 255;
    // 0 stands for no symbol on show.
    m_last_symbol = 0;
    m_newest_keyed_alpha = 255;
    m_keyed_alpha = 255;
    m_wrong_input_alpha = 0;
    m_char_shown.clear();
    m_animation_time = 0;
    stop_switch_sound();
}

bool RadioTransmitter::switch_sounding() const {
    return m_switch_sound != Radio::no_sound();
}

void RadioTransmitter::stop_switch_sound() {
    if (m_switch_sound == Radio::no_sound())
        return;
    m_game.stop_sound(m_switch_sound);
    // Forgetting the handle makes a second stop harmless and lets switch_sounding report the
    // truth.
    m_switch_sound = Radio::no_sound();
}

// An unknown character and one with an empty code give the same result, an empty string, which
// advance treats as nothing to key. The lookup is in lower case because the alphabet's keys are.
std::string RadioTransmitter::code_of(wchar_t c) const {
    if (!m_settings)
        return {};
    const auto it = m_settings->alphabet.find(wchar_t(std::towlower(std::wint_t(c))));
    return it == m_settings->alphabet.end() ? std::string() : it->second.code;
}

void RadioTransmitter::key_down() {
    if (is_sent())
        return;
    if (m_char_shown.empty()) {
        // A wrong symbol still on show takes the keyed line with it.
        if (m_last_symbol != 0 && !m_last_symbol_right && m_last_symbol_alpha > 0)
            m_keyed.clear();
    } else {
        // A character on show means the keyed line spelt that finished character, so the new one
        // starts with an empty line.
        m_keyed.clear();
    }
    m_last_symbol = 0;
    // update leaves this at 0 once a finished character has faded in; without the reset the next
    // symbols would be keyed invisibly.
    m_keyed_alpha = 255;
    m_newest_keyed_alpha = 255;
    m_sent_tail_shown = 255;
    m_wrong_input_alpha = 0;
    m_char_shown.clear();
    // The clock moves only in update, so a press and release between two updates last 0 and, with
    // a limit of 0 or more, key a dot.
    m_press_time = m_transmitter_time;
    // The old sound must stop before its handle is overwritten, or nothing could stop it later.
    stop_switch_sound();
    m_switch_sound = m_game.play_sound(switch_sound_path, true);
}

void RadioTransmitter::key_up() {
    // Passes any codeless characters first. Afterwards the message is either sent or the index
    // stands on a character with symbols still to key, which keeps the lookup below in range.
    advance();
    if (!is_sent() && m_settings) {
        const float held = m_transmitter_time - m_press_time;
        // The limit itself still counts as short: with 0.2, a hold of 0.2 is a dot and one of 0.25
        // a dash.
        const char symbol = m_settings->click_short_time >= held ? '.' : '-';
        const std::string code = code_of(m_settings->message[std::size_t(m_message_char_index)]);
        // m_right_count is also the position of the expected symbol: with ".-" and one right so
        // far, only a dash is right.
        const bool right =
            std::size_t(m_right_count) < code.size() && code[std::size_t(m_right_count)] == symbol;
        m_keyed += symbol;
        if (right) {
            ++m_right_count;
        } else {
            m_wrong_input_alpha = 0;
            // A mistake starts the current character again from its first symbol; the characters
            // already sent stay.
            m_right_count = 0;
            ++m_wrong_count;
        }
        m_last_symbol = symbol;
        m_last_symbol_time = m_transmitter_time;
        // The new symbol starts invisible, and update fades it in from the time just stored.
        m_last_symbol_alpha = 0;
        m_newest_keyed_alpha = 0;
        m_last_symbol_right = right;
        // The symbol may have completed the code, so the character is passed now, not at the next
        // release.
        advance();
    }
    stop_switch_sound();
}

// Characters without a code go by themselves, before the released symbol is judged.
void RadioTransmitter::advance() {
    if (!m_settings)
        return;
    const std::wstring& message = m_settings->message;
    // One call can pass several characters: completing the a of "a b" also passes the space if the
    // alphabet has no code for it.
    while (std::size_t(m_message_char_index) < message.size()) {
        const wchar_t c = message[std::size_t(m_message_char_index)];
        if (std::size_t(m_right_count) < code_of(c).size())
            return;
        m_char_shown = std::wstring(1, c);
        m_char_alpha = 0;
        // Infinity marks a character that has not reached full alpha yet; update puts the real
        // time here.
        m_char_full_time = std::numeric_limits<float>::infinity();
        m_message_sent += c;
        m_sent_tail_shown = 0;
        ++m_message_char_index;
        m_wrong_count = 0;
        // Must go back to 0 before the next turn of the loop, or the next character would count as
        // partly keyed.
        m_right_count = 0;
        m_game.play_sound(char_add_sound_path, false);
    }
    // Reached only past the last character, so an empty message is sent at the first call.
    sent_state = sent;
}

void RadioTransmitter::update(float dt) {
    m_transmitter_time += dt;
    if (!m_settings)
        return;
    const RadioSettings& s = *m_settings;
    const float a_time = s.dot_and_dash_inputed_appearing_time;
    const float s_time = s.dot_and_dash_inputed_show_time;
    const float d_time = s.dot_and_dash_inputed_disappearing_time;
    const float t0 = m_last_symbol_time;
    // The symbol fades in, stays and fades out. With times 0.5, 1 and 0.5 and a release at 10, it
    // is full from 10.5 to 11.5 and gone at 12; at 11.75 its alpha is 127.5.
    if (m_last_symbol != 0) {
        if (m_transmitter_time < t0 + a_time) {
            const float a =
                a_time <= 0 ? 255 : std::min((m_transmitter_time - t0) / a_time * 255, 255.0f);
            m_last_symbol_alpha = m_newest_keyed_alpha = a;
            if (!m_last_symbol_right)
                m_wrong_input_alpha = a;
        } else if (m_transmitter_time < t0 + a_time + s_time) {
            m_last_symbol_alpha = m_newest_keyed_alpha = 255;
            if (!m_last_symbol_right)
                m_wrong_input_alpha = 255;
        } else {
            // A time of 0 or less gives 0 at once and avoids the division; the lower bound makes
            // the tests for exactly 0 below work.
            const float a =
                d_time <= 0
                    ? 0
                    : std::max((1 - (m_transmitter_time - (t0 + a_time + s_time)) / d_time) * 255,
                               0.0f);
            // For a right symbol only the large picture fades; its place in the keyed line keeps
            // its alpha.
            m_last_symbol_alpha = a;
            if (!m_last_symbol_right) {
                // A wrong symbol fades out the whole keyed line.
                m_wrong_input_alpha = m_keyed_alpha = m_newest_keyed_alpha = a;
                if (m_keyed_alpha == 0)
                    m_keyed.clear();
            }
            if (m_last_symbol_alpha == 0)
                m_last_symbol = 0;
        }
    }
    // The completed character waits until its last symbol has fully appeared.
    if (!m_char_shown.empty() && m_newest_keyed_alpha == 255) {
        // With an appearing time of 0.5 and a frame of 0.1, this adds 51 a frame.
        if (m_char_alpha < 255)
            m_char_alpha += s.char_inputed_appearing_time > 0
                                ? dt * 255 / s.char_inputed_appearing_time
                                : 255.0f;
        if (m_char_alpha >= 255) {
            m_char_alpha = 255;
            // Taken once. If it were renewed each frame, the show time would never run out.
            if (m_char_full_time == std::numeric_limits<float>::infinity())
                m_char_full_time = m_transmitter_time;
        }
        if (m_char_alpha == 255 &&
            m_transmitter_time > m_char_full_time + s.char_inputed_show_time) {
            m_char_shown.clear();
            m_keyed.clear();
            m_sent_tail_shown = 255;
        }
        // The keyed line gives way as the character appears: at 100 for the character, the line
        // has 155.
        m_keyed_alpha = 255 - m_char_alpha;
    }
    if (is_sent() && m_animation_duration > 0) {
        m_animation_time += dt;
        // Keeps the remainder, so the loop does not jerk: a time of 4.5 with a duration of 2
        // becomes 0.5. A duration of 0 would never end here, hence the test above.
        while (m_animation_duration <= m_animation_time)
            m_animation_time -= m_animation_duration;
    }
}

float RadioTransmitter::animation_value(float t) const {
    if (m_animation_keys.empty())
        return 0;
    // Finds the first key later than t. Since the one before is not later than t, the two times
    // differ and the division below is sound. Outside the keys the nearest value holds; keys 0 at
    // time 0 and 1 at time 2 give 0.25 at 0.5.
    const auto after = m_animation_keys.upper_bound(t);
    if (after == m_animation_keys.begin())
        return after->second;
    const auto before = std::prev(after);
    if (after == m_animation_keys.end())
        return before->second;
    return before->second +
           (after->second - before->second) * (t - before->first) / (after->first - before->first);
}

void RadioTransmitter::draw(Sexy::Graphics& g) {
    if (!m_settings)
        return;
    const RadioSettings& s = *m_settings;

    // The message: the done part and the rest in the message colour, the current character in
    // its own colour where it stands in the whole line.
    Sexy::Font* font = radio_font(s.message_font_id);
    const std::wstring& message = s.message;
    const std::size_t n = message.size();
    const std::size_t i = std::size_t(std::max(m_message_char_index, 0));
    const std::size_t done_n = std::min(i, n);
    const std::wstring done = message.substr(0, done_n);
    const std::wstring current = i < n ? message.substr(i, 1) : std::wstring();
    const std::wstring rest = message.substr(std::min(i + 1, n));
    const math::Point2<int> centre = s.message_box.center();
    const int start_x = centre.x - width_of(font, message) / 2;
    // Measured as the line up to and including the character, less the character's own width: 22
    // for "ab" and 10 for "b" put b 12 from the start. rest_x is found the same way from the first
    // character of the rest.
    const int current_x =
        start_x + width_of(font, message.substr(0, std::min(i + 1, n))) - width_of(font, current);
    const std::wstring next = i + 1 < n ? message.substr(i + 1, 1) : std::wstring();
    const int rest_x =
        start_x + width_of(font, message.substr(0, std::min(i + 2, n))) - width_of(font, next);
    draw_text(g, font, done, start_x, centre.y, s.message_color);
    draw_text(g, font, rest, rest_x, centre.y, s.message_color);
    draw_text(g, font, current, current_x, centre.y, s.message_curr_char_color);
    if (config_debug_out.value())
        draw_text(g, font, message, start_x, centre.y + 20, s.message_color);

    // The sent message, without its last character while that one shows large.
    if (m_message_sent.size() != std::size_t(m_message_char_index))
        game::lib::soft_check("message_sent.size() == message_char_index");
    // A copy, since the last character may be taken off for drawing while m_message_sent must keep
    // it.
    std::wstring text = m_message_sent;
    const bool tail_left_out = m_sent_tail_shown != 255;
    if (tail_left_out) {
        if (text.empty())
            game::lib::soft_check("!text.empty()");
        else
            text.pop_back();
    }
    // The animated colour waits until the last character has joined the line.
    const Sexy::Color sent_colour = is_sent() && !tail_left_out
                                        ? blend(s.message_sent_color, s.message_sent_complete_color,
                                                animation_value(m_animation_time))
                                        : s.message_sent_color;
    draw_text(g, radio_font(s.message_sent_font_id), text, s.message_sent_pos.x,
              s.message_sent_pos.y, sent_colour);

    // The keyed line, its newest symbol apart while it appears or when it was wrong.
    Sexy::Font* keyed_font = radio_font(s.dots_and_dashes_curr_font_id);
    std::wstring keyed = wide_code(m_keyed);
    const Sexy::Color c1 = with_alpha(s.dots_and_dashes_curr_color, m_keyed_alpha);
    // Measured before the newest symbol is split off, so the rest of the line does not shift when
    // that symbol is drawn apart.
    const int keyed_x = s.dots_and_dashes_curr_pos.x - width_of(keyed_font, keyed) / 2;
    if (!(m_newest_keyed_alpha == 255 && m_last_symbol_right) && !keyed.empty()) {
        const std::wstring last(1, keyed.back());
        const int last_x = keyed_x + width_of(keyed_font, keyed) - width_of(keyed_font, last);
        const Sexy::Color c = with_alpha(
            m_last_symbol_right ? c1 : s.dot_and_dash_inputed_wrong_color, m_newest_keyed_alpha);
        draw_text(g, keyed_font, last, last_x, s.dots_and_dashes_curr_pos.y, c);
        // Already drawn above in its own colour and alpha, so it must not be drawn again with the
        // line.
        keyed.pop_back();
    }
    draw_text(g, keyed_font, keyed, keyed_x, s.dots_and_dashes_curr_pos.y, c1);

    if (m_last_symbol != 0) {
        const Sexy::Color c =
            m_last_symbol_right ? s.dot_and_dash_inputed.color : s.dot_and_dash_inputed_wrong_color;
        draw_centred(g, radio_font(s.dot_and_dash_inputed.font_id),
                     std::wstring(1, wchar_t(m_last_symbol)), s.dot_and_dash_inputed.position,
                     with_alpha(c, m_last_symbol_alpha));
    }
    if (!m_char_shown.empty())
        draw_centred(g, radio_font(s.char_inputed.font_id), m_char_shown, s.char_inputed.position,
                     with_alpha(s.char_inputed.color, m_char_alpha));
    // Unlike the symbol and the character above, this text starts at its position and is not
    // centred on it.
    if (m_wrong_input_alpha > 0)
        draw_text(g, radio_font(s.message_wrong_input.font_id), s.message_wrong_input.text,
                  s.message_wrong_input.position.x, s.message_wrong_input.position.y,
                  with_alpha(s.message_wrong_input.color, m_wrong_input_alpha));
}

} // namespace tarvo::radio
