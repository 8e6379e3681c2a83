#pragma once
// The radio mini-game (type 9, "radio"). The player first tunes the radio: a target wave drifts
// on its own and the player steps the length and amplitude of a second wave with the panel's
// four buttons until both are close enough. The waves then lock together, a second background
// fades in, and the game becomes a telegraph: the message is keyed character by character in
// dots and dashes with the panel's switch. The game is complete once the whole message is sent.
#include "Gui/minigame/MiniGameBase.h"
#include "base/util/Math.h"
#include "platform/sexy/graphics/Color.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Sexy {
class Font;
class Graphics;
} // namespace Sexy

namespace tarvo::popcap {
class XmlValues;
} // namespace tarvo::popcap

namespace tarvo::radio {

struct RadioWaveParams {
    // Pixels per period.
    float length = 0;
    // Pixels from trough to crest.
    float amplitude = 0;
    math::RectI out_box;
    Sexy::Color color{0, 0, 0, 255};
    // Pixels per second along the box.
    float speed = 0;
};

struct RadioValueChanging {
    float value_min = 0;
    float value_max = 0;
    // One press of the player's buttons.
    float step_abs = 0;
    // Per second: how fast the target wave drifts to a new target.
    float wave_dst_changing_speed = 0;
};

struct RadioTextParams {
    std::wstring text;
    math::Point2<int> position;
    std::string font_id;
    Sexy::Color color{0, 0, 0, 255};
};

struct RadioAlphabetEntry {
    // The character shown for the entry.
    wchar_t character = 0;
    // '.' and '-'.
    std::string code;
    // False for the alternative character of an item.
    bool primary = true;

    bool operator==(const RadioAlphabetEntry& o) const {
        return character == o.character && code == o.code && primary == o.primary;
    }
};

// By lower-case character.
using RadioAlphabet = std::map<wchar_t, RadioAlphabetEntry>;

// Items without separators: a character, optionally its alternative, then its code of '.' and
// '-'. A later item under the same lower-case character replaces the earlier one.
RadioAlphabet parse_radio_alphabet(const std::wstring& text);

// "a;b" as two floats, "r;g;b" as an opaque colour, "x;y" as two integers.
math::Vector2<float> radio_float_pair(const std::string& text);
math::Point2<int> radio_point(const std::string& text);

class RadioSettings : public game::lib::MiniGameSettingsBase {
public:
    // Missing values are logged and take their defaults; a wave length of 0 and
    // "/alphabet/@elements_num_in_col" below 1 are refused with an error naming the key.
    void load(const popcap::XmlValues& values, const std::string& path) override;

    std::string graphics_dir;
    RadioWaveParams wave_dst_params;
    RadioWaveParams wave_user_params;
    RadioValueChanging changing_length;
    RadioValueChanging changing_amplitude;
    math::Vector2<float> wave_dst_change_time_interval;
    float wave_matched_effect_time = 0;
    Sexy::Color wave_matched_color{0, 0, 0, 255};
    float wave_vibration_speed_initial = 0;
    float wave_vibration_k = 0;
    float wave_vibration_friction_k = 0;
    math::Point2<int> background_1_pos;
    float background_1_appearing_time = 0;
    float click_short_time = 0;

    RadioAlphabet alphabet;
    std::string alphabet_font_id;
    Sexy::Color alphabet_color{0, 0, 0, 255};
    Sexy::Color alphabet_curr_char_color{0, 0, 0, 255};
    math::Point2<int> alphabet_pos;
    // x: column step, y: row step.
    math::Point2<int> alphabet_elements_interval;
    int alphabet_elements_num_in_col = 0;

    std::wstring message;
    std::string message_font_id;
    Sexy::Color message_color{0, 0, 0, 255};
    Sexy::Color message_curr_char_color{0, 0, 0, 255};
    math::RectI message_box;

    math::Point2<int> message_sent_pos;
    std::string message_sent_font_id;
    Sexy::Color message_sent_color{0, 0, 0, 255};
    Sexy::Color message_sent_complete_color{0, 0, 0, 255};
    // (time, value): the blend from the sent colour to the complete colour.
    std::vector<std::pair<float, float>> message_sent_complete_color_animation;

    std::string dots_and_dashes_curr_font_id;
    Sexy::Color dots_and_dashes_curr_color{0, 0, 0, 255};
    math::Point2<int> dots_and_dashes_curr_pos;

    RadioTextParams transmitting_indicator;
    RadioTextParams dot_and_dash_inputed;
    Sexy::Color dot_and_dash_inputed_wrong_color{0, 0, 0, 255};
    float dot_and_dash_inputed_appearing_time = 1;
    float dot_and_dash_inputed_show_time = 1;
    float dot_and_dash_inputed_disappearing_time = 1;
    RadioTextParams char_inputed;
    float char_inputed_appearing_time = 1;
    float char_inputed_show_time = 1;
    RadioTextParams message_wrong_input;
};

class Radio;

// The telegraph of the second half: the switch held short is a dot, long a dash; each
// character of the message is keyed with its alphabet code, a wrong symbol restarts it, a
// complete one shows large and then joins the sent message.
class RadioTransmitter {
public:
    enum SentState { sending = 0, sent = 1 };

