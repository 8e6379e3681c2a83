// The radio's telegraph, keyed with scripted presses and releases of the switch: dots and
// dashes by the hold, the message sent character by character to completion, characters without
// a code sent by themselves, wrong symbols counted until their character is sent, the large
// character and its times, and the sent message's colour animation.
#include "tests/minigame_radio/RadioFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvo::test {
namespace {

using radio::Radio;

// Keys the radio through the fixture's key() and key_code(), which hold the switch for a number of
// frames of 0.125 s, and then reads the transmitter's state. These helpers run one more frame
// after each release, so a test that needs the moment of the release itself calls
// transmitter_switch_on() and transmitter_switch_off() directly. Each open_transmitting() skips
// the tuning and starts the message again from its first character.
class RadioTransmitterTest : public RadioFixture {
protected:
    const radio::RadioTransmitter& t() const { return radio.transmitter(); }
    // Matches part of the name, so a sound is found whatever folder its played path contains.
    std::size_t plays(const std::string& name) const {
        const auto p = played();
        return std::size_t(std::count_if(p.begin(), p.end(), [&](const std::string& s) {
            return s.find(name) != std::string::npos;
        }));
    }
};

TEST_F(RadioTransmitterTest, TheHoldDecidesBetweenDotAndDash) {
    open_transmitting();
    key(2); // held 0.25 s: not longer than the short time
    EXPECT_EQ(t().keyed(), ".");
    // Three frames are 0.375 s, longer than the short time of 0.25, so this is a dash.
    key(3);
    EXPECT_EQ(t().last_symbol(), '-');
    EXPECT_FALSE(t().last_symbol_right()) << "S is keyed ...";

    attr("radio", "click_short_time", "0");
    open_transmitting();
    key(1);
    EXPECT_EQ(t().keyed(), "-") << "with a short time of 0 any held frame is a dash";
    open_transmitting();
    // The hold is 0 s, which is not longer than a short time of 0, so a dot is still possible at
    // this setting.
    key(0);
    EXPECT_EQ(t().keyed(), ".") << "press and release in one frame";
}

TEST_F(RadioTransmitterTest, KeyingEveryCharacterSendsTheMessageAndCompletesTheGame) {
    open_transmitting();
    key_code("...");
    EXPECT_EQ(t().message_sent(), L"S");
    EXPECT_EQ(t().message_char_index(), 1);
    key_code("---");
    EXPECT_EQ(t().message_sent(), L"SO");
    EXPECT_FALSE(radio.is_complete());
    // Two of the three dots of S must not send it yet; only the last symbol of a code does.
    key_code("..");
    EXPECT_FALSE(t().is_sent());
    key_code(".");
    EXPECT_TRUE(t().is_sent());
    EXPECT_EQ(t().message_sent(), L"SOS");
    EXPECT_EQ(radio.state(), Radio::complete);
    EXPECT_TRUE(radio.is_complete());
    EXPECT_EQ(plays("message_char_add"), 3u);
    // The nine symbols of SOS play the switch nine times, once for each press and not again on
    // release.
    EXPECT_EQ(plays("transmitter_switch"), 9u);
    EXPECT_FALSE(t().switch_sounding()) << "the switch sounds only while held";
    // After completion the sent message's colour animation loops over its second.
    play(2.5f, key_dt);
    // key() ran one frame after the last release and play() adds 20, so 21 * 0.125 = 2.625 s have
    // passed; less two full loops of 1 s, 0.625 remains.
    EXPECT_FLOAT_EQ(t().animation_time(), 0.625f) << "21 frames of 0.125 s since the release";
}

TEST_F(RadioTransmitterTest, CharactersWithoutACodeAreSentByTheNextRelease) {
    set_texts(texts(L""));
    open_transmitting();
    // Makes sure that the empty text was read as such and not replaced by its key, which would
    // have characters to send.
    ASSERT_TRUE(settings->message.empty());
    key(0);
    EXPECT_TRUE(radio.is_complete()) << "an empty message is sent at the first release";

    // The alphabet has no entry for the question mark. It must be sent before the dot is judged,
    // so that the same release still counts as the dot of E.
    set_texts(texts(L"?E"));
    open_transmitting();
    key(2);
    EXPECT_EQ(t().message_sent(), L"?E")
        << "the first release sends the character without a code, then the dot keys E";
    EXPECT_TRUE(radio.is_complete());
}

TEST_F(RadioTransmitterTest, ThreeWrongSymbolsBringTheHintUntilTheCharacterIsSent) {
    open_transmitting();
    key_code("--");
    EXPECT_EQ(t().wrong_count(), 2);
    EXPECT_EQ(radio.hinted_character(), 0);
    key_code("-");
    EXPECT_EQ(radio.hinted_character(), L'S');
    EXPECT_EQ(t().right_count(), 0) << "a wrong symbol restarts the character";
    // Two right dots do not clear the hint; the third sends S, which resets the count and with it
    // the hint.
    key_code("..");
    EXPECT_EQ(t().wrong_count(), 3) << "right symbols keep the count";
    EXPECT_EQ(radio.hinted_character(), L'S');
    key_code(".");
    EXPECT_EQ(t().wrong_count(), 0);
    EXPECT_EQ(radio.hinted_character(), 0);
    EXPECT_EQ(t().message_sent(), L"S");
}

TEST_F(RadioTransmitterTest, APressWhileTheCharacterShowsLargeRemovesItAtOnce) {
    open_transmitting();
    key_code("...");
    ASSERT_EQ(t().char_shown(), L"S");
    // No frame runs after this call, so the checks below see what the press does by itself,
    // without waiting for the show time to end.
    radio.transmitter_switch_on();
    EXPECT_TRUE(t().char_shown().empty());
    EXPECT_TRUE(t().keyed().empty());
    EXPECT_EQ(t().message_sent(), L"S") << "already sent";
    radio.transmitter_switch_off();
}

TEST_F(RadioTransmitterTest, TheLargeCharacterFadesInAfterItsSymbolAndGoesAfterItsShowTime) {
    attr("char_inputed", "appearing_time", "0");
    attr("dot_and_dash_inputed", "appearing_time", "0");
    set_texts(texts(L"E"));
    open_transmitting();
    radio.transmitter_switch_on();
    frame(key_dt);
    // Released by hand because key() would run a frame here and the alpha of 0 could not be seen.
    radio.transmitter_switch_off();
    ASSERT_EQ(t().char_shown(), L"E");
    EXPECT_EQ(t().char_alpha(), 0);
    frame(key_dt);
    EXPECT_EQ(t().char_alpha(), 255) << "full after one frame";
    // The first frame used up both zero fade times. These two take the show time of 0.25 s
    // exactly, which still keeps the character; the next frame goes past it.
    frame(key_dt);
    frame(key_dt);
    EXPECT_EQ(t().char_shown(), L"E") << "shown for its 0.25 s";
    frame(key_dt);
    EXPECT_TRUE(t().char_shown().empty());
}

TEST_F(RadioTransmitterTest, ColourKeysAllAtTimeZeroKeepTheAnimationStill) {
    // The other key is already at 0, so the animation has no length, and a loop over it must stay
    // at 0 instead of wrapping the time by a zero duration.
    attr("key_1", "time", "0");
    set_texts(texts(L"E"));
    open_transmitting();
    EXPECT_EQ(t().animation_duration(), 0);
    key_code(".");
    ASSERT_TRUE(radio.is_complete());
    play(1, key_dt);
    EXPECT_EQ(t().animation_time(), 0);
}

} // namespace
} // namespace tarvo::test
