/*
 * Runs the whole game application under a dummy video driver, in a temporary program folder with a
 * per-user folder inside it, and checks what it reads, shows, saves and refuses. A typical test
 * writes the data files or has the demo content generated, constructs the application (which reads
 * the description and fixes the per-user folder), gives it a configuration name of its own and
 * calls Init. After that the test drives the screen stack by hand with calculate or process.
 * Pushes and pops are queued, so a step has to pass before the top screen changes, while the
 * pending stack shows them at once. Many checks come after the application's scope has closed,
 * because its end writes files and takes down the skins.
 */
#include "main/GameApp.h"
#include "Core/CampaignBase.h"
#include "Core/FailedSaves.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/modal/SaveFailedScreen.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "animation/AnimationSounds.h"
#include "base/config/ConfigValues.h"
#include "base/property/PopCapPropertyManager.h"
#include "base/property/PropertyManagerRegistry.h"
#include "base/util/Path.h"
#include "base/util/Text.h"
#include "logic/game/CursorManager.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/TrophyShopItem.h"
#include "main/ConfirmCloseGameScreen.h"
#include "main/Entry.h"
#include "main/MainMenuScreen.h"
#include "platform/os/BackgroundWork.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/MessageBox.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/ChangeScreenEffect.h"
#include "popcap/Control.h"
#include "popcap/PathManager.h"
#include "popcap/ResourceManager.h"
#include "popcap/ScreenDataBasic.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/ScreenSystem.h"
#include "popcap/Skin.h"
#include "popcap/Statistics.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/TextSpot.h"
#include "support/Tooltip_Text_Button.h"
#include "support/ValueParsers.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/FileFaults.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

// A program folder of its own as the current folder, with a per-user folder inside it.
class ProgramFolder : public ::testing::Test {
protected:
    // The current folder is saved first and changed last. The per-user folder, the cached
    // description values and the path manager are process-wide, so what an earlier test left there
    // is dropped before the new folder becomes current; otherwise an application could start with
    // the previous test's names and paths.
    void SetUp() override {
        old_cwd = tarvo::os::current_directory();
        ASSERT_FALSE(folder.path().empty());
        root = folder.path();
        tarvo::reset_app_data_folder_for_tests();
        tarvo::game::forget_cached_values_for_tests();
        tarvo::popcap::reset_path_manager_for_tests();
        tarvo::os::set_current_directory(root);
    }
    // Leaves the temporary folder before the fixture's members are destroyed, and drops the paths
    // that point into it.
    void TearDown() override {
        tarvo::os::set_current_directory(old_cwd);
        tarvo::reset_app_data_folder_for_tests();
        tarvo::popcap::reset_path_manager_for_tests();
    }
    void write(const std::string& name, const std::string& content) { folder.write(name, content); }
    // Writes the two files that make up the per-user path: the product name and version are fixed
    // and the publisher folder varies. "Pub" gives home/Tarvo77/Findwell Test/Pub. The publisher
    // goes into the XML unescaped, so it must not hold quotes or markup.
    void write_description(const std::string& publisher) {
        write("Data/properties.xml",
              "<properties>\n<app ProdName=\"Findwell Test\" ProductVersion=\"1.2\"/>\n"
              "</properties>\n");
        write("Data/publisher.xml",
              "<publisher>\n<path folder=\"" + publisher + "\"/>\n</publisher>\n");
    }

    // The size is what a test later recognises the picture by, since the pixels are left as the
    // image class makes them. The empty write puts a file in place at the path before the PNG is
    // written over it.
    void write_png(const std::string& name, int w, int h) {
        write(name, "");
        ImageLib::Image image(w, h);
        ASSERT_TRUE(ImageLib::WritePNGImage(root + "/" + name, &image));
    }
    // A short 8-bit mono WAV of silence.
    void write_wav(const std::string& name) {
        std::string wav = "RIFF";
        // Appends the low bytes of a value, least significant first, as WAV files want them:
        // put(8000, 4) gives 40 1F 00 00, and put(1, 2) gives 01 00.
        const auto put = [&wav](std::uint32_t v, int bytes) {
            for (int b = 0; b < bytes; ++b)
                wav += char((v >> (8 * b)) & 0xFF);
        };
        // At 8000 samples a second, 800 samples last a tenth of a second.
        const std::uint32_t samples = 800;
        // The RIFF size counts everything after its own field: 36 bytes of headers and 800 of
        // samples make 836, in a file of 844 bytes.
        put(36 + samples, 4);
        wav += "WAVEfmt ";
        put(16, 4);
        put(1, 2);    // PCM
        put(1, 2);    // mono
        put(8000, 4); // samples a second
        put(8000, 4); // bytes a second
        // Bytes in one sample frame, then bits in one sample. Both must agree with the mono 8-bit
        // format above, as must the bytes a second.
        put(1, 2);
        put(8, 2);
        wav += "data";
        put(samples, 4);
        // Samples of 8 bits are unsigned in a WAV, so silence is the middle value 0x80 and not
        // zero.
        wav += std::string(samples, char(0x80));
        write(name, wav);
    }
    void write_resources(const std::string& init_group) {
        // Wraps the given entries in the "Init" group, the one the start-up loads. An empty string
        // gives a valid manifest with nothing to load.
        write("Data/resources.xml",
              "<Resources><Group id=\"Init\">" + init_group + "</Group></Resources>");
        write_catalogues();
    }
    // The start-up reads the object catalogues (empty ones) and builds the campaign (one
    // level).
    void write_catalogues() {
        // Init needs these files even in tests that are not about levels, so tests with a
        // hand-written manifest of their own call this directly.
        for (const char* file : {"Static", "Animated", "Compound", "shadows", "light_sources"})
            write(std::string("Data/Logic/Objects/") + file + ".xml", "<root/>");
        write("Data/Logic/Levels/campaign.xml",
              "<campaign type=\"graph\" num_fouls_for_level=\"3\"><chapter0 background=\"x\" "
              "start_level_auto=\"0\"><level0 level_button_id=\"b0\"><action0 type=\"game\" "
              "fname=\"one.xml\"/></level0></chapter0></campaign>");
    }
    // The process id keeps test programs that run side by side from writing the same configuration
    // file. Within one process the name stays the same, so a second application in a test finds
    // what the first one saved.
    std::string config_name() const { return "gametest-" + std::to_string(::getpid()); }
    // The application's configuration is written beside the test program and not in the temporary
    // folder, so it has to be removed by hand. The error code overload keeps a file that is not
    // there from throwing.
    void remove_app_config() {
        std::error_code ignored;
        std::filesystem::remove(
            tarvo::os::program_directory() + "/config/" + config_name() + ".cfg.xml", ignored);
    }

    // Made before SetUp and removed after TearDown, which leaves it as the current folder.
    tarvo::test::TempHome folder{"home", "tarvo-game"};
    std::string old_cwd;
    std::string root;
};

// The session started (its logos on the stack), every screen popped and a menu screen pushed
// through the session controller in their place.
boost::shared_ptr<tarvo::game::gui::MainMenuScreen>
menu_in_place_of_the_logos(tarvo::game::gui::ScreenSystem* screens) {
    // The first step starts the session and puts the logos on the stack; the second applies the
    // pop. Popping before the first step would leave the logos to appear later, over the menu.
    screens->calculate(0.032f);
    screens->pop_all_screens();
    screens->calculate(0.032f);
    // A player is logged in, so that the menu asks for none.
    if (tarvo::game::core::Session* session = screens->session_controller()->session()) {
        // The profile is added and then looked up by its name, so the session gets the entry the
        // manager holds.
        session->profiles_manager().add(boost::make_shared<tarvo::game::core::Profile>("Ann"));
        session->set_current_profile(session->profiles_manager().find("Ann"));
    }
    auto menu = boost::make_shared<tarvo::game::gui::MainMenuScreen>(screens);
    screens->session_controller()->push_screen(menu);
    // Applies the push, so the menu is on top when the caller gets it.
    screens->calculate(0.032f);
    return menu;
}

} // namespace

