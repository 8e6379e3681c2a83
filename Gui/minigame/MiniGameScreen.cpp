#include "Gui/minigame/MiniGameScreen.h"

#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/tutor/TutorHostScreen.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "popcap/InputControl.h"

namespace tarvo::game::gui {

namespace {

MiniGameScreen::LessonsFactory& lessons_factory() {
    static MiniGameScreen::LessonsFactory factory;
    return factory;
}

} // namespace

struct MiniGameScreen::Impl_ {
    std::int32_t type = -1;
    boost::shared_ptr<lib::MiniGameBase> game;
    boost::shared_ptr<lib::MiniGameSettingsBase> settings;
    std::unique_ptr<TutorLessonsManager> tutor;
    std::unique_ptr<InputControl> input;
    Callback complete_callback;
    Callback close_callback;
    Callback removed_callback;
    bool complete_reported = false;
};

void MiniGameScreen::set_lessons_factory(const LessonsFactory& factory) {
    lessons_factory() = factory;
}

MiniGameScreen::MiniGameScreen(popcap::ScreenSystem* system, const std::string& skin_path)
    : BasicScreen(system, skin_path), m(std::make_unique<Impl_>()) {}

MiniGameScreen::~MiniGameScreen() {
    // The lessons and their tooltips go while the game they read is still there.
    m->tutor.reset();
    // The settings may outlive the screen with the game: their reports reach it no more.
    if (m->settings) {
        m->settings->player_action_callback.clear();
        m->settings->milestone_callback.clear();
        m->settings->cursor_position_callback.clear();
    }
    if (m->input)
        m->input->detach_from_parent();
}

void MiniGameScreen::host(std::int32_t type, const boost::shared_ptr<lib::MiniGameBase>& game,
                          const boost::shared_ptr<lib::MiniGameSettingsBase>& settings,
                          const boost::shared_ptr<lib::MiniGamePrecomputeDataBase>& data) {
    m->tutor.reset();
    m->type = game ? type : -1;
    m->game = game;
    m->settings = settings;
    m->complete_reported = false;
    if (!game)
        return;
    if (settings) {
        settings->player_action_callback = [this] { send(20); };
        settings->milestone_callback = [this] { send(21); };
        popcap::Control* root = control();
        settings->cursor_position_callback = [this, root] {
            const auto* system = dynamic_cast<const ScreenSystem*>(screen_system());
            const math::Point2<int> mouse = system ? system->mouse_position() : math::Point2<int>();
            const math::Point2<int> at = root->absolute_position();
            return math::Point2<int>(mouse.x - at.x, mouse.y - at.y);
        };
    }
    game->create(settings, data);
    // The game hears the mouse buttons over the whole screen.
    if (m->input)
        m->input->detach_from_parent();
    m->input = std::make_unique<InputControl>();
    control()->add_child(m->input.get());
    m->input->set_dimensions(control()->dimensions());
    lib::MiniGameBase* played = game.get();
    m->input->set_select_press_callback([played] { played->on_select_press_event(); });
    m->input->set_select_release_callback([played] { played->on_select_release_event(); });
    m->input->set_context_press_callback([played] { played->on_context_press_event(); });
    m->input->set_context_release_callback([played] { played->on_context_release_event(); });
    m->tutor = std::make_unique<TutorLessonsManager>(session_controller_of(screen_system()), this);
}

lib::MiniGameBase* MiniGameScreen::mini_game() const {
    return m->game.get();
}

std::int32_t MiniGameScreen::mini_game_type() const {
    return m->type;
}

TutorLessonsManager* MiniGameScreen::tutor() const {
    return m->tutor.get();
}

void MiniGameScreen::set_complete_callback(const Callback& callback) {
    m->complete_callback = callback;
}

void MiniGameScreen::set_close_callback(const Callback& callback) {
    m->close_callback = callback;
}

void MiniGameScreen::set_removed_callback(const Callback& callback) {
    m->removed_callback = callback;
}

void MiniGameScreen::send(int type) {
    if (logic::GamePacketSender* sender = game_packet_sender_of(screen_system()))
        sender->send_packet(logic::GameAction(type));
}

void MiniGameScreen::on_help() {
    send(19);
}

void MiniGameScreen::on_test() {
    if (m->game && m->type == lib::mini_game_pipe_move && !m->game->is_complete())
        send(59);
}

void MiniGameScreen::on_close() {
    if (const Callback close = m->close_callback)
        close();
}

void MiniGameScreen::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    const boost::shared_ptr<lib::MiniGameBase> game = m->game;
    if (!game)
        return;
    if (!m->complete_reported && game->is_complete()) {
        m->complete_reported = true;
        send(18);
        if (const Callback complete = m->complete_callback)
            complete();
    }
    game->update(dt);
    if (m->tutor && !game->is_complete() && !game->paused())
        m->tutor->update();
}

void MiniGameScreen::on_popped() {
    BasicScreen::on_popped();
    if (const Callback removed = m->removed_callback)
        removed();
}

TutorLessonList MiniGameScreen::create_tutor_lessons(TutorLessonsManager& manager) {
    const LessonsFactory& factory = lessons_factory();
    return factory ? factory(manager) : TutorLessonList();
}

screens::Screen* MiniGameScreen::tutor_lessons_screen() {
    return live_tutor_screen(*this);
}

popcap::Control* MiniGameScreen::tutor_control() {
    return control();
}

float MiniGameScreen::tutor_host_time() {
    return m->game ? m->game->elapsed_time() : 0.0f;
}

void MiniGameScreen::pause_tutor_game() {
    if (m->game)
        m->game->pause();
}

void MiniGameScreen::resume_tutor_game() {
    if (m->game)
        m->game->resume();
}

} // namespace tarvo::game::gui
