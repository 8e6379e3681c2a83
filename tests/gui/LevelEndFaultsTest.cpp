// The level's end on a failing disk: a completed level (its result and the profiles) and a
// failed mission (the restart point restored, then the profiles), with each file call refused
// in turn and the program killed at each; the next start always finds the player as before the
// end or as after it, never a mixture of the two and never less.
#include "tests/support/DesktopFixture.h"

#include "Core/FailedSaves.h"
#include "Core/PlayResults.h"
#include "Gui/game/saves/RestartPoint.h"
#include "logic/game/Game.h"
#include "logic/tasks/Mission.h"
#include "platform/os/BackgroundWork.h"
#include "platform/os/Files.h"
#include "tests/support/FileFaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

const game::core::LevelId level_id = game::core::level_id_from_indices(0, 0);

class LevelEndFaults : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        saves = fs::path(os::resolve_path(GetAppDataFolder() + "saves")).string();
    }

    // The player left the level running with coins earned: its saved game, the profiles and
    // the restart point of its start are on the disk.
    void leave_level_running() {
        GameDesktop& level = start_demo_level();
        for (int i = 0; i < 10; ++i)
            level.calculate();
        progress().inc_score(30, game::core::score_event_taken_coins);
        level.autosave_if_running();
        ASSERT_TRUE(session().saved_game_exists(level_id));
        desktop.reset();
        keep_saves();
    }
    // The worker may still be committing into the folder a copy walks.
    void keep_saves() {
        os::wait_for_background_work();
        fs::remove_all(kept / "saves");
        fs::copy(saves, kept / "saves", fs::copy_options::recursive);
    }
    // A new start over what the disk holds: what the run before held in memory is gone.
    void reopen() {
        // The level of the run before is dropped without its autosave.
        if (desktop)
            desktop->reset();
        desktop.reset();
        screen.reset();
        system.reset();
        app.profiles.set_path(kept / "discarded.dat");
        app.profiles.set_path(GetAppDataFolder() + "saves\\profiles.dat");
        os::clear_path_cache();
        app.profiles.load();
        open_session();
        // As the game's start-up does, before anything is saved.
        game::gui::settle_pending_saves(session());
        // Another player made first: a save of the profiles before this player's level starts.
        if (another_profile_first) {
            app.profiles.add(boost::make_shared<game::core::Profile>("bob"));
            ASSERT_TRUE(app.profiles.save());
        }
        game::gui::finish_restart_points(session());
    }
    void bring_back_saves() {
        if (desktop)
            desktop->reset();
        desktop.reset();
        screen.reset();
        system.reset();
        os::wait_for_background_work();
        fs::remove_all(saves);
        fs::copy(kept / "saves", saves, fs::copy_options::recursive);
        reopen();
    }
    // What the player has: coins, the level's record, its results and whether it resumes.
    std::string state() {
        game::core::LevelInfo& info = progress().level_info(level_id);
        std::ostringstream out;
        out << "coins " << progress().score(game::logic::score_kind_money) << " complete "
            << info.complete << " actions " << info.action_index << " results "
            << session().results_manager().level_top(level_id, 10).size() << " saved "
            << session().saved_game_exists(level_id);
        std::string game;
        if (with_saved_game && session().saved_game_exists(level_id))
            os::read_whole_file(os::resolve_path(session().level_save_path(level_id)), &game);
        out << " game " << std::hash<std::string>()(game);
        return out.str();
    }
    // The level resumed from its saved game, with the level flow's completion callback.
    GameDesktop& resume_level() {
        GameDesktop& level = start_demo_level();
        core_session = &session();
        level.set_level_complete_callback([this] {
            // The game is one of the level's actions: the others count as done with it.
            const std::size_t actions = core_session->campaign()->level_actions(level_id).size();
            for (std::int32_t a = progress().level_action_curr_index(level_id);
                 a >= 0 && std::size_t(a) < actions; ++a)
                progress().on_level_action_complete(level_id, a);
            core_session->delete_saved_game(level_id);
        });
        return level;
    }
    void complete() {
        desktop->game().mission()->do_complete();
        desktop->calculate();
    }
    void fail() {
        desktop->game().mission()->fail();
        desktop->calculate();
    }

    // Runs the flow from the kept saves with each file call refused in turn, then killed at
    // each; after every run the next start must find before or after.
    void refuse_and_kill_each_call(const std::function<void()>& flow, const std::string& before,
                                   const std::string& after) {
        const auto check = [&](const std::string& when) {
            reopen();
            const std::string now = state();
            EXPECT_TRUE(now == before || now == after) << when << ": " << now;
        };
        const std::size_t refusals = refuse_each_call(
            [&] {
                bring_back_saves();
                resume_level();
            },
            [&] {
                flow();
                return true;
            },
            [&](std::size_t nth, bool) { check("refused " + std::to_string(nth)); }, true);
        EXPECT_GE(refusals, 3u);
        int kills = 0;
        for (;; ++kills) {
            bring_back_saves();
            resume_level();
            if (!killed_at(kills + 1, flow, true))
                break;
            check("killed " + std::to_string(kills + 1));
        }
        EXPECT_GE(kills, 3);
        kill_at_random_moments(
            [&] {
                bring_back_saves();
                resume_level();
            },
            flow, check);
    }

    // The flow's end state from the level left running; then the flow cut at each call.
    std::string check_each_cut(const std::function<void()>& flow) {
        leave_level_running();
        reopen();
        const std::string before = state();
        resume_level();
        flow();
        reopen();
        const std::string after = state();
        EXPECT_NE(after, before);
        refuse_and_kill_each_call(flow, before, after);
        return after;
    }

    TempFolder kept;
    std::string saves;
    bool another_profile_first = false;
    bool with_saved_game = false;
    game::core::Session* core_session = nullptr;
};

