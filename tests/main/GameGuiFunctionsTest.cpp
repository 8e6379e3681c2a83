// The shared GUI functions of the game's side: the application they reach, the common skin's
// switches and hint styles, and where the points of a level's scene show on the screen.
#include "Gui/screens/GameGuiFunctions.h"
#include "Core/Session.h"
#include "Gui/screens/GameAppBase.h"

#include "logic/game/Game.h"
#include "logic/level/Obj.h"
#include "logic/level/Plane.h"
#include "logic/objects/ObjsDataManager.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/CommonSkinHome.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

namespace {

using namespace tarvo;
using math::Point2;

using GameGuiFunctions = test::LogFixture;

TEST_F(GameGuiFunctions, SwitchesAndHintStylesComeFromTheCommonSkin) {
    start_logging("[!] =* [*] e=*");
    struct Case {
        const char* game_node;
        bool best_results;
        bool tip_on_click;
        int first_type;
        int second_type; // -1: no second style
    };
    const Case cases[] = {
        // A skin that says nothing: the best results follow, stars by contour, one style.
        {"", true, false, 0, -1},
        {"<game tip_if_click_on_task_element=\"true\">"
         "<campaign_complete show_best_results_screen=\"false\"/>"
         "<tip><tip_data_0 type=\"loupe\"/><tip_data_1 type=\"stars_by_contour\"/></tip></game>",
         false, true, 1, 0},
        // A style the table does not know draws no marker.
        {"<game><tip><tip_data_0 type=\"sparkles\"/><tip_data_1 type=\"loupe\"/></tip></game>",
         true, false, 2, 1},
    };
    for (const Case& c : cases) {
        test::CommonSkinHome home(std::string("<?xml version=\"1.0\"?><menu>") + c.game_node +
                                  "</menu>");
        EXPECT_EQ(game::gui::show_best_results_after_campaign(), c.best_results) << c.game_node;
        EXPECT_EQ(game::gui::tip_if_click_on_task_element(), c.tip_on_click) << c.game_node;
        const auto first = game::gui::first_tip_data();
        ASSERT_TRUE(first) << c.game_node;
        EXPECT_EQ(first->type, c.first_type) << c.game_node;
        const auto second = game::gui::second_tip_data();
        EXPECT_EQ(second ? second->type : -1, c.second_type) << c.game_node;
    }
    EXPECT_EQ(log_count("EXPECT: Not exists enum string = sparkles"), 1u);
}

// Applications of the framework, of the game's kind and not.
class PlainApp : public popcap::App {
public:
    bool should_quit() override { return false; }
    popcap::AppScreenSystem* create_screen_system() override { return nullptr; }
};

class TestGameApp : public game::GameAppBase {
public:
    bool should_quit() override { return false; }
    popcap::AppScreenSystem* create_screen_system() override { return nullptr; }
    void play_music(const std::string&, bool) override {}
    game::gui::ScreenSystem* screens() const override { return nullptr; }
};

TEST(GameApplication, IsTheFrameworksApplicationOnlyWhileThatIsOfTheGamesKind) {
    EXPECT_EQ(game::get_app(), nullptr);
    {
        TestGameApp first;
        EXPECT_EQ(game::get_app(), &first);
        {
            // A newer application of another kind is the framework's now.
            PlainApp plain;
            EXPECT_EQ(game::get_app(), nullptr);
        }
        {
            TestGameApp second;
            second.mIs3D = true;
            EXPECT_EQ(game::get_app(), &second);
            EXPECT_TRUE(game::gui::is_3d());
        }
        // The last application gone leaves the framework without one.
        EXPECT_EQ(game::get_app(), nullptr);
    }
}

TEST(ScenePositions, WindowPlaneAndPointAddUpAndTheJunctionPointIsTakenOff) {
    auto data = boost::make_shared<game::logic::ObjsDataManager::Data>();
    auto lamp = boost::make_shared<game::logic::PresentationData>();
    lamp->id = "lamp";
    lamp->junction_point = {5, 6};
    data->presentations[lamp->id] = lamp;
    game::logic::Game game((game::logic::ObjsDataManager(data)));
    game.windows() = {{0, 0, 512, 768}, {512, 100, 512, 668}};
    game.planes().push_back(
        Refs<game::logic::Plane>(new game::logic::Plane({-30, 4}, {2048, 768})));

    EXPECT_EQ(game::gui::scene_to_screen(game, 1, 0, {10, 20}), Point2<float>(492, 124));
    // A window or plane the level lacks adds nothing.
    EXPECT_EQ(game::gui::scene_to_screen(game, 1, -1, {10, 20}), Point2<float>(522, 120));
    EXPECT_EQ(game::gui::scene_to_screen(game, 2, 3, {10, 20}), Point2<float>(10, 20));

    game::logic::ObjPlacement placement(1, 0, {10, 20}, 0, true);
    EXPECT_EQ(game::gui::placement_to_screen(game, placement), Point2<float>(492, 124));

    Sexy::MemoryImage picture;
    picture.Create(40, 30);
    struct Case {
        bool mirror_x, mirror_y;
        Point2<float> want;
    };
    // (492, 124) + (1, 2) less the junction point, mirrored in the 40 x 30 picture.
    for (const Case& c : {Case{false, false, {488, 120}}, Case{true, false, {458, 120}},
                          Case{false, true, {488, 102}}, Case{true, true, {458, 102}}})
        EXPECT_EQ(game::gui::object_anchor_to_screen(game, placement, &picture, "lamp", {1, 2},
                                                     c.mirror_x, c.mirror_y),
                  c.want)
            << c.mirror_x << c.mirror_y;
    EXPECT_EQ(game::gui::object_anchor_to_screen(game, placement, &picture, "unknown", {1, 2}),
              Point2<float>(493, 126))
        << "a presentation the catalogue lacks has no junction point";
}

} // namespace
