/*
 * Runs the glyphmill folder walk over throwaway font trees and checks the line reported for each
 * descriptor as well as the files left on disk. Most tests call run_glyphmill in this process and
 * capture its stream. Those that need a real process, for its exit status or to kill it midway,
 * start the built program and are compiled only when GLYPHMILL_EXE is defined. The kill test takes
 * snapshots of a finished run first, then compares interrupted runs with them.
 */
#include "tools/glyphmill/FontFolderWalk.h"

#include "platform/sexy/graphics/ImageLib.h"
#include "tests/support/Paths.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace tarvo::glyphmill {
namespace {

using test::TempFolder;

const std::string help_text = "Commands: \n-truncate Truncate font textures \n"
                              "-help -h -? Current help screen\n\n";

// A descriptor whose image does not exist: always " - Error!", and never changed.
const std::string lone_descriptor = "Define WidthList (1);\nDefine RectList ((0,0,1,1));\n"
                                    "Define OffsetList ((0,0));\nLayerSetImage Main 'none';\n";

// Expects 0 from each call, so help screens and runs that report " - Error!" count as successful
// runs too.
std::string run(const std::vector<std::string>& args) {
    std::ostringstream out;
    EXPECT_EQ(run_glyphmill(args, out), 0);
    return out.str();
}

// Lets a test compare several report lines without depending on the order in which the walk meets
// the files.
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
    // The suffix rules differ for folders and files: old.bak is skipped as a folder, while the
    // file readme.txt.bak is reported because ".txt" may stand inside the name. The match minds
    // case, so notes.TXT is passed over.
    for (const char* name : {"sub/deep/x.txt", ".svn/a.txt", "old.bak/b.txt", ".hidden/c.txt",
                             ".d.txt", "readme.txt.bak", "notes.TXT", "image.png"})
        folder.write(name, lone_descriptor);
    // A folder whose own name contains ".txt" is reported like a descriptor that cannot be
    // converted.
    std::filesystem::create_directory(folder / "dir.txt.svn");
    EXPECT_EQ(sorted_lines(run({folder.path()})),
              (std::vector<std::string>{"dir.txt.svn - Error!", "readme.txt.bak - Error!",
                                        "x.txt - Error!"}));
}

// A one-glyph font naming the image given.
std::string descriptor_naming(const std::string& image) {
    // The single 4 x 3 glyph at the origin fits the 8 x 8 picture of write_image, so an error can
    // only come from how the image name is resolved.
    return "Define WidthList (4);\nDefine RectList ((0, 0, 4, 3));\nDefine OffsetList ((0, 0));\n"
           "LayerSetImage Main '" +
           image + "';\n";
}

void write_image(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ImageLib::Image image(8, 8);
    for (std::uint32_t& pixel : image.m_bits)
        pixel = 0xFF808080;
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(ImageLib::WritePNGImage(path, &image));
}

TEST(FontFolderWalk, ImagesOutsideTheRootAreNeitherReadNorWritten) {
    // Image names carry no extension, and a backslash separates folders like a slash. "SUB\own"
    // must find root/sub/own.png, so case is ignored, and "sub/../own" is fine because it ends
    // inside the root. The two link cases look inside by name, and only following the link shows
    // that they are not.
    const struct {
        const char* image;
        bool inside;
    } cases[] = {
        {"../outside/x", false}, {"..\\outside\\x", false}, {"sub/../../outside/x", false},
        {"link", false},     // root/link.png: a link to outside/x.png
        {"linked/x", false}, // root/linked: a link to the folder outside
        {"sub/../own", true},    {"SUB\\own", true},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        write_image(folder / "outside/x.png");
        // Named like the old alpha image that belongs to x.png, so the test also notices if such a
        // companion is touched outside the root.
        folder.write("outside/_x.gif", "alpha");
        write_image(folder / "root/own.png");
        write_image(folder / "root/sub/own.png");
        std::filesystem::create_symlink(folder / "outside/x.png", folder / "root/link.png");
        std::filesystem::create_symlink(folder / "outside", folder / "root/linked");
        folder.write("root/font.txt", descriptor_naming(c.image));
        // Taken before the run, since the check is on the exact bytes of the picture.
        const std::string outside = folder.read("outside/x.png");
        EXPECT_EQ(run({folder / "root"}),
                  std::string("font.txt") + (c.inside ? " - OK!\n" : " - Error!\n"))
            << c.image;
        EXPECT_EQ(folder.read("outside/x.png"), outside) << c.image;
        EXPECT_EQ(folder.read("outside/_x.gif"), "alpha") << c.image;
        // A successful conversion may rewrite its descriptor, so only the refused cases must keep
        // theirs.
        if (!c.inside) {
            EXPECT_EQ(folder.read("root/font.txt"), descriptor_naming(c.image)) << c.image;
        }
    }
}

