/*
 * Runs one mini-game inside a screen. The constructor builds the buttons and decorations, makes
 * the game and its settings from the type's row, and passes them to host(), which loads the
 * settings, creates the game and connects input and tutor lessons. After that on_calculate drives
 * frame(), which settles completion and pausing, updates the game, then the decorations, cursor,
 * lessons and panels. Impl_ holds the state that the screen's methods and the callbacks share. The
 * completed flag lives in the decorations, so these have to exist before completed() is asked.
 */
#include "Gui/minigame/MiniGameScreen.h"

#include "Core/CampaignPlayer.h"
#include "Core/Session.h"
#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameDecorations.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "Gui/minigame/RirivirNeedShuffleScreen.h"
#include "Gui/modal/GamePauseScreen.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/tutor/TutorHostScreen.h"
#include "base/config/ConfigValues.h"
#include "base/util/ProfileScope.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "popcap/InputControl.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageCheckButton.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "support/ImagesCache.h"

#include <boost/make_shared.hpp>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::gui {

namespace {

const char* const default_skin_path = MiniGameDecorations::default_skin_path;

enum Key : int { key_space = 32, key_c = 67 };

// One factory for all mini-game screens, built on first use and empty until set_lessons_factory
// fills it. It is read when a lesson list is made, so a later change does not touch lists that
// exist already.
MiniGameScreen::LessonsFactory& lessons_factory() {
    static MiniGameScreen::LessonsFactory factory;
    return factory;
}

// The skin "position" of a node moves a control made from another node.
void move_to_skin_position(popcap::Control* control, const std::string& node) {
    popcap::Skin* skin = popcap::skin();
    // A null control, a missing skin or a node without the key leaves the control where its own
    // node put it.
    if (control && skin && skin->value_exists(node, "position"))
        control->set_position(skin->position(node));
}

} // namespace

// The order of the members matters, since they are destroyed in reverse: the panels go before the
// game, and the cache outlives the decorations, which hold a pointer to it. A new member that
// refers to another belongs below it.
struct MiniGameScreen::Impl_ {
    MiniGameScreen& screen;
    std::string skin_path;
    lib::ImagesCache cache;
    std::unique_ptr<popcap::ImageTextPushButton> close_button;
    std::unique_ptr<popcap::ImageTextPushButton> test_button;
    std::unique_ptr<popcap::ImageCheckButton> test_check_button;
    std::unique_ptr<popcap::ImageTextPushButton> help_button;
    // The completion and everything drawn around the game; it keeps the completed flags.
    std::unique_ptr<MiniGameDecorations> decorations;

    // The constructor's type at first, then the one given to host(), or -1 when host() gets no
    // game. A value here does not prove that a game exists; test game for that.
    std::int32_t type = -1;
    boost::shared_ptr<lib::MiniGameBase> game;
    boost::shared_ptr<lib::MiniGameSettingsBase> settings;
    std::unique_ptr<TutorLessonsManager> tutor;
    std::unique_ptr<InputControl> input;
    // After the game, so that they go before it.
    std::vector<boost::shared_ptr<MiniGamePanel>> panels;
    // The last request that apply_cursor took from the game. Empty means that there is nothing for
    // restore_cursor to undo.
    std::string applied_cursor;
    Callback on_complete;
    Callback on_close;
    Callback on_popped;
    bool default_group_loaded = false;

    Impl_(MiniGameScreen& owner, std::string skin, std::int32_t game_type)
        : screen(owner), skin_path(std::move(skin)), type(game_type) {}
    // Also when the screen's construction failed: what was taken is given back.
    ~Impl_() {
        // The lessons and their tooltips go while the game they read is still there.
        tutor.reset();
        // The settings may outlive the screen with the game: their reports reach it no more.
        if (settings)
            settings->set_callbacks({}, {}, {});
        // The parent control holds the input as a child but this struct owns it, so it has to
        // leave the parent before the unique_ptr frees it.
        if (input)
            input->detach_from_parent();
        if (default_group_loaded)
            release_screen_data_group(default_skin_path);
    }

