/*
 * Runs the loading on a worker thread and polls its outcome from on_calculate on the main thread.
 * The two sides share one ScreenLoadingData: the worker fills screen or error and then raises
 * built or failed, while the screen sets stop to end the work early. on_calculate turns the counts
 * into progress and, once the menu is built and the drawers have had their minimum time, marks the
 * loading finished. The pop and the hand-over of the built screen follow on a later step, when
 * this screen is on top. The worker has to be joined before Impl goes away, which the destructor
 * does.
 */
#include "main/LoadingScreen.h"

#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "logic/game/CursorManager.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "main/GameApp.h"
#include "main/HiddenArtAdapters.h"
#include "main/LoadingDrawer.h"
#include "main/MainMenuScreen.h"
#include "platform/os/Clock.h"
#include "platform/os/Thread.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/ResourceManager.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImagePushButton.h"
#include "popcap/gui/StaticImage.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<bool> config_close_auto("loading_screen/@close_auto", true);
using popcap::config_debug_out;
// Skips the drawers' minimum showing time.
popcap::ConfigValueReadOnly<bool> config_fast_game_loading("debug/@fast_game_loading", false);
// Registered with its default; nothing reads it.
popcap::ConfigValueReadOnly<unsigned> config_loading_tick("loading_screen/@loading_tick", 10u);

// The application's resource manager and the main menu.
class AppSource : public LoadingScreen::Source {
public:
    // A null manager is accepted: the counts are then 0 of 0, so LoadingThread skips loading and
    // goes straight to building the menu.
    explicit AppSource(popcap::ResourceManager* manager) : m_manager(manager) {}
    void start_loading() override {
        if (m_manager)
            m_manager->start_loading("Common");
    }
    bool load_next() override { return m_manager && m_manager->load_next(); }
    std::string error_text() const override {
        return m_manager ? m_manager->error_text() : std::string();
    }
    unsigned loaded() const override { return m_manager ? m_manager->loaded() : 0; }
    unsigned total() const override { return m_manager ? m_manager->total() : 0; }
    // Called on the worker thread, so the menu's constructor must leave out work that belongs to
    // the main thread.
    boost::shared_ptr<BasicScreen> build_screen(popcap::ScreenSystem* system) override {
        return new_main_menu_screen(system);
    }

private:
    popcap::ResourceManager* m_manager;
};

// Null without a system or when its application is not a popcap::App.
popcap::ResourceManager* app_resources(popcap::ScreenSystem* system) {
    auto* shell = system ? dynamic_cast<popcap::App*>(system->app()) : nullptr;
    return shell ? &shell->resource_manager() : nullptr;
}

logic::CursorManager* cursor_manager_of(popcap::ScreenSystem* system) {
    ScreenSystem* game = game_screen_system(system);
    return game ? &game->cursor_manager() : nullptr;
}

GameApp* game_app_of(popcap::ScreenSystem* system) {
    ScreenSystem* game = game_screen_system(system);
    return game ? dynamic_cast<GameApp*>(game->game_app()) : nullptr;
}

} // namespace

// Loads until the counts agree, then builds the screen. The counts are compared before each load,
// so an empty group builds on the first pass. A stop request is noticed only between steps: a
// resource or a build in progress is completed first. The return value is 0 in every case; the
// outcome is told through built and failed.
int LoadingThread(LoadingScreen::ScreenLoadingData* data) {
    if (!data || !data->source)
        return 0;
    // Threads inherit the pinning of the thread that starts them (a host may pin it).
    os::unpin_current_thread();
    os::set_current_thread_priority(os::ThreadPriority::normal);
    try {
        LoadingScreen::Source& source = *data->source;
        while (!data->stop.load(std::memory_order_relaxed)) {
            if (source.loaded() == source.total()) {
                // Asked again because stop may have been set since the loop test, and building a
                // whole menu would hold up the joining thread for nothing.
                if (!data->stop.load(std::memory_order_relaxed)) {
                    data->screen = source.build_screen(data->system);
                    // Has to follow the write to screen: whoever reads built as true with acquire
                    // then also sees the complete pointer.
                    data->built.store(true, std::memory_order_release);
                }
                break;
            }
            try {
                // A group that runs out before its count is done all the same.
                if (!source.load_next() && source.loaded() != source.total())
                    break;
            } catch (const std::exception&) {
                // The source's text replaces the message of the caught exception. An error raised
                // by build_screen does not pass through this handler and is kept unchanged by the
                // outer one.
                const std::string text = source.error_text();
                throw_runtime_error(SourceLocation{"Gui\\LoadingScreen", 65, "LoadingThread"},
                                    text.c_str());
            }
        }
    } catch (...) {
        // Nothing leaves the thread: the screen raises it again on the main thread.
        data->error = std::current_exception();
        // Set after error for the same reason as built: on_calculate reads error only once it has
        // seen this flag.
        data->failed.store(true, std::memory_order_release);
    }
    return 0;
}

