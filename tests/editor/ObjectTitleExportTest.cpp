// The object title export over a campaign of two levels in a current folder of its own: the
// page and its pictures (JPEG of quality 80, the doubled separator), what is left out (no
// title, a picture path that climbs out), a presentation of two levels listed twice with one
// picture, two images differing in extension sharing one picture, a second run that rewrites no
// picture, the titles as escaped UTF-8, the failures of the page's and the pictures' writes, and
// the main menu's key D, once per press.
#include "editor/ObjectTitleExport.h"

#include "Core/CampaignBase.h"
#include "Core/CampaignProgressBase.h"
#include "Core/LevelActionDescriptor.h"
#include "base/config/ConfigValues.h"
#include "base/util/Text.h"
#include "platform/os/Files.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/ImageCodecs.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SpotSkin.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarvo::game::gui {

// Readable items in the failures.
inline void PrintTo(const ExportedItem& item, std::ostream* out) {
    std::string title;
    to_narrow(item.title.c_str(), int(item.title.size()), title, code_page_utf8);
    *out << "{" << item.key << ", " << title << ", " << item.path << "}";
}

} // namespace tarvo::game::gui

namespace tarvo::test {
namespace {

namespace core = game::core;
using game::gui::export_items_html;
using game::gui::ExportedItem;

// Levels of game actions only, each of the test's level files; the levels' other actions are
// no business of the export's.
class LevelsCampaign : public core::CampaignBase {
public:
    explicit LevelsCampaign(const std::vector<std::vector<std::string>>& levels) : CampaignBase(0) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const core::LevelId id(std::to_string(i));
            ids.push_back(id);
            core::LevelActions& actions = by_id[id.str()];
            core::LevelActionDescriptor scenario;
            scenario.type = core::LevelActionDescriptor::scenario_action;
            scenario.data = boost::make_shared<core::LevelActionData_ScenarioAction>();
            actions.push_back(scenario);
            for (const std::string& file : levels[i]) {
                auto game = boost::make_shared<core::LevelActionData_Game>();
                game->fname = file;
                actions.push_back({core::LevelActionDescriptor::game, game});
            }
        }
    }
    std::vector<core::LevelId> all_level_ids() const override { return ids; }
    const core::LevelActions& level_actions(const core::LevelId& id) const override {
        return by_id.at(id.str());
    }
    std::int32_t chapter_index(const core::LevelId&) const override { return 0; }
    std::unique_ptr<core::CampaignProgressBase> new_progress() const override { return nullptr; }

    std::vector<core::LevelId> ids;
    std::map<std::string, core::LevelActions> by_id;
};

// One static object a presentation.
std::string objs_file(const std::vector<std::pair<std::string, std::string>>& presentations) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<objs>\n";
    int n = 0;
    for (const auto& [id, attributes] : presentations) {
        xml += "<obj" + std::to_string(n) + "><name value=\"" + id + "\"/><state_0>" +
               "<presentation id=\"" + id + "\" " + attributes + "/></state_0></obj" +
               std::to_string(n) + ">\n";
        ++n;
    }
    return xml + "</objs>\n";
}

const char* const texts = "<?xml version=\"1.0\" encoding=\"windows-1251\"?><menu><objs>"
                          "<titles><vase>Blue vase<pair>Two blue vases</pair></vase></titles>"
                          "<cup>Cup &amp; saucer &lt;\"fine\"&gt; \xd7\xe0\xf8\xea\xe0</cup>"
                          "<jug>Jug</jug><evil>Evil</evil><far>Far</far>"
                          "</objs></menu>";

class ObjectTitleExportTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =*\n[*] e=* w=* i=*\n");
        set("data/@objects_images_folder", "objects");
        set("levels/@dir", "levels");
        cwd.write("levels/campaign.xml", "<?xml version=\"1.0\"?><campaign/>");
        core::testing_reset_campaign_xml();
        campaign = std::make_unique<LevelsCampaign>(
            std::vector<std::vector<std::string>>{{"one"}, {"two"}});
        skin.make(texts);
        // The vase in red as PNG and in blue as JPEG: same name, another extension.
        picture("objects/objs/vase.png", 6, 4, 0xFFFF0000u, true);
        picture("objects/objs/vase.jpg", 6, 4, 0xFF0000FFu, false);
        picture("objects/cup.png", 5, 3, 0xFF00FF00u, true);
        picture("objects/jug.png", 3, 3, 0xFF808080u, true);
        picture("objects/rock.png", 3, 3, 0xFF404040u, true);
        level("one", {{"vase", "file_name=\"objs\\vase.png\" title_key=\"titles/vase\""},
                      {"rock", "file_name=\"rock.png\" title_key=\"rock\""},
                      {"cup", "file_name=\"cup.png\" title_key=\"cup\""},
                      {"evil", "file_name=\"..\\..\\jug.png\" title_key=\"evil\""},
                      {"far", "file_name=\"/tmp/jug.png\" title_key=\"far\""}});
        level("two", {{"vase", "file_name=\"objs\\vase.png\" title_key=\"titles/vase\""},
                      {"vase_blue", "file_name=\"objs\\vase.jpg\" title_key=\"titles/vase\""},
                      {"jug", "file_name=\"jug.png\" title_key=\"jug\""}});
    }
    void TearDown() override {
        set("data/@objects_images_folder", "data\\Gui\\Objects");
        set("levels/@dir", "data/logic/levels");
        campaign.reset();
        core::testing_reset_campaign_xml();
        skin.TearDown();
        LogFixture::TearDown();
    }
    static void set(const char* key, const char* value) {
        popcap::app_config_values().set(key, std::string(value));
        popcap::app_config_values().sync_values();
    }
    void picture(const std::string& name, int w, int h, std::uint32_t argb, bool png) {
        std::filesystem::create_directories(std::filesystem::path(cwd / name).parent_path());
        const ImageLib::Image image(w, h,
                                    std::vector<std::uint32_t>(std::size_t(w * h), argb).data());
        ASSERT_TRUE(png ? ImageLib::WritePNGImage(cwd / name, &image)
                        : ImageLib::WriteJPEGImage(cwd / name, &image, 95));
    }
    void level(const std::string& name,
               const std::vector<std::pair<std::string, std::string>>& presentations) {
        cwd.write("levels/" + name + ".xml", "<?xml version=\"1.0\"?><level/>");
        cwd.write("levels/" + name + "_objs.xml", objs_file(presentations));
    }
    // An item's picture as the disk names it: the page's separators are one slash there.
    static std::string disk_name(const std::string& path) {
        std::string name = os::normalize_path(path);
        for (std::size_t at; (at = name.find("//")) != std::string::npos;)
            name.erase(at, 1);
        return (name[0] == '/' ? name.substr(1) : name) + ".jpg";
    }
    std::string picture_bytes(const std::string& path) const {
        return cwd.read("ObjsLocalizeImages/" + disk_name(path));
    }
    ImageLib::codec::Pixels picture_pixels(const std::string& path) const {
        const std::string bytes = picture_bytes(path);
        ImageLib::codec::Pixels pixels;
        std::string error;
        EXPECT_TRUE(ImageLib::codec::decode_jpeg(
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &pixels, &error))
            << path << ": " << error;
        return pixels;
    }
    // The files below the pictures folder with their bytes.
    std::map<std::string, std::string> pictures() const {
        std::map<std::string, std::string> out;
        const std::filesystem::path root = cwd / "ObjsLocalizeImages";
        std::error_code ignored;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ignored);
             it != std::filesystem::recursive_directory_iterator(); ++it)
            out[std::filesystem::relative(it->path(), root).string()] =
                it->is_directory()
                    ? "<folder>"
                    : cwd.read(std::filesystem::relative(it->path(), cwd.path()).string());
        return out;
    }

    // The names of the files the run renamed into place, in order.
    static std::vector<std::string> renames_in(const std::function<void()>& run) {
        std::vector<std::string> names;
        FileCalls calls([&](os::FileCall call, const std::string& path) {
            if (call == os::FileCall::rename)
                names.push_back(std::filesystem::path(path).filename().string());
            return 0u;
        });
        run();
        return names;
    }

    struct Skin : SpotSkin {
        void TestBody() override {}
        void make(const std::string& texts_xml) { make_skins("<ui/>", "<ui/>", texts_xml); }
        using SpotSkin::TearDown;
    } skin;
    ScopedCurrentFolder cwd;
    Sexy::SexyAppBase app;
    std::unique_ptr<LevelsCampaign> campaign;
};

