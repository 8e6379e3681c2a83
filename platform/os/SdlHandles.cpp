#include "platform/os/SdlHandles.h"

#include "platform/os/StopRequests.h"

#include <SDL.h>

namespace tarvo::os::sdl {

// Freeing what lives on a display that is gone would wait on its dead connection for ever: it is
// left to the end of the process.

void WindowDeleter::operator()(SDL_Window* window) const {
    if (display_lost())
        return;
    SDL_DestroyWindow(window);
}

void RendererDeleter::operator()(SDL_Renderer* renderer) const {
    if (display_lost())
        return;
    SDL_DestroyRenderer(renderer);
}

void TextureDeleter::operator()(SDL_Texture* texture) const {
    if (display_lost())
        return;
    SDL_DestroyTexture(texture);
}

void CursorDeleter::operator()(SDL_Cursor* cursor) const {
    if (display_lost())
        return;
    SDL_FreeCursor(cursor);
}

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void GLContextDeleter::operator()(void* context) const {
    if (display_lost())
        return;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

} // namespace tarvo::os::sdl
