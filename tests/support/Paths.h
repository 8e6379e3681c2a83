#pragma once
// Where the tests' fixtures lie (tests/data) and where they may leave output for a look by hand
// (the build folder).
#include <string>

namespace tarvo::test {

// "<source>/tests/data/<relative>".
std::string data_path(const std::string& relative);
// "<build>/<name>".
std::string output_path(const std::string& name);

} // namespace tarvo::test
