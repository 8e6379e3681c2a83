/*
 * Fills RadioSettings from the XML values below one node and from the texts of the language skin.
 * load runs the base class first, then reads each group through a local Reader that puts the
 * node's path before every key. A wave length of 0 or a column count below 1 stops the load, while
 * a missing alphabet or message text, or an empty colour animation, only raises a soft check. The
 * alphabet text is parsed into entries keyed by lower-case character, which the transmitter later
 * looks up.
 */
#include "minigames/Radio/Radio.h"

#include "animation/Keyframes.h"
#include "base/util/Text.h"
#include "base/xml/XmlValues.h"
#include "popcap/Skin.h"
#include "support/SettingsReaders.h"
#include "support/ValueParsers.h"

#include <cwctype>
#include <stdexcept>

namespace tarvo::radio {

namespace {

// These two characters alone make up a code; anything else in the alphabet text is read as a
// character to be sent.
bool is_code_symbol(wchar_t c) {
    return c == L'.' || c == L'-';
}

// Never returns, so callers may rely on the checked value afterwards without a branch of their
// own.
[[noreturn]] void refuse(const std::string& key, const std::string& text, const std::string& why) {
    game::lib::refuse_setting(key, "\"" + text + "\": " + why);
}

// Far beyond any value a radio is tuned by; every position within the coordinate limit, so
// that a box's corner never overflows.
constexpr float any_value = 1e6f;

// The reader of the settings' keys below the game's node.
struct Reader {
    const game::lib::SettingsReader read;
    // A reference, not a copy: a Reader must not outlive the path it was built with. In load both
    // end with the call.
    const std::string& path;

    // The key is joined to the path as it stands, so it has to bring its own leading slash.
    std::string text(const std::string& key, bool required = true) const {
        return required ? read.logged_text(path + key) : read.text(path + key);
    }
    float number(const std::string& key, float fallback = 0) const {
        return read.logged_number<float>(path + key, -any_value, any_value, fallback);
    }
    // The same limits as number, but read through the call that does not log, and with a fixed
    // fallback of 0.
    float plain_number(const std::string& key) const {
        return read.number<float>(path + key, -any_value, any_value, 0);
    }
    Sexy::Color color(const std::string& key, bool required = true) const {
        return game::lib::string_to_color(text(key, required));
    }
    math::Point2<int> point(const std::string& key, bool required = true) const {
        return required ? read.logged_point_i(path + key) : read.point_i(path + key);
    }
    RadioWaveParams wave(const std::string& node) const {
        RadioWaveParams w;
        w.length = plain_number(node + "/@length");
        w.amplitude = plain_number(node + "/@amplitude");
        const math::Point2<int> p = point(node + "/out_box/@position", false);
        const math::Point2<int> d = point(node + "/out_box/@dimensions", false);
        // The settings give a corner and a size, the box holds two corners: position 10, 20 with
        // dimensions 300, 100 becomes 10, 20, 310, 120.
        w.out_box = {p.x, p.y, p.x + d.x, p.y + d.y};
        w.color = color(node + "/@color", false);
        // A wave without a speed stands still.
        w.speed = plain_number(node + "/@speed");
        // The fallback of the read is 0 too, so falling back on it ends here as well.
        if (w.length == 0)
            refuse(path + node + "/@length", text(node + "/@length", false),
                   "a radio wave needs a length other than 0");
        return w;
    }
    RadioValueChanging changing(const std::string& node) const {
        RadioValueChanging c;
        c.value_min = number(node + "/@value_min");
        c.value_max = number(node + "/@value_max");
        c.step_abs = number(node + "/@step_abs");
        c.wave_dst_changing_speed = number(node + "/@wave_dst_changing_speed");
        return c;
    }
    // Leaves the text member unset; load fills it in for the displays that have a fixed text.
    RadioTextParams display(const std::string& node) const {
        RadioTextParams t;
        t.font_id = text(node + "/@font_id");
        t.color = color(node + "/@color");
        t.position = point(node + "/@position");
        return t;
    }
};

// A missing text is its key, as the language skin gives it.
std::wstring language_text(const std::string& key, const char* expect_text) {
    popcap::Skin* skin = popcap::skin();
    if (!skin)
        return widen(key);
    // A null expect_text means the text is optional, and its absence goes unreported.
    if (expect_text && !skin->text_exists(key))
        game::lib::soft_check(expect_text);
    return skin->text(key);
}

} // namespace

// Each entry is one or two characters followed by their code. "XY.-" gives x the code ".-" with X
// as the main character, and y the same code as the alternative; "Z-" gives z alone. An entry may
// have an empty code, and the transmitter passes such characters without keying. If a character
// comes twice, the later entry replaces the earlier one.
RadioAlphabet parse_radio_alphabet(const std::wstring& text) {
    RadioAlphabet alphabet;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const wchar_t c = text[i];
        const wchar_t lower = wchar_t(std::towlower(std::wint_t(c)));
        wchar_t alternative = lower;
        // A code right after the first character means there is no second one; otherwise the next
        // character is taken as the alternative.
        if (!(i + 1 < n && is_code_symbol(text[i + 1]))) {
            ++i;
            // A lone last character has no alternative.
            if (i < n)
                alternative = wchar_t(std::towlower(std::wint_t(text[i])));
        }
        std::string code;
        // The first step moves past the last character taken. After a lone last character i is
        // already n, and n + 1 still ends both loops.
        for (++i; i < n && is_code_symbol(text[i]); ++i)
            code += char(text[i]);
        alphabet[lower] = {c, code, true};
        // Skipped when both characters are the same letter in two cases, as in "Aa.-"; otherwise
        // the main entry would be overwritten by one marked false.
        if (alternative != lower)
            alphabet[alternative] = {alternative, code, false};
    }
    return alphabet;
}

