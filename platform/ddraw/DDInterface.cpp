/*
 * Ties the window settings to a replaceable 3D display made by a process-wide factory. The
 * constructor makes the display, Init releases its old device and starts it again with the new
 * settings, and Redraw presents until an error turns 3D mode off. After that, frames are refused
 * until Init succeeds.
 */
#include "platform/ddraw/DDInterface.h"

namespace Sexy {

namespace {

std::mutex g_factory_lock;
DDInterface::D3DFactory g_factory;

} // namespace

void DDInterface::SetD3DFactory(D3DFactory factory) {
    // Affects only display objects constructed later, as each calls the factory once, in its
    // constructor.
    std::lock_guard<std::mutex> lock(g_factory_lock);
    g_factory = std::move(factory);
}

DDInterface::DDInterface(DisplayApp* app) : m_app(app ? app : &m_default_app) {
    D3DFactory factory;
    {
        // Copied under the lock but called outside it, so a factory may itself call SetD3DFactory
        // without deadlocking on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(g_factory_lock);
        factory = g_factory;
    }
    if (factory)
        m_d3d = factory(*this);
}

DDInterface::~DDInterface() {
    Cleanup();
    m_d3d.reset();
}

int DDInterface::Init(HWND window, int width, int height, bool isWindowed, bool is3D) {
    Cleanup();
    m_hwnd = window;
    m_width = width;
    m_height = height;
    m_is_windowed = isWindowed;
    m_is_3d = is3D;
    m_error_string.clear();
    if (!is3D) {
        m_error_string = "2D display is not available";
        return RESULT_FAIL;
    }
    // The settings above are stored first because the display receives this object. With no
    // display, the message ends after its prefix.
    if (!m_d3d || !m_d3d->init_from_display(*this)) {
        m_error_string = "3D init error: " + (m_d3d ? m_d3d->last_error() : std::string());
        m_is_3d = false;
        return RESULT_3D_FAIL;
    }
    return RESULT_OK;
}

void DDInterface::Cleanup() {
    std::lock_guard<std::recursive_mutex> lock(m_critical_section);
    // Does not depend on m_is_3d, so the display is still cleaned up after 3D mode was turned off.
    if (m_d3d)
        m_d3d->cleanup();
}

bool DDInterface::Redraw(const RECT* changed) {
    std::lock_guard<std::recursive_mutex> lock(m_critical_section);
    if (!m_is_3d || !m_d3d)
        return false;
    if (!m_d3d->last_error().empty()) {
        // A failed Direct3D call leaves 3D mode; the application re-initialises the display.
        m_is_3d = false;
        return false;
    }
    return m_d3d->present(changed);
}

bool DDInterface::limit_frame(const RECT* area) {
    std::lock_guard<std::recursive_mutex> lock(m_critical_section);
    return m_is_3d && m_d3d && m_d3d->limit_frame(area);
}

void DDInterface::release_all_textures() {
    std::lock_guard<std::recursive_mutex> lock(m_critical_section);
    if (m_d3d)
        m_d3d->release_all_textures();
}

} // namespace Sexy
