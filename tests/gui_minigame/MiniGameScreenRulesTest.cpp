// The mini-game screen built from its screen data and driven through the real screen stack
// with a fake game: pausing when covered, on Space and on a lost focus; which presses reach
// the game; the cheat key; the cursor; the packets; closing, popping and refusals.
#include "tests/gui_minigame/MiniGameTutorFixture.h"

#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "Gui/modal/GamePauseScreen.h"
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "base/config/ConfigValues.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "tests/support/TempFolder.h"

#include <map>
#include <stdexcept>

namespace {

using namespace tarvo;

// Drives the real mini-game screen and screen stack with a fake game, using window messages and
// frames, and checks pausing, input, cursor, packets and closing. SetUp puts a row into the type
// table that makes the fake game, its settings and its data; open() then loads the screen data,
// builds the screen and pushes it. The fixture keeps the last game made, so a test steers the
// screen through the game's fields and reads its counters to see what arrived. The rows, the
// settings file and the cheat setting are shared beyond one test, so TearDown withdraws them.
class FakeSettings : public game::lib::MiniGameSettingsBase {
public:
    void load(const popcap::XmlValues& values, const std::string& path) override {
        MiniGameSettingsBase::load(values, path);
        loaded_from = path;
        // For the path "demo/fake" this reads "demo/fake/@colour", which is "green" in the
        // fixture's file.
        colour = values.get_string(path + "/@colour");
    }
    std::string loaded_from;
    std::string colour;
};

class FakeGame : public game::lib::MiniGameBase {
public:
    void create(const boost::shared_ptr<game::lib::MiniGameSettingsBase>& s,
                const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& d) override {
        take_precomputed_resources(s, d);
        // Null if the screen hands over settings of another class, which the first test checks
        // for.
        settings = boost::dynamic_pointer_cast<FakeSettings>(s);
        data = d;
        // Recorded inside create() to prove that the screen connects its input before it creates
        // the game.
        input_at_create = input();
    }
    void draw(Sexy::Graphics&) override {}
    bool is_complete() const override { return complete; }

    bool complete = false;
    // While this is empty the game asks for no cursor in its update.
    std::string wanted_cursor;
    // Counts updates, so a number that stays the same means the game's clock stands still.
    int steps = 0;
    int presses = 0;
    int releases = 0;
    boost::shared_ptr<FakeSettings> settings;
    boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase> data;
    popcap::Input* input_at_create = nullptr;

protected:
    void on_update(float) override {
        ++steps;
        if (!wanted_cursor.empty())
            set_cursor(wanted_cursor);
    }
    void on_select_press() override { ++presses; }
    void on_select_release() override { ++releases; }
};

// Takes every select press on its area, before the screen's input control sees it.
class PressCatcher : public popcap::Control {
public:
    explicit PressCatcher(popcap::Control* parent) : Control(parent) {}
    popcap::EventAccepted accept_event(const popcap::events::Event& event) override {
        return event.kind() == popcap::EventKind::select_press;
    }
    // Returning true claims the press, so it does not go on to the game.
    popcap::EventHandled handle_event(const popcap::events::Event&) override { return true; }
};

class MiniGameScreenRulesTest : public test::MiniGameTutorFixture {
protected:
    // Two cursors are enough: "pointer" is the one the screen falls back to and "hand" is the one
    // the fake game asks for.
    std::string skin_file() const override {
        return "<menu><cursors><cursor_0 id=\"pointer\" sexy_cursor=\"0\"/>"
               "<cursor_1 id=\"hand\" sexy_cursor=\"1\"/></cursors></menu>";
    }
    void SetUp() override {
        MiniGameTutorFixture::SetUp();
        // No lesson covers the game here.
        game::gui::MiniGameScreen::set_lessons_factory({});
        // "demo/fake" holds the fake game's settings; "demo/own" names a screen skin of its own
        // and serves the refusal test.
        folder.write("mini_games.xml", "<mini_games><demo><fake colour=\"green\"/>"
                                       "<own screen_skin_name=\"OwnScreen\"/></demo></mini_games>");
        settings_file = std::make_unique<game::gui::MiniGamesSettingsFile>(
            [this] { return folder / "mini_games.xml"; });
        game::gui::set_mini_games_settings_file(settings_file.get());
        game::gui::MiniGameRow row;
        // Keeps a share of each game made, so the tests can reach the one the screen runs. It
        // captures the fixture, so the row must not outlive it.
        row.make_game = [this] {
            made = boost::make_shared<FakeGame>();
            return made;
        };
        row.make_settings = [] { return boost::make_shared<FakeSettings>(); };
        row.make_precompute_data = [] {
            return boost::make_shared<game::lib::MiniGamePrecomputeDataBase>();
        };
        for (int type : {int(game::lib::mini_game_gears), int(game::lib::mini_game_puzzle)})
            game::gui::set_mini_game_row(type, row);
        system.cursor_manager().init();
    }
    void TearDown() override {
        set_cheating(false);
        system.set_window_inactive(false);
        // Withdrawn while settings_file still exists, since the table of settings holds a plain
        // pointer to it.
        game::gui::set_mini_games_settings_file(nullptr);
        game::gui::clear_mini_game_rows();
        // The screen was built on the base fixture's system, so it is let go before that fixture
        // tears down.
        mini.reset();
        made.reset();
        MiniGameTutorFixture::TearDown();
    }
    static void set_cheating(bool on) {
        popcap::app_config_values().set("debug/@cheating", on);
        popcap::app_config_values().sync_values();
    }

