/*
 * Keeps a value as text: assignments format into it, and each conversion parses it again. Failed
 * Boost conversions are turned into the program's own exception type.
 */
#include "base/config/ConfigAttribute.h"

#include "base/error/Exception.h"

#include <boost/lexical_cast.hpp>

namespace tarvo::popcap {

ConfigAttribute& ConfigAttribute::operator=(const std::string& text) {
    m_text = text;
    return *this;
}

// Without this overload a string literal would pick the bool one, as pointer to bool is a built-in
// conversion and ranks ahead of building a std::string. The pointer must not be null.
ConfigAttribute& ConfigAttribute::operator=(const char* text) {
    m_text = text;
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(int value) {
    m_text = std::to_string(value); // integers always convert
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(unsigned int value) {
    m_text = std::to_string(value); // integers always convert
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(float value) {
    try {
        m_text = boost::lexical_cast<std::string>(value);
    } catch (const boost::bad_lexical_cast&) {
        TARVO_THROW(tarvo::Exception, "Cannot convert value to string");
    }
    return *this;
}

ConfigAttribute& ConfigAttribute::operator=(bool value) {
    m_text = value ? "true" : "false";
    return *this;
}

// Empty text, "12abc" and a number too large for int, such as "3000000000", all raise.
ConfigAttribute::operator int() const {
    try {
        return boost::lexical_cast<int>(m_text);
    } catch (const boost::bad_lexical_cast&) {
        TARVO_THROW(tarvo::Exception, "Cannot convert value to Int");
    }
}

ConfigAttribute::operator unsigned int() const {
    try {
        return boost::lexical_cast<unsigned int>(m_text);
    } catch (const boost::bad_lexical_cast&) {
        TARVO_THROW(tarvo::Exception, "Cannot convert value to UInt");
    }
}

ConfigAttribute::operator float() const {
    try {
        return boost::lexical_cast<float>(m_text);
    } catch (const boost::bad_lexical_cast&) {
        TARVO_THROW(tarvo::Exception, "Cannot convert value to float");
    }
}

// The comparison is exact, so "True" and "yes" are false.
ConfigAttribute::operator bool() const {
    return m_text == "true" || m_text == "1";
}

} // namespace tarvo::popcap
