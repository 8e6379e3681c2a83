/*
 * Queues the start-up logos, plays them through the fader base class and then leaves the stack and
 * calls the continuation. The base class reports the end through a callback that only sets a flag;
 * on_calculate acts on it once the stack is free to change. A single global pointer owns the
 * screen, while the screen system is handed a plain one.
 */
#include "main/LogoScreen.h"

#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "popcap/LogoFaderScreen.h"
#include "popcap/ResourceManager.h"
#include "popcap/Skin.h"

#include <memory>

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<bool> config_skip_logo("debug/@skip_logo", false);

// Game steps are in milliseconds, so 32 becomes 0.032; without a game screen system that same
// value is the fallback.
float step_seconds(popcap::ScreenSystem* system) {
    const ScreenSystem* game = game_screen_system(system);
    return game ? static_cast<float>(game->step_milliseconds()) / 1000.0f : 0.032f;
}

class LogoScreen : public popcap::LogoFaderScreen {
public:
    LogoScreen(popcap::ScreenSystem* system, std::function<void()> continuation)
        : popcap::LogoFaderScreen(system), m_continuation(std::move(continuation)) {
        set_step_time(step_seconds(system));
        // Does not pop here, because the callback comes from inside the base class; on_calculate
        // picks the flag up.
        set_completion_callback([this] { m_finished = true; });
        if (popcap::Skin* common = popcap::common_skin())
            set_fade_time(common->float_value("menu/LogoScreen", "fade_time", 0.5f));
        // Each logo is its picture, then its ".a3d" animation of the same name, each when it
        // loads; missing ones are left out.
        int queued = 0;
        if (popcap::Skin* main = popcap::skin())
            for (const std::string name :
                 {"data/logo/publisher", "data/logo/publisher_1", "data/logo/developer"}) {
                // The file is looked for first, so a missing picture is skipped without asking the
                // skin for it.
                if (popcap::Skin::ImagePtr image = popcap::image_file_exists_language_first(name)
                                                       ? main->get_image(name, true)
                                                       : nullptr) {
                    add_image_logo(image);
                    ++queued;
                }
                if (popcap::Skin::AnimationPtr animation =
                        main->get_a3d_animation(name + ".a3d", true)) {
                    add_a3d_logo(animation);
                    ++queued;
                }
            }
        log_info_channel.record() << "LogoScreen: " << queued << " logos" << std::endl;
        // The logos stay queued, but the screen counts as finished from its first step.
        if (config_skip_logo)
            m_finished = true;
    }

    void on_calculate(float dt) override {
        // Taken afresh on every step, so the fading follows a changed game step.
        set_step_time(step_seconds(screen_system()));
        popcap::LogoFaderScreen::on_calculate(dt);
        popcap::ScreenSystem* system = screen_system();
        if (!m_finished || m_done || !system || system->top_screen() != this ||
            system->has_pending_screen_change())
            return;
        // Set before the pop, so further steps while the screen is still around neither pop again
        // nor repeat the continuation.
        m_done = true;
        if (SessionControllerBase* controller = session_controller_of(system))
            controller->pop_screen();
        else
            system->pop_screen();
        if (m_continuation)
            m_continuation();
    }

private:
    std::function<void()> m_continuation;
    bool m_finished = false;
    bool m_done = false;
};

// Must stay alive as long as the stack can still reach the screen.
std::unique_ptr<LogoScreen> g_logo_screen;

} // namespace

void new_logo_screen(popcap::ScreenSystem* system, std::function<void()> continuation) {
    g_logo_screen = std::make_unique<LogoScreen>(system, std::move(continuation));
    if (system)
        system->push_screen(g_logo_screen.get());
}

popcap::LogoFaderScreen* current_logo_screen() {
    return g_logo_screen.get();
}

// Harmless when there is no screen. Not for use inside the continuation, which runs within a
// method of the object destroyed here.
void delete_logo_screen() {
    g_logo_screen.reset();
}

} // namespace tarvo::game::gui
