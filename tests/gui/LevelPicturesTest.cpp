// The demo levels as the game screen draws them: the real session, screen stack and level, the
// level's random choices seeded here, a fixed number of frames played, then the desktop drawn by
// the software pipeline into a 1024 x 768 picture held against the one stored in
// tests/data/draw/level. TARVO_WRITE_DRAW_FIXTURE=1 rewrites the stored pictures.
#include "tests/support/LevelPicturesFixture.h"

#include "logic/game/Game.h"
#include "logic/game/Person.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjQueries.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;

using LevelPictures = test::LevelPicturesFixture;

// Scrolled to its left end the level shows its first window whole: the painted room, the vase
// with its shadow, the candle with its flame and the butterfly at the frame of that time.
TEST_F(LevelPictures, TheDemoLevelScrolledToItsLeftEnd) {
    test::expect_picture_as_stored(draw(demo_at_left_end()), W, H, "draw/level/demo_left.png",
                                   "level_demo_left.png");
}

// "debug/@create_task_list_contours" dumps the level's contour pictures into the user folder as
// the level starts; without it the folder gets none.
TEST_F(LevelPictures, TheContourSwitchDumpsTheLevelsTaskListContoursAtItsStart) {
    const std::filesystem::path dump = os::resolve_path(GetAppDataFolder() + "!contours");
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        popcap::app_config_values().set("debug/@create_task_list_contours", on);
        start_demo_level();
        desktop.reset();
        EXPECT_EQ(std::filesystem::exists(dump), on);
    }
    popcap::app_config_values().set("debug/@create_task_list_contours", false);
    // The vase's place is flagged and its object known: its pair is among the pictures.
    EXPECT_TRUE(std::filesystem::exists(dump / "vase.png"));
}

// Once the candle is found the gardener walks in; waiting for the player he stands at his place
// with his tooltip and its text over the darkened level.
TEST_F(LevelPictures, TheGardenerWaitsAtHisPlaceWithHisTooltipOverTheVeil) {
    // The demo's own common skin and texts: the tooltip's frame, margins and words.
    const auto text_of = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    popcap::destroy_skin();
    popcap::destroy_common_skin();
    make_skins("<ui/>", text_of(*demo / "Data/common_skin.xml"), text_of(*demo / "Data/en.xml"));
    const auto frame = popcap::skin()->shared_image("Data/Gui/Tooltips/person.png");
    ASSERT_TRUE(frame);
    resources.images["menu/game/persons/tooltip"] = frame.get();
    popcap::destroy_common_skin();
    popcap::create_common_skin(&resources);
    GameDesktop& level = play("demo_place", 2);
    // The list's lines shown as the panel shows them: the candle may be taken from then on.
    test::TaskListPanel().step(
        level.game(), [&](const game::logic::GameAction& a) { level.process_game_action(a); });
    const auto candle = game::logic::find_obj_by_name(level.game(), StrDup("candle"));
    ASSERT_TRUE(candle);
    ASSERT_TRUE(level.game().try_take(candle.get()));
    for (int i = 0; i < 120; ++i)
        level.calculate();
    const auto& objs = level.game().objs();
    ASSERT_TRUE(std::any_of(objs.begin(), objs.end(), [](const auto& obj) {
        return bool(boost::dynamic_pointer_cast<game::logic::Person>(obj));
    }));
    level.update_renderers(0);
    test::expect_picture_as_stored(draw(level), W, H, "draw/level/demo_place_gardener.png",
                                   "level_demo_place_gardener.png");
}

} // namespace
