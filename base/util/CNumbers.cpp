#include "base/util/CNumbers.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <limits>

namespace tarvo {

namespace {

int clamp_to_int(long long v) {
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

int c_atoi(const char* text) {
    return clamp_to_int(std::strtoll(text, nullptr, 10));
}

int c_wtoi(const wchar_t* text) {
    return clamp_to_int(std::wcstoll(text, nullptr, 10));
}

double c_atof(const char* text) {
    return std::strtod(text, nullptr);
}

double c_wtof(const wchar_t* text) {
    return std::wcstod(text, nullptr);
}

float narrow_to_float(double value) {
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    if (value > FLT_MAX)
        return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

} // namespace tarvo
