// The mini-game screen as the demo data draws it: its buttons with their labels, the skip
// progress filling above the skip button, and a won game's completion texts over the frame.
#include "Gui/minigame/MiniGameDecorations.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "animation/SkinAnimationLibrary.h"
#include "base/property/PropertyManagerRegistry.h"
#include "platform/os/Folders.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/PathManager.h"
#include "popcap/ResourceManager.h"
#include "popcap/Skin.h"
#include "popcap/SkinResources.h"
#include "popcap/gui/ImageCheckButton.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "render/ImageLink.h"
#include "tests/gui_minigame/MiniGameTutorFixture.h"
#include "tests/support/StoredPicture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace tarvo;

// A board of four tiles in the middle of the screen, complete when told.
class TileGame : public game::lib::MiniGameBase {
public:
    void create(const boost::shared_ptr<game::lib::MiniGameSettingsBase>&,
                const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>&) override {}
    void draw(Sexy::Graphics& g) override {
        for (int i = 0; i < 4; ++i) {
            g.SetColor(i % 3 == 0 ? Sexy::Color(70, 110, 160) : Sexy::Color(200, 170, 110));
            g.FillRect(352 + (i % 2) * 162, 224 + (i / 2) * 162, 158, 158);
        }
    }
    bool is_complete() const override { return complete; }
    bool complete = false;
};

// A ririvir stand-in: the bar asks only for the two counts.
class CountingGame : public TileGame, public game::lib::RirivirProgressQuery {
public:
    unsigned consumed_count() const override { return consumed; }
    unsigned count_for_complete() const override { return 4; }
    unsigned consumed = 0;
};

class DemoMiniGameScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + dir.path() + "' >/dev/null").c_str()),
                  0);
        old_cwd = os::current_directory();
        os::set_current_directory(dir.path());
        popcap::set_data_path("Data/");
        popcap::set_game_data_path("Data/");
        Sexy::ImageLinkRegistry::instance().set_data_root("Data/");
        registry.add(popcap::lang_property_manager_id, dir / "Data/properties_en.xml");
        registry.add(popcap::common_property_manager_id, dir / "Data/properties.xml");
        registry.make_read_only();
        popcap::set_property_managers(&registry);
        popcap::set_skin_file_path("Data/skin_en.xml");
        popcap::set_language_xml_path("Data/en.xml");
        popcap::set_resources_xml_path("Data/resources.xml");
        popcap::set_common_skin_file_path("Data/common_skin.xml");
        popcap::a3d::install_skin_animations();
        ASSERT_NE(popcap::create_skin(&skin_resources, "Init"), nullptr);
        ASSERT_NE(popcap::create_common_skin(&skin_resources), nullptr);
        popcap::skin()->load_resources("Common");
        system.set_session_controller(
            boost::make_shared<test::MiniGameSessionController>(&system, profiles));
        profiles.add(boost::make_shared<game::core::Profile>("Ann"));
        system.session_controller()->session()->set_current_profile(profiles.find("Ann"));
    }
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        screen.reset();
        system.set_session_controller(nullptr);
        if (popcap::skin())
            popcap::skin()->release_resources("Common");
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        popcap::set_skin_animations(nullptr);
        popcap::set_property_managers(nullptr);
        os::set_current_directory(old_cwd);
    }
    void open(std::int32_t type = game::lib::mini_game_puzzle_rotation) {
        screen = boost::make_shared<game::gui::MiniGameScreen>(&system);
        system.session_controller()->push_screen(screen);
        system.calculate(0);
        const bool ririvir = type == game::lib::mini_game_ririvir;
        screen->host(type, ririvir ? counting : tiles,
                     boost::make_shared<game::lib::MiniGameSettingsBase>());
        if (ririvir)
            screen->decorations().create_ririvir_progress();
    }
    std::vector<std::uint32_t> draw() {
        Sexy::MemoryImage image;
        image.Create(1024, 768);
        std::fill_n(image.GetBits(), 1024 * 768, 0xFF000000u);
        {
            Sexy::Graphics g(&image);
            screen->control()->draw_at(&g, 0, 0);
        }
        return std::vector<std::uint32_t>(image.GetBits(), image.GetBits() + 1024 * 768);
    }
    static std::uint32_t at(const std::vector<std::uint32_t>& px, int x, int y) {
        return px[std::size_t(y) * 1024 + std::size_t(x)];
    }

    test::TempFolder dir;
    std::string old_cwd;
    popcap::PropertyManagerRegistry registry;
    Sexy::SexyAppBase app;
    popcap::ResourceManager resources{&app};
    popcap::ManagerSkinResources skin_resources{resources};
    Sexy::WidgetManager widgets{&app};
    game::core::ProfilesManager profiles;
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    boost::shared_ptr<TileGame> tiles = boost::make_shared<TileGame>();
    boost::shared_ptr<CountingGame> counting = boost::make_shared<CountingGame>();
    boost::shared_ptr<game::gui::MiniGameScreen> screen;
};