// Belongs to the main thread, except that the worker also uses source and data through plain
// pointers. Both must therefore outlive the thread.
struct LoadingScreen::Impl {
    logic::GamePacketClient packets;
    Continuation continuation;
    bool continue_requested = false;
    std::thread worker;
    std::unique_ptr<Source> source;
    boost::shared_ptr<ScreenLoadingData> data;
    std::unique_ptr<popcap::StaticImage> progress;
    // True while this screen still owes the cursor a show; on_calculate and on_deactivated both
    // test and clear it, so the debt is paid once.
    bool cursor_hidden = false;
    // Latched when loading ends, so the closing steps in on_calculate run a single time.
    bool finished = false;
    std::unique_ptr<popcap::ImagePushButton> continue_button;
    boost::shared_ptr<LoadingProgressDrawer> drawer;
    boost::shared_ptr<LoadingProgressDrawer> hidden_art;
    bool saved_wait_for_vsync = false;
    bool saved_soft_vsync_wait = false;
    // The two saved values above mean something only while this is true.
    bool vsync_saved = false;

    // Can be repeated: after the first join the thread is no longer joinable. It blocks until the
    // worker's current resource or build ends. A relaxed store is enough, since stop publishes no
    // other data and the join itself orders what the worker wrote.
    void join() {
        data->stop.store(true, std::memory_order_relaxed);
        if (worker.joinable())
            worker.join();
    }
};

LoadingScreen::LoadingScreen(popcap::ScreenSystem* system, const std::string& skin_path)
    : LoadingScreen(system, skin_path, std::make_unique<AppSource>(app_resources(system))) {}

LoadingScreen::LoadingScreen(popcap::ScreenSystem* system, const std::string& skin_path,
                             std::unique_ptr<Source> source)
    : BasicScreen(system, skin_path), m_impl(std::make_unique<Impl>()) {
    Impl& impl = *m_impl;
    impl.source = std::move(source);
    impl.data = boost::make_shared<ScreenLoadingData>();
    impl.data->source = impl.source.get();
    impl.data->system = system;
    impl.progress = std::make_unique<popcap::StaticImage>(control(), skin_path + "/progress");
    impl.continue_button =
        std::make_unique<popcap::ImagePushButton>(control(), skin_path + "/continue");
    // Without a controller or a packet sender no exit packet can arrive here, and joining the
    // worker is left to the destructor.
    if (SessionControllerBase* controller = session_controller_of(system))
        if (logic::GamePacketSender* sender = controller->game_packet_sender()) {
            impl.packets.set_sender(sender);
            impl.packets.subscribe(logic::GamePacketType::app_exit,
                                   [this](const logic::GameAction&) { stop_worker(); });
        }
    impl.continue_button->set_on_click([this] { on_continue_clicked(); });
    impl.continue_button->hide();
    popcap::Skin* main = popcap::skin();
    // A missing skin or key counts as disabled. With neither drawer present, on_calculate widens
    // the progress image instead.
    if (main && main->bool_value(skin_path + "/LoadingDrawer", "enabled", false))
        impl.drawer = boost::make_shared<LoadingDrawer>(skin_path + "/LoadingDrawer");
    if (main && main->bool_value(skin_path + "/HiddenArtLoading", "enabled", false)) {
        boost::shared_ptr<HiddenArtLoading> art = make_hidden_art_loading("menu/HiddenArtLoading");
        popcap::Skin* common = popcap::common_skin();
        // The switch is read from the main skin but the time from the common one, under this
        // screen's own path. Without that value the drawer keeps the time it was made with.
        if (art && common && common->value_exists(skin_path, "loading_time_min"))
            art->set_loading_time_min(common->float_value(skin_path, "loading_time_min"));
        impl.hidden_art = art;
    }
    // The last two statements keep their order: the worker reads the source and the data block
    // without a lock, so both must be ready before it starts. Starting the thread last also means
    // that no later statement can throw while it is running.
    impl.source->start_loading();
    impl.worker = std::thread(LoadingThread, impl.data.get());
}

