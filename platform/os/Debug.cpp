/*
 * Finds out whether the process is traced by reading its status under /proc, and writes debug text
 * to standard error.
 */
#include "platform/os/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarvo::os {

bool debugger_attached() {
    std::FILE* f = std::fopen("/proc/self/status", "re");
    if (!f)
        return false;
    char line[256];
    bool attached = false;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "TracerPid:", 10) == 0) {
            // The kernel puts the tracer's process id here, or 0 when there is none.
            attached = std::strtol(line + 10, nullptr, 10) != 0;
            break;
        }
    }
    std::fclose(f);
    return attached;
}

void debug_output(const char* text) {
    if (!text)
        return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}

} // namespace tarvo::os
