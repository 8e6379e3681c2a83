// The combination lock on the harness: its settings, the cylinder's strips, a roller's turns,
// the submit with its animations, the hidden test button and the solved lock's pulse, the
// faults of short combinations, empty rollers and missing pictures, and a roller drawn
// mid-turn.
#include "tests/minigame_lock/LockFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace tarvo::test {
namespace {

using combination_lock::CombinationLock;
using combination_lock::CombinationLockSettings;
using combination_lock::CylinderStrip;

// Most cases choose texts or files first, then call open(), which builds the lock from the
// settings, and then drive it with click(), turn(), submit() and frames of chosen length. Results
// are read from the rollers, from the text that shown() collects, from the log, from drawn pixels
// and from the fixture's records of sounds, tutor postponements and test button visibility. The
// order matters: the lock takes up its texts, font and pictures as it opens, so a change has to
// come before open(). The strip and step angle cases call the geometry functions directly and need
// no lock.
class CombinationLockTest : public LockFixture {};

TEST_F(CombinationLockTest, SettingsReadTheNodeAndKeepDefaultsWhereKeysAreMissing) {
    open();
    const CombinationLockSettings& s = *settings;
    EXPECT_EQ(s.graphics_dir, "lock");
    EXPECT_EQ(s.shadow_path(), "lock/roller_shadow");
    EXPECT_EQ(s.reflex_path(), "lock/roller_reflex");
    EXPECT_EQ(s.rollers_image_rows, 4u);
    EXPECT_FLOAT_EQ(s.rotation_time, 0.5f);
    ASSERT_EQ(s.roller_positions.size(), 3u);
    EXPECT_EQ(s.roller_positions[1].x, 150) << "float positions truncate";
    EXPECT_EQ(s.roller_positions[1].y, 100);
    EXPECT_EQ(s.success.position.x, 10);
    EXPECT_TRUE(s.hide_test_button);
    ASSERT_EQ(s.complete_keys.size(), 3u);
    EXPECT_FLOAT_EQ(s.complete_keys[1].value, 1);
    EXPECT_EQ(s.complete_color, Sexy::Color(255, 0, 0, 255));
    // A complete node must load without one failed expectation; the sparse node below is the
    // counterpart.
    EXPECT_EQ(log_text().find("EXPECT"), std::string::npos) << log_text();

    // No roller0: no rollers, even with a roller1; an animation without play_time keeps 0
    // silently; a colour of two numbers; missing required keys are named.
    set_settings_xml("<mini_games><t><lock><rollers><roller1 position=\"1;1\"/></rollers>"
                     "<submit_success_animation image_path=\"x\"/>"
                     "<complete_animation color=\"255;0\"/></lock></t></mini_games>");
    // A fresh object, so that each value checked below is a default or comes from the sparse node,
    // not from the first load.
    CombinationLockSettings sparse;
    load_settings(sparse, "t/lock");
    EXPECT_TRUE(sparse.roller_positions.empty());
    EXPECT_EQ(sparse.success.play_time, 0);
    EXPECT_EQ(sparse.success.position.x, 0);
    // The text gives only red 255 and green 0; blue stays 0 and alpha 255.
    EXPECT_EQ(sparse.complete_color, Sexy::Color(255, 0, 0, 255));
    EXPECT_EQ(log_count("play_time"), 0u) << log_text();
    EXPECT_EQ(log_count("EXPECT: Not exists value for: t/lock/rollers/@radius"), 1u);
    EXPECT_EQ(log_count("EXPECT: Not exists value for: t/lock/@hide_test_button_when_submit"), 1u);
    EXPECT_EQ(log_count("EXPECT: !complete_animation.keys.empty()"), 1u);
}

// Settings that give no lock to play are refused, as they are read or when the game is made,
// naming the file and the key; none of them opens the lock at once.
TEST_F(CombinationLockTest, SettingsWithoutAPlayableLockAreRefusedNamingFileAndKey) {
    // If the searched text ever disappears from node(), find() gives npos and replace() throws
    // std::out_of_range, so a case cannot quietly run with unchanged settings.
    const auto replaced = [this](const std::string& from, const std::string& to) {
        std::string xml = node();
        xml.replace(xml.find(from), from.size(), to);
        return xml;
    };
    const struct {
        std::string xml;
        const char* error;
    } cases[] = {
        {"<mini_games><t><lock/></t></mini_games>",
         "mini_games.xml: t/lock/rollers/roller0/@position: is missing"},
        {replaced("image_num_rows=\"4\"", "image_num_rows=\"0\""),
         "mini_games.xml: t/lock/rollers/@image_num_rows: gives no image row"},
        {replaced("radius=\"30\"", "radius=\"-30\""),
         "mini_games.xml: t/lock/rollers/@radius: \"-30\" lies outside 0..10000"},
        {replaced("rotation_time=\"0.5\"", "rotation_time=\"slow\""),
         "mini_games.xml: t/lock/rollers/@rotation_time: \"slow\" is no number"},
        {replaced("position=\"100;100\"", "position=\"1e20;100\""),
         "mini_games.xml: t/lock/rollers/roller0/@position: \"1e20;100\" lies outside"},
    };
    for (const auto& c : cases) {
        combination_lock::CombinationLock refused;
        set_settings_xml(c.xml);
        auto s = boost::make_shared<combination_lock::CombinationLockSettings>();
        // Reading and starting share one try block because some settings are refused while they
        // are read and others only when the game is made.
        try {
            load_settings(*s, "t/lock");
            start(refused, s);
            ADD_FAILURE() << "made: " << c.xml;
        } catch (const std::runtime_error& e) {
            // rfind with position 0 matches only at the start, so the message has to begin with
            // the file and key but may go on, as in the last case, whose expected text stops
            // before the range.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
        // A refused lock has no rollers to check, which must not pass for a solved one.
        EXPECT_FALSE(refused.is_complete()) << c.xml;
    }
}

TEST_F(CombinationLockTest, CylinderStripsCentreTheCharacterAtRestAndCutToTheWindow) {
    const math::RectI window{100, 100, 140, 160}; // centre (120, 130)
    const float r = 30, h = 20;
    const float rest = combination_lock::rest_angle(h, r);
    // The character is 20 px long on a drum of radius 30, so it spans 2/3 rad, 1/3 to each side of
    // the centre. Its top edge projects to 130 - 30 * sin(1/3), about 120.2, rather than the flat
    // 120.
    std::vector<CylinderStrip> strips =
        combination_lock::cylinder_strips(30, h, window, rest, r, 4);
    ASSERT_EQ(strips.size(), 4u);
    EXPECT_NEAR(strips.front().top - 130, -(strips.back().bottom - 130), 1e-4);
    EXPECT_NEAR(strips.front().top, 130 - r * std::sin(h / r / 2), 1e-4);
    // A width of 30 centred on x 120 gives 105 to 135, inside the window, so no texture is cut off
    // at the sides.
    EXPECT_FLOAT_EQ(strips[0].left, 105);
    EXPECT_FLOAT_EQ(strips[0].right, 135);
    EXPECT_FLOAT_EQ(strips[1].v0, 0.25f);
    EXPECT_FLOAT_EQ(strips[1].v1, 0.5f);
    // The projection squeezes the outer strips.
    EXPECT_LT(strips[0].bottom - strips[0].top, strips[1].bottom - strips[1].top);

    // The number of strips is capped at 128 however many are asked for.
    EXPECT_EQ(combination_lock::cylinder_strips(30, h, window, rest, r, 500).size(), 128u);

    // A character wider than the window is cut with its texture: 5 px of 50 each side.
    strips = combination_lock::cylinder_strips(50, h, window, rest, r, 1);
    // Width 50 would run from 95 to 145. The window keeps 100 to 140, and u moves in by 5 / 50 on
    // each side so the picture is cut, not squeezed.
    EXPECT_FLOAT_EQ(strips[0].left, 100);
    EXPECT_FLOAT_EQ(strips[0].right, 140);
    EXPECT_FLOAT_EQ(strips[0].u0, 0.1f);
    EXPECT_FLOAT_EQ(strips[0].u1, 0.9f);
    // Further round the character lies below a short window: empty at its edge.
    strips = combination_lock::cylinder_strips(30, h, {100, 100, 140, 120}, rest + 1.2f, r, 2);
    // The window's centre is now y 110 and the character's upper edge projects to about 133, below
    // the window's bottom at 120. Both edges of each strip clamp to 120, which leaves strips of no
    // height instead of inverted ones.
    for (const CylinderStrip& s : strips) {
        EXPECT_FLOAT_EQ(s.top, 120);
        EXPECT_FLOAT_EQ(s.bottom, 120);
    }
}

TEST_F(CombinationLockTest, AStepAboveTheDiameterIsClampedToHalfATurn) {
    // The angle whose chord is the step: half of 20 over the radius 30 is 1/3, and twice its
    // arcsine is about 0.68 rad.
    EXPECT_NEAR(combination_lock::step_angle(20, 30), 2 * std::asin(1.0f / 3), 1e-6);
    // Half of 70 over 30 is above 1, where asin gives NaN. Clamping the ratio to 1 yields 2 *
    // asin(1), which is pi, and the bad step is logged.
    const float clamped = combination_lock::step_angle(70, 30);
    EXPECT_FALSE(std::isnan(clamped));
    EXPECT_NEAR(clamped, 3.14159265f, 1e-5);
    EXPECT_EQ(log_count("EXPECT: ly <= 2*m_roller_radius"), 1u);
}

TEST_F(CombinationLockTest, EachClickTurnsARollerOneCharacterOnCyclically) {
    write_sound("data/sound/game/MiniGames/CombinationLock/roller_start_rolling");
    open();
    ASSERT_EQ(lock.rollers().size(), 3u);
    EXPECT_EQ(shown(), L"AX1");
    const auto& roller = *lock.rollers()[0];
    EXPECT_EQ(roller.window().right - roller.window().left, 40);
    // The window's height of 60 equals the drum's diameter, twice the radius of 30.
    EXPECT_EQ(roller.window().bottom - roller.window().top, 60);
    // The third turn wraps from the last character C back to A.
    const std::wstring expected[] = {L"BX1", L"CX1", L"AX1"};
    for (const std::wstring& e : expected) {
        turn(0);
        EXPECT_EQ(shown(), e);
    }
    EXPECT_EQ(tutor_postpones, 3);
    EXPECT_EQ(played().size(), 3u);

    // A click while it turns only puts the tutor off: the turn goes on unchanged.
    click(120, 130);
    // Half of the 0.5 s rotation, so the next click meets a roller in mid-turn.
    play(0.25f);
    const float angle = roller.angle();
    click(120, 130);
    EXPECT_EQ(roller.angle(), angle);
    // Three turns and two clicks make 5 postponements, but only the click that began a turn added
    // a sound, which makes 4.
    EXPECT_EQ(tutor_postpones, 5);
    EXPECT_EQ(played().size(), 4u);
    // 0.55 s in all, past the end of a single turn; a queued second turn would not leave the
    // roller showing B.
    play(0.3f);
    EXPECT_EQ(shown(), L"BX1") << "one turn, not two";

    click(10, 10);
    EXPECT_EQ(tutor_postpones, 5) << "a click beside the rollers is no action";
}

TEST_F(CombinationLockTest, ASubmitPlaysItsAnimationAndHidesTheTestButtonWhileItPlays) {
    // The lock opens on AX1, one turn of roller 0 away from this combination, so the first submit
    // fails and a single later turn solves it.
    set_texts(texts("BX1", "ABC", "XYZ", "123"));
    open();
    lock.submit();
    EXPECT_FALSE(lock.solved());
    EXPECT_TRUE(lock.failure_playing());
    // The vector records each visibility call in order, so its length also proves that nothing was
    // called twice.
    EXPECT_EQ(visibility, std::vector<bool>{false});
    click(120, 130);
    EXPECT_TRUE(lock.rollers()[0]->is_idle()) << "no turn during the failure animation";
    lock.submit();
    EXPECT_EQ(visibility, std::vector<bool>{false}) << "no second submit while it plays";
    while (lock.failure_playing())
        frame();
    EXPECT_EQ(visibility, (std::vector<bool>{false, true})) << "shown in the frame it ended";

    // A submit while a roller still turns fails even when it would land on the combination.
    click(120, 130);
    // One frame puts roller 0 on its way from A to B. The submit judges it as still turning and
    // fails, yet the turn itself runs on to B, so the next submit needs no click.
    frame();
    lock.submit();
    EXPECT_TRUE(lock.failure_playing());
    EXPECT_FALSE(lock.solved());
    while (lock.failure_playing())
        frame();
    while (!lock.rollers()[0]->is_idle())
        frame();
    ASSERT_EQ(shown(), L"BX1");

    // Dropping the earlier records lets the final check show that a success hides the button once
    // and never shows it again.
    visibility.clear();
    lock.submit();
    EXPECT_TRUE(lock.solved());
    EXPECT_TRUE(lock.success_playing());
    EXPECT_FALSE(lock.is_complete()) << "not before the success animation ends";
    // The two plays bracket the end of the success animation: still running at 0.9 s, over by 1.1
    // s. The lock counts as solved from the submit on, but as complete only after that end.
    play(0.9f);
    EXPECT_FALSE(lock.is_complete());
    play(0.2f);
    EXPECT_TRUE(lock.is_complete());
    play(1);
    EXPECT_EQ(visibility, std::vector<bool>{false}) << "stays hidden after the success";
    lock.submit();
    click(120, 130);
    EXPECT_TRUE(lock.rollers()[0]->is_idle()) << "a solved lock turns nothing";
}

TEST_F(CombinationLockTest, TheSolvedLockPulsesFromWhiteToTheColourAndBackOnceASecond) {
    set_texts(texts("AX1", "ABC", "XYZ", "123"));
    open();
    const auto& roller = *lock.rollers()[0];
    EXPECT_EQ(roller.get_tint(), Sexy::Color(255, 255, 255, 255));
    lock.submit();
    ASSERT_TRUE(lock.solved());
    // Times count from the submit, so the pulse already runs under the success animation. Halfway
    // to red at 0.25 s, green and blue are 255 * 0.5, about 127; 1.25 s repeats 0.25 s, which
    // shows the period of one second.
    const struct {
        float at;
        Sexy::Color tint;
    } cases[] = {{0.25f, {255, 127, 127, 255}},
                 {0.5f, {255, 0, 0, 255}},
                 {0.75f, {255, 127, 127, 255}},
                 {1.25f, {255, 127, 127, 255}},
                 {1.5f, {255, 0, 0, 255}}};
    float t = 0;
    for (const auto& c : cases) {
        // Each frame jumps straight to the next sample. The step from 0.75 to 1.25 crosses the end
        // of a period, where the blend factor must wrap and stay within 0 to 1, as the log check
        // after the loop confirms.
        frame(c.at - t);
        t = c.at;
        const Sexy::Color tint = roller.get_tint();
        EXPECT_EQ(tint.m_red, 255) << c.at;
        EXPECT_NEAR(tint.m_green, c.tint.m_green, 1) << c.at;
        EXPECT_NEAR(tint.m_blue, c.tint.m_blue, 1) << c.at;
    }
    EXPECT_EQ(log_count("0 <= k && k <= 1"), 0u);
}

TEST_F(CombinationLockTest, ShortCombinationsAndEmptyRollersFailTheCheckWithoutReadingPastThem) {
    // The first case has three rollers but two combination characters; the second has a full
    // combination but a roller with no characters, shown as a dash. A null log means that no
    // message is required, not that none may appear.
    const struct {
        const char* combination;
        const char* roller2;
        const char* log;
    } cases[] = {
        {"AX", "123", nullptr},
        {"AX1", "", "(UInt)char_index < roller_chars_.size()"},
    };
    for (const auto& c : cases) {
        set_texts(texts(c.combination, "ABC", "XYZ", c.roller2));
        open();
        EXPECT_EQ(shown(), std::wstring(L"AX") + (*c.roller2 ? L"1" : L"-"));
        lock.submit();
        EXPECT_FALSE(lock.solved()) << c.combination;
        EXPECT_TRUE(lock.failure_playing());
        if (c.log) {
            EXPECT_EQ(log_count(c.log), 1u) << log_text();
        }
    }
}

TEST_F(CombinationLockTest, MissingSubmitPicturesCountAsFinished) {
    set_texts(texts("AX1", "ABC", "XYZ", "123"));
    // Removed before open(), since the pictures are loaded, and a missing one logged, as the lock
    // opens.
    std::filesystem::remove(dir / "lock/success.png");
    std::filesystem::remove(dir / "lock/failure.png");
    open();
    EXPECT_EQ(log_count("lock/success\""), 1u) << log_text();
    EXPECT_EQ(log_count("lock/failure\""), 0u) << "the failure's load is quiet: " << log_text();
    // Moves off the combination to B, so the submit takes the failure path; two more turns lead
    // over C back to A.
    turn(0);
    lock.submit();
    EXPECT_FALSE(lock.failure_playing());
    turn(0);
    turn(0);
    EXPECT_EQ(shown(), L"AX1") << "input goes on after the missing failure animation";
    lock.submit();
    // Checked with no frame in between: without a picture there is nothing to wait for, so
    // completion comes with the submit itself.
    EXPECT_TRUE(lock.is_complete()) << "a missing success animation never blocks completion";
}

TEST_F(CombinationLockTest, CharactersWithoutPixelsMakeNoImageAndDrawNothing) {
    // The font is replaced before open() because the character images are made from it there.
    font = BlockFont(0, 0);
    open();
    ASSERT_EQ(lock.rollers()[0]->characters().size(), 3u);
    // The entry stays in the list as a null image, so the indices still match the text and the
    // roller can go on turning.
    EXPECT_FALSE(lock.rollers()[0]->characters()[0]);
    turn(0);
    EXPECT_EQ(lock.rollers()[0]->current_index(), 1) << "the roller still turns";
    draw(400, 300);
    EXPECT_EQ(drawn(120, 130), 0xFF404040u) << "only the drum";
}

TEST_F(CombinationLockTest, ARollerMidTurnShowsTheCharacterRollingOutAndTheNextRollingIn) {
    open();
    const int cx = 120, cy = 130;
    draw(400, 300);
    EXPECT_EQ(drawn(cx, cy), 0xFFFFFFFFu) << "at rest the character covers the centre";
    // 14 px from the centre is beyond the resting character but well inside the 60 px window, so
    // the drum's grey shows there.
    EXPECT_EQ(drawn(cx, cy - 14), 0xFF404040u);
    EXPECT_EQ(drawn(cx + 12, cy), 0xFF404040u) << "the glyph's margin is clear";

    click(cx, cy);
    // Half of the rotation time, when the outgoing and incoming characters are both in view, one
    // on each side of the centre.
    play(0.25f);
    draw(400, 300);
    EXPECT_EQ(drawn(cx, cy + 8), 0xFFFFFFFFu) << "the current character rolls down";
    EXPECT_EQ(drawn(cx, cy - 10), 0xFFFFFFFFu) << "the next one rolls in from above";
    // 24 px above and below the centre is still within the window's 30 px to each side, so grey
    // here means bare drum beyond both characters.
    EXPECT_EQ(drawn(cx, cy - 24), 0xFF404040u);
    EXPECT_EQ(drawn(cx, cy + 24), 0xFF404040u);
    EXPECT_EQ(drawn(cx + 12, cy - 10), 0xFF404040u);
}

} // namespace
} // namespace tarvo::test
