#pragma once
// The connection to the X display under SDL's window. When it breaks (the server ends with the
// desktop session, or dies), the window system's default reaction ends the process at once,
// without the saves, and its exit handlers then wait on the dead connection for ever. Watched,
// a broken connection only marks the display lost and asks the main loop to close; the call
// that met the break returns with nothing.
struct SDL_Window;

namespace Sexy {

// Watches the connection the window was made on; windows of other video drivers have none.
void watch_display_connection(SDL_Window* window);
// A round trip to the server of the window's display: false when the connection is lost, now
// or before.
bool display_connection_alive(SDL_Window* window);

// The size the display's server gives the window, which SDL may not know: without a window
// manager a full-screen request changes SDL's idea of the size and nothing on the screen. False
// where the server cannot be asked (other video drivers).
bool server_window_size(SDL_Window* window, int* width, int* height);

} // namespace Sexy
