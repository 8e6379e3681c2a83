#pragma once
// Open modes of the file layer and of the log's own files, and their OS-layer open flags.

namespace tarvo {

// Open modes: the values of the standard stream open modes.
enum OpenMode : unsigned {
    mode_in = 1,
    mode_out = 2,
    mode_ate = 4,
    mode_app = 8,
    mode_trunc = 16,
    mode_binary = 32,
};

// The OS layer's open flags of the mode combinations a file may be opened with (at-end and
// binary do not count); 0 for any other combination.
unsigned os_open_flags(unsigned mode);

} // namespace tarvo
