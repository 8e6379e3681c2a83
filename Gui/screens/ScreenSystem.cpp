#include "Gui/screens/ScreenSystem.h"

#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "platform/os/BackgroundWork.h"
#include "platform/sexy/app/CursorDrawer.h"
#include "popcap/App.h"
#include "popcap/ChangeScreenEffect.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <typeinfo>

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<float> config_game_time_k("debug/@game_time_k", 1.0f);

// The game's own cursor over every frame the application shows: the display draws it over a
// copy of the picture, so a cursor that alone moved needs no frame drawn again.
class GameCursorDrawer : public Sexy::BaseCursorDrawer {
public:
    explicit GameCursorDrawer(logic::CursorManager& cursor) : m_cursor(cursor) {}
    // At the place of the last update, which the frame's step gave.
    void draw(Sexy::Graphics& g, int, int) override { m_cursor.draw(g); }

private:
    logic::CursorManager& m_cursor;
};

// The cursor's alpha while the screen-change effect runs; -1 while it is idle.
int fade_alpha(const popcap::ChangeScreenEffect& effect) {
    const float progress = effect.progress();
    switch (effect.state()) {
    case popcap::ChangeScreenEffect::state_covering:
        return int((1.0f - progress) * 255.0f);
    case popcap::ChangeScreenEffect::state_covered:
        return 0;
    case popcap::ChangeScreenEffect::state_uncovering:
        return int(progress * 255.0f);
    default:
        return -1;
    }
}

} // namespace

struct ScreenSystem::Impl {
    GameAppBase* game_app = nullptr;
    SingleSessionFactory make_single_session;
    std::string single_session_name;
    explicit Impl(Sexy::SexyAppBase* app) : context(app) {}

    Context context;
    boost::shared_ptr<SessionControllerBase> controller;
    bool start_pending = false;
    bool started = false;
    bool window_inactive = false;
    bool closing = false;
    float dt = 0;
    Sexy::SexyAppBase* app = nullptr;
    Sexy::CursorDrawerPtr cursor_drawer;
    bool alpha_faded = false;
};

ScreenSystem::ScreenSystem(Sexy::WidgetManager* widget_manager, Sexy::SexyAppBase* app,
                           void* session_argument, GameAppBase* game_app,
                           SingleSessionFactory make_single_session)
    : popcap::ScreenSystem(widget_manager, app), m_impl(std::make_unique<Impl>(app)) {
    m_impl->game_app = game_app;
    m_impl->make_single_session = std::move(make_single_session);
    m_impl->context.system = this;
    m_impl->context.session_argument = session_argument;
    m_impl->app = app;
    if (app) {
        m_impl->cursor_drawer.reset(new GameCursorDrawer(m_impl->context.cursor_manager));
        app->set_overlay_cursor_drawer(m_impl->cursor_drawer);
    }
    set_session_controller(get_or_create_single_session_controller());
}

ScreenSystem::~ScreenSystem() {
    // The controller's screens leave the stack (and the widget manager) while it stands.
    m_impl->closing = true;
    pop_all_screens();
    calculate(0);
    m_impl->controller.reset();
    m_impl->context.registry.clear();
    // The drawer goes before the cursor it draws.
    if (m_impl->app && m_impl->app->overlay_cursor_drawer() == m_impl->cursor_drawer)
        m_impl->app->set_overlay_cursor_drawer(Sexy::CursorDrawerPtr());
}

ScreenSystem::Context& ScreenSystem::context() {
    return m_impl->context;
}

logic::CursorManager& ScreenSystem::cursor_manager() {
    return m_impl->context.cursor_manager;
}

