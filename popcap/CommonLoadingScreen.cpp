/*
 * Shows the progress of one load job and gives way to the next screen when the job is done.
 * on_calculate() passes the progress to the drawer and marks the end; a later calculation calls
 * leave(), which closes this screen, may build and push the target, and then tells the owner. The
 * application's side comes from one shared set of services, which must be installed before a
 * screen is built, because the constructor gets its drawer there.
 */
#include "popcap/CommonLoadingScreen.h"

#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "platform/os/CodePage.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/ScreenSystem.h"

#include <chrono>
#include <string>
#include <thread>
#include <utility>

namespace tarvo::game::gui {

namespace {

popcap::ConfigValueReadOnly<bool> config_fast_level_loading("debug/@fast_level_loading", false);
using popcap::config_debug_out;
popcap::ConfigValueReadOnly<bool> config_log_much("debug/@log_much", false);

// A local static is built on first use, so code that runs during static initialization can already
// call this.
CommonLoadingScreenServices& services() {
    static CommonLoadingScreenServices instance;
    return instance;
}

} // namespace

void set_common_loading_screen_services(CommonLoadingScreenServices value) {
    // The whole set is replaced, so a member left empty in the new value clears the earlier one.
    // Screens that already exist see the new services but keep their drawer.
    services() = std::move(value);
}

const CommonLoadingScreenServices& common_loading_screen_services() {
    return services();
}

CommonLoadingScreen::CommonLoadingScreen(popcap::ScreenSystem* system, const std::string& skin_path,
                                         ScreenDataRequests* requests,
                                         const boost::shared_ptr<ScreenDataBasic>& screen_data,
                                         bool create_screen)
    : popcap::BasicScreen(system, skin_path), m_requests(requests), m_screen_data(screen_data),
      m_create_screen(create_screen) {
    // Both checks throw from the constructor, so the other methods use the request list and the
    // drawer without testing them.
    if (!m_requests)
        throw_logic_error(TARVO_HERE, "The loading screen has no request list.");
    // The drawer exists whatever the skin says about "enabled".
    if (services().make_drawer)
        m_drawer = services().make_drawer(skin_path + "/LoadingDrawer");
    if (!m_drawer)
        throw_logic_error(TARVO_HERE, "The loading screen has no loading drawer.");
}

CommonLoadingScreen::~CommonLoadingScreen() = default;

void CommonLoadingScreen::set_on_finished(std::function<void()> on_finished) {
    m_on_finished = std::move(on_finished);
}

void CommonLoadingScreen::on_activated() {
    popcap::BasicScreen::on_activated();
    if (services().show_cursor)
        services().show_cursor(false);
    log_info_channel.record() << "CommonLoadingScreen::on_activated()" << std::endl;
    if (popcap::ScreenSystem* system = screen_system()) {
        if (Sexy::SexyAppBase* app = system->app()) {
            // The old values must be saved before they are cleared. Activation and deactivation
            // have to alternate: a second activation in a row would save the cleared values.
            m_saved_wait_for_vsync = app->mWaitForVSync;
            m_saved_soft_vsync_wait = app->mSoftVSyncWait;
            app->mWaitForVSync = false;
            app->mSoftVSyncWait = false;
        }
    }
}

void CommonLoadingScreen::on_deactivated() {
    popcap::BasicScreen::on_deactivated();
    if (services().show_cursor)
        services().show_cursor(true);
    log_info_channel.record() << "CommonLoadingScreen::on_deactivated()" << std::endl;
    if (popcap::ScreenSystem* system = screen_system()) {
        if (Sexy::SexyAppBase* app = system->app()) {
            app->mWaitForVSync = m_saved_wait_for_vsync;
            app->mSoftVSyncWait = m_saved_soft_vsync_wait;
        }
    }
}

// The close comes before the push so that the target takes this screen's place. Members are still
// used after the close, so the screen must stay alive until this method returns.
void CommonLoadingScreen::leave() {
    if (services().pop_screen)
        services().pop_screen();
    else if (popcap::ScreenSystem* system = screen_system())
        system->pop_screen();
    if (m_create_screen) {
        const boost::shared_ptr<popcap::BasicScreen> screen =
            m_requests->create_screen(m_screen_data);
        // When no screen could be built nothing is pushed, and the owner is still told below.
        if (screen && services().push_screen)
            services().push_screen(screen);
    }
    if (m_on_finished)
        m_on_finished();
}

void CommonLoadingScreen::on_calculate(float dt) {
    popcap::BasicScreen::on_calculate(dt);
    popcap::ScreenSystem* system = screen_system();
    // m_finished is set further down, so leaving happens one calculation later at the earliest. It
    // also stays true, and the queue test keeps a second leave() from following while a queued pop
    // still waits.
    if (m_finished && system && system->top_screen() == this && system->is_queue_empty())
        leave();

    // Once loaded, the request list is no longer asked, so the progress stays at 1 whatever
    // becomes of the job there.
    m_progress = m_loaded ? 1.0f : m_requests->progress(m_screen_data);
    m_drawer->set_progress(m_progress);
    if (m_loaded)
        return;
    if (m_requests->state(m_screen_data) != ScreenDataLoader::state_done)
        return;
    // The debug setting skips the drawer's minimum showing time, never the wait for the job
    // itself.
    if (!config_fast_level_loading.value() && !m_drawer->is_min_time_elapsed())
        return;
    m_finished = true;
    m_loaded = true;
}

void CommonLoadingScreen::on_screen_control_draw(Sexy::Graphics* g) {
    popcap::BasicScreen::on_screen_control_draw(g);
    m_drawer->draw(g);
    if (config_debug_out.value()) {
        Sexy::Font* font = services().debug_font ? services().debug_font() : nullptr;
        ScreenDataLoader& loader = services().loader ? *services().loader : screen_data_loader();
        loader.draw_debug(g, font);
        // Adding 0.5 rounds to the nearest percent: 0.666 becomes 67.1 and is cut to 67.
        const int percent = static_cast<int>(m_progress * 100.0f + 0.5f);
        g->SetFont(font);
        g->SetColor(Sexy::Color(255, 255, 255));
        g->DrawString(os::cp1251_to_wide("loading_progress: " + std::to_string(percent) + "%"), 0,
                      20);
    }
    // The real sleep of 50 ms holds this screen to at most 20 draws a second.
    if (services().sleep)
        services().sleep(draw_sleep_ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(draw_sleep_ms));
}

boost::shared_ptr<CommonLoadingScreen>
create_common_loading_screen(const std::string& skin_path, ScreenDataRequests* requests,
                             const boost::shared_ptr<ScreenDataBasic>& screen_data,
                             bool create_screen, std::function<void()> on_finished) {
    // The screen is only built here; the caller has to put it on the stack.
    boost::shared_ptr<CommonLoadingScreen> screen(new CommonLoadingScreen(
        services().screen_system, skin_path, requests, screen_data, create_screen));
    if (on_finished)
        screen->set_on_finished(std::move(on_finished));
    return screen;
}

} // namespace tarvo::game::gui
