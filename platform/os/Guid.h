#pragma once
// GUIDs (the CoCreateGuid stand-in): random version-4 identifiers.
#include <array>
#include <cstdint>
#include <string>

namespace tarvo::os {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};
};

Guid create_guid();
bool operator==(const Guid& a, const Guid& b);
// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", upper-case hex.
std::string to_string(const Guid& g);

} // namespace tarvo::os
