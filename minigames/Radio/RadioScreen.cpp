/*
 * Binds six skin buttons to the Radio model. Clicks on the wave and submit buttons go straight to
 * the radio, while the transmitter switch is polled in update so that its press and its release
 * become two calls. The radio's stage decides which buttons show and when they are disabled; draw
 * only adds the pictures of the cross-fade.
 */
#include "minigames/Radio/RadioScreen.h"

#include "minigames/Radio/Radio.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "support/DrawingFunctions.h"

#include <boost/make_shared.hpp>

namespace tarvo::radio {

namespace {

// Indexed by RadioScreen::Button, so the order must match that enum: entry 4 is submit, entry 5
// the switch.
const char* const button_nodes[6] = {"/inc_wave_user_length",    "/dec_wave_user_length",
                                     "/inc_wave_user_amplitude", "/dec_wave_user_amplitude",
                                     "/submit_wave_user",        "/transmitter_switch"};

// The state in which the switch is held down.
constexpr int state_selected = 2;

void draw_normal_image(Sexy::Graphics& g, const popcap::ImageTextPushButton& button, int alpha) {
    if (Sexy::Image* image = button.state_image(0))
        game::lib::draw_image_alpha(g, image, button.position(), alpha);
}

} // namespace

RadioScreen::RadioScreen(popcap::Control* root, Radio& radio, const std::string& skin_path)
    : m_radio(radio) {
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i] =
            std::make_unique<popcap::ImageTextPushButton>(root, skin_path + button_nodes[i]);
    // The handlers capture this and use the radio by reference, so the radio must outlive the
    // panel's buttons.
    m_buttons[inc_length]->set_on_click([this] { m_radio.inc_wave_user_length(); });
    m_buttons[dec_length]->set_on_click([this] { m_radio.dec_wave_user_length(); });
    m_buttons[inc_amplitude]->set_on_click([this] { m_radio.inc_wave_user_amplitude(); });
    m_buttons[dec_amplitude]->set_on_click([this] { m_radio.dec_wave_user_amplitude(); });
    m_buttons[submit]->set_on_click([this] { m_radio.submit_wave_user(); });
    m_buttons[transmitter_switch]->set_on_click([this] { m_switch_clicked = true; });
    m_buttons[transmitter_switch]->set_visible(false);
    // Starting from the real state keeps the first update from taking it for a change.
    m_switch_state = m_buttons[transmitter_switch]->state();
    m_buttons[submit]->set_visible(false);
}

RadioScreen::~RadioScreen() = default;

popcap::ImageTextPushButton& RadioScreen::button(Button which) const {
    return *m_buttons[std::size_t(which)];
}

void RadioScreen::update(float) {
    const std::int32_t stage = m_radio.stage();
    // Once the fade has begun the real buttons go, and draw paints their pictures instead.
    if (stage == Radio::wave_matched && m_radio.background_1_alpha() > 0)
        for (int i = inc_length; i <= dec_amplitude; ++i)
            m_buttons[std::size_t(i)]->set_visible(false);
    popcap::ImageTextPushButton& key = *m_buttons[transmitter_switch];
    if (stage == Radio::transmitting)
        key.set_visible(true);
    const int state = key.state();
    const bool was_down = m_switch_state == state_selected;
    // Only changes count: 0 to 2 switches on, 2 to 1 switches off, 0 to 1 does neither.
    if (state != m_switch_state) {
        if (state == state_selected)
            m_radio.transmitter_switch_on();
        else if (was_down)
            m_radio.transmitter_switch_off();
        m_switch_state = state;
    }
    // The frame never saw the switch down: the tap is keyed now.
    if (m_switch_clicked && !was_down && state != state_selected) {
        // If either frame had seen the switch down, the test above would already have passed on
        // the press or release, and this pair would key an extra symbol.
        m_radio.transmitter_switch_on();
        m_radio.transmitter_switch_off();
    }
    m_switch_clicked = false;
    // Asked afresh, so a stage change made by the switch calls above counts in this frame.
    if (m_radio.stage() == Radio::complete)
        for (const auto& b : m_buttons)
            b->disable();
}

void RadioScreen::draw(Sexy::Graphics& g) {
    if (m_radio.stage() != Radio::wave_matched)
        return;
    // At a fade of 64 the switch is drawn with alpha 64 and the wave buttons with 191.
    const int fade = int(m_radio.background_1_alpha());
    draw_normal_image(g, *m_buttons[transmitter_switch], fade);
    for (int i = inc_length; i <= dec_amplitude; ++i)
        draw_normal_image(g, *m_buttons[std::size_t(i)], 255 - fade);
}

void install_row() {
    game::gui::MiniGameRowOf<Radio> row;
    row.after_create = [](Radio& radio, const game::gui::MiniGameWiring& w) {
        if (w.root)
            w.screen.add_panel(boost::make_shared<RadioScreen>(w.root, radio, w.skin_path));
    };
    game::gui::set_mini_game_row(game::lib::mini_game_radio, row.row());
}

} // namespace tarvo::radio
