#pragma once
// The 2D display path: the DirectDraw draw surface is a memory image the size of the
// application's picture; a redraw copies what changed of it (with the cursor drawn over the
// copy, so the surface itself never holds a cursor) to the window. A window of the picture's
// own size takes the changed rectangles straight into its framebuffer (the X server's shared
// memory image, no OpenGL); any other size, or a wish for vsync, goes through an SDL renderer:
// the changed rectangles are uploaded into a streaming texture, which is presented scaled and
// letterboxed. The vertical-blank and scan-line queries of the old redraw answer at once: the
// renderer's own vsync does that work.
#include "platform/os/SdlHandles.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/graphics/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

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
    bool initialized() const { return m_ready; }

    MemoryImage* GetScreenImage() { return &m_screen; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // In window pixels.
    Rect presentation_rect() const;
    void window_to_logical(int& x, int& y) const;

    // Shows the screen image; the cursor drawer, when given, draws at (cursor_x, cursor_y).
    // changed: where the screen image may differ from the last present (the whole picture
    // when unknown); the first present after Init or a change of the window's size shows all.
    bool Present(BaseCursorDrawer* cursor, int cursor_x, int cursor_y, const Rect& changed);
    bool Present(BaseCursorDrawer* cursor, int cursor_x, int cursor_y) {
        return Present(cursor, cursor_x, cursor_y, Rect(0, 0, m_width, m_height));
    }
    // The pixels last presented, cursor included (empty before the first present).
    const MemoryImage& presented() const { return m_frame; }
    // Null while the window's framebuffer shows the picture.
    SDL_Texture* texture() const { return m_texture.get(); }
    bool uses_window_surface() const { return m_surface_mode; }
    // The rectangles of the picture the last present sent to the window.
    const std::vector<Rect>& presented_rects() const { return m_sent; }

    std::int32_t WaitForVerticalBlank(std::uint32_t flags, void* event);
    std::int32_t GetScanLine(std::uint32_t* line);

    const std::string& error() const { return m_error; }

private:
    // Whether the window's framebuffer can show the picture as it is.
    bool surface_fits() const;
    bool make_renderer();
    bool show_on_surface();
    bool show_through_renderer();

    SDL_Window* m_window = nullptr; // the application's
    std::string m_driver;
    bool m_ready = false;
    bool m_vsync = false;
    bool m_surface_mode = false;
    bool m_surface_refused = false;
    bool m_whole_next = true;
    Rect m_cursor_rect; // of the last present; empty without a cursor
    std::vector<Rect> m_sent;
    tarvo::os::sdl::RendererPtr m_renderer;
    tarvo::os::sdl::TexturePtr m_texture;
    int m_width = 0;
    int m_height = 0;
    MemoryImage m_screen;
    MemoryImage m_frame;
    std::string m_error;
};

} // namespace Sexy
