#pragma once
// The mini-game settings readers: every value a game reads from its settings file, with the
// one error text for a missing or bad key, "<file>: <key>: <what is wrong>". Numbers are read
// whole and range-checked (NaN and infinity are never in range); a missing optional key gives
// the caller's fallback.
#include "base/util/Math.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace tarvo::popcap {
class XmlValues;
}

namespace tarvo::game::lib {

struct ValueMoverParams;

// The file every mini-game's settings come from unless a game names its own.
extern const char* const mini_games_file_name;

// A settings value a game cannot run on; what() names the file and the key.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one settings error: "<file>: <key>: <problem>".
[[noreturn]] void refuse_setting(const std::string& key, const std::string& problem,
                                 const std::string& file = mini_games_file_name);

// The largest coordinate a position or size in the settings may have: far beyond any screen.
constexpr float settings_coordinate_limit = 100000.0f;

class SettingsReader {
public:
    explicit SettingsReader(const popcap::XmlValues& values,
                            std::string file = mini_games_file_name);

    [[noreturn]] void refuse(const std::string& key, const std::string& problem) const;

    bool has(const std::string& key) const;
    const std::string& file() const { return m_file; }

    std::string text(const std::string& key, const std::string& fallback = "") const;
    // Missing or empty is refused.
    std::string required_text(const std::string& key) const;

    // A missing key gives the fallback; a text that is no number, or a number outside
    // [min, max], is refused with both ends named. Whole-number types refuse fractions.
    template <class T> T number(const std::string& key, T min, T max, T fallback) const {
        static_assert(std::is_arithmetic_v<T>);
        if (!has(key))
            return fallback;
        return T(checked(key, double(min), double(max), std::is_integral_v<T>));
    }
    template <class T> T required_number(const std::string& key, T min, T max) const {
        if (!has(key))
            refuse(key, "is missing");
        return number<T>(key, min, max, min);
    }

    // Keys whose absence the game survives: a missing one writes the soft check "Not exists
    // value for: <key>" and gives the fallback; a present one reads as above.
    template <class T> T logged_number(const std::string& key, T min, T max, T fallback) const {
        if (!has(key))
            log_missing(key);
        return number<T>(key, min, max, fallback);
    }
    std::string logged_text(const std::string& key) const;
    bool logged_flag(const std::string& key, bool fallback) const;

    // "x;y" (y is 0 without the ";"), each part read as the C library reads it (its leading
    // number, 0 without one) and within the coordinate limit.
    math::Point2<float> point(const std::string& key, const math::Point2<float>& fallback = {},
                              float limit = settings_coordinate_limit) const;
    // The same, toward zero.
    math::Point2<int> point_i(const std::string& key, const math::Point2<int>& fallback = {},
                              float limit = settings_coordinate_limit) const;
    math::Point2<int> logged_point_i(const std::string& key,
                                     float limit = settings_coordinate_limit) const;
    math::Point2<float> required_point(const std::string& key,
                                       float limit = settings_coordinate_limit) const;

    // A motion the game waits on: "/@accel_abs" and "/@speed_max_abs" above 0 (a motion without
    // them never arrives), "/@back_accel_abs" at least 0; each required.
    ValueMoverParams motion(const std::string& node) const;
    // A motion whose absence the game survives: each value logged when missing, 0 then.
    ValueMoverParams logged_motion(const std::string& node) const;

    // "true" or "1" is true, "false" or "0" false; another text is refused.
    bool flag(const std::string& key, bool fallback) const;

private:
    void log_missing(const std::string& key) const;
    double checked(const std::string& key, double min, double max, bool whole) const;

    const popcap::XmlValues& m_values;
    std::string m_file;
};

// The text of a number as the errors show it: whole numbers without a fraction.
std::string settings_number_text(double value);

} // namespace tarvo::game::lib
