// The demo by-title level made from its files through the simple game creator and played to its
// end with a cursor that clicks what the task list shows: the objects the level makes, the
// mission's completion with every element done, a message that holds the level's end until it
// is shown, and an element that joins the visible list only after its delay.
#include "logic/game/BonusTaskManager.h"
#include "logic/game/BonusTasksScheduleManager.h"
#include "logic/game/GameMessage.h"
#include "logic/game/GameReaction.h"
#include "logic/game/LevelBonuses.h"
#include "logic/game/ObjsTooltipsManager.h"
#include "logic/game/PersonsManager.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/LogFixture.h"
#include "tests/support/PlayFixture.h"
#include "tests/support/TestSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace tarvo::test {
namespace {

class PlayDemo : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        ASSERT_TRUE(write_demo_data(dir.path()));
    }
    std::string level() const { return dir / "Data/Logic/Levels/demo"; }
    // The demo level's XML with one text replaced.
    void edit_level_xml(const std::string& from, const std::string& to) {
        const std::string name = "Data/Logic/Levels/demo.xml";
        std::string xml = dir.read(name);
        const std::size_t at = xml.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        dir.write(name, xml.replace(at, from.size(), to));
    }
    std::unique_ptr<PlayDesktop> create() {
        auto desktop = std::make_unique<PlayDesktop>(dir.path(), level());
        desktop->create();
        return desktop;
    }

    PreferPlayMode by_title{"by_title"};
};

// The kinds of the game's objects that are not scene objects, in list order.
std::vector<std::string> level_managers(const Game& game) {
    std::vector<std::string> kinds;
    for (const Game::ObjPtr& obj : game.objs())
        if (dynamic_cast<GameReactionMessage*>(obj.get()))
            kinds.push_back("message");
        else if (dynamic_cast<GameReactionDialog*>(obj.get()))
            kinds.push_back("dialog");
        else if (dynamic_cast<PersonsManager*>(obj.get()))
            kinds.push_back("persons");
        else if (dynamic_cast<ObjsTooltipsManager*>(obj.get()))
            kinds.push_back("tooltips");
        else if (dynamic_cast<BonusTaskManager*>(obj.get()) ||
                 dynamic_cast<BonusTasksScheduleManager*>(obj.get()) ||
                 dynamic_cast<BonusGoodClicks*>(obj.get()) ||
                 dynamic_cast<BonusWithoutTips*>(obj.get()))
            kinds.push_back("bonus");
        else if (!dynamic_cast<MaterialObj*>(obj.get()))
            kinds.push_back("other");
    return kinds;
}

TEST_F(PlayDemo, TheLevelsReactionsPersonsManagerAndTooltipsManagerFollowItsSceneObjects) {
    {
        const std::unique_ptr<PlayDesktop> desktop = create();
        const Game& game = desktop->game();
        // The four bonus objects come first; those the level switches off leave in its first
        // frame.
        EXPECT_EQ(level_managers(game), (std::vector<std::string>{"bonus", "bonus", "bonus",
                                                                  "bonus", "message", "persons"}));
        // After every scene object.
        const auto* message =
            dynamic_cast<GameReactionMessage*>(game.objs()[game.objs().size() - 2].get());
        ASSERT_TRUE(message && message->data().message);
        EXPECT_EQ(message->data().message->image_file_path, "Data\\Gui\\Objects\\clock.png");
        EXPECT_EQ(desktop->renderers.size(), game.objs().size());
    }
    FakeSkinResources resources;
    TestSkin skin("<menu><game><ObjsTooltipsManager enabled=\"true\"/></game></menu>", &resources);
    const std::unique_ptr<PlayDesktop> desktop = create();
    EXPECT_EQ(level_managers(desktop->game()),
              (std::vector<std::string>{"bonus", "bonus", "bonus", "bonus", "message", "persons",
                                        "tooltips"}));
    EXPECT_EQ(log_text(), "");
}

// The title of a by-title element; empty for the other kinds.
std::string title_of(const TaskElementPtr& element) {
    const auto by_title = boost::dynamic_pointer_cast<TaskElementObjByTitle>(element);
    return by_title ? by_title->title_key : std::string();
}

// The visible line of the element with that title; -1 when it is not shown.
int shown_index(const TaskList& list, const std::string& title) {
    for (std::uint32_t i : list.output_group(0))
        if (title_of(list.element(i)) == title)
            return int(i);
    return -1;
}

bool has_obj_of(const Game& game, const std::string& obj_data_id) {
    for (const Game::ObjPtr& obj : game.objs())
        if (const auto* material = dynamic_cast<const MaterialObj*>(obj.get()))
            if (material->obj_data_id().str() == obj_data_id)
                return true;
    return false;
}

