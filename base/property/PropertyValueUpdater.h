#pragma once
// Updaters connect one text property to a setter of a running component: the text is
// converted to the setter's type and handed over on every read and change. Malformed texts
// never raise: numbers fall back to 0, and points, sizes and colours with the wrong count of
// numbers leave the component unchanged. An empty setter throws boost::bad_function_call.
#include "base/util/CNumbers.h"
#include "base/util/Math.h"
#include "platform/sexy/graphics/Color.h"

#include "base/property/Properties.h"
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace tarvo::popcap {

// Integers read one after another by the standard stream rules, one character skipped after
// each, stopping at the first that does not read ("255; 128; 0" gives 255, 128, 0).
std::vector<int> parse_int_list(const std::string& text);

} // namespace tarvo::popcap

namespace tarvo::math {

// Component-wise maximum; keeps a size at least 0 by 0.
inline Dimensions2<int> max(const Dimensions2<int>& a, const Dimensions2<int>& b) {
    return Dimensions2<int>(a.width < b.width ? b.width : a.width,
                            a.height < b.height ? b.height : a.height);
}
inline Point2<int> max(const Point2<int>& a, const Point2<int>& b) {
    return Point2<int>(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y);
}

} // namespace tarvo::math

namespace tarvo::properties {

class PropertyValueUpdaterBase {
public:
    virtual ~PropertyValueUpdaterBase() = default;
    virtual void update(const std::string& /*text*/) {}
};

// How a property's text becomes a T and whether the setter is called at all.
template <class T> struct PropertyValueConversion;

template <> struct PropertyValueConversion<std::string> {
    static bool convert(const std::string& text, std::string& out) {
        out = text;
        return true;
    }
};

template <> struct PropertyValueConversion<int> {
    static bool convert(const std::string& text, int& out) {
        out = c_atoi(text.c_str());
        return true;
    }
};

template <> struct PropertyValueConversion<float> {
    static bool convert(const std::string& text, float& out) {
        out = narrow_to_float(c_atof(text.c_str()));
        return true;
    }
};

// Points and sizes: exactly two numbers.
template <class Pair> struct TwoIntConversion {
    static bool convert(const std::string& text, Pair& out) {
        const std::vector<int> v = popcap::parse_int_list(text);
        if (v.size() != 2)
            return false;
        out = Pair(v[0], v[1]);
        return true;
    }
};

template <>
struct PropertyValueConversion<math::Point2<int>> : TwoIntConversion<math::Point2<int>> {};
template <>
struct PropertyValueConversion<math::Dimensions2<int>> : TwoIntConversion<math::Dimensions2<int>> {
};

// Colours: at least three numbers; each channel is the low byte of its number, alpha 255
// unless a fourth number gives it.
template <> struct PropertyValueConversion<Sexy::Color> {
    static bool convert(const std::string& text, Sexy::Color& out) {
        const std::vector<int> v = popcap::parse_int_list(text);
        if (v.size() < 3)
            return false;
        out = Sexy::Color(v[0] & 0xFF, v[1] & 0xFF, v[2] & 0xFF, v.size() > 3 ? v[3] & 0xFF : 255);
        return true;
    }
};

template <class T> class PropertyValueUpdater : public PropertyValueUpdaterBase {
public:
    using Value = std::remove_cv_t<std::remove_reference_t<T>>;
    using Setter = boost::function<void(T)>;

    explicit PropertyValueUpdater(const Setter& setter) : m_setter(setter) {}

    void update(const std::string& text) override {
        Value value{};
        if (PropertyValueConversion<Value>::convert(text, value))
            m_setter(value);
    }

private:
    Setter m_setter;
};

UpdaterPtr make_point_updater(const boost::function<void(const math::Point2<int>&)>& setter);
UpdaterPtr
make_dimensions_updater(const boost::function<void(const math::Dimensions2<int>&)>& setter);

} // namespace tarvo::properties
