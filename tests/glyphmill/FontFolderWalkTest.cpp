#include "tools/glyphmill/FontFolderWalk.h"

#include "tests/support/Paths.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace tarvo::glyphmill {
namespace {

using test::TempFolder;

const std::string help_text = "Commands: \n-truncate Truncate font textures \n"
                              "-help -h -? Current help screen\n\n";

// A descriptor whose image does not exist: always " - Error!", and never changed.
const std::string lone_descriptor = "Define WidthList (1);\nDefine RectList ((0,0,1,1));\n"
                                    "Define OffsetList ((0,0));\nLayerSetImage Main 'none';\n";

std::string run(const std::vector<std::string>& args) {
    std::ostringstream out;
    EXPECT_EQ(run_glyphmill(args, out), 0);
    return out.str();
}

std::vector<std::string> sorted_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(FontFolderWalk, HelpCases) {
    TempFolder folder;
    folder.write("fonts/a.txt", lone_descriptor);
    const std::string fonts = folder / "fonts";
    EXPECT_EQ(run({}), help_text);
    EXPECT_EQ(run({"-?"}), help_text);
    EXPECT_EQ(run({"-help"}), help_text);
    // A help switch anywhere ends the program before the walk.
    EXPECT_EQ(run({fonts, "-truncate", "-h"}), help_text);
    // Compared whole and with case: "-H" is no switch, and "-truncate" alone is the folder.
    EXPECT_EQ(run({fonts, "-H"}), "a.txt - Error!\n");
    EXPECT_EQ(run({"-truncate"}), "");
    EXPECT_EQ(run({""}), "");
}

TEST(FontFolderWalk, WalksSubfoldersButNotHiddenSvnOrBak) {
    TempFolder folder;
    for (const char* name : {"sub/deep/x.txt", ".svn/a.txt", "old.bak/b.txt", ".hidden/c.txt",
                             ".d.txt", "readme.txt.bak", "notes.TXT", "image.png"})
        folder.write(name, lone_descriptor);
    std::filesystem::create_directory(folder / "dir.txt.svn");
    EXPECT_EQ(sorted_lines(run({folder.path()})),
              (std::vector<std::string>{"dir.txt.svn - Error!", "readme.txt.bak - Error!",
                                        "x.txt - Error!"}));
}

#ifdef GLYPHMILL_EXE
TEST(FontFolderWalk, ProgramReportsEachDescriptor) {
    TempFolder folder;
    std::filesystem::copy(tarvo::test::data_path("fonts/glyphmill"), folder / "fonts",
                          std::filesystem::copy_options::recursive);
    const std::string command =
        std::string(GLYPHMILL_EXE) + " '" + (folder / "fonts") + "' -truncate";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[256];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(sorted_lines(output),
              (std::vector<std::string>{"arial.txt - OK!", "broken.txt - Error!"}));
    EXPECT_NE(folder.read("fonts/arial.txt").find("LayerSetDefaultHeight     Main 3;"),
              std::string::npos);
}
#endif

} // namespace
} // namespace tarvo::glyphmill
