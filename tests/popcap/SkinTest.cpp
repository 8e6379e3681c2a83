/*
 * Checks how a skin answers typed reads and loads pictures, fonts, particle settings and
 * animations. A typed read asks the property manager's node first, then the skin file, and writes
 * the result back to the node, so later reads come from there; texts come from the language file
 * instead. Node paths are resolved inside the data folder before anything is loaded, and results
 * are cached by path. The fixture builds a data folder in a temporary home and creates both skins
 * on it, with fakes recording what is asked of resources and animations. Skins, paths and property
 * managers are process-wide, so each test sets them up and takes them down.
 */
#include "tests/support/AppTestSupport.h"

#include "base/config/ConfigValues.h"
#include "base/property/PropertyManagerRegistry.h"
#include "platform/os/Folders.h"
#include "platform/sexy/font/ImageFont.h"
#include "platform/sexy/graphics/DDImage.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "popcap/PathManager.h"
#include "popcap/Skin.h"
#include "popcap/SkinAnimations.h"
#include "popcap/SkinResources.h"
#include "render/ParticleEmitter.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>

using namespace tarvo::popcap;
using tarvo::math::Dimensions2;
using tarvo::math::Point2;

namespace {

// Images loaded through the application, counted by path.
class CountingApp : public apptest::TestApp {
public:
    // Counts the attempt before the base class tries the file, so failed loads count too. Tests
    // compare the counter to tell a cached answer from a new load.
    Sexy::DDImage* get_image(const std::string& path, bool commit) override {
        ++loads;
        return apptest::TestApp::get_image(path, commit);
    }
    std::atomic<int> loads{0};
};

class FakeResources : public SkinResources {
public:
    bool parse_manifest(const std::string& path) override {
        manifests.push_back(path);
        // Reports failure, yet the skins in SetUp are still created: an unread manifest does not
        // stop create_skin.
        return false;
    }
    bool load_group(const std::string& group) override {
        groups.push_back(group);
        return group != "Broken";
    }
    std::string error_text() const override { return "Failed to load group Broken"; }
    void release_group(const std::string& group) override { released.push_back(group); }
    Sexy::Image* image_by_id(const std::string& id) override {
        auto it = images.find(id);
        return it == images.end() ? nullptr : it->second;
    }
    Sexy::Font* font_by_id(const std::string& id) override {
        auto it = fonts.find(id);
        return it == fonts.end() ? nullptr : it->second;
    }

    std::vector<std::string> manifests, groups, released;
    std::map<std::string, Sexy::Image*> images;
    std::map<std::string, Sexy::Font*> fonts;
};

// The skin only hands animations on, so stand-ins of the animation library's types do: a
// pointer that no one reads through, kept alive by an owner of its own.
template <class T> boost::shared_ptr<T> token() {
    // The int is the object that is counted and freed. The aliasing constructor makes a T pointer
    // that shares its count, so T may stay incomplete and no T destructor is run. Each result has
    // its own address while it is held, so comparing two of them tells whether a new one was made.
    boost::shared_ptr<int> owner(new int(0));
    return boost::shared_ptr<T>(owner, reinterpret_cast<T*>(owner.get()));
}

class FakeAnimations : public SkinAnimations {
public:
    boost::shared_ptr<a3d::Animation> load_animation(const std::string& path, int mode) override {
        a3d_loads.emplace_back(path, mode);
        return existing.count(path) ? token<a3d::Animation>() : nullptr;
    }
    boost::shared_ptr<a3d::AnimationRender>
    new_render(const boost::shared_ptr<a3d::Animation>& animation) override {
        rendered.push_back(animation);
        return token<a3d::AnimationRender>();
    }
    boost::shared_ptr<AnimationData> regular_data(Sexy::Image&) override {
        // Both overloads share one counter, so it gives the number of grid layouts made, whichever
        // way they were asked for.
        ++regular;
        return token<AnimationData>();
    }
    boost::shared_ptr<AnimationData> regular_data(const Dimensions2<int>&,
                                                  const Dimensions2<int>&) override {
        ++regular;
        return token<AnimationData>();
    }
    boost::shared_ptr<AnimationData> optimized_data(const std::string& path) override {
        optimized_asked.push_back(path);
        return existing.count(path) ? token<AnimationData>() : nullptr;
    }