// Construction alone settles the names and folders; Init is not called. The per-user path is made
// of company, product and publisher, and the registry key of the first two with a backslash
// between them.
TEST_F(ProgramFolder, ConstructionReadsTheDescriptionAndFixesThePerUserFolder) {
    write_description("Pub");
    tarvo::game::GameApp app;
    EXPECT_EQ(app.mCompanyName, "Tarvo77");
    EXPECT_EQ(app.mProdName, "Findwell Test");
    EXPECT_EQ(app.mProductVersion, "1.2");
    EXPECT_EQ(app.mRegKey, "Tarvo77\\Findwell Test");
    EXPECT_TRUE(app.mAutoEnable3D);
    // The user folder ends in a separator and the product folder does not, so file names can be
    // appended directly to the first but not to the second.
    EXPECT_EQ(app.user_folder(), root + "/home/Tarvo77/Findwell Test/Pub/");
    EXPECT_EQ(app.product_folder(), root + "/home/Tarvo77/Findwell Test/Pub");
    EXPECT_EQ(app.user_config_path(),
              root + "/home/Tarvo77/Findwell Test/Pub/config/config_user.cfg.xml");
}

TEST_F(ProgramFolder, InitialisationWritesTheConfigurationAndRunsUntilClosed) {
    write_description("Pub");
    write_resources("");
    // A file: address is one that open_survival_link refuses, so this run has no link it could
    // open.
    write("Data/survival.xml", "<survival link=\"file:///etc/passwd\"/>");
    {
        tarvo::game::GameApp app;
        // Test processes run side by side: each writes its own configuration file.
        app.set_config_name("gametest-" + std::to_string(::getpid()));
        app.Init(); // the dummy video driver gives a window without a screen
        EXPECT_EQ(app.mWidth, 1024);
        EXPECT_EQ(app.mHeight, 768);
        // Twenty rounds without a closing request must leave the program running. The loop also
        // ends early if process returns false, and the check after it would then show a shutdown.
        for (int i = 0; i < 20 && app.process(); ++i) {
        }
        EXPECT_FALSE(app.mShutdown);
        // The message is posted, so it is handled in one of the rounds below and not inside this
        // call.
        app.PostMessage(Sexy::WM_CLOSE, 0, 0);
        // On the logos and the loading screen the close is granted at once; past them the
        // game asks first, and the answer here is yes.
        for (int i = 0; i < 2000 && !app.mShutdown && app.process(); ++i)
            if (auto* ask = dynamic_cast<tarvo::game::gui::ConfirmCloseGameScreen*>(
                    app.screens()->top_screen()))
                ask->on_button(tarvo::game::gui::ConfirmCloseGameScreen::ok_button);
        // If the rounds end without a shutdown, the regular main loop takes over and handles what
        // is left.
        if (!app.mShutdown)
            app.Start();
        EXPECT_TRUE(app.mShutdown);
        EXPECT_EQ(app.update_step_ms(), 32u);
    }
    const std::string name = "gametest-" + std::to_string(::getpid());
    // Checked after the application is gone, so whatever its end writes is on disk. The user file
    // takes its name from the configuration name with "_user" added, and lies in the per-user
    // folder.
    EXPECT_TRUE(std::filesystem::exists(root + "/home/Tarvo77/Findwell Test/Pub/config/" + name +
                                        "_user.cfg.xml"));
    std::error_code ignored;
    std::filesystem::remove(tarvo::os::program_directory() + "/config/" + name + ".cfg.xml",
                            ignored);
}

// The separators are put in whether or not the publisher folder is empty: "Findwell Test/"
// followed by nothing and "/" gives two in a row. The test fixes these exact strings, because a
// tidied path would be a different one from what existing saves use.
TEST_F(ProgramFolder, EmptyPublisherGivesADoubledSeparator) {
    write_description("");
    tarvo::game::GameApp app;
    EXPECT_EQ(app.user_folder(), root + "/home/Tarvo77/Findwell Test//");
    EXPECT_EQ(app.product_folder(), root + "/home/Tarvo77/Findwell Test/");
}