LoadingScreen::~LoadingScreen() {
    m_impl->join();
}

void LoadingScreen::set_continuation(Continuation continuation) {
    m_impl->continuation = std::move(continuation);
}

// The built screen counts as one more step: with all 10 of 10 resources in and no menu yet,
// progress stands at 10 of 11.
unsigned LoadingScreen::done() const {
    return m_impl->source->loaded() +
           (m_impl->data->built.load(std::memory_order_acquire) ? 1u : 0u);
}

// The extra step also keeps the divisor in on_calculate above zero for an empty group.
unsigned LoadingScreen::total() const {
    return m_impl->source->total() + 1u;
}

bool LoadingScreen::is_finished() const {
    return m_impl->finished;
}

bool LoadingScreen::continue_requested() const {
    return m_impl->continue_requested;
}

popcap::Control* LoadingScreen::progress_image() const {
    return m_impl->progress.get();
}

popcap::ImagePushButton* LoadingScreen::continue_button() const {
    return m_impl->continue_button.get();
}

void LoadingScreen::set_hidden_art(boost::shared_ptr<LoadingProgressDrawer> drawer) {
    m_impl->hidden_art = std::move(drawer);
}

LoadingProgressDrawer* LoadingScreen::hidden_art() const {
    return m_impl->hidden_art.get();
}

void LoadingScreen::set_drawer(boost::shared_ptr<LoadingProgressDrawer> drawer) {
    m_impl->drawer = std::move(drawer);
}

LoadingProgressDrawer* LoadingScreen::drawer() const {
    return m_impl->drawer.get();
}

bool LoadingScreen::cursor_hidden() const {
    return m_impl->cursor_hidden;
}

void LoadingScreen::stop_worker() {
    m_impl->join();
}

// Tells that the thread has not been joined yet, not that it is still busy: it stays true after
// LoadingThread has returned.
bool LoadingScreen::worker_running() const {
    return m_impl->worker.joinable();
}

// Only records the request; the pop is left to on_calculate, which waits for a moment when the
// stack can change.
void LoadingScreen::on_continue_clicked() {
    m_impl->continue_requested = true;
    if (GameApp* app = game_app_of(screen_system()))
        app->on_startup_loaded();
}

