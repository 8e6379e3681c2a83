/*
 * Turns the texts of an XmlValues into checked numbers, points, flags and motions, and throws
 * SettingsError for what it cannot accept. The number templates of the header go through checked,
 * while points parse their two parts themselves; both report through refuse, which adds the file
 * name. The logged variants write their soft check first and then call the plain reader, so a
 * present but bad value still throws there.
 */
#include "support/SettingsReaders.h"

#include "base/xml/XmlValues.h"
#include "support/ValueMover.h"
#include "support/ValueParsers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tarvo::game::lib {

const char* const mini_games_file_name = "mini_games.xml";

namespace {

bool blank(const char* s) {
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r')
        ++s;
    return *s == '\0';
}

// The whole text as a number; false for any other text.
bool parse_number(const std::string& text, double& value) {
    // strtod skips leading white space and blank allows it at the end, so " 12 " is a number;
    // "12px" leaves text over and an empty text moves end nowhere, so both fail. "inf" and "nan"
    // do parse, and are left to the range check of the caller.
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    value = std::strtod(begin, &end);
    return end != begin && blank(end);
}

} // namespace

std::string settings_number_text(double value) {
    std::ostringstream out;
    // Whole values go through long long because the stream's six digits would show 1000000 as
    // 1e+06. The finite and 1e15 tests come with it to keep the cast in range.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        out << static_cast<long long>(value);
    else
        out << value;
    return out.str();
}

// Only a reference to values is kept, so the XmlValues must outlive the reader.
SettingsReader::SettingsReader(const popcap::XmlValues& values, std::string file)
    : m_values(values), m_file(std::move(file)) {}

void refuse_setting(const std::string& key, const std::string& problem, const std::string& file) {
    throw SettingsError(file + ": " + key + ": " + problem);
}

void SettingsReader::refuse(const std::string& key, const std::string& problem) const {
    refuse_setting(key, problem, m_file);
}

bool SettingsReader::has(const std::string& key) const {
    return m_values.exists(key);
}

std::string SettingsReader::text(const std::string& key, const std::string& fallback) const {
    return has(key) ? m_values.get_string(key) : fallback;
}

std::string SettingsReader::required_text(const std::string& key) const {
    const std::string value = text(key);
    // A missing key reads as the empty fallback, so one test catches both cases and has picks the
    // wording.
    if (value.empty())
        refuse(key, has(key) ? "is empty" : "is missing");
    return value;
}

void SettingsReader::log_missing(const std::string& key) const {
    soft_check("Not exists value for: " + key);
}

std::string SettingsReader::logged_text(const std::string& key) const {
    if (!has(key))
        log_missing(key);
    return text(key);
}

bool SettingsReader::logged_flag(const std::string& key, bool fallback) const {
    if (!has(key))
        log_missing(key);
    return flag(key, fallback);
}

double SettingsReader::checked(const std::string& key, double min, double max, bool whole) const {
    const std::string value = text(key);
    double v = 0;
    if (!parse_number(value, v))
        refuse(key, "\"" + value + "\" is no number");
    // Written as a negated "inside" test because comparisons with NaN are false: "v < min || v >
    // max" would let it through.
    if (!(v >= min && v <= max))
        refuse(key, "\"" + value + "\" lies outside " + settings_number_text(min) + ".." +
                        settings_number_text(max));
    // The value counts, not the spelling: "2.0" passes as whole, "2.5" is refused.
    if (whole && v != std::floor(v))
        refuse(key, "\"" + value + "\" is no whole number");
    return v;
}

math::Point2<float> SettingsReader::point(const std::string& key,
                                          const math::Point2<float>& fallback, float limit) const {
    if (!has(key))
        return fallback;
    // Each part as the C library reads it: its leading number, 0 without one.
    const std::string value = text(key);
    // The first part needs no cutting, since strtod stops at the semicolon: "12;7" gives 12 and 7,
    // "12" gives 12 and 0, ";7" gives 0 and 7. The pointers lead into value, which must stay
    // unchanged while they are used.
    const std::size_t semicolon = value.find(';');
    const char* parts[2] = {value.c_str(),
                            semicolon == std::string::npos ? "0" : value.c_str() + semicolon + 1};
    double v[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        v[i] = std::strtod(parts[i], nullptr);
        if (!(std::fabs(v[i]) <= limit))
            refuse(key, "\"" + value + "\" lies outside -" + settings_number_text(limit) + ".." +
                            settings_number_text(limit));
    }
    return {float(v[0]), float(v[1])};
}

math::Point2<int> SettingsReader::point_i(const std::string& key, const math::Point2<int>& fallback,
                                          float limit) const {
    if (!has(key))
        return fallback;
    // The limit is checked before the casts cut the fractions: "-2.7;3.9" becomes -2 and 3.
    const math::Point2<float> p = point(key, {}, limit);
    return {int(p.x), int(p.y)};
}

math::Point2<int> SettingsReader::logged_point_i(const std::string& key, float limit) const {
    if (!has(key))
        log_missing(key);
    return point_i(key, {}, limit);
}

math::Point2<float> SettingsReader::required_point(const std::string& key, float limit) const {
    // Without this test point would quietly return its zero fallback.
    if (!has(key))
        refuse(key, "is missing");
    return point(key, {}, limit);
}

ValueMoverParams SettingsReader::motion(const std::string& node) const {
    // The lower bound above zero makes a written 0 fail for the first two values; the third may be
    // 0.
    constexpr float slowest = 1e-3f;
    constexpr float fastest = 1e6f;
    return {required_number<float>(node + "/@accel_abs", slowest, fastest),
            required_number<float>(node + "/@speed_max_abs", slowest, fastest),
            required_number<float>(node + "/@back_accel_abs", 0.0f, fastest)};
}

ValueMoverParams SettingsReader::logged_motion(const std::string& node) const {
    // Unlike in motion, a present zero or negative value is accepted; text that is no number or a
    // size beyond 1e6 still throws.
    constexpr float fastest = 1e6f;
    return {logged_number<float>(node + "/@accel_abs", -fastest, fastest, 0),
            logged_number<float>(node + "/@speed_max_abs", -fastest, fastest, 0),
            logged_number<float>(node + "/@back_accel_abs", -fastest, fastest, 0)};
}

bool SettingsReader::flag(const std::string& key, bool fallback) const {
    if (!has(key))
        return fallback;
    // The match is exact, so "TRUE", "yes" or an empty value of a present key throws.
    const std::string value = text(key);
    if (value == "true" || value == "1")
        return true;
    if (value == "false" || value == "0")
        return false;
    refuse(key, "\"" + value + "\" is neither true nor false");
}

} // namespace tarvo::game::lib