TEST_F(ProgramFolder, MissingPropertiesFileIsReportedAndEndsWithMinusOne) {
    // The entry makes the program's folder current; this test's own folder has no
    // "data/properties.xml" either.
    std::vector<tarvo::os::MessageBoxRequest> boxes;
    // The hook takes the place of the message box, which would otherwise wait for somebody to
    // press a button. The previous hook is kept and put back right after the run, as this one
    // refers to a local vector.
    auto old = tarvo::os::set_message_box_hook([&](const tarvo::os::MessageBoxRequest& r) {
        boxes.push_back(r);
        return 1;
    });
    // The argument vector is laid out as main gets it: a writable name and a null pointer after
    // the last argument.
    char name[] = "findwell";
    char* argv[] = {name, nullptr};
    const int rc = tarvo::game::run_findwell(1, argv);
    tarvo::os::set_message_box_hook(old);
    // The failure has to come back as a return code with a single message box; an exception
    // leaving run_findwell would fail the test here.
    EXPECT_EQ(rc, -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Cannot open data/properties.xml"), std::string::npos)
        << boxes[0].text;
    EXPECT_NE(boxes[0].caption.find("runtime_error"), std::string::npos) << boxes[0].caption;
    // Nothing was loaded, so nothing is written: the product's folder was never known.
    EXPECT_FALSE(std::filesystem::exists(root + "/home/config")) << "user configuration written";
}

TEST_F(ProgramFolder, DamagedOrIncompleteDescriptionStopsTheStartNamingTheFile) {
    struct Case {
        const char* properties;
        const char* message; // what the error must say besides the file's name
    };
    const Case cases[] = {
        // Read up to the damage, the name was empty: another per-user folder.
        {"<properties>\n<ap#p ProdName=\"Findwell Test\" ProductVersion=\"1.2\"/>\n"
         "</properties>\n",
         "(2)"},
        {"<properties>\n<app ProdName=\"Findwell Test\" ProductVersion=\"1.2\"/>\n<x y=\"1", "(3)"},
        {"<properties>\n<app ProdName=\"Findwell Test\" ProductVersion=\"1.2\"/>\n", "Cannot read"},
        {"<properties><app ProductVersion=\"1.2\"/></properties>", "app/@ProdName"},
        {"<properties><app ProdName=\"Findwell Test\"/></properties>", "app/@ProductVersion"},
        {"<properties><app ProdName=\"\" ProductVersion=\"1\"/></properties>", "app/@ProdName"},
        {"", "Cannot read"},
    };
    write("Data/publisher.xml", "<publisher><path folder=\"Pub\"/></publisher>");
    for (const Case& c : cases) {
        write("Data/properties.xml", c.properties);
        // Stays empty if the constructor does not throw, and then both searches below fail, so a
        // start that wrongly succeeds is caught without a check of its own.
        std::string error;
        try {
            tarvo::game::GameApp app;
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        // The search is sensitive to case: the message spells the folder "data", although the test
        // writes to "Data".
        EXPECT_NE(error.find("data/properties.xml"), std::string::npos) << c.properties;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(root + "/home/Tarvo77")) << "a per-user folder made";
}

TEST_F(ProgramFolder, FolderNamesFromContentAreSingleFolderNames) {
    // These are the names that would lead out of the folder or make more than one level: the dot
    // names, both kinds of separator and an absolute path. The fourth from last is plain "a/b" and
    // the one after it holds a single backslash.
    const char* const bad[] = {"..", ".", "../x", "../../..", "a/b", "a\\b", "/abs"};
    for (const char* name : bad) {
        // The product name ...
        write("Data/properties.xml", std::string("<properties><app ProdName=\"") + name +
                                         "\" ProductVersion=\"1\"/></properties>");
        write("Data/publisher.xml", "<publisher><path folder=\"Pub\"/></publisher>");
        // The description is kept for the whole process once it is read, so it has to be forgotten
        // before each construction; otherwise a pass could be judged by the names of an earlier
        // one.
        tarvo::game::forget_cached_values_for_tests();
        std::string error;
        try {
            tarvo::game::GameApp app;
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_NE(error.find("data/properties.xml"), std::string::npos) << name;
        EXPECT_NE(error.find("app/@ProdName"), std::string::npos) << error;

        // ... and the publisher folder.
        write_description(name);
        // The product name is valid again at this point, so the constructor gets past it and the
        // publisher folder is what it stops at.
        tarvo::game::forget_cached_values_for_tests();
        // Without this the message of the first half would still be there if the second
        // construction did not throw.
        error.clear();
        try {
            tarvo::game::GameApp app;
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_NE(error.find("Data/publisher.xml"), std::string::npos) << name;
        EXPECT_NE(error.find("path/@folder"), std::string::npos) << error;
    }
    // The language id names files in the data folder.
    write("Data/language_id.xml", "<language lang=\"../../x\"/>");
    EXPECT_THROW(tarvo::game::language_id(), std::runtime_error);
    // Nothing was made outside the per-user folder, nor in it.
    EXPECT_FALSE(std::filesystem::exists(root + "/home/Tarvo77"));
    // This is where a product name of "../x" would lead: from home/Tarvo77 one level up and into
    // x.
    EXPECT_FALSE(std::filesystem::exists(root + "/home/x"));
    EXPECT_FALSE(std::filesystem::exists(root + "/x"));
}

TEST_F(ProgramFolder, DamagedPublisherFileStopsTheStart) {
    write_description("Pub");
    write("Data/publisher.xml", "<publisher>\n<pa#th folder=\"Pub\"/>\n</publisher>\n");
    std::string error;
    try {
        tarvo::game::GameApp app;
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    // The broken tag is on the second line of the file, and the message has to give the file and
    // that line together.
    EXPECT_NE(error.find("Data/publisher.xml(2)"), std::string::npos) << error;
}

TEST_F(ProgramFolder, TheDescriptionIsReadOnceAndSharedWithTheCommonProperties) {
    write_description("Pub");
    write_resources("");
    write("Data/properties.xml", "<properties>\n<app ProdName=\"Findwell Test\" "
                                 "ProductVersion=\"1.2\"/>\n<menu color=\"red\"/>\n"
                                 "</properties>\n");
    const std::string name = "gametest-" + std::to_string(::getpid());
    {
        tarvo::game::GameApp app;
        // Set before Init so that the configuration is read and written under this process's own
        // name.
        app.set_config_name(name);
        // Read at construction: what the file says later is not read again.
        write("Data/properties.xml", "<properties><menu color=\"blue\"/></properties>");
        app.Init();
        // The common properties must come from the copy read at construction. The file now says
        // "blue" and has no app node, so finding "red" and the app node shows it was not opened
        // again, although the manager still names it as its path.
        tarvo::popcap::PopCapPropertyManager* common = tarvo::popcap::common_property_manager();
        ASSERT_NE(common, nullptr);
        EXPECT_EQ(common->bound_path(), "Data/properties.xml");
        tarvo::properties::Properties* menu = common->find_node("properties/menu");
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->find_deep("color"), nullptr);
        EXPECT_EQ(menu->find_deep("color")->value(), "red");
        ASSERT_NE(common->find_node("properties/app"), nullptr);
    }
    std::error_code ignored;
    std::filesystem::remove(tarvo::os::program_directory() + "/config/" + name + ".cfg.xml",
                            ignored);
}

TEST_F(ProgramFolder, SurvivalLinkOpensOnlyWebAddresses) {
    struct Case {
        const char* document;
        const char* opened; // null: nothing opened
    };
    // The scheme is compared without regard to case, and the outermost element's link wins over a
    // nested one. File, program and script addresses, an absent or empty link and an empty
    // document open nothing.
    const Case cases[] = {
        {"<survival link=\"https://example.com/s?a=1\"/>", "https://example.com/s?a=1"},
        {"<a link=\"HTTP://example.com/\"><b link=\"https://other\"/></a>", "HTTP://example.com/"},
        {"<survival link=\"file:///etc/passwd\"/>", nullptr},
        {"<survival link=\"calc.exe\"/>", nullptr},
        {"<survival link=\"javascript:alert(1)\"/>", nullptr},
        {"<survival/>", nullptr},
        {"<survival link=\"\"/>", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        write("Data/survival.xml", c.document);
        std::string opened;
        // The opener is passed in, so the test records the address where the game would hand it
        // on. The result and the recorded string have to agree: false goes with an opener that was
        // not called.
        const bool did = tarvo::game::open_survival_link(
            "Data/survival.xml", [&](const std::string& link) { opened = link; });
        EXPECT_EQ(did, c.opened != nullptr) << c.document;
        EXPECT_EQ(opened, c.opened ? c.opened : "") << c.document;
    }
    EXPECT_FALSE(tarvo::game::is_web_link("http://x\ny"));
    EXPECT_FALSE(tarvo::game::is_web_link("http:/x"));
    EXPECT_TRUE(tarvo::game::is_web_link("https://x"));
    std::string opened;
    // A file that does not exist counts as one without a link: the answer is false and nothing is
    // thrown.
    EXPECT_FALSE(tarvo::game::open_survival_link("Data/none.xml",
                                                 [&](const std::string& l) { opened = l; }));
}

// The whole start-up with small data. Each picture has a width of its own, so the width found
// later tells which file was loaded: 3 for the logo, 7 for the title in the language folder and 1
// for the title outside it.
TEST_F(ProgramFolder, StartUpSetsThePathsLoadsTheInitGroupAndRunsTheScreenStack) {
    write_description("Pub");
    write("Data/language_id.xml", "<language lang=\"en\"/>");
    write_png("Data/Gui/logo.png", 3, 2);
    write_png("Data/en/Gui/title.png", 7, 1); // only in the language folder
    write_png("Data/Gui/title.png", 1, 1);
    write_resources("<Image id=\"LOGO\" path=\"Gui/logo.png\"/>"
                    "<Image id=\"TITLE\" path=\"Gui/title.png\"/>"
                    "<Sound id=\"CLICK\" path=\"Sounds/click.ogg\"/>"
                    "<Sound id=\"BEEP\" path=\"Sounds/beep.wav\"/>");
    write_wav("Data/Sounds/beep.wav");
    {
        tarvo::game::GameApp app;
        // These two are set by construction, before Init, and the resource paths below depend on
        // them.
        EXPECT_EQ(tarvo::popcap::path_postfix(), "Tarvo77/Findwell Test/Pub");
        EXPECT_EQ(tarvo::popcap::language_id(), "en");
        app.set_config_name(config_name());
        // No file is written for the sound "CLICK", and Init must still succeed; a missing picture
        // in the same group would stop it.
        app.Init();
        EXPECT_EQ(tarvo::popcap::data_path(), "Data/");
        EXPECT_EQ(tarvo::popcap::game_data_path(), "Data/");

        tarvo::popcap::ResourceManager& resources = app.resource_manager();
        EXPECT_EQ(app.mResourceManager, &resources);
        EXPECT_TRUE(resources.is_group_loaded("Init"));
        ASSERT_NE(resources.image_by_id("LOGO"), nullptr);
        EXPECT_EQ(resources.image_by_id("LOGO")->GetWidth(), 3);
        ASSERT_NE(resources.image_by_id("TITLE"), nullptr);
        EXPECT_EQ(resources.image_by_id("TITLE")->GetWidth(), 7) << "the language form";
        // Sounds load through the sound manager; a missing one plays nothing and stops nothing.
        EXPECT_GE(resources.sound_by_id("BEEP"), 0);
        EXPECT_EQ(resources.sound_by_id("CLICK"), -1);
        // The animations' sounds play through the same sound module.
        EXPECT_EQ(tarvo::popcap::a3d::sound_service().load_sound("Data/Sounds/beep", false),
                  resources.sound_by_id("BEEP"));

        // The screen stack is the real one, over the application's widget manager: a pushed
        // screen's root control is updated by the framework's updates.
        ASSERT_NE(app.screens(), nullptr);
        // Both accessors have to return the same object.
        EXPECT_EQ(app.screen_system(), app.screens());
        EXPECT_EQ(app.screens()->widget_manager(), app.mWidgetManager);
        // The first update starts the session (the logos, then the loading).
        for (int i = 0; i < 200 && !app.screens()->top_screen(); ++i)
            app.process();
        // The loop before this is bounded, so a session that does not start fails here and does
        // not hang the test.
        ASSERT_TRUE(app.screens()->controller_started());
        ASSERT_NE(app.screens()->top_screen(), nullptr);
        {
            // The screen is a local object and the stack gets a plain pointer to it, so it must be
            // off the stack before this block ends.
            tarvo::popcap::BasicScreen screen(app.screens(), "menu/test");
            app.screens()->push_screen(&screen);
            // A round of process need not contain an update, so the loop waits for two counted
            // updates, with a limit of 200 rounds.
            for (int i = 0; i < 200 && screen.control()->impl()->mUpdateCnt < 2; ++i)
                app.process();
            EXPECT_TRUE(screen.is_active());
            EXPECT_TRUE(app.mWidgetManager->HasWidget(screen.control()->impl()));
            EXPECT_GE(screen.control()->impl()->mUpdateCnt, 2);
            app.screens()->pop_screen();
            // The pop is queued, and a step of zero time applies it without moving anything else
            // on. After it the widget manager has to have let go of the root control.
            app.screens()->calculate(0);
            EXPECT_FALSE(app.mWidgetManager->HasWidget(screen.control()->impl()));
        }
    }
    remove_app_config();
}

// A picture the "Init" group names but cannot load is fatal, and the message gives the full path
// in the data folder, not the short one from the manifest.
TEST_F(ProgramFolder, InitGroupThatCannotLoadStopsTheStartNamingTheFile) {
    write_description("Pub");
    write_resources("<Image id=\"GONE\" path=\"Gui/gone.png\"/>");
    {
        tarvo::game::GameApp app;
        app.set_config_name(config_name());
        try {
            app.Init();
            // Reached if Init returns normally, which would otherwise pass in silence because the
            // check sits in the catch block.
            ADD_FAILURE() << "the start went on";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("Data/Gui/gone.png"), std::string::npos)
                << e.what();
        }
    }
    remove_app_config();
}

TEST_F(ProgramFolder, ManifestThatIsMissingOrBadStopsTheStartNamingTheFileAndLine) {
    write_description("Pub");
    write_png("Data/Gui/logo.png", 3, 2);
    const std::string good = "<Resources>\n<Group id=\"Init\">\n"
                             "<Image id=\"LOGO\" path=\"Gui/logo.png\"/>\n</Group>\n";
    struct Case {
        const char* name;
        std::string manifest; // "Data/resources.xml"; empty: none
        std::string language; // "Data/resources_en.xml"; empty: none
        const char* error;    // what the error says; null: the start goes on
    };
    // The language form is optional, so its absence lets the start go on, but one that is there
    // and damaged stops it just as the main manifest does.
    const Case cases[] = {
        {"missing", "", "", "Resource file not found: Data/resources.xml"},
        {"cut short", good, "", "Data/resources.xml(4)"},
        {"damaged", "<Resources>\n<Gro#up id=\"Init\"/>\n</Resources>\n", "",
         "Data/resources.xml(2)"},
        {"duplicate id",
         good + "<Group id=\"Common\">\n<Image id=\"LOGO\" path=\"a.png\"/>\n"
                "</Group>\n</Resources>\n",
         "", "Data/resources.xml(6): the image id LOGO is defined twice"},
        {"damaged language form", good + "</Resources>\n", "<Resources>\n<Group",
         "Data/resources_en.xml(2)"},
        {"no language form", good + "</Resources>\n", "", nullptr},
    };
    // With the language "en" the second manifest is looked for as resources_en.xml.
    write("Data/language_id.xml", "<language lang=\"en\"/>");
    write_catalogues();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // Both files are removed before each case so that none is judged by what the case before
        // it left. One that is already missing is no error.
        for (const char* file : {"Data/resources.xml", "Data/resources_en.xml"})
            std::filesystem::remove(root + "/" + file, ignored);
        if (!c.manifest.empty())
            write("Data/resources.xml", c.manifest);
        if (!c.language.empty())
            write("Data/resources_en.xml", c.language);
        tarvo::game::GameApp app;
        app.set_config_name(config_name());
        std::string error;
        try {
            app.Init();
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        if (!c.error) {
            // The one case that must succeed also has to load its picture; an empty error alone
            // would not show that the manifest was used.
            EXPECT_EQ(error, "");
            EXPECT_NE(app.resource_manager().image_by_id("LOGO"), nullptr);
            continue;
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The failed application is still alive here, so the skin is absent because it was not
        // made and not because it was taken down.
        EXPECT_EQ(tarvo::popcap::skin(), nullptr) << "no skin without its resources";
    }
    remove_app_config();
}

namespace {

// Screen data whose load is just the group named by its skin path.
class GroupData : public tarvo::game::gui::ScreenDataBasic {
public:
    explicit GroupData(const std::string& group) : ScreenDataBasic(nullptr, kind_dialog, group) {}
    // The skin path doubles as the name of the group, so it is enough to tell one job from
    // another.
    std::string describe() const override { return "group " + skin_path(); }
};

} // namespace

TEST_F(ProgramFolder, DemoDataStartsWithSkinsResourcesStatisticsAndSettingsInPlace) {
    using namespace tarvo;
    // Runs the demo content generator with the test's folder as its argument. The macro is a
    // string literal that joins with the quotes around it, and the quotes keep a path with spaces
    // in one piece. A result other than zero ends the test, as nothing after it would have data to
    // work on.
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + root + "'").c_str()), 0);
    const std::string user = root + "/home/Tarvo77/Findwell/Demo/";
    const std::string settings_file = user + "config/" + config_name() + "_user.cfg.xml";
    // Records the file operations from here to the end of the test. It is made before the
    // application, so it sees the saves of the closing and of the destructor.
    test::FileCalls calls;
    {
        game::GameApp app;
        app.set_config_name(config_name());
        app.Init();
        // The skins, their texts and the resources they loaded, "Init" once.
        ASSERT_NE(popcap::skin(), nullptr);
        ASSERT_NE(popcap::common_skin(), nullptr);
        EXPECT_EQ(popcap::skin()->language_path(), "Data/en.xml");
        EXPECT_EQ(app.mTitle, L"Findwell");
        EXPECT_EQ(app.mTitle, popcap::skin()->text("menu/window_name"));
        EXPECT_EQ(popcap::common_skin()->attribute("menu/textspotprop_path", "value"),
                  "menu/text_spots");
        // One use, although the skins ask for resources too: the group must not be counted twice
        // by the start-up.
        EXPECT_EQ(app.resource_manager().group_uses("Init"), 1);
        EXPECT_NE(popcap::skin()->find_image("IMAGE_LOGO"), nullptr);
        EXPECT_NE(popcap::skin()->find_font("FONT_DIGITS"), nullptr);
        // The best-results table of a first run: ten named players, best first.
        int previous_score = 1 << 30;
        // Goes one past the ten players on purpose. The eleventh must not exist, and the loop ends
        // there before reading its values.
        for (int i = 1; i <= 11; ++i) {
            const std::string node = "menu/best-results/default/player" + std::to_string(i);
            SCOPED_TRACE(node);
            ASSERT_EQ(popcap::skin()->value_exists(node, "score"), i <= 10);
            if (i > 10)
                break;
            EXPECT_TRUE(popcap::skin()->text_exists(node));
            EXPECT_FALSE(popcap::skin()->text(node).empty());
            const int score = popcap::skin()->int_value(node, "score");
            // Strictly less, so two equal scores would fail as well.
            EXPECT_LT(score, previous_score);
            previous_score = score;
        }
        // Fouls raise ghosts (kind 1); two trophies are on sale in the one slot of the shop.
        EXPECT_EQ(game::core::fouls_type_from_str(
                      popcap::common_skin()->string_value("menu/game/fouls", "type")),
                  1);
        // The first two trophies load and the third has no entry, so load has to return false for
        // it.
        for (int i = 0; i < 3; ++i) {
            game::core::TrophyShopItem item;
            EXPECT_EQ(item.load("menu/trophy-room/items_sell/slot0/trophy" + std::to_string(i)),
                      i < 2)
                << i;
        }
        // The preloader's jobs take their groups through the main skin.
        auto data = boost::shared_ptr<game::gui::ScreenDataBasic>(new GroupData("Init"));
        // The request loads its group at once as far as the count is concerned: it goes from 1 to
        // 2 without a step in between.
        game::gui::screen_data_requests().enqueue(data, false);
        EXPECT_EQ(app.resource_manager().group_uses("Init"), 2);
        // Giving the request back takes away its own use. The group stays at 1, so the resources
        // of the start-up remain loaded.
        game::gui::screen_data_requests().release(data);
        data.reset();
        EXPECT_EQ(app.resource_manager().group_uses("Init"), 1);
        // A first run: fresh statistics, the settings' defaults in the user store.
        EXPECT_EQ(app.statistics().m_stats, game::PlayStatistics());
        // The statistics by name must be empty as well, since a new per-user folder has no file to
        // read them from.
        EXPECT_TRUE(app.statistics().m_stats_by_name.empty());
        for (const char* key : {"screen/@full_screen", "screen/@acceleration_3d",
                                "screen/@custom_cursors", "sound/@volume", "music/@volume"})
            EXPECT_TRUE(popcap::user_config_values().exists(key)) << key;
        // The player's cursor choice applies once the start-up loading is over.
        EXPECT_FALSE(app.mCustomCursorsEnabled);
        // The application is told by hand that loading is over, because this test does not go
        // through the loading screen.
        app.on_startup_loaded();
        EXPECT_TRUE(app.mCustomCursorsEnabled);
        // The skin's cursors are read then: every cursor type the game names has its picture.
        game::logic::CursorManager& cursors = app.screens()->cursor_manager();
        // Sets each named cursor and reads the id back, so a type without a description in the
        // skin would show as a different id.
        for (int type = 0; type < game::lib::cursor_types_num; ++type) {
            const std::string id = game::lib::cursor_type_to_str(type);
            cursors.set_cursor(id);
            EXPECT_EQ(cursors.current_id(), id);
        }
        for (const auto& cursor : cursors.all_descriptions())
            EXPECT_TRUE(cursor->drawer.image()) << cursor->id;
        // A value unlike the default, which the second application below has to read back.
        app.statistics().m_stats.m_points = 7;
        app.PostMessage(Sexy::WM_CLOSE, 0, 0);
        // The close message is already waiting when the main loop starts. No screen past the logos
        // is up, so the loop ends without a question.
        app.Start();
        EXPECT_TRUE(app.exiting());
    }
    // Both skins go with the application; a pointer left behind would refer to resources that no
    // longer exist.
    EXPECT_EQ(popcap::skin(), nullptr);
    EXPECT_EQ(popcap::common_skin(), nullptr);
    // The statistics went through one temporary file renamed over the target.
    const std::vector<std::string> trace = calls.trace();
    // Finds the recorded call whose text ends in the statistics file. That name is 15 characters
    // long, which is where the two numbers come from, and the length test keeps the subtraction
    // from going below zero.
    const auto renamed = std::find_if(trace.begin(), trace.end(), [](const std::string& w) {
        return w.size() > 15 && w.compare(w.size() - 15, 15, "saves/stats.dat") == 0;
    });
    ASSERT_NE(renamed, trace.end());
    // The two entries just before the rename have to be the write and the sync, in that order:
    // were the rename to come first, a power cut could leave an empty file under the final name.
    EXPECT_EQ(renamed[-2], "write");
    EXPECT_EQ(renamed[-1], "sync");

    // The next run reads them, and a hand-edited value that does not convert is its default.
    std::string settings = folder.read(settings_file.substr(root.size() + 1));
    // The search starts at the sound element because the music has a volume attribute too. If the
    // element is missing, the inner search gives npos, the outer one then finds nothing, and the
    // check below reports it.
    const std::size_t volume = settings.find("volume=\"50\"", settings.find("<sound"));
    ASSERT_NE(volume, std::string::npos) << settings;
    // Eleven is the length of the text volume="50" with its quotes.
    settings.replace(volume, 11, "volume=\"loud\"");
    // The fixture's write takes names relative to the folder, so the root and the slash after it
    // are cut off.
    write(settings_file.substr(root.size() + 1), settings);
    {
        game::GameApp app;
        app.set_config_name(config_name());
        app.Init();
        EXPECT_EQ(app.statistics().m_stats.m_points, 7);
        // "loud" is no number, so the setting falls back to its default of 50, while the
        // statistics from the same folder are read as they were saved.
        EXPECT_EQ(popcap::user_config_values().find("sound/@volume")->text(), "50");
    }
    remove_app_config();
}

// The demo skins give the scene drawers their settings, and a person in a level the tooltip he
// talks through: its frame and font from the "Common" group, its button of the dialog style,
// and the gardener's words and picture.
TEST_F(ProgramFolder, DemoSkinsCarryTheSceneSettingsAndThePersonTooltip) {
    using namespace tarvo;
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + root + "' >/dev/null").c_str()), 0);
    {
        game::GameApp app;
        app.set_config_name(config_name());
        app.Init();
        auto data = boost::shared_ptr<game::gui::ScreenDataBasic>(new GroupData("Common"));
        // Loads the "Common" group, which Init does not do by itself for this test; the tooltip's
        // frame and font are looked up further down and have to be there by then.
        game::gui::screen_data_requests().enqueue(data, false);
        // The references are taken after Init, since the skins do not exist before it, and hold
        // until the application ends.
        popcap::Skin& common = *popcap::common_skin();
        popcap::Skin& skin = *popcap::skin();
        EXPECT_EQ(common.int_value("menu/game", "visible_pixel_alpha"), 128);
        for (const char* attr : {"color", "width", "alpha0", "alpha1"})
            EXPECT_TRUE(common.value_exists("menu/game/ObjDrawer/contour_params", attr)) << attr;
        EXPECT_EQ(common.string_value("menu/game/PresentationDrawerImageByMask", "mesh_step"),
                  "16; 16");
        // An object's first hint is the loupe, a later one its sparkling outline.
        EXPECT_EQ(common.string_value("menu/game/tip/tip_data_0", "type"), "loupe");
        EXPECT_EQ(common.string_value("menu/game/tip/tip_data_1", "type"), "stars_by_contour");
        EXPECT_EQ(common.int_value("menu/game/tip/stars_by_contour", "times"), 3);
        EXPECT_FLOAT_EQ(common.float_value("menu/game/tip/stars_by_contour", "dtime"), 1.0f);

        const std::string tooltip_path = "menu/game/persons/tooltip";
        ASSERT_NE(skin.find_image(tooltip_path), nullptr);
        ASSERT_NE(skin.find_font(tooltip_path + "/font"), nullptr);
        game::lib::Tooltip_Text_Button tooltip(tooltip_path);
        // Measured before the text is set, to have something to compare the grown tooltip with.
        const math::Dimensions2<int> bare = tooltip.dimensions();
        const std::wstring words = skin.text("menu/game/persons/gardener");
        EXPECT_NE(words.find(L"book"), std::wstring::npos);
        tooltip.set_text(words);
        // The text wraps into lines above the "OK" button, inside the frame's paddings.
        EXPECT_GT(tooltip.dimensions().height, bare.height);
        // The least width is 160 for the contents and 16 of padding at each side, 192 in all.
        EXPECT_GE(tooltip.dimensions().width, 160 + 16 + 16);
        EXPECT_EQ(skin.text("menu/buttons/ok"), L"OK");
        // The path is given with backslashes, as the data may spell it, and must still find the
        // picture.
        EXPECT_TRUE(skin.shared_image("Data\\Gui\\Persons\\gardener.png"));
        // Gives back the use of the group that the request above took.
        game::gui::screen_data_requests().release(data);
    }
    remove_app_config();
}

