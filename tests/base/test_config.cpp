/*
 * Checks how configuration text converts to numbers and booleans, and how the application and user
 * files are loaded, completed, repaired and written back. The globals declared here register their
 * keys before main, and start() then loads the files of a test's own folder into stores that last
 * for the whole process. The tests compare the values read with the exact bytes left on disk.
 * Because the stores outlive a test, one that reads them first writes its files and calls start().
 */
#include "base/config/ConfigValues.h"
#include "base/error/Exception.h"
#include "base/xml/XmlValues.h"
#include "platform/os/Files.h"
#include "tests/base/XmlTestSupport.h"
#include "tests/support/FileFaults.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo::popcap;
using tarvo::test::fixture;
using tarvo::test::read_bytes;
using tarvo::test::TempFolder;

// Declared like every component's values: globals registered at static initialisation.
ConfigValueReadOnly<float> app_dt("app/@dt", 0.032f);
ConfigValueReadOnly<bool> app_dt_fixed("app/@dt_fixed", true);
ConfigValueReadOnly<int> screen_lx("screen/@lx", 1024);
ConfigValueReadOnly<int> screen_lx_again("screen/@lx", 1024); // another file's copy
ConfigValueReadOnly<unsigned int> screen_depth("screen/@depth", 32);
ConfigValueReadOnly<float> screen_gamma("screen/@gamma", 0.01f);
ConfigValueReadOnly<std::string> objects_folder("data/@objects_images_folder",
                                                "data\\Gui\\Objects");

// Saved files start with this text, CRLF line ends included; an expected file is this, its
// elements and the closing root tag.
const char* const header = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n";

// Kind 0 converts to int, 1 to unsigned and anything else to float. The empty result means nothing
// was raised, so a search for a message in it fails and the test with it.
std::string conversion_error(const ConfigAttribute& a, int kind) {
    try {
        if (kind == 0)
            static_cast<void>(static_cast<int>(a));
        else if (kind == 1)
            static_cast<void>(static_cast<unsigned int>(a));
        else
            static_cast<void>(static_cast<float>(a));
    } catch (const tarvo::Exception& e) {
        return e.what();
    }
    return "";
}

TEST(ConfigAttribute, NumbersConvertTheWholeTextOrRaise) {
    EXPECT_EQ(static_cast<int>(ConfigAttribute("-12")), -12);
    EXPECT_EQ(static_cast<unsigned int>(ConfigAttribute("7")), 7u);
    EXPECT_EQ(static_cast<float>(ConfigAttribute("0.5")), 0.5f);
    // The conversion must use up the whole text: "1.5" may not pass as 1, nor may spaces on either
    // side be skipped.
    for (const char* bad : {"abc", " 12", "12 ", "", "1.5"}) {
        EXPECT_NE(conversion_error(ConfigAttribute(bad), 0).find("Cannot convert value to Int"),
                  std::string::npos)
            << bad;
    }
    EXPECT_NE(conversion_error(ConfigAttribute("x"), 1).find("Cannot convert value to UInt"),
              std::string::npos);
    EXPECT_NE(conversion_error(ConfigAttribute("x"), 2).find("Cannot convert value to float"),
              std::string::npos);
}

// Unlike the numbers, a boolean raises nothing: any of these other texts is false. The match is
// exact, so neither "TRUE" nor the non-zero "2" counts.
TEST(ConfigAttribute, BooleansAreTrueOnlyForTrueAndOne) {
    for (const char* t : {"true", "1"})
        EXPECT_TRUE(static_cast<bool>(ConfigAttribute(t))) << t;
    for (const char* f : {"TRUE", "yes", "", "false", "0", "2"})
        EXPECT_FALSE(static_cast<bool>(ConfigAttribute(f))) << f;
}

TEST(ConfigAttribute, NumbersAreStoredInTheirTextForms) {
    ConfigAttribute a;
    // Nine significant digits are enough to read any float back unchanged, which is why 0.032f
    // shows its nearest binary value.
    EXPECT_EQ((a = 0.032f).text(), "0.0320000015");
    EXPECT_EQ((a = 0.01f).text(), "0.00999999978");
    EXPECT_EQ((a = 1.0f).text(), "1");
    EXPECT_EQ((a = -5).text(), "-5");
    // Above the int range: stored through a signed int it would come out as -294967296.
    EXPECT_EQ((a = 4000000000u).text(), "4000000000");
    EXPECT_EQ((a = true).text(), "true");
    // A character pointer converts to bool more readily than to std::string, so a literal taken by
    // the bool assignment would be stored as "true".
    EXPECT_EQ((a = "text").text(), "text");
}

