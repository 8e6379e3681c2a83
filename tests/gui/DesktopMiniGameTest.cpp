// An object's mini-game run over the level (packet 6): a refused one is logged with its id, told
// with its skip offered, and leaves the level running; a played one pauses the level while it
// shows, and only a win opens the object.
#include "tests/support/DesktopFixture.h"

#include "Gui/minigame/MiniGameDecorations.h"
#include "Gui/minigame/MiniGameRefusedScreen.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "base/config/ConfigValues.h"
#include "logic/game/GameAction.h"
#include "logic/scene/DynamicObj.h"
#include "popcap/gui/TextSpot.h"

#include <filesystem>

namespace {

using namespace tarvo;
using game::logic::GameAction;

// Its completion is just the flag a test sets: it starts unsolved, ignores the settings and
// precomputed data it is given, and draws nothing.
class WinnableGame : public game::lib::MiniGameBase {
public:
    void create(const boost::shared_ptr<game::lib::MiniGameSettingsBase>&,
                const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>&) override {}
    void draw(Sexy::Graphics&) override {}
    bool is_complete() const override { return won; }
    bool won = false;
};

// SetUp registers a row for the gears type only, starts the demo level and picks a locked object;
// the tests then send the run packet themselves and step frames to see which screen ends up on
// top.
class DesktopMiniGameTest : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        logs.write("run.log.ini", "[!] =* [*] e=* w=* i=*\n");
        testing_reset_log(logs / "run.log.ini", logs / "run.log");
        game::gui::MiniGameRow row;
        // The game handed out is also kept in played, so a test can flip won on the very instance
        // the screen runs. The lambda captures the fixture, so the row must not outlive it;
        // TearDown clears the rows.
        row.make_game = [this] {
            played = boost::make_shared<WinnableGame>();
            return played;
        };
        row.make_settings = [] { return boost::make_shared<game::lib::MiniGameSettingsBase>(); };
        game::gui::set_mini_game_row(game::lib::mini_game_gears, row);
        start_demo_level();
        // With several dynamic objects in the level, the last one found is kept.
        for (const auto& obj : desktop->game().objs())
            if (auto dynamic = boost::dynamic_pointer_cast<game::logic::DynamicObj>(obj))
                chest = dynamic;
        ASSERT_TRUE(chest);
        ASSERT_TRUE(chest->locked());
    }
    void TearDown() override {
        testing_reset_log("", "");
        game::gui::clear_mini_game_rows();
        played.reset();
        chest.reset();
        DesktopFixture::TearDown();
    }
    // A log not yet created reads as empty text, so a search in it fails as an ordinary
    // expectation.
    std::string log_text() const {
        return std::filesystem::exists(logs / "run.log") ? logs.read("run.log") : "";
    }
    // The chest's click as the object sends it.
    void run(const std::string& type, const std::string& id) {
        // The callback holds the object weakly: it does not keep it alive, and a result that comes
        // after the object is gone is dropped.
        const boost::weak_ptr<game::logic::DynamicObj> weak = chest;
        desktop->process_game_action(GameAction(
            game::logic::GamePacketType::run_mini_game,
            boost::make_shared<game::logic::GameActionRunMiniGame>(type, id, [weak](bool won) {
                if (const auto obj = weak.lock())
                    obj->on_mini_game_finished(won);
            })));
    }
    void frame() {
        // The second update adds no time, only another pass after the first.
        system->calculate(0.032f);
        system->calculate(0);
    }
    // Null when the top screen is of another type, so callers assert the result before using it.
    template <class Screen> Screen* top() const {
        return dynamic_cast<Screen*>(system->top_screen());
    }

    test::TempFolder logs{"tarvo-desktop-log"};
    // Null until a run makes a game; each later run replaces it.
    boost::shared_ptr<WinnableGame> played;
    boost::shared_ptr<game::logic::DynamicObj> chest;
};

// Never a free win, never stuck: the player is told and may take the skip (Enter) or close the
// notice (Escape), which leaves the object locked; with cheating on, the notice shows the error.
TEST_F(DesktopMiniGameTest, ARefusedMiniGameIsLoggedToldAndOffersItsSkip) {
    // The first type differs from the registered one only in case, so this also holds the lookup
    // to exact case.
    for (const char* type : {"Gears", "walk"}) {
        SCOPED_TRACE(type);
        run(type, "demo/refused");
        frame();
        EXPECT_NE(log_text().find("\"demo/refused\" is not opened: Incorrect mini-game type"),
                  std::string::npos)
            << log_text();
        auto* notice = top<game::gui::MiniGameRefusedScreen>();
        ASSERT_TRUE(notice);
        // Going back reports no win: the level runs on and the object stays locked.
        notice->on_back();
        frame();
        EXPECT_EQ(system->top_screen(), screen.get());
        EXPECT_FALSE(desktop->is_paused());
        EXPECT_TRUE(chest->locked());
    }

    // The switch is on before the run and off again before the skip is taken, so the unlocking
    // below does not depend on it.
    popcap::app_config_values().set("debug/@cheating", true);
    popcap::app_config_values().sync_values();
    run("walk", "demo/refused");
    frame();
    auto* notice = top<game::gui::MiniGameRefusedScreen>();
    ASSERT_TRUE(notice);
    EXPECT_NE(notice->text().text().find(L"Incorrect mini-game type"), std::wstring::npos)
        << "the author sees the error";
    popcap::app_config_values().set("debug/@cheating", false);
    popcap::app_config_values().sync_values();
    notice->on_forward();
    frame();
    EXPECT_EQ(system->top_screen(), screen.get());
    EXPECT_FALSE(desktop->is_paused());
    EXPECT_FALSE(chest->locked()) << "skipped";
}

TEST_F(DesktopMiniGameTest, TheMiniGamePausesTheLevelAndOnlyAWinOpensTheObject) {
    run("gears", "demo/gears");
    frame();
    game::gui::MiniGameScreen* mini = top<game::gui::MiniGameScreen>();
    ASSERT_TRUE(mini);
    EXPECT_TRUE(desktop->is_paused());
    // Closed while won is still false, so the object must stay locked.
    mini->on_close();
    frame();
    EXPECT_EQ(system->top_screen(), screen.get());
    EXPECT_FALSE(desktop->is_paused()) << "the pop resumed the level";
    EXPECT_TRUE(chest->locked()) << "closed unsolved";

    run("gears", "demo/gears");
    frame();
    // The second run has its own screen and game, so the pointer is fetched again.
    mini = top<game::gui::MiniGameScreen>();
    ASSERT_TRUE(mini);
    // The next frame finds the game complete and puts the completion screen on top.
    played->won = true;
    frame();
    ASSERT_TRUE(top<game::gui::MiniGameCompleteScreen>());
    // The game's screen still exists beneath the completion screen; continuing through its
    // decorations takes both away within one frame and unlocks the object.
    mini->decorations().continue_after_completion();
    frame();
    EXPECT_EQ(system->top_screen(), screen.get());
    EXPECT_FALSE(desktop->is_paused());
    EXPECT_FALSE(chest->locked());
}

} // namespace