TEST_F(ProgramFolder, TextSpotPropertiesAreRemovedFromTheLanguageManager) {
    using namespace tarvo;
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + root + "'").c_str()), 0);
    game::GameApp app;
    app.set_config_name(config_name());
    app.Init();
    popcap::PopCapPropertyManager* language = popcap::lang_property_manager();
    ASSERT_NE(language, nullptr);
    // One node directly under the text spots, one a level deeper and one outside them. The removal
    // has to take the first two whatever their depth and leave the third.
    language->create_node("menu/text_spots/a");
    language->create_node("menu/text_spots/b/c");
    language->create_node("menu/main");
    game::remove_text_spot_properties();
    EXPECT_EQ(language->find_node("menu/text_spots/a"), nullptr);
    EXPECT_EQ(language->find_node("menu/text_spots/b/c"), nullptr);
    EXPECT_NE(language->find_node("menu/main"), nullptr);
    remove_app_config();
}

TEST_F(ProgramFolder, AClosingRequestAsksOnceThroughTheDialogAndItsAnswerDecides) {
    using namespace tarvo;
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + root + "'").c_str()), 0);
    {
        game::GameApp app;
        app.set_config_name(config_name());
        app.Init();
        game::gui::ScreenSystem* screens = app.screens();
        ASSERT_NE(screens, nullptr);
        const auto menu = menu_in_place_of_the_logos(app.screens());
        // Asks the stack again on each call, so no pointer to a question that has been answered is
        // kept. The result is null when another screen is on top.
        const auto asking = [&] {
            return dynamic_cast<game::gui::ConfirmCloseGameScreen*>(screens->top_screen());
        };

        // Asking whether the program can close has an effect: it queues the question and answers
        // no for now. The pending stack then holds the menu and one question, even after the
        // second request and before a step.
        EXPECT_FALSE(app.CanClose());
        EXPECT_FALSE(app.CanClose()) << "a second request while the question waits";
        EXPECT_EQ(screens->pending_stack().size(), 2u) << "one question";
        screens->calculate(0.032f);
        ASSERT_NE(asking(), nullptr);
        EXPECT_TRUE(asking()->is_modal());
        // Cancelling takes the question off the stack and leaves the program running, so the same
        // application can be asked again below.
        asking()->on_button(game::gui::ConfirmCloseGameScreen::cancel_button);
        screens->calculate(0.032f);
        EXPECT_EQ(screens->top_screen(), menu.get());
        EXPECT_FALSE(app.exiting());

        // The menu's "Exit" asks too; Esc takes the question back as "cancel" does.
        menu->exit_button().set_selected(true);
        // Pressing the button queues the question just as a closing request does, and this step
        // brings it to the top.
        screens->calculate(0.032f);
        ASSERT_NE(asking(), nullptr);
        asking()->on_back();
        screens->calculate(0.032f);
        EXPECT_EQ(screens->top_screen(), menu.get());
        EXPECT_FALSE(app.exiting());

        EXPECT_FALSE(app.CanClose());
        screens->calculate(0.032f);
        ASSERT_NE(asking(), nullptr);
        asking()->on_forward(); // Enter, as "ok"; the demo skin has no exit picture
        // The exit is decided inside the call: no step is needed when there is no picture to show
        // first.
        EXPECT_TRUE(app.exiting());
    }
    {
        // A new application is needed, since the first one is already exiting. A single step puts
        // the logos on the stack, and there the request is granted without a question.
        game::GameApp app;
        app.set_config_name(config_name());
        app.Init();
        app.screens()->calculate(0.032f);
        EXPECT_TRUE(app.CanClose()) << "the logos close at once";
        EXPECT_TRUE(app.exiting());
    }
    remove_app_config();
}