    ScreenSystem* system() const { return game_screen_system(screen.screen_system()); }
    bool is_top() const {
        const popcap::ScreenSystem* s = screen.screen_system();
        return s && s->top_screen() == &screen;
    }
    bool completed() const { return decorations->completed(); }
    // Without a packet sender the packet is dropped and the caller is not told.
    void send(int packet) const {
        if (logic::GamePacketSender* sender = game_packet_sender_of(screen.screen_system()))
            sender->send_packet(logic::GameAction(packet));
    }
    SessionControllerBase* controller() const {
        return session_controller_of(screen.screen_system());
    }
    void push_modal(const boost::shared_ptr<popcap::BasicScreen>& modal) const {
        if (SessionControllerBase* c = controller())
            c->push_modal_screen(modal);
    }
    // Pops whatever screen is on top, which need not be this one; a caller that means this screen
    // must know that it is top.
    void pop_top() const {
        if (SessionControllerBase* c = controller())
            c->pop_screen();
    }
    // Does nothing unless apply_cursor recorded a request, so a cursor chosen by another screen
    // stays as it is. That makes it harmless to call in each inactive frame and again on
    // deactivation.
    void restore_cursor() {
        if (applied_cursor.empty())
            return;
        if (ScreenSystem* s = system())
            s->cursor_manager().set_cursor_id(0);
        applied_cursor.clear();
    }

    void make_controls();
    void make_game(const MiniGameBasicScreenData& data);
    void open_pause_screen();
    void frame(float dt);
    void apply_cursor();
    void on_key(int key);
};

// Creation: the buttons, the completion texts and skip button, the default group, the
// positions, the click handlers, then the decorations.
void MiniGameScreen::Impl_::make_controls() {
    popcap::Control* root = screen.control();
    const std::string d = default_skin_path;
    // Close and help are built from the default node and the two test controls from the screen's
    // own node. That is why only close and help are moved to the own skin's positions further
    // down.
    close_button = std::make_unique<popcap::ImageTextPushButton>(root, d + "/close");
    test_button = std::make_unique<popcap::ImageTextPushButton>(root, skin_path + "/test_button");
    test_check_button =
        std::make_unique<popcap::ImageCheckButton>(root, skin_path + "/test_check_button");
    help_button = std::make_unique<popcap::ImageTextPushButton>(root, d + "/help_button");

    MiniGameDecorationsServices services;
    services.root = root;
    services.screen_system = screen.screen_system();
    services.skin_path = skin_path;
    services.type = type;
    services.cache = &cache;
    // Looked up at each call, because the game does not exist yet when the decorations are made
    // and host() may replace it later.
    services.game = [this] { return game.get(); };
    services.is_top = [this] { return is_top(); };
    services.pop_top = [this] { pop_top(); };
    services.push_modal = [this](const boost::shared_ptr<BasicScreen>& modal) {
        push_modal(modal);
    };
    services.send_packet = [this](int packet) { send(packet); };
    services.on_complete = [this] {
        // The copy keeps the callable alive while it runs, even if the call replaces on_complete
        // or frees this screen.
        if (const Callback complete = on_complete)
            complete();
    };
    services.reset_cursor = [this] { restore_cursor(); };
    decorations = std::make_unique<MiniGameDecorations>(services);
    decorations->create_controls();

    // The default screen's group: the close and help buttons and the texts' wording use it.
    if (skin_path != default_skin_path) {
        load_screen_data_group(default_skin_path);
        // Set after the load, so that a load that throws leaves nothing for the destructor to
        // release.
        default_group_loaded = true;
    }
    move_to_skin_position(close_button.get(), skin_path + "/close");
    move_to_skin_position(help_button.get(), skin_path + "/help_button");
    close_button->set_on_click([this] { screen.on_close(); });
    // Only a game that gives the test button an action shows it (set_test_button_click).
    test_button->set_on_click([] {});
    test_button->set_visible(false);
    test_check_button->set_on_click([this] { screen.on_test(); });
    help_button->set_on_click([this] { screen.on_help(); });
    decorations->create_decorations();
}

