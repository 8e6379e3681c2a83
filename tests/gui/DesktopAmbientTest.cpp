// The demo level's ambient list on the game desktop: the wind loops from the level's start,
// the chime comes by the level's clock, and both stop while the level is paused. The list
// names its sounds relative to the game's folder: the test runs in the demo folder.
#include "tests/support/DesktopFixture.h"
#include "tests/support/RecordingSounds.h"

#include "logic/game/Game.h"

#include <filesystem>

namespace tarvo::test {
namespace {

class DesktopAmbientTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        app.InitSoundManager();
        std::filesystem::current_path(demo->path());
    }
    void TearDown() override {
        DesktopFixture::TearDown();
        std::filesystem::current_path(cwd);
    }

    std::filesystem::path cwd = std::filesystem::current_path();
};

TEST_F(DesktopAmbientTest, TheWindLoopsTheChimeRecursAndAPauseSilencesBoth) {
    GameDesktop* level = nullptr;
    RecordingSounds recorder([&level] { return level ? level->game_time() : 0.0f; });
    level = &start_demo_level();
    // The level's preparation (the preloader's worker in the game) loaded the list's sounds.
    for (const char* name : {"data/Sound/Game/Amb/wind", "data/Sound/Game/Amb/chime"})
        EXPECT_NE(data->cache().sounds().count(name), 0u) << name;
    ASSERT_EQ(recorder.play_times("wind").size(), 1u);
    EXPECT_TRUE(recorder.events.front().looping);
    // The chime's first playing is due 3 to 6 s into the level.
    while (level->game_time() < 6.5f && recorder.play_times("chime").empty())
        level->calculate();
    const std::vector<float> chime = recorder.play_times("chime");
    ASSERT_EQ(chime.size(), 1u);
    EXPECT_GE(chime[0], 3.0f);
    EXPECT_LE(chime[0], 6.1f);

    level->game().pause();
    level->calculate();
    EXPECT_GE(recorder.releases(), 1u) << "the looped wind at least is stopped";
    const float paused_at = level->game_time();
    for (int i = 0; i < 600; ++i)
        level->calculate();
    EXPECT_EQ(level->game_time(), paused_at);
    EXPECT_EQ(recorder.play_times("chime").size(), 1u);
    level->game().resume();
    level->calculate();
    EXPECT_EQ(recorder.play_times("wind").size(), 2u);
}

} // namespace
} // namespace tarvo::test
