// The walk's rules in a running walk: winning at the finish, losing to a guard's cone with its
// pulse and the host's notice, the restart, the edit mode that neither wins nor loses, the
// cheating overlay's memory, the editor's clicks and keys, the hero dump and the three edit
// writes under failing disks.
#include "tests/minigame_walk/WalkFixture.h"

#include "tests/support/FileFaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using walk::CollisionSegment;
using walk::Vec2;
using walk::Walk;

class WalkGameTest : public WalkFixture {};

TEST_F(WalkGameTest, TheHeroWinsOnTheFinishCircleEvenInTheFrameAGuardWouldSeeIt) {
    // Exactly on the circle, and inside a guard's cone at the same time.
    start = Vec2(350, 150);
    // A single point keeps the guard standing and facing +x. The hero is 50 px straight ahead,
    // within the 80 px cone, and 10 px from the finish centre, which equals finish_radius.
    write_enemies({{Vec2(300, 150)}});
    Walk& w = start_walk();
    EXPECT_TRUE(w.is_complete());
    frame();
    // Holds only while the finish is decided before the cones; the other order would lose this
    // attempt.
    EXPECT_EQ(w.state(), Walk::won);
    EXPECT_EQ(loss_notifies, 0);
    play(0.25f);
    EXPECT_GT(hero().scale(), 1.0f) << "the win's scaling loop";
    // The distance to the finish is now 10.1 against a radius of 10. The next start_walk replaces
    // the walk, so w is not used after it.
    start = Vec2(349.9f, 150);
    EXPECT_FALSE(start_walk().is_complete()) << "just outside";
}

TEST_F(WalkGameTest, SeenByAGuardTheAttemptIsLostPulsesNotifiesOnceAndRestartsEverything) {
    write_sound("data/sound/game/MiniGames/Walk/enemy_vision_detection_animation_start");
    write_enemies({{Vec2(200, 150), Vec2(200, 60)}});
    enemy_speed = 30;
    Walk& w = start_walk();
    // The hero's edge is inside the cone, its centre is not.
    hero().place(Vec2(200 + 80 + 4, 150), 0);
    // The centre was placed 84 px from the guard, past the cone's 80, while the 10 px picture
    // reaches in to 79.
    frame();
    EXPECT_EQ(w.state(), Walk::playing) << "only the centre counts";
    // Behind the guard, so the quarter turn from +x to up does not sweep the cone over the hero.
    hero().place(Vec2(150, 150), 0);
    play(0.1f);
    EXPECT_EQ(w.state(), Walk::playing);
    const Vec2 walked = enemy().position();
    // The guard turns toward its next point (up): the hero straight above is seen.
    hero().place(Vec2(200, 100), 0);
    frame();
    ASSERT_EQ(w.state(), Walk::lost);
    EXPECT_EQ(played().size(), 1u) << "the detection's start sound";
    // 0.25 s is the lowest key of the pulse, so the alpha byte has clearly dropped.
    play(0.25f);
    EXPECT_LT(enemy().vision().colour() >> 24, 0xFFu) << "the vision pulses";
    const Vec2 hero_at = hero().position();
    // In a running attempt this press would lead the hero toward (300, 300).
    mouse = {300, 300};
    press_select();
    play(0.5f);
    EXPECT_EQ(hero().position(), hero_at) << "input is ignored after a loss";
    // 0.75 s have passed since the loss, more than the 0.5 s pulse, so the notice has been given.
    EXPECT_EQ(loss_notifies, 1);
    play(1);
    EXPECT_EQ(loss_notifies, 1) << "once";
    // Released before the restart, so that a held button does not lead the hero in the new
    // attempt.
    release_select();

    w.restart();
    EXPECT_EQ(w.state(), Walk::playing);
    EXPECT_EQ(hero().position(), start);
    EXPECT_EQ(enemy().position(), Vec2(200, 150));
    EXPECT_FALSE(enemy().position() == walked);
    // The index is 0 until the first frame of the patrol, which sends the guard on to point 1.
    EXPECT_EQ(enemy().point_index(), 0);
    frame();
    EXPECT_EQ(enemy().point_index(), 1) << "the patrol starts again";
}