// The game and its settings by the type's row, its wiring, then the host contract.
void MiniGameScreen::Impl_::make_game(const MiniGameBasicScreenData& data) {
    const MiniGameRow& row = built_mini_game_row(data.type());
    const popcap::XmlValues& values = mini_games_settings_tree();
    const boost::shared_ptr<lib::MiniGameBase> made = row.make_game();
    const boost::shared_ptr<lib::MiniGameSettingsBase> made_settings = row.make_settings();
    // Both parts are checked before anything is hosted, so a row that yields only one of them
    // leaves the screen without a game.
    if (!made || !made_settings)
        throw std::runtime_error("Incorrect mini-game type " + std::to_string(data.type()) +
                                 ": its row made no game");
    const MiniGameWiring wiring{screen,
                                *made,
                                *made_settings,
                                skin_path,
                                screen.control(),
                                [this](int packet) { send(packet); },
                                [this](bool visible) { test_button->set_visible(visible); },
                                [this](const std::function<void()>& on_click) {
                                    test_button->set_on_click(on_click);
                                    test_button->set_visible(true);
                                }};
    // Runs before host() loads the settings and creates the game, so what the row wires here is in
    // place during both. The row's after_create hook below is for work that needs the created
    // game.
    if (row.wire_settings)
        row.wire_settings(wiring);
    screen.host(data.type(), made, made_settings, data.precompute_data(), &values, data.id());
    // Has to follow host(): until then the decorations' game service answers null.
    if (data.type() == lib::mini_game_ririvir)
        decorations->create_ririvir_progress();
    if (row.after_create)
        row.after_create(wiring);
}

// Only shows the screen. Callers pause the game first, and closing the pause screen resumes it.
void MiniGameScreen::Impl_::open_pause_screen() {
    const boost::shared_ptr<GamePauseScreen> pause =
        GamePauseScreen::create(screen.screen_system());
    // Weak, so that a pause screen still open after this one is gone neither keeps the game alive
    // nor resumes a dead one.
    const boost::weak_ptr<lib::MiniGameBase> weak = game;
    pause->set_on_close([weak] {
        if (const boost::shared_ptr<lib::MiniGameBase> g = weak.lock())
            g->resume();
    });
    push_modal(pause);
}

void MiniGameScreen::Impl_::apply_cursor() {
    // While the screen is inactive, completed or paused, the game's request is ignored. Since
    // restore_cursor also clears the record, the request counts as new and is applied again once
    // play goes on.
    if (!screen.is_active() || completed() || game->paused()) {
        restore_cursor();
        return;
    }
    const std::string& request = game->cursor();
    // Acts on a change only. If the game asks for "hand" in ten frames running, the first sets the
    // cursor and the other nine return here; an empty request after that goes to cursor id 0.
    if (request == applied_cursor)
        return;
    applied_cursor = request;
    ScreenSystem* s = system();
    if (!s)
        return;
    if (!request.empty())
        s->cursor_manager().set_cursor(request);
    else
        s->cursor_manager().set_cursor_id(0);
}

