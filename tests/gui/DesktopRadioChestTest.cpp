// The radio chest of the demo level "demo_minigames": a click on it plays the demo radio over
// the level with the demo's language texts; tuning the wave and keying the demo message opens
// the chest.
#include "tests/gui/MiniGameRoomFixture.h"

#include "minigames/Radio/Radio.h"
#include "popcap/Skin.h"
#include "tests/support/BlockFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwctype>

namespace tarvo::test {
namespace {

using radio::Radio;

// Readies what the radio draws and reads before a test calls play: one font under three ids, and
// the skin texts that hold the alphabet and the message.
class DesktopRadioChestTest : public MiniGameRoomFixture {
protected:
    void SetUp() override {
        MiniGameRoomFixture::SetUp();
        for (const char* id : {"menu/radio/font", "menu/radio/title_font", "menu/radio/big_font"})
            resources.fonts[id] = &font;
        // The alphabet and the message from the demo's language texts.
        popcap::skin()->load_files(dir / "skin.xml", *demo / "Data/en.xml");
    }
    // Runs n frames of 1/60 s each, so step(30) is half a second of game time.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i)
            system->calculate(1.0f / 60);
    }

    BlockFont font;
};

TEST_F(DesktopRadioChestTest, TuningAndKeyingTheDemoMessageOpensTheRadioChest) {
    play("demo_minigames", 2);
    const auto radio_chest = chest("radio_chest");
    ASSERT_TRUE(radio_chest);
    EXPECT_TRUE(radio_chest->locked());
    MiniGameScreen* screen = open_chest(450, 60);
    ASSERT_TRUE(screen) << "the mini-game screen over the level";
    EXPECT_EQ(screen->mini_game_type(), game::lib::mini_game_radio);
    auto* game = dynamic_cast<Radio*>(screen->mini_game());
    ASSERT_TRUE(game);
    const radio::RadioSettings& s = *game->settings();
    ASSERT_FALSE(s.message.empty()) << "the demo's message";
    EXPECT_GE(s.alphabet.size(), 26u) << "the demo's alphabet";

    // Half a step of tolerance stops the wave at the step nearest the target: with a step of 10
    // and a target of 100, 90 is raised (95 < 100) and 100 is left alone. The loops only raise, so
    // they bring the wave to the target only from below.
    while (game->wave_user().length + s.changing_length.step_abs / 2 < game->target_length())
        game->inc_wave_user_length();
    while (game->wave_user().amplitude + s.changing_amplitude.step_abs / 2 <
           game->target_amplitude())
        game->inc_wave_user_amplitude();
    // Waits at most 600 frames, ten seconds, for the tuned wave to bring on the transmitting
    // stage.
    for (int n = 0; n < 600 && game->stage() != Radio::transmitting; ++n)
        step();
    ASSERT_EQ(game->stage(), Radio::transmitting);

    for (const wchar_t c : s.message) {
        // The lookup is by lower case; a character with no entry gets an empty code and keys
        // nothing.
        const auto it = s.alphabet.find(wchar_t(std::towlower(std::wint_t(c))));
        const std::string code = it == s.alphabet.end() ? std::string() : it->second.code;
        for (const char symbol : code) {
            game->transmitter_switch_on();
            // A dot holds the key for 3 frames (0.05 s), any other symbol for 30 (0.5 s).
            step(symbol == '.' ? 3 : 30);
            game->transmitter_switch_off();
            // One frame with the key up parts this press from the next.
            step();
        }
    }
    EXPECT_EQ(game->transmitter().message_sent(), s.message);
    EXPECT_TRUE(game->is_complete());
    EXPECT_TRUE(back_to_the_level_after_the_win()) << "back to the level";
    EXPECT_FALSE(radio_chest->locked());
}

} // namespace
} // namespace tarvo::test