    std::set<std::string> existing;
    std::vector<std::pair<std::string, int>> a3d_loads;
    std::vector<boost::shared_ptr<a3d::Animation>> rendered;
    std::vector<std::string> optimized_asked;
    int regular = 0;
};

void set_create_path_in_language_xml(bool on) {
    // The setting is process-wide and TearDown does not touch it, so a test that turns it on has
    // to turn it off again.
    app_config_values().set("debug/@create_path_in_language_xml", on);
    app_config_values().sync_values();
}

class SkinTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        data = home.path() + "/Data/";
        fs::create_directories(data + "Gui");
        fs::create_directories(data + "Fonts");
        // Copies are used because a test writes to them: saving the language overwrites en.xml.
        for (const char* name : {"skin_en.xml", "common_skin.xml", "en.xml", "en_fallback.xml",
                                 "properties.xml", "properties_en.xml"})
            fs::copy_file(tarvo::test::data_path(std::string("skins/") + name), data + name);
        for (const char* name : {"small.txt", "small.png"})
            fs::copy_file(tarvo::test::data_path(std::string("fonts/image/") + name),
                          data + "Fonts/" + name);
        ImageLib::Image picture(4, 2);
        ASSERT_TRUE(ImageLib::WritePNGImage(data + "Gui/play.png", &picture));

        // Paths, language and property managers come before the skins, since creating the main
        // skin already reads the resource manifests from the path set here. The reset clears what
        // an earlier test left in the path manager.
        reset_path_manager_for_tests();
        set_language_id("en");
        set_data_path(data);
        app.property_registry().add(lang_property_manager_id, data + "properties_en.xml");
        app.property_registry().add(common_property_manager_id, data + "properties.xml");
        set_skin_file_path(data + "skin_en.xml");
        set_language_xml_path(data + "en.xml");
        set_resources_xml_path(data + "resources.xml");
        set_common_skin_file_path(data + "common_skin.xml");
        create_skin(&resources);
        create_common_skin(&resources);
    }
    void TearDown() override {
        destroy_skin();
        destroy_common_skin();
        // A FakeAnimations is a local of the test body and is already destroyed when this runs, so
        // the global pointer to it is dropped before the next test.
        set_skin_animations(nullptr);
        reset_path_manager_for_tests();
    }

    // The text the language manager's node holds for a key, or "(none)".
    static std::string stored(PopCapPropertyManager* manager, const std::string& node,
                              const std::string& attr) {
        // Looks at the node directly instead of through the skin, because a skin read would itself
        // write the value that is to be checked.
        tarvo::properties::Properties* n = manager ? manager->find_node(node) : nullptr;
        tarvo::properties::Property* p = n ? n->find(attr) : nullptr;
        return p ? p->value() : "(none)";
    }

    tarvo::test::TempHome home;
    CountingApp app;
    FakeResources resources;
    std::string data;
};