// The failed-save notices on the stack as it will be.
std::vector<tarvo::game::gui::SaveFailedScreen*>
save_failed_notices(tarvo::game::gui::ScreenSystem* screens) {
    // Looks through the pending stack, so a notice that is queued but not yet shown is counted
    // too. The pointers belong to the stack and hold until the notice is popped.
    std::vector<tarvo::game::gui::SaveFailedScreen*> found;
    for (tarvo::screens::Screen* screen : screens->pending_stack())
        if (auto* notice = dynamic_cast<tarvo::game::gui::SaveFailedScreen*>(screen))
            found.push_back(notice);
    return found;
}

// A saves folder that refuses every write (read-only: root ignores the mode, so the file layer
// refuses it): the player is told once, naming the folder; Retry under the fault tells again,
// the close question warns of the unsaved progress, and Retry once the folder takes writes
// saves the profiles.
TEST_F(ProgramFolder, AFailedSaveIsToldOnceAndRetriedAndTheCloseQuestionWarnsOfIt) {
    using namespace tarvo;
    using game::gui::ConfirmCloseGameScreen;
    using game::gui::SaveFailedScreen;
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + root + "'").c_str()), 0);
    {
        game::GameApp app;
        app.set_config_name(config_name());
        app.Init();
        game::gui::ScreenSystem* screens = app.screens();
        ASSERT_NE(screens, nullptr);
        menu_in_place_of_the_logos(screens);
        game::core::ProfilesManager& profiles =
            screens->session_controller()->session()->profiles_manager();
        // Resolved to the form in which the file layer reports its paths, because the fault below
        // compares strings.
        const std::string file = os::resolve_path(profiles.path());
        const std::string folder = file.substr(0, file.find_last_of('/'));
        const auto notices = [&] { return save_failed_notices(screens); };
        const auto shown_text = [&] {
            auto* top = dynamic_cast<game::gui::ModalScreenWithText*>(screens->top_screen());
            return top ? to_narrow(top->text().text()) : std::string("<none>");
        };
        {
            // Answers each file call with an error number, zero letting it through. The slash
            // after the folder keeps another folder whose name merely begins the same from
            // matching. The fault lasts until this block ends.
            test::FileCalls read_only([&](test::FileCall, const std::string& path) {
                return path.rfind(folder + "/", 0) == 0 ? 30u /* EROFS */ : 0u;
            });
            profiles.add(boost::make_shared<game::core::Profile>("Bob"));
            // Two failed saves in a row, with no step between them, must lead to a single notice.
            EXPECT_FALSE(profiles.save());
            EXPECT_FALSE(profiles.save()) << "the same fault again";
            screens->calculate(0.032f);
            ASSERT_EQ(notices().size(), 1u);
            EXPECT_EQ(notices()[0]->folder(), folder);
            EXPECT_NE(shown_text().find("could not be saved"), std::string::npos) << shown_text();
            EXPECT_NE(shown_text().find(folder), std::string::npos) << shown_text();

            // Going forward on the notice is "Retry". The save fails again, so the answered notice
            // is replaced by a new one and the count stays at one.
            notices()[0]->on_forward();
            screens->calculate(0.032f);
            ASSERT_EQ(notices().size(), 1u) << "told again while the folder still refuses";
        }
        // The fault is gone by now, but nothing has been written since, so the progress still
        // counts as unsaved until a retry succeeds.
        EXPECT_TRUE(game::core::has_unsaved_progress());
        EXPECT_FALSE(app.CanClose());
        screens->calculate(0.032f);
        ASSERT_NE(dynamic_cast<ConfirmCloseGameScreen*>(screens->top_screen()), nullptr);
        EXPECT_NE(shown_text().find("Quit and lose it?"), std::string::npos) << shown_text();
        EXPECT_NE(shown_text().find(folder), std::string::npos) << shown_text();
        // Going back on the question keeps the game running and uncovers the notice that was
        // waiting beneath it.
        dynamic_cast<ConfirmCloseGameScreen*>(screens->top_screen())->on_back();
        screens->calculate(0.032f);
        EXPECT_FALSE(app.exiting());

        ASSERT_EQ(notices().size(), 1u);
        // The same answer as before, now with a folder that takes writes: the notice goes and no
        // new one follows.
        notices()[0]->on_forward();
        screens->calculate(0.032f);
        EXPECT_TRUE(notices().empty());
        EXPECT_FALSE(game::core::has_unsaved_progress());
        // A second manager reads the file from disk, so the check does not rest on what the first
        // one holds in memory.
        game::core::ProfilesManager reread;
        reread.set_path(profiles.path());
        EXPECT_TRUE(reread.contains("Bob")) << "the retry saved the profiles";

        EXPECT_FALSE(app.CanClose());
        screens->calculate(0.032f);
        // With nothing unsaved the question is back to its plain wording.
        EXPECT_NE(shown_text().find("Do you really want to quit"), std::string::npos)
            << shown_text();
    }
    remove_app_config();
}

