#include "platform/os/SdlHandles.h"

#include <SDL.h>

namespace tarvo::os::sdl {

void WindowDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void RendererDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

void TextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

void CursorDeleter::operator()(SDL_Cursor* cursor) const {
    SDL_FreeCursor(cursor);
}

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void GLContextDeleter::operator()(void* context) const {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
}

} // namespace tarvo::os::sdl
