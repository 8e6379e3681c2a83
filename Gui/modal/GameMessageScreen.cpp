/*
 * Picks a message's text and picture once, at construction, and draws the picture over the base
 * screen. The any-key close of the base is held back by a clock: the activation stores the time
 * and accepts_any_key measures from it. The "ok" button asks for the close with false and so skips
 * that test.
 */
#include "Gui/modal/GameMessageScreen.h"

#include "Gui/screens/GameAppBase.h"
#include "logic/game/GameMessage.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"

#include <limits>

namespace tarvo::game::gui {

boost::shared_ptr<GameMessageScreen> GameMessageScreen::create(popcap::ScreenSystem* system,
                                                               const logic::GameMessage& message,
                                                               const ObjImageFinder& obj_image) {
    return boost::shared_ptr<GameMessageScreen>(new GameMessageScreen(system, message, obj_image));
}

GameMessageScreen::GameMessageScreen(popcap::ScreenSystem* system,
                                     const logic::GameMessage& message,
                                     const ObjImageFinder& obj_image)
    : AnyKeyModalScreen(system, skin_path_name),
      m_activation_time(std::numeric_limits<float>::infinity()) {
    add_button(
        "ok", [this] { request_close(false); }, false);

    popcap::Skin* skin = popcap::skin();
    // The button is already added here, so the screen has its "ok" even without a skin.
    if (!skin)
        return;
    const std::string& key = message.text_skin_path;
    // A missing text is first created as the placeholder, so that the read below has something to
    // show.
    if (!skin->text_exists(key))
        skin->create_language_path(key, missing_text);
    set_text(skin->text(key));

    // A file path wins over a level object: the object is not asked when a path is given, even if
    // the file yields no picture.
    if (!message.image_file_path.empty())
        m_picture = skin->get_image(message.image_file_path);
    else if (!message.obj_for_image_id.empty() && obj_image)
        m_picture = obj_image(message.obj_for_image_id);
    if (m_picture) {
        // The skin's position is the picture's centre. With x 400, a picture 101 wide and a shift
        // of 5, the left edge is 400 - 50 + 5 = 355.
        const math::Point2<int> centre = skin->position(std::string(skin_path_name) + "/image");
        m_picture_position =
            math::Point2<int>(centre.x - m_picture->GetWidth() / 2 + message.image_shift.x,
                              centre.y - m_picture->GetHeight() / 2 + message.image_shift.y);
    }
}

GameMessageScreen::~GameMessageScreen() = default;

float GameMessageScreen::now() const {
    // With neither a set clock nor an application the time stays 0, so the any-key delay never
    // passes.
    if (m_clock)
        return m_clock();
    const GameAppBase* app = get_app();
    return app ? app->elapsed_seconds() : 0.0f;
}

// Before the activation the time is +infinity: the difference is never above the delay.
bool GameMessageScreen::accepts_any_key() const {
    // Activated at 10.0, a key at 12.0 is still refused, since 2.0 is not above the delay, and one
    // at 12.5 is accepted.
    return now() - m_activation_time > any_key_delay;
}

void GameMessageScreen::on_activated() {
    AnyKeyModalScreen::on_activated();
    m_activation_time = now();
}

void GameMessageScreen::start_show_effect() {
    AnyKeyModalScreen::start_show_effect();
    popcap::play_sound("data/Sound/Game/GameMessageScreen/start", false, false);
}

void GameMessageScreen::on_screen_control_draw(Sexy::Graphics* g) {
    AnyKeyModalScreen::on_screen_control_draw(g);
    if (g && m_picture)
        g->DrawImage(m_picture.get(), m_picture_position.x, m_picture_position.y);
}

} // namespace tarvo::game::gui