// Saves committed on the worker when the player closes: the close question waits for their
// answers (a failure makes it warn of the unsaved progress), and the program's end waits for a
// commit still on its way and tells it before the screens go.
TEST_F(ProgramFolder, TheCloseQuestionAndTheEndWaitForTheSavesOnTheWorker) {
    using namespace tarvo;
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + root + "'").c_str()), 0);
    const std::string written = os::resolve_path(GetAppDataFolder() + "late_commit.bin");
    // Declared outside the application's block, because the answer that sets it arrives while the
    // application is being destroyed.
    bool told = false;
    {
        game::GameApp app;
        app.set_config_name(config_name());
        app.Init();
        game::gui::ScreenSystem* screens = app.screens();
        ASSERT_NE(screens, nullptr);
        menu_in_place_of_the_logos(screens);
        const std::string failed = os::resolve_path(GetAppDataFolder() + "saves/failed.bin");
        // The first function runs on the worker and its result goes to the second. The 100 ms keep
        // the save under way when the close is asked for, so a question that did not wait would
        // miss the failure.
        os::run_in_background(
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return false;
            },
            [&](bool answer) {
                if (!answer)
                    game::core::save_failed(failed, [] { return true; });
            });
        EXPECT_FALSE(app.CanClose());
        screens->calculate(0.032f);
        game::gui::ConfirmCloseGameScreen* asking = nullptr;
        // Searches the whole stack, since the failure also brings a notice and this test does not
        // fix which of the two lies on top.
        for (screens::Screen* screen : screens->pending_stack())
            if (auto* question = dynamic_cast<game::gui::ConfirmCloseGameScreen*>(screen))
                asking = question;
        ASSERT_NE(asking, nullptr);
        EXPECT_NE(to_narrow(asking->text().text()).find("Quit and lose it?"), std::string::npos)
            << to_narrow(asking->text().text());
        // Clears the failure by hand, as there is no real file to retry, so that the end of the
        // program deals with the second save alone.
        game::core::forget_failed_save(failed);

        // Still running when the block ends just below, so the application's end has to wait for
        // it. The path is captured by value because the function runs on another thread.
        os::run_in_background(
            [written] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return os::write_file_safely(written, "x", 1);
            },
            [&](bool answer) { told = answer; });
    }
    // With the application gone, no work may be left, the answer must have been delivered and the
    // file must be there; any one of these alone could hold without the others.
    EXPECT_FALSE(os::background_work_pending());
    EXPECT_TRUE(told) << "told before the program ended";
    EXPECT_TRUE(os::path_exists(written));
    remove_app_config();
}

