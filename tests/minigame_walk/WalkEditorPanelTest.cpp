// The mini-game screen's panel of the walk editor: the turns text read and written, and the
// panel following the walk's mode, the editor's target and its selected path point.
#include "minigames/Walk/WalkEditorPanel.h"

#include "popcap/Control.h"
#include "popcap/gui/EditBox.h"
#include "popcap/gui/ImageCheckButton.h"
#include "tests/minigame_walk/WalkFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using game::gui::FloatPair;
using walk::Walk;

TEST(WalkTurnListTest, GroupsAreReadInOrderUntilOneLacksItsSemicolon) {
    const struct {
        const char* text;
        std::vector<FloatPair> turns;
    } cases[] = {
        {"(1;2),(3;4)", {{1, 2}, {3, 4}}},
        {"(1;2),(3 4),(5;6)", {{1, 2}}},
        {"(1;2),(3)", {{1, 2}}},
        {"(1;2),(3;4", {{1, 2}, {3, 4}}},
        {"(a;b),(1;x)", {{0, 0}, {1, 0}}},
        {"( 1.5 ; -0.25 )", {{1.5f, -0.25f}}},
        {"1;2", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::gui::parse_turn_list(c.text), c.turns) << '"' << c.text << '"';
}

TEST(WalkTurnListTest, WrittenTurnsReadBackUnchanged) {
    const std::vector<FloatPair> turns = {{1.5f, 2}, {-0.25f, 0.75f}, {0, 3}};
    const std::string text = game::gui::format_turn_list(turns);
    EXPECT_EQ(text, "(1.5; 2),(-0.25; 0.75),(0; 3),");
    EXPECT_EQ(game::gui::parse_turn_list(text), turns);
    EXPECT_EQ(game::gui::format_turn_list({}), "");
}

class WalkEditorPanelTest : public WalkFixture {
protected:
    void SetUp() override {
        WalkFixture::SetUp();
        walk::WalkEnemyPaths paths;
        for (const float y : {100.0f, 200.0f}) {
            auto path = boost::make_shared<walk::WalkEnemyPath>();
            path->points = {{{100, y}, {{0.5f, 1}}}, {{300, y}, {{-1, 2}, {1, 0.5f}}}};
            path->circular = y > 150;
            paths.push_back(path);
        }
        write_enemy_paths(paths);
        start_walk();
    }
    // The developer's press on a point of a path in the editor.
    void select(int x, int y) {
        move(x, y);
        press_select();
        release_select();
    }
    std::wstring text() const { return panel->edit_box().text(); }
    bool box_visible() const { return panel->edit_box().mVisible; }
    bool button_visible() const { return panel->check_button().is_visible(); }

    popcap::Control root;
    std::unique_ptr<game::gui::WalkEditor> panel;
};

TEST_F(WalkEditorPanelTest, ThePanelFollowsTheModeTargetAndSelection) {
    walk_game->set_mode(Walk::edit);
    panel = std::make_unique<game::gui::WalkEditor>(&root, *walk_game);
    EXPECT_EQ(text(), L"(<dangle>;<dtime>), ...") << "the format as a reminder";
    walk_game->toggle_editor_target();
    ASSERT_EQ(walk_game->editor().target(), walk::WalkEditor::enemies);
    select(300, 100);
    panel->update();
    EXPECT_TRUE(box_visible());
    EXPECT_TRUE(button_visible());
    EXPECT_EQ(text(), L"(-1; 2),(1; 0.5),");
    EXPECT_FALSE(panel->check_button().is_checked());
    select(100, 200);
    panel->update();
    EXPECT_EQ(text(), L"(0.5; 1),") << "another point shows at once";
    EXPECT_TRUE(panel->check_button().is_checked()) << "its path is circular";
    select(20, 20);
    panel->update();
    EXPECT_EQ(text(), L"") << "nothing selected";
    EXPECT_FALSE(panel->check_button().is_checked());

    walk_game->toggle_editor_target();
    panel->update();
    EXPECT_FALSE(box_visible()) << "obstacles have no turns";
    EXPECT_TRUE(button_visible()) << "the button stands for the new segment flag";
    EXPECT_EQ(panel->check_button().is_checked(), walk_game->editor().new_segment_flag() != 0);

    walk_game->set_mode(Walk::play);
    panel->update();
    EXPECT_FALSE(box_visible());
    EXPECT_FALSE(button_visible());
}

TEST_F(WalkEditorPanelTest, ApplyHandsTheTextAndTheFlagToTheSelectedPath) {
    walk_game->set_mode(Walk::edit);
    panel = std::make_unique<game::gui::WalkEditor>(&root, *walk_game);
    walk_game->toggle_editor_target();
    select(300, 100);
    panel->update();
    EXPECT_FALSE(walk_game->editor().modified()) << "showing changes nothing";
    panel->edit_box().set_text(L"(0.25;4),(x;1)");
    panel->check_button().set_checked(true);
    const auto& path = *walk_game->editor().paths().front();
    ASSERT_EQ(path.points[1].rotations.size(), 2u);
    EXPECT_EQ(path.points[1].rotations[0].dangle, 0.25f);
    EXPECT_EQ(path.points[1].rotations[0].dtime, 4);
    EXPECT_EQ(path.points[1].rotations[1].dangle, 0);
    EXPECT_EQ(path.points[1].rotations[1].dtime, 1);
    EXPECT_TRUE(path.circular);
    EXPECT_TRUE(walk_game->editor().modified());

    walk_game->toggle_editor_target();
    panel->update();
    const int flag = walk_game->editor().new_segment_flag();
    panel->check_button().set_checked(flag == 0);
    EXPECT_EQ(walk_game->editor().new_segment_flag(), flag == 0 ? 1 : 0);
}

TEST_F(WalkEditorPanelTest, TheScreenGetsThePanelWithTheFirstEditMode) {
    const boost::shared_ptr<game::gui::MiniGamePanel> slot =
        game::gui::make_walk_editor_slot(&root, *walk_game);
    slot->update(frame_dt);
    EXPECT_TRUE(root.children().empty()) << "nothing while the walk is played";
    walk_game->set_mode(Walk::edit);
    slot->update(frame_dt);
    EXPECT_EQ(root.children().size(), 1u) << "the check button";
    walk_game->set_mode(Walk::play);
    slot->update(frame_dt);
    EXPECT_EQ(root.children().size(), 1u);
}

} // namespace
} // namespace tarvo::test
