// Each fouls kind on the real desktop of the demo level: what a foul does, that it always
// sounds, and how a bad click is counted towards the next one.
#include "tests/support/DesktopFixture.h"

#include "Core/ObjImagesCache.h"
#include "Gui/hud/Ghost.h"
#include "Gui/hud/GhostRenderer.h"
#include "Gui/render/RendererList.h"
#include "Gui/scene/fouls/FoulBlot.h"
#include "logic/game/CursorManager.h"
#include "logic/game/Game.h"
#include "logic/tasks/Mission.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/Pixels.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

namespace tarvo::test {
namespace {

using game::logic::GameAction;
using game::logic::Mission;

// Sends a foul of each configured kind to a running demo level and checks what becomes of the
// score, the mission, the cursor, the ghosts and the player's control. A row holds the fouls node
// for the common skin and a check; the parameterized test starts the level with the node, runs the
// check on the fixture and then looks for the foul sound. The fixture owns the sound folder and
// counts the failure callbacks. A separate test sends bad clicks under each fouls type and reads
// the answers written back into the packet's data.
struct FoulRow {
    const char* name;
    std::string fouls;
    std::function<void(class FoulKindsTest&)> check;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it a failing row would be shown as raw bytes.
void PrintTo(const FoulRow& row, std::ostream* out) {
    *out << row.name;
}

// The checks are lambdas outside the class, so the helpers are public and the using-declarations
// open the inherited members the lambdas need.
class FoulKindsTest : public DesktopFixture, public testing::WithParamInterface<FoulRow> {
public:
    using DesktopFixture::desktop;
    using DesktopFixture::progress;
    using DesktopFixture::system;

    // The wav files are written here, before a level starts, because start() makes their folder
    // the current one and the level looks there for its sounds while it loads.
    void SetUp() override {
        DesktopFixture::SetUp();
        app.InitSoundManager();
        for (const char* sound : {"foul", "bad_click_0", "bad_click_1"})
            sounds.write(std::string("data/sound/game/") + sound + ".wav", make_wav(0.05));
    }
    // GoogleTest calls this before the members are destroyed, so the process has already left the
    // sound folder when its TempFolder goes away.
    void TearDown() override {
        std::filesystem::current_path(cwd);
        DesktopFixture::TearDown();
    }
    // The demo level under the common skin's fouls node, with the sounds of the test's folder.
    GameDesktop& start(const std::string& fouls) {
        // The row's node is pasted in as text inside the game node, so an empty string gives a
        // skin with no fouls node at all.
        make_skins("<ui/>", "<menu><game score_initial=\"100\" visible_pixel_alpha=\"128\">" +
                                fouls + "</game><LevelCompleteScreen enable=\"false\"/></menu>");
        // The settings come from the skin, so they are loaded after make_skins() and before the
        // level starts.
        session().fouls_settings().load();
        // From the level's loading on: its data preloads the desktop's sounds.
        std::filesystem::current_path(sounds.path());
        GameDesktop& level = start_demo_level({320, 240});
        // The callback only counts, so a check can tell a failure that was reported once from one
        // that is still waiting.
        level.set_level_failed_callback([this] { ++failed; });
        // A plain red picture stands in the level's image cache under the path of blot 0, so a
        // blot foul needs no picture file. The path is set before the image is added.
        boost::shared_ptr<Sexy::MemoryImage> blot(
            painted_image(120, 90, [](int, int) { return 0xFFFF0000u; }).release());
        blot->m_file_path = std::string(game::gui::FoulBlot::images_path) + "0";
        level.obj_images_cache().add_image(blot);
        return level;
    }
    // Only the packet is processed and no frame runs, so effects that come with later frames need
    // play() or calculate() after it.
    void foul() { desktop->process_game_action(GameAction(GamePacketType::foul)); }
    // Frames for that much game time.
    void play(float seconds) {
        // The frame limit ends the loop when game time stands still, as on a paused level. The
        // last frame may overshoot the mark a little, and play(0) runs no frame because the mark
        // is already reached.
        const float until = desktop->game_time() + seconds;
        for (int i = 0; i < 100000 && desktop->game_time() < until; ++i)
            desktop->calculate();
    }
    // The score is moved by the difference through the ordinary calls: from 100 to 30 it takes 70
    // away, from 0 to 30 it adds 30, and an equal score is left alone.
    void set_level_score(int score) {
        // The level flow names the level it plays.
        progress().set_level_curr(game::core::level_id_from_indices(0, 0));
        const int now = progress().score(game::logic::score_kind_level);
        if (now > score)
            progress().dec_score(now - score, game::core::score_event_foul);
        else if (now < score)
            progress().inc_score(score - now, game::core::score_event_bonus_task);
    }
    // The value -1 marks a level that has no mission, so a check fails with a readable number
    // instead of following an empty pointer.
    int mission_state() {
        const auto& mission = desktop->game().mission();
        return mission ? mission->state() : -1;
    }
    // The cast yields an empty pointer for other renderers, so each one adds 0 or 1 to the count.
    int ghosts_flying() {
        int n = 0;
        for (const auto& r : desktop->renderers().renderers())
            n += bool(boost::dynamic_pointer_cast<game::gui::GhostRenderer>(r));
        return n;
    }
    // A big ghost over the scene as a ghost foul sends it.
    boost::shared_ptr<game::gui::Ghost> send_ghost() {
        // The renderer and the caller share this ghost, which lets a check call beat() on it while
        // the desktop still draws it.
        auto ghost = boost::make_shared<game::gui::Ghost>(desktop.get(), 0.5f);
        boost::shared_ptr<Sexy::Image> image(
            painted_image(20, 20, [](int, int) { return 0xFF00FF00u; }).release());
        ghost->start(image, 0, {100, 100}, {300, 100}, {300, 300});
        desktop->add_renderer(boost::make_shared<game::gui::GhostRenderer>(desktop.get(), ghost));
        return ghost;
    }