// The statistics and the user settings are saved when the close question is asked: into a
// per-user folder that refuses writes, the failure is told once (one notice, the question
// warning of it); a Retry under the fault tells again, one once the folder takes writes saves
// both files.
TEST_F(ProgramFolder, TheStatisticsAndSettingsSavesAreToldOnceAndRetried) {
    using namespace tarvo;
    using game::gui::ConfirmCloseGameScreen;
    using game::gui::SaveFailedScreen;
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + root + "'").c_str()), 0);
    {
        game::GameApp app;
        app.set_config_name(config_name());
        app.Init();
        game::gui::ScreenSystem* screens = app.screens();
        ASSERT_NE(screens, nullptr);
        menu_in_place_of_the_logos(screens);
        const std::string stats = os::resolve_path(app.stats_path());
        const std::string settings = os::resolve_path(app.user_config_path());
        // Files from the start-up are removed, so their presence at the end can come from nothing
        // but a later save.
        std::filesystem::remove(stats);
        std::filesystem::remove(settings);
        const auto notices = [&] { return save_failed_notices(screens); };
        {
            // Refuses exactly these two files and lets others through, the profiles among them.
            test::FileCalls read_only([&](test::FileCall, const std::string& path) {
                return path == stats || path == settings ? 30u /* EROFS */ : 0u;
            });
            // The request saves both files before it asks. Both saves fail, yet there is one
            // notice, and the question on top of it already carries the warning.
            EXPECT_FALSE(app.CanClose());
            screens->calculate(0.032f);
            ASSERT_EQ(notices().size(), 1u);
            auto* asking = dynamic_cast<ConfirmCloseGameScreen*>(screens->top_screen());
            ASSERT_NE(asking, nullptr);
            EXPECT_NE(to_narrow(asking->text().text()).find("Quit and lose it?"),
                      std::string::npos);
            // The question has to be taken back first, since the notice lies under it.
            asking->on_back();
            screens->calculate(0.032f);
            ASSERT_EQ(notices().size(), 1u);
            notices()[0]->on_forward();
            screens->calculate(0.032f);
            ASSERT_EQ(notices().size(), 1u) << "told again while the folder still refuses";
        }
        // Neither the saves nor the retry may have left a file behind while the fault was on.
        EXPECT_FALSE(std::filesystem::exists(stats));
        EXPECT_FALSE(std::filesystem::exists(settings));
        // One retry has to write both files, because the single notice stands for both failures.
        notices()[0]->on_forward();
        screens->calculate(0.032f);
        EXPECT_TRUE(notices().empty());
        EXPECT_FALSE(game::core::has_unsaved_progress());
        EXPECT_TRUE(std::filesystem::exists(stats));
        EXPECT_TRUE(std::filesystem::exists(settings));
    }
    remove_app_config();
}

