#pragma once
// The combination lock on the mini-game harness: a node "t/lock" of three rollers 40 x 60 at
// (100, 100), (150, 100), (200, 100) whose characters are language texts, a block font whose
// characters fill 10 x 16 pixels of a 30 x 20 image, and the drum strip, shadow, reflex and
// submit pictures.
#include "minigames/CombinationLock/CombinationLock.h"

#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Skin.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace tarvo::test {

// Every character a filled block of 10 by the ascent, so that drawn characters show.
class BlockFont : public Sexy::Font {
public:
    BlockFont(int height, int ascent) {
        m_height = height;
        m_ascent = ascent;
    }
    int CharWidthKern(wchar_t, wchar_t) override { return 10; }
    void DrawString(Sexy::Graphics* g, int x, int y, const std::wstring& text,
                    const Sexy::Color& color, const Sexy::Rect&) override {
        g->SetColor(color);
        g->FillRect(x, y - m_ascent, 10 * int(text.size()), m_ascent);
    }
};

class LockFixture : public MiniGameHarness {
protected:
    LockFixture() { texts_xml = texts("ABC", "ABC", "XYZ", "123"); }

    static std::string texts(const std::string& combination, const std::string& r0,
                             const std::string& r1, const std::string& r2) {
        return "<lock><code>" + combination + "<rollers><roller0>" + r0 + "</roller0><roller1>" +
               r1 + "</roller1><roller2>" + r2 + "</roller2></rollers></code></lock>";
    }

    // New language texts for the next open.
    void set_texts(const std::string& xml) {
        dir.write("texts.xml", xml);
        popcap::destroy_skin();
        popcap::create_skin(&resources);
    }

    void SetUp() override {
        MiniGameHarness::SetUp();
        resources.fonts["roller_font"] = &font;
        write_image("lock/background", 400, 300, 0xFF102030);
        write_image("lock/drum", 40, 240, 0xFF404040);
        write_image("lock/roller_shadow", 40, 240, 0x00000000);
        write_image("lock/roller_reflex", 40, 240, 0x00000000);
        write_image("lock/success", 20, 20, 0xFF00FF00);
        write_image("lock/failure", 20, 20, 0xFFFF0000);
    }

    // extra goes into the node's start tag, inner after the rollers.
    std::string node(const std::string& extra = "hide_test_button_when_submit_animation=\"true\"",
                     const std::string& inner = "") const {
        return "<mini_games><t><lock graphics_dir=\"lock\" background=\"lock/background\" "
               "lang_xml_path=\"lock/code\" " +
               extra +
               "><rollers image_fname=\"lock/drum\" image_num_rows=\"4\" font_id=\"roller_font\" "
               "rotation_time=\"0.5\" radius=\"30\" symbol_ly_for_init_pos=\"20\" "
               "symbol_drawing_num_rows=\"" +
               std::to_string(drawing_rows) +
               "\"><roller0 position=\"100;100\"/><roller1 position=\"150.9;100.9\"/>"
               "<roller2 position=\"200;100\"/></rollers>"
               "<submit_success_animation image_path=\"lock/success\" play_time=\"1\" "
               "position=\"10;10\"/><submit_unsuccess_animation image_path=\"lock/failure\" "
               "play_time=\"1\" position=\"30;10\"/><complete_animation color=\"255;0;0\">"
               "<key_0 time=\"0\" value=\"0\"/><key_1 time=\"0.5\" value=\"1\"/>"
               "<key_2 time=\"1\" value=\"0\"/></complete_animation>" +
               inner + "</lock></t></mini_games>";
    }

    combination_lock::CombinationLock& open(const std::string& xml) {
        set_settings_xml(xml);
        settings = boost::make_shared<combination_lock::CombinationLockSettings>();
        settings->set_test_button_set_visibility(
            [this](bool visible) { visibility.push_back(visible); });
        load_settings(*settings, "t/lock");
        start(lock, settings);
        return lock;
    }
    combination_lock::CombinationLock& open() { return open(node()); }

    // A click on roller i, then frames until it rests again.
    void turn(int i) {
        click(120 + 50 * i, 130);
        for (int n = 0; n < 120 && !lock.rollers()[std::size_t(i)]->is_idle(); ++n)
            frame();
    }
    std::wstring shown() const {
        std::wstring s;
        for (std::size_t i = 0; i < lock.rollers().size(); ++i) {
            const int c = lock.rollers()[i]->current_index();
            s += c < 0 ? L'-' : lock.roller_text(int(i))[std::size_t(c)];
        }
        return s;
    }

    unsigned drawing_rows = 20;
    BlockFont font{20, 16};
    boost::shared_ptr<combination_lock::CombinationLockSettings> settings;
    combination_lock::CombinationLock lock;
    std::vector<bool> visibility;
};

} // namespace tarvo::test