TEST_F(WalkGameTest, WithoutItsNoticeTheLossIsLoggedEveryFrameUntilTheNoticeIsThere) {
    write_enemies({{Vec2(200, 150)}});
    Walk& w = start_walk();
    // Cleared after start_walk, because start_walk installs the counting notice.
    settings->loss_notify = {};
    hero().place(Vec2(240, 150), 0);
    // The pulse takes 0.5 s; the remaining second gives many frames that each find no notice,
    // hence more than one log entry.
    play(1.5f);
    EXPECT_EQ(w.state(), Walk::lost);
    EXPECT_GT(log_count("settings().loss_notify"), 1u);
    // The loss stays pending while nobody takes it, so a notice set late is still called, and once
    // only.
    settings->loss_notify = [this] { ++loss_notifies; };
    play(0.1f);
    EXPECT_EQ(loss_notifies, 1);
}

TEST_F(WalkGameTest, InEditModeNobodyWinsOrLosesAndTheHeroWaitsAtItsStart) {
    write_enemies({{Vec2(200, 150)}});
    Walk& w = start_walk();
    w.set_mode(Walk::edit);
    // 40 px straight ahead of the guard: in play mode this position loses the attempt.
    hero().place(Vec2(240, 150), 0);
    play(0.5f);
    EXPECT_EQ(w.state(), Walk::playing);
    EXPECT_EQ(hero().position(), start);
    EXPECT_EQ(loss_notifies, 0);
}

TEST_F(WalkGameTest, TheCheatingOverlayRemembersTheHeroWasSeenAcrossRestarts) {
    set_cheating(true);
    write_enemies({{Vec2(200, 150)}});
    Walk& w = start_walk();
    // The flag is reached without a walk and outlives it, so it is cleared here rather than
    // trusted to start out false.
    walk::walk_debug_was_seen() = false;
    // Only draw is called, never frame: the overlay itself notes the sighting, and the rules get
    // no chance to end the attempt. The hero's start at x = 40 is behind the guard at x = 200.
    draw(400, 300);
    EXPECT_FALSE(walk::walk_debug_was_seen());
    hero().place(Vec2(240, 150), 0);
    draw(400, 300);
    EXPECT_TRUE(walk::walk_debug_was_seen());
    w.restart();
    // The hero is back behind the guard, so a flag worked out anew at each draw would now be
    // false.
    draw(400, 300);
    EXPECT_TRUE(walk::walk_debug_was_seen());
}

TEST_F(WalkGameTest, TheHeroDumpWritesEightDecimals) {
    // The last case has nine nines: rounding at the eighth decimal carries all the way up to 1.
    // The other values are exact in binary, so their text is exact too.
    const struct {
        double value;
        const char* text;
    } cases[] = {{12.5, "12.50000000"},
                 {-0.25, "-0.25000000"},
                 {3, "3.00000000"},
                 {0.999999999, "1.00000000"}};
    for (const auto& c : cases)
        EXPECT_EQ(walk::walk_number_text(c.value), c.text);
    EXPECT_EQ(walk::hero_dump_text(Vec2(12.5f, 3), -0.25f),
              "Hero\nposition = \"12.50000000;3.00000000\" angle = \"-0.25000000\"\n");
}