    TempFolder sounds{"tarvo-foul-sounds"};
    // Taken when the fixture is constructed, before start() changes the folder, so TearDown() has
    // the place to return to.
    std::filesystem::path cwd = std::filesystem::current_path();
    // GoogleTest builds a new fixture for each test, so the count starts from zero in every row.
    int failed = 0;
};

using BadClicksTest = FoulKindsTest;

// The sound is looked for after the row's check, so each check has to send at least one foul. An
// ASSERT that fails in a check leaves only the lambda, and the sound is still tested.
TEST_P(FoulKindsTest, EachKindDoesItsOwnAndEverySounds) {
    start(GetParam().fouls);
    GetParam().check(*this);
    EXPECT_TRUE(sound_loaded("foul"));
}

const FoulRow foul_rows[] = {
    {"ghosts with none left: no ghost", "<fouls type=\"ghosts\"/>",
     [](FoulKindsTest& t) {
         // Taking away exactly the number left brings the row to zero, so the foul that follows
         // has no ghost to send.
         t.progress().decrease_fouls(0, t.progress().fouls(0));
         t.foul();
         EXPECT_EQ(t.ghosts_flying(), 0);
         EXPECT_EQ(t.progress().fouls(0), 0);
         EXPECT_TRUE(t.desktop->player_has_control());
     }},
    {"score: all that is left, and the mission fails", "<fouls type=\"score\" value=\"50\"/>",
     [](FoulKindsTest& t) {
         // The penalty of 50 is larger than the 30 left, so the score stops at 0 and does not
         // become -20.
         t.set_level_score(30);
         t.foul();
         EXPECT_EQ(t.progress().score(game::logic::score_kind_level), 0);
         EXPECT_EQ(t.mission_state(), Mission::failed);
         // The mission's state changes with the packet itself, while the callback is expected only
         // after some frames.
         t.play(0.1f);
         EXPECT_EQ(t.failed, 1);
     }},
    {"score: the penalty, and the level goes on", "<fouls type=\"score\" value=\"50\"/>",
     [](FoulKindsTest& t) {
         // Here the score covers the penalty: 80 - 50 leaves 30, and the mission plays on.
         t.set_level_score(80);
         ASSERT_EQ(t.progress().score(game::logic::score_kind_level), 80);
         t.foul();
         EXPECT_EQ(t.progress().score(game::logic::score_kind_level), 30);
         EXPECT_EQ(t.mission_state(), Mission::playing);
         t.play(0.1f);
         EXPECT_EQ(t.failed, 0);
     }},
    {"score: the failure waits for the flying ghost", "<fouls type=\"score\" value=\"50\"/>",
     [](FoulKindsTest& t) {
         t.set_level_score(30);
         // The ghost is in flight before the foul, so the mission fails while any_ghost_alive()
         // still holds the callback back.
         const boost::shared_ptr<game::gui::Ghost> ghost = t.send_ghost();
         t.foul();
         EXPECT_EQ(t.mission_state(), Mission::failed);
         t.play(0.5f);
         EXPECT_EQ(t.failed, 0) << "the ghost still flies";
         ghost->beat();
         // After the beat the ghost needs time to vanish; once it is gone, the held failure is
         // reported a single time.
         t.play(1.2f);
         EXPECT_FALSE(t.desktop->any_ghost_alive());
         EXPECT_EQ(t.failed, 1);
     }},
    {"cursor_hide: the durations add up", "<fouls type=\"cursor_hide\" value=\"5\"/>",
     [](FoulKindsTest& t) {
         game::logic::CursorManager& cursor = t.system->cursor_manager();
         ASSERT_TRUE(cursor.is_visible());
         // Later marks are reckoned from this moment, so the overshoot of single play() calls does
         // not add up.
         const float first = t.desktop->game_time();
         t.foul();
         EXPECT_FALSE(cursor.is_visible());
         t.play(2);
         t.foul();
         // Two fouls of 5 s hide the cursor for 10 s from the first. Had the second, sent at 2 s,
         // merely restarted the time, the cursor would be back at 7 s and this check at 9.9 s
         // would fail.
         t.play(first + 9.9f - t.desktop->game_time());
         EXPECT_FALSE(cursor.is_visible()) << "10 s from the first";
         t.play(first + 10.05f - t.desktop->game_time());
         EXPECT_TRUE(cursor.is_visible());
     }},
    {"cursor_hide: another screen on top gets the cursor, the penalty waits",
     "<fouls type=\"cursor_hide\" value=\"5\"/>",
     [](FoulKindsTest& t) {
         game::logic::CursorManager& cursor = t.system->cursor_manager();
         t.foul();
         t.desktop->pause();
         t.play(0);
         // The frame is run directly because play() measures game time, which does not move on a
         // paused level.
         t.desktop->calculate();
         EXPECT_TRUE(cursor.is_visible());
         t.desktop->resume();
         t.desktop->calculate();
         EXPECT_FALSE(cursor.is_visible());
     }},
    {"cursor_hide: the cursor fades with the bad clicks while the level plays",
     "<fouls type=\"cursor_hide\" value=\"5\"/>",
     [](FoulKindsTest& t) {
         game::logic::CursorManager& cursor = t.system->cursor_manager();
         // No foul has been sent yet, so the change in alpha comes from the counted bad click
         // alone.
         t.desktop->game().bad_clicks().add(false);
         t.desktop->calculate();
         EXPECT_EQ(cursor.alpha(), 153) << "(1 - 2 / 5) x 255";
         t.desktop->pause();
         t.desktop->calculate();
         EXPECT_EQ(cursor.alpha(), 255) << "a screen on top gets it whole";
         t.desktop->resume();
         // Nothing is checked after this foul; it gives the test's shared sound check a foul to
         // find.
         t.foul();
     }},
    {"blot: a blot to wipe", "<fouls type=\"blot\"/>",
     [](FoulKindsTest& t) {
         // Control is gone as soon as the packet is processed, before a frame has run.
         t.foul();
         EXPECT_FALSE(t.desktop->player_has_control()) << "the eraser is in hand";
     }},
    {"cursor_take_away: the cursor is carried off", "<fouls type=\"cursor_take_away\"/>",
     [](FoulKindsTest& t) {
         t.foul();
         EXPECT_FALSE(t.desktop->player_has_control());
     }},
    {"none: nothing but the sound", "<fouls type=\"none\"/>",
     [](FoulKindsTest& t) {
         // The score is compared with its own earlier value, so the row does not depend on what
         // the level starts with.
         const int score = t.progress().score(game::logic::score_kind_level);
         t.foul();
         EXPECT_EQ(t.progress().score(game::logic::score_kind_level), score);
         EXPECT_TRUE(t.desktop->player_has_control());
         EXPECT_TRUE(t.system->cursor_manager().is_visible());
     }},
};

INSTANTIATE_TEST_SUITE_P(Kinds, FoulKindsTest, testing::ValuesIn(foul_rows),
                         [](const testing::TestParamInfo<FoulRow>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique. The text before the colon is kept, other characters
                             // become underscores and the row's index is added: the third row
                             // becomes score_2, the first ghosts_with_none_left_0.
                             std::string name = info.param.name;
                             name = name.substr(0, name.find(':'));
                             // The cast to unsigned char keeps isalnum defined for characters with
                             // a negative value.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name + "_" + std::to_string(info.index);
                         });

TEST_F(BadClicksTest, EveryBadClickCountsAndOnlyTheGhostsKeepTheMeterPastAFoul) {
    GameDesktop& level = start("");
    for (int kind = 0; kind <= 5; ++kind) {
        SCOPED_TRACE(kind);
        // The type is changed in place on the loaded settings, so one running level serves all six
        // passes.
        session().fouls_settings().type = kind;
        auto click = boost::make_shared<game::logic::GameActionData_BadClick>();
        // The flag starts false, so finding it true afterwards proves that the desktop set it. The
        // packet shares this object, which is how its answers can be read here.
        click->count_click = false;
        level.process_game_action(GameAction(GamePacketType::bad_click, click));
        EXPECT_TRUE(click->count_click);
        EXPECT_EQ(click->reset_on_foul, kind != game::core::fouls_type_ghosts);
    }
    // Either sound will do, as the test does not fix which of the two a bad click picks.
    EXPECT_TRUE(sound_loaded("bad_click_0") || sound_loaded("bad_click_1"));
}

} // namespace
} // namespace tarvo::test
