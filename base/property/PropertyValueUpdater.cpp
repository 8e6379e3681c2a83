#include "base/property/PropertyValueUpdater.h"

#include <climits>

namespace tarvo::popcap {

// As a stream reads them: blanks skipped, a sign, decimal digits, then one character of any
// kind between numbers; the list ends at the first text that is no number or overflows. Skins
// parse colours every frame, where a stream's set-up cost more than the numbers.
std::vector<int> parse_int_list(const std::string& text) {
    std::vector<int> values;
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        while (i < n && blank(text[i]))
            ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        if (i >= n || text[i] < '0' || text[i] > '9')
            break;
        long long v = 0;
        for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
            v = v * 10 + (text[i] - '0');
            if (v > static_cast<long long>(INT_MAX) + 1)
                return values;
        }
        if (negative)
            v = -v;
        if (v > INT_MAX)
            return values;
        values.push_back(static_cast<int>(v));
        ++i;
    }
    return values;
}

} // namespace tarvo::popcap

namespace tarvo::properties {

UpdaterPtr make_point_updater(const boost::function<void(const math::Point2<int>&)>& setter) {
    return UpdaterPtr(new PropertyValueUpdater<const math::Point2<int>&>(setter));
}

UpdaterPtr
make_dimensions_updater(const boost::function<void(const math::Dimensions2<int>&)>& setter) {
    return UpdaterPtr(new PropertyValueUpdater<const math::Dimensions2<int>&>(setter));
}

} // namespace tarvo::properties