TEST_F(WalkGameTest, TheEditWritesKeepThePreviousFilesWhenAnyStepFailsOrTheProgramDies) {
    set_cheating(true);
    write_obstacles({{{10, 10}, {20, 20}, true}});
    write_enemies({{Vec2(200, 150)}});
    dir.write("hero.txt", "old hero");
    Walk& w = start_walk();
    // The three edits make the new bytes of each file differ from the old ones; without that, the
    // checks below could not tell a kept file from a written one.
    w.collisions().add_segment({{30, 30}, {40, 40}, false});
    w.editor().paths().front()->circular = true;
    hero().place(Vec2(12.5f, 3), 0.5f);
    struct File {
        std::string name, before, after;
    };
    // Both versions are captured before the first save, while the folder still holds the old
    // files.
    const std::vector<File> files = {
        {"walk/obstacles.dat", dir.read("walk/obstacles.dat"),
         walk::obstacles_file_bytes(w.collisions().segments())},
        {"walk/enemies.dat", dir.read("walk/enemies.dat"),
         walk::enemies_file_bytes(w.editor().paths())},
        {"hero.txt", "old hero", walk::hero_dump_text(Vec2(12.5f, 3), 0.5f)}};
    const auto restore = [&] {
        for (const File& f : files)
            dir.write(f.name, f.before);
    };
    // Each file is whole: the one before or the one meant.
    const auto check_whole = [&](const std::string& when) {
        // Counts the files that still hold their old bytes.
        int kept = 0;
        for (const File& f : files) {
            const std::string now = dir.read(f.name);
            EXPECT_TRUE(now == f.before || now == f.after) << f.name << " " << when;
            kept += now == f.before;
        }
        return kept;
    };
    // The single & is deliberate: with && a failed first save would skip the second, and its file
    // calls would not be tried in that run.
    const auto save = [&] { return w.save_obstacles() & w.save_enemies(); };
    const std::size_t runs = refuse_each_call(restore, save, [&](std::size_t nth, bool written) {
        const int kept = check_whole("refused call " + std::to_string(nth));
        if (!written) {
            EXPECT_GE(kept, 1) << "call " << nth << ": the failed write keeps its file";
        }
    });
    EXPECT_GE(runs, 9u) << "three files, each written, synced and renamed";
    EXPECT_GT(log_count("cannot be written"), 0u);
    int kills = 0;
    // Ends at the first nth for which killed_at reports no kill, so kills ends up as the number of
    // points at which save can be stopped. After a kill a file may be old or new, but not a
    // mixture.
    for (int nth = 1; killed_at(nth, [&] { save(); }); ++nth, ++kills) {
        check_whole("killed at " + std::to_string(nth));
        restore();
    }
    EXPECT_GE(kills, 9);
    // With nothing refused, the same save must succeed and bring all three files to their new
    // bytes.
    ASSERT_TRUE(save());
    for (const File& f : files)
        EXPECT_EQ(dir.read(f.name), f.after) << f.name;
}

class WalkEditorTest : public WalkFixture {
protected:
    // Layout files must be written before this call, since it starts the walk.
    Walk& edit() {
        Walk& w = start_walk();
        w.set_mode(Walk::edit);
        return w;
    }
    void right_click(int x, int y) { click(x, y, true); }
    walk::WalkEditor& editor() { return walk_game->editor(); }
    const std::vector<CollisionSegment>& segments() { return walk_game->collisions().segments(); }
};

TEST_F(WalkEditorTest, RightClicksDrawAChainWhoseEndsSnapAndNeverAZeroLengthSegment) {
    edit();
    // The left click sets the point that the first right click draws from: (100, 100) to (200,
    // 100), then on to (200, 200).
    click(100, 100);
    right_click(200, 100);
    right_click(200, 200);
    ASSERT_EQ(segments().size(), 2u);
    EXPECT_EQ(segments()[1].p0, Vec2(200, 100)) << "the chain goes on";
    // Two right clicks near the chain's first end: it closes once, then nothing more.
    right_click(102, 101);
    // The chain now stands at (100, 100) and this click snaps to the same end, which would make a
    // segment without length, so the count stays at 3.
    right_click(103, 99);
    ASSERT_EQ(segments().size(), 3u);
    EXPECT_EQ(segments()[2].p1, Vec2(100, 100)) << "snapped to the existing end";
}

TEST_F(WalkEditorTest, DraggingASharedEndMovesBothSegments) {
    write_obstacles({{{100, 100}, {200, 100}, true}, {{200, 100}, {200, 200}, true}});
    edit();
    // The press is (1, 1) away from the shared end and the drag keeps that offset: the mouse
    // finishes at (251, 121), the ends at (250, 120).
    mouse = {201, 101};
    press_select();
    mouse = {251, 121};
    frame();
    release_select();
    EXPECT_EQ(segments()[0].p1, Vec2(250, 120));
    EXPECT_EQ(segments()[1].p0, Vec2(250, 120));
}

