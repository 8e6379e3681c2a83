/*
 * Starts a screen's music and its first-draw callback from the drawing call rather than from
 * activation. The constructor reads the playlist from the common skin, activation only marks it as
 * pending, and the next drawing hands it to the application. The callback waits for the screen
 * change effect to become idle, but the music doesn't.
 */
#include "Gui/screens/BasicScreen.h"

#include "Gui/screens/GameAppBase.h"
#include "Gui/screens/PushScreenEffectHolder.h"
#include "base/log/Log.h"
#include "popcap/ChangeScreenEffect.h"
#include "popcap/ScreenEffect.h"
#include "popcap/ScreenSystem.h"
#include "popcap/Skin.h"

namespace tarvo::game::gui {

struct BasicScreen::Impl {
    std::function<void()> first_draw;
    bool first_draw_done = false;
    std::string playlist;
    bool playlist_random = false;
    bool play_at_next_draw = false;
    bool popped = false;
    std::unique_ptr<PushScreenEffectHolder> push_effect;
};

namespace {

// Plays nothing without a screen system, or when its application isn't a GameAppBase.
void play(popcap::ScreenSystem* system, const std::string& playlist, bool random) {
    if (!system)
        return;
    if (auto* app = dynamic_cast<GameAppBase*>(system->app()))
        app->play_music(playlist, random);
}

} // namespace

BasicScreen::BasicScreen(popcap::ScreenSystem* system, const std::string& skin_path)
    : popcap::BasicScreen(system, skin_path), m_impl(std::make_unique<Impl>()) {
    if (popcap::Skin* common = popcap::common_skin()) {
        m_impl->playlist = common->string_value(skin_path, "playlist");
        m_impl->playlist_random = common->bool_value(skin_path, "playlist_random", false);
    }
    m_impl->push_effect = std::make_unique<PushScreenEffectHolder>(this, skin_path);
}

popcap::ScreenEffect* BasicScreen::create_show_effect() {
    return m_impl->push_effect->effect();
}

// Defined here because the unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
BasicScreen::~BasicScreen() = default;

const std::string& BasicScreen::playlist() const {
    return m_impl->playlist;
}

void BasicScreen::set_playlist(const std::string& name, bool play_now) {
    // Naming the current playlist again changes nothing, even with play_now, and leaves a pending
    // start as it is.
    if (name == m_impl->playlist)
        return;
    m_impl->playlist = name;
    m_impl->play_at_next_draw = play_now;
    if (play_now)
        play(screen_system(), name, m_impl->playlist_random);
}

void BasicScreen::set_playlist_random(bool random) {
    m_impl->playlist_random = random;
}

bool BasicScreen::playlist_random() const {
    return m_impl->playlist_random;
}

bool BasicScreen::is_popped() const {
    return m_impl->popped;
}

bool BasicScreen::play_pending() const {
    return m_impl->play_at_next_draw;
}

void BasicScreen::set_first_draw_callback(std::function<void()> callback) {
    m_impl->first_draw = std::move(callback);
}

void BasicScreen::on_activated() {
    log_info_channel.record() << "BasicScreen::on_activated(), skin_path = \"" << skin_path()
                              << "\"" << std::endl;
    popcap::BasicScreen::on_activated();
    // A screen without a playlist requests nothing, so activating it doesn't touch the music
    // already playing.
    if (!m_impl->playlist.empty())
        m_impl->play_at_next_draw = true;
}

void BasicScreen::on_deactivated() {
    log_info_channel.record() << "BasicScreen::on_deactivated(), skin_path = \"" << skin_path()
                              << "\"" << std::endl;
    popcap::BasicScreen::on_deactivated();
}

void BasicScreen::on_popped() {
    popcap::BasicScreen::on_popped();
    // Never cleared again, so a screen object that was popped once counts as popped for the rest
    // of its life.
    m_impl->popped = true;
}

void BasicScreen::on_screen_control_draw(Sexy::Graphics* g) {
    popcap::BasicScreen::on_screen_control_draw(g);
    if (!m_impl->first_draw_done) {
        popcap::ScreenSystem* system = screen_system();
        const popcap::ChangeScreenEffect* effect =
            system ? system->change_screen_effect().get() : nullptr;
        // The screen is first seen once no change effect hides it.
        if (!effect || effect->state() == popcap::ChangeScreenEffect::state_idle) {
            if (m_impl->first_draw)
                m_impl->first_draw();
            // Set even when there was no callback, so one given after this drawing never runs.
            m_impl->first_draw_done = true;
        }
    }
    if (m_impl->play_at_next_draw) {
        play(screen_system(), m_impl->playlist, m_impl->playlist_random);
        // Cleared after the request, so each activation asks for the music once and not at every
        // frame.
        m_impl->play_at_next_draw = false;
    }
}

// Separate from the base's Impl: both classes have a private m_impl of their own.
struct BasicModalScreen::Impl {
    explicit Impl(BasicModalScreen* owner) : screen(owner) {}
    BasicModalScreen* screen;
};

BasicModalScreen::BasicModalScreen(popcap::ScreenSystem* system, const std::string& skin_path)
    : BasicScreen(system, skin_path), m_impl(std::make_unique<Impl>(this)) {}

BasicModalScreen::~BasicModalScreen() = default;

} // namespace tarvo::game::gui
