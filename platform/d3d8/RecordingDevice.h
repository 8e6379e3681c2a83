#pragma once
// A device that draws nothing and records every call, for tests of the display code. Its
// Direct3D object hands out such devices with configurable capabilities and failures.
#include "platform/d3d8/DeviceBase.h"

#include <atomic>
#include <memory>
#include <vector>

namespace tarvo::d3d8 {

struct RecordingConfig {
    D3DFORMAT display_format = D3DFMT_X8R8G8B8;
    HRESULT display_mode_result = D3D_OK;
    HRESULT create_device_result = D3D_OK;
    D3DCAPS8 caps{D3DDEVTYPE_HAL, 0, 2048, 2048, 2048, 2, 2, 65535};
    // This many texture creations succeed, the next ones fail (negative: all succeed).
    int textures_before_failure = -1;
};

class RecordingDevice : public DeviceBase {
public:
    RecordingDevice(const D3DPRESENT_PARAMETERS& params, const RecordingConfig& config,
                    std::vector<Call>* log);
    ~RecordingDevice() override;

    int m_textures_before_failure;

protected:
    HRESULT create_texture(Texture& texture) override;
    void upload(Surface&) override {}
    void free_texture(Texture&) override {}
    void free_surface(Surface&) override {}
    HRESULT create_back_buffer(Surface&) override { return D3D_OK; }
    void bind_render_target(Surface&) override {}
    void clear(const RECT&, D3DCOLOR) override {}
    void draw(D3DPRIMITIVETYPE, UINT, const std::uint8_t*, UINT) override {}
    void present(const RECT*) override {}
    HRESULT read_pixels(Surface& source, const RECT& rect, Surface& dest, POINT at) override;
    HRESULT read_front_buffer(Surface& dest) override;
};

class RecordingDirect3D : public IDirect3D8 {
public:
    explicit RecordingDirect3D(RecordingConfig config = {});

    DWORD AddRef() override { return ++m_refs; }
    DWORD Release() override;
    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override;
    HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow, DWORD behaviorFlags,
                         D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) override;

    RecordingConfig m_config;
    // Shared by every device made; cleared by the test when it likes.
    std::shared_ptr<std::vector<Call>> m_log = std::make_shared<std::vector<Call>>();
    D3DPRESENT_PARAMETERS m_last_params{};
    DWORD m_last_behavior = 0;
    RecordingDevice* m_last_device = nullptr; // not owned; valid while the display holds it

private:
    std::atomic<DWORD> m_refs{1};
};

// The number of logged calls with this name.
int count_calls(const std::vector<Call>& log, const std::string& name);

} // namespace tarvo::d3d8
