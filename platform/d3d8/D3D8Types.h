/*
 * Lets code written against Direct3D 8 build without the Windows headers, by declaring the integer
 * types, records, enumerations and flags it needs. The enumerations have DWORD as their underlying
 * type, so they pass through the DWORD parameters of the state calls and can hold numbers that
 * have no name here; the device therefore checks ranges before it indexes by them. Result codes
 * are signed, with failures negative, which is what SUCCEEDED and FAILED test.
 */
#pragma once
// The Windows and Direct3D 8 value types, constants and result codes that the display code
// uses, with Direct3D 8's numbering so values stored or compared by callers keep their meaning.
#include <cstdint>

// Must stay signed and 32 bits wide: failure codes have the top bit set, and only as a signed
// number does that make them negative.
typedef std::int32_t HRESULT;
typedef std::uint32_t DWORD;
typedef std::uint32_t UINT;
typedef int BOOL;
typedef std::uint8_t BYTE;
// Packed as 0xAARRGGBB, so 0xFF000000 is opaque black.
typedef std::uint32_t D3DCOLOR;
// A window handle is the SDL_Window* of the window, passed opaquely.
typedef struct HWND__* HWND;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// right and bottom lie just outside the rectangle: the width is right - left, and left == right
// means empty. {10, 20, 42, 36} covers 32 by 16 pixels.
struct RECT {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

struct POINT {
    std::int32_t x;
    std::int32_t y;
};

// Left incomplete, since it is only passed by pointer; DeviceBase::Present ignores it.
struct RGNDATA;

// Success is any value from 0 up, not D3D_OK alone, so test with these two functions and not by
// comparing with D3D_OK.
inline constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
inline constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

#define D3D_SDK_VERSION 220

// Result codes.
constexpr HRESULT make_d3d_hresult(unsigned code) {
    // Puts the code in the low 16 bits under the Direct3D failure prefix: 2156 is 0x86C, so
    // D3DERR_INVALIDCALL becomes 0x8876086C. A code above 0xFFFF would spill into the prefix.
    return static_cast<HRESULT>(0x88760000u | code);
}
constexpr HRESULT D3D_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT D3DERR_WRONGTEXTUREFORMAT = make_d3d_hresult(2072);
constexpr HRESULT D3DERR_UNSUPPORTEDCOLOROPERATION = make_d3d_hresult(2073);
constexpr HRESULT D3DERR_UNSUPPORTEDCOLORARG = make_d3d_hresult(2074);
constexpr HRESULT D3DERR_UNSUPPORTEDALPHAOPERATION = make_d3d_hresult(2075);
constexpr HRESULT D3DERR_UNSUPPORTEDALPHAARG = make_d3d_hresult(2076);
constexpr HRESULT D3DERR_TOOMANYOPERATIONS = make_d3d_hresult(2077);
constexpr HRESULT D3DERR_CONFLICTINGTEXTUREFILTER = make_d3d_hresult(2078);
constexpr HRESULT D3DERR_UNSUPPORTEDFACTORVALUE = make_d3d_hresult(2079);
constexpr HRESULT D3DERR_CONFLICTINGRENDERSTATE = make_d3d_hresult(2081);
constexpr HRESULT D3DERR_UNSUPPORTEDTEXTUREFILTER = make_d3d_hresult(2082);
constexpr HRESULT D3DERR_CONFLICTINGTEXTUREPALETTE = make_d3d_hresult(2086);
constexpr HRESULT D3DERR_DRIVERINTERNALERROR = make_d3d_hresult(2087);
constexpr HRESULT D3DERR_NOTFOUND = make_d3d_hresult(2150);
constexpr HRESULT D3DERR_MOREDATA = make_d3d_hresult(2151);
constexpr HRESULT D3DERR_DEVICELOST = make_d3d_hresult(2152);
constexpr HRESULT D3DERR_DEVICENOTRESET = make_d3d_hresult(2153);
constexpr HRESULT D3DERR_NOTAVAILABLE = make_d3d_hresult(2154);
constexpr HRESULT D3DERR_OUTOFVIDEOMEMORY = make_d3d_hresult(380);
constexpr HRESULT D3DERR_INVALIDDEVICE = make_d3d_hresult(2155);
constexpr HRESULT D3DERR_INVALIDCALL = make_d3d_hresult(2156);
constexpr HRESULT D3DERR_DRIVERINVALIDCALL = make_d3d_hresult(2157);

// The letters run from the highest bits of the texel to the lowest, so on a little-endian machine
// A8R8G8B8 lies in memory as blue, green, red, alpha. X marks bits that carry no value.
enum D3DFORMAT : DWORD {
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_P8 = 41,
};

// The pool decides what DeviceBase allows: a live D3DPOOL_DEFAULT texture blocks Reset, a
// render-target texture must be in D3DPOOL_DEFAULT, and a D3DPOOL_SYSTEMMEM texture cannot be
// bound to a stage.
enum D3DPOOL : DWORD {
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_MANAGED = 1,
    D3DPOOL_SYSTEMMEM = 2,
};

constexpr DWORD D3DUSAGE_RENDERTARGET = 0x1;
constexpr DWORD D3DUSAGE_DEPTHSTENCIL = 0x2;

constexpr DWORD D3DLOCK_READONLY = 0x10;
constexpr DWORD D3DLOCK_DISCARD = 0x2000;
constexpr DWORD D3DLOCK_NOSYSLOCK = 0x800;

enum D3DDEVTYPE : DWORD {
    D3DDEVTYPE_HAL = 1,
    D3DDEVTYPE_REF = 2,
    D3DDEVTYPE_SW = 3,
};

constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;

enum D3DSWAPEFFECT : DWORD {
    D3DSWAPEFFECT_DISCARD = 1,
    D3DSWAPEFFECT_FLIP = 2,
    D3DSWAPEFFECT_COPY = 3,
    D3DSWAPEFFECT_COPY_VSYNC = 4,
};

enum D3DMULTISAMPLE_TYPE : DWORD { D3DMULTISAMPLE_NONE = 0 };

// Bits that combine. DeviceBase::Clear acts on D3DCLEAR_TARGET alone and succeeds without drawing
// when it is not set.
constexpr DWORD D3DCLEAR_TARGET = 0x1;
constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;
constexpr DWORD D3DCLEAR_STENCIL = 0x4;

// These numbers index the device's array of render states directly, so a new one must stay below
// D3DRS_RENDERSTATE_COUNT.
enum D3DRENDERSTATETYPE : DWORD {
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_DITHERENABLE = 26,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_SPECULARENABLE = 29,
    D3DRS_TEXTUREFACTOR = 60,
    D3DRS_CLIPPING = 136,
    D3DRS_LIGHTING = 137,
    D3DRS_RENDERSTATE_COUNT = 256, // room for every state number
};

enum D3DFILLMODE : DWORD {
    D3DFILL_POINT = 1,
    D3DFILL_WIREFRAME = 2,
    D3DFILL_SOLID = 3,
};

enum D3DCULL : DWORD {
    D3DCULL_NONE = 1,
    D3DCULL_CW = 2,
    D3DCULL_CCW = 3,
};

// Factors for source * SRCBLEND + destination * DESTBLEND. ONE with ZERO overwrites the target;
// SRCALPHA with INVSRCALPHA at alpha 0.25 gives a quarter of the source plus three quarters of
// what was there.
enum D3DBLEND : DWORD {
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
    D3DBLEND_SRCALPHASAT = 11,
};

enum D3DTEXTURESTAGESTATETYPE : DWORD {
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_TEXCOORDINDEX = 11,
    D3DTSS_ADDRESSU = 13,
    D3DTSS_ADDRESSV = 14,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
    D3DTSS_MIPFILTER = 18,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
    // Length of the state array of each stage and the bound checked by the Set and Get calls;
    // every type above must stay below it.
    D3DTSS_STATE_COUNT = 32,
};

// How a stage combines its two arguments. D3DTOP_DISABLE as colour operation also switches off the
// stages after it.
enum D3DTEXTUREOP : DWORD {
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
    D3DTOP_MODULATE2X = 5,
    D3DTOP_MODULATE4X = 6,
    D3DTOP_ADD = 7,
    D3DTOP_ADDSIGNED = 8,
    D3DTOP_ADDSIGNED2X = 9,
    D3DTOP_SUBTRACT = 10,
    D3DTOP_ADDSMOOTH = 11,
    D3DTOP_BLENDDIFFUSEALPHA = 12,
    D3DTOP_BLENDTEXTUREALPHA = 13,
    D3DTOP_BLENDFACTORALPHA = 14,
    D3DTOP_BLENDCURRENTALPHA = 16,
};

// An argument is one source number under this mask plus optional modifier bits: D3DTA_TEXTURE |
// D3DTA_COMPLEMENT is 0x12, and masking gives back 2, the texture. Compare sources only after
// masking.
constexpr DWORD D3DTA_SELECTMASK = 0x0000000f;
constexpr DWORD D3DTA_DIFFUSE = 0x00000000;
constexpr DWORD D3DTA_CURRENT = 0x00000001;
constexpr DWORD D3DTA_TEXTURE = 0x00000002;
constexpr DWORD D3DTA_TFACTOR = 0x00000003;
constexpr DWORD D3DTA_SPECULAR = 0x00000004;
constexpr DWORD D3DTA_COMPLEMENT = 0x00000010;
constexpr DWORD D3DTA_ALPHAREPLICATE = 0x00000020;

enum D3DTEXTUREFILTERTYPE : DWORD {
    D3DTEXF_NONE = 0,
    D3DTEXF_POINT = 1,
    D3DTEXF_LINEAR = 2,
};

enum D3DTEXTUREADDRESS : DWORD {
    D3DTADDRESS_WRAP = 1,
    D3DTADDRESS_MIRROR = 2,
    D3DTADDRESS_CLAMP = 3,
    D3DTADDRESS_BORDER = 4,
};

// D3DTTFF_PROJECTED is a bit added to a count: COUNT3 | PROJECTED is 259, which divides the first
// two coordinates by the third.
enum D3DTEXTURETRANSFORMFLAGS : DWORD {
    D3DTTFF_DISABLE = 0,
    D3DTTFF_COUNT1 = 1,
    D3DTTFF_COUNT2 = 2,
    D3DTTFF_COUNT3 = 3,
    D3DTTFF_COUNT4 = 4,
    D3DTTFF_PROJECTED = 256,
};

enum D3DTRANSFORMSTATETYPE : DWORD {
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    D3DTS_TEXTURE0 = 16,
    D3DTS_TEXTURE1 = 17,
    D3DTS_WORLD = 256,
};

// The type fixes how many vertices a primitive count stands for; see DeviceBase::vertex_count.
enum D3DPRIMITIVETYPE : DWORD {
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

constexpr DWORD D3DFVF_XYZ = 0x002;
constexpr DWORD D3DFVF_XYZRHW = 0x004;
constexpr DWORD D3DFVF_DIFFUSE = 0x040;
constexpr DWORD D3DFVF_SPECULAR = 0x080;
// The texture entries are a count held in a bit field, not separate flags: TEX1 | TEX2 would mean
// three coordinate sets. Use exactly one of them.
constexpr DWORD D3DFVF_TEX1 = 0x100;
constexpr DWORD D3DFVF_TEX2 = 0x200;

enum D3DBACKBUFFER_TYPE : DWORD { D3DBACKBUFFER_TYPE_MONO = 0 };

enum D3DRESOURCETYPE : DWORD {
    D3DRTYPE_SURFACE = 1,
    D3DRTYPE_TEXTURE = 3,
};

// Vectors are rows multiplied from the left, so a translation sits in m[3][0] to m[3][2].
struct D3DMATRIX {
    float m[4][4];
};

struct D3DVIEWPORT8 {
    DWORD X;
    DWORD Y;
    DWORD Width;
    DWORD Height;
    float MinZ;
    float MaxZ;
};

struct D3DDISPLAYMODE {
    UINT Width;
    UINT Height;
    UINT RefreshRate;
    D3DFORMAT Format;
};

// DeviceBase keeps a copy from creation or the last accepted Reset. The back buffer's size and
// format come from it, and so do the default viewport and the limits that rectangles are clamped
// to.
struct D3DPRESENT_PARAMETERS {
    UINT BackBufferWidth;
    UINT BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    UINT BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    D3DSWAPEFFECT SwapEffect;
    HWND hDeviceWindow;
    BOOL Windowed;
    BOOL EnableAutoDepthStencil;
    D3DFORMAT AutoDepthStencilFormat;
    DWORD Flags;
    UINT FullScreen_RefreshRateInHz;
    UINT FullScreen_PresentationInterval;
};

struct D3DLOCKED_RECT {
    // Bytes from the start of one row to the start of the next, which may exceed width times texel
    // size; step rows by it.
    int Pitch;
    void* pBits;
};

struct D3DSURFACE_DESC {
    D3DFORMAT Format;
    D3DRESOURCETYPE Type;
    DWORD Usage;
    D3DPOOL Pool;
    UINT Size;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    UINT Width;
    UINT Height;
};

// The capabilities the display reads (the rest of Direct3D 8's record is left out).
struct D3DCAPS8 {
    D3DDEVTYPE DeviceType;
    UINT AdapterOrdinal;
    DWORD MaxTextureWidth;
    DWORD MaxTextureHeight;
    DWORD MaxTextureAspectRatio;
    DWORD MaxSimultaneousTextures;
    DWORD MaxTextureBlendStages;
    DWORD MaxPrimitiveCount;
};
