// Program entry of findwell.
#include "base/Exception.h"
#include "base/Log.h"
#include "platform/os/Folders.h"

#include <cstdio>

int main(int, char**) {
    // Logging stays off until the rules file beside the program turns channels on.
    tarvo::set_log_filter_defaults(tarvo::log_bit_error | tarvo::log_bit_warning | tarvo::log_bit_info,
                                   -2147483647);
    const std::string dir = tarvo::os::program_directory();
    if (!dir.empty())
        tarvo::os::set_current_directory(dir);
    try {
        std::printf("findwell: the game application is not part of this build yet.\n");
    } catch (const std::exception& e) {
        tarvo::report_error(e, 0, nullptr, nullptr);
        return 1;
    }
    return 0;
}
