// The demo levels' heads-up panel as the demo data makes it: every title its task lists show
// has its words, and the panel over the level is drawn by the software pipeline into pictures
// held against the ones stored in tests/data/draw/hud (TARVO_WRITE_DRAW_FIXTURE=1 rewrites
// them).
#include "tests/gui/HudFixture.h"

#include "Gui/scene/TaskElementContent.h"
#include "logic/game/Game.h"
#include "logic/objects/ObjImages.h"
#include "logic/tasks/TaskList.h"
#include "logic/tasks/TasksListImages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tarvo;

class HudPictures : public test::HudFixture {};

// A missing text shows its key, or for a group of things the placeholder
// "TaskElementObjsByKeys::title": a title with a "/" or a "::" in it is one the texts lack.
TEST_F(HudPictures, EveryTitleTheDemoLevelsTaskListsShowHasItsWords) {
    for (const char* name :
         {"demo", "demo_keys", "demo_images", "demo_differences", "demo_pairs", "demo_place"}) {
        SCOPED_TRACE(name);
        game::gui::GameDesktop& level = play(name, 2);
        const game::logic::Game& game = level.game();
        const game::logic::TaskList* list = game.task_list().get();
        ASSERT_TRUE(list);
        ASSERT_GT(list->size(), 0u);
        for (std::size_t i = 0; i < list->size(); ++i) {
            SCOPED_TRACE(i);
            if (const auto* images = dynamic_cast<const game::logic::TasksListImages*>(list)) {
                // A picture list shows the catalogue's icons.
                const std::string name = images->items().at(i).presentation_name.str();
                EXPECT_TRUE(game::core::icon_image(name, false)) << name;
                continue;
            }
            const std::wstring title = game::gui::task_element_title(&game, list, int(i));
            EXPECT_FALSE(title.empty());
            EXPECT_TRUE(title.find(L'/') == std::wstring::npos &&
                        title.find(L"::") == std::wstring::npos)
                << std::string(title.begin(), title.end());
        }
        if (!list->necessary_action().first.empty()) {
            const std::wstring action = game::gui::task_element_title(&game, list, -1);
            EXPECT_EQ(action, L"Open the chest");
        }
        const std::string heading = game.play_params().tasks_list_title_key;
        if (!heading.empty()) {
            EXPECT_TRUE(popcap::skin()->text_exists(heading)) << heading;
        }
        desktop.reset();
    }
}

} // namespace