// One step of a hosted game; needs a non-null game, which on_calculate checks. The completed flag
// is settled first because the pausing, play time, buttons, cursor and lessons below all depend on
// it.
void MiniGameScreen::Impl_::frame(float dt) {
    // The input covers the root, which its layout may size after the game was hosted.
    const math::Dimensions2<int> size = screen.control()->dimensions();
    if (input &&
        (input->dimensions().width != size.width || input->dimensions().height != size.height))
        input->set_dimensions(size);
    // Copies the game's answer into the decorations' flag, which does not go back, so the screen
    // stays completed whatever the game reports later.
    if (!completed() && game->is_complete())
        decorations->set_completed();
    if (!completed()) {
        const ScreenSystem* s = system();
        // Without a screen system the window counts as active. With an active window the pause
        // follows the screen stack: covered means paused, top means running.
        if (!s || s->is_window_active()) {
            if (!is_top() && !game->paused())
                game->pause();
            // Also lifts a pause for which no screen came up, for instance when there was no
            // controller to push the pause screen.
            if (is_top() && game->paused())
                game->resume();
        } else if (!game->paused()) {
            // Pausing before the pause screen opens makes this happen once: in the next frame the
            // game is already paused and the branch is skipped. When the window is active again,
            // the pause screen is still on top, so the game stays paused until it is closed.
            game->pause();
            open_pause_screen();
        }
    }
    // Called for a paused or completed game too, so what a pause stops is up to the game itself.
    game->update(dt);
    if (!completed()) {
        // The play time goes to the current player's statistics; without a controller, session or
        // player it is not counted.
        core::Session* session = controller() ? controller()->session() : nullptr;
        if (core::CampaignPlayer* player = session ? session->current_player() : nullptr)
            player->statistics().m_game_time += dt;
    }
    if (completed()) {
        // Repeated in each frame after completion, so a button that something enables again is off
        // by the next frame. The skip button is tested because there may be none.
        close_button->disable();
        test_button->disable();
        test_check_button->disable();
        help_button->disable();
        if (popcap::ImageTextPushButton* skip = decorations->skip_button())
            skip->disable();
    }
    // Comes before the ririvir bar moves, so a bar that fills up in this frame lets the game
    // finish in the next one at the earliest.
    decorations->check_completion();
    if (type == lib::mini_game_ririvir) {
        // A notice pushed here covers this screen, so the top test also keeps a second one from
        // being pushed over it.
        if (!completed() && is_top())
            check_ririvir_shuffle(
                game, screen.screen_system(),
                [this](const boost::shared_ptr<BasicScreen>& notice) { push_modal(notice); });
        decorations->update_ririvir_progress(dt);
    }
    decorations->update_drawers(dt);
    apply_cursor();
    // A lesson waits while the player holds something: its screen would pause the game and
    // drop what is held mid-drag.
    if (tutor && !completed() && !game->paused() && !game->select_down() && !game->context_down())
        tutor->update();
    // Panels are updated during a pause and after completion as well; one that should stand still
    // then has to check for itself.
    for (const boost::shared_ptr<MiniGamePanel>& panel : panels)
        panel->update(dt);
    decorations->update_texts(dt);
}

void MiniGameScreen::Impl_::on_key(int key) {
    // An ignored space is not lost when cheating is on: if the game is paused or completed, the
    // key falls through to the last branch and reaches the row's developer handler as 32.
    if (key == key_space && !completed() && !game->paused()) {
        game->pause();
        open_pause_screen();
    } else if (key == key_c && popcap::config_debug_cheating.value()) {
        decorations->complete();
    } else if (popcap::config_debug_cheating.value()) {
        const MiniGameRow* row = mini_game_row(type);
        if (row && row->on_developer_key && game)
            row->on_developer_key(*game, key);
    }
}

void MiniGameScreen::set_lessons_factory(const LessonsFactory& factory) {
    lessons_factory() = factory;
}

boost::shared_ptr<popcap::BasicScreen>
MiniGameScreen::create(const boost::shared_ptr<ScreenDataBasic>& data) {
    // The cast yields null for null data and for data of another kind, and both give an empty
    // screen pointer instead of an exception.
    auto* mini = dynamic_cast<MiniGameBasicScreenData*>(data.get());
    if (!mini)
        return {};
    return boost::make_shared<MiniGameScreen>(*mini);
}

boost::shared_ptr<popcap::BasicScreen>
create_mini_game_screen(const boost::shared_ptr<ScreenDataBasic>& data) {
    return MiniGameScreen::create(data);
}

boost::shared_ptr<MiniGameBasicScreenData>
create_mini_game_screen_data(popcap::ScreenSystem* system, std::int32_t type,
                             const std::string& id) {
    return boost::make_shared<MiniGameBasicScreenData>(system, type, id);
}

boost::shared_ptr<MiniGameScreen>
make_mini_game_screen(const boost::shared_ptr<MiniGameBasicScreenData>& data) {
    if (!data)
        return {};
    ScreenDataRequests* requests = nullptr;
    try {
        requests = &screen_data_requests();
    } catch (const std::logic_error&) {
        // No preloader (a level played without the application).
    }
    // The requests make the screen from the data; the result is empty if what they return is not a
    // mini-game screen.
    if (requests)
        return boost::dynamic_pointer_cast<MiniGameScreen>(requests->create_screen(data));
    // On this path the load is done on the spot. It has to come before the constructor, which
    // builds controls from the skin.
    data->load();
    return boost::make_shared<MiniGameScreen>(*data);
}

