// The radio's panel on a root control: the wave buttons step the player's wave and go once
// the second background starts to appear, their pictures fading out as the switch's fades in;
// the switch shown for keying turns its holds, and its clicks between two frames, into key down
// and key up; everything disabled once the message is sent.
#include "minigames/Radio/RadioScreen.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Control.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "tests/minigame_radio/RadioFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvo::test {
namespace {

using radio::Radio;
using radio::RadioScreen;

// Runs the panel against the fixture's radio without a game screen, pressing buttons through
// set_selected() and comparing what the panel shows with the radio's stage. Time reaches the two
// separately: frame() advances the radio and panel->update() lets the panel react, so a test must
// run the radio's frame first for the panel to see the new stage. The panel is made after the
// radio is opened, and as a local of the test it is destroyed before the root control it hangs on.
class RadioScreenTest : public RadioFixture {
protected:
    // gtest runs the constructor before SetUp(), so the layout is in place by then. The places
    // matter to the alpha checks: (305, 25) lies inside inc_length and (365, 25) inside the
    // switch, each 20 by 20.
    RadioScreenTest() {
        layouts_xml = "<menu><radio_panel>"
                      "<inc_wave_user_length position=\"300; 20\" dimensions=\"20; 20\"/>"
                      "<dec_wave_user_length position=\"330; 20\" dimensions=\"20; 20\"/>"
                      "<inc_wave_user_amplitude position=\"300; 50\" dimensions=\"20; 20\"/>"
                      "<dec_wave_user_amplitude position=\"330; 50\" dimensions=\"20; 20\"/>"
                      "<submit_wave_user position=\"300; 80\" dimensions=\"20; 20\"/>"
                      "<transmitter_switch position=\"360; 20\" dimensions=\"20; 20\"/>"
                      "</radio_panel></menu>";
    }
    // The picture is opaque white, 20 * 20 = 400 pixels, so any alpha below 255 read back later
    // comes from the panel's fading and not from the picture.
    void SetUp() override {
        RadioFixture::SetUp();
        picture.Create(20, 20);
        std::fill(picture.GetBits(), picture.GetBits() + 400, 0xFFFFFFFFu);
        picture.BitsChanged();
    }
    std::unique_ptr<RadioScreen> make_panel() {
        auto panel = std::make_unique<RadioScreen>(&root, radio, "menu/radio_panel");
        // The loop relies on the Button values running without gaps from inc_length to
        // transmitter_switch, with the submit button among them.
        for (int b = RadioScreen::inc_length; b <= RadioScreen::transmitter_switch; ++b)
            panel->button(RadioScreen::Button(b)).set_state_image(&picture, 0);
        return panel;
    }
    // This asks about the button itself. A hidden button's picture can still be drawn by the panel
    // during the fade, which alpha_at() measures.
    bool shown(const RadioScreen& panel, RadioScreen::Button b) const {
        return panel.button(b).is_visible();
    }
    // The alpha of the panel's drawing at a point.
    int alpha_at(RadioScreen& panel, int x, int y) {
        // The target starts fully transparent, so 0 means that the panel drew nothing at the
        // point. The Graphics object is gone before the pixels are read, and the alpha is the top
        // byte of each 32-bit pixel.
        Sexy::MemoryImage target;
        target.Create(400, 300);
        std::fill(target.GetBits(), target.GetBits() + 400 * 300, 0u);
        target.BitsChanged();
        {
            Sexy::Graphics g(&target);
            panel.draw(g);
        }
        return int(target.GetBits()[y * 400 + x] >> 24);
    }

