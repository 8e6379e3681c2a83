#include "platform/sexy/app/AppWindow.h"

#include "platform/os/CodePage.h"
#include "platform/os/StopRequests.h"
#include "platform/os/Thread.h"
#include "platform/sexy/app/DisplayConnection.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace Sexy {

namespace {

void quit_video_at_exit() {
    // Quitting walks the windows and the display: not through a connection that is gone.
    if (!tarvo::os::display_lost())
        SDL_Quit();
}

} // namespace

void AppWindow::start_video() {
    if (m_video_started)
        return;
    // Closing the window is one WM_CLOSE. The signals that end the program are the main loop's
    // stop requests, not SDL's quit event.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Before the OpenGL driver loads, and before the sound driver's threads start.
    tarvo::os::cap_software_gl_threads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("Cannot start the video system: ") + SDL_GetError());
    m_video_started = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    m_wakes_on_events =
        driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
    // The video system stays up until exit: its OpenGL driver is loaded once per process,
    // and its threads end before the leak checker looks at the heap.
    static const bool quit_at_exit = (std::atexit(quit_video_at_exit), true);
    (void)quit_at_exit;
}

bool AppWindow::create(const std::wstring& title, int width, int height, bool with_gl) {
    // Showing a window waits for the server's answer.
    if (tarvo::os::display_lost())
        return false;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    // An OpenGL window loads the driver, which counts the processors its rendering threads may
    // use: they are not the main thread's one.
    std::optional<tarvo::os::ProcessorPinningLift> lift;
    if (with_gl) {
        flags |= SDL_WINDOW_OPENGL;
        lift.emplace();
    }
    m_window.reset(SDL_CreateWindow(tarvo::os::wide_to_utf8(title).c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width, height, flags));
    if (!m_window)
        return false;
    SDL_SetWindowMinimumSize(m_window.get(), 160, 120);
    watch_display_connection(m_window.get());
    m_has_gl = with_gl;
    return true;
}

void AppWindow::destroy() {
    // Hiding the window waits for the server's answer: a connection that broke unnoticed is
    // found now, and the window is then left to the end of the process.
    if (m_window)
        display_connection_alive(m_window.get());
    m_window.reset();
    m_has_gl = false;
}

void AppWindow::set_title(const std::wstring& title) {
    if (m_window)
        SDL_SetWindowTitle(m_window.get(), tarvo::os::wide_to_utf8(title).c_str());
}

bool AppWindow::set_mode(bool windowed, int width, int height) {
    if (!m_window || tarvo::os::display_lost())
        return true;
    if (!windowed && full_screen_granted())
        return true;
    SDL_SetWindowFullscreen(m_window.get(), 0);
    SDL_SetWindowSize(m_window.get(), width, height);
    return windowed;
}

bool AppWindow::full_screen_granted() {
    if (SDL_SetWindowFullscreen(m_window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return false;
    // SDL takes the desktop's size at once; the window manager, when there is one, gives it in
    // its own time, and without one the window keeps its size.
    constexpr std::uint32_t patience_ms = 500, step_ms = 10;
    for (std::uint32_t waited = 0;; waited += step_ms) {
        int server_width = 0, server_height = 0, width = 0, height = 0;
        if (!server_window_size(m_window.get(), &server_width, &server_height))
            return true;
        SDL_GetWindowSize(m_window.get(), &width, &height);
        if (server_width == width && server_height == height)
            return true;
        if (waited >= patience_ms)
            return false;
        SDL_Delay(step_ms);
    }
}

bool AppWindow::minimized() const {
    return m_window && (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_MINIMIZED) != 0;
}

bool AppWindow::size(int* width, int* height) const {
    if (!m_window)
        return false;
    SDL_GetWindowSize(m_window.get(), width, height);
    return true;
}

bool AppWindow::window_rect(Rect* rect) const {
    if (!m_window)
        return false;
    int x, y, w, h, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(m_window.get(), &x, &y);
    SDL_GetWindowSize(m_window.get(), &w, &h);
    SDL_GetWindowBordersSize(m_window.get(), &top, &left, &bottom, &right);
    *rect = Rect(x - left, y - top, w + left + right, h + top + bottom);
    return true;
}

bool AppWindow::client_rect(Rect* rect) const {
    if (!m_window)
        return false;
    int x, y, w, h;
    SDL_GetWindowPosition(m_window.get(), &x, &y);
    SDL_GetWindowSize(m_window.get(), &w, &h);
    *rect = Rect(x, y, w, h);
    return true;
}

bool AppWindow::work_area(Rect* rect) const {
    if (!m_window)
        return false;
    SDL_Rect r;
    const int index = SDL_GetWindowDisplayIndex(m_window.get());
    if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &r) != 0)
        return false;
    *rect = Rect(r.x, r.y, r.w, r.h);
    return true;
}

void AppWindow::move(int x, int y, int width, int height) {
    if (!m_window)
        return;
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(m_window.get(), &top, &left, &bottom, &right);
    SDL_SetWindowPosition(m_window.get(), x + left, y + top);
    SDL_SetWindowSize(m_window.get(), width - left - right, height - top - bottom);
}

void AppWindow::warp_mouse(int x, int y) {
    if (m_window)
        SDL_WarpMouseInWindow(m_window.get(), x, y);
}

void AppWindow::start_text_input() {
    SDL_StartTextInput();
}

void AppWindow::pump(const std::function<void(const void* event)>& handle) {
    if (!m_video_started || tarvo::os::display_lost())
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(&event);
}

bool AppWindow::wait_for_event(std::uint32_t ms) {
    if (!m_video_started || !m_wakes_on_events || tarvo::os::display_lost())
        return false;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    return true;
}

std::string AppWindow::last_error() {
    return SDL_GetError();
}

} // namespace Sexy
