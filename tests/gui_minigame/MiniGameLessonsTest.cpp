// The mini-game screen's lessons: the game's own lesson with its reminder, the help button,
// the pipe game's test, the radio's three steps and the pick-lock warnings; and the packets the
// screen sends for them.
#include "tests/gui_minigame/MiniGameTutorFixture.h"

#include "Gui/modal/MiniGameCompleteScreen.h"

#include "minigames/Radio/Radio.h"
#include "minigames/Walk/Walk.h"
#include "platform/sexy/graphics/MemoryImage.h"

namespace {

using namespace tarvo;
using game::lib::MiniGameType;
using test::StandInGame;

// Runs a hosted game frame by frame and checks which lesson tooltip covers it, what the player's
// profile records and which numbered packets went out. A test hosts a type, moves time on with
// frame() or play(), then reads the tooltip with shown(). Lesson progress belongs to the current
// profile, so a test about an event's lesson first marks the type's own lesson learned, and a test
// that repeats the same lesson switches to a new profile.
class MiniGameLessonsTest : public test::MiniGameTutorFixture {};

// The lesson of a game type has the id 6 + type.
constexpr int lesson_of(int type) {
    // Types 0 to 13 give ids 6 to 19, clear of 34, 40, 42 and 43, which the tests below use for
    // lessons brought by events or by help.
    return 6 + type;
}

TEST_F(MiniGameLessonsTest, OnlyTheHostedTypesLessonShowsAtTheStartAndAgainAfterItsReminder) {
    host(game::lib::mini_game_ririvir);
    frame();
    EXPECT_EQ(shown(), L"Take groups of three") << "the first frame";
    // The hosted type is 1, so lesson 7 has been shown once and the other thirteen counts must
    // still be 0.
    for (int type = 0; type < 14; ++type)
        EXPECT_EQ(player().lesson_teach_count(lesson_of(type)), type == 1 ? 1 : 0) << type;
    close_overlay();

    // Activity puts the reminder 30 s after each report.
    play(20);
    // The report comes after 20 s of play and the 30 s run from here: 29 s more show nothing, and
    // another 1.5 s reach 30.5 s.
    settings->report_player_action();
    EXPECT_EQ(count(20), 1);
    play(29);
    EXPECT_FALSE(overlay()) << "29 s after the activity";
    play(1.5f);
    EXPECT_EQ(shown(), L"Take groups of three");
    // Showing and closing a lesson twice does not mark it learned; that takes a milestone or
    // completion, as the next test shows.
    EXPECT_FALSE(player().lesson_taught(lesson_of(1)));
}

TEST_F(MiniGameLessonsTest, TheTaughtStepOrTheGamesCompletionMarksItsLessonLearned) {
    for (const bool by_completion : {false, true}) {
        SCOPED_TRACE(by_completion);
        // A fresh player for each way.
        const std::string name = by_completion ? "Cleo" : "Bob";
        // Lesson 7 learned by the first player would not show again, and the ASSERT on the overlay
        // would fail in the second pass.
        profiles.add(boost::make_shared<game::core::Profile>(name));
        session().set_current_profile(profiles.find(name));
        auto& game = host(game::lib::mini_game_ririvir);
        frame();
        ASSERT_TRUE(overlay());
        if (by_completion) {
            // The lesson's screen covers the game, so it has to go before the game can run on to
            // its completion.
            close_overlay();
            game.complete = true;
            frame();
            frame();
            EXPECT_EQ(count(18), 1) << "sent once, however long the game stays complete";
            EXPECT_TRUE(dynamic_cast<game::gui::MiniGameCompleteScreen*>(system.top_screen()));
        } else {
            // Reported with the tooltip still open, so the tooltip has to close by itself.
            settings->report_milestone();
            EXPECT_EQ(count(21), 1);
            EXPECT_TRUE(overlay()->regions().front()->is_closed()) << "its tooltip closes";
        }
        EXPECT_TRUE(player().lesson_taught(lesson_of(1)));
        // The counts run over the packets gathered so far, so the next pass needs an empty list.
        packets.clear();
    }
}

TEST_F(MiniGameLessonsTest, ALessonDueWhileAMouseButtonIsHeldWaitsForItsRelease) {
    auto& game = host(game::lib::mini_game_gears);
    game.on_context_press_event();
    frame();
    EXPECT_FALSE(overlay());
    game.on_context_release_event();
    // No frame runs between the two buttons, so something is held at each frame until the last
    // one.
    game.on_select_press_event();
    frame();
    EXPECT_FALSE(overlay());
    game.on_select_release_event();
    frame();
    EXPECT_EQ(shown(), L"Turn the gears");
}

// The lessons a game's events bring wait as well: their screen would pause the game and drop
// the piece or the key held mid-drag.
TEST_F(MiniGameLessonsTest, ALessonBroughtByAnEventWaitsUntilNothingIsHeld) {
    const struct {
        std::int32_t type;
        const wchar_t* text;
        // True when the screen's on_test() brings the lesson, false when packet 65 does.
        bool by_test;
    } cases[] = {{game::lib::mini_game_pick_lock, L"The pick broke", false},
                 {game::lib::mini_game_pipe_move, L"The test shows the water", true}};
    for (const auto& c : cases) {
        // With the type's own lesson already learned, a tooltip seen here can come from the event
        // alone.
        player().mark_lesson_taught(lesson_of(c.type));
        auto& game = host(c.type);
        game.on_select_press_event();
        if (c.by_test)
            screen->on_test();
        else
            send(65);
        // The lesson must stay pending through these 3 s, because the single frame after the
        // release has to show it.
        play(3);
        EXPECT_FALSE(overlay()) << "held";
        EXPECT_FALSE(game.paused());
        game.on_select_release_event();
        frame();
        EXPECT_EQ(shown(), c.text);
        close_overlay();
    }
}

TEST_F(MiniGameLessonsTest, RestorePlacesHasNoLessonOfItsOwnButItsHelpShowsItsText) {
    host(game::lib::mini_game_restore_places);
    play(3);
    EXPECT_FALSE(overlay());
    for (int asked = 1; asked <= 2; ++asked) {
        screen->on_help();
        // The packet goes out during the call itself, while the tooltip needs the next frame.
        EXPECT_EQ(count(19), asked);
        frame();
        EXPECT_EQ(shown(), L"Put things back") << "each time it is asked";
        close_overlay();
        frame();
    }
    // The teach count grows with each showing but the lesson stays unlearned, so asking for help
    // never uses it up.
    EXPECT_EQ(player().lesson_teach_count(43), 2);
    EXPECT_FALSE(player().lesson_taught(43));
}

TEST_F(MiniGameLessonsTest, ThePipeTestTeachesOnlyWhileTheGameIsNotComplete) {
    player().mark_lesson_taught(lesson_of(game::lib::mini_game_pipe_move));
    auto& game = host(game::lib::mini_game_pipe_move);
    // Set before the test is run, so on_test() sends no packet 59 and brings no lesson.
    game.complete = true;
    screen->on_test();
    EXPECT_EQ(count(59), 0);
    play(2);
    EXPECT_FALSE(overlay());

    // A newly hosted game is not complete, so the same call now sends packet 59 and brings lesson
    // 34.
    auto& open = host(game::lib::mini_game_pipe_move);
    screen->on_test();
    EXPECT_EQ(count(59), 1);
    frame();
    EXPECT_EQ(shown(), L"The test shows the water");
    close_overlay();
    EXPECT_TRUE(player().lesson_taught(34));
    (void)open;
}

TEST_F(MiniGameLessonsTest, TheRadioLessonStartsWithTransmittingAndTakesThreeTooltips) {
    player().mark_lesson_taught(lesson_of(game::lib::mini_game_radio));
    // The real radio is hosted because its lesson follows from its state, which set_state() moves
    // on without matching a wave.
    auto& radio = host(game::lib::mini_game_radio, boost::make_shared<radio::Radio>());
    play(2);
    EXPECT_FALSE(overlay()) << "while the wave is matched";
    radio.set_state(radio::Radio::transmitting);
    const wchar_t* const steps[] = {L"Key this text", L"The letters in dots and dashes",
                                    L"Press the switch"};
    for (const wchar_t* step : steps) {
        frame();
        EXPECT_EQ(shown(), step);
        // Checked before each close, so lesson 42 is still unlearned with the third tooltip open
        // and becomes learned when that one closes.
        EXPECT_FALSE(player().lesson_taught(42));
        close_overlay();
    }
    EXPECT_TRUE(player().lesson_taught(42));
    play(2);
    EXPECT_FALSE(overlay());
}

TEST_F(MiniGameLessonsTest, APickLockFoulShowsItsTextOncePerProfile) {
    player().mark_lesson_taught(lesson_of(game::lib::mini_game_pick_lock));
    host(game::lib::mini_game_pick_lock);
    frame();
    EXPECT_FALSE(overlay());
    send(65);
    frame();
    EXPECT_EQ(shown(), L"The pick broke");
    close_overlay();
    // Closing is enough for this lesson, unlike the type's own lesson in the first test.
    EXPECT_TRUE(player().lesson_taught(40));
    // The next game of the same player.
    host(game::lib::mini_game_pick_lock);
    // The same foul in a new game shows nothing, as the profile and not the game remembers lesson
    // 40.
    send(65);
    play(2);
    EXPECT_FALSE(overlay());
}

TEST_F(MiniGameLessonsTest, TheWalksLessonPointsAtItsHeroAndCutsOutItsPicture) {
    auto picture = boost::make_shared<Sexy::MemoryImage>();
    picture->Create(21, 11);
    for (const bool with_picture : {false, true}) {
        SCOPED_TRACE(with_picture);
        const std::string name = with_picture ? "Cleo" : "Bob";
        profiles.add(boost::make_shared<game::core::Profile>(name));
        session().set_current_profile(profiles.find(name));
        auto walk = boost::make_shared<walk::Walk>();
        auto hero = boost::make_shared<walk::WalkHero>();
        // The fractions are dropped, not rounded: 300.7 becomes 300, where rounding would give
        // 301.
        hero->set_position(math::Point2<float>(300.7f, 200.2f));
        if (with_picture)
            hero->set_image(picture);
        host(game::lib::mini_game_walk, walk);
        // The hero the walk made at its creation gives way to the test's.
        walk->persons = {hero};
        frame();
        ASSERT_EQ(shown(), L"Lead the hero");
        const auto& tooltip = overlay()->regions().front();
        // The expected place comes from a tooltip built for the point (300, 200), so the test does
        // not depend on layout numbers.
        const auto pointing = game::gui::make_pointer_tooltip(
            L"Lead the hero", math::Point2<int>(300, 200), {}, game::gui::close_self);
        EXPECT_EQ(tooltip->position(), pointing->position()) << "its pointer at the hero";
        EXPECT_EQ(tooltip->region().image, hero->image());
        if (with_picture) {
            // The picture is centred on the hero with halves rounded down: 300 - 21 / 2 = 290, and
            // 200 - 11 / 2 = 195 below.
            EXPECT_EQ(tooltip->region().x, 290);
            EXPECT_EQ(tooltip->region().y, 195);
        }
        close_overlay();
    }
}

} // namespace
