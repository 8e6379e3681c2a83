// The demo data generator over a folder it wrote before: a file it wrote and nobody touched
// follows the generator, a file a person edited (or one it never wrote) stays as it is.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

void run_democontent(const std::string& root) {
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + root + "' >/dev/null").c_str()), 0);
}

TEST(DemoContent, RewritesItsOwnStaleFilesAndKeepsEditedOnes) {
    tarvo::test::TempFolder dir;
    run_democontent(dir.path());
    const std::string skin = dir.read("Data/skin_en.xml");
    const std::string texts = dir.read("Data/en.xml");
    ASSERT_FALSE(skin.empty());
    const std::string manifest = dir.read("Data/.democontent");
    EXPECT_NE(manifest.find(" Data/skin_en.xml\n"), std::string::npos) << manifest;
    EXPECT_NE(manifest.find(" Data/Logic/Levels/demo.dat\n"), std::string::npos);

    // As an older generator left it: "<menu/>\n" with its hash in the manifest.
    std::string old_manifest = manifest;
    const std::size_t line = old_manifest.find(" Data/skin_en.xml\n");
    const std::size_t start = old_manifest.rfind('\n', line) + 1;
    old_manifest.replace(start, line - start, "22b55ac78fb845dd");
    dir.write("Data/.democontent", old_manifest);
    dir.write("Data/skin_en.xml", "<menu/>\n");
    // A person's edit, and a person's own file of a name the generator never wrote.
    dir.write("Data/en.xml", "<menu><window_name>Mine</window_name></menu>\n");
    dir.write("Data/notes.txt", "keep\n");

    run_democontent(dir.path());
    EXPECT_EQ(dir.read("Data/skin_en.xml"), skin) << "an untouched file follows the generator";
    EXPECT_EQ(dir.read("Data/en.xml"), "<menu><window_name>Mine</window_name></menu>\n");
    EXPECT_EQ(dir.read("Data/notes.txt"), "keep\n");
    EXPECT_EQ(dir.read("Data/.democontent"), manifest);

    // Put back as written, the file is the generator's again.
    dir.write("Data/en.xml", texts);
    run_democontent(dir.path());
    EXPECT_EQ(dir.read("Data/en.xml"), texts);
}

} // namespace
