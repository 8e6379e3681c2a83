#pragma once
// The radio on the mini-game harness: a node "t/radio" whose target wave (length 100, amplitude
// 40) and player's wave (60, 20) share the box (20, 20)-(220, 100), steps of 10 in the ranges
// 40..160 and 10..70, a target change every 5 seconds; the alphabet of seven letters
// "A .-", "B -...", "E .", "N -.", "O ---", "S ...", "T -" (with their lower-case
// alternatives) three to a column from (250, 20), and the message "SOS", all in a block font.
// attr() changes one attribute of the node before open().
#include "minigames/Radio/Radio.h"

#include "base/config/ConfigValues.h"
#include "popcap/Skin.h"
#include "tests/support/BlockFont.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>

#include <string>

namespace tarvo::test {

template <class Base = MiniGameHarness> class RadioOn : public Base {
protected:
    using Base::dir;
    using Base::resources;
    using Base::texts_xml;

    RadioOn() { texts_xml = texts(L"SOS"); }

    static std::string texts(const std::wstring& message,
                             const std::string& alphabet = "Aa.-Bb-...Ee.Nn-.Oo---Ss...Tt-") {
        return "<radio><alphabet>" + alphabet + "</alphabet><message>" +
               std::string(message.begin(), message.end()) +
               "</message><transmitting_indicator>ON AIR</transmitting_indicator>"
               "<message_wrong_input>Wrong</message_wrong_input></radio>";
    }

    void SetUp() override {
        Base::SetUp();
        resources.fonts["f"] = &font;
        this->write_image("radio/display", 8, 8, 0x00000000);
        for (const char* sound : {"transmitter_switch", "message_char_add", "wave_matched"})
            this->write_sound(std::string("data/sound/game/MiniGames/Radio/") + sound);
    }
    void TearDown() override {
        set_switch("debug/@radio_match_wave", false);
        Base::TearDown();
    }
    static void set_switch(const std::string& key, bool on) {
        popcap::app_config_values().set(key, on);
        popcap::app_config_values().sync_values();
    }

    // Replaces the value of the first attribute name="..." after the element's start (the
    // node's own attribute when element is "radio").
    void attr(const std::string& element, const std::string& name, const std::string& value) {
        const std::size_t at = node_xml.find("<" + element + " ");
        const std::size_t a = node_xml.find(" " + name + "=\"", at);
        const std::size_t v = a + name.size() + 3;
        node_xml.replace(v, node_xml.find('"', v) - v, value);
    }
    void remove(const std::string& text) { node_xml.erase(node_xml.find(text), text.size()); }
    void set_texts(const std::string& xml) {
        dir.write("texts.xml", xml);
        popcap::destroy_skin();
        popcap::create_skin(&resources);
    }

    std::string document() const { return "<mini_games><t>" + node_xml + "</t></mini_games>"; }

    radio::Radio& open() {
        this->set_settings_xml(document());
        settings = boost::make_shared<radio::RadioSettings>();
        this->load_settings(*settings, "t/radio");
        this->start(radio, settings);
        return radio;
    }

    // Straight to keying the message.
    radio::Radio& open_transmitting() {
        open();
        radio.set_state(radio::Radio::transmitting);
        return radio;
    }
    // The switch held for frames of key_dt, then released; 0 frames: both in one frame. With
    // "/@click_short_time" 0.25, two frames are a dot and three a dash.
    void key(int frames) {
        radio.transmitter_switch_on();
        for (int n = 0; n < frames; ++n)
            this->frame(key_dt);
        radio.transmitter_switch_off();
        this->frame(key_dt);
    }
    void key_code(const std::string& code) {
        for (const char c : code)
            key(c == '.' ? 2 : 3);
    }

    static constexpr float key_dt = 0.125f;

    std::string node_xml =
        "<radio graphics_dir=\"radio\" wave_dst_change_time_interval=\"5;5\" "
        "wave_matched_effect_time=\"0.5\" wave_matched_color=\"0;255;0\" "
        "wave_vibration_speed_initial=\"40\" wave_vibration_k=\"50\" "
        "wave_vibration_friction_k=\"2\" background_1_pos=\"0;0\" "
        "background_1_appearing_time=\"0.5\" click_short_time=\"0.25\" lang_xml_path=\"radio\">"
        "<wave_dst_params length=\"100\" amplitude=\"40\" color=\"255;0;0\" speed=\"60\">"
        "<out_box position=\"20;20\" dimensions=\"200;80\"/></wave_dst_params>"
        "<wave_user_params length=\"60\" amplitude=\"20\" color=\"0;0;255\" speed=\"30\">"
        "<out_box position=\"20;20\" dimensions=\"200;80\"/></wave_user_params>"
        "<changing_length value_min=\"40\" value_max=\"160\" step_abs=\"10\" "
        "wave_dst_changing_speed=\"20\"/>"
        "<changing_amplitude value_min=\"10\" value_max=\"70\" step_abs=\"10\" "
        "wave_dst_changing_speed=\"20\"/>"
        "<alphabet font_id=\"f\" color=\"200;200;200\" curr_char_color=\"255;255;0\" "
        "pos=\"250;20\" elements_interval=\"60;12\" elements_num_in_col=\"3\"/>"
        "<message font_id=\"f\" color=\"255;255;255\" curr_char_color=\"255;0;255\" "
        "position=\"20;150\" dimensions=\"200;20\"/>"
        "<message_sent pos=\"20;200\" font_id=\"f\" color=\"100;100;100\" "
        "complete_color=\"0;255;0\"><complete_color_animation><key_0 time=\"0\" value=\"0\"/>"
        "<key_1 time=\"1\" value=\"1\"/></complete_color_animation></message_sent>"
        "<dots_and_dashes_curr font_id=\"f\" color=\"255;255;255\" pos=\"120;230\"/>"
        "<transmitting_indicator font_id=\"f\" color=\"255;0;0\" position=\"20;12\"/>"
        "<dot_and_dash_inputed font_id=\"f\" color=\"255;255;255\" position=\"300;200\" "
        "wrong_color=\"255;0;0\" appearing_time=\"0.125\" show_time=\"0.25\" "
        "disappearing_time=\"0.125\"/>"
        "<char_inputed font_id=\"f\" color=\"255;255;255\" position=\"300;250\" "
        "appearing_time=\"0.125\" show_time=\"0.25\"/>"
        "<message_wrong_input font_id=\"f\" color=\"255;0;0\" position=\"20;270\"/>"
        "</radio>";

    BlockFont font;
    boost::shared_ptr<radio::RadioSettings> settings;
    radio::Radio radio;
};

using RadioFixture = RadioOn<>;

} // namespace tarvo::test
