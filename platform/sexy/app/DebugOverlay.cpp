/*
 * Paints debug text into small images that the caller fetches through image() and draws itself.
 * Two free functions build the text, and the update methods write it in white on black with one
 * shared font, made on first use. The frame-rate path counts calls between repaints, so update_fps
 * must run once per draw pass for the rate to be true; restart makes its next call repaint at
 * once. The mouse path keeps no count and repaints on every call.
 */
#include "platform/sexy/app/DebugOverlay.h"

#include "platform/os/Clock.h"
#include "platform/os/CodePage.h"
#include "platform/sexy/font/SysFont.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <cstdio>

namespace Sexy {

namespace {

constexpr int overlay_width = 150;

// An opaque image of the overlay's size, cleared to black.
void start_image(std::unique_ptr<MemoryImage>& image, int height) {
    // The height counts only on the first call; later calls keep the existing image and leave its
    // pixels alone, so callers clear it themselves before drawing.
    if (!image) {
        image = std::make_unique<MemoryImage>();
        image->Create(overlay_width, height);
        image->SetImageMode(false, false);
    }
}

} // namespace

std::vector<std::string> fps_overlay_lines(int fps, const RenderPeaks& peaks, int channels,
                                           int channels_playing, int channels_free,
                                           int sounds_loaded, int sound_slots) {
    char buf[128];
    std::vector<std::string> lines;
    // snprintf returns the length of the text, which becomes the string's size. That holds only
    // while a line fits in buf, so a longer format needs a larger buffer.
    const auto add = [&](int n) { lines.emplace_back(buf, static_cast<std::size_t>(n)); };
    add(std::snprintf(buf, sizeof buf, "FPS: %d", fps));
    add(std::snprintf(buf, sizeof buf, "n_triangles: %d", peaks.triangles));
    add(std::snprintf(buf, sizeof buf, "n_texles: %d", static_cast<int>(peaks.texels)));
    add(std::snprintf(buf, sizeof buf, "n_pixels: %d", static_cast<int>(peaks.pixels)));
    add(std::snprintf(buf, sizeof buf, "n_dp: %d", peaks.draw_calls));
    add(std::snprintf(buf, sizeof buf, "c(a, p, f): %d, %d, %d", channels, channels_playing,
                      channels_free));
    add(std::snprintf(buf, sizeof buf, "snds: %d/ %d", sounds_loaded, sound_slots));
    return lines;
}

std::string mouse_overlay_line(int x, int y) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "mouse: %d, %d", x, y);
    return std::string(buf, static_cast<std::size_t>(n));
}

// Constructor and destructor are defined here because the header only forward-declares Font and
// MemoryImage, and unique_ptr needs the complete types to delete them.
DebugOverlay::DebugOverlay() = default;
DebugOverlay::~DebugOverlay() = default;

Font& DebugOverlay::font() {
    if (!m_font)
        m_font = std::make_unique<SysFont>("Tahoma", 8);
    return *m_font;
}

// Setting m_restart lets the next update_fps repaint without waiting out the second, so the old
// rate does not linger in the image.
void DebugOverlay::restart() {
    m_timer_ms = tarvo::os::milliseconds();
    m_frames = 0;
    m_fps = 0;
    m_restart = true;
}

void DebugOverlay::update_fps(const RenderPeaks& peaks) {
    ++m_frames;
    Font& f = font();
    const int font_height = f.GetHeight();
    if (!m_fps_image) {
        // Room for the seven lines: with a font height of 13 the image is 102 pixels high, and the
        // last baseline lies at ascent + 82.
        start_image(m_fps_image, 6 * font_height + 24);
        m_restart = true;
    }
    const std::uint32_t now = tarvo::os::milliseconds();
    // Unsigned subtraction stays right when the millisecond counter wraps past zero.
    const std::uint32_t elapsed = now - m_timer_ms;
    if (elapsed < 1000 && !m_restart)
        return;
    if (m_restart) {
        m_fps = 0;
        m_restart = false;
    } else {
        // Rounded to the nearest whole rate: 61 frames in 1016 ms give 60.04, shown as 60. The
        // division cannot meet zero, since this branch needs at least 1000 ms elapsed.
        m_fps = static_cast<int>(m_frames * 1000.0 / elapsed + 0.5);
    }
    m_timer_ms = now;
    m_frames = 0;
    Graphics g(m_fps_image.get());
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, m_fps_image->GetWidth(), m_fps_image->GetHeight());
    g.SetColor(Color(255, 255, 255));
    g.SetFont(&f);
    const int ascent = f.GetAscent();
    // The channel and sound figures are constants here, so the last two lines always read "32, 0,
    // 32" and "0/ 256".
    const auto lines = fps_overlay_lines(m_fps, peaks, 32, 0, 32, 0, 256);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines after the first sit 4 pixels lower, which sets the frame rate apart from the
        // counters.
        const int y = i == 0 ? ascent : ascent + static_cast<int>(i) * font_height + 4;
        g.DrawString(tarvo::os::cp1251_to_wide(lines[i]), 2, y);
    }
    m_fps_image->BitsChanged();
}

void DebugOverlay::update_mouse(int x, int y) {
    Font& f = font();
    start_image(m_mouse_image, f.GetHeight() + 4);
    Graphics g(m_mouse_image.get());
    g.SetColor(Color(0, 0, 0));
    g.FillRect(0, 0, m_mouse_image->GetWidth(), m_mouse_image->GetHeight());
    g.SetColor(Color(255, 255, 255));
    g.SetFont(&f);
    g.DrawString(tarvo::os::cp1251_to_wide(mouse_overlay_line(x, y)), 2, f.GetAscent() + 2);
    m_mouse_image->BitsChanged();
}

// Any mode other than 0 gives the mouse image. The overlay keeps ownership of the returned
// pointer.
MemoryImage* DebugOverlay::image(int mode) const {
    return mode == 0 ? m_fps_image.get() : m_mouse_image.get();
}

} // namespace Sexy