// Reads what it needs from the data while constructing and keeps no reference to the data object
// itself. The steps are ordered: make_game uses the test button and the decorations that
// make_controls creates.
MiniGameScreen::MiniGameScreen(MiniGameBasicScreenData& data)
    : BasicScreen(data.screen_system(), data.skin_path()),
      m(std::make_unique<Impl_>(*this, data.skin_path(), data.type())) {
    // A refused type makes nothing.
    built_mini_game_row(data.type());
    m->make_controls();
    m->make_game(data);
    m->decorations->create_upper_control();
    // The skin's "playlist_random" does not matter here.
    set_playlist_random(true);
}

// Makes the screen with its controls but no game. Until host() supplies one, on_calculate runs no
// frame and mini_game_type() answers -1.
MiniGameScreen::MiniGameScreen(popcap::ScreenSystem* system, const std::string& skin_path)
    : BasicScreen(system, skin_path), m(std::make_unique<Impl_>(*this, skin_path, -1)) {
    m->make_controls();
    m->decorations->create_upper_control();
    set_playlist_random(true);
}

MiniGameScreen::~MiniGameScreen() = default;

// Puts a game into the screen in place of the former one, or empties the screen when the game is
// null. The game is created only after its settings are loaded and its input is set, as create()
// takes the settings.
void MiniGameScreen::host(std::int32_t type, const boost::shared_ptr<lib::MiniGameBase>& game,
                          const boost::shared_ptr<lib::MiniGameSettingsBase>& settings,
                          const boost::shared_ptr<lib::MiniGamePrecomputeDataBase>& data,
                          const popcap::XmlValues* values, const std::string& id) {
    // The old lessons read the old game through this screen, so they go before it is replaced.
    m->tutor.reset();
    m->type = game ? type : -1;
    m->game = game;
    m->settings = settings;
    // Only a type that switches a test has a test check button to show.
    const MiniGameRow* row = game ? mini_game_row(type) : nullptr;
    m->test_check_button->set_visible(row && row->test_switched);
    // An input control from an earlier game stays attached here; its callbacks test for a game and
    // so do nothing.
    if (!game)
        return;
    if (settings) {
        popcap::Control* root = control();
        settings->set_callbacks(
            [this, root] {
                const ScreenSystem* system = m->system();
                const math::Point2<int> mouse =
                    system ? system->mouse_position() : math::Point2<int>();
                const math::Point2<int> at = root->absolute_position();
                // Screen position to position within the root: with the mouse at (500, 300) and
                // the root at (100, 50) the answer is (400, 250). Without a screen system the
                // mouse counts as (0, 0), which gives (-100, -50) for the same root.
                return math::Point2<int>(mouse.x - at.x, mouse.y - at.y);
            },
            [this] { m->send(20); }, [this] { m->send(21); });
        // Without values the settings are used just as the caller filled them.
        if (values)
            settings->load(*values, id);
    }
    if (popcap::ScreenSystem* system = screen_system())
        game->set_input(&system->input());
    game->create(settings, data);
    // The game hears the mouse buttons and the keys over the whole screen, only those no
    // other control took, and no button after completion.
    if (m->input)
        m->input->detach_from_parent();
    m->input = std::make_unique<InputControl>();
    control()->add_child(m->input.get());
    m->input->set_dimensions(control()->dimensions());
    // A raw pointer is enough, because the input that holds these callbacks is itself owned by the
    // Impl_.
    Impl_* impl = m.get();
    // Turns a game event into a callback that looks up the game and the completed flag when the
    // button is used, not when it is wired. Completion therefore silences the buttons without any
    // unhooking.
    const auto unless_completed = [impl](void (lib::MiniGameBase::*event)()) {
        return [impl, event] {
            if (impl->game && !impl->completed())
                (impl->game.get()->*event)();
        };
    };
    m->input->set_select_press_callback(
        unless_completed(&lib::MiniGameBase::on_select_press_event));
    m->input->set_select_release_callback(
        unless_completed(&lib::MiniGameBase::on_select_release_event));
    m->input->set_context_press_callback(
        unless_completed(&lib::MiniGameBase::on_context_press_event));
    m->input->set_context_release_callback(
        unless_completed(&lib::MiniGameBase::on_context_release_event));
    // Unlike the buttons, keys get through after completion; on_key decides for each key whether
    // that matters.
    m->input->set_key_press_callback([impl](int key) {
        if (impl->game)
            impl->on_key(key);
    });
    // Comes last, when the game that the tutor methods of this screen read is in place.
    m->tutor = std::make_unique<TutorLessonsManager>(session_controller_of(screen_system()), this);
}

