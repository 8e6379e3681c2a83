// The demo level's combination lock chest: a click plays the lock from the demo's
// "mini_games.xml" and language texts, with a letter image for every wheel's character; the
// word set on the wheels and submitted opens the chest once the success picture has played.
#include "tests/gui/MiniGameRoomFixture.h"

#include "Gui/modal/MiniGameCompleteScreen.h"
#include "minigames/CombinationLock/CombinationLock.h"
#include "popcap/Skin.h"
#include "tests/support/GridFont.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using combination_lock::CombinationLock;
class DesktopCombinationLockTest : public MiniGameRoomFixture {
protected:
    void SetUp() override {
        MiniGameRoomFixture::SetUp();
        // The demo's roller font, as the fixture's resources give fonts.
        resources.fonts["menu/combination_lock/roller/font"] = &font;
        // The word and the letters from the demo's language texts.
        popcap::skin()->load_files(dir / "skin.xml", *demo / "Data/en.xml");
    }
    void press_roller(MiniGameScreen& screen, const combination_lock::CombinationLockRoller& r) {
        const math::Point2<int> c = r.window().center();
        press(screen, {float(c.x), float(c.y)});
        for (int i = 0; i < 120 && !r.is_idle(); ++i)
            system->calculate(1.0f / 60);
    }

    GridFont font;
};

TEST_F(DesktopCombinationLockTest, SettingTheWordOfTheNoteAndSubmittingOpensTheChest) {
    play("demo_minigames", 2);
    const auto lock_chest = chest("combination_lock_chest");
    ASSERT_TRUE(lock_chest);
    MiniGameScreen* screen = open_chest(250, 250);
    ASSERT_TRUE(screen);
    auto* lock = dynamic_cast<CombinationLock*>(screen->mini_game());
    ASSERT_TRUE(lock);
    ASSERT_EQ(lock->rollers().size(), 3u);
    const std::wstring word = popcap::skin()->text(lock->settings()->lang_xml_path);
    ASSERT_EQ(word.substr(0, 3), L"OWL");
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& roller = *lock->rollers()[i];
        EXPECT_GT(roller.window().right - roller.window().left, 0) << "the drum loaded";
        const std::wstring letters = lock->roller_text(int(i));
        ASSERT_EQ(roller.characters().size(), letters.size());
        for (const auto& image : roller.characters())
            EXPECT_TRUE(image) << "every letter has its picture";
        for (int n = 0; n < 10 && letters[std::size_t(roller.current_index())] != word[i]; ++n)
            press_roller(*screen, roller);
    }
    lock->submit();
    ASSERT_TRUE(lock->solved());
    for (int i = 0; i < 400 && system->top_screen() != this->screen.get(); ++i) {
        system->calculate(1.0f / 30);
        if (auto* top = dynamic_cast<MiniGameScreen*>(system->top_screen())) {
            if (top->completed())
                top->on_click();
        } else if (auto* notice =
                       dynamic_cast<game::gui::MiniGameCompleteScreen*>(system->top_screen())) {
            notice->on_button(0);
        }
    }
    EXPECT_EQ(system->top_screen(), this->screen.get()) << "back to the level";
    EXPECT_FALSE(lock_chest->locked());
}

} // namespace
} // namespace tarvo::test
