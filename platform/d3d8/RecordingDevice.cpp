/*
 * Answers Direct3D calls with configured results. The Direct3D object logs its own calls and lends
 * that same log to its devices as a raw pointer, so the vector must outlive them. A device copies
 * the texture allowance when it is made, so a new device starts again with the full count.
 */
#include "platform/d3d8/RecordingDevice.h"

#include <algorithm>

namespace tarvo::d3d8 {

RecordingDevice::RecordingDevice(const D3DPRESENT_PARAMETERS& params, const RecordingConfig& config,
                                 std::vector<Call>* log)
    : DeviceBase(params, config.caps), m_textures_before_failure(config.textures_before_failure) {
    make_back_buffer();
    set_log(log);
}

RecordingDevice::~RecordingDevice() {
    // Must happen in this destructor: once the base destructor runs, virtual calls no longer reach
    // this class's overrides.
    release_resources();
}

HRESULT RecordingDevice::create_texture(Texture&) {
    // Zero is tested first and never decremented, so failure lasts: with 2, two creations succeed
    // (2, 1, 0) and later ones fail. A negative count is left alone.
    if (m_textures_before_failure == 0)
        return D3DERR_OUTOFVIDEOMEMORY;
    if (m_textures_before_failure > 0)
        --m_textures_before_failure;
    return D3D_OK;
}

HRESULT RecordingDevice::read_pixels(Surface&, const RECT& rect, Surface& dest, POINT at) {
    // Nothing is drawn here: render targets read back as transparent black.
    const int bpp = bytes_per_texel(dest.m_format);
    // Ten texels at x 3 in a 4-byte format clear 40 bytes from offset 12 of each row. The area
    // must fit inside dest.
    for (std::int32_t y = 0; y < rect.bottom - rect.top; ++y)
        std::fill_n(dest.row(static_cast<UINT>(at.y + y)) + at.x * bpp,
                    static_cast<std::size_t>(rect.right - rect.left) * bpp, 0);
    return D3D_OK;
}

HRESULT RecordingDevice::read_front_buffer(Surface& dest) {
    std::fill(dest.m_bits.begin(), dest.m_bits.end(), 0);
    return D3D_OK;
}

RecordingDirect3D::RecordingDirect3D(RecordingConfig config) : m_config(config) {}

DWORD RecordingDirect3D::Release() {
    const DWORD left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT RecordingDirect3D::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
    // Logged before the null check, so rejected calls are counted too.
    m_log->push_back(Call{"GetAdapterDisplayMode", {adapter}, {}});
    if (!mode)
        return D3DERR_INVALIDCALL;
    *mode = D3DDISPLAYMODE{1024, 768, 60, m_config.display_format};
    return m_config.display_mode_result;
}

HRESULT RecordingDirect3D::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND, DWORD behaviorFlags,
                                        D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) {
    m_log->push_back(Call{"CreateDevice", {adapter, type, behaviorFlags}, {}});
    if (!device || !params)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    // A configured failure leaves the caller's pointer null and the last parameters, behaviour
    // flags and device unchanged.
    if (FAILED(m_config.create_device_result))
        return m_config.create_device_result;
    m_last_params = *params;
    m_last_behavior = behaviorFlags;
    loss_state() = LossState{};
    m_last_device = new RecordingDevice(*params, m_config, m_log.get());
    *device = m_last_device;
    return D3D_OK;
}

int count_calls(const std::vector<Call>& log, const std::string& name) {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const Call& c) { return c.name == name; }));
}

} // namespace tarvo::d3d8
