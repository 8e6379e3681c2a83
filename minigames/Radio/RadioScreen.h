#pragma once
// The radio's controls on the mini-game screen: four buttons that step the player's wave, a
// submit button kept hidden, and the transmitter switch, shown once the message is keyed. While
// the second background fades in, the wave buttons' pictures fade out and the switch's fades in.
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"

#include <array>
#include <memory>
#include <string>

namespace tarvo::popcap {
class Control;
class ImageTextPushButton;
} // namespace tarvo::popcap

namespace tarvo::radio {

class Radio;

class RadioScreen : public game::gui::MiniGamePanel {
public:
    enum Button {
        inc_length = 0,
        dec_length = 1,
        inc_amplitude = 2,
        dec_amplitude = 3,
        submit = 4,
        transmitter_switch = 5
    };

    // The buttons from skin_path + "/inc_wave_user_length" and so on, on the root.
    RadioScreen(popcap::Control* root, Radio& radio, const std::string& skin_path);
    ~RadioScreen() override;

    void update(float dt) override;
    void draw(Sexy::Graphics& g) override;

    popcap::ImageTextPushButton& button(Button which) const;

private:
    Radio& m_radio;
    std::array<std::unique_ptr<popcap::ImageTextPushButton>, 6> m_buttons;
    int m_switch_state = 0;
    // A click of the switch since the last frame: a press and its release that both fell
    // between two frames still key a tap.
    bool m_switch_clicked = false;
};

} // namespace tarvo::radio