    // The screen of the fake game as the desktop opens it: from its loaded data, pushed.
    FakeGame& open(int type = game::lib::mini_game_gears) {
        // The data has to be loaded before the screen is built from it, as the constructor already
        // makes the game and its settings.
        data = game::gui::create_mini_game_screen_data(&system, type, "demo/fake");
        data->load();
        mini = boost::make_shared<game::gui::MiniGameScreen>(*data);
        // Large enough for the press at (400, 300) to land on the screen.
        mini->control()->set_dimensions(math::Dimensions2<int>(1024, 768));
        controller().push_screen(mini);
        // A frame of no length lets the stack settle without moving the game's time on.
        frame(0);
        // The reference stays good until the next open(), which replaces the game held here.
        return *made;
    }
    void key(int code) {
        system.process_message(Sexy::WM_KEYDOWN, code, 0);
        system.process_message(Sexy::WM_KEYUP, code, 0);
    }
    // At (400, 300), where the mouse moved first.
    void press() {
        // The position packs y into the high 16 bits and x into the low 16, so (300 << 16) | 400
        // means x 400, y 300.
        system.process_message(Sexy::WM_MOUSEMOVE, 0, (300 << 16) | 400);
        system.process_message(Sexy::WM_LBUTTONDOWN, 0, (300 << 16) | 400);
    }
    void release() { system.process_message(Sexy::WM_LBUTTONUP, 0, (300 << 16) | 400); }
    // Counts screens of this class at any depth, so a second pause screen hidden under another one
    // would be found.
    template <class Screen> int on_stack() const {
        int n = 0;
        for (const screens::Screen* s : system.stack())
            if (dynamic_cast<const Screen*>(s))
                ++n;
        return n;
    }
    // Null when the top screen is of another class.
    template <class Screen> Screen* top() const {
        return dynamic_cast<Screen*>(system.top_screen());
    }

