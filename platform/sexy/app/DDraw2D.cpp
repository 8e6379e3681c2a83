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
    m_driver = driver ? driver : "";
    m_surface_refused = false;
    m_vsync = vsync;
    // The window's framebuffer is the X server's own image, not a texture of a GL renderer:
    // SDL reads the hint once, at the first framebuffer of the video driver.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    m_surface_mode = surface_fits();
    if (!m_surface_mode && !make_renderer())
        return false;
    if (m_screen.GetWidth() != width || m_screen.GetHeight() != height)
        m_screen.Create(width, height);
    // The frame is drawn afresh each time and presented through GetBits.
    m_screen.set_holds_whole_fills(true);
    m_frame.Create(width, height);
    m_whole_next = true;
    m_cursor_rect = Rect();
    m_ready = true;
    m_error.clear();
    return true;
}

bool DDraw2D::surface_fits() const {
    if (m_vsync || !m_driver.empty() || m_surface_refused)
        return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return w == m_width && h == m_height;
}

bool DDraw2D::make_renderer() {
    int index = -1;
    if (!m_driver.empty()) {
        for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && m_driver == info.name)
                index = i;
        }
    }
    Uint32 flags = m_vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    m_renderer.reset(SDL_CreateRenderer(m_window, index, flags));
    if (!m_renderer && index >= 0)
        m_renderer.reset(SDL_CreateRenderer(m_window, -1, flags));
    if (!m_renderer) {
        m_error = std::string("SDL_CreateRenderer: ") + SDL_GetError();
        return false;
    }
    // A texture takes its scaling from the hint at its creation.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    m_texture.reset(SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, m_width, m_height));
    if (!m_texture) {
        m_error = std::string("SDL_CreateTexture: ") + SDL_GetError();
        m_renderer.reset();
        return false;
    }
    return true;
}

void DDraw2D::Cleanup() {
    // The texture belongs to the renderer: it goes first.
    m_texture.reset();
    m_renderer.reset();
    m_window = nullptr;
    m_surface_mode = false;
    m_ready = false;
}

Rect DDraw2D::presentation_rect() const {
    int w = m_width, h = m_height;
    if (m_renderer)
        SDL_GetRendererOutputSize(m_renderer.get(), &w, &h);
    else if (m_window)
        SDL_GetWindowSize(m_window, &w, &h);
    return letterbox_rect(w, h, m_width, m_height);
}

void DDraw2D::window_to_logical(int& x, int& y) const {
    if (!m_window)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    window_to_picture(letterbox_rect(w, h, m_width, m_height), m_width, m_height, x, y);
}

bool DDraw2D::Present(BaseCursorDrawer* cursor, int cursor_x, int cursor_y, const Rect& changed) {
    if (!m_ready)
        return false;
    // Nowhere to show it, and the renderer's driver fails badly on the dead connection; not a
    // failure to make the display again for.
    if (tarvo::os::display_lost())
        return true;
    const std::uint32_t* src = m_screen.GetBits();
    std::uint32_t* dst = m_frame.GetBits();
    if (!src || !dst)
        return false;
    // A window resized to or from the picture's size changes the way it is shown.
    if (surface_fits() != m_surface_mode) {
        m_texture.reset();
        m_renderer.reset();
        m_surface_mode = !m_surface_mode;
        if (!m_surface_mode && !make_renderer())
            return false;
        m_whole_next = true;
    }
    const Rect whole(0, 0, m_width, m_height);
    const Rect cursor_rect =
        cursor ? cursor_bounds(*cursor, cursor_x, cursor_y, m_width, m_height) : Rect();
    // The picture's changes and both places of the cursor: the old one shows the picture
    // again, the new one the picture under the cursor.
    m_sent.clear();
    for (const Rect& r : {m_whole_next ? whole : changed, m_cursor_rect, cursor_rect}) {
        const Rect clipped = r.Intersection(whole);
        if (!clipped.IsEmpty())
            m_sent.push_back(clipped);
    }
    for (const Rect& r : m_sent)
        for (int y = r.m_y; y < r.m_y + r.m_height; ++y)
            std::memcpy(dst + y * m_width + r.m_x, src + y * m_width + r.m_x,
                        sizeof(std::uint32_t) * r.m_width);
    if (cursor) {
        Graphics g(&m_frame);
        cursor->draw(g, cursor_x, cursor_y);
    }
    m_cursor_rect = cursor_rect;
    if (m_sent.empty())
        return true;
    if (!(m_surface_mode ? show_on_surface() : show_through_renderer())) {
        // Whatever reached the window, the next present shows all of it.
        m_whole_next = true;
        return false;
    }
    m_whole_next = false;
    return true;
}

bool DDraw2D::show_on_surface() {
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface) {
        m_error = std::string("SDL_GetWindowSurface: ") + SDL_GetError();
        return false;
    }
    // A framebuffer of another size than the window's (a scaled desktop) cannot take the
    // picture as it is: the renderer shows it from now on.
    if (surface->w != m_width || surface->h != m_height) {
        m_surface_refused = true;
        m_surface_mode = false;
        if (!make_renderer())
            return false;
        m_sent.assign(1, Rect(0, 0, m_width, m_height));
        return show_through_renderer();
    }
    tarvo::os::sdl::SurfacePtr frame(SDL_CreateRGBSurfaceWithFormatFrom(
        m_frame.GetBits(), m_width, m_height, 32, m_width * 4, SDL_PIXELFORMAT_ARGB8888));
    if (!frame) {
        m_error = std::string("SDL_CreateRGBSurfaceWithFormatFrom: ") + SDL_GetError();
        return false;
    }
    std::vector<SDL_Rect> rects;
    for (const Rect& r : m_sent) {
        SDL_Rect rect{r.m_x, r.m_y, r.m_width, r.m_height};
        SDL_Rect at = rect;
        if (SDL_BlitSurface(frame.get(), &rect, surface, &at) != 0) {
            m_error = std::string("SDL_BlitSurface: ") + SDL_GetError();
            return false;
        }
        rects.push_back(rect);
    }
    if (SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size())) != 0) {
        m_error = std::string("Redraw Windowed: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool DDraw2D::show_through_renderer() {
    for (const Rect& r : m_sent) {
        const SDL_Rect rect{r.m_x, r.m_y, r.m_width, r.m_height};
        if (SDL_UpdateTexture(m_texture.get(), &rect, m_frame.GetBits() + r.m_y * m_width + r.m_x,
                              m_width * 4) != 0) {
            m_error = std::string("Redraw Windowed: ") + SDL_GetError();
            return false;
        }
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
