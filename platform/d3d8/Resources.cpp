/*
 * Implements reference-counted surfaces and single-level textures whose texels live in ordinary
 * memory. A texture contains its level surface, and both share the texture's count, so holding
 * either keeps the pair alive. Writes go through LockRect and UnlockRect, and the unlock passes
 * the surface to the device. Standalone surfaces and textures register with the device when made
 * and report their destruction, unless they were detached first.
 */
#include "platform/d3d8/Resources.h"

#include "platform/d3d8/DeviceBase.h"

namespace tarvo::d3d8 {

// An unlisted format gives 0, which makes the pitch and the memory size 0 as well.
int bytes_per_texel(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 4;
    case D3DFMT_R8G8B8:
        return 3;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
        return 2;
    case D3DFMT_P8:
        return 1;
    default:
        return 0;
    }
}

Surface::Surface(DeviceBase* device, Kind kind, Texture* owner, UINT width, UINT height,
                 D3DFORMAT format, D3DPOOL pool, DWORD usage)
    : m_device(device), m_kind(kind), m_owner(owner), m_width(width), m_height(height),
      m_format(format), m_pool(pool), m_usage(usage) {
    // Default-pool surfaces get no memory here, and LockRect refuses them for that reason.
    if (lockable())
        m_bits.assign(static_cast<std::size_t>(pitch()) * height, 0);
    // A texture level is not tracked by itself, because its texture registers instead; the
    // destructor makes the same distinction.
    if (!owner)
        m_device->track(this);
}

Surface::~Surface() {
    if (!m_owner && m_device)
        m_device->surface_destroyed(*this);
}

DWORD Surface::AddRef() {
    if (m_owner)
        return m_owner->AddRef();
    return ++m_refs;
}

DWORD Surface::Release() {
    // The last release deletes the texture and this surface with it, so no member may be touched
    // afterwards.
    if (m_owner)
        return m_owner->Release();
    const DWORD left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT Surface::GetDesc(D3DSURFACE_DESC* desc) {
    if (!desc)
        return D3DERR_INVALIDCALL;
    *desc = D3DSURFACE_DESC{};
    desc->Format = m_format;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = m_usage;
    desc->Pool = m_pool;
    desc->Size = static_cast<UINT>(pitch()) * m_height;
    desc->Width = m_width;
    desc->Height = m_height;
    return D3D_OK;
}

HRESULT Surface::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    // One lock at a time: a second is refused until UnlockRect, and a refused call leaves the lock
    // state as it was.
    if (!locked || !lockable() || m_locked)
        return D3DERR_INVALIDCALL;
    RECT r{0, 0, static_cast<std::int32_t>(m_width), static_cast<std::int32_t>(m_height)};
    if (rect) {
        if (rect->left < 0 || rect->top < 0 || rect->right > r.right || rect->bottom > r.bottom ||
            rect->left > rect->right || rect->top > rect->bottom)
            return D3DERR_INVALIDCALL;
        r = *rect;
    }
    locked->Pitch = pitch();
    // For a 64-texel-wide A8R8G8B8 surface locked at left 8, top 2, the pitch is 256 and the
    // pointer starts at byte 2 * 256 + 8 * 4 = 544.
    locked->pBits = row(static_cast<UINT>(r.top)) + r.left * bytes_per_texel(m_format);
    m_locked = true;
    m_lock_flags = flags;
    return D3D_OK;
}

HRESULT Surface::UnlockRect() {
    // Unlocking a surface that is not locked is harmless, as in the release runtime; the
    // render-target read-back relies on it.
    if (!m_locked)
        return D3D_OK;
    m_locked = false;
    // Read-only locks changed nothing, so the device is not told. A detached surface has no device
    // to tell.
    if (!(m_lock_flags & D3DLOCK_READONLY) && m_device)
        m_device->surface_unlocked(*this);
    return D3D_OK;
}

namespace {
// Shared by the textures of all devices, so ids do not restart when a device is recreated.
std::atomic<unsigned> g_next_texture_id{1};
}

Texture::Texture(DeviceBase* device, UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
                 DWORD usage)
    : m_device(device), m_id(g_next_texture_id++),
      m_level0(device, Surface::Kind::TextureLevel, this, width, height, format, pool, usage) {
    m_device->track(this);
}

Texture::~Texture() {
    // The level surface still exists here, since members are destroyed after this body.
    if (m_device)
        m_device->texture_destroyed(*this);
}

DWORD Texture::AddRef() {
    return ++m_refs;
}

DWORD Texture::Release() {
    const DWORD left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT Texture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (level != 0)
        return D3DERR_INVALIDCALL;
    const HRESULT hr = m_level0.GetDesc(desc);
    if (SUCCEEDED(hr))
        desc->Type = D3DRTYPE_TEXTURE;
    return hr;
}

HRESULT Texture::GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) {
    if (!surface || level != 0)
        return D3DERR_INVALIDCALL;
    // The caller's reference to the level is counted on the texture and is given back through the
    // surface's Release.
    AddRef();
    *surface = &m_level0;
    return D3D_OK;
}

HRESULT Texture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (level != 0)
        return D3DERR_INVALIDCALL;
    return m_level0.LockRect(locked, rect, flags);
}

HRESULT Texture::UnlockRect(UINT level) {
    if (level != 0)
        return D3DERR_INVALIDCALL;
    return m_level0.UnlockRect();
}

} // namespace tarvo::d3d8
