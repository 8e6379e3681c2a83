/*
 * Lets ordinary drawing go into a texture and copies its pixels back when they are asked for.
 * begin_draw makes the texture if it is missing and saves the device's target, depth surface and
 * viewport; end_draw puts them back. Reads go through make_read_back, which pairs the render
 * surface with one in system memory for CopyRects to fill. GetBits finishes its read within one
 * call, while do_lock keeps the system-memory surface locked until do_unlock. A held
 * m_read_back_surface therefore marks an open read, and do_lock and GetBits start no second one
 * meanwhile.
 */
#include "render/RTImage.h"

#include "base/util/ProfileScope.h"
#include "render/D3DInterface.h"

#include <algorithm>
#include <cstring>

namespace Sexy {

RTImage::RTImage(D3DInterface* d3dInterface) : D3DImage(d3dInterface) {}

RTImage::~RTImage() {
    cleanup();
    // The stored pointer is compared before it is used, so an image that outlives its interface
    // does not call through the old one.
    if (m_d3d_interface && m_d3d_interface == D3DInterface::current())
        m_d3d_interface->remove_render_target(this);
}

// Null when there is no usable interface: Create, begin_draw, end_draw and do_lock then do
// nothing, and GetBits falls back on the memory bits.
IDirect3DDevice8* RTImage::device() const {
    D3DInterface* d3d = ready();
    return d3d ? d3d->device() : nullptr;
}

void RTImage::Create(int width, int height) {
    tarvo::ProfileScope scope("RTImage:Create");
    IDirect3DDevice8* dev = device();
    if (!dev)
        return;
    // The size is stored before the texture is attempted, so after a failure begin_draw can try
    // again with the same numbers.
    m_width = width;
    m_height = height;
    // A target made again gives up its old texture first: put releases it.
    dev->CreateTexture(static_cast<UINT>(width), static_cast<UINT>(height), 1,
                       D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                       m_render_texture.put());
    m_viewport =
        D3DVIEWPORT8{0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0.0f, 1.0f};
    MemoryImage::Create(width, height);
    if (m_render_texture)
        m_d3d_interface->add_render_target(this);
    // The qualified call bypasses the override below, which would read the new texture back from
    // the device.
    MemoryImage::GetBits();
}

void RTImage::begin_draw() {
    tarvo::ProfileScope scope("RTImage:begin_draw");
    IDirect3DDevice8* dev = device();
    if (!dev)
        return;
    if (!m_render_texture)
        Create(m_width, m_height);
    if (!m_render_texture)
        return;
    m_render_texture->GetSurfaceLevel(0, m_render_surface.put());
    dev->GetViewport(&m_saved_viewport);
    dev->GetRenderTarget(m_saved_target.put());
    dev->GetDepthStencilSurface(m_saved_depth.put());
    // The texture is drawn without a depth buffer. The old viewport has to be saved before this
    // call and the new one set after it, because changing the target resets the viewport to the
    // whole target.
    dev->SetRenderTarget(m_render_surface.get(), nullptr);
    dev->SetViewport(&m_viewport);
    // Opens the scene when none is open. The image's drawing state may belong to a graphics
    // object that no longer exists, and every draw sets its own states anyway.
    m_d3d_interface->pre_draw(nullptr);
    // Colour 0 is fully transparent, so a drawing pass starts empty and does not add to the
    // previous picture.
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
}

void RTImage::end_draw() {
    tarvo::ProfileScope scope("RTImage:end_draw");
    IDirect3DDevice8* dev = device();
    // Nothing to restore when begin_draw did not switch the target (no texture could be
    // made): the saved viewport would otherwise shut the screen's drawing off.
    if (!dev || !m_saved_target)
        return;
    dev->EndScene();
    // Target first, then viewport, for the same reason as in begin_draw.
    dev->SetRenderTarget(m_saved_target.get(), m_saved_depth.get());
    dev->SetViewport(&m_saved_viewport);
    // The Get calls in begin_draw took references on these surfaces, which are given up here. An
    // empty m_saved_target also makes a second end_draw without a begin_draw return early.
    m_render_surface.reset();
    m_saved_target.reset();
    m_saved_depth.reset();
    BitsChanged();
}

// A render target in the default pool cannot be locked directly, hence the copy in system memory.
// Its format must match the render texture's, as CopyRects does not convert. Both callers check
// m_render_texture first, since it is used here without a test.
bool RTImage::make_read_back(IDirect3DDevice8* dev) {
    if (!m_read_back_texture)
        dev->CreateTexture(static_cast<UINT>(m_width), static_cast<UINT>(m_height), 1, 0,
                           D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, m_read_back_texture.put());
    if (!m_read_back_texture)
        return false;
    m_render_texture->GetSurfaceLevel(0, m_render_surface.put());
    m_read_back_texture->GetSurfaceLevel(0, m_read_back_surface.put());
    return m_render_surface && m_read_back_surface;
}

void RTImage::do_lock(Lock& lock, const Rect& rect, int) {
    tarvo::ProfileScope scope("RTImage:do_lock");
    IDirect3DDevice8* dev = device();
    // Pixel reads at the last row or column ask for a rectangle past the image.
    const Rect r = rect.Intersection(GetRect());
    // On this and the later early returns lock is left exactly as the caller passed it.
    if (!dev || !m_render_texture || r.IsEmpty() || m_read_back_surface)
        return;
    if (!make_read_back(dev)) {
        m_render_surface.reset();
        m_read_back_surface.reset();
        m_read_back_texture.reset();
        return;
    }
    // Right and bottom are exclusive. A 5 by 5 rectangle at 10, 20 gives 10 to 15 and 20 to 25; it
    // is copied to the same place in the read-back surface and that same area is locked, so pBits
    // points at pixel 10, 20.
    const RECT area{r.m_x, r.m_y, r.m_x + r.m_width, r.m_y + r.m_height};
    D3DInterface::check_dx_error(m_read_back_surface->UnlockRect(), "");
    {
        tarvo::ProfileScope copy("RTImage:do_lock:CopyRects");
        const POINT at{r.m_x, r.m_y};
        D3DInterface::check_dx_error(
            dev->CopyRects(m_render_surface.get(), &area, 1, m_read_back_surface.get(), &at), "");
    }
    D3DInterface::check_dx_error(m_read_back_surface->UnlockRect(), "");
    D3DLOCKED_RECT locked{};
    bool failed;
    {
        tarvo::ProfileScope lock_scope("RTImage:do_lock:LockRect");
        failed = D3DInterface::check_dx_error(
            m_read_back_surface->LockRect(&locked, &area, D3DLOCK_READONLY), "");
    }
    m_render_surface.reset();
    // The surface keeps the read-back texture alive until do_unlock.
    m_read_back_texture.reset();
    if (failed) {
        m_read_back_surface.reset();
        return;
    }
    // The caller gets the clipped rectangle, which can be smaller than the one requested. The
    // pitch is in bytes and spans a row of the whole surface, not of the rectangle.
    lock.m_x = r.m_x;
    lock.m_y = r.m_y;
    lock.m_width = r.m_width;
    lock.m_height = r.m_height;
    lock.m_pixels = static_cast<std::uint32_t*>(locked.pBits);
    lock.m_pitch = locked.Pitch;
}

void RTImage::do_unlock(Lock&) {
    if (m_read_back_surface) {
        m_read_back_surface->UnlockRect();
        m_read_back_surface.reset();
    }
}

std::uint32_t* RTImage::GetBits() {
    tarvo::ProfileScope scope("RTImage:GetBits");
    IDirect3DDevice8* dev = device();
    if (dev && m_render_texture && !m_read_back_surface && m_width > 0 && m_height > 0 &&
        make_read_back(dev)) {
        const RECT all{0, 0, m_width, m_height};
        D3DLOCKED_RECT locked{};
        D3DInterface::check_dx_error(m_read_back_surface->UnlockRect(), "");
        const bool copied = !D3DInterface::check_dx_error(
            dev->CopyRects(m_render_surface.get(), &all, 1, m_read_back_surface.get(), nullptr),
            "");
        const bool read =
            copied && !D3DInterface::check_dx_error(
                          m_read_back_surface->LockRect(&locked, &all, D3DLOCK_READONLY), "");
        std::uint32_t* bits = MemoryImage::GetBits();
        if (read && bits) {
            // Rows are copied singly because the surface's pitch may exceed the packed width * 4
            // bytes of the memory bits.
            for (int y = 0; y < m_height; ++y)
                std::memcpy(bits + static_cast<std::size_t>(y) * m_width,
                            static_cast<const std::uint8_t*>(locked.pBits) +
                                static_cast<std::size_t>(y) * locked.Pitch,
                            static_cast<std::size_t>(m_width) * 4);
            m_read_back_surface->UnlockRect();
        }
        m_render_surface.reset();
        m_read_back_surface.reset();
        m_read_back_texture.reset();
    }
    // Without a device or texture, during an open lock or after a failed read, this returns the
    // memory bits as they stand.
    return MemoryImage::GetBits();
}

void RTImage::cleanup() {
    tarvo::ProfileScope scope("RTImage:cleanup");
    // A do_lock may still be open, so its surface is unlocked before it is released. The width and
    // height stay, which is what lets begin_draw make the texture again.
    if (m_read_back_surface)
        D3DInterface::check_dx_error(m_read_back_surface->UnlockRect(), "");
    m_render_surface.reset();
    m_saved_target.reset();
    m_saved_depth.reset();
    m_read_back_surface.reset();
    m_read_back_texture.reset();
    m_render_texture.reset();
}

} // namespace Sexy
