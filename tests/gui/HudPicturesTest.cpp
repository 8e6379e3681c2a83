// The demo levels' heads-up panel as the demo data makes it: every title its task lists show
// has its words, and the panel over the level is drawn by the software pipeline into pictures
// held against the ones stored in tests/data/draw/hud (TARVO_WRITE_DRAW_FIXTURE=1 rewrites
// them).
#include "tests/support/HudFixture.h"

#include "Gui/hud/Interface.h"
#include "Gui/scene/tasks/TaskElementContent.h"
#include "logic/game/Game.h"
#include "logic/objects/ObjImages.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjQueries.h"
#include "logic/tasks/TaskList.h"
#include "logic/tasks/TasksListImages.h"

#include "Gui/hud/TaskElementInterfaceTakeObjRenderer.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tarvo;

using game::gui::GameDesktop;
using game::logic::GamePacketType;

class HudPictures : public test::HudFixture {
protected:
    // Frames until a title starts to leave the list and the taken picture flying to it has
    // landed there, at most two seconds of them.
    bool until_a_title_leaves(GameDesktop& level) {
        const auto flying = [&level] {
            for (const auto& r : level.scene_renderers())
                if (const auto flight = boost::dynamic_pointer_cast<
                        game::gui::TaskElementInterface_TakeObjRenderer>(r))
                    if (!flight->arrived())
                        return true;
            return false;
        };
        for (int i = 0;
             i < 200 && (count(GamePacketType::task_element_item_hidden) == 0 || flying()); ++i)
            level.calculate();
        return count(GamePacketType::task_element_item_hidden) == 1 && !flying();
    }
    // The demo's common skin with the brush's wipe for the task list, which is tried before the
    // pencil's cross.
    void choose_the_brush() {
        std::string common = demo->read("Data/common_skin.xml");
        const std::size_t at = common.find("<DisappearanceByCrossParams");
        ASSERT_NE(at, std::string::npos);
        common.insert(at, "<DisappearanceByBrushParams brush_path_fname="
                          "\"data/Gui/Effects/TaskElementDisappearance\" playing_time=\"1\" "
                          "image1_appear_time=\"0.3\" brush_shift=\"-16; -22\"/>\n");
        dir.write("common_skin.xml", common);
        popcap::destroy_common_skin();
        popcap::set_common_skin_file_path(dir / "common_skin.xml");
        ASSERT_NE(popcap::create_common_skin(&demo_resources), nullptr);
    }
    // The vase taken: its title starts to leave, and the picture that many frames later.
    void expect_the_vase_leaving_as_stored(int frames, const std::string& name) {
        GameDesktop& level = demo_with_its_titles();
        const auto vase = game::logic::find_obj_by_name(level.game(), StrDup("vase"));
        ASSERT_TRUE(vase);
        ASSERT_TRUE(level.game().try_take(vase.get()));
        ASSERT_TRUE(until_a_title_leaves(level));
        for (int i = 0; i < frames; ++i)
            level.calculate();
        expect_as_stored(level, name);
    }
    void expect_as_stored(GameDesktop& level, const std::string& name) {
        level.update_renderers(0);
        test::expect_picture_as_stored(draw(level), W, H, "draw/hud/" + name + ".png",
                                       "hud_" + name + ".png");
    }
};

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

// The panel along the bottom of the demo level: the three titles, one in each column, the clock
// of the campaign's time and the level's score beside them, and the buttons' labels.
TEST_F(HudPictures, TheDemoLevelsPanelWithItsThreeTitlesClockAndScore) {
    GameDesktop& level = demo_with_its_titles();
    game::gui::Interface* hud = level.hud_interface();
    ASSERT_TRUE(hud);
    ASSERT_EQ(hud->task_elements_count(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(hud->task_element_alpha(i), 255) << i;
    expect_as_stored(level, "demo");
}

// A found thing's title crossed out by the pencil, halfway through the stroke (0.4 s of its
// 0.8 s): the stroke over the left half of the line, the pencil at its end.
TEST_F(HudPictures, AFoundThingsTitleHalfCrossedOut) {
    expect_the_vase_leaving_as_stored(40, "demo_vase_half_crossed");
}

// With the brush chosen, the same title wiped off by the brush's stroke, halfway through its
// second.
TEST_F(HudPictures, AFoundThingsTitleHalfWipedByTheBrush) {
    choose_the_brush();
    expect_the_vase_leaving_as_stored(50, "demo_vase_half_wiped");
}

// The vase clicked where it is drawn, as the player clicks: once the taken vase has reached
// its title, the pencil's red stroke crosses the title out in the panel.
TEST_F(HudPictures, AClickOnTheVaseCrossesOutItsTitle) {
    GameDesktop& level = demo_with_its_titles();
    const auto pencil_red = [this, &level] {
        level.update_renderers(0);
        const std::vector<std::uint32_t> picture = draw(level);
        int n = 0;
        for (int y = 648; y < 756; ++y)
            for (int x = 150; x < 750; ++x) {
                const std::uint32_t c = picture[std::size_t(y * W + x)];
                n += (c >> 16 & 255) > 120 && (c >> 8 & 255) < 70 && (c & 255) < 70;
            }
        return n;
    };
    EXPECT_EQ(pencil_red(), 0);
    // The vase's place (200, 520) less its junction point (16, 30): the middle of its picture.
    click_at({200, 514});
    ASSERT_TRUE(until_a_title_leaves(level));
    // The stroke takes 0.8 s.
    for (int i = 0; i < 82; ++i)
        level.calculate();
    EXPECT_GT(pencil_red(), 100);
}

} // namespace