TEST_F(LevelEndFaults, ACompletedLevelIsRecordedWholeOrNotAtAll) {
    const std::string after = check_each_cut([&] { complete(); });
    EXPECT_NE(after.find("complete 1 actions 6 results 1 saved 0"), std::string::npos) << after;
}

TEST_F(LevelEndFaults, AFailedMissionPutsThePlayerBackWholeOrLeavesTheLevelAsItWas) {
    const std::string after = check_each_cut([&] { fail(); });
    EXPECT_NE(after.find("coins 100 "), std::string::npos) << "the coins of the start: " << after;
}

TEST_F(LevelEndFaults, AnEndCutShortIsSettledBeforeAnotherPlayerIsSaved) {
    another_profile_first = true;
    const std::string completed = check_each_cut([&] { complete(); });
    EXPECT_NE(completed.find("complete 1 actions 6 results 1 saved 0"), std::string::npos)
        << completed;
}

TEST_F(LevelEndFaults, AnAutosaveKeepsTheProfilesAndTheSavedGameTogether) {
    with_saved_game = true;
    const std::string after = check_each_cut([&] {
        for (int i = 0; i < 10; ++i)
            desktop->calculate();
        progress().inc_score(20, game::core::score_event_taken_coins);
        desktop->autosave_if_running();
    });
    EXPECT_NE(after.find("coins 150 "), std::string::npos) << after;
}

// A saves folder that takes no writes (as a read-only one does): the autosave's failure is told
// once, naming a folder under the saves, and kept for a retry that saves the level and the
// progress once the folder takes writes again.
TEST_F(LevelEndFaults, AnAutosaveIntoARefusingFolderIsToldOnceAndItsRetrySaves) {
    std::vector<std::string> told;
    const game::core::SaveFailedHook previous = game::core::set_save_failed_hook(
        [&](const std::string& folder) { told.push_back(folder); });
    GameDesktop& level = start_demo_level();
    for (int i = 0; i < 10; ++i)
        level.calculate();
    progress().inc_score(30, game::core::score_event_taken_coins);
    {
        const FileCalls read_only(
            [this](FileCall, const std::string& path) {
                return path.rfind(saves + "/", 0) == 0 ? 30u /* EROFS */ : 0u;
            },
            true);
        level.autosave_if_running();
        level.autosave_if_running();
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind(saves, 0), 0u) << told[0];
    EXPECT_FALSE(session().saved_game_exists(level_id));
    EXPECT_TRUE(game::core::has_unsaved_progress());

    EXPECT_TRUE(game::core::retry_failed_saves());
    EXPECT_FALSE(game::core::has_unsaved_progress());
    EXPECT_TRUE(session().saved_game_exists(level_id));
    desktop.reset();
    keep_saves();
    bring_back_saves();
    EXPECT_NE(state().find("coins 130 "), std::string::npos) << state();
    game::core::set_save_failed_hook(previous);
}

// The restart point of a level's start and a completed level's end, each into a saves folder
// that takes no writes: told once, naming a folder under the saves, and kept for a retry that
// writes it once the folder takes writes again (the end then recorded whole).
TEST_F(LevelEndFaults, ARestartPointAndALevelEndIntoARefusingFolderAreToldOnceAndRetried) {
    std::vector<std::string> told;
    const game::core::SaveFailedHook previous = game::core::set_save_failed_hook(
        [&](const std::string& folder) { told.push_back(folder); });
    const auto refusing = [this] {
        return std::make_unique<FileCalls>(
            [this](FileCall, const std::string& path) {
                return path.rfind(saves + "/", 0) == 0 ? 30u /* EROFS */ : 0u;
            },
            true);
    };
    {
        auto read_only = refusing();
        start_demo_level();
    }
    const std::string point = game::gui::restart_point_path(session(), level_id);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind(saves, 0), 0u) << told[0];
    EXPECT_FALSE(os::path_exists(point + "/player_data.dat"));
    EXPECT_TRUE(game::core::retry_failed_saves());
    EXPECT_TRUE(os::path_exists(point + "/player_data.dat")) << "the retry took it";
    desktop.reset();

    told.clear();
    leave_level_running();
    reopen();
    resume_level();
    {
        auto read_only = refusing();
        complete();
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(game::core::has_unsaved_progress());
    EXPECT_TRUE(game::core::retry_failed_saves());
    EXPECT_FALSE(game::core::has_unsaved_progress());
    desktop.reset();
    reopen();
    EXPECT_NE(state().find("complete 1 actions 6 results 1 saved 0"), std::string::npos) << state();
    game::core::set_save_failed_hook(previous);
}

} // namespace
} // namespace tarvo::test
