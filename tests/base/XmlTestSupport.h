#pragma once
// Shared helpers of the XML, configuration and property tests.
#include "tests/platform_os/TempFolder.h"

#include <fstream>
#include <iterator>
#include <string>

namespace tarvo::test {

using os::test::TempFolder;

inline std::string fixture_path(const std::string& name) {
    return std::string(TARVO_TEST_DATA) + "/xml/" + name;
}

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string fixture(const std::string& name) {
    return read_bytes(fixture_path(name));
}

} // namespace tarvo::test
