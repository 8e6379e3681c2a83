#pragma once
// Surfaces and textures of the Direct3D 8 subset. Lockable ones keep their texels in memory
// (the managed pool's system copy); the device is told when a lock ends so it can upload them,
// and keeps its own handles in the GL fields. A resource that outlives its device is detached
// (its device pointer cleared) and only frees its memory.
#include "platform/d3d8/D3D8.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace tarvo::d3d8 {

class DeviceBase;
class Texture;

int bytes_per_texel(D3DFORMAT format);

class Surface : public IDirect3DSurface8 {
public:
    enum class Kind { TextureLevel, Image, BackBuffer };

    // owner: the texture whose level this is (shares its reference count), else null.
    Surface(DeviceBase* device, Kind kind, Texture* owner, UINT width, UINT height,
            D3DFORMAT format, D3DPOOL pool, DWORD usage);
    ~Surface() override;

    DWORD AddRef() override;
    DWORD Release() override;
    HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
    HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect() override;

    bool lockable() const { return m_pool != D3DPOOL_DEFAULT; }
    int pitch() const { return static_cast<int>(m_width) * bytes_per_texel(m_format); }
    std::uint8_t* row(UINT y) { return m_bits.data() + static_cast<std::size_t>(y) * pitch(); }

    DeviceBase* m_device;
    Kind m_kind;
    Texture* m_owner;
    UINT m_width;
    UINT m_height;
    D3DFORMAT m_format;
    D3DPOOL m_pool;
    DWORD m_usage;
    std::vector<std::uint8_t> m_bits; // lockable surfaces only
    bool m_locked = false;
    DWORD m_lock_flags = 0;
    unsigned m_gl_framebuffer = 0; // render targets and the back buffer
    unsigned m_gl_renderbuffer = 0;

private:
    std::atomic<DWORD> m_refs{1};
};

class Texture : public IDirect3DTexture8 {
public:
    Texture(DeviceBase* device, UINT width, UINT height, D3DFORMAT format, D3DPOOL pool,
            DWORD usage);
    ~Texture() override;

    DWORD AddRef() override;
    DWORD Release() override;
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) override;
    HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) override;
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) override;
    HRESULT UnlockRect(UINT level) override;

    Surface& level0() { return m_level0; }

    DeviceBase* m_device;
    unsigned m_gl_texture = 0;
    unsigned m_id; // numbers textures in the order they were made, for logs

private:
    std::atomic<DWORD> m_refs{1};
    Surface m_level0;
};

} // namespace tarvo::d3d8