// GoogleTest builds a new fixture object for each test, so the folder is not shared, while the
// declared values and the user store are.
class ConfigFiles : public ::testing::Test {
protected:
    // Stands for one program start; a second call in a test is the next run over the files the
    // first one left. The third path is read when the user file is absent.
    void start() {
        load_config_files(app_path(), dir / "user/config_user.cfg.xml",
                          dir / "config/config_user.cfg.xml");
    }
    std::string app_path() const { return dir / "config/config.cfg.xml"; }
    TempFolder dir;
};

TEST_F(ConfigFiles, MissingApplicationFileIsWrittenWithEveryDeclaredDefault) {
    start();
    EXPECT_EQ(read_bytes(app_path()), fixture("config_defaults.cfg.xml"));
    EXPECT_EQ(app_dt.value(), 0.032f);
    EXPECT_TRUE(app_dt_fixed);
    EXPECT_EQ(screen_lx_again.value(), 1024);
    EXPECT_EQ(objects_folder.value(), "data\\Gui\\Objects");
    // The user file exists after the first run.
    EXPECT_EQ(read_bytes(dir / "user/config_user.cfg.xml"), std::string(header) + "</root>\r\n");
}

TEST_F(ConfigFiles, FileIsCompletedKeepingUnknownKeysAndRepeatedElements) {
    dir.write("config/config.cfg.xml",
              "<root><screen lx=\"800\" mine=\"&quot;x&quot;\"/><zz a=\"1\"/>"
              "<screen lx=\"640\"/></root>");
    start();
    // Of the two screen elements the first one's lx counts.
    EXPECT_EQ(screen_lx.value(), 800);
    // The two screen elements become one that keeps both lx values and the unknown attribute in
    // their order, with the missing depth and gamma added behind. The debug element is neither in
    // the input nor among the globals above: any key registered in the program is completed here,
    // so declaring a new one changes this text.
    EXPECT_EQ(read_bytes(app_path()),
              std::string(header) +
                  "  <app\r\n    dt=\"0.0320000015\"\r\n    dt_fixed=\"true\"/>\r\n"
                  "  <data\r\n    objects_images_folder=\"data\\Gui\\Objects\"/>\r\n"
                  "  <debug\r\n    cheating=\"false\"/>\r\n"
                  "  <screen\r\n    lx=\"800\"\r\n    mine=\"&quot;x&quot;\"\r\n"
                  "    lx=\"640\"\r\n    depth=\"32\"\r\n    gamma=\"0.00999999978\"/>\r\n"
                  "  <zz\r\n    a=\"1\"/>\r\n</root>\r\n");

    // A complete file is not rewritten.
    dir.write("config/config.cfg.xml", read_bytes(app_path()) + "<!-- kept -->");
    start();
    // Saving writes no comments, so the marker survives only if the file was left alone.
    EXPECT_NE(read_bytes(app_path()).find("<!-- kept -->"), std::string::npos);
}

TEST_F(ConfigFiles, AValueThatDoesNotParseFallsBackToItsDefaultAndIsRewritten) {
    dir.write("config/config.cfg.xml",
              read_bytes(tarvo::test::fixture_path("config_defaults.cfg.xml")));
    std::string text = read_bytes(app_path());
    // 9 is the length of lx="1024" with its quotes. If the fixture loses that text, find() gives
    // npos and replace() throws.
    text.replace(text.find("lx=\"1024\""), 9, "lx=\"abc\"");
    dir.write("config/config.cfg.xml", text);
    start();
    EXPECT_EQ(screen_lx.value(), 1024);
    // The default must replace the bad text on disk too, not just in memory.
    EXPECT_EQ(read_bytes(app_path()), fixture("config_defaults.cfg.xml"));
}

