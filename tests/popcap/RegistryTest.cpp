/*
 * Writes, reads and erases string values in a file-backed registry under a temporary home, and
 * checks that special characters survive, that equal names under different keys stay apart and
 * that damaged lines do not hide good ones.
 */
#include "tests/support/AppTestSupport.h"

#include "platform/os/Registry.h"

#include <gtest/gtest.h>

TEST(Registry, ValuesSurviveWithEscapesAndOtherValuesStay) {
    apptest::TempHome home;
    tarvo::os::set_registry_file(home.path() + "/reg/registry.txt");
    std::string value;
    EXPECT_FALSE(tarvo::os::registry_read_string("Software\\A", "x", &value));
    EXPECT_FALSE(tarvo::os::registry_read_string("Software\\A", "x", &value)); // no file yet
    // Newline and tab separate lines and fields in the file, and the backslash starts an escape,
    // so these three must be escaped to come back whole.
    ASSERT_TRUE(tarvo::os::registry_write_string("Software\\A", "x", "line\nand\ttab\\"));
    // An empty name is a value of its own beside x.
    ASSERT_TRUE(tarvo::os::registry_write_string("Software\\A", "", "default"));
    ASSERT_TRUE(tarvo::os::registry_write_string("Software\\B", "x", "other"));
    ASSERT_TRUE(tarvo::os::registry_read_string("Software\\A", "x", &value));
    EXPECT_EQ(value, "line\nand\ttab\\");
    ASSERT_TRUE(tarvo::os::registry_read_string("Software\\A", "", &value));
    EXPECT_EQ(value, "default");
    EXPECT_TRUE(tarvo::os::registry_erase("Software\\A", "x"));
    EXPECT_FALSE(tarvo::os::registry_read_string("Software\\A", "x", &value));
    ASSERT_TRUE(tarvo::os::registry_read_string("Software\\B", "x", &value));
    EXPECT_EQ(value, "other");
}

TEST(Registry, DamagedLinesAreDropped) {
    apptest::TempHome home;
    tarvo::os::set_registry_file(home.path() + "/registry.txt");
    // A line is key, tab, name, tab, value. The first has no tabs, the second holds an unknown
    // escape, and the last is two bytes that are not valid UTF-8.
    home.write("registry.txt", "no tabs here\nK\tn\tbad\\q\nK\tgood\tv\n\xff\xfe");
    std::string value;
    EXPECT_FALSE(tarvo::os::registry_read_string("K", "n", &value));
    ASSERT_TRUE(tarvo::os::registry_read_string("K", "good", &value));
    EXPECT_EQ(value, "v");
}