TEST_F(DemoMiniGameScreenTest, TheSkipButtonWaitsForItsBarThenTheWinShowsItsTexts) {
    open();
    game::gui::MiniGameDecorations& decorations = screen->decorations();
    popcap::ImageTextPushButton* skip = decorations.skip_button();
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->label(), L"Skip");
    EXPECT_FALSE(skip->is_visible()) << "the bar fills first";
    EXPECT_EQ(decorations.readiness_time(), 20.0f);
    // The bar (104 wide at x 900) grows from its left end: drawn columns at the start, half way
    // and a second before the button shows.
    const auto drawn_columns = [this] {
        const std::vector<std::uint32_t> px = draw();
        std::string row;
        for (int x = 896; x < 1008; ++x)
            row += at(px, x, 702 + 5) != 0xFF000000u ? '#' : '.';
        return row;
    };
    const auto bar = [](int filled) {
        return std::string(4, '.') + std::string(std::size_t(filled), '#') +
               std::string(std::size_t(108 - filled), '.');
    };
    EXPECT_EQ(drawn_columns(), bar(0));
    for (int i = 0; i < 10; ++i)
        system.calculate(1.0f);
    EXPECT_NEAR(decorations.skip_progress_time(), 0.5f, 1e-5f) << "half way after ten seconds";
    EXPECT_EQ(drawn_columns(), bar(52));
    for (int i = 0; i < 9; ++i)
        system.calculate(1.0f);
    EXPECT_EQ(drawn_columns(), bar(99));
    system.calculate(1.0f);
    EXPECT_TRUE(skip->is_visible());

    tiles->complete = true;
    for (int i = 0; i < 5; ++i)
        system.calculate(0.25f);
    EXPECT_TRUE(decorations.completion_handled());
    EXPECT_TRUE(decorations.complete_texts_visible());
    EXPECT_EQ(decorations.text_alpha(), 255.0f);
    EXPECT_EQ(decorations.effect_scale(), 1.0f);
    for (int i = 0; i < 20; ++i)
        system.calculate(0.1f);
    // "Well done!" settles above the line below it: 420 - 70 - 12.
    EXPECT_EQ(decorations.effect_position().y, 338);
    test::expect_picture_as_stored(draw(), 1024, 768, "gui_minigame/demo_mini_game_won.png",
                                   "demo_mini_game_won.png");
}

// A game passed by with Skip is not praised: the demo's skip words rise in place of
// "Well done!", over the same line that tells how to go back.
TEST_F(DemoMiniGameScreenTest, TheSkipButtonSaysTheGameWasSkippedNotWon) {
    open();
    game::gui::MiniGameDecorations& decorations = screen->decorations();
    for (int i = 0; i < 21; ++i)
        system.calculate(1.0f);
    popcap::ImageTextPushButton* skip = decorations.skip_button();
    ASSERT_TRUE(skip && skip->is_visible());
    skip->set_selected(true);
    skip->set_selected(false);
    system.calculate(0.25f);
    EXPECT_TRUE(decorations.completion_handled());
    EXPECT_TRUE(decorations.skipped());
    EXPECT_TRUE(decorations.complete_texts_visible());
    EXPECT_EQ(decorations.effect_wording(), L"Skipped");
}

// Won, the same screen says so.
// The pipe kit's test check button has its own place on the mini-game screen, where a player
// can click it: not the gears' screen's copy of it, nor the corner a button without a layout
// falls into.
TEST_F(DemoMiniGameScreenTest, ThePipeTestButtonHasItsPlaceAtTheBottomLeft) {
    open(game::lib::mini_game_pipe_move);
    const popcap::ImageCheckButton* check = nullptr;
    for (popcap::Control* c : screen->control()->children())
        if (auto* b = dynamic_cast<popcap::ImageCheckButton*>(c))
            check = b;
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->position(), (math::Point2<int>(20, 706)));
    EXPECT_EQ(check->dimensions().width, 180);
    EXPECT_EQ(check->dimensions().height, 44);
}

TEST_F(DemoMiniGameScreenTest, AWonGameSaysWellDone) {
    open();
    tiles->complete = true;
    system.calculate(0.25f);
    EXPECT_FALSE(screen->decorations().skipped());
    EXPECT_EQ(screen->decorations().effect_wording(), L"Well done!");
}

} // namespace

namespace {

// The ririvir bar's slot in the demo: 300 by 16 at (362, 18). Empty, half and full, the bar
// covers the slot from its left end to the share consumed and nothing beyond it.
TEST_F(DemoMiniGameScreenTest, TheRirivirBarFillsItsSlotFromItsLeftEnd) {
    const int slot_x = 362, slot_w = 300, row = 18 + 8;
    for (const unsigned consumed : {2u, 0u, 4u}) {
        SCOPED_TRACE(consumed);
        open(game::lib::mini_game_ririvir);
        counting->consumed = consumed;
        for (int i = 0; i < 40; ++i)
            system.calculate(0.25f);
        const float share = float(consumed) / 4.0f;
        ASSERT_EQ(screen->decorations().displayed_progress(), share);
        const std::vector<std::uint32_t> drawn = draw();
        // The bar's green (the demo's 180) from the slot's left end up to the share, and no
        // pixel of it further right or left of the slot.
        const int filled = int(share * float(slot_w));
        int green_columns = 0;
        for (int x = slot_x - 100; x < slot_x + slot_w; ++x) {
            const bool green = ((at(drawn, x, row) >> 8) & 255) == 180u;
            green_columns += green;
            if (x < slot_x || x >= slot_x + filled) {
                EXPECT_FALSE(green) << "x " << x;
            }
        }
        EXPECT_EQ(green_columns, filled);
        if (consumed == 2u)
            test::expect_picture_as_stored(drawn, 1024, 768, "gui_minigame/demo_ririvir_half.png",
                                           "demo_ririvir_half.png");
        system.pop_all_screens();
        system.calculate(0);
        screen.reset();
    }
}

} // namespace
