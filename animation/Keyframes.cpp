/*
 * Converts keyframe lists to and from numbered XML entries, key_0, key_1 and so on, each with a
 * time and a value attribute. Writing numbers the entries from 0 without gaps, because reading
 * stops at the first number that lacks either attribute.
 */
#include "animation/Keyframes.h"

#include "base/xml/XmlValues.h"

#include <locale>
#include <sstream>

namespace tarvo::g {

namespace {

float attr_float(const popcap::XmlValues& values, const std::string& key) {
    const popcap::ConfigAttribute* attribute = values.find(key);
    return attribute ? float(*attribute) : 0.0f;
}

// A standard stream's default form: general notation, six significant digits.
std::wstring number_text(float value) {
    std::ostringstream text;
    // The classic locale keeps the decimal point a "." whatever the global locale is, and adds no
    // digit grouping. 0.1234567 becomes 0.123457, so a value may not come back exactly.
    text.imbue(std::locale::classic());
    text << value;
    const std::string narrow = text.str();
    return std::wstring(narrow.begin(), narrow.end());
}

// Replaces an attribute of the same name.
void put_attribute(popcap::xml::Node& node, const std::string& name, const std::wstring& value) {
    node.remove_attribute(name);
    node.attributes.insert(popcap::xml::Attribute(name, value));
}

} // namespace

bool read_keyframes(const popcap::XmlValues& values, const std::string& path,
                    std::vector<Keyframe>& keyframes) {
    keyframes.clear();
    for (int n = 0;; ++n) {
        const std::string key = path + "/key_" + std::to_string(n);
        const std::string time_key = key + "/@time";
        const std::string value_key = key + "/@value";
        if (!values.exists(time_key) || !values.exists(value_key))
            break;
        Keyframe keyframe;
        keyframe.time = attr_float(values, time_key);
        keyframe.value = attr_float(values, value_key);
        keyframes.push_back(keyframe);
    }
    // Finding no keys is no failure: the list is then empty and the answer still true.
    return true;
}

void write_keyframes(const std::vector<Keyframe>& keyframes, popcap::xml::Node& element) {
    for (std::size_t i = 0; i < keyframes.size(); ++i) {
        popcap::xml::NodePtr child = element.add_child("key_" + std::to_string(i));
        put_attribute(*child, "time", number_text(keyframes[i].time));
        put_attribute(*child, "value", number_text(keyframes[i].value));
    }
}

} // namespace tarvo::g
