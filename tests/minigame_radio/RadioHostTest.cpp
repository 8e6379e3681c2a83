// The radio on the real mini-game screen, made through the mini-game table from the settings
// file and played with the mouse on its panel: the wave buttons to the target, the lock-in,
// the message keyed with the switch to the completion notice; and wrong symbols that bring the
// hint and leave the message unsent until the player closes the game.
#include "minigames/Radio/RadioScreen.h"
#include "platform/os/Random.h"
#include "tests/minigame_radio/RadioFixture.h"
#include "tests/support/MiniGameHostHarness.h"

namespace tarvo::test {
namespace {

using radio::Radio;

class RadioHostTest : public MiniGameHostOn<RadioFixture> {
protected:
    RadioHostTest() {
        layouts_xml = "<menu><MiniGameScreen position=\"0; 0\" dimensions=\"400; 300\">"
                      "<inc_wave_user_length position=\"300; 120\" dimensions=\"30; 30\"/>"
                      "<dec_wave_user_length position=\"340; 120\" dimensions=\"30; 30\"/>"
                      "<inc_wave_user_amplitude position=\"300; 160\" dimensions=\"30; 30\"/>"
                      "<dec_wave_user_amplitude position=\"340; 160\" dimensions=\"30; 30\"/>"
                      "<submit_wave_user position=\"300; 200\" dimensions=\"30; 30\"/>"
                      "<transmitter_switch position=\"340; 240\" dimensions=\"40; 40\"/>"
                      "</MiniGameScreen></menu>";
    }
    void SetUp() override {
        RadioFixture::SetUp();
        dir.write("levels/mini_games.xml", document());
        start_host([] { radio::install_row(); });
    }
    Radio& open_radio() {
        auto* game = dynamic_cast<Radio*>(open(game::lib::mini_game_radio, "t/radio"));
        EXPECT_TRUE(game);
        return *game;
    }
    void click(int x, int y) {
        press_at(x, y);
        step();
    }
    // Held for frames of the screen, then released over the switch.
    void hold_switch(int frames) {
        mouse_to(360, 260);
        system.process_message(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON, Sexy::make_lparam(360, 260));
        for (int n = 0; n < frames; ++n)
            step();
        system.process_message(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(360, 260));
        step();
    }
    void key_on_screen(const std::string& code) {
        for (const char c : code)
            hold_switch(c == '.' ? 5 : 30);
    }
    // The panel's buttons to the target (length 100, amplitude 40), then the lock-in.
    void tune(Radio& game) {
        for (int n = 0; n < 4; ++n)
            click(315, 135);
        click(315, 175);
        click(315, 175);
        EXPECT_EQ(game.wave_user().length, 100);
        EXPECT_EQ(game.wave_user().amplitude, 40);
        for (int n = 0; n < 90 && game.stage() != Radio::transmitting; ++n)
            step();
        ASSERT_EQ(game.stage(), Radio::transmitting);
    }
};

TEST_F(RadioHostTest, TunedAndKeyedThroughThePanelTheRadioWins) {
    Radio& game = open_radio();
    tune(game);
    EXPECT_EQ(count(20), 6) << "each step tells the tutor";
    EXPECT_EQ(count(21), 1) << "the waves matched";
    click(315, 135);
    EXPECT_EQ(game.wave_user().length, 100) << "the wave buttons are gone";
    key_on_screen("...---...");
    EXPECT_EQ(game.transmitter().message_sent(), L"SOS");
    EXPECT_EQ(game.stage(), Radio::complete);
    step();
    expect_won_through_the_notice();
}

TEST_F(RadioHostTest, WrongSymbolsBringTheHintAndTheMessageStaysUnsent) {
    Radio& game = open_radio();
    tune(game);
    key_on_screen("---");
    EXPECT_EQ(game.transmitter().wrong_count(), 3);
    EXPECT_EQ(game.hinted_character(), L'S');
    for (int n = 0; n < 120; ++n)
        step();
    EXPECT_TRUE(game.transmitter().message_sent().empty());
    EXPECT_FALSE(screen->completed());
    expect_closed_unsolved();
}

TEST_F(RadioHostTest, SeededRandomPressesAndHoldsNeverBreakTheGame) {
    open_radio();
    os::srand(11);
    bool held = false;
    for (int n = 0; n < 600 && system.top_screen() == screen.get(); ++n) {
        const int x = os::rand() % 400, y = os::rand() % 300;
        switch (os::rand() % 4) {
        case 0:
            press_at(x, y);
            break;
        case 1:
            // The panel's buttons, where most presses count.
            press_at(300 + os::rand() % 80, 120 + os::rand() % 160);
            break;
        case 2:
            mouse_to(360, 260);
            system.process_message(held ? Sexy::WM_LBUTTONUP : Sexy::WM_LBUTTONDOWN,
                                   held ? 0 : int(Sexy::MK_LBUTTON), Sexy::make_lparam(360, 260));
            held = !held;
            break;
        default:
            mouse_to(x, y);
            break;
        }
        step();
    }
    EXPECT_EQ(log_count("EXPECT: "), 0u) << log_text();
}

} // namespace
} // namespace tarvo::test
