// The campaign map's tooltip over the demo level's real saved game: the count of the things
// still to find, the file read once per change, and a damaged or foreign saved game giving no
// count.
#include "tests/support/DesktopFixture.h"

#include "Gui/frontend/CampaignScreen.h"
#include "Gui/frontend/SavedObjsLeft.h"
#include "logic/game/Game.h"
#include "logic/tasks/TaskList.h"
#include "platform/os/Files.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/Skin.h"
#include "popcap/Tooltip.h"
#include "popcap/gui/StaticText.h"
#include "support/ControlsArray.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace tarvo::test {
namespace {

using game::core::level_id_from_indices;

class CampaignMapSavedGameTest : public DesktopFixture {
protected:
    void TearDown() override {
        map.reset();
        DesktopFixture::TearDown();
    }
    // The second line of the first button's tooltip, "(none)" without one.
    std::wstring count_line() {
        map->update_level_buttons();
        const auto& buttons = map->level_buttons();
        if (buttons.empty())
            return L"(no button)";
        // The button hands its tooltip out only while hovered.
        const auto tooltip = buttons.front()->popcap::Control::tooltip();
        auto* content =
            tooltip ? dynamic_cast<game::lib::ControlsArray*>(tooltip->content()) : nullptr;
        if (!content || content->controls().size() < 2)
            return L"(none)";
        return dynamic_cast<popcap::StaticText&>(*content->controls()[1]).text();
    }

    game::gui::ScreenDataLoader loader;
    boost::shared_ptr<game::gui::CampaignScreen> map;
};

TEST_F(CampaignMapSavedGameTest, TheTooltipCountsTheThingsLeftInTheSavedGameReadOncePerChange) {
    const game::core::LevelId first = level_id_from_indices(0, 0);
    GameDesktop& level = start_demo_level();
    level.autosave_if_running();
    ASSERT_TRUE(session().saved_game_exists(first));
    const std::int32_t left = level.game().task_list()->num_left();
    ASSERT_GT(left, 0);
    popcap::skin()->create_language_path("menu/campaign/levels/tooltip/objs_left", L"%value% left");

    map = boost::make_shared<game::gui::CampaignScreen>(system.get(), false, nullptr, &loader);
    EXPECT_EQ(count_line(), std::to_wstring(left) + L" left");
    EXPECT_EQ(count_line(), std::to_wstring(left) + L" left");
    EXPECT_EQ(map->saved_game_reads(), 1) << "an unchanged saved game is not read again";

    const std::string path = os::resolve_path(session().level_save_path(first));
    std::string bytes;
    ASSERT_TRUE(os::read_whole_file(path, &bytes));
    EXPECT_EQ(game::gui::saved_game_objs_left(bytes, level_id_from_indices(0, 1), path), -1)
        << "another level's saved game";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
    EXPECT_EQ(count_line(), L"(none)") << "a damaged saved game";
    EXPECT_EQ(map->saved_game_reads(), 2);
    session().delete_saved_game(first);
    EXPECT_EQ(count_line(), L"(none)") << "no saved game";
}

} // namespace
} // namespace tarvo::test