TEST(FontFolderWalk, DescriptorsInALinkedFolderOutsideTheRootStay) {
    TempFolder folder;
    write_image(folder / "outside/x.png");
    folder.write("outside/font.txt", descriptor_naming("x"));
    std::filesystem::create_directory(folder / "root");
    std::filesystem::create_directory_symlink(folder / "outside", folder / "root/linked");
    // The descriptor behind the link still gets its line, but as an error. Its image lies right
    // beside it, so the refusal is due to the place and not to a missing picture.
    EXPECT_EQ(run({folder / "root"}), "font.txt - Error!\n");
    EXPECT_EQ(folder.read("outside/font.txt"), descriptor_naming("x"));
}

#ifdef GLYPHMILL_EXE
TEST(FontFolderWalk, ProgramReportsEachDescriptor) {
    TempFolder folder;
    // Works on a copy because a conversion rewrites the descriptors in place.
    std::filesystem::copy(tarvo::test::data_path("fonts/glyphmill"), folder / "fonts",
                          std::filesystem::copy_options::recursive);
    const std::string command =
        std::string(GLYPHMILL_EXE) + " '" + (folder / "fonts") + "' -truncate";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[256];
    // Reads until the program closes its end of the pipe; only then does pclose collect the
    // status.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    // This is the whole wait status, so 0 means a normal exit with code 0, even though broken.txt
    // fails.
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(sorted_lines(output),
              (std::vector<std::string>{"arial.txt - OK!", "broken.txt - Error!"}));
    EXPECT_NE(folder.read("fonts/arial.txt").find("LayerSetDefaultHeight     Main 3;"),
              std::string::npos);
}

// The visible files of each font folder under fonts/, with their bytes.
using FontFiles = std::map<std::string, std::string>;
// Maps folder name to file name to bytes. Names starting with a dot are left out, so anything an
// interrupted run leaves under such a name does not count as a difference. Each entry of fonts/
// must be a folder, as iterating over a plain file throws.
std::map<std::string, FontFiles> fonts_in(const TempFolder& folder) {
    std::map<std::string, FontFiles> fonts;
    for (const auto& font : std::filesystem::directory_iterator(folder / "fonts"))
        for (const auto& file : std::filesystem::directory_iterator(font.path()))
            if (file.path().filename().string()[0] != '.')
                fonts[font.path().filename()][file.path().filename()] =
                    folder.read(file.path().lexically_relative(folder.path()));
    return fonts;
}