    popcap::Control root;
    Sexy::MemoryImage picture;
};

TEST_F(RadioScreenTest, WaveButtonsStepTheWaveAndFadeOutOnceTheWavesMatch) {
    open();
    const auto panel = make_panel();
    EXPECT_FALSE(shown(*panel, RadioScreen::submit));
    EXPECT_FALSE(shown(*panel, RadioScreen::transmitter_switch));
    panel->button(RadioScreen::inc_length).set_selected(true);
    panel->button(RadioScreen::inc_amplitude).set_selected(true);
    EXPECT_EQ(radio.wave_user().length, 70);
    EXPECT_EQ(radio.wave_user().amplitude, 30);

    // The wave stands at 70 and 30, far from the target's 100 and 40, so only the switch can bring
    // the match. It takes effect although the radio is already open.
    set_switch("debug/@radio_match_wave", true);
    frame(0.25f);
    panel->update(0.25f);
    ASSERT_EQ(radio.stage(), Radio::wave_matched);
    EXPECT_TRUE(shown(*panel, RadioScreen::inc_length)) << "until the background appears";
    EXPECT_EQ(alpha_at(*panel, 305, 25), 255);
    EXPECT_EQ(alpha_at(*panel, 365, 25), 0);
    frame(0.25f); // the effect half done
    frame(0.25f); // the background half in
    panel->update(0.25f);
    for (int b = RadioScreen::inc_length; b <= RadioScreen::dec_amplitude; ++b)
        EXPECT_FALSE(shown(*panel, RadioScreen::Button(b))) << b;
    EXPECT_FALSE(shown(*panel, RadioScreen::transmitter_switch)) << "its picture only";
    // The background's alpha is 127.5 here, leaving 255 - 127.5 = 127.5 for the wave buttons; the
    // tolerance of 1 covers rounding either way.
    EXPECT_NEAR(alpha_at(*panel, 305, 25), 128, 1) << "the wave buttons' pictures fade out";
    EXPECT_NEAR(alpha_at(*panel, 365, 25), 127, 1) << "as the switch's fades in";
    frame(0.25f);
    panel->update(0.25f);
    EXPECT_EQ(radio.stage(), Radio::transmitting);
    EXPECT_TRUE(shown(*panel, RadioScreen::transmitter_switch));
    EXPECT_EQ(alpha_at(*panel, 365, 25), 0) << "the real switch draws itself now";
}

TEST_F(RadioScreenTest, HoldingTheSwitchKeysOneSymbolAndTheSentMessageDisablesThePanel) {
    // E is a single dot, so one press and release sends the whole message.
    set_texts(texts(L"E"));
    open_transmitting();
    const auto panel = make_panel();
    popcap::ImageTextPushButton& key = panel->button(RadioScreen::transmitter_switch);
    key.set_selected(true);
    // The press reaches the radio in the panel's update and not in set_selected(). No frame of the
    // radio runs before the release, so the hold counts as a dot.
    panel->update(key_dt);
    EXPECT_TRUE(radio.transmitter().switch_sounding()) << "key down";
    panel->update(key_dt);
    EXPECT_EQ(radio.transmitter().keyed(), "") << "key down once";
    key.set_selected(false);
    panel->update(key_dt);
    EXPECT_EQ(radio.transmitter().message_sent(), L"E") << "key up";
    EXPECT_EQ(radio.stage(), Radio::complete);
    for (int b = RadioScreen::inc_length; b <= RadioScreen::transmitter_switch; ++b)
        EXPECT_EQ(panel->button(RadioScreen::Button(b)).state(), 3) << b;
    panel->update(key_dt);
    EXPECT_EQ(radio.transmitter().message_sent(), L"E") << "no second key up";
}

// A busy machine may run no frame between a short press and its release: the click still keys
// its dot.
TEST_F(RadioScreenTest, APressAndItsReleaseBetweenTwoFramesStillKeyATap) {
    set_texts(texts(L"E"));
    open_transmitting();
    const auto panel = make_panel();
    popcap::ImageTextPushButton& key = panel->button(RadioScreen::transmitter_switch);
    // This update lets the panel see the switch up. Both changes then fall before the next update,
    // where the switch is up again, so comparing its position alone would miss the press.
    panel->update(key_dt);
    key.set_selected(true);
    key.set_selected(false);
    panel->update(key_dt);
    EXPECT_EQ(radio.transmitter().message_sent(), L"E") << "the dot of E keyed";
    // One update has delivered both key down and key up, in that order; otherwise the switch would
    // still be sounding.
    EXPECT_FALSE(radio.transmitter().switch_sounding());
    EXPECT_EQ(radio.stage(), Radio::complete);
}

} // namespace
} // namespace tarvo::test
