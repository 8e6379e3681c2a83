/*
 * Loads test fixtures from the xml data folder as raw bytes, so comparisons see line ends exactly
 * as stored; a file that cannot be opened reads as an empty string.
 */
#pragma once
// Shared helpers of the XML, configuration and property tests.
#include "tests/support/Paths.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <iterator>
#include <string>

namespace tarvo::test {

inline std::string fixture_path(const std::string& name) {
    return data_path("xml/" + name);
}

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string fixture(const std::string& name) {
    return read_bytes(fixture_path(name));
}

} // namespace tarvo::test
