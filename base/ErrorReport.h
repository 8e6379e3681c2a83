#pragma once
// What the error report shares with its tests.
#include <iosfwd>

namespace tarvo {

// Writes the last nine non-empty lines of a log, oldest first and each cut to 258 characters,
// every one followed by "\n", then one more "\n".
void read_log_tail(std::istream& in, std::ostream& out);

} // namespace tarvo
