#pragma once
// Keyframe lists kept in XML as numbered child elements "key_0", "key_1", ... with the
// attributes "time" and "value". What the values mean is the user's business.
#include "base/xml/XmlDocument.h"

#include <string>
#include <vector>

namespace tarvo::popcap {
class XmlValues;
}

namespace tarvo::g {

struct Keyframe {
    float time = 0;
    float value = 0;
};

// Fills the list from path + "/key_N" up to the first N that lacks "@time" or "@value";
// a number that is not one raises the configuration conversion error.
bool read_keyframes(const popcap::XmlValues& values, const std::string& path,
                    std::vector<Keyframe>& keyframes);
// Adds one child element per keyframe; the numbers keep six significant digits.
void write_keyframes(const std::vector<Keyframe>& keyframes, popcap::xml::Node& element);

} // namespace tarvo::g