const std::string vase = "objs\\/vase";
// The vase's five lines, which the page holds three times.
const std::string vase_lines = "Language file path: menu/objs/titles/vase<BR>\r\n"
                               "Title: Blue vase<BR>\r\n"
                               "Pair title: Two blue vases<BR>\r\n"
                               "<img src=\"./ObjsLocalizeImages/objs\\/vase.jpg\">\r\n"
                               "<BR>\r\n";
const std::string golden =
    "<META charset=\"utf-8\">\r\n"
    "<BODY>\r\n"
    "Language file path: menu/objs/cup<BR>\r\n"
    "Title: Cup &amp; saucer &lt;&quot;fine&quot;&gt; \xd0\xa7\xd0\xb0\xd1\x88\xd0\xba\xd0\xb0"
    "<BR>\r\n"
    "Pair title: <BR>\r\n"
    "<img src=\"./ObjsLocalizeImages//cup.jpg\">\r\n"
    "<BR>\r\n" +
    vase_lines +
    "Language file path: menu/objs/jug<BR>\r\n"
    "Title: Jug<BR>\r\n"
    "Pair title: <BR>\r\n"
    "<img src=\"./ObjsLocalizeImages//jug.jpg\">\r\n"
    "<BR>\r\n" +
    vase_lines + vase_lines + "</BODY>\r\n";

TEST_F(ObjectTitleExportTest, ThePageAndItsPicturesOverTwoLevels) {
    std::vector<ExportedItem> items;
    EXPECT_EQ(renames_in([&] { items = export_items_html(*campaign); }),
              (std::vector<std::string>{"cup.jpg", "vase.jpg", "jug.jpg", "items.html"}))
        << "each picture written once, the page last";
    const std::wstring cup_title = L"Cup & saucer <\"fine\"> \u0427\u0430\u0448\u043a\u0430";
    const std::vector<ExportedItem> expected = {
        {"cup", cup_title, L"", "/cup"},
        {"titles/vase", L"Blue vase", L"Two blue vases", vase},
        {"jug", L"Jug", L"", "/jug"},
        {"titles/vase", L"Blue vase", L"Two blue vases", vase},
        {"titles/vase", L"Blue vase", L"Two blue vases", vase},
    };
    EXPECT_EQ(items, expected);
    EXPECT_EQ(cwd.read("items.html"), golden) << log_text();

    // One picture for the vase of both levels and for its blue twin: the first one's, red.
    const std::map<std::string, std::string> written = pictures();
    std::vector<std::string> names;
    for (const auto& entry : written)
        names.push_back(entry.first);
    EXPECT_EQ(names, (std::vector<std::string>{"cup.jpg", "jug.jpg", "objs", "objs/vase.jpg"}))
        << "nothing for the untitled rock nor for the paths that leave the folder";
    const ImageLib::codec::Pixels red = picture_pixels(vase);
    ASSERT_EQ(red.width, 6);
    ASSERT_EQ(red.height, 4);
    EXPECT_GT((red.argb[0] >> 16) & 255, 200u);
    EXPECT_LT(red.argb[0] & 255, 60u);

    // Quality 80 of the picture as drawn.
    const std::vector<std::uint32_t> green(15, 0xFF00FF00u);
    std::vector<unsigned char> jpeg;
    std::string error;
    ASSERT_TRUE(ImageLib::codec::encode_jpeg(green.data(), 5, 3, 80, &jpeg, &error)) << error;
    EXPECT_EQ(picture_bytes("/cup"), std::string(jpeg.begin(), jpeg.end()));

    EXPECT_EQ(log_count("EXPECT: Object title export: picture path outside"), 2u);
    EXPECT_NE(log_text().find("..\\..\\/jug"), std::string::npos);
    EXPECT_NE(log_text().find("/tmp//jug"), std::string::npos);
}

