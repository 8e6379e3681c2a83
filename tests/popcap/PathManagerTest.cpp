// The path manager's folders and the language form of resource paths.
#include "popcap/PathManager.h"
#include "tests/support/AppTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace tarvo::popcap;

class PathManagerTest : public ::testing::Test {
protected:
    // The temporary home is a member, so it is in place before the reset and stays until after
    // TearDown. The manager's paths are global and have to be reset around each test.
    void SetUp() override { reset_path_manager_for_tests("/opt/games/findwell/findwell"); }
    void TearDown() override { reset_path_manager_for_tests(); }
    apptest::TempHome home;
};

TEST_F(PathManagerTest, ProductPathIsTheUserPathAndThePostfixAndIsMade) {
    set_path_postfix("Tarvo77/Findwell/Pub");
    // The program's file name is dropped and the closing slash kept.
    EXPECT_EQ(process_path(), "/opt/games/findwell/");
    EXPECT_EQ(user_path(), home.home() + "/");
    EXPECT_EQ(product_path("saves"), home.home() + "/Tarvo77/Findwell/Pub/saves");
    // Asking for a path below the product folder is enough to create that folder.
    EXPECT_TRUE(std::filesystem::is_directory(home.home() + "/Tarvo77/Findwell/Pub"));
}

TEST_F(PathManagerTest, PostfixEndingInSlashGetsNoSecondSlash) {
    set_path_postfix("Tarvo77/Findwell/");
    EXPECT_EQ(product_path("config"), home.home() + "/Tarvo77/Findwell/config");
}

TEST_F(PathManagerTest, WithoutPostfixProductPathIsUnderTheProgramFolder) {
    // This first call settles the product folder, so a postfix has to be set before it to count.
    EXPECT_EQ(product_path("saves"), "/opt/games/findwell/saves");
    // Computed once: a later postfix changes nothing.
    set_path_postfix("Tarvo77/Late");
    EXPECT_EQ(product_path("saves"), "/opt/games/findwell/saves");
}

TEST_F(PathManagerTest, ResourceLocalPathPutsTheLanguageFolderAfterData) {
    set_language_id("en");
    init_paths();
    // Results are lower case with forward slashes, and start at the data folder even for an
    // absolute path. Data/gui/../../../x.png goes one level down and three up, so it leaves the
    // data folder and gives an empty path.
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"Data/Gui/Buttons/ok.png", "data/en/gui/buttons/ok.png"},
        {"data\\Gui\\x.png", "data/en/gui/x.png"},
        {"Data/skin.xml", "data/en/skin.xml"},
        // One separator between the parts, however many the path has.
        {"data//logo//publisher", "data/en/logo/publisher"},
        {"Data\\\\Gui\\x.png", "data/en/gui/x.png"},
        // Inside a program folder whose own name holds "data".
        {"/opt/games/findwell/Data/Gui/x.png", "data/en/gui/x.png"},
        // Climbing within the folder is fine, out of it is not.
        {"Data/gui/../x.png", "data/en/gui/../x.png"},
        {"Data/../../etc/passwd", ""},
        {"Data/gui/../../../x.png", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resource_local_path(c.path), c.expected) << c.path;
}

TEST_F(PathManagerTest, ProgramFolderNamedDataDoesNotDisturbTheMapping) {
    // The parent folder "mydata" also contains "data", so taking the first match in the path would
    // cut it in the wrong place.
    reset_path_manager_for_tests("/home/u/mydata/game/findwell");
    set_language_id("ru");
    init_paths();
    EXPECT_EQ(resource_local_path("/home/u/mydata/game/Data/Gui/x.png"), "data/ru/gui/x.png");
}

TEST_F(PathManagerTest, LanguageIdThatIsNoFolderNameGivesNoPath) {
    // The id becomes a part of the path, so one with ".." could climb out of the data folder; the
    // result is empty instead.
    for (const char* id : {"../..", "..", "en/../../x"}) {
        set_language_id(id);
        EXPECT_EQ(resource_local_path("Data/Gui/x.png"), "") << id;
    }
}

TEST_F(PathManagerTest, ResourceFolderReplacesTheLanguageFolder) {
    set_language_id("en");
    // The closing separator is dropped, whichever kind it is. The folder keeps its own upper and
    // lower case while the rest of the path is lowered.
    set_resource_folder("Data/en_big/");
    EXPECT_EQ(resource_folder(), "Data/en_big");
    EXPECT_EQ(resource_local_path("Data/Gui/x.png"), "Data/en_big/gui/x.png");
    EXPECT_EQ(resource_local_path("data//gui//x.png"), "Data/en_big/gui/x.png");
    set_resource_folder("Data\\de\\");
    EXPECT_EQ(resource_folder(), "Data\\de");
    // A replaced folder does not lift the rule against climbing out of the data folder.
    EXPECT_EQ(resource_local_path("data/../x.png"), "");
}

TEST_F(PathManagerTest, SetDataPathEndsInOneSeparator) {
    EXPECT_EQ(data_path(), "data/");
    const struct {
        const char* given;
        // A path that already ends in either separator is kept as given. An empty one stays empty,
        // since adding a slash would turn it into the root folder.
        const char* stored;
    } cases[] = {{"Data", "Data/"}, {"Data/", "Data/"}, {"Data\\", "Data\\"}, {"", ""}};
    for (const auto& c : cases) {
        set_data_path(c.given);
        EXPECT_EQ(data_path(), c.stored) << c.given;
    }
}

} // namespace
