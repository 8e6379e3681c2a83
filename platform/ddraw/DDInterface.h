#pragma once
// The framework's display object, as far as the 3D display needs it: the window, its size,
// refresh rate and windowed flag, the display lock, and initialisation in 3D mode through the
// Direct3D display interface, which the rendering layer supplies through a factory.
#include "platform/d3d8/D3D8Types.h"
#include "platform/ddraw/DisplayApp.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Sexy {

class DDInterface;

// The 3D display the display object drives (Sexy::D3DInterface).
class D3DDisplay {
public:
    virtual ~D3DDisplay() = default;
    virtual bool init_from_display(DDInterface& display) = 0;
    // Shows the frame; changed: the part of it drawn since the last one shown (null: all).
    virtual bool present(const RECT* changed) = 0;
    // Lets the next frame draw only inside area (null: everywhere), over the picture kept from
    // the frame shown last; false when no such picture is kept (nothing is limited then). The
    // limit ends with the frame's present.
    virtual bool limit_frame(const RECT* area) = 0;
    virtual void cleanup() = 0;
    virtual void release_all_textures() = 0;
    virtual std::string last_error() const = 0;
};

class DDInterface {
public:
    enum Result { RESULT_OK = 0, RESULT_FAIL = 1, RESULT_3D_FAIL = 8 };

    // How display objects make their 3D display; set once at start-up by the rendering layer.
    using D3DFactory = std::function<std::unique_ptr<D3DDisplay>(DDInterface&)>;
    static void SetD3DFactory(D3DFactory factory);

    explicit DDInterface(DisplayApp* app = nullptr);
    virtual ~DDInterface();
    DDInterface(const DDInterface&) = delete;
    DDInterface& operator=(const DDInterface&) = delete;

    // window: the SDL_Window* of the application's window. Only 3D mode is built here; on
    // failure m_error_string holds "3D init error: " and the reason.
    int Init(HWND window, int width, int height, bool isWindowed, bool is3D);
    // Releases the 3D display's device and textures (before re-initialising and at the end).
    void Cleanup();
    // Shows the frame; false when it was not shown (a Direct3D failure or a lost device).
    // changed: the part drawn since the last frame shown (null: all of it).
    bool Redraw(const RECT* changed = nullptr);
    // The 3D display's limit_frame.
    bool limit_frame(const RECT* area);
    void release_all_textures();

    DisplayApp* app() { return m_app; }
    D3DDisplay* d3d() { return m_d3d.get(); }

    DisplayApp* m_app;
    DisplayApp m_default_app;
    HWND m_hwnd = nullptr;
    int m_width = 640;
    int m_height = 480;
    int m_refresh_rate = 60;
    bool m_is_windowed = true;
    bool m_is_3d = false;
    std::string m_error_string;
    // The display lock: redraw, cleanup and the texture registries.
    std::recursive_mutex m_critical_section;

private:
    std::unique_ptr<D3DDisplay> m_d3d;
};

} // namespace Sexy
