/*
 * Looks up an element's attributes by name and turns their text into numbers or flags.
 */
#include "Gui/story/QuestElement.h"

#include <cstdlib>

namespace tarvo::popcap::quests {

bool QuestElement::attribute(const std::string& key, std::string& value) const {
    const auto found = attributes.find(key);
    if (found == attributes.end())
        return false;
    value = found->second;
    return true;
}

int QuestElement::int_attribute(const std::string& key) const {
    std::string value;
    // A missing key leaves value empty, which atoi turns into 0; "12abc" gives 12.
    attribute(key, value);
    return std::atoi(value.c_str());
}

bool QuestElement::bool_attribute(const std::string& key) const {
    std::string value;
    return attribute(key, value) && value == "true";
}

} // namespace tarvo::popcap::quests
