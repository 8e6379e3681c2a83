#pragma once
// The debug overlays drawn in the corner of the frame: mode 0 shows the frame rate with the
// render peaks, mode 1 the mouse position. Each keeps its own opaque image, drawn over the
// frame after the widgets.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sexy {

class Font;
class MemoryImage;

// The render counters' peaks over a window of draw passes.
struct RenderPeaks {
    int triangles = 0;
    float texels = 0;
    float pixels = 0;
    int draw_calls = 0;
};

// The text of the frame-rate overlay, one entry per line.
std::vector<std::string> fps_overlay_lines(int fps, const RenderPeaks& peaks, int channels,
                                           int channels_playing, int channels_free,
                                           int sounds_loaded, int sound_slots);
// The text of the mouse-coordinate overlay.
std::string mouse_overlay_line(int x, int y);

class DebugOverlay {
public:
    DebugOverlay();
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    // The overlay was turned on: the frame rate starts again from 0.
    void restart();
    // Once per draw pass in mode 0: counts the frame; once a second (or after a restart) the
    // image is written again.
    void update_fps(const RenderPeaks& peaks);
    // Once per draw pass in mode 1.
    void update_mouse(int x, int y);
    // The image of a mode; null before its first update.
    MemoryImage* image(int mode) const;

private:
    Font& font();

    std::unique_ptr<Font> m_font;
    std::unique_ptr<MemoryImage> m_fps_image;
    std::unique_ptr<MemoryImage> m_mouse_image;
    std::uint32_t m_timer_ms = 0;
    int m_frames = 0;
    int m_fps = 0;
    bool m_restart = false;
};

} // namespace Sexy
