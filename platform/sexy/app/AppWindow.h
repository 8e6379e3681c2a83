#pragma once
// The application's window over SDL2: the video system, the window itself (made with or
// without OpenGL), its mode and size, its rectangles on the screen, and the event queue.
#include "platform/os/SdlHandles.h"
#include "platform/sexy/graphics/Rect.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Sexy {

class AppWindow {
public:
    // Starts SDL's video system for this window (throws when it cannot); later calls do nothing.
    void start_video();
    bool video_started() const { return m_video_started; }

    // Makes the window, centred, width x height; false when SDL cannot.
    bool create(const std::wstring& title, int width, int height, bool with_gl);
    void destroy();
    SDL_Window* get() const { return m_window.get(); }
    explicit operator bool() const { return m_window != nullptr; }
    bool has_gl() const { return m_has_gl; }

    void set_title(const std::wstring& title);
    // Windowed at width x height, or full screen on the desktop's mode. False when full screen
    // was asked and not granted: the window is then windowed at width x height.
    bool set_mode(bool windowed, int width, int height);
    bool minimized() const;
    // The drawable size in window coordinates; false without a window.
    bool size(int* width, int* height) const;
    // Window and client rectangles in screen coordinates; the usable area of its screen.
    bool window_rect(Rect* rect) const;
    bool client_rect(Rect* rect) const;
    bool work_area(Rect* rect) const;
    // The window rectangle (frame included) moves to (x, y) and takes the size.
    void move(int x, int y, int width, int height);
    // The system pointer to a point of the window.
    void warp_mouse(int x, int y);
    void start_text_input();

    // Hands every waiting event (an SDL_Event) to handle; none once the display is lost.
    void pump(const std::function<void(const void* event)>& handle);
    // Waits up to ms milliseconds for the next event, leaving it in the queue. False, at once,
    // where the video driver cannot wake a waiting program (SDL would poll every millisecond
    // instead) or the display is lost.
    bool wait_for_event(std::uint32_t ms);
    // SDL's last error text.
    static std::string last_error();

private:
    bool full_screen_granted();

    tarvo::os::sdl::WindowPtr m_window;
    bool m_has_gl = false;
    bool m_video_started = false;
    bool m_wakes_on_events = false;
};

} // namespace Sexy
