#pragma once
// The 2D display path: the DirectDraw draw surface is a memory image the size of the
// application's picture; a redraw copies it (with the cursor drawn over the copy, so the
// surface itself never holds a cursor) into an SDL streaming texture and presents it,
// scaled and letterboxed to the window. The vertical-blank and scan-line queries of the old
// redraw answer at once: the renderer's own vsync does that work.
#include "platform/os/SdlHandles.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/graphics/Rect.h"

#include <cstdint>
#include <string>

namespace Sexy {

class BaseCursorDrawer;

enum : std::int32_t {
    DD_OK = 0,
    DDERR_VERTICALBLANKINPROGRESS = static_cast<std::int32_t>(0x88760219),
};

// The largest rectangle of the picture's aspect ratio centred in the window.
Rect letterbox_rect(int window_width, int window_height, int width, int height);
// A window position to picture coordinates through the letterbox (outside positions map past
// the picture's edges, as Windows client coordinates do).
void window_to_picture(const Rect& letterbox, int width, int height, int& x, int& y);

class DDraw2D {
public:
    DDraw2D() = default;
    ~DDraw2D();
    DDraw2D(const DDraw2D&) = delete;
    DDraw2D& operator=(const DDraw2D&) = delete;

    // Makes the renderer and the texture for a width x height picture. driver: an SDL render
    // driver name ("opengl", "software") or null for SDL's choice.
    bool Init(SDL_Window* window, int width, int height, const char* driver, bool vsync);
    void Cleanup();
    bool initialized() const { return m_renderer != nullptr; }

    MemoryImage* GetScreenImage() { return &m_screen; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // In window pixels.
    Rect presentation_rect() const;
    void window_to_logical(int& x, int& y) const;

    // Shows the screen image; the cursor drawer, when given, draws at (cursor_x, cursor_y).
    bool Present(BaseCursorDrawer* cursor, int cursor_x, int cursor_y);
    // The pixels last presented, cursor included (empty before the first present).
    const MemoryImage& presented() const { return m_frame; }
    SDL_Texture* texture() const { return m_texture.get(); }

    std::int32_t WaitForVerticalBlank(std::uint32_t flags, void* event);
    std::int32_t GetScanLine(std::uint32_t* line);

    const std::string& error() const { return m_error; }

private:
    SDL_Window* m_window = nullptr; // the application's
    tarvo::os::sdl::RendererPtr m_renderer;
    tarvo::os::sdl::TexturePtr m_texture;
    int m_width = 0;
    int m_height = 0;
    MemoryImage m_screen;
    MemoryImage m_frame;
    std::string m_error;
};

} // namespace Sexy
