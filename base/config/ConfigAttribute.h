#pragma once
// The text of one configuration or XML value with its typed conversions; the text is the
// stored form. Numbers convert the whole text and raise tarvo::Exception when it is no number.
#include <string>

namespace tarvo::popcap {

class ConfigAttribute {
public:
    ConfigAttribute() = default;
    ConfigAttribute(std::string text) : m_text(std::move(text)) {}
    ConfigAttribute(const char* text) : m_text(text) {}

    ConfigAttribute& operator=(const std::string& text);
    ConfigAttribute& operator=(const char* text);
    // Decimal integers; floats with 9 significant digits (0.032 is stored as "0.0320000015").
    ConfigAttribute& operator=(int value);
    ConfigAttribute& operator=(unsigned int value);
    ConfigAttribute& operator=(float value);
    ConfigAttribute& operator=(bool value); // "true" or "false"

    operator int() const;          // "Cannot convert value to Int"
    operator unsigned int() const; // "Cannot convert value to UInt"
    operator float() const;        // "Cannot convert value to float"
    // "true" and "1" are true, every other text is false; never raises.
    operator bool() const;

    const std::string& text() const { return m_text; }

    // The value as T (bool, int, unsigned int, float or std::string).
    template <class T> T as() const { return static_cast<T>(*this); }

private:
    std::string m_text;
};

template <> inline std::string ConfigAttribute::as<std::string>() const {
    return m_text;
}

} // namespace tarvo::popcap