boost::shared_ptr<SessionControllerBase> ScreenSystem::get_or_create_single_session_controller() {
    // Kept under the name of the made controller's class.
    auto& registry = m_impl->context.registry;
    if (!m_impl->single_session_name.empty()) {
        auto found = registry.find(m_impl->single_session_name);
        if (found != registry.end() && found->second)
            return found->second;
    }
    void* argument = m_impl->context.session_argument;
    boost::shared_ptr<SessionControllerBase> controller;
    if (m_impl->make_single_session)
        controller = m_impl->make_single_session(this, argument);
    if (!controller)
        controller = boost::make_shared<SessionControllerBase>(this, argument);
    m_impl->single_session_name = typeid(*controller).name();
    registry[m_impl->single_session_name] = controller;
    return controller;
}

const boost::shared_ptr<SessionControllerBase>& ScreenSystem::session_controller() const {
    return m_impl->controller;
}

void ScreenSystem::set_session_controller(
    const boost::shared_ptr<SessionControllerBase>& controller) {
    m_impl->controller = controller;
    m_impl->start_pending = true;
}

bool ScreenSystem::controller_started() const {
    return m_impl->started;
}

GameAppBase* ScreenSystem::game_app() const {
    return m_impl->game_app;
}

std::uint64_t ScreenSystem::step_milliseconds() const {
    if (const auto* shell = dynamic_cast<const popcap::App*>(app()))
        return shell->update_step_ms();
    return static_cast<std::uint64_t>(std::lround(m_impl->dt * 1000.0f));
}

math::Point2<int> ScreenSystem::mouse_position() const {
    return input().mouse_position();
}

bool ScreenSystem::is_window_active() const {
    return !m_impl->window_inactive;
}

void ScreenSystem::set_window_inactive(bool inactive) {
    m_impl->window_inactive = inactive;
}

void ScreenSystem::calculate(float dt) {
    m_impl->dt = dt;
    popcap::ScreenSystem::calculate(dt);
}

void ScreenSystem::update() {
    // The saves committed on the worker since the last step tell their answers, a failure over
    // the screens.
    os::finish_background_work();
    popcap::ScreenSystem::update();
    if (m_impl->closing)
        return;
    if (m_impl->start_pending && m_impl->controller) {
        m_impl->start_pending = false;
        m_impl->started = true;
        m_impl->controller->start();
    }
    // The controller may have been replaced by its own start.
    if (boost::shared_ptr<SessionControllerBase> controller = m_impl->controller)
        controller->update(step_milliseconds());
    update_cursor(float(double(step_milliseconds()) / 1000.0 * double(config_game_time_k.value())));
}

bool ScreenSystem::custom_cursor_active() const {
    // Outside the window (or beside the picture) the system's cursor is the one there.
    const Sexy::SexyAppBase* app = m_impl->app;
    return app && app->mMouseIn && custom_cursors() &&
           m_impl->context.cursor_manager.has_descriptions();
}

void ScreenSystem::update_cursor(float dt) {
    logic::CursorManager& cursor = m_impl->context.cursor_manager;
    const bool custom = custom_cursor_active();
    if (custom != cursor.custom()) {
        cursor.set_custom(custom);
        // The framework's cursor follows who draws the chosen one: the system's hand shows
        // again when the game stops drawing its own.
        if (!cursor.current_id().empty())
            cursor.set_cursor(cursor.current_id());
    }
    const int faded = change_screen_effect() ? fade_alpha(*change_screen_effect()) : -1;
    if (faded >= 0) {
        cursor.set_alpha(faded);
        m_impl->alpha_faded = true;
    } else if (m_impl->alpha_faded) {
        cursor.set_alpha(255);
        m_impl->alpha_faded = false;
    }
    cursor.update(dt, mouse_position());
    if (cursor.take_look_change() && m_impl->app)
        m_impl->app->mCustomCursorDirty = true;
}

ScreenSystem* game_screen_system(popcap::ScreenSystem* system) {
    return dynamic_cast<ScreenSystem*>(system);
}

SessionControllerBase* session_controller_of(popcap::ScreenSystem* system) {
    ScreenSystem* game = game_screen_system(system);
    return game ? game->session_controller().get() : nullptr;
}

} // namespace tarvo::game::gui
