/*
 * Makes the Direct3D object and holds the switches that tests use on it. Direct3DCreate8 checks
 * the SDK version, then calls the installed factory or, with none installed, create_gl_direct3d.
 * simulate_device_loss only writes the shared LossState; devices read it later in
 * TestCooperativeLevel, Present and Reset. error_name turns a result code into text and touches no
 * state.
 */
#include "platform/d3d8/D3D8.h"

#include "platform/d3d8/DeviceBase.h"
#include "platform/d3d8/GLDevice.h"

#include <mutex>

namespace tarvo::d3d8 {

namespace {

std::mutex g_factory_lock;
// Empty until set_factory fills it; read and written only under g_factory_lock.
Factory g_factory;

} // namespace

void set_factory(Factory factory) {
    std::lock_guard<std::mutex> lock(g_factory_lock);
    g_factory = std::move(factory);
}

void simulate_device_loss(int lost_frames) {
    LossState& loss = loss_state();
    // With 2, the next two Reset calls still answer D3DERR_DEVICELOST, and the second sets
    // waiting_for_reset. With 0 or less no lost period is counted and the wait for a reset starts
    // at once.
    loss.lost_frames = lost_frames > 0 ? lost_frames : 0;
    loss.waiting_for_reset = lost_frames <= 0;
}

const char* error_name(HRESULT hr) {
    switch (hr) {
    case D3D_OK:
        return "D3D_OK";
    case E_FAIL:
        return "E_FAIL";
    case E_OUTOFMEMORY:
        return "E_OUTOFMEMORY";
    case E_INVALIDARG:
        return "E_INVALIDARG";
    case E_NOTIMPL:
        return "E_NOTIMPL";
    case D3DERR_WRONGTEXTUREFORMAT:
        return "D3DERR_WRONGTEXTUREFORMAT";
    case D3DERR_UNSUPPORTEDCOLOROPERATION:
        return "D3DERR_UNSUPPORTEDCOLOROPERATION";
    case D3DERR_UNSUPPORTEDCOLORARG:
        return "D3DERR_UNSUPPORTEDCOLORARG";
    case D3DERR_UNSUPPORTEDALPHAOPERATION:
        return "D3DERR_UNSUPPORTEDALPHAOPERATION";
    case D3DERR_UNSUPPORTEDALPHAARG:
        return "D3DERR_UNSUPPORTEDALPHAARG";
    case D3DERR_TOOMANYOPERATIONS:
        return "D3DERR_TOOMANYOPERATIONS";
    case D3DERR_CONFLICTINGTEXTUREFILTER:
        return "D3DERR_CONFLICTINGTEXTUREFILTER";
    case D3DERR_UNSUPPORTEDFACTORVALUE:
        return "D3DERR_UNSUPPORTEDFACTORVALUE";
    case D3DERR_CONFLICTINGRENDERSTATE:
        return "D3DERR_CONFLICTINGRENDERSTATE";
    case D3DERR_UNSUPPORTEDTEXTUREFILTER:
        return "D3DERR_UNSUPPORTEDTEXTUREFILTER";
    case D3DERR_CONFLICTINGTEXTUREPALETTE:
        return "D3DERR_CONFLICTINGTEXTUREPALETTE";
    case D3DERR_DRIVERINTERNALERROR:
        return "D3DERR_DRIVERINTERNALERROR";
    case D3DERR_NOTFOUND:
        return "D3DERR_NOTFOUND";
    case D3DERR_MOREDATA:
        return "D3DERR_MOREDATA";
    case D3DERR_DEVICELOST:
        return "D3DERR_DEVICELOST";
    case D3DERR_DEVICENOTRESET:
        return "D3DERR_DEVICENOTRESET";
    case D3DERR_NOTAVAILABLE:
        return "D3DERR_NOTAVAILABLE";
    case D3DERR_OUTOFVIDEOMEMORY:
        return "D3DERR_OUTOFVIDEOMEMORY";
    case D3DERR_INVALIDDEVICE:
        return "D3DERR_INVALIDDEVICE";
    case D3DERR_INVALIDCALL:
        return "D3DERR_INVALIDCALL";
    case D3DERR_DRIVERINVALIDCALL:
        return "D3DERR_DRIVERINVALIDCALL";
    }
    // Codes without a case end here, positive success codes among them. Results are string
    // literals, so callers must not free them.
    return "Unknown";
}

} // namespace tarvo::d3d8

IDirect3D8* Direct3DCreate8(UINT sdkVersion) {
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    // Copied under the lock and called after it is let go, so a factory that itself calls
    // set_factory does not deadlock on the non-recursive mutex.
    tarvo::d3d8::Factory factory;
    {
        std::lock_guard<std::mutex> lock(tarvo::d3d8::g_factory_lock);
        factory = tarvo::d3d8::g_factory;
    }
    if (factory)
        return factory();
    return tarvo::d3d8::create_gl_direct3d();
}
