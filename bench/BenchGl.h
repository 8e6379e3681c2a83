#pragma once
// What the 3-D benchmarks share: a hidden GL window per side (so that neither side's context
// meets the other's), SDL_Renderer on its opengl driver, and the device's presented frame read
// back. Run with SDL_VIDEODRIVER=offscreen where no X server is.
#include "platform/d3d8/ComPtr.h"
#include "platform/d3d8/D3D8.h"
#include "platform/os/Thread.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

constexpr int kGlWidth = 1024, kGlHeight = 768;

inline SDL_Window*& window_slot(int side) {
    static SDL_Window* windows[2] = {};
    return windows[side];
}

inline SDL_Window* window(int side) {
    static const bool video = SDL_Init(SDL_INIT_VIDEO) == 0;
    SDL_Window*& w = window_slot(side);
    if (video && !w) {
        // As the game's window: the driver it loads may use every processor, though a program
        // that pins its main thread runs here.
        const tarvo::os::ProcessorPinningLift lift;
        w = SDL_CreateWindow("bench", 0, 0, kGlWidth, kGlHeight,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }
    return w;
}

inline void close_windows() {
    for (int side = 0; side < 2; ++side)
        if (SDL_Window*& w = window_slot(side)) {
            SDL_DestroyWindow(w);
            w = nullptr;
        }
}

// SDL_Renderer's opengl driver with batching on; null when that driver is not what SDL made.
inline SDL_Renderer* sdl_renderer(SDL_Window* window) {
    if (!window)
        return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // An SDL program's renderer, whose driver threads no pinning holds to one processor.
    SDL_Renderer* renderer = [window] {
        const tarvo::os::ProcessorPinningLift lift;
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }();
    if (!renderer)
        return nullptr;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    if (std::strcmp(info.name, "opengl") != 0) {
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    return renderer;
}

// The device's last presented frame, opaque.
inline std::vector<std::uint32_t> front_buffer(IDirect3DDevice8& dev) {
    tarvo::d3d8::ComPtr<IDirect3DSurface8> s;
    dev.CreateImageSurface(kGlWidth, kGlHeight, D3DFMT_A8R8G8B8, s.put());
    dev.GetFrontBuffer(s.get());
    D3DLOCKED_RECT lr;
    s->LockRect(&lr, nullptr, D3DLOCK_READONLY);
    std::vector<std::uint32_t> px(std::size_t(kGlWidth) * kGlHeight);
    for (int y = 0; y < kGlHeight; ++y)
        std::memcpy(&px[std::size_t(y) * kGlWidth], static_cast<char*>(lr.pBits) + y * lr.Pitch,
                    kGlWidth * 4);
    s->UnlockRect();
    for (auto& p : px)
        p |= 0xFF000000u;
    return px;
}

} // namespace bench
