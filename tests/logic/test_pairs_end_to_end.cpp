// The demo pairs level made from its files through the simple game creator and played to its
// end by a player who clicks the two objects of a shown pair: every click selects or takes, the
// list counts each pair once its two takes are in, and the mission completes.
#include "logic/modes/ModeSearchPairs.h"
#include "logic/tasks/TasksListPairs.h"
#include "tests/support/LogFixture.h"
#include "tests/support/PlayFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace tarvo::test {
namespace {

// The shown objects whose current presentation has the title, in list order.
std::vector<boost::shared_ptr<MaterialObj>> shown_objs_of_title(Game& game,
                                                                const std::string& title) {
    std::vector<boost::shared_ptr<MaterialObj>> objs;
    for (const Game::ObjPtr& o : game.objs()) {
        const auto obj = boost::dynamic_pointer_cast<MaterialObj>(o);
        if (!obj || !obj->placement().visible)
            continue;
        const auto presentation = obj->presentation_data_curr();
        if (presentation && presentation->title_key.str() == title)
            objs.push_back(obj);
    }
    return objs;
}

// The player of the pairs mode: for the first shown pair with two objects on the scene, the
// selected one's partner when one of them is selected, else the first of them.
std::string aim_at_shown_pair(PlayDesktop& desktop) {
    Game& game = desktop.game();
    const auto list = boost::dynamic_pointer_cast<TasksListPairs>(game.task_list());
    const boost::shared_ptr<ModeSearchPairs>& mode = game.mode_search_pairs();
    if (!list || !mode)
        return std::string();
    const boost::shared_ptr<MaterialObj> selected = mode->selected().lock();
    for (std::uint32_t i : list->output_group(0)) {
        const auto objs = shown_objs_of_title(game, list->titles().at(i));
        if (objs.size() < 2)
            continue;
        if (selected == objs[0])
            return aim_at(desktop, objs[1]);
        return aim_at(desktop, objs[0]);
    }
    return std::string();
}

class PlayDemoPairs : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        ASSERT_TRUE(write_demo_data(dir.path()));
    }
};

TEST_F(PlayDemoPairs, ThePairsLevelIsPlayedToItsEnd) {
    PlayDesktop desktop(dir.path(), dir / "Data/Logic/Levels/demo_pairs");
    desktop.create();
    Game& game = desktop.game();
    ASSERT_EQ(game.play_mode(), int(play_mode_search_pairs));
    PlayOptions options;
    options.max_frames = 100;
    options.aim = aim_at_shown_pair;
    const PlayReport report = play_to_end(desktop, options);

    ASSERT_EQ(game.mission()->state(), Mission::complete) << report.text();
    EXPECT_TRUE(desktop.unreachable.empty());
    const auto list = boost::dynamic_pointer_cast<TasksListPairs>(game.task_list());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->pairs_left(), 0);
    for (std::size_t i = 0; i < list->size(); ++i)
        EXPECT_TRUE(list->is_expired(i)) << i;

    // Two clicks per pair: the first selects, the second takes both.
    std::multiset<std::string> clicked;
    for (const PlayReport::Click& click : report.clicks)
        clicked.insert(click.name);
    EXPECT_EQ(clicked, (std::multiset<std::string>{"pear", "pear", "vase", "vase"}));
    EXPECT_TRUE(shown_objs_of_title(game, "objects/vase").empty());
    EXPECT_TRUE(shown_objs_of_title(game, "objects/pear").empty());
    EXPECT_EQ(shown_objs_of_title(game, "objects/book").size(), 1u);
    EXPECT_TRUE(game.mode_search_pairs()->pairs().empty());

    EXPECT_EQ(desktop.count(GamePacketType::take_obj), 4);
    EXPECT_EQ(desktop.count(GamePacketType::erase_from_task), 2);
    EXPECT_EQ(desktop.count(GamePacketType::mission_complete), 1);
    EXPECT_EQ(desktop.count(GamePacketType::bad_click), 0);
    EXPECT_EQ(log_text(), "");
}

} // namespace
} // namespace tarvo::test