TEST_F(SkinTest, PointsAndSizesReadTwoIntegersEachWithOneSeparator) {
    struct Case {
        const char* node;
        Point2<int> want;
        const char* written;
    } cases[] = {
        {"menu/points/semicolon", {10, 20}, "10; 20"},
        {"menu/points/tight", {10, 20}, "10; 20"},
        {"menu/points/comma", {10, 20}, "10; 20"},
        // The first digit of 20 is taken as the separator.
        {"menu/points/blank", {10, 0}, "10; 0"},
        {"menu/points/three", {0, 0}, "0; 0"},
        {"menu/points/absent", {0, 0}, "0; 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(skin()->position(c.node), c.want) << c.node;
        // What is stored is the parsed value in one fixed form, not the text of the skin file: a
        // value that could not be read is written as 0; 0, and the next read accepts it.
        EXPECT_EQ(stored(lang_property_manager(), c.node, "position"), c.written) << c.node;
        // The second read comes from the node and agrees.
        EXPECT_EQ(skin()->position(c.node), c.want) << c.node;
    }
    const Dimensions2<int> size = skin()->dimensions("menu/points/size");
    EXPECT_EQ(size.width, 30);
    EXPECT_EQ(size.height, 40);
    EXPECT_EQ(skin()->offset("menu/points/shift"), Point2<int>(-5, 6));
    EXPECT_EQ(skin()->position_text("menu/points/blank"), Point2<int>(10, 0));
    // The text variant skips the property node and reads the skin file, so it gives 1, 1 where
    // position gives 7, 8 for this same node in a later test.
    EXPECT_EQ(skin()->position_text("menu/points/override"), Point2<int>(1, 1));
}

TEST_F(SkinTest, ColoursTakeThreeOrFourNumbersElseBlack) {
    struct Case {
        const char* node;
        Sexy::Color want;
        const char* written;
    } cases[] = {
        {"menu/colors/rgb", Sexy::Color(1, 2, 3, 255), "1; 2; 3; 255"},
        {"menu/colors/rgba", Sexy::Color(1, 2, 3, 4), "1; 2; 3; 4"},
        {"menu/colors/two", Sexy::Color(0, 0, 0, 255), "0; 0; 0; 255"},
        {"menu/colors/five", Sexy::Color(1, 2, 3, 4), "1; 2; 3; 4"},
        {"menu/colors/absent", Sexy::Color(0, 0, 0, 255), "0; 0; 0; 255"},
    };
    // Three numbers get alpha 255, and a fifth number is ignored. Two are too few, so nothing of
    // them is kept and opaque black is stored.
    for (const Case& c : cases) {
        EXPECT_EQ(skin()->color(c.node), c.want) << c.node;
        EXPECT_EQ(stored(lang_property_manager(), c.node, "color"), c.written) << c.node;
        EXPECT_EQ(skin()->color(c.node), c.want) << c.node;
    }
    EXPECT_EQ(skin()->color_text("menu/colors/two"), Sexy::Color(0, 0, 0, 255));
}

TEST_F(SkinTest, BooleansAreTrueInAnyCaseAndDefaultsAreWrittenBack) {
    EXPECT_TRUE(skin()->bool_value("menu/flags", "upper", false));
    EXPECT_TRUE(skin()->bool_value("menu/flags", "title", false));
    // A text that is present but is not some spelling of true counts as false; the default applies
    // to an absent attribute alone.
    EXPECT_FALSE(skin()->bool_value("menu/flags", "yes", true));
    EXPECT_TRUE(skin()->bool_value("menu/flags", "absent", true));
    EXPECT_EQ(stored(lang_property_manager(), "menu/flags", "absent"), "true");
    // The node, not the default, answers from now on.
    EXPECT_TRUE(skin()->bool_value("menu/flags", "absent", false));
}

TEST_F(SkinTest, ThePropertyNodeWinsAndIsWrittenOnFirstRead) {
    EXPECT_EQ(skin()->position("menu/points/override"), Point2<int>(7, 8));
    EXPECT_EQ(stored(lang_property_manager(), "menu/main/play", "path"), "(none)");
    EXPECT_EQ(skin()->string_value("menu/main/play", "path"), "Gui/play.png");
    EXPECT_EQ(stored(lang_property_manager(), "menu/main/play", "path"), "Gui/play.png");
    EXPECT_EQ(skin()->string_value("menu/main/none", "text", "fallback"), "fallback");
    EXPECT_EQ(stored(lang_property_manager(), "menu/main/none", "text"), "fallback");

    // This read makes sure that the node and its property exist, which the find calls below rely
    // on when they go through the pointers.
    skin()->position("menu/points/semicolon");
    lang_property_manager()
        ->find_node("menu/points/semicolon")
        ->find("position")
        ->set_value("3; 4");
    EXPECT_EQ(skin()->position("menu/points/semicolon"), Point2<int>(3, 4));

    // The common skin keeps its values in the common manager only.
    EXPECT_FLOAT_EQ(common_skin()->float_value("menu/game", "scale"), 2.5f);
    EXPECT_EQ(stored(common_property_manager(), "menu/game", "scale"), "2.5");
    EXPECT_EQ(stored(lang_property_manager(), "menu/game", "scale"), "(none)");
    EXPECT_EQ(common_skin()->attribute("menu/game", "title"), "from the common skin");
    EXPECT_EQ(common_skin()->attribute("menu/game", "none", "x"), "x");

    std::string out;
    EXPECT_TRUE(skin()->try_string_value("menu/main/missing", "path", out));
    EXPECT_EQ(out, "Gui/missing.png");
    EXPECT_FALSE(skin()->try_string_value("menu/main/missing", "none", out));
}

TEST_F(SkinTest, FloatsRaiseTheReadErrorUnlessADefaultIsGiven) {
    EXPECT_FLOAT_EQ(skin()->float_value("menu/numbers", "scale"), 1.5f);
    EXPECT_EQ(skin()->int_value("menu/numbers", "negative"), -2);
    try {
        skin()->float_value("menu/numbers", "px");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Attempt to read incorrect value of parameter 'px' on a path 'menu/numbers'");
    }
    EXPECT_THROW(skin()->int_value("menu/numbers", "absent"), std::runtime_error);
    // The default stands in for the unreadable text and is stored in the node, so the later read
    // of px without a default returns 4.25 instead of throwing as it did above.
    EXPECT_FLOAT_EQ(skin()->float_value("menu/numbers", "px", 4.25f), 4.25f);
    EXPECT_EQ(stored(lang_property_manager(), "menu/numbers", "px"), "4.25");
    EXPECT_EQ(skin()->int_value("menu/numbers", "count", 7), 7);
    EXPECT_FLOAT_EQ(skin()->float_value("menu/numbers", "px"), 4.25f);
    // A node text that is no number is an error whatever the default.
    EXPECT_THROW(common_skin()->float_value("menu/game", "broken", 1.0f), std::runtime_error);
}

TEST_F(SkinTest, ValueExistChecksTheNodeThenTheSkinFile) {
    EXPECT_TRUE(skin()->value_exists("menu/points/override", "position"));
    EXPECT_TRUE(skin()->value_exists("menu/main/play", "path"));
    // A successful check reads the value and so writes it to the node as a side effect; the failed
    // check below writes nothing.
    EXPECT_EQ(stored(lang_property_manager(), "menu/main/play", "path"), "Gui/play.png");
    EXPECT_FALSE(skin()->value_exist("menu/main/play/@none"));
    EXPECT_EQ(stored(lang_property_manager(), "menu/main/play", "none"), "(none)");
    try {
        // Without an @ part the key names a node and no attribute, so there is nothing to check
        // and the call throws.
        skin()->value_exist("menu/main");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid path at attempt to check up existence of attribute");
    }
    // The last part is split off when it starts with @. A key without one is all node, even if its
    // last name looks like an attribute.
    EXPECT_EQ(Skin::key_node("menu/main/@position"), "menu/main");
    EXPECT_EQ(Skin::key_attribute("menu/main/@position"), "position");
    EXPECT_EQ(Skin::key_node("menu/window_name"), "menu/window_name");
    EXPECT_EQ(Skin::key_attribute("menu/window_name"), "");
}

TEST_F(SkinTest, TextsAreWideAndAMissingTextIsItsKey) {
    EXPECT_EQ(skin()->text("menu/window_name"), L"Findwell");
    EXPECT_EQ(skin()->text("menu/main/@title"),
              L"\u0413\u043b\u0430\u0432\u043d\u043e\u0435 \u043c\u0435\u043d\u044e");
    // A missing text yields the whole key, so callers tell it apart with text_exists, not by the
    // result.
    EXPECT_EQ(skin()->text("menu/none/@title"), L"menu/none/@title");
    EXPECT_FALSE(skin()->text_exists("menu/none/@title"));
    EXPECT_TRUE(skin()->text_exists("menu/main", "title"));
    EXPECT_EQ(
        skin()->text_with_values("menu/score/@text", {{L"%count%", L"3"}, {L"%total%", L"10"}}),
        L"Found 3 of 10");
    // The common skin has no texts.
    EXPECT_EQ(common_skin()->text("menu/window_name"), L"menu/window_name");

    EXPECT_FALSE(skin()->text_exists("menu/credits/@title"));
    skin()->set_fallback_language(data + "en_fallback.xml");
    EXPECT_TRUE(skin()->text_exists("menu/credits/@title"));
    EXPECT_EQ(skin()->text("menu/credits/@title"), L"Credits");
    EXPECT_EQ(skin()->text("menu/thanks"), L"Thank you");
    // Setting a file that does not exist raises nothing; lookups simply find no text in it.
    skin()->set_fallback_language(data + "none.xml");
    EXPECT_FALSE(skin()->text_exists("menu/nothing/@x"));
}

TEST_F(SkinTest, MissingTextsAreCreatedWhenTheDebugSwitchIsOn) {
    set_create_path_in_language_xml(true);
    // The missing attribute is created with its own name as text, while a key for a node's own
    // text, as below, is created empty.
    EXPECT_EQ(skin()->text("menu/new/@caption"), L"caption");
    EXPECT_TRUE(skin()->text_exists("menu/new/@caption"));
    EXPECT_EQ(skin()->text("menu/new_node"), L"");
    set_create_path_in_language_xml(false);

    skin()->create_language_path("menu/main/@title", L"Menu");
    skin()->create_language_path("menu/extra/@hint", L"Hint");
    skin()->create_language_path("", L"ignored");
    EXPECT_EQ(skin()->text("menu/main/@title"), L"Menu");
    skin()->remove_language_attribute("menu/extra", "hint");
    EXPECT_FALSE(skin()->text_exists("menu/extra/@hint"));
    ASSERT_TRUE(skin()->save_language());
    xml::Document saved;
    ASSERT_TRUE(saved.load(data + "en.xml"));
    std::wstring title;
    ASSERT_TRUE(saved.try_attribute("menu/main", "title", title));
    EXPECT_EQ(title, L"Menu");
    EXPECT_FALSE(common_skin()->save_language());
}

TEST_F(SkinTest, AMissingImageIsLoadedOnceAndImagesAreShared) {
    const std::string missing = skin()->path_value("menu/main/missing");
    EXPECT_FALSE(skin()->get_image(missing));
    const int tries = app.loads;
    EXPECT_GT(tries, 0);
    // The failure is cached too: asking again, by path or by node, adds no load.
    EXPECT_FALSE(skin()->get_image(missing));
    EXPECT_FALSE(skin()->image_by_node("menu/main/missing"));
    EXPECT_EQ(app.loads, tries);

    const Skin::ImagePtr play = skin()->image_by_node("menu/main/play");
    ASSERT_TRUE(play);
    EXPECT_EQ(play->GetWidth(), 4);
    const int loaded = app.loads;
    EXPECT_EQ(skin()->shared_image(skin()->path_value("menu/main/play")), play);
    // %name% is replaced before the lookup, so the node resolves to the same path and finds the
    // same cache entry.
    EXPECT_EQ(skin()->image_by_node("menu/main/named", {{"%name%", "play"}}), play);
    EXPECT_EQ(app.loads, loaded);

    // Without the cache each call loads anew; clearing the cache does so once.
    const std::string path = skin()->path_value("menu/main/play");
    common_skin()->get_image(path, true);
    EXPECT_NE(common_skin()->get_image(path, true), play);
    // play is still held here, so the old image's address cannot be reused and a different pointer
    // proves a new load.
    skin()->clear_image_cache();
    EXPECT_NE(skin()->get_image(path), play);
}

namespace {
// The error sink is a plain function pointer and its lambda can capture nothing, so it reaches the
// test's local vector through this global.
std::vector<std::string>* g_image_errors = nullptr;
} // namespace

// The language folder is tried first, quietly: only a picture that no folder has is an error.
TEST_F(SkinTest, APictureMissingFromTheLanguageFolderComesFromTheCommonOneWithoutAnError) {
    const std::string old_cwd = tarvo::os::current_directory();
    // The cases use relative paths, so the working folder has to be the one that holds Data. It is
    // process-wide and is put back at the end.
    ASSERT_TRUE(tarvo::os::set_current_directory(home.path()));
    // Seven pixels wide against the four of play.png, so the width tells whether the language
    // folder's picture or the common one was loaded.
    ImageLib::Image wide(7, 1);
    std::filesystem::create_directories("Data/en/gui");
    ASSERT_TRUE(ImageLib::WritePNGImage("Data/en/gui/title.png", &wide));
    std::vector<std::string> errors;
    g_image_errors = &errors;
    ImageLib::SetErrorSink(+[](const std::string& m) { g_image_errors->push_back(m); });
    const struct {
        const char* path;
        int width; // 0: no picture
    } cases[] = {
        {"Data/Gui/play.png", 4}, {"data//gui//play", 4},   {"Data/Gui/title.png", 7},
        {"data//gui//title", 7},  {"Data/Gui/none.png", 0},
    };
    for (const auto& c : cases) {
        errors.clear();
        // true skips the cache, so each case goes through the folders again and its error messages
        // belong to that case alone.
        const Skin::ImagePtr image = skin()->get_image(c.path, true);
        EXPECT_EQ(image ? image->GetWidth() : 0, c.width) << c.path;
        if (c.width) {
            EXPECT_TRUE(errors.empty()) << c.path << ": " << errors.front();
        } else {
            ASSERT_EQ(errors.size(), 1u) << c.path;
            EXPECT_NE(errors[0].find(c.path), std::string::npos) << errors[0];
        }
    }
    ImageLib::SetErrorSink(nullptr);
    g_image_errors = nullptr;
    tarvo::os::set_current_directory(old_cwd);
}

TEST_F(SkinTest, NodePathsStayInsideTheDataFolder) {
    EXPECT_EQ(skin()->path_value("menu/main/outside"), "");
    EXPECT_FALSE(skin()->image_by_node("menu/main/outside"));
    // The folder check is made after the substitution, so a value that leads out of the data
    // folder is refused as well. A refused path causes no load at all, as the counter shows.
    EXPECT_EQ(skin()->path_value("menu/main/named", {{"%name%", "../../x"}}), "");
    EXPECT_EQ(app.loads, 0);
    EXPECT_EQ(skin()->path_value("menu/main/absent"), "");
    // Letter case and separators are the file layer's business.
    EXPECT_EQ(skin()->path_value("menu/main/named", {{"%name%", "PLAY"}}), data + "Gui/play.png");
}

TEST_F(SkinTest, ParticleSettingsComeFromTheFileNamedByPsiInsideTheDataFolder) {
    // A settings file of rate 25 in the data folder, and one of rate 99 beside it.
    const auto settings_file = [](std::int32_t rate) {
        // A zeroed file of the size the settings have, with the rate as four bytes at offset 4 in
        // the byte order of the machine.
        std::string bytes(ParticleSettings::file_size, '\0');
        std::memcpy(&bytes[4], &rate, 4);
        return bytes;
    };
    std::filesystem::create_directories(data + "Particles");
    home.write("Data/Particles/sparks.psi", settings_file(25));
    home.write("sparks.psi", settings_file(99));
    const ParticleSettings sparks = skin()->particle_settings("menu/particles/sparks");
    EXPECT_EQ(sparks.m_rate, 25);
    EXPECT_EQ(sparks.m_image, nullptr) << "the caller's to set";
    EXPECT_EQ(stored(lang_property_manager(), "menu/particles/sparks", "psi"),
              "Particles/sparks.psi");
    // A file that is missing, outside the data folder or not named at all gives settings with rate
    // 0; in particular the 99 of the file beside the data folder must not show up.
    for (const char* node :
         {"menu/particles/missing", "menu/particles/outside", "menu/particles/absent"})
        EXPECT_EQ(skin()->particle_settings(node).m_rate, 0) << node;
}

TEST_F(SkinTest, FontsOfFilesShareTheirGlyphsAndResourceFontsComeById) {
    const Skin::FontPtr a = skin()->font_from_file(data + "Fonts/small.txt");
    const Skin::FontPtr b = common_skin()->font_from_file(data + "Fonts/small.txt");
    const Skin::FontPtr c = skin()->font_from_file(data + "Fonts/small.txt");
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->IsLoaded());
    // Each call makes a font object of its own, but both point to one set of glyph data, so the
    // file's glyphs are held once.
    EXPECT_NE(a, c);
    EXPECT_EQ(a->GetFontData(), c->GetFontData());
    EXPECT_FALSE(skin()->font_from_file(data + "Fonts/none.txt"));
    EXPECT_FALSE(skin()->font_from_file(""));

    resources.fonts["MainFont"] = a.get();
    EXPECT_EQ(skin()->font_by_node("menu/main/caption"), a.get());
    EXPECT_EQ(skin()->font_by_node("menu/main/plain"), nullptr);
    // The find calls answer null for an unknown id, while font and image throw.
    EXPECT_EQ(skin()->find_font("Other"), nullptr);
    try {
        skin()->font("Other");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Font resource not found: Other");
    }
    EXPECT_EQ(skin()->find_image("Cursor"), nullptr);
    EXPECT_THROW(skin()->image("Cursor"), std::runtime_error);
}