// A second run writes the page again and no picture: a picture changed behind its back stays.
TEST_F(ObjectTitleExportTest, ASecondRunRewritesNoPicture) {
    ASSERT_EQ(export_items_html(*campaign).size(), 5u);
    cwd.write("ObjsLocalizeImages/cup.jpg", "kept");
    cwd.write("items.html", "old");
    EXPECT_EQ(renames_in([&] { EXPECT_EQ(export_items_html(*campaign).size(), 5u); }),
              std::vector<std::string>{"items.html"});
    EXPECT_EQ(cwd.read("ObjsLocalizeImages/cup.jpg"), "kept");
    EXPECT_EQ(cwd.read("items.html"), golden);
}

// Every write, sync and rename refused in turn. A refused page keeps the previous page, takes
// back the pictures and folders of the run and logs; a refused picture leaves its item out of
// the page.
TEST_F(ObjectTitleExportTest, FailedWritesKeepThePreviousPageAndTakeBackThePictures) {
    auto prepare = [&] {
        std::filesystem::remove_all(cwd / "ObjsLocalizeImages");
        cwd.write("items.html", "previous");
    };
    std::vector<ExportedItem> items;
    std::size_t page_failures = 0, picture_failures = 0;
    const std::size_t refusals = refuse_each_call(
        prepare,
        [&] {
            const std::size_t before = log_count("cannot write \"items.html\"");
            items = export_items_html(*campaign);
            const bool failed = log_count("cannot write \"items.html\"") > before;
            page_failures += failed ? 1 : 0;
            return !failed;
        },
        [&](std::size_t nth, bool written) {
            if (!written) {
                EXPECT_EQ(cwd.read("items.html"), "previous") << nth;
                EXPECT_TRUE(items.empty()) << nth;
                EXPECT_TRUE(pictures().empty()) << nth << ": the pictures are taken back";
                return;
            }
            const std::string page = cwd.read("items.html");
            EXPECT_NE(page, "previous") << nth;
            // Each listed item has its picture; a picture that failed is not listed.
            const std::map<std::string, std::string> now = pictures();
            for (const ExportedItem& item : items)
                EXPECT_EQ(now.count(disk_name(item.path)), 1u) << nth << " " << item.path;
            if (items.size() < 5)
                ++picture_failures;
            EXPECT_EQ(std::count(page.begin(), page.end(), '\n'),
                      std::ptrdiff_t(3 + 5 * items.size()))
                << nth;
        },
        true);
    EXPECT_GE(page_failures, 3u);
    EXPECT_GE(picture_failures, 3u);
    EXPECT_GE(refusals, page_failures + picture_failures);
    EXPECT_GE(log_count("Object title export: cannot write \"items.html\""), page_failures);
}

// The main menu's D: once per press, only while the menu is active, with a campaign, under
// "debug/@cheating".
TEST_F(ObjectTitleExportTest, KeyDExportsOncePerPressUnderTheCheatSwitch) {
    game::gui::ItemsHtmlExportKey key;
    auto runs = [&] { return log_count("items in \"items.html\""); };
    key.update(true, campaign.get(), true);
    EXPECT_EQ(runs(), 0u) << "the switch is off";
    key.update(true, campaign.get(), false);
    set("debug/@cheating", "true");
    const struct {
        bool active;
        bool with_campaign;
        bool down;
        std::size_t runs;
    } frames[] = {
        {true, true, true, 1}, {true, true, true, 1},  {true, true, false, 1},
        {true, true, true, 2}, {true, true, false, 2}, {false, true, true, 2},
        {true, true, true, 2}, {true, true, false, 2}, {true, false, true, 2},
    };
    int frame = 0;
    for (const auto& f : frames) {
        key.update(f.active, f.with_campaign ? campaign.get() : nullptr, f.down);
        EXPECT_EQ(runs(), f.runs) << "frame " << frame++;
    }
    set("debug/@cheating", "false");
}

} // namespace
} // namespace tarvo::test
