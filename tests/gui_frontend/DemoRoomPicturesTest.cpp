// The trophy room and the best results as the demo data draws them: the demo chapter's room
// with the free ribbon and a bought lamp standing, the shop open and its other lamp under the
// cursor standing in for the bought one; the best results with the demo's default players.
#include "Core/PlayResults.h"
#include "Core/ResultsManager.h"
#include "Gui/frontend/BestResultsScreen.h"
#include "Gui/frontend/TrophyScreen.h"
#include "Gui/frontend/TrophyScreenBuyInterface.h"
#include "Gui/modal/LevelRecordsScreen.h"
#include "platform/os/CodePage.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StringSpot.h"
#include "tests/gui_frontend/RoomFixture.h"
#include "tests/support/ModalPictures.h"

#include <algorithm>

namespace tarvo::test {
namespace {

using game::gui::TrophyScreen;

// Only the demo fixture of the modal pictures is used here.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DemoModalPictures);

// Runs the real screens on a FakeProgress, so a test decides the active level and the money
// itself. The session controller, the profile and the progress are set up in that order, as each
// is reached through the one before.
class DemoRoomPicturesTest : public DemoModalFixture {
protected:
    void SetUp() override {
        DemoModalFixture::SetUp();
        // An assertion that fails in the base SetUp does not stop this function by itself.
        if (HasFatalFailure())
            return;
        // The tutorial is switched off for these pictures; the setting is application-wide, so
        // TearDown sets it back to "false".
        popcap::app_config_values().set("debug/@tutor_disable", std::string("true"));
        popcap::app_config_values().sync_values();
        system.set_session_controller(boost::make_shared<RoomSessionController>(&system, profiles));
        profiles.add(boost::make_shared<game::core::Profile>("Ann"));
        controller().session()->set_current_profile(profiles.find("Ann"));
        progress = boost::make_shared<FakeProgress>();
        progress->active = {game::core::LevelId("0;0")};
        player().set_progress(progress);
        // The 120 points are the money the shop test spends from.
        progress->inc_score(120, game::core::score_event_level_complete);
    }
    void TearDown() override {
        // The screens leave while the session controller is still set, with a zero step to let the
        // system run after the pop.
        system.pop_all_screens();
        system.calculate(0);
        system.set_session_controller(nullptr);
        popcap::app_config_values().set("debug/@tutor_disable", std::string("false"));
        popcap::app_config_values().sync_values();
        DemoModalFixture::TearDown();
    }
    std::vector<std::uint32_t> draw(popcap::Control& root, int width, int height) override {
        Sexy::MemoryImage image;
        image.Create(width, height);
        std::fill_n(image.GetBits(), width * height, 0xFF000000u);
        {
            Sexy::Graphics g(&image);
            root.draw_at(&g, 0, 0);
        }
        return std::vector<std::uint32_t>(image.GetBits(), image.GetBits() + width * height);
    }
    // Draws the screen's control at its own size and compares it with the stored picture of that
    // name. The size check returns from this helper alone, so the calling test carries on after it
    // fails.
    void expect_frontend_picture(popcap::BasicScreen& screen, const std::string& name) {
        const math::Dimensions2<int> size = screen.control()->dimensions();
        ASSERT_GT(size.width, 0);
        const std::vector<std::uint32_t> drawn = draw(*screen.control(), size.width, size.height);
        expect_picture_as_stored(drawn, size.width, size.height, "draw/frontend/" + name + ".png",
                                 "frontend_" + name + ".png");
    }
    // Dereferences what SetUp installs, so neither this nor player() may be used before the
    // session controller is set; player() also needs a current profile.
    game::gui::SessionControllerBase& controller() { return *system.session_controller(); }
    game::core::CampaignPlayer& player() { return *controller().session()->current_player(); }