    test::TempFolder folder;
    std::unique_ptr<game::gui::MiniGamesSettingsFile> settings_file;
    boost::shared_ptr<game::gui::MiniGameBasicScreenData> data;
    // The test's own share of the screen, which keeps it usable after the stack has popped it.
    boost::shared_ptr<game::gui::MiniGameScreen> mini;
    boost::shared_ptr<FakeGame> made;
};

TEST_F(MiniGameScreenRulesTest, TheScreenLoadsItsOwnSettingsAndHandsTheDataPiecesToCreate) {
    // Opened with a type other than the default, to show that the requested type reaches
    // mini_game_type().
    FakeGame& game = open(game::lib::mini_game_puzzle);
    ASSERT_TRUE(game.settings);
    EXPECT_EQ(game.settings->loaded_from, "demo/fake");
    EXPECT_EQ(game.settings->colour, "green");
    EXPECT_EQ(game.data, data->precompute_data());
    // Two null pointers would pass the comparison above, so the data must also exist.
    EXPECT_TRUE(game.data);
    EXPECT_EQ(game.input_at_create, &system.input());
    EXPECT_EQ(mini->mini_game(), &game);
    EXPECT_EQ(mini->mini_game_type(), game::lib::mini_game_puzzle);
}

// Settings that refuse what the file says.
class RefusingSettings : public game::lib::MiniGameSettingsBase {
public:
    void load(const popcap::XmlValues&, const std::string&) override {
        throw std::runtime_error("mini_games.xml: demo/fake/@cell_size must be above 0");
    }
};

TEST_F(MiniGameScreenRulesTest, RefusedTypesReachTheCallerAndMakeNoScreen) {
    // A copy of the working row with just the settings replaced, so the refusal can come from
    // nothing but their load().
    game::gui::MiniGameRow refusing = *game::gui::mini_game_row(game::lib::mini_game_gears);
    refusing.make_settings = [] { return boost::make_shared<RefusingSettings>(); };
    game::gui::set_mini_game_row(game::lib::mini_game_puzzle_rotation, refusing);
    // Every resource group taken is given back, the screen's own included.
    std::map<std::string, int> groups;
    // Taking a group adds 1 and giving it back subtracts 1, so a balance of 0 means nothing is
    // still held.
    game::gui::set_screen_data_resources(
        {[&](const std::string& g) { ++groups[g]; }, [&](const std::string& g) { --groups[g]; }});
    // The fixture sets no row for 15 or the walk, while the puzzle rotation has a row whose
    // settings throw. The two causes give the two messages accepted below.
    for (const int type :
         {15, int(game::lib::mini_game_walk), int(game::lib::mini_game_puzzle_rotation)}) {
        SCOPED_TRACE(type);
        auto refused = game::gui::create_mini_game_screen_data(&system, type, "demo/own");
        // Loading the data is outside the try block: the refusal is expected from the screen's
        // constructor.
        refused->load();
        try {
            game::gui::MiniGameScreen screen(*refused);
            ADD_FAILURE() << "built";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_TRUE(what.find("Incorrect mini-game type") != std::string::npos ||
                        what.find("mini_games.xml") != std::string::npos)
                << what;
        }
        // The data goes first, so the groups it holds are given back before the balances are read.
        refused.reset();
        for (const auto& [group, balance] : groups)
            EXPECT_EQ(balance, 0) << group;
    }
    // The hooks refer to the local map, so they must be removed before it goes out of scope.
    game::gui::set_screen_data_resources({});
}

TEST_F(MiniGameScreenRulesTest, ACoveredGamePausesTheNextFrameAndResumesWhenTopAgain) {
    FakeGame& game = open();
    frame();
    // Taken before the cover, so both covered frames below must add no step, the first one
    // included.
    const int steps = game.steps;
    press();
    EXPECT_EQ(game.presses, 1);
    const auto cover = boost::make_shared<game::gui::BasicModalScreen>(&system, "menu/cover");
    controller().push_modal_screen(cover);
    frame();
    EXPECT_TRUE(game.paused());
    // No mouse-up message was sent: pausing itself ends the press, so the game does not resume
    // with a button stuck down.
    EXPECT_EQ(game.releases, 1) << "the held button is released for the game";
    EXPECT_FALSE(game.select_down());
    frame();
    EXPECT_EQ(game.steps, steps) << "the clock stands";
    controller().pop_screen();
    // One frame after the pop must both lift the pause and update the game.
    frame();
    EXPECT_FALSE(game.paused());
    EXPECT_GT(game.steps, steps) << "running again in the first frame on top";
}

TEST_F(MiniGameScreenRulesTest, SpaceAndALostFocusOpenOnePauseScreenWhoseCloseResumes) {
    for (const bool by_focus : {false, true}) {
        SCOPED_TRACE(by_focus);
        FakeGame& game = open();
        frame();
        if (by_focus) {
            system.set_window_inactive(true);
            frame();
        } else {
            key(' ');
            frame(0);
        }
        EXPECT_TRUE(game.paused());
        EXPECT_EQ(on_stack<game::gui::GamePauseScreen>(), 1);
        // In the Space pass the focus is lost for the first time here, with the pause screen
        // already open; in the other pass it is still lost.
        system.set_window_inactive(true);
        frame();
        frame();
        EXPECT_EQ(on_stack<game::gui::GamePauseScreen>(), 1) << "no second pause screen";
        system.set_window_inactive(false);
        frame();
        ASSERT_TRUE(top<game::gui::GamePauseScreen>()) << "regaining the focus closes nothing";
        EXPECT_TRUE(game.paused());
        // The pause ends through the pause screen's own close, and the frames after it let the
        // stack drop that screen and the game resume.
        top<game::gui::GamePauseScreen>()->request_close(false);
        frame();
        frame();
        EXPECT_EQ(on_stack<game::gui::GamePauseScreen>(), 0);
        EXPECT_FALSE(game.paused());
        // Removes this pass's mini-game screen, so the next open() does not stack a second game on
        // it.
        controller().pop_screen();
        frame(0);
    }
}

TEST_F(MiniGameScreenRulesTest, PressesReachTheGameOnlyUnhandledAndBeforeCompletion) {
    FakeGame& game = open();
    frame();
    press();
    release();
    EXPECT_EQ(game.presses, 1);
    EXPECT_EQ(game.releases, 1);
    {
        // Inside the first of the screen's own controls, as its buttons come before the
        // game's input.
        PressCatcher catcher(mini->control()->children().front());
        // Covers the whole screen, so the press at (400, 300) falls on it.
        catcher.set_dimensions(math::Dimensions2<int>(1024, 768));
        press();
        EXPECT_EQ(game.presses, 1) << "another control took it";
        EXPECT_FALSE(game.select_down());
        // The catcher is a local that ends with this block, so it leaves its parent while it still
        // exists.
        catcher.detach_from_parent();
    }
    game.complete = true;
    // The screen notices the completion in this frame; the press, the release and the Space that
    // follow must leave the counters at 1.
    frame();
    press();
    release();
    key(' ');
    EXPECT_EQ(game.presses, 1);
    EXPECT_EQ(game.releases, 1);
    EXPECT_FALSE(game.paused()) << "Space after completion does nothing";
}

TEST_F(MiniGameScreenRulesTest, TheMusicPlaysInRandomOrderWhateverTheSkinSays) {
    open();
    // A plain screen with the path "menu/MiniGameScreen" reads false, so the true on the next
    // check comes from the mini-game screen itself.
    const game::gui::BasicScreen plain(&system, "menu/MiniGameScreen");
    EXPECT_FALSE(plain.playlist_random()) << "the skin's own order";
    EXPECT_TRUE(mini->playlist_random());
}

TEST_F(MiniGameScreenRulesTest, TheCheatKeyCompletesARunningGameOnce) {
    FakeGame& game = open();
    frame();
    // Without the cheat setting the key must do nothing; the same key is tried again once it is
    // on.
    key('C');
    frame();
    EXPECT_FALSE(mini->completed()) << "C is a cheat";
    set_cheating(true);
    // Three presses must still give one packet 18 and one completion screen.
    for (int i = 0; i < 3; ++i) {
        key('C');
        frame();
    }
    EXPECT_TRUE(mini->completed());
    // The cheat completes the screen and leaves the game's own state alone, so completed() and
    // is_complete() can differ.
    EXPECT_FALSE(game.complete);
    EXPECT_EQ(count(18), 1);
    EXPECT_EQ(on_stack<game::gui::MiniGameCompleteScreen>(), 1);
}

TEST_F(MiniGameScreenRulesTest, TheDefaultCursorIsChosenOnceAfterTheGameStopsAskingForOne) {
    FakeGame& game = open();
    game::logic::CursorManager& cursors = system.cursor_manager();
    game.wanted_cursor = "hand";
    frame();
    EXPECT_EQ(cursors.current_id(), "hand");
    game.wanted_cursor.clear();
    frame();
    EXPECT_EQ(cursors.current_id(), "pointer");
    // Set from outside while the game asks for nothing. The screen restores the default at the
    // change from asking to not asking, so later frames must leave "hand" in place.
    cursors.set_cursor("hand");
    frame();
    frame();
    EXPECT_EQ(cursors.current_id(), "hand") << "no request changes nothing further";
}

TEST_F(MiniGameScreenRulesTest, ReportsHelpAndCompletionBecomePacketsOnTheBus) {
    FakeGame& game = open();
    frame();
    // The game's settings object is the channel for these reports, and the screen turns them into
    // packets 20 and 21.
    game.settings->report_player_action();
    game.settings->report_milestone();
    // A second milestone gives a second packet; reports are not merged, unlike completion, which
    // is sent once.
    game.settings->report_milestone();
    mini->on_help();
    EXPECT_EQ(count(20), 1);
    EXPECT_EQ(count(21), 2);
    EXPECT_EQ(count(19), 1);
    EXPECT_EQ(count(18), 0);
    game.complete = true;
    // Two frames with the game still complete would show a packet 18 sent per frame.
    frame();
    frame();
    EXPECT_EQ(count(18), 1);
}

TEST_F(MiniGameScreenRulesTest, CloseCallsOnCloseAndPopsAndThePopCallsOnPopped) {
    open();
    frame();
    int closed = 0, popped = 0, completed = 0;
    mini->set_on_close([&] { ++closed; });
    mini->set_on_popped([&] { ++popped; });
    mini->set_on_complete([&] { ++completed; });
    // The close handler runs within this call, but the pop waits for the next frame, so popped is
    // still 0 after it.
    mini->on_close();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(popped, 0);
    frame(0);
    EXPECT_EQ(popped, 1);
    EXPECT_FALSE(system.contains(mini.get()));
    // Leaving by the close button does not count as completing: neither the handler nor packet 18
    // is used.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(count(18), 0);
}

} // namespace