lib::MiniGameBase* MiniGameScreen::mini_game() const {
    return m->game.get();
}

std::int32_t MiniGameScreen::mini_game_type() const {
    // The constructor sets the type before any game is made, so the type alone would be
    // misleading.
    return m->game ? m->type : -1;
}

TutorLessonsManager* MiniGameScreen::tutor() const {
    return m->tutor.get();
}

void MiniGameScreen::set_on_complete(const Callback& callback) {
    m->on_complete = callback;
}

void MiniGameScreen::set_on_close(const Callback& callback) {
    m->on_close = callback;
}

void MiniGameScreen::set_on_popped(const Callback& callback) {
    m->on_popped = callback;
}

void MiniGameScreen::on_help() {
    m->send(19);
}

void MiniGameScreen::on_test() {
    if (const MiniGameRow* row = mini_game_row(m->type); row && row->test_switched && m->game)
        row->test_switched(*m->game, m->test_check_button->is_checked());
    // For this type the click also sends a packet, as long as the game is not complete; the row's
    // test switch above works regardless of that.
    if (m->game && m->type == lib::mini_game_pipe_move && !m->game->is_complete())
        m->send(59);
}

void MiniGameScreen::on_close() {
    // The callback runs while the screen is still up. The pop is last because it may free the
    // screen, so nothing may use members after it.
    if (const Callback close = m->on_close)
        close();
    m->pop_top();
}

bool MiniGameScreen::completed() const {
    return m->completed();
}

MiniGameDecorations& MiniGameScreen::decorations() const {
    return *m->decorations;
}

void MiniGameScreen::add_panel(const boost::shared_ptr<MiniGamePanel>& panel) {
    // A null panel is ignored, so the frame and drawing loops can use the pointers unchecked.
    // Panels are updated and drawn in the order they were added.
    if (panel)
        m->panels.push_back(panel);
}

void MiniGameScreen::on_deactivated() {
    BasicScreen::on_deactivated();
    m->restore_cursor();
    // A button held while a modal screen opens is released for the game.
    if (lib::MiniGameBase* game = m->game.get()) {
        // Calls the game directly, past the completed test of the input callbacks, so a button
        // still held at completion is released too.
        if (game->select_down())
            game->on_select_release_event();
        if (game->context_down())
            game->on_context_release_event();
    }
}

void MiniGameScreen::on_calculate(float dt) {
    ProfileScope scope("MiniGameScreen::on_calculate()");
    BasicScreen::on_calculate(dt);
    // Without a game the decorations get no frame steps either, as frame() is what calls them.
    if (m->game)
        m->frame(dt);
}

void MiniGameScreen::on_popped() {
    BasicScreen::on_popped();
    // Runs after the base has handled the pop, on a copy of the callback as in on_close.
    if (const Callback popped = m->on_popped)
        popped();
}

void MiniGameScreen::on_click() {
    BasicScreen::on_click();
    m->decorations->on_click();
}

void MiniGameScreen::on_screen_control_draw(Sexy::Graphics* g) {
    BasicScreen::on_screen_control_draw(g);
    if (g)
        m->decorations->draw(*g, [this](Sexy::Graphics& graphics) {
            // The panels are drawn inside the decorations' own sequence, which puts them over the
            // progress bar and under the frame.
            for (const boost::shared_ptr<MiniGamePanel>& panel : m->panels)
                panel->draw(graphics);
        });
}

TutorLessonList MiniGameScreen::create_tutor_lessons(TutorLessonsManager& manager) {
    const LessonsFactory& factory = lessons_factory();
    // Without a factory the screen simply has no lessons.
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
    // The pause lasts only while another screen covers this one: with the window active, frame()
    // resumes a paused game as soon as this screen is top.
    if (m->game)
        m->game->pause();
}

void MiniGameScreen::resume_tutor_game() {
    if (m->game)
        m->game->resume();
}

} // namespace tarvo::game::gui
