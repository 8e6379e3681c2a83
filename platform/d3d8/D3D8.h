#pragma once
// The Direct3D 8 subset the display code calls: the Direct3D object, the device, textures and
// surfaces, as reference-counted interfaces with Direct3D 8's calls and result codes.
// Direct3DCreate8 makes the OpenGL implementation (GLDevice.h); tests install their own.
#include "platform/d3d8/D3D8Types.h"

#include <functional>

struct IDirect3DDevice8;
struct IDirect3DSurface8;
struct IDirect3DTexture8;

struct IUnknown8 {
    virtual ~IUnknown8() = default;
    virtual DWORD AddRef() = 0;
    virtual DWORD Release() = 0;
};

struct IDirect3DSurface8 : IUnknown8 {
    virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect() = 0;
};

struct IDirect3DTexture8 : IUnknown8 {
    virtual HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) = 0;
    virtual HRESULT GetSurfaceLevel(UINT level, IDirect3DSurface8** surface) = 0;
    virtual HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) = 0;
    virtual HRESULT UnlockRect(UINT level) = 0;
};

struct IDirect3DDevice8 : IUnknown8 {
    virtual HRESULT TestCooperativeLevel() = 0;
    virtual HRESULT GetDeviceCaps(D3DCAPS8* caps) = 0;
    virtual HRESULT Reset(D3DPRESENT_PARAMETERS* params) = 0;
    virtual HRESULT Present(const RECT* source, const RECT* dest, HWND destWindow,
                            const RGNDATA* dirtyRegion) = 0;
    // Copies the last presented frame into an A8R8G8B8 image surface of the back buffer's
    // size.
    virtual HRESULT GetFrontBuffer(IDirect3DSurface8* dest) = 0;
    virtual HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                  D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture) = 0;
    virtual HRESULT CreateImageSurface(UINT width, UINT height, D3DFORMAT format,
                                       IDirect3DSurface8** surface) = 0;
    virtual HRESULT CopyRects(IDirect3DSurface8* source, const RECT* sourceRects, UINT count,
                              IDirect3DSurface8* dest, const POINT* destPoints) = 0;
    virtual HRESULT SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depth) = 0;
    virtual HRESULT GetRenderTarget(IDirect3DSurface8** target) = 0;
    virtual HRESULT GetDepthStencilSurface(IDirect3DSurface8** depth) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float z,
                          DWORD stencil) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT SetViewport(const D3DVIEWPORT8* viewport) = 0;
    virtual HRESULT GetViewport(D3DVIEWPORT8* viewport) = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) = 0;
    virtual HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) = 0;
    virtual HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                         DWORD value) = 0;
    virtual HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type,
                                         DWORD* value) = 0;
    virtual HRESULT SetVertexShader(DWORD fvf) = 0;
    virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                    const void* vertices, UINT stride) = 0;
    // Beyond Direct3D 8: draws and clears into the back buffer touch only rect (null: all of
    // it), so a frame that changed in part is drawn again only there over the kept picture.
    // Other render targets are drawn whole.
    virtual HRESULT SetBackBufferScissor(const RECT* rect) = 0;
};

struct IDirect3D8 : IUnknown8 {
    virtual HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) = 0;
    virtual HRESULT CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow,
                                 DWORD behaviorFlags, D3DPRESENT_PARAMETERS* params,
                                 IDirect3DDevice8** device) = 0;
};

// Null when no Direct3D object can be made (an SDK version other than D3D_SDK_VERSION).
IDirect3D8* Direct3DCreate8(UINT sdkVersion);

namespace tarvo::d3d8 {

// Replaces what Direct3DCreate8 makes (tests hand out recording devices); an empty function
// restores the OpenGL implementation.
using Factory = std::function<IDirect3D8*()>;
void set_factory(Factory factory);

// Simulated device loss, since OpenGL never loses its context: the devices that exist answer
// D3DERR_DEVICELOST from TestCooperativeLevel, Present and Reset until Reset has been tried
// lost_frames times, then D3DERR_DEVICENOTRESET from TestCooperativeLevel (Present still
// fails) until a Reset succeeds; 0 goes straight to that state. A device made afterwards
// starts unlost.
void simulate_device_loss(int lost_frames);

// The client size of a window (an SDL_Window*); false for none.
bool client_size(HWND window, int* width, int* height);

// The symbolic name of a Direct3D 8 or DirectDraw result code ("D3DERR_INVALIDCALL").
const char* error_name(HRESULT hr);

} // namespace tarvo::d3d8