// The program ended from outside (a signal, the display gone) exits on any screen at once, as a
// confirmed close does: nobody may be there to answer a question.
TEST_F(ProgramFolder, ACloseFromOutsideExitsWithoutTheQuestion) {
    using namespace tarvo;
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + root + "'").c_str()), 0);
    {
        game::GameApp app;
        app.set_config_name(config_name());
        app.Init();
        const auto menu = menu_in_place_of_the_logos(app.screens());
        // Unlike a posted message, this one is handled before the call returns, so no step
        // follows. The first parameter is 1 here and 0 in the tests where the player closes the
        // window; that is what tells the two apart.
        app.SendMessage(Sexy::WM_CLOSE, 1, 0);
        EXPECT_TRUE(app.exiting());
        EXPECT_TRUE(app.mShutdown);
        EXPECT_EQ(app.screens()->pending_stack().back(), menu.get()) << "no question";
    }
    remove_app_config();
}

namespace {

// Listens on the single-session controller's bus from the moment the screen stack is made,
// as the session will.
class ListeningApp : public tarvo::game::GameApp {
public:
    // The base class makes the stack first, because the packet sender is reached through it.
    // Connecting right here, before the skins are loaded, is what lets the listener hear their
    // announcement; after Init it would be too late.
    tarvo::popcap::AppScreenSystem* create_screen_system() override {
        tarvo::popcap::AppScreenSystem* made = GameApp::create_screen_system();
        tarvo::game::gui::game_packet_sender_of(screens())->connect(
            tarvo::game::logic::GamePacketType::skin_loaded, [this](const auto&) {
                skins_when_announced.push_back(tarvo::popcap::skin() &&
                                               tarvo::popcap::common_skin());
            });
        return made;
    }
    // One entry for each announcement, true if both skins were there at that moment.
    std::vector<bool> skins_when_announced;
};

} // namespace

TEST_F(ProgramFolder, TheStartAnnouncesTheSkinsAndTheScreensReachTheApplication) {
    using namespace tarvo;
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + root + "'").c_str()), 0);
    {
        ListeningApp app;
        app.set_config_name(config_name());
        app.Init();
        // Comparing with a vector of one true value checks the number of announcements and the
        // state of the skins together.
        EXPECT_EQ(app.skins_when_announced, std::vector<bool>{true}) << "once, after both skins";

        game::gui::ScreenSystem* screens = app.screens();
        // The free functions have to lead to this application's own stack, controller and packet
        // sender.
        EXPECT_EQ(game::gui::screen_system(), screens);
        EXPECT_EQ(game::gui::session_controller(), screens->session_controller().get());
        ASSERT_NE(game::gui::game_packet_sender(), nullptr);
        EXPECT_EQ(game::gui::game_packet_sender(), game::gui::game_packet_sender_of(screens));
        EXPECT_EQ(game::gui::is_3d(), app.mIs3D);
        EXPECT_FALSE(screens->change_screen_effect()) << "the demo data has no change animation";

        auto dialog = boost::make_shared<game::gui::BasicScreen>(screens, "menu/dialog");
        game::gui::push_modal_screen(dialog);
        screens->calculate(0.032f);
        // The modal count changes with the step that applies the push.
        EXPECT_EQ(screens->modal_count(), 1);
        EXPECT_TRUE(dialog->is_modal());
    }
    // Without an application there is nothing to reach.
    EXPECT_EQ(game::gui::screen_system(), nullptr);
    EXPECT_EQ(game::gui::session_controller(), nullptr);
    EXPECT_EQ(game::gui::game_packet_sender(), nullptr);
    // With no application there is no stack to push to, and the call has to return without doing
    // harm.
    game::gui::push_modal_screen(boost::make_shared<game::gui::BasicScreen>(nullptr, ""));
    remove_app_config();
}

TEST_F(ProgramFolder, ScreensChangeBehindTheChangeAnimationInBlack) {
    using namespace tarvo;
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + root + "'").c_str()), 0);
    const std::string effects = root + "/Data/Gui/Effects/ChangeScreenEffect";
    std::filesystem::create_directories(effects);
    // The animation must be in place before Init, which is when the stack gets its change effect.
    // The scene is written under its own name and then renamed to the one the game looks for.
    std::filesystem::rename(test::write_scene(effects), effects + "/animation.a3d");
    {
        game::GameApp app;
        app.set_config_name(config_name());
        app.Init();
        game::gui::ScreenSystem* screens = app.screens();
        const auto effect = screens->change_screen_effect();
        ASSERT_TRUE(effect);
        const auto menu = menu_in_place_of_the_logos(screens);
        ASSERT_EQ(screens->top_screen(), menu.get()) << "the first screen shows at once";

        auto next = boost::make_shared<game::gui::BasicScreen>(screens, "menu/next");
        screens->session_controller()->push_screen(next);
        // At most ten steps of a quarter second, 2.5 s in all, so an effect that does not reach
        // its covered state fails the check below and does not loop for ever.
        for (int i = 0; i < 10 && effect->state() != popcap::ChangeScreenEffect::state_covered; ++i)
            screens->calculate(0.25f);
        ASSERT_EQ(effect->state(), popcap::ChangeScreenEffect::state_covered);
        // The screen is covered but the change has not happened yet: the old one is still on top.
        EXPECT_EQ(screens->top_screen(), menu.get());
        // The scene's red quad ends its slide at x 600 to 700, y 300 to 400.
        const auto drawn = [&] {
            // Each call draws into a fresh frame of the full screen size. The point 650, 350 is
            // the middle of the quad, well away from its edges.
            Sexy::MemoryImage frame;
            frame.Create(1024, 768);
            Sexy::Graphics g(&frame);
            effect->control()->on_draw(&g);
            return test::pixel(frame, 650, 350);
        };
        EXPECT_EQ(drawn(), 0xFF000000u) << "in opaque black";
        // White leaves the scene's own colours as they are, so the same pixel turns red. This
        // shows that the black before came from the effect's colour and not from a quad that was
        // missing.
        effect->set_color(Sexy::Color(255, 255, 255, 255), false);
        EXPECT_EQ(drawn(), 0xFFFF0000u);
        // Lets the effect run out, again with a limit; the new screen must be on top by then.
        for (int i = 0; i < 10 && effect->is_running(); ++i)
            screens->calculate(0.25f);
        EXPECT_EQ(screens->top_screen(), next.get());
    }
    remove_app_config();
}