TEST_F(ConfigFiles, UserFileIsReadFromTheFallbackAndRewrittenEveryRun) {
    dir.write("config/config_user.cfg.xml",
              "<root><screen fullscreen=\"true\" volume=\"loud\"/></root>");
    start();
    // The per-user file is written from the fallback's values.
    EXPECT_EQ(read_bytes(dir / "user/config_user.cfg.xml"),
              std::string(header) +
                  "  <screen\r\n    fullscreen=\"true\"\r\n    volume=\"loud\"/>\r\n</root>\r\n");
    // Loading does not check types: "loud" was copied to the new file as it stood, and is judged
    // only when a caller asks for an int.
    ConfigValues& user = user_config_values();
    EXPECT_TRUE(user.get<bool>("screen/@fullscreen", false));
    // A key that is absent gives the caller's default without being stored; the file saved below
    // has no acceleration_3d.
    EXPECT_FALSE(user.get<bool>("screen/@acceleration_3d", false));
    // The failed conversion also puts 70 into the store, which is how it reaches the saved file.
    EXPECT_EQ(user.get<int>("screen/@volume", 70), 70); // repaired
    user.set<std::string>("sound/@device", "default");
    ASSERT_TRUE(user.save(dir / "user/config_user.cfg.xml"));
    EXPECT_EQ(read_bytes(dir / "user/config_user.cfg.xml"),
              std::string(header) +
                  "  <screen\r\n    fullscreen=\"true\"\r\n    volume=\"70\"/>\r\n"
                  "  <sound\r\n    device=\"default\"/>\r\n</root>\r\n");
    dir.write("user/config_user.cfg.xml",
              read_bytes(dir / "user/config_user.cfg.xml") + "<!-- not kept -->");
    start();
    // The fallback has no sound element, so this value shows that an existing user file is
    // preferred to it.
    EXPECT_EQ(user.get<std::string>("sound/@device", ""), "default");
    // Rewritten although nothing changed.
    EXPECT_EQ(read_bytes(dir / "user/config_user.cfg.xml").find("<!--"), std::string::npos);
}

TEST_F(ConfigFiles, NestedElementsOfAHandEditedFileSurviveASave) {
    dir.write("in.xml", "<root><a><b x=\"1\"><c y=\"2\"/></b></a><z v=\"3\"/></root>");
    ConfigValues store;
    ASSERT_TRUE(store.load(dir / "in.xml"));
    ASSERT_TRUE(store.save(dir / "out.xml"));
    // An element with attributes is written under its own chain of parents, so a and b open a
    // second time for c. The layout changes but the key paths do not, as the reload shows.
    EXPECT_EQ(read_bytes(dir / "out.xml"),
              std::string(header) +
                  "  <a>\r\n    <b\r\n      x=\"1\"/>\r\n  </a>\r\n"
                  "  <a>\r\n    <b>\r\n      <c\r\n        y=\"2\"/>\r\n    </b>\r\n  </a>\r\n"
                  "  <z\r\n    v=\"3\"/>\r\n</root>\r\n");
    ConfigValues back;
    ASSERT_TRUE(back.load(dir / "out.xml"));
    EXPECT_EQ(back.get<int>("a/b/@x", 0), 1);
    EXPECT_EQ(back.get<int>("a/b/c/@y", 0), 2);
    EXPECT_EQ(back.get<int>("z/@v", 0), 3);
    EXPECT_EQ(back.nodes().size(), 3u);
}

TEST_F(ConfigFiles, SaveThatCannotWriteReportsFailure) {
    // A plain file stands where the path needs a folder, so the write fails without any change of
    // permissions. The failure comes back as false, not as an exception.
    dir.write("blocker", "x");
    ConfigValues store;
    store.add("a/@b", ConfigAttribute("1"));
    EXPECT_FALSE(store.save(dir / "blocker/config.cfg.xml"));
}