    explicit RadioTransmitter(Radio& game);

    void create(const boost::shared_ptr<RadioSettings>& settings);
    void reset();
    void key_down();
    void key_up();
    bool is_sent() const { return sent_state == sent; }
    void update(float dt);
    void draw(Sexy::Graphics& g);
    void stop_switch_sound();
    // Empty for a character the alphabet lacks.
    std::string code_of(wchar_t c) const;

    int message_char_index() const { return m_message_char_index; }
    int right_count() const { return m_right_count; }
    int wrong_count() const { return m_wrong_count; }
    const std::wstring& message_sent() const { return m_message_sent; }
    const std::string& keyed() const { return m_keyed; }
    char last_symbol() const { return m_last_symbol; }
    bool last_symbol_right() const { return m_last_symbol_right; }
    const std::wstring& char_shown() const { return m_char_shown; }
    float char_alpha() const { return m_char_alpha; }
    float animation_time() const { return m_animation_time; }
    float animation_duration() const { return m_animation_duration; }
    float wrong_input_alpha() const { return m_wrong_input_alpha; }
    bool switch_sounding() const;

private:
    void advance();
    float animation_value(float t) const;

    Radio& m_game;
    boost::shared_ptr<RadioSettings> m_settings;
    int sent_state = sending;
    float m_transmitter_time = 0;
    float m_press_time = 0;
    std::uint32_t m_switch_sound;
    int m_message_char_index = 0;
    int m_right_count = 0;
    int m_wrong_count = 0;
    std::wstring m_message_sent;
    float m_sent_tail_shown = 255;
    std::map<float, float> m_animation_keys;
    float m_animation_time = 0;
    float m_animation_duration = 0;
    std::string m_keyed;
    float m_wrong_input_alpha = 0;
    char m_last_symbol = 0;
    float m_last_symbol_time = 0;
    float m_last_symbol_alpha = 0;
    bool m_last_symbol_right = false;
    float m_keyed_alpha = 255;
    float m_newest_keyed_alpha = 255;
    std::wstring m_char_shown;
    float m_char_alpha = 0;
    float m_char_full_time = 0;
};

struct RadioWave : RadioWaveParams {
    // Radians in [0, 2π).
    float phase = 0;

    RadioWave& operator=(const RadioWaveParams& params) {
        RadioWaveParams::operator=(params);
        return *this;
    }
    void advance(float dt);
    // The out box's outline in the graphics' colour, then the curve in the wave's colour.
    void draw(Sexy::Graphics& g) const;
};

class Radio : public game::lib::MiniGameWith<RadioSettings> {
public:
    // The stage as the panel and the tutor read it.
    enum State : std::int32_t {
        matching_wave = 0,
        wave_matched = 1,
        transmitting = 2,
        complete = 3,
        tuning = matching_wave,
        locking = wave_matched,
        done = complete
    };

    Radio();
    ~Radio() override;

    void create_game(const boost::shared_ptr<RadioSettings>& settings,
                     const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& data) override;
    void draw(Sexy::Graphics& g) override;
    bool is_complete() const override;
    std::string tutor_lesson_path(const std::string& name) const override;

    std::int32_t state() const;
    std::int32_t stage() const { return state(); }
    void set_state(std::int32_t state);

    // The panel's operations: a step that would leave the value's range is refused; the tutor
    // is postponed either way.
    void inc_wave_user_length();
    void dec_wave_user_length();
    void inc_wave_user_amplitude();
    void dec_wave_user_amplitude();
    // To keying once the matched effect and the second background are complete.
    void submit_wave_user();
    // Only while transmitting; the release that sends the last character completes the game.
    void transmitter_switch_on();
    void transmitter_switch_off();
    float background_1_alpha() const;

    // Null before create.
    const RadioSettings* settings() const;
    const RadioWave& wave_dst() const;
    const RadioWave& wave_user() const;
    float target_length() const;
    float target_amplitude() const;
    float next_change_time() const;
    float matched_progress() const;
    float spring_offset() const;
    float spring_velocity() const;
    const RadioTransmitter& transmitter() const;
    // The entry drawn in the hint colour, 0 for none.
    wchar_t hinted_character() const;

protected:
    void reset() override;
    void on_update(float dt) override;
    void on_select_press() override {}
    void on_select_release() override {}
    void on_context_press() override {}
    void on_context_release() override {}

private:
    friend class RadioTransmitter;
    void step_wave_user(float RadioWaveParams::*value, RadioValueChanging RadioSettings::*changing,
                        bool up);
    void draw_alphabet(Sexy::Graphics& g) const;
    void choose_target();

    struct Impl;
    std::unique_ptr<Impl> m;
};

// The font of a skin id; null without a skin (an unknown id raises the skin's error).
Sexy::Font* radio_font(const std::string& id);

// Fills the mini-game table's row of type 9: the game, its settings and the panel of its
// controls on the screen's root.
void install_row();

} // namespace tarvo::radio
