#include "Gui/screens/ScreenSystem.h"

#include "Gui/screens/SessionController.h"
#include "platform/os/BackgroundWork.h"
#include "popcap/App.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <typeinfo>

namespace tarvo::game::gui {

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
};

ScreenSystem::ScreenSystem(Sexy::WidgetManager* widget_manager, Sexy::SexyAppBase* app,
                           void* session_argument, GameAppBase* game_app,
                           SingleSessionFactory make_single_session)
    : popcap::ScreenSystem(widget_manager, app), m_impl(std::make_unique<Impl>(app)) {
    m_impl->game_app = game_app;
    m_impl->make_single_session = std::move(make_single_session);
    m_impl->context.system = this;
    m_impl->context.session_argument = session_argument;
    set_session_controller(get_or_create_single_session_controller());
}

ScreenSystem::~ScreenSystem() {
    // The controller's screens leave the stack (and the widget manager) while it stands.
    m_impl->closing = true;
    pop_all_screens();
    calculate(0);
    m_impl->controller.reset();
    m_impl->context.registry.clear();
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
}

ScreenSystem* game_screen_system(popcap::ScreenSystem* system) {
    return dynamic_cast<ScreenSystem*>(system);
}

SessionControllerBase* session_controller_of(popcap::ScreenSystem* system) {
    ScreenSystem* game = game_screen_system(system);
    return game ? game->session_controller().get() : nullptr;
}

} // namespace tarvo::game::gui
