// The demo by-keys and by-image levels made from their files through the simple game creator:
// the objects and task lists their generators make, and each level played to its end by a
// cursor that clicks, for a visible line of the list, a shown object that satisfies it.
#include "logic/modes/NecessaryObjectsImages.h"
#include "logic/modes/NecessaryObjectsKeys.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TasksListGroups.h"
#include "logic/tasks/TasksListImages.h"
#include "tests/support/LogFixture.h"
#include "tests/support/PlayFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace tarvo::test {
namespace {

class PlayModeDemo : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        ASSERT_TRUE(write_demo_data(dir.path()));
    }
    std::unique_ptr<PlayDesktop> create(const char* level) {
        auto desktop = std::make_unique<PlayDesktop>(
            dir.path(), dir / ("Data/Logic/Levels/" + std::string(level)));
        desktop->create();
        return desktop;
    }
};

// The first shown scene object that passes the test.
boost::shared_ptr<MaterialObj> shown_obj(Game& game,
                                         const std::function<bool(const MaterialObj&)>& wanted) {
    for (const Game::ObjPtr& o : game.objs()) {
        const auto obj = boost::dynamic_pointer_cast<MaterialObj>(o);
        if (obj && obj->placement().visible && wanted(*obj))
            return obj;
    }
    return nullptr;
}

// An object whose current picture carries the keys of a visible group.
std::string aim_at_group(PlayDesktop& desktop) {
    Game& game = desktop.game();
    const auto list = boost::dynamic_pointer_cast<TasksListGroups>(game.task_list());
    if (!list)
        return std::string();
    for (std::uint32_t i : list->output_group(0)) {
        const KeysHolder& keys = list->group(i).keys;
        if (const auto obj = shown_obj(game, [&](const MaterialObj& o) {
                return presentation_has_keys(game, o.presentation_curr_name(), keys);
            }))
            return aim_at(desktop, obj);
    }
    return std::string();
}

// An object that shows the picture of a visible line.
std::string aim_at_image(PlayDesktop& desktop) {
    Game& game = desktop.game();
    const auto list = boost::dynamic_pointer_cast<TasksListImages>(game.task_list());
    if (!list)
        return std::string();
    for (std::uint32_t i : list->output_group(0)) {
        const BasicStrDup<char> picture = list->items().at(i).presentation_name;
        if (const auto obj = shown_obj(
                game, [&](const MaterialObj& o) { return o.presentation_curr_name() == picture; }))
            return aim_at(desktop, obj);
    }
    return std::string();
}

std::multiset<std::string> scene_objs(const Game& game) {
    std::multiset<std::string> names;
    for (const Game::ObjPtr& obj : game.objs())
        if (const auto* material = dynamic_cast<const MaterialObj*>(obj.get()))
            names.insert(material->obj_data_id().str());
    return names;
}

std::multiset<std::string> clicked(const PlayReport& report) {
    std::multiset<std::string> names;
    for (const PlayReport::Click& click : report.clicks)
        names.insert(click.name);
    return names;
}

TEST_F(PlayModeDemo, TheKeysLevelMakesTwoGroupsAndIsPlayedToItsEnd) {
    const std::unique_ptr<PlayDesktop> desktop = create("demo_keys");
    Game& game = desktop->game();
    EXPECT_EQ(game.play_mode(), int(play_mode_by_keys));
    EXPECT_TRUE(dynamic_cast<NecessaryObjectsKeys*>(game.play_params().necessary_objects.get()));
    const auto list = boost::dynamic_pointer_cast<TasksListGroups>(game.task_list());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->output_group_0_capacity(), 2);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(list->group(0).group_title_key, "groups/fruit");
    EXPECT_EQ(list->group(0).num, 2);
    EXPECT_EQ(list->group(1).group_title_key, "groups/glass");
    EXPECT_EQ(list->group(1).num, 2);
    // The marked vase and book, the cup for the glass, the level's two fruits; the free place
    // left over is beyond the random filling's half.
    EXPECT_EQ(scene_objs(game),
              (std::multiset<std::string>{"book", "cup", "green_pear", "red_apple", "vase"}));

    PlayOptions options;
    options.max_frames = 200;
    options.aim = aim_at_group;
    const PlayReport report = play_to_end(*desktop, options);
    ASSERT_EQ(game.mission()->state(), Mission::complete) << report.text();
    EXPECT_TRUE(desktop->unreachable.empty());
    EXPECT_EQ(clicked(report),
              (std::multiset<std::string>{"cup", "green_pear", "red_apple", "vase"}));
    EXPECT_EQ(scene_objs(game), std::multiset<std::string>{"book"});
    EXPECT_TRUE(list->is_expired(0) && list->is_expired(1));
    EXPECT_EQ(desktop->count(GamePacketType::take_obj), 4);
    EXPECT_EQ(desktop->count(GamePacketType::erase_from_task), 2);
    EXPECT_EQ(desktop->count(GamePacketType::mission_complete), 1);
    EXPECT_EQ(desktop->count(GamePacketType::bad_click), 0);
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlayModeDemo, TheImagesLevelShowsThreePicturesAndIsPlayedToItsEnd) {
    const std::unique_ptr<PlayDesktop> desktop = create("demo_images");
    Game& game = desktop->game();
    EXPECT_EQ(game.play_mode(), int(play_mode_by_image));
    const auto* objs =
        dynamic_cast<NecessaryObjectsImages*>(game.play_params().necessary_objects.get());
    ASSERT_TRUE(objs);
    EXPECT_EQ(objs->image_type, image_type_icon);
    const auto list = boost::dynamic_pointer_cast<TasksListImages>(game.task_list());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->output_group_0_capacity(), 3);
    std::set<std::string> pictures;
    for (const TasksListImages::Item& item : list->items())
        pictures.insert(item.presentation_name.str());
    ASSERT_EQ(pictures.size(), 3u);
    const std::set<std::string> listed = {"book", "candle", "cup", "vase"};
    EXPECT_TRUE(std::includes(listed.begin(), listed.end(), pictures.begin(), pictures.end()));
    const std::multiset<std::string> before = scene_objs(game);
    EXPECT_TRUE(before.count("vase") && before.count("candle")) << "the marked ones stay";
    // The creation's completeness check finds each picture on the scene and strikes nothing
    // out, and a hint for a line points at an object showing its picture.
    EXPECT_EQ(list->num_not_expired_elements(), list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const TaskElementActionSet hint = task_list_element_hint_actions(game, *list, int(i));
        ASSERT_EQ(hint.size(), 1u) << i;
        EXPECT_EQ(hint[0].type, TaskElementAction::take);
        EXPECT_EQ(hint[0].obj->presentation_curr_name(), list->items().at(i).presentation_name);
    }

    PlayOptions options;
    options.max_frames = 200;
    options.aim = aim_at_image;
    const PlayReport report = play_to_end(*desktop, options);
    ASSERT_EQ(game.mission()->state(), Mission::complete) << report.text();
    EXPECT_TRUE(desktop->unreachable.empty());
    const std::multiset<std::string> taken = clicked(report);
    EXPECT_EQ(std::set<std::string>(taken.begin(), taken.end()), pictures);
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(scene_objs(game).size(), before.size() - 3);
    EXPECT_EQ(desktop->count(GamePacketType::erase_from_task), 3);
    EXPECT_EQ(desktop->count(GamePacketType::mission_complete), 1);
    EXPECT_EQ(desktop->count(GamePacketType::bad_click), 0);
    EXPECT_EQ(log_text(), "");
}

} // namespace
} // namespace tarvo::test
