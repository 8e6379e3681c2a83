#pragma once
// An image backed by a render-target texture: drawn into between begin_draw and end_draw with
// the ordinary drawing calls, then drawn like any image, locked for reading or read whole.
// Its texture lives in the device's default pool and is dropped whenever the display is
// rebuilt; the next begin_draw makes it again.
#include "render/D3DImage.h"

#include "platform/d3d8/ComPtr.h"
#include "platform/d3d8/D3D8.h"

namespace Sexy {

class RTImage : public D3DImage {
public:
    explicit RTImage(D3DInterface* d3dInterface = nullptr);
    ~RTImage() override;

    void Create(int width, int height) override;
    void begin_draw() override;
    void end_draw() override;
    IDirect3DTexture8* texture() override { return m_render_texture.get(); }
    void do_lock(Lock& lock, const Rect& rect, int mode) override;
    void do_unlock(Lock& lock) override;
    // Through a read lock of the pixel: the pixels live in the texture.
    Color do_get_pixel(int x, int y) override { return Image::do_get_pixel(x, y); }
    // The pixels read back from the render texture into the memory bits.
    std::uint32_t* GetBits() override;
    // Releases every texture and surface.
    virtual void cleanup();

private:
    IDirect3DDevice8* device() const;
    bool make_read_back(IDirect3DDevice8* device);

    tarvo::d3d8::ComPtr<IDirect3DTexture8> m_render_texture;
    tarvo::d3d8::ComPtr<IDirect3DTexture8> m_read_back_texture;
    D3DVIEWPORT8 m_viewport{0, 0, 0, 0, 0.0f, 1.0f};
    D3DVIEWPORT8 m_saved_viewport{};
    tarvo::d3d8::ComPtr<IDirect3DSurface8> m_saved_target;
    tarvo::d3d8::ComPtr<IDirect3DSurface8> m_saved_depth;
    tarvo::d3d8::ComPtr<IDirect3DSurface8> m_render_surface;
    tarvo::d3d8::ComPtr<IDirect3DSurface8> m_read_back_surface;
};

} // namespace Sexy