TEST_F(WalkEditorTest, DeleteHeldRemovesTheNearestPathPointOncePerFrameAndEmptiesPathsAway) {
    // The first path's points are only 4 px apart, so after one is deleted the other is still near
    // enough to the clicked place to go next.
    write_enemies({{Vec2(100, 100), Vec2(104, 100)}, {Vec2(300, 50)}, {Vec2(300, 250)}});
    edit();
    editor().set_target(walk::WalkEditor::enemies);
    click(100, 100);
    ASSERT_EQ(editor().pending_point(), Vec2(100, 100));
    input.set_key_state(walk::walk_key_delete, true);
    frame();
    ASSERT_EQ(editor().paths().size(), 3u);
    EXPECT_EQ(editor().paths()[0]->points.size(), 1u) << "one point per frame";
    // Removes (104, 100). The first path is now empty and the last one moves into its slot,
    // leaving (300, 250) before (300, 50).
    frame();
    input.set_key_state(walk::walk_key_delete, false);
    ASSERT_EQ(editor().paths().size(), 2u) << "the emptied path is gone";
    EXPECT_EQ(editor().paths()[0]->points[0].pos, Vec2(300, 250)) << "the last takes its place";
    EXPECT_TRUE(editor().modified());
    // Returning to play builds the enemies from the edited paths, in their new order.
    walk_game->set_mode(Walk::play);
    EXPECT_EQ(enemy(0).position(), Vec2(300, 250));
    EXPECT_EQ(enemy(1).position(), Vec2(300, 50));
}

TEST_F(WalkEditorTest, ADragAfterDeleteLogsItsCheckAndLeavesTheListsAlone) {
    write_obstacles({{{100, 100}, {200, 100}, true}});
    write_enemies({{Vec2(300, 100)}});
    for (const int target : {walk::WalkEditor::obstacles, walk::WalkEditor::enemies}) {
        SCOPED_TRACE(target);
        edit();
        editor().set_target(target);
        const Vec2 at = target == walk::WalkEditor::obstacles ? Vec2(100, 100) : Vec2(300, 100);
        click(int(at.x), int(at.y));
        mouse = {int(at.x), int(at.y)};
        press_select();
        input.set_key_state(walk::walk_key_delete, true);
        frame();
        input.set_key_state(walk::walk_key_delete, false);
        // The button is still down, so the next frame drags what was just deleted. For the
        // obstacle, index 0 is no longer below a size of 0: the check logs and nothing moves.
        mouse = {50, 250};
        frame();
        release_select();
        // Each of these two checks binds only in the run whose target was deleted.
        EXPECT_TRUE(segments().empty() || target == walk::WalkEditor::enemies);
        EXPECT_TRUE(editor().paths().empty() || target == walk::WalkEditor::obstacles);
        if (target == walk::WalkEditor::obstacles) {
            EXPECT_GE(log_count("id.segment_index < collisions.segments().size()"), 1u);
        }
    }
}

TEST_F(WalkEditorTest, RightClicksOnEnemiesBuildAPathAndSwitchingTargetsDropsThePendingPoint) {
    edit();
    editor().set_target(walk::WalkEditor::enemies);
    click(100, 100);
    // The first right click makes the path from the pending point and its own, the next one
    // appends: three points, with the last, index 2, selected.
    right_click(200, 100);
    right_click(200, 200);
    ASSERT_EQ(editor().paths().size(), 1u);
    EXPECT_EQ(editor().paths()[0]->points.size(), 3u);
    EXPECT_EQ(editor().selected().point_index, 2);
    walk_game->toggle_editor_target();
    EXPECT_EQ(editor().target(), walk::WalkEditor::obstacles);
    // A negative x means that no point is pending.
    EXPECT_LT(editor().pending_point().x, 0);
    EXPECT_TRUE(editor().selected().path.expired());
    right_click(300, 100);
    EXPECT_TRUE(segments().empty()) << "the first right click only starts a chain";
}

} // namespace
} // namespace tarvo::test
