#pragma once
// What every device of the Direct3D 8 subset shares: reference count, presentation parameters,
// capabilities, the render, texture-stage and transform states with Direct3D 8's defaults,
// bound textures, the render target, scene bracketing, simulated device loss and an optional
// log of calls. Implementations draw, clear and present through the protected hooks.
#include "platform/d3d8/ComPtr.h"
#include "platform/d3d8/D3D8.h"
#include "platform/d3d8/Resources.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tarvo::d3d8 {

// One logged device call: its name, its numeric arguments (textures by id, 0 for none) and
// any data it was handed (vertices, a matrix).
struct Call {
    std::string name;
    std::vector<std::uint32_t> args;
    std::vector<std::uint8_t> data;
};

class DeviceBase : public IDirect3DDevice8 {
public:
    static constexpr int stage_count = 8;

    DeviceBase(const D3DPRESENT_PARAMETERS& params, const D3DCAPS8& caps);
    ~DeviceBase() override;

    DWORD AddRef() override;
    DWORD Release() override;

    HRESULT TestCooperativeLevel() override;
    HRESULT GetDeviceCaps(D3DCAPS8* caps) override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
    HRESULT Present(const RECT* source, const RECT* dest, HWND destWindow,
                    const RGNDATA* dirtyRegion) override;
    HRESULT GetFrontBuffer(IDirect3DSurface8* dest) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                          D3DPOOL pool, IDirect3DTexture8** texture) override;
    HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format,
                               IDirect3DSurface8** surface) override;
    HRESULT CopyRects(IDirect3DSurface8* source, const RECT* sourceRects, UINT count,
                      IDirect3DSurface8* dest, const POINT* destPoints) override;
    HRESULT SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depth) override;
    HRESULT GetRenderTarget(IDirect3DSurface8** target) override;
    HRESULT GetDepthStencilSurface(IDirect3DSurface8** depth) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float z,
                  DWORD stencil) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT SetViewport(const D3DVIEWPORT8* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT8* viewport) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
    HRESULT SetVertexShader(DWORD fvf) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                            UINT stride) override;
    HRESULT SetBackBufferScissor(const RECT* rect) override;

    // Every call from here on is appended to log (null: no log).
    void set_log(std::vector<Call>* log) { m_log = log; }

    // Resource bookkeeping: resources register when made and report their unlocks and ends.
    void track(Texture* texture) { m_live_textures.push_back(texture); }
    void track(Surface* surface) { m_live_surfaces.push_back(surface); }
    void surface_unlocked(Surface& surface);
    void texture_destroyed(Texture& texture);
    void surface_destroyed(Surface& surface);
    std::size_t live_texture_count() const { return m_live_textures.size(); }

    // The current state, for the implementations and for tests.
    DWORD render_state(D3DRENDERSTATETYPE state) const { return m_render_states[state]; }
    DWORD stage_state(DWORD stage, D3DTEXTURESTAGESTATETYPE type) const {
        return m_stage_states[stage][type];
    }
    Texture* texture(DWORD stage) const { return m_textures[stage].get(); }
    const D3DMATRIX& transform(D3DTRANSFORMSTATETYPE state) const;
    const D3DVIEWPORT8& viewport() const { return m_viewport; }
    const D3DPRESENT_PARAMETERS& params() const { return m_params; }
    Surface* render_target() const { return m_render_target.get(); }
    Surface* back_buffer() const { return m_back_buffer.get(); }
    DWORD fvf() const { return m_fvf; }
    bool in_scene() const { return m_in_scene; }
    // The part of the current render target that draws may touch: the back buffer's scissor
    // while the back buffer is the target, else null (all of it).
    const RECT* scissor() const;

    static UINT vertex_count(D3DPRIMITIVETYPE type, UINT primitiveCount);

protected:
    // Implementations: make, fill and free the device-side part of resources.
    virtual HRESULT create_texture(Texture& texture) = 0;
    virtual void upload(Surface& surface) = 0;
    virtual void free_texture(Texture& texture) = 0;
    virtual void free_surface(Surface& surface) = 0;
    virtual HRESULT create_back_buffer(Surface& surface) = 0;
    virtual void bind_render_target(Surface& surface) = 0;
    virtual void clear(const RECT& rect, D3DCOLOR color) = 0;
    virtual void draw(D3DPRIMITIVETYPE type, UINT vertexCount, const std::uint8_t* vertices,
                      UINT stride) = 0;
    // Shows the back buffer; source: the part of it that changed since the last present, the
    // rest of the window showing the same picture already (null: all of it).
    virtual void present(const RECT* source) = 0;
    // Runs before the scissor in force changes (its rectangle, or the target it bounds),
    // while draws waiting for it still see the old one.
    virtual void scissor_changing() {}
    // Reads a rectangle of a render target or the back buffer into a lockable surface.
    virtual HRESULT read_pixels(Surface& source, const RECT& rect, Surface& dest, POINT at) = 0;
    // The picture presented last; D3DERR_NOTAVAILABLE from a device that draws on its window
    // itself and was not asked before the back buffer changed (it keeps the picture from the
    // first request on).
    virtual HRESULT read_front_buffer(Surface& dest) = 0;

    // Makes the back buffer and binds it; run by constructors of implementations.
    HRESULT make_back_buffer();
    // Drops bindings and the back buffer and detaches every live resource; implementations
    // run it first in their destructors, while their hooks still work.
    void release_resources();
    // Records a call when there is a log; without one nothing is copied.
    void log(const char* name, std::initializer_list<std::uint32_t> args,
             const void* data = nullptr, std::size_t size = 0);

private:
    void reset_states();
    // rect within the back buffer; an empty one where it lies outside.
    RECT clamp_to_back_buffer(const RECT& rect) const;
    void drop_bindings();
    void detach_all(bool free);

    std::atomic<DWORD> m_refs{1};
    D3DPRESENT_PARAMETERS m_params;
    D3DCAPS8 m_caps;
    std::array<DWORD, D3DRS_RENDERSTATE_COUNT> m_render_states{};
    std::array<std::array<DWORD, D3DTSS_STATE_COUNT>, stage_count> m_stage_states{};
    std::array<ComPtr<Texture>, stage_count> m_textures;
    D3DMATRIX m_world, m_view, m_projection, m_texture0, m_texture1;
    D3DVIEWPORT8 m_viewport{};
    DWORD m_fvf = 0;
    ComPtr<Surface> m_back_buffer;
    ComPtr<Surface> m_render_target;
    bool m_in_scene = false;
    bool m_not_reset = false;
    bool m_scissored = false;
    RECT m_scissor{};
    std::vector<Call>* m_log = nullptr;
    std::vector<Texture*> m_live_textures;
    std::vector<Surface*> m_live_surfaces;
};

// The process-wide simulated loss (simulate_device_loss): presents still lost, and whether
// devices wait for a reset.
struct LossState {
    int lost_frames = 0;
    bool waiting_for_reset = false;
};
LossState& loss_state();

} // namespace tarvo::d3d8
