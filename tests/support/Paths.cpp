/*
 * Prefixes names with folders taken from two macros; nothing on disk is checked or created.
 */
#include "tests/support/Paths.h"

namespace tarvo::test {

std::string data_path(const std::string& relative) {
    return std::string(TARVO_TEST_DATA) + "/" + relative;
}

std::string output_path(const std::string& name) {
    return std::string(TARVO_TEST_OUTPUT) + "/" + name;
}

} // namespace tarvo::test
