#include "platform/sexy/app/DDraw2D.h"

#include "platform/os/Letterbox.h"
#include "platform/os/StopRequests.h"
#include "platform/sexy/app/CursorDrawer.h"
#include "platform/sexy/graphics/Graphics.h"

#include <SDL.h>

#include <cstring>

namespace Sexy {

Rect letterbox_rect(int window_width, int window_height, int width, int height) {
    const tarvo::os::LetterboxRect r =
        tarvo::os::letterbox(window_width, window_height, width, height);
    return Rect(r.x, r.y, r.width, r.height);
}

void window_to_picture(const Rect& box, int width, int height, int& x, int& y) {
    if (box.m_width <= 0 || box.m_height <= 0)
        return;
    const auto scale = [](int v, int origin, int size, int target) {
        const long long d = static_cast<long long>(v - origin) * target;
        // Floor division, so positions left of the picture stay negative.
        return static_cast<int>(d >= 0 ? d / size : -((-d + size - 1) / size));
    };
    x = scale(x, box.m_x, box.m_width, width);
    y = scale(y, box.m_y, box.m_height, height);
}

DDraw2D::~DDraw2D() {
    Cleanup();
}

bool DDraw2D::Init(SDL_Window* window, int width, int height, const char* driver, bool vsync) {
    Cleanup();
    m_window = window;
    m_width = width;
    m_height = height;
    int index = -1;
    if (driver) {
        for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, driver) == 0)
                index = i;
        }
    }
    Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    m_renderer.reset(SDL_CreateRenderer(window, index, flags));
    if (!m_renderer && index >= 0)
        m_renderer.reset(SDL_CreateRenderer(window, -1, flags));
    if (!m_renderer) {
        m_error = std::string("SDL_CreateRenderer: ") + SDL_GetError();
        return false;
    }
    // A texture takes its scaling from the hint at its creation.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    m_texture.reset(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!m_texture) {
        m_error = std::string("SDL_CreateTexture: ") + SDL_GetError();
        Cleanup();
        return false;
    }
    if (m_screen.GetWidth() != width || m_screen.GetHeight() != height)
        m_screen.Create(width, height);
    // The frame is drawn afresh each time and presented through GetBits.
    m_screen.set_holds_whole_fills(true);
    m_frame.Create(width, height);
    m_error.clear();
    return true;
}

void DDraw2D::Cleanup() {
    // The texture belongs to the renderer: it goes first.
    m_texture.reset();
    m_renderer.reset();
    m_window = nullptr;
}

Rect DDraw2D::presentation_rect() const {
    int w = m_width, h = m_height;
    if (m_renderer)
        SDL_GetRendererOutputSize(m_renderer.get(), &w, &h);
    return letterbox_rect(w, h, m_width, m_height);
}

void DDraw2D::window_to_logical(int& x, int& y) const {
    if (!m_window)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    window_to_picture(letterbox_rect(w, h, m_width, m_height), m_width, m_height, x, y);
}

bool DDraw2D::Present(BaseCursorDrawer* cursor, int cursor_x, int cursor_y) {
    if (!m_renderer)
        return false;
    // Nowhere to show it, and the renderer's driver fails badly on the dead connection; not a
    // failure to make the display again for.
    if (tarvo::os::display_lost())
        return true;
    const std::uint32_t* src = m_screen.GetBits();
    std::uint32_t* dst = m_frame.GetBits();
    if (!src || !dst)
        return false;
    std::memcpy(dst, src, sizeof(std::uint32_t) * m_width * m_height);
    if (cursor) {
        Graphics g(&m_frame);
        cursor->draw(g, cursor_x, cursor_y);
    }
    if (SDL_UpdateTexture(m_texture.get(), nullptr, m_frame.GetBits(), m_width * 4) != 0) {
        m_error = std::string("Redraw Windowed: ") + SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = m_renderer.get();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const Rect box = presentation_rect();
    const SDL_Rect dest{box.m_x, box.m_y, box.m_width, box.m_height};
    SDL_RenderCopy(renderer, m_texture.get(), nullptr, &dest);
    SDL_RenderPresent(renderer);
    return true;
}

std::int32_t DDraw2D::WaitForVerticalBlank(std::uint32_t, void*) {
    return DD_OK;
}

std::int32_t DDraw2D::GetScanLine(std::uint32_t* line) {
    if (line)
        *line = 0;
    return DDERR_VERTICALBLANKINPROGRESS;
}

} // namespace Sexy
