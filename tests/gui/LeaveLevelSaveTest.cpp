// The save of a level being left (its saved game and the profiles) is committed on the worker
// while the next frames are shown: the save returns before the disk is touched, whatever reads
// or saves the player's files next waits for it, the commits keep their order, and a failure
// reaches the screens' handler at the next step, with a retry that saves.
#include "tests/support/DesktopFixture.h"

#include "Core/FailedSaves.h"
#include "platform/os/BackgroundWork.h"
#include "platform/os/Files.h"
#include "tests/support/FileFaults.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;

const game::core::LevelId level_id = game::core::level_id_from_indices(0, 0);

// Holds the worker at its first file call until released, and records the renames of both
// threads in their order.
class HeldWorker {
public:
    HeldWorker() {
        m_previous = os::set_file_call_hook([this](os::FileCall call, std::string_view path) {
            if (std::this_thread::get_id() != m_main)
                while (!m_released.load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (call == os::FileCall::rename) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_renames.emplace_back(path);
            }
            return 0u;
        });
    }
    ~HeldWorker() {
        release();
        if (m_releaser.joinable())
            m_releaser.join();
        os::wait_for_background_work();
        os::set_file_call_hook(std::move(m_previous));
    }
    void release() { m_released = true; }
    // Releases the worker from another thread after a while, as a slow disk would end.
    void release_later() {
        m_releaser = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            release();
        });
    }
    bool released() const { return m_released.load(); }
    std::vector<std::string> renames() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_renames;
    }

private:
    const std::thread::id m_main = std::this_thread::get_id();
    std::atomic<bool> m_released{false};
    std::thread m_releaser;
    std::mutex m_mutex;
    std::vector<std::string> m_renames;
    os::FileCallHook m_previous;
};

class LeaveLevelSave : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        profiles_file = os::resolve_path(app.profiles.path());
    }
    GameDesktop& played_level() {
        GameDesktop& level = start_demo_level();
        for (int i = 0; i < 10; ++i)
            level.calculate();
        progress().inc_score(30, game::core::score_event_taken_coins);
        return level;
    }
    std::string bytes_of(const std::string& file) {
        std::string bytes;
        os::read_whole_file(file, &bytes);
        return bytes;
    }
    std::string profiles_file;
};

TEST_F(LeaveLevelSave, TheSaveLeavesTheFrameAndWhatReadsTheFilesNextWaitsForIt) {
    GameDesktop& level = played_level();
    const std::string saved = os::resolve_path(session().level_save_path(level_id));
    const std::string profiles_before = bytes_of(profiles_file);
    {
        HeldWorker held;
        level.autosave_if_running();
        EXPECT_TRUE(os::background_work_pending()) << "the commit is on the worker";
        EXPECT_FALSE(fs::exists(saved));
        EXPECT_EQ(bytes_of(profiles_file), profiles_before) << "nothing committed yet";

        held.release_later();
        EXPECT_TRUE(session().saved_game_exists(level_id));
        EXPECT_TRUE(held.released()) << "the read waited for the commit";
        EXPECT_NE(bytes_of(profiles_file), profiles_before);
    }
    EXPECT_FALSE(game::core::has_unsaved_progress());
    // The level left and played again from its saved game: the same level.
    const float played = level.game_time();
    desktop.reset();
    EXPECT_FLOAT_EQ(start_demo_level().game_time(), played);
}

TEST_F(LeaveLevelSave, TheNextSaveOfTheProfilesWaitsAndLandsAfterTheCommitOnItsWay) {
    GameDesktop& level = played_level();
    std::vector<std::string> renames;
    {
        HeldWorker held;
        level.autosave_if_running();
        // Coins earned while the commit is on its way, saved at once.
        progress().inc_score(5, game::core::score_event_taken_coins);
        held.release_later();
        ASSERT_TRUE(app.profiles.save());
        EXPECT_TRUE(held.released()) << "the save waited for the commit";
        renames = held.renames();
    }
    // A save of the same profiles writes the same bytes: the later save is the one on the disk.
    const std::string on_disk = bytes_of(profiles_file);
    ASSERT_TRUE(app.profiles.save());
    EXPECT_EQ(bytes_of(profiles_file), on_disk);
    // The level's commit first (its saved game, then the profiles), the later save last.
    std::vector<std::size_t> onto_profiles;
    std::size_t onto_saved_game = renames.size();
    const std::string saved = os::resolve_path(session().level_save_path(level_id));
    for (std::size_t i = 0; i < renames.size(); ++i) {
        if (renames[i] == profiles_file)
            onto_profiles.push_back(i);
        if (renames[i] == saved && onto_saved_game == renames.size())
            onto_saved_game = i;
    }
    ASSERT_EQ(onto_profiles.size(), 2u) << ::testing::PrintToString(renames);
    EXPECT_LT(onto_saved_game, onto_profiles[0]) << ::testing::PrintToString(renames);
}

// The profiles' rename refused on the worker: nothing is told until the main thread's next
// step, which tells the screens' handler once; the retry saves the level and the progress.
TEST_F(LeaveLevelSave, AFailureOnTheWorkerReachesTheScreensAtTheNextStepAndItsRetrySaves) {
    std::vector<std::string> told;
    const game::core::SaveFailedHook previous = game::core::set_save_failed_hook(
        [&](const std::string& folder) { told.push_back(folder); });
    GameDesktop& level = played_level();
    {
        FileCalls refusing(fail_rename_onto(profiles_file));
        level.autosave_if_running();
        for (int i = 0; i < 2000 && os::background_work_pending(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(told.empty()) << "told on the main thread's step, not on the worker";
        system->calculate(0.032f);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], profiles_file.substr(0, profiles_file.find_last_of('/')));
        EXPECT_TRUE(game::core::has_unsaved_progress());
        EXPECT_FALSE(game::core::retry_failed_saves()) << "the fault is still there";
    }
    EXPECT_TRUE(game::core::retry_failed_saves());
    EXPECT_FALSE(game::core::has_unsaved_progress());
    EXPECT_TRUE(session().saved_game_exists(level_id));
    // The level's retry saved the profiles too; they are not written again from the bytes their
    // own failure kept.
    const std::string on_disk = bytes_of(profiles_file);
    ASSERT_TRUE(app.profiles.save());
    EXPECT_EQ(bytes_of(profiles_file), on_disk);
    game::core::set_save_failed_hook(previous);
}

} // namespace
} // namespace tarvo::test
