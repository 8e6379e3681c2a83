#pragma once
// Owning handles of SDL objects: each frees its object with the matching SDL call when it goes,
// except what lives on a display that is lost (StopRequests.h).
// The header names SDL's types only, so code that holds a handle needs no SDL header.
#include <memory>

struct SDL_Cursor;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace tarvo::os::sdl {

struct WindowDeleter {
    void operator()(SDL_Window* window) const;
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const;
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
struct CursorDeleter {
    void operator()(SDL_Cursor* cursor) const;
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
// SDL_GLContext is a plain pointer.
struct GLContextDeleter {
    void operator()(void* context) const;
};

using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
using CursorPtr = std::unique_ptr<SDL_Cursor, CursorDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
using GLContextPtr = std::unique_ptr<void, GLContextDeleter>;

} // namespace tarvo::os::sdl
