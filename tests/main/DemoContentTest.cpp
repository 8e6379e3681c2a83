// The demo data generator over a folder it wrote before: a file it wrote and nobody touched
// follows the generator, a file a person edited (or one it never wrote) stays as it is. Its
// text fonts, repacked by glyphmill, are whole. Its campaign reads through the game's reader.
#include "Core/CampaignKinds.h"
#include "Core/CampaignProgressBase.h"
#include "base/config/ConfigValues.h"
#include "base/file/FileSystem.h"
#include "logic/game/GamePacketSender.h"
#include "platform/sexy/font/ImageFont.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/ValueParsers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

// Every printable ASCII character and every windows-1251 letter (the names a player may type)
// has an advance, and a glyph inside the packed image that draws: a line of text leaves ink.
TEST(DemoContent, TextFontsCoverAsciiAndTheCyrillicLettersAndDraw) {
    tarvo::test::TempFolder dir;
    run_democontent(dir.path());
    std::vector<wchar_t> chars;
    for (wchar_t c = 32; c < 127; ++c)
        chars.push_back(c);
    for (wchar_t c = 0x401; c <= 0x45F; ++c)
        if (c != 0x40D && c != 0x450 && c != 0x45D)
            chars.push_back(c);
    chars.push_back(0x490);
    chars.push_back(0x491);
    for (const char* name :
         {"DejaVuSans16", "DejaVuSansBold18", "DejaVuSansBold24", "DejaVuSansBold48"}) {
        SCOPED_TRACE(name);
        const std::string descriptor = dir / ("Data/Fonts/" + std::string(name) + ".txt");
        EXPECT_NE(
            dir.read("Data/Fonts/" + std::string(name) + ".txt").find("LayerSetDefaultHeight"),
            std::string::npos)
            << "not repacked";
        Sexy::ImageFont font(descriptor);
        ASSERT_TRUE(font.IsLoaded()) << font.GetError();
        const Sexy::ImageFont::Layer& layer = font.GetFontData()->layers.at(0);
        for (const wchar_t c : chars) {
            EXPECT_GT(font.CharWidthKern(c, 0), 0) << int(c);
            ASSERT_TRUE(layer.chars.count(c)) << int(c);
            const Sexy::Rect r = layer.chars.at(c).image_rect;
            EXPECT_TRUE(c == L' ' || (r.m_width > 0 && r.m_height > 0 &&
                                      r.m_x + r.m_width <= layer.image->GetWidth() &&
                                      r.m_y + r.m_height <= layer.image->GetHeight()))
                << int(c);
        }
        for (const std::wstring text : {L"Yes", L"\u041C\u0438\u0440\u0430"}) {
            Sexy::MemoryImage canvas;
            canvas.Create(400, 80);
            Sexy::Graphics g(&canvas);
            font.DrawString(&g, 0, font.GetAscent(), text, Sexy::Color(255, 255, 255, 255),
                            Sexy::Rect(0, 0, 400, 80));
            int ink = 0;
            for (int i = 0; i < 400 * 80; ++i)
                ink += (canvas.GetBits()[i] >> 24) > 128;
            EXPECT_GT(ink, font.GetHeight() * 3) << text.size();
        }
    }
}

// The game's own cursors are on by default: every cursor id it sets has a description in the
// demo skin and its picture in the cursors folder.
TEST(DemoContent, EveryCursorTheGameSetsIsDescribedWithItsPicture) {
    tarvo::test::TempFolder dir;
    run_democontent(dir.path());
    const std::string skin = dir.read("Data/skin_en.xml");
    for (int type = 0; type < tarvo::game::lib::cursor_types_num; ++type) {
        const std::string id = tarvo::game::lib::cursor_type_to_str(type);
        EXPECT_NE(skin.find(" id=\"" + id + "\" image_fname=\"" + id + ".png\""), std::string::npos)
            << id;
        EXPECT_TRUE(tarvo::file_exists(dir / ("Data/Gui/Cursors/" + id + ".png"))) << id;
    }
}

// The demo campaign, read from the levels folder the game reads by default: a graph of two
// chapters whose levels play the demo level files, with only the first level open at the start.
TEST(DemoContent, CampaignIsAGraphOfTheDemoLevels) {
    using namespace tarvo::game::core;
    tarvo::test::TempFolder dir;
    run_democontent(dir.path());
    // The folder and the cached file go back to the defaults however the test ends.
    struct LevelsFolder {
        explicit LevelsFolder(const std::string& path) {
            tarvo::popcap::app_config_values().set("levels/@dir", path);
            testing_reset_campaign_xml();
        }
        ~LevelsFolder() {
            testing_reset_campaign_xml();
            tarvo::popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
        }
    } levels(dir / "data/logic/levels");
    std::unique_ptr<CampaignBase> campaign = create_campaign(campaign_type());
    auto* graph = dynamic_cast<CampaignGraph*>(campaign.get());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->num_fouls_for_level, 3);
    ASSERT_EQ(graph->score_groups.size(), 2u);
    EXPECT_EQ(graph->score_groups[0].min, 5);
    EXPECT_EQ(graph->score_groups[0].max, 10);
    EXPECT_EQ(graph->score_groups[1].min, 10);
    EXPECT_EQ(graph->score_groups[1].max, 20);

    const std::vector<std::vector<std::string>> chapters = {
        {"demo", "demo_keys", "demo_images", "demo_rain", "demo_dark", "demo_lamp", "demo_bonus"},
        {"demo_differences", "demo_pairs", "demo_place", "demo_minigames"}};
    ASSERT_EQ(graph->chapters().size(), chapters.size());
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        ASSERT_EQ(graph->chapters()[c].levels.size(), chapters[c].size());
        for (std::size_t l = 0; l < chapters[c].size(); ++l) {
            const std::string& name = chapters[c][l];
            SCOPED_TRACE(name);
            const LevelActions& actions =
                graph->level_actions(level_id_from_indices(int(c), int(l)));
            // The first level tells its story around its game: dialog, scenario action,
            // comics, animation, the game, a mini-game.
            const bool story = c == 0 && l == 0;
            ASSERT_EQ(actions.size(), story ? 6u : 1u);
            const std::size_t at = story ? 4 : 0;
            ASSERT_EQ(actions[at].type, LevelActionDescriptor::game);
            const auto* game = dynamic_cast<const LevelActionData_Game*>(actions[at].data.get());
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->fname, name);
            EXPECT_TRUE(tarvo::file_exists(dir / ("Data/Logic/Levels/" + name + ".xml")));
        }
    }
    EXPECT_EQ(graph->chapters()[0].levels[1].level_for_activation, std::vector<std::int32_t>{0});
    EXPECT_EQ(graph->chapters()[0].levels[2].level_for_activation, std::vector<std::int32_t>{0});

    tarvo::game::logic::GamePacketSender bus;
    std::unique_ptr<CampaignProgressBase> progress = campaign->new_progress();
    ASSERT_TRUE(progress->attach(campaign.get(), &bus));
    progress->init(campaign.get());
    const std::vector<LevelId> active = progress->levels_active();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].str(), "0;0");
}

} // namespace