math::Vector2<float> radio_float_pair(const std::string& text) {
    return game::lib::string_to_vector2f(text, false);
}

math::Point2<int> radio_point(const std::string& text) {
    return game::lib::string_to_point2i(text, false);
}

void RadioSettings::load(const popcap::XmlValues& values, const std::string& path) {
    MiniGameSettingsBase::load(values, path);
    const Reader r{game::lib::SettingsReader(values), path};
    graphics_dir = r.text("/@graphics_dir");
    wave_dst_change_time_interval = radio_float_pair(r.text("/@wave_dst_change_time_interval"));
    wave_matched_effect_time = r.number("/@wave_matched_effect_time");
    wave_matched_color = r.color("/@wave_matched_color");
    wave_vibration_speed_initial = r.number("/@wave_vibration_speed_initial");
    wave_vibration_k = r.number("/@wave_vibration_k");
    wave_vibration_friction_k = r.number("/@wave_vibration_friction_k");
    background_1_pos = r.point("/@background_1_pos");
    background_1_appearing_time = r.number("/@background_1_appearing_time");
    wave_dst_params = r.wave("/wave_dst_params");
    wave_user_params = r.wave("/wave_user_params");
    changing_length = r.changing("/changing_length");
    changing_amplitude = r.changing("/changing_amplitude");
    click_short_time = r.number("/@click_short_time");

    // The language path is the prefix for the skin's texts; fonts, colours and positions still
    // come from the game's node.
    const std::string lang = r.text("/@lang_xml_path");
    alphabet = parse_radio_alphabet(
        language_text(lang + "/alphabet", "skin().text_exist(lang_xml_path + \"/alphabet\")"));
    alphabet_font_id = r.text("/alphabet/@font_id");
    alphabet_color = r.color("/alphabet/@color");
    alphabet_curr_char_color = r.color("/alphabet/@curr_char_color");
    alphabet_pos = r.point("/alphabet/@pos");
    alphabet_elements_interval = r.point("/alphabet/@elements_interval");
    const std::string rows_key = path + "/alphabet/@elements_num_in_col";
    alphabet_elements_num_in_col = r.read.logged_number<int>(rows_key, 0, 1000, 0);
    // The read lets 0 through, which is also its fallback, so the lower limit of 1 is enforced
    // here, where the error can name the key.
    if (alphabet_elements_num_in_col < 1)
        refuse(rows_key, r.text("/alphabet/@elements_num_in_col", false),
               "the radio's alphabet needs at least one entry per column");

    message = language_text(lang + "/message", "skin().text_exist(lang_xml_path + \"/message\")");
    message_font_id = r.text("/message/@font_id");
    message_color = r.color("/message/@color");
    message_curr_char_color = r.color("/message/@curr_char_color");
    const math::Point2<int> box = r.point("/message/@position");
    const math::Point2<int> size = r.point("/message/@dimensions");
    message_box = {box.x, box.y, box.x + size.x, box.y + size.y};
    message_sent_pos = r.point("/message_sent/@pos");
    message_sent_font_id = r.text("/message_sent/@font_id");
    message_sent_color = r.color("/message_sent/@color");
    message_sent_complete_color = r.color("/message_sent/@complete_color");
    std::vector<g::Keyframe> keys;
    g::read_keyframes(values, path + "/message_sent/complete_color_animation", keys);
    // Emptied first, so that loading twice does not append a second run of keys.
    message_sent_complete_color_animation.clear();
    for (const g::Keyframe& k : keys)
        message_sent_complete_color_animation.emplace_back(k.time, k.value);
    // Not fatal: the load goes on, and with no keys the transmitter keeps the animation's duration
    // at 0.
    if (keys.empty())
        game::lib::soft_check("!message_sent_complete_color_animation.keys.empty()");

    dots_and_dashes_curr_font_id = r.text("/dots_and_dashes_curr/@font_id");
    dots_and_dashes_curr_color = r.color("/dots_and_dashes_curr/@color");
    dots_and_dashes_curr_pos = r.point("/dots_and_dashes_curr/@pos");

    const std::wstring indicator = language_text(lang + "/transmitting_indicator", nullptr);
    transmitting_indicator = r.display("/transmitting_indicator");
    // Set after the display is read, because that assignment replaces the whole struct, text
    // included.
    transmitting_indicator.text = indicator;
    dot_and_dash_inputed = r.display("/dot_and_dash_inputed");
    dot_and_dash_inputed_wrong_color = r.color("/dot_and_dash_inputed/@wrong_color");
    // The fallback for the fade and show times is 1, not 0: a time of 0 makes its phase pass at
    // once.
    dot_and_dash_inputed_appearing_time = r.number("/dot_and_dash_inputed/@appearing_time", 1);
    dot_and_dash_inputed_show_time = r.number("/dot_and_dash_inputed/@show_time", 1);
    dot_and_dash_inputed_disappearing_time =
        r.number("/dot_and_dash_inputed/@disappearing_time", 1);
    char_inputed = r.display("/char_inputed");
    char_inputed_appearing_time = r.number("/char_inputed/@appearing_time", 1);
    char_inputed_show_time = r.number("/char_inputed/@show_time", 1);
    const std::wstring wrong = language_text(lang + "/message_wrong_input", nullptr);
    message_wrong_input = r.display("/message_wrong_input");
    message_wrong_input.text = wrong;
}

} // namespace tarvo::radio
