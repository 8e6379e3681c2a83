/*
 * Keeps a broken X connection from ending the process, and asks the X server directly about a
 * window. Xlib functions are looked up at run time in the library SDL has loaded, and without them
 * the calls fall back to plain answers. The error handler records the loss in process-wide state,
 * which the queries read before and after talking to the server. Call watch_display_connection
 * first, or a break met by a query still gets Xlib's default handling.
 */
#include "platform/sexy/app/DisplayConnection.h"

#include "platform/os/StopRequests.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <dlfcn.h>

namespace Sexy {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

using IOErrorHandler = int (*)(Display*);
using IOErrorExitHandler = void (*)(Display*, void*);

// SDL loads the X library itself when its X11 driver starts: its functions are taken from that
// copy, so a program on another video driver never loads it.
struct Xlib {
    IOErrorHandler (*set_io_error_handler)(IOErrorHandler) = nullptr;
    void (*set_io_error_exit_handler)(Display*, IOErrorExitHandler, void*) = nullptr;
    int (*sync)(Display*, int) = nullptr;
    int (*get_geometry)(Display*, ::Window, ::Window*, int*, int*, unsigned*, unsigned*, unsigned*,
                        unsigned*) = nullptr;
    bool found = false;
};

// The lookup runs once and its result is kept for the whole process, so the first call must come
// after SDL's X11 driver has started. RTLD_NOLOAD yields null when the library is not already
// loaded.
const Xlib& xlib() {
    static const Xlib functions = [] {
        Xlib x;
        void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (!library)
            return x;
        x.set_io_error_handler = reinterpret_cast<decltype(x.set_io_error_handler)>(
            dlsym(library, "XSetIOErrorHandler"));
        // Older libraries have no exit handler: the process then ends at the break, at least
        // without hanging.
        x.set_io_error_exit_handler = reinterpret_cast<decltype(x.set_io_error_exit_handler)>(
            dlsym(library, "XSetIOErrorExitHandler"));
        x.sync = reinterpret_cast<decltype(x.sync)>(dlsym(library, "XSync"));
        x.get_geometry = reinterpret_cast<decltype(x.get_geometry)>(dlsym(library, "XGetGeometry"));
        // Only these two are required; callers test the exit handler and XGetGeometry separately.
        x.found = x.set_io_error_handler && x.sync;
        return x;
    }();
    return functions;
}

bool x11_info_of(SDL_Window* window, SDL_SysWMinfo* info) {
    // SDL reads the version from the struct to know its layout, so it must be filled in before the
    // query.
    SDL_VERSION(&info->version);
    return window && SDL_GetWindowWMInfo(window, info) && info->subsystem == SDL_SYSWM_X11;
}

Display* x11_display_of(SDL_Window* window) {
    SDL_SysWMinfo info;
    return x11_info_of(window, &info) ? info.info.x11.display : nullptr;
}

// Xlib calls this from inside whichever call met the break. The lost flag is set before the stop
// request, so code acting on the request already finds it.
int on_io_error(Display*) {
    tarvo::os::set_display_lost();
    tarvo::os::request_stop(tarvo::os::StopCause::display_lost);
    return 0;
}

// Returning lets the call that met the break fail instead of ending the process.
void on_io_error_exit(Display*, void*) {}

#endif

} // namespace

void watch_display_connection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    Display* display = x11_display_of(window);
    const Xlib& x = xlib();
    if (!display || !x.found)
        return;
    // The error handler is one per process, so the static installs it once; the exit handler below
    // belongs to a display and is set on each call.
    static const bool handler_set = (x.set_io_error_handler(on_io_error), true);
    (void)handler_set;
    if (x.set_io_error_exit_handler)
        x.set_io_error_exit_handler(display, on_io_error_exit, nullptr);
#else
    (void)window;
#endif
}

bool display_connection_alive(SDL_Window* window) {
    if (tarvo::os::display_lost())
        return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    // XSync waits for the server's reply. On a dead connection on_io_error runs within this call,
    // which is why the flag is read again afterwards.
    if (Display* display = x11_display_of(window))
        if (xlib().found)
            xlib().sync(display, 0);
#else
    (void)window;
#endif
    return !tarvo::os::display_lost();
}

bool server_window_size(SDL_Window* window, int* width, int* height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    const Xlib& x = xlib();
    if (tarvo::os::display_lost() || !x.found || !x.get_geometry || !x11_info_of(window, &info))
        return false;
    ::Window root = 0;
    int left = 0, top = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    // Lets the server work through requests already queued, such as a resize, before its size is
    // asked for. The outputs are written only on success.
    x.sync(info.info.x11.display, 0);
    if (!x.get_geometry(info.info.x11.display, info.info.x11.window, &root, &left, &top, &w, &h,
                        &border, &depth))
        return false;
    *width = int(w);
    *height = int(h);
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

} // namespace Sexy