TEST_F(SkinTest, ResourceGroupsGoThroughTheManager) {
    // The main skin read both manifests; the common skin none.
    EXPECT_EQ(resources.manifests,
              (std::vector<std::string>{data + "resources.xml", data + "resources_en.xml"}));
    // With a group name the skin also loads that group; the single entry shows that the creation
    // in SetUp, without one, loaded none.
    create_skin(&resources, "Init");
    EXPECT_EQ(resources.groups, std::vector<std::string>{"Init"});
    skin()->release_resources("Init");
    EXPECT_EQ(resources.released, std::vector<std::string>{"Init"});
    try {
        common_skin()->load_resources("Broken");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Failed to load group Broken");
    }
}

TEST_F(SkinTest, AnimationsAreCachedByPathButNodeAnimationsLoadAnew) {
    // No animation library is set yet, so there is no animation. This is not remembered as a
    // failed load, since the same path succeeds below.
    EXPECT_FALSE(skin()->get_a3d_animation(data + "anim.a3d"));
    FakeAnimations animations;
    set_skin_animations(&animations);
    animations.existing = {data + "anim.a3d", skin()->path_value("menu/main/play")};

    const Skin::AnimationPtr first = skin()->get_a3d_animation(data + "anim.a3d");
    ASSERT_TRUE(first);
    EXPECT_EQ(skin()->shared_a3d_animation(data + "anim.a3d"), first);
    EXPECT_FALSE(skin()->get_a3d_animation(data + "none.a3d"));
    const std::size_t tried = animations.a3d_loads.size();
    EXPECT_FALSE(skin()->get_a3d_animation(data + "none.a3d"));
    // A load that failed with the library in place is remembered, and asking again does not reach
    // it.
    EXPECT_EQ(animations.a3d_loads.size(), tried);
    EXPECT_EQ(animations.a3d_loads.back().second, 2);

    ASSERT_TRUE(skin()->a3d_by_node("menu/main/play"));
    ASSERT_TRUE(skin()->a3d_by_node("menu/main/play"));
    // Two node reads make two loads, in mode 1 instead of the cached route's mode 2, so each
    // playback has an animation of its own.
    EXPECT_EQ(animations.a3d_loads.size(), tried + 2);
    EXPECT_EQ(animations.a3d_loads.back(), std::make_pair(skin()->path_value("menu/main/play"), 1));
    ASSERT_EQ(animations.rendered.size(), 2u);
    EXPECT_TRUE(animations.rendered[0] && animations.rendered[1]);
    EXPECT_NE(animations.rendered[0], animations.rendered[1]);
    // A node without a path gives a playback without animation.
    ASSERT_TRUE(skin()->a3d_by_node("menu/main/absent"));
    EXPECT_FALSE(animations.rendered.back());
    skin()->clear_a3d_cache();
    EXPECT_NE(skin()->get_a3d_animation(data + "anim.a3d"), first);
}