// Four images with two descriptors and an old alpha image each; two keep their image as a JPEG.
void write_fonts(const TempFolder& folder) {
    for (int i = 0; i < 4; ++i) {
        const std::string font = "fonts/f" + std::to_string(i);
        std::filesystem::create_directories(folder / font);
        for (const char* file : {"arial.txt", "arial.png"})
            std::filesystem::copy(std::string(TARVO_TEST_DATA "/fonts/glyphmill/") + file,
                                  folder / (font + "/" + file));
        folder.write(font + "/_arial.gif", "alpha");
        // A second descriptor of the same image, rewritten with the first.
        std::string second = folder.read(font + "/arial.txt");
        // Both strings are 10 characters long, so only the two letters change. If the list were
        // missing, find would give npos and replace would throw.
        second.replace(second.find("('a', 'b')"), 10, "('c', 'd')");
        folder.write(font + "/second.txt", second);
        // Fonts f1 and f3 get the JPEG. The PNG is removed once it has been decoded and written
        // again, which leaves one source image per font.
        if (i % 2) {
            const std::unique_ptr<ImageLib::Image> image =
                ImageLib::GetImage(folder / (font + "/arial.png"), false);
            ASSERT_TRUE(ImageLib::WriteJPEGImage(folder / (font + "/arial.jpg"), image.get(), 100));
            std::filesystem::remove(folder / (font + "/arial.png"));
        }
    }
}

// Returns at once with the child's pid; the caller has to wait for it. The child drops its report
// lines, and if execl fails it leaves through _exit with 127, without running the exit handlers
// inherited from the test program.
pid_t start_glyphmill(const std::string& root) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        ::execl(GLYPHMILL_EXE, GLYPHMILL_EXE, root.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

TEST(FontFolderWalk, KilledRunLeavesEveryFontOldOrNew) {
    std::map<std::string, FontFiles> old_fonts, new_fonts;
    std::chrono::microseconds run_time{};
    {
        TempFolder folder;
        write_fonts(folder);
        old_fonts = fonts_in(folder);
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = start_glyphmill(folder / "fonts");
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        run_time = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        new_fonts = fonts_in(folder);
        // If a font came out unchanged, old and new would be equal and the checks below would
        // prove nothing about it.
        for (const auto& [name, files] : new_fonts)
            ASSERT_NE(files, old_fonts[name]) << name;
    }
    // The seed is fixed but the range is the measured run time, so the delays vary between
    // machines. The failure messages therefore print the delay used.
    std::mt19937 random(77);
    std::uniform_int_distribution<long> delay(0, run_time.count());
    for (int run = 0; run < 30; ++run) {
        TempFolder folder;
        write_fonts(folder);
        const long kill_after = delay(random);
        const pid_t pid = start_glyphmill(folder / "fonts");
        std::this_thread::sleep_for(std::chrono::microseconds(kill_after));
        ::kill(pid, SIGKILL);
        // Waiting first makes sure the process is gone before its files are read. It also covers a
        // run that ended before the signal, whose pid stays reserved until this call.
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A descriptor is never half written, even before the next run.
        for (const auto& [name, files] : fonts_in(folder)) {
            // Each descriptor is judged alone here: arial.txt may already be new while second.txt
            // is still old. A missing one makes at() throw.
            for (const char* descriptor : {"arial.txt", "second.txt"}) {
                const std::string& text = files.at(descriptor);
                EXPECT_TRUE(text == old_fonts[name].at(descriptor) ||
                            text == new_fonts[name].at(descriptor))
                    << name << "/" << descriptor << " killed after " << kill_after << " us";
            }
        }
        // The next run settles every font it finds half done before converting anything.
        DescriptorConverter converter(folder / "fonts");
        for (const auto& font : std::filesystem::directory_iterator(folder / "fonts")) {
            // Unlike fonts_in, this passes on hidden names too, so recovery sees everything the
            // killed run left.
            std::vector<std::string> names;
            for (const auto& file : std::filesystem::directory_iterator(font.path()))
                names.push_back(file.path().filename());
            converter.recover_folder(font.path(), names);
        }
        // Now the whole font must match one snapshot: new descriptors beside old images, or an
        // extra visible file, would fail.
        for (const auto& [name, files] : fonts_in(folder))
            EXPECT_TRUE(files == old_fonts[name] || files == new_fonts[name])
                << name << " killed after " << kill_after << " us";
    }
}
#endif

} // namespace
} // namespace tarvo::glyphmill
