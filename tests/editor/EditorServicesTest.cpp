// The dialog's services: the byte-wise pair order, interned texts, the steps that add and drop
// object states and reactions and retype a reaction with its default payload, whether every
// play-params entry asks for an object by title, and whether a mini-game path exists.
#include "tests/editor/EditorDesktopFixture.h"

#include "Gui/minigame/MiniGamesSettings.h"
#include "editor/EditorServices.h"
#include "logic/game/Game.h"
#include "logic/modes/NecessaryObjectsKeys.h"
#include "logic/modes/NecessaryObjectsTitles.h"
#include "logic/objects/ObjData.h"
#include "logic/tasks/TaskElementBase.h"

#include <boost/make_shared.hpp>

#include <typeinfo>

namespace tarvo::test {
namespace {

namespace gui = game::gui;
namespace logic = game::logic;

// Exercises the helper functions behind the editor's dialogs, first on plain data and then inside
// a desktop. The plain cases grow, shrink and retype the states and reactions of an object built
// in the test. The desktop cases replace the game's play-params entries or install a settings
// file, then ask a yes-or-no question. That settings file is shared state held by pointer, so it
// has to be uninstalled before the object behind it goes away.
TEST(EditorServices, PairLessIsByteWiseByFirstThenSecond) {
    // Bytes compare as unsigned: \xc0 is 192 and sorts after "z", which is 122, although a signed
    // char would make it negative. Capital "Z" (90) sorts before "a" (97), and "1" before "<".
    // Equal pairs are not less than each other, as sorting requires of a strict order.
    const struct {
        std::pair<std::string, std::string> a, b;
        bool less;
    } cases[] = {
        {{"a", "z"}, {"b", "a"}, true},       {{"b", "a"}, {"a", "z"}, false},
        {{"a", "a"}, {"a", "b"}, true},       {{"a", "b"}, {"a", "b"}, false},
        {{"1st", ""}, {"<empty>", ""}, true}, {{"Z", ""}, {"a", ""}, true},
        {{"\xc0", ""}, {"z", ""}, false},     {{"", "x"}, {"a", ""}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gui::pair_less(c.a, c.b), c.less) << c.a.first << "/" << c.a.second;
}

TEST(EditorServices, StatesAndReactionsGrowAndShrinkByOne) {
    EXPECT_EQ(gui::intern_string("vase"), StrDup("vase"));
    // A null object is accepted by both calls and nothing happens.
    gui::add_obj_state(nullptr);
    gui::remove_last_obj_state(nullptr);

    auto obj = boost::make_shared<logic::StaticObjData>();
    // Removing from an object without states leaves it empty; the reaction list gets the same
    // check further down.
    gui::remove_last_obj_state(obj);
    EXPECT_TRUE(obj->states.empty());
    gui::add_obj_state(obj);
    gui::add_obj_state(obj);
    ASSERT_EQ(obj->states.size(), 2u);
    EXPECT_TRUE(obj->states[0].presentation_name.empty());
    EXPECT_TRUE(obj->states[0].reactions.empty());

    // Refers into the states vector, so it holds only while no state is added or removed. The
    // removal at the end of this test destroys the element, and neither this reference nor the
    // reaction below may be used after it.
    logic::ObjData::State& state = obj->states[1];
    gui::remove_last_reaction(state);
    gui::add_reaction(state);
    gui::add_reaction(state);
    gui::remove_last_reaction(state);
    ASSERT_EQ(state.reactions.size(), 1u);
    logic::ObjReaction& reaction = state.reactions[0];
    gui::set_reaction_action(reaction, logic::obj_action_play_sound);
    // A new reaction starts with event type -1 and no payload, and setting its action leaves the
    // event half untouched.
    EXPECT_EQ(reaction.event.type, -1);
    EXPECT_FALSE(reaction.event.m_data);
    EXPECT_EQ(reaction.action.type, logic::obj_action_play_sound);
    EXPECT_TRUE(
        boost::dynamic_pointer_cast<logic::ObjActionData_PlaySound>(reaction.action.m_data));
    gui::remove_last_obj_state(obj);
    EXPECT_EQ(obj->states.size(), 1u);
}

TEST(EditorServices, RetypingAReactionGivesTheKindsDefaultPayload) {
    const struct {
        int kind;
        const std::type_info* payload; // null: none
    } events[] = {
        {0, nullptr},
        {4, nullptr},
        {5, &typeid(logic::ObjEventLightingChanged)},
        {6, &typeid(logic::ObjEventTaskElementComplete)},
        {7, &typeid(logic::ObjEventMiniGameComplete)},
        {8, nullptr},
        {-1, nullptr},
    };
    // One reaction goes through all the rows, so a row without a payload also shows that the
    // previous row's is dropped, as when 8 follows 7.
    logic::ObjReaction reaction;
    for (const auto& c : events) {
        gui::set_reaction_event(reaction, logic::ObjEventId(c.kind));
        EXPECT_EQ(reaction.event.type, c.kind);
        // Has to stop the test on a mismatch, because the typeid below dereferences the payload,
        // and a null pointer there would throw.
        ASSERT_EQ(bool(reaction.event.m_data), c.payload != nullptr) << c.kind;
        if (c.payload) {
            // Applied to the dereferenced object, typeid gives the type that was really created
            // and not the declared type of the pointer.
            EXPECT_EQ(typeid(*reaction.event.m_data), *c.payload);
        }
    }
    // 6 then 0: the payload of 6 does not stay.
    gui::set_reaction_event(reaction, logic::ObjEventId(6));
    gui::set_reaction_event(reaction, logic::ObjEventId(0));
    EXPECT_FALSE(reaction.event.m_data);

    const struct {
        int kind;
        const std::type_info* payload;
    } actions[] = {
        {0, &typeid(logic::ObjActionSetState)},
        {1, &typeid(logic::ObjActionData_CursorType)},
        {2, &typeid(logic::ObjActionTooltip)},
        {3, &typeid(logic::ObjActionDataCompoundSetPart)},
        {4, &typeid(logic::ObjActionData_PlaySound)},
        {5, &typeid(logic::ObjActionData_RunMiniGame)},
        {6, nullptr},
        {-1, nullptr},
    };
    // Continues with the same reaction: the step from 5 to 6 checks that an action's payload is
    // dropped as well.
    for (const auto& c : actions) {
        gui::set_reaction_action(reaction, logic::ObjActionId(c.kind));
        EXPECT_EQ(reaction.action.type, c.kind);
        ASSERT_EQ(bool(reaction.action.m_data), c.payload != nullptr) << c.kind;
        if (c.payload) {
            EXPECT_EQ(typeid(*reaction.action.m_data), *c.payload);
        }
    }
}

class EditorServicesDesktop : public EditorDesktopFixture {
protected:
    // Uninstalls the settings file before the desktop is torn down, which also covers a test that
    // ends before its own reset.
    void TearDown() override {
        gui::set_mini_games_settings_file(nullptr);
        EditorDesktopFixture::TearDown();
    }
    static logic::TaskElementPtr by_title(const char* title_key) {
        auto element = boost::make_shared<logic::TaskElementObjByTitle>();
        element->title_key = title_key;
        return element;
    }
    // Wraps the elements in a titles generator and returns an entry holding it. Copies of the
    // entry share that generator, since it is held by a shared pointer.
    static logic::PlayParams titles(std::vector<logic::TaskElementPtr> elements) {
        auto generator = boost::make_shared<logic::NecessaryObjectsTitles>();
        generator->task_elements() = std::move(elements);
        logic::PlayParams entry;
        entry.necessary_objects = generator;
        return entry;
    }
    // Returns the game's own list, so assigning to it replaces the entries the editor will look
    // at.
    std::vector<logic::PlayParams>& entries() {
        return desktop->game().level_marking_data().m_play_params;
    }

    TempFolder dir_settings{"tarvo-editor-mini-games"};
};

TEST_F(EditorServicesDesktop, ATitleObjectIsAskedForByEveryEntry) {
    // A group counts under its own id and under the title of any alternative: both "cups" and
    // "mug" are found through this one element.
    auto group = boost::make_shared<logic::TaskElementGroupElements>();
    group->id = StrDup("cups");
    group->elements = {by_title("cup"), by_title("mug")};
    // An entry whose generator is of another kind. Next to a matching titles entry it still turns
    // the answer to false, because every entry has to ask for the object.
    logic::PlayParams keys;
    keys.necessary_objects = boost::make_shared<logic::NecessaryObjectsKeys>();

    // An empty list answers false, so "every entry" is not taken as true when there are none.
    const struct {
        const char* what;
        std::vector<logic::PlayParams> entries;
        const char* name;
        bool title;
    } cases[] = {
        {"no entries", {}, "vase", false},
        {"both list it",
         {titles({by_title("lamp"), by_title("vase")}), titles({by_title("vase")})},
         "vase",
         true},
        {"one does not", {titles({by_title("vase")}), titles({by_title("lamp")})}, "vase", false},
        {"another mode", {titles({by_title("vase")}), keys}, "vase", false},
        {"no generator", {logic::PlayParams()}, "vase", false},
        {"a group's alternative", {titles({group})}, "mug", true},
        {"the group itself", {titles({group})}, "cups", true},
    };
    for (const auto& c : cases) {
        entries() = c.entries;
        EXPECT_EQ(gui::is_title_object(editor->game(), c.name), c.title) << c.what;
    }
}

TEST_F(EditorServicesDesktop, AMiniGameExistsWhenItsPathHasAnAttribute) {
    // "bare" has a child but no attribute and therefore does not exist, while "lock1/pin" shows
    // that a nested path is followed. "lock" is just the beginning of a name and must not match
    // "lock1".
    dir_settings.write("mini_games.xml", "<mini_games><lock1 screen_skin_name=\"s\">"
                                         "<pin depth=\"2\"/></lock1><bare><x/></bare>"
                                         "</mini_games>");
    gui::MiniGamesSettingsFile file([this] { return dir_settings / "mini_games.xml"; });
    gui::set_mini_games_settings_file(&file);
    const struct {
        const char* path;
        bool exists;
    } cases[] = {
        {"lock1", true}, {"lock1/pin", true}, {"lock", false},
        {"bare", false}, {"missing", false},  {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gui::mini_game_exists(c.path), c.exists) << c.path;
    // The installed pointer refers to a local variable, which is destroyed when this body ends and
    // before TearDown runs.
    gui::set_mini_games_settings_file(nullptr);
}

} // namespace
} // namespace tarvo::test