TEST_F(SkinTest, FrameLayoutsComeFromTheLayoutFileElseAGridOverTheImage) {
    FakeAnimations animations;
    set_skin_animations(&animations);
    Sexy::DDImage unnamed;
    // An image without a file path gives no cache key, so each call builds a new grid: two calls,
    // two grids.
    EXPECT_NE(skin()->animation_data(&unnamed), skin()->animation_data(&unnamed));
    EXPECT_EQ(animations.regular, 2);

    const std::string play = skin()->path_value("menu/main/play");
    const Skin::AnimationDataPtr grid = skin()->animation_data(play);
    ASSERT_TRUE(grid);
    EXPECT_EQ(skin()->animation_data(skin()->image_by_node("menu/main/play").get()), grid);
    // The two grids above plus one for play: the second request, made through the image, finds the
    // entry stored under the path.
    EXPECT_EQ(animations.regular, 3);
    EXPECT_EQ(animations.optimized_asked.front(), data + "Gui/play_anim.dat");
    EXPECT_FALSE(skin()->animation_data(data + "Gui/none.png"));

    animations.existing = {data + "Gui/cursor_anim.dat"};
    // There is no cursor.png, but its layout file exists, so the layout is taken from it and the
    // two sizes, meant for building a grid, go unused; regular stays at 3.
    const Skin::AnimationDataPtr cursor = skin()->animation_data(
        data + "Gui/cursor.png", Dimensions2<int>(8, 8), Dimensions2<int>(32, 8));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(skin()->animation_data(data + "Gui/cursor.png"), cursor);
    EXPECT_EQ(animations.regular, 3);
    EXPECT_TRUE(skin()->animation_data("", Dimensions2<int>(8, 8), Dimensions2<int>(32, 8)));
    EXPECT_EQ(animations.regular, 4);
}