TEST_F(PlayDemo, TheByTitleLevelIsPlayedToItsEnd) {
    const std::unique_ptr<PlayDesktop> desktop = create();
    Game& game = desktop->game();
    PlayOptions options;
    options.max_frames = 300;
    const PlayReport report = play_to_end(*desktop, options);

    ASSERT_EQ(game.mission()->state(), Mission::complete) << report.text();
    EXPECT_LT(report.frames, options.max_frames);
    EXPECT_TRUE(desktop->unreachable.empty());
    const TaskList& list = *game.task_list();
    ASSERT_EQ(list.size(), 3u);
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_TRUE(list.is_expired(i)) << i;
    EXPECT_TRUE(list.necessary_action().first.empty());
    const TaskElementsProgress progress = game.task_elements_progress();
    ASSERT_EQ(progress.size(), 3u);
    std::multiset<std::string> titles;
    for (const TaskElementProgress& pair : progress) {
        ASSERT_TRUE(pair.first && pair.second);
        EXPECT_TRUE(pair.second->completed());
        titles.insert(title_of(pair.first));
    }
    EXPECT_EQ(titles,
              (std::multiset<std::string>{"objects/candle", "objects/clock", "objects/vase"}));

    // The three task objects and the key were taken and are gone; the chest was opened, and
    // the book it holds is there.
    std::multiset<std::string> clicked;
    for (const PlayReport::Click& click : report.clicks)
        clicked.insert(click.name);
    EXPECT_EQ(clicked, (std::multiset<std::string>{"candle", "chest", "clock", "key", "vase"}));
    for (const char* taken : {"vase", "candle", "clock", "key"})
        EXPECT_FALSE(has_obj_of(game, taken)) << taken;
    EXPECT_TRUE(has_obj_of(game, "book"));
    EXPECT_EQ(game.dyn_obj("chest")->state(), 1u);
    EXPECT_EQ(desktop->campaign.items(0).size(), 0u) << "the key went into the chest's lock";

    EXPECT_EQ(desktop->count(GamePacketType::take_obj), 4);
    EXPECT_EQ(desktop->count(GamePacketType::before_take_obj), 4);
    EXPECT_EQ(desktop->count(GamePacketType::task_element_complete), 3);
    EXPECT_EQ(desktop->count(GamePacketType::erase_from_task), 3);
    EXPECT_EQ(desktop->count(GamePacketType::dyn_obj_change_state), 1);
    EXPECT_EQ(desktop->count(GamePacketType::game_message), 1);
    EXPECT_EQ(desktop->count(GamePacketType::mission_complete), 1);
    EXPECT_EQ(desktop->count(GamePacketType::start_dialog), 0);
    EXPECT_EQ(desktop->count(GamePacketType::bad_click), 0);
    EXPECT_EQ(desktop->count(GamePacketType::foul), 0);
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlayDemo, TheMessageHoldsTheLevelsEndUntilItIsShown) {
    const std::unique_ptr<PlayDesktop> desktop = create();
    Game& game = desktop->game();
    PlayOptions options;
    options.max_frames = 300;
    // The clock last: the rest of the level is done before its message is due.
    options.aim = [](PlayDesktop& d) {
        const TaskList& list = *d.game().task_list();
        for (std::uint32_t i : list.output_group(0))
            if (title_of(list.element(i)) != "objects/clock")
                return aim_at(d, shown_obj_for(d.game(), *list.element(i)));
        return aim_at_shown_element(d);
    };
    const PlayReport report = play_to_end(*desktop, options);
    ASSERT_EQ(game.mission()->state(), Mission::complete) << report.text();
    ASSERT_EQ(report.clicks.size(), 5u);
    EXPECT_EQ(report.clicks[2].name, "clock");

    const float clock = report.click_time("clock");
    const float opened = desktop->first_time(GamePacketType::dyn_obj_change_state);
    const float shown = desktop->first_time(GamePacketType::game_message);
    const float complete = desktop->first_time(GamePacketType::mission_complete);
    ASSERT_GE(opened, 0.0f);
    EXPECT_LT(opened, clock + 1.0f) << "the level's tasks are done while the message waits";
    EXPECT_GE(shown, clock + 1.0f - 1e-4f);
    EXPECT_LT(shown, clock + 1.0f + 3 * options.dt);
    // The frame after the message: the reaction holds the mission until it leaves the game.
    EXPECT_NEAR(complete, shown + options.dt, 1e-4f);
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlayDemo, ADelayedElementJoinsTheVisibleListOnlyAfterItsDelay) {
    // The candle's task comes two seconds after the vase is found.
    edit_level_xml("<obj title_key=\"objects/vase\"/>",
                   "<task_element type=\"obj_by_title\" id=\"vase\" title_key=\"objects/vase\"/>");
    edit_level_xml("<obj title_key=\"objects/candle\"/>",
                   "<task_element type=\"obj_by_title\" title_key=\"objects/candle\">"
                   "<availability_condition type=\"by_element_progress\" task_element_id=\"vase\" "
                   "delay_time=\"2\"/></task_element>");
    const std::unique_ptr<PlayDesktop> desktop = create();
    Game& game = desktop->game();
    float candle_shown = -1.0f;
    std::size_t most_shown_before = 0;
    PlayOptions options;
    options.max_frames = 300;
    options.after_frame = [&](PlayDesktop& d) {
        const TaskList& list = *d.game().task_list();
        if (candle_shown >= 0)
            return;
        if (shown_index(list, "objects/candle") >= 0)
            candle_shown = d.game().time();
        else
            most_shown_before = std::max(most_shown_before, list.output_group(0).size());
    };
    const PlayReport report = play_to_end(*desktop, options);
    ASSERT_EQ(game.mission()->state(), Mission::complete) << report.text();
    const float vase = report.click_time("vase");
    ASSERT_GE(vase, 0.0f);
    EXPECT_GE(candle_shown, vase + 2.0f - 1e-4f);
    EXPECT_LT(candle_shown, vase + 2.0f + 3 * options.dt);
    EXPECT_EQ(most_shown_before, 2u) << "its line stays free while it waits";
    EXPECT_GT(report.click_time("candle"), candle_shown - 1e-4f);
    EXPECT_EQ(log_text(), "");
}

// Rebuilding the level's objects (the editor's mode switch) starts its progress afresh: the
// finished elements and managers of the level before are not listed again.
TEST_F(PlayDemo, ARebuiltLevelListsNoProgressOfTheLevelBefore) {
    const auto desktop = create();
    Game& game = desktop->game();
    ASSERT_EQ(play_to_end(*desktop).frames > 0, true);
    ASSERT_EQ(game.task_elements_progress().size(), 3u);
    game.set_edit_mode(1);
    EXPECT_TRUE(game.task_elements_progress().empty());
}

} // namespace
} // namespace tarvo::test