    TempHome home{"home", "tarvo-demo-room"};
    Sexy::WidgetManager widgets{&app};
    game::core::ProfilesManager profiles;
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    boost::shared_ptr<FakeProgress> progress;
};

TEST_F(DemoRoomPicturesTest, TheDemoRoomWithTwoTrophiesThePanelAndAHoveredLamp) {
    auto room = TrophyScreen::create_campaign(&system);
    controller().push_screen(room);
    system.calculate(0);
    auto& shop = room->buy_interface();
    ASSERT_EQ(shop.loaded_chapter(), 0) << "the demo chapter's own shop";
    ASSERT_EQ(shop.all_items().size(), 3u);
    ASSERT_EQ(room->placed().size(), 1u) << "the free ribbon";
    // Slot 1 holds the lamps, and its first item is bought.
    room->buy(shop.slot(1).items().at(0), false);
    // The lamps' slot glides up into the ribbon's place.
    for (int i = 0; i < 100; ++i)
        system.calculate(0.05f);
    EXPECT_EQ(shop.slot(1).rect.y0, 120);
    ASSERT_EQ(room->placed().size(), 2u);
    // The lamp costs 50: 120 - 50 = 70. The ribbon was free and took nothing.
    EXPECT_EQ(progress->score(game::logic::score_kind_money), 70);
    // The silver lamp's slot: it shows where the golden one stands.
    room->on_mouse_move(120, 220);
    expect_frontend_picture(*room, "trophy_room");
    ASSERT_NE(room->hovered(), nullptr);
    EXPECT_EQ(room->hovered()->fname, "silver_lamp");
}

TEST_F(DemoRoomPicturesTest, TheBestResultsWithThreeRows) {
    game::core::Session& session = *controller().session();
    // Starts from an empty table, so the rows are exactly the three added below.
    session.clear_results();
    // Only the first element spells out its type; the list's element type is deduced from it and
    // the other braces convert to it.
    for (const auto& [name, score] :
         {std::pair<const char*, int>{"Ada", 900}, {"Boris", 600}, {"Clara", 300}})
        session.add_best_result({name, boost::make_shared<game::core::GameScoreResult>(score)});
    auto screen = game::gui::BestResultsScreen::create(&system);
    // Two cells to a row: three results give 6.
    ASSERT_EQ(screen->cells().size(), 6u);
    EXPECT_TRUE(screen->clear().is_enabled());
    expect_frontend_picture(*screen, "best_results");
}

// A full table: every row stands clear of the buttons below it, the tenth too, where a player
// who just made the table often lands.
TEST_F(DemoRoomPicturesTest, TheBestResultsShowAllTenRowsAboveTheButtons) {
    game::core::Session& session = *controller().session();
    session.clear_results();
    session.fill_default_best_results();
    auto screen = game::gui::BestResultsScreen::create(&system);
    ASSERT_EQ(screen->cells().size(), 2 * game::gui::BestResultsScreen::rows);
    std::vector<math::RectI> buttons;
    // The buttons are found by their type among the control's direct children, and their position
    // and size are turned into edges to match the cells' rectangles.
    for (popcap::Control* child : screen->control()->children())
        if (dynamic_cast<popcap::ImageTextPushButton*>(child)) {
            const math::Point2<int> at = child->position();
            const math::Dimensions2<int> size = child->dimensions();
            buttons.push_back({at.x, at.y, at.x + size.width, at.y + size.height});
        }
    // Without this count the overlap loop could pass by having no buttons to compare.
    ASSERT_EQ(buttons.size(), 2u);
    // Every cell is tried against both buttons, and a failure prints the cell's text and its
    // vertical span.
    for (const auto& cell : screen->cells())
        for (const math::RectI& button : buttons)
            EXPECT_FALSE(math::boxes_intersect(cell->rect(), button))
                << "\"" << os::wide_to_utf8(cell->text()) << "\" at " << cell->rect().top << ".."
                << cell->rect().bottom << " under the button at " << button.top;
    expect_frontend_picture(*screen, "best_results_full");
}

TEST_F(DemoRoomPicturesTest, TheDemoLevelsRecords) {
    // The results file lies in the test's temporary home, apart from any real records.
    game::core::ResultsManager results(home / "level_results.bin", 10);
    // The lower score is added first on purpose for the check below: Boris with 610 must come
    // before Ada with 420, so the order can't come from insertion.
    for (const auto& [name, score] : {std::pair<const char*, int>{"Ada", 420}, {"Boris", 610}})
        results.add_level_result(
            boost::make_shared<game::core::ScoreLevelResult>(StrDup(name), StrDup("0;0"), score));
    game::gui::LevelRecordsScreen records(&system, {StrDup("0;0"), 0}, &results);
    // Two records at two cells each.
    ASSERT_EQ(records.cells().size(), 4u);
    EXPECT_EQ(records.cells()[0]->text(), L"Boris");
    expect_frontend_picture(records, "level_records");
}

} // namespace
} // namespace tarvo::test