// Loading threads read skins while the main thread changes the property trees (the text-spot
// clean-up and the property window remove nodes): a read holds the trees' lock throughout.
TEST_F(SkinTest, TypedReadsOnOtherThreadsDoNotRaceWithNodeRemoval) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 2; ++t) {
        readers.emplace_back([&] {
            // A read that finds its node gone writes the value back, so the readers keep
            // re-creating what the main thread removes and both sides keep changing the same
            // trees.
            while (!stop) {
                skin()->position("menu/points/semicolon");
                skin()->bool_value("menu/flags", "upper", false);
                common_skin()->float_value("menu/game", "scale");
                // The same node through both managers moves the key to and fro.
                common_skin()->string_value("menu/flags", "upper");
            }
        });
    }
    for (int i = 0; i < 20000; ++i) {
        lang_property_manager()->remove_node("menu/points/semicolon");
        lang_property_manager()->remove_node("menu/flags");
        common_property_manager()->remove_node("menu/game");
    }
    stop = true;
    for (std::thread& t : readers)
        t.join();
    EXPECT_EQ(skin()->position("menu/points/semicolon"), Point2<int>(10, 20));
    EXPECT_FLOAT_EQ(common_skin()->float_value("menu/game", "scale"), 2.5f);
}

TEST(SkinPaths, SuffixesAndLayoutFiles) {
    EXPECT_EQ(insert_path_suffix("resources.xml", "en"), "resources_en.xml");
    EXPECT_EQ(insert_path_suffix("Data/resources.xml", "ru"), "Data/resources_ru.xml");
    // The dot belongs to a folder, not to an extension, so the suffix goes at the end.
    EXPECT_EQ(insert_path_suffix("a.b/resources", "en"), "a.b/resources_en");
    EXPECT_EQ(animation_data_path("data/Gui/cursor.png"), "data/Gui/cursor_anim.dat");
    EXPECT_EQ(animation_data_path("cursor.png"), "cursor_anim.dat");

    xml::Node node;
    put_text_pair(node, "title", L"One");
    // Both calls write the same name, so the second replaces the value of the first instead of
    // adding an attribute; the narrow text is stored wide.
    put_text_pair_narrow(node, "title", "Two");
    ASSERT_EQ(node.attributes.size(), 1u);
    EXPECT_EQ(node.find_attribute("title")->value, L"Two");
}

} // namespace