void LoadingScreen::on_calculate(float dt) {
    BasicScreen::on_calculate(dt);
    Impl& impl = *m_impl;
    if (impl.data->failed.load(std::memory_order_acquire)) {
        // The thread is joined before its error is taken, and the flag is cleared before the
        // throw, so one failure is raised once.
        impl.join();
        std::exception_ptr error = impl.data->error;
        impl.data->failed.store(false, std::memory_order_relaxed);
        std::rethrow_exception(error);
    }
    popcap::ScreenSystem* system = screen_system();
    // The request stays set until this screen is on top and no stack change is queued, so a dialog
    // above it delays the hand-over without losing it.
    if (impl.continue_requested && system && system->top_screen() == this &&
        system->is_queue_empty()) {
        impl.continue_requested = false;
        if (SessionControllerBase* controller = session_controller_of(system))
            controller->pop_screen();
        else
            system->pop_screen();
        // An empty pointer tells the continuation that no screen was built.
        if (impl.continuation)
            impl.continuation(impl.data->built.load(std::memory_order_acquire)
                                  ? impl.data->screen
                                  : boost::shared_ptr<BasicScreen>());
        return;
    }
    // Both counts are read once per step, so the progress shown and the completion test below
    // agree even while the worker goes on counting.
    const unsigned done_steps = done(), total_steps = total();
    if (impl.drawer || impl.hidden_art) {
        const float progress = static_cast<float>(done_steps) / static_cast<float>(total_steps);
        if (impl.drawer)
            impl.drawer->set_progress(progress);
        if (impl.hidden_art)
            impl.hidden_art->set_progress(progress);
    } else {
        const math::Dimensions2<int> image = impl.progress->image_size();
        // Multiplies before dividing, to keep the fraction: an image 400 wide at 3 of 11 steps
        // becomes 400 * 3 / 11 = 109 wide, and at 11 of 11 the full 400.
        impl.progress->set_dimensions(math::Dimensions2<int>(
            static_cast<int>(static_cast<unsigned>(image.width) * done_steps / total_steps),
            image.height));
    }
    if (done_steps != total_steps)
        return;
    if (!config_fast_game_loading &&
        ((impl.hidden_art && !impl.hidden_art->is_min_time_elapsed()) ||
         (impl.drawer && !impl.drawer->is_min_time_elapsed())))
        return;
    if (impl.finished)
        return;
    impl.finished = true;
    if (impl.cursor_hidden) {
        if (logic::CursorManager* cursor = cursor_manager_of(system))
            cursor->show();
        impl.cursor_hidden = false;
    }
    if (config_close_auto) {
        // Makes the same request as a click on the button. The test for it stands earlier in this
        // method, so the pop comes on the next step at the soonest.
        impl.continue_requested = true;
        if (GameApp* app = game_app_of(system))
            app->on_startup_loaded();
    } else {
        impl.continue_button->set_visible(true);
    }
}

void LoadingScreen::on_activated() {
    BasicScreen::on_activated();
    logic::CursorManager* cursor = cursor_manager_of(screen_system());
    // Hides only a visible cursor, so one that was already hidden is not brought back by this
    // screen later.
    if (cursor && cursor->is_visible()) {
        cursor->hide();
        m_impl->cursor_hidden = true;
    }
    // The worker gets the time the frame would wait for the display.
    if (Sexy::SexyAppBase* app = screen_system() ? screen_system()->app() : nullptr) {
        m_impl->saved_wait_for_vsync = app->mWaitForVSync;
        m_impl->saved_soft_vsync_wait = app->mSoftVSyncWait;
        m_impl->vsync_saved = true;
        app->mWaitForVSync = false;
        app->mSoftVSyncWait = false;
    }
}

void LoadingScreen::on_deactivated() {
    BasicScreen::on_deactivated();
    // Covers leaving the screen before loading has finished, when on_calculate has not shown the
    // cursor yet.
    if (m_impl->cursor_hidden) {
        if (logic::CursorManager* cursor = cursor_manager_of(screen_system()))
            cursor->show();
        m_impl->cursor_hidden = false;
    }
    Sexy::SexyAppBase* app = screen_system() ? screen_system()->app() : nullptr;
    if (app && m_impl->vsync_saved) {
        app->mWaitForVSync = m_impl->saved_wait_for_vsync;
        app->mSoftVSyncWait = m_impl->saved_soft_vsync_wait;
        m_impl->vsync_saved = false;
    }
}

// The hidden art is drawn first and the intro drawer over it. The sleep at the end limits drawing
// to about 1000 / 50 = 20 frames a second.
void LoadingScreen::on_screen_control_draw(Sexy::Graphics* g) {
    BasicScreen::on_screen_control_draw(g);
    if (g && m_impl->hidden_art)
        m_impl->hidden_art->draw(g);
    if (g && m_impl->drawer)
        m_impl->drawer->draw(g);
    if (g && config_debug_out)
        if (popcap::Skin* main = popcap::skin())
            if (Sexy::Font* font = main->find_font("menu/buttons/big/font")) {
                g->SetFont(font);
                g->SetColor(Sexy::Color(255, 255, 255));
                g->DrawString(L"loading_progress: " + std::to_wstring(done()) + L"/" +
                                  std::to_wstring(total()),
                              0, 50);
            }
    // The worker gets the processor for a while after every frame.
    os::sleep_ms(50);
}

boost::shared_ptr<LoadingScreen> new_loading_screen(popcap::ScreenSystem* system,
                                                    const std::string& skin_path, int) {
    return boost::make_shared<LoadingScreen>(system, skin_path);
}

} // namespace tarvo::game::gui