TEST_F(ConfigFiles, ADamagedElementIsSkippedTheRestReadAndTheFileKept) {
    // The player's settings as the game writes them, with one element damaged in line 5.
    const auto settings = [](const std::string& damaged) {
        return "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n"
               "  <screen\r\n    fullscreen=\"true\"/>\r\n" +
               damaged +
               "  <sound\r\n    volume=\"40\"/>\r\n"
               "  <music\r\n    volume=\"25\"/>\r\n</root>\r\n";
    };
    // The last entry gives its length, 33, because a string built from a plain literal would end
    // at the NUL byte.
    const std::string damages[] = {
        "  <cursor\r\n    custom=\"true/>\r\n",    // a quote missing: runs into the next element
        "  <cur#sor\r\n    custom=\"true\"/>\r\n", // a byte changed in the name
        "  <cursor\r\n    custom=true/>\r\n",      // unquoted
        "  <cursor\r\n    custom=\"true\"\r\n",    // the tag never closed
        "  <cursor\r\n    \x01\x02\x03\r\n",       // garbage
        std::string("  <cursor\r\n    cus\0tom=\"true\"/>\r\n", 33), // a NUL byte
    };
    const std::string user_path = dir / "user/config_user.cfg.xml";
    for (const std::string& damage : damages) {
        // Without this the copy from the previous round would still hold the name, and the new one
        // would go to ".damaged-2".
        tarvo::os::delete_file(user_path + ".damaged");
        dir.write("user/config_user.cfg.xml", settings(damage));
        start();
        ConfigValues& user = user_config_values();
        EXPECT_TRUE(user.get<bool>("screen/@fullscreen", false)) << damage;
        // The hardest value to save: with the quote missing, the open attribute text runs into
        // this very element.
        EXPECT_EQ(user.get<int>("sound/@volume", 0), 40) << damage;
        EXPECT_EQ(user.get<int>("music/@volume", 0), 25) << damage;
        // rfind() from position 0 matches only at the start, so the report must open with the
        // file's path and a line number.
        EXPECT_EQ(user.damage().rfind(user_path + "(", 0), 0u) << user.damage();
        // The report has to name the line where the element begins, even when the fault lies in
        // the line after it.
        EXPECT_NE(user.damage().find(user_path + "(5)"), std::string::npos) << user.damage();
        // The damaged file is kept as it was; the rewritten one holds what could be read.
        EXPECT_EQ(read_bytes(user_path + ".damaged"), settings(damage)) << damage;
        EXPECT_NE(read_bytes(user_path).find("volume=\"25\""), std::string::npos) << damage;
    }
}

TEST_F(ConfigFiles, AnEarlierKeptCopyIsNeverWrittenOver) {
    const std::string user_path = dir / "user/config_user.cfg.xml";
    // Two different damages, so that the second copy cannot pass for the first. Each start()
    // rewrites the user file from what it could read, so the damaged text must be put back before
    // the next one.
    const std::string first = "<root><a x=\"1\"/><b y=\"2/></root>";
    const std::string second = "<root><a x=\"1\"/><b y=2/></root>";
    dir.write("user/config_user.cfg.xml", first);
    start();
    dir.write("user/config_user.cfg.xml", second);
    start();
    EXPECT_EQ(read_bytes(user_path + ".damaged"), first);
    EXPECT_EQ(read_bytes(user_path + ".damaged-2"), second);
    // The same damage again is kept already.
    dir.write("user/config_user.cfg.xml", second);
    start();
    // Kept copies are compared by content: this text equals ".damaged-2", so no third copy is
    // made.
    EXPECT_FALSE(tarvo::os::path_exists(user_path + ".damaged-3"));
    // A sound file leaves no copy.
    start();
    // The report covers the latest load only; the file rewritten by the previous start() reads
    // whole and clears it.
    EXPECT_TRUE(user_config_values().damage().empty());
    EXPECT_FALSE(tarvo::os::path_exists(user_path + ".damaged-3"));
}

TEST_F(ConfigFiles, ADamagedFileThatCannotBeKeptIsNeverWrittenOverEvenAtExit) {
    const std::string user_path = dir / "user/config_user.cfg.xml";
    const std::string damaged = "<root><a x=\"1\"/><b y=\"2/><c z=\"3\"/></root>";
    dir.write("user/config_user.cfg.xml", damaged);
    {
        // The block limits the refused rename to this one start(), which then has no copy of the
        // damaged file and must leave the original alone.
        tarvo::test::FileCalls refuse(tarvo::test::fail_rename_onto(user_path + ".damaged"));
        start();
    }
    EXPECT_FALSE(tarvo::os::path_exists(user_path + ".damaged"));
    EXPECT_EQ(read_bytes(user_path), damaged);
    // What the game does at exit.
    EXPECT_FALSE(user_config_values().save(user_path));
    EXPECT_EQ(read_bytes(user_path), damaged);
    // Once the file reads whole again, it is written as usual.
    dir.write("user/config_user.cfg.xml", "<root><a x=\"1\"/></root>");
    start();
    EXPECT_TRUE(user_config_values().save(user_path));
}

TEST(ConfigKeys, SplitAtTheLastAt) {
    // The slash before the at sign belongs to neither half, and a key without an element path
    // gives an empty first half.
    EXPECT_EQ(split_config_key("debug/@cheating"),
              std::make_pair(std::string("debug"), std::string("cheating")));
    EXPECT_EQ(split_config_key("a/b/@c"), std::make_pair(std::string("a/b"), std::string("c")));
    EXPECT_EQ(split_config_key("@c"), std::make_pair(std::string(), std::string("c")));
}

} // namespace
