// The main of every test program. Tests run headless: SDL_VIDEODRIVER=dummy,
// SDL_AUDIODRIVER=dummy and ALSOFT_DRIVERS=null unless the environment has them. A suite's
// own entries (TARVO_TEST_ENV, a list of "NAME=value" literals given by its build) are set
// whatever the environment says: the gl suites force SDL's offscreen driver. The program sets
// them itself because list-valued test properties do not survive gtest_discover_tests. This
// file is compiled into each test program, with that program's entries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

void set_entry(const std::string& entry, bool overwrite) {
    const std::size_t eq = entry.find('=');
    if (eq == std::string::npos || eq == 0)
        return;
    ::setenv(entry.substr(0, eq).c_str(), entry.substr(eq + 1).c_str(), overwrite ? 1 : 0);
}

} // namespace

int main(int argc, char** argv) {
    for (const char* entry :
         {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "ALSOFT_DRIVERS=null"})
        set_entry(entry, false);
#ifdef TARVO_TEST_ENV
    for (const char* entry : {TARVO_TEST_ENV})
        set_entry(entry, true);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
