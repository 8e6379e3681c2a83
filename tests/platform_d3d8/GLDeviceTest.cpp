// The OpenGL device: pixel centres, texture formats, stage combiners, blending, culling,
// clears, render-target textures with read-back, the front buffer and the simulated device
// loss.
#include "platform/d3d8/ComPtr.h"
#include "platform/d3d8/D3D8.h"
#include "platform/os/Thread.h"
#include "tests/support/GLLeakOptions.h"
#include "tests/support/GLTestWindow.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sched.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int W = 64, H = 48;

struct Vertex {
    float x, y, z, rhw;
    D3DCOLOR diffuse, specular;
    float u0, v0, u1, v1;
};

Vertex vtx(float x, float y, D3DCOLOR c, float u = 0, float v = 0) {
    return Vertex{x, y, 0, 1, c, 0, u, v, u, v};
}

// Windowed present parameters of a W x H back buffer in the window's display format.
D3DPRESENT_PARAMETERS present_parameters(IDirect3D8* d3d, SDL_Window* window) {
    D3DDISPLAYMODE mode{};
    EXPECT_EQ(d3d->GetAdapterDisplayMode(0, &mode), D3D_OK);
    D3DPRESENT_PARAMETERS pp{};
    pp.BackBufferWidth = W;
    pp.BackBufferHeight = H;
    pp.BackBufferFormat = mode.Format;
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_COPY;
    pp.hDeviceWindow = reinterpret_cast<HWND>(window);
    return pp;
}

class GLDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TARVO_NEED_GL(m_window.window(), m_window.error());
        m_d3d.reset(Direct3DCreate8(D3D_SDK_VERSION));
        ASSERT_TRUE(m_d3d);
        D3DPRESENT_PARAMETERS pp = present_parameters(m_d3d.get(), m_window.window());
        m_params = pp;
        const HRESULT hr =
            m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, pp.hDeviceWindow,
                                D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, m_dev.put());
        TARVO_NEED_GL(SUCCEEDED(hr), tarvo::d3d8::error_name(hr));
        tarvo::test::GLTestWindow::pin_libraries();
        m_dev->SetRenderState(D3DRS_LIGHTING, FALSE);
        m_dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_dev->SetVertexShader(708);
        // Colour and alpha from texture and diffuse, as the display sets them.
        m_dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    }
    void TearDown() override {
        m_dev.reset();
        m_d3d.reset();
        tarvo::d3d8::simulate_device_loss(0);
        tarvo::d3d8::set_factory(nullptr);
    }

    IDirect3DTexture8* texture(int w, int h, D3DFORMAT format, const void* texels) {
        IDirect3DTexture8* t = nullptr;
        EXPECT_EQ(m_dev->CreateTexture(w, h, 1, 0, format, D3DPOOL_MANAGED, &t), D3D_OK);
        D3DLOCKED_RECT lr;
        EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), D3D_OK);
        const int bpp = format == D3DFMT_A8R8G8B8 ? 4 : 2;
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<char*>(lr.pBits) + y * lr.Pitch,
                        static_cast<const char*>(texels) + y * w * bpp, w * bpp);
        t->UnlockRect(0);
        return t;
    }

    // Quad of w x h pixels whose top-left pixel is (x, y), texels mapped 1:1.
    void quad(float x, float y, float w, float h, D3DCOLOR c, float u2 = 1, float v2 = 1) {
        const Vertex v[4] = {
            vtx(x - 0.5f, y - 0.5f, c, 0, 0), vtx(x - 0.5f + w, y - 0.5f, c, u2, 0),
            vtx(x - 0.5f, y - 0.5f + h, c, 0, v2), vtx(x - 0.5f + w, y - 0.5f + h, c, u2, v2)};
        ASSERT_EQ(m_dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(Vertex)), D3D_OK);
    }

    // An 8 x 4 render target cleared to one colour with a quad of another over it, drawn while
    // the back buffer waits, which is the target again afterwards.
    tarvo::d3d8::ComPtr<IDirect3DTexture8> drawn_render_target(D3DCOLOR clear, D3DCOLOR colour) {
        IDirect3DTexture8* rt = nullptr;
        EXPECT_EQ(m_dev->CreateTexture(8, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                       D3DPOOL_DEFAULT, &rt),
                  D3D_OK);
        auto owned = tarvo::d3d8::ComPtr<IDirect3DTexture8>::adopt(rt);
        if (!rt)
            return owned;
        IDirect3DSurface8 *surface = nullptr, *back = nullptr;
        rt->GetSurfaceLevel(0, &surface);
        m_dev->GetRenderTarget(&back);
        EXPECT_EQ(m_dev->SetRenderTarget(surface, nullptr), D3D_OK);
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, clear, 1.0f, 0);
        quad(0, 0, 8, 4, colour);
        m_dev->SetRenderTarget(back, nullptr);
        surface->Release();
        back->Release();
        return owned;
    }

    std::vector<std::uint32_t> frame() {
        m_dev->Present(nullptr, nullptr, nullptr, nullptr);
        return front();
    }

    // The front buffer as it is, without a present.
    std::vector<std::uint32_t> front() {
        tarvo::d3d8::ComPtr<IDirect3DSurface8> s;
        EXPECT_EQ(m_dev->CreateImageSurface(W, H, D3DFMT_A8R8G8B8, s.put()), D3D_OK);
        EXPECT_EQ(m_dev->GetFrontBuffer(s.get()), D3D_OK);
        D3DLOCKED_RECT lr;
        s->LockRect(&lr, nullptr, D3DLOCK_READONLY);
        std::vector<std::uint32_t> px(W * H);
        for (int y = 0; y < H; ++y)
            std::memcpy(&px[y * W], static_cast<char*>(lr.pBits) + y * lr.Pitch, W * 4);
        s->UnlockRect();
        return px;
    }

    tarvo::test::GLTestWindow m_window{W, H};
    tarvo::d3d8::ComPtr<IDirect3D8> m_d3d;
    tarvo::d3d8::ComPtr<IDirect3DDevice8> m_dev;
    D3DPRESENT_PARAMETERS m_params{};
};

TEST_F(GLDeviceTest, TexelsLandOnWholePixelsWithTheHalfPixelOffset) {
    const std::uint32_t texels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    IDirect3DTexture8* t = texture(2, 2, D3DFMT_A8R8G8B8, texels);
    m_dev->SetTexture(0, t);
    m_dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    m_dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    m_dev->BeginScene();
    quad(3, 5, 2, 2, 0xFFFFFFFFu);
    m_dev->EndScene();
    const auto px = frame();
    EXPECT_EQ(px[5 * W + 3], 0xFFFF0000u);
    EXPECT_EQ(px[5 * W + 4], 0xFF00FF00u);
    EXPECT_EQ(px[6 * W + 3], 0xFF0000FFu);
    EXPECT_EQ(px[6 * W + 4], 0xFFFFFFFFu);
    // Nothing spills onto the neighbours; the back buffer has no alpha.
    EXPECT_EQ(px[5 * W + 2], 0xFF000000u);
    EXPECT_EQ(px[4 * W + 3], 0xFF000000u);
    EXPECT_EQ(px[7 * W + 4], 0xFF000000u);
    EXPECT_EQ(px[5 * W + 5], 0xFF000000u);
    t->Release();
}

TEST_F(GLDeviceTest, SixteenBitFormatsAndTheModulatedDiffuse) {
    const std::uint16_t rgb565[1] = {0xF800};   // red
    const std::uint16_t argb4444[1] = {0xF0F0}; // opaque green
    IDirect3DTexture8* red = texture(1, 1, D3DFMT_R5G6B5, rgb565);
    IDirect3DTexture8* green = texture(1, 1, D3DFMT_A4R4G4B4, argb4444);
    m_dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    m_dev->BeginScene();
    m_dev->SetTexture(0, red);
    quad(0, 0, 4, 4, 0xFF808080u);
    m_dev->SetTexture(0, green);
    quad(4, 0, 4, 4, 0xFFFFFFFFu);
    m_dev->SetTexture(0, nullptr); // a stage without texture reads white
    quad(8, 0, 4, 4, 0xFF123456u);
    m_dev->EndScene();
    const auto px = frame();
    EXPECT_NEAR(static_cast<int>((px[0] >> 16) & 0xFF), 128, 1);
    EXPECT_EQ(px[0] & 0xFFFF, 0u);
    EXPECT_EQ(px[4], 0xFF00FF00u);
    EXPECT_EQ(px[8], 0xFF123456u);
    red->Release();
    green->Release();
}

TEST_F(GLDeviceTest, BlendFactorsAndCullModes) {
    m_dev->BeginScene();
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF404040u, 1.0f, 0);
    m_dev->SetTexture(0, nullptr);
    m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    quad(0, 0, 2, 2, 0x80404040u); // additive: 0x40 + 0x40 * 128/255
    m_dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    m_dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR);
    quad(2, 0, 2, 2, 0xFF808080u); // multiply: 0x40 * 0x80 / 255
    m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    m_dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    // Clockwise on screen: drawn. Counter-clockwise: culled.
    const Vertex cw[3] = {vtx(9.5f, 9.5f, 0xFFFF0000u), vtx(19.5f, 9.5f, 0xFFFF0000u),
                          vtx(9.5f, 19.5f, 0xFFFF0000u)};
    const Vertex ccw[3] = {vtx(29.5f, 9.5f, 0xFF00FF00u), vtx(29.5f, 19.5f, 0xFF00FF00u),
                           vtx(39.5f, 9.5f, 0xFF00FF00u)};
    m_dev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, cw, sizeof(Vertex));
    m_dev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, ccw, sizeof(Vertex));
    m_dev->EndScene();
    const auto px = frame();
    EXPECT_NEAR(static_cast<int>(px[0] & 0xFF), 0x40 + 0x20, 1);
    EXPECT_NEAR(static_cast<int>(px[2] & 0xFF), 0x20, 1);
    EXPECT_EQ(px[11 * W + 11], 0xFFFF0000u);
    EXPECT_EQ(px[11 * W + 31], 0xFF404040u);
}

// Screen draws of one state go to GL together: they keep their order, a texture changed
// between two of them shows its old texels in the first, and every triangle of a strip keeps
// the facing Direct3D gives it.
TEST_F(GLDeviceTest, JoinedDrawsKeepOrderTexelsAndFacing) {
    std::uint32_t texel = 0xFFFF0000u;
    IDirect3DTexture8* t = texture(1, 1, D3DFMT_A8R8G8B8, &texel);
    m_dev->BeginScene();
    m_dev->SetTexture(0, t);
    quad(0, 0, 2, 2, 0xFFFFFFFFu);
    D3DLOCKED_RECT lr;
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), D3D_OK);
    *static_cast<std::uint32_t*>(lr.pBits) = 0xFF00FF00u;
    t->UnlockRect(0);
    quad(2, 0, 2, 2, 0xFFFFFFFFu);
    m_dev->SetTexture(0, nullptr);
    m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    quad(4, 0, 2, 2, 0xFF0000FFu);
    quad(4, 0, 2, 2, 0xFFFFFF00u); // drawn last, on top
    m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    auto px = frame();
    EXPECT_EQ(px[0], 0xFFFF0000u);
    EXPECT_EQ(px[2], 0xFF00FF00u);
    EXPECT_EQ(px[4], 0xFFFFFF00u);
    // A strip of four triangles: each of them culled or each drawn.
    const Vertex strip[6] = {vtx(0, 10, 0xFFFFFFFFu),  vtx(0, 20, 0xFFFFFFFFu),
                             vtx(10, 10, 0xFFFFFFFFu), vtx(10, 20, 0xFFFFFFFFu),
                             vtx(20, 10, 0xFFFFFFFFu), vtx(20, 20, 0xFFFFFFFFu)};
    const int inside[4][2] = {{2, 12}, {7, 17}, {12, 12}, {17, 17}};
    int drawn[3] = {};
    const DWORD culls[3] = {D3DCULL_NONE, D3DCULL_CW, D3DCULL_CCW};
    for (int c = 0; c < 3; ++c) {
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        m_dev->SetRenderState(D3DRS_CULLMODE, culls[c]);
        ASSERT_EQ(m_dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 4, strip, sizeof(Vertex)), D3D_OK);
        px = frame();
        for (const auto& p : inside)
            drawn[c] += px[p[1] * W + p[0]] == 0xFFFFFFFFu;
    }
    EXPECT_EQ(drawn[0], 4);
    EXPECT_EQ(drawn[1] + drawn[2], 4) << drawn[1] << " and " << drawn[2];
    EXPECT_EQ(drawn[1] * drawn[2], 0);
    m_dev->EndScene();
    t->Release();
}

// Every vertex white or some coloured, in one batch or in batches one after the other: the
// modulate by the diffuse colour shows in each.
TEST_F(GLDeviceTest, ModulateByWhiteAndByColouredDiffuse) {
    const std::uint32_t texel = 0xFF80C040u;
    IDirect3DTexture8* t = texture(1, 1, D3DFMT_A8R8G8B8, &texel);
    m_dev->SetTexture(0, t);
    m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    m_dev->BeginScene();
    quad(0, 0, 2, 2, 0xFFFFFFFFu);
    auto px = frame();
    EXPECT_EQ(px[0], 0xFF80C040u);
    quad(0, 0, 2, 2, 0xFF808080u); // the same state as the last draw, another colour
    px = frame();
    EXPECT_NEAR(static_cast<int>((px[0] >> 8) & 0xFF), 0x60, 1);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    quad(0, 0, 2, 2, 0xFFFFFFFFu);
    quad(2, 0, 2, 2, 0x80FFFFFFu); // half the texel over black
    quad(4, 0, 2, 2, 0xFFFFFFFFu);
    m_dev->EndScene();
    px = frame();
    EXPECT_EQ(px[0], 0xFF80C040u);
    EXPECT_NEAR(static_cast<int>((px[2] >> 8) & 0xFF), 0x60, 1);
    EXPECT_NEAR(static_cast<int>((px[2] >> 16) & 0xFF), 0x40, 1);
    EXPECT_EQ(px[4], 0xFF80C040u);
    m_dev->SetTexture(0, nullptr);
    t->Release();
}

// The second stage modulates by its own texture at the second coordinate pair; a draw with
// one stage after it reads the first pair alone.
TEST_F(GLDeviceTest, SecondStageReadsTheSecondCoordinatePair) {
    const std::uint32_t first = 0xFFFFFFFFu;
    const std::uint32_t second[2] = {0xFFFF0000u, 0xFF0000FFu};
    IDirect3DTexture8* t0 = texture(1, 1, D3DFMT_A8R8G8B8, &first);
    IDirect3DTexture8* t1 = texture(2, 1, D3DFMT_A8R8G8B8, second);
    m_dev->SetTexture(0, t0);
    m_dev->SetTexture(1, t1);
    m_dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m_dev->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_dev->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    m_dev->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    // The first pair reads the left texel everywhere, the second the right one.
    auto v = [](float x, float y) { return Vertex{x, y, 0, 1, 0xFFFFFFFFu, 0, 0, 0, 0.75f, 0}; };
    const Vertex strip[4] = {v(-0.5f, -0.5f), v(1.5f, -0.5f), v(-0.5f, 1.5f), v(1.5f, 1.5f)};
    m_dev->BeginScene();
    ASSERT_EQ(m_dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, strip, sizeof(Vertex)), D3D_OK);
    m_dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    m_dev->SetTexture(0, t1);
    quad(2, 0, 2, 1, 0xFFFFFFFFu);
    m_dev->EndScene();
    const auto px = frame();
    EXPECT_EQ(px[0], 0xFF0000FFu);
    EXPECT_EQ(px[2], 0xFFFF0000u);
    EXPECT_EQ(px[3], 0xFF0000FFu);
    m_dev->SetTexture(0, nullptr);
    m_dev->SetTexture(1, nullptr);
    t0->Release();
    t1->Release();
}

// A linear filter over a picture drawn texel for pixel reads each texel as it is; stretched or
// half a pixel off, it still mixes neighbours.
TEST_F(GLDeviceTest, LinearFilterMixesTexelsUnlessEachPixelTakesOneTexel) {
    const std::uint32_t texels[2] = {0xFFFF0000u, 0xFF0000FFu};
    IDirect3DTexture8* t = texture(2, 1, D3DFMT_A8R8G8B8, texels);
    m_dev->SetTexture(0, t);
    m_dev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    m_dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    m_dev->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    m_dev->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    m_dev->BeginScene();
    quad(0, 0, 2, 1, 0xFFFFFFFFu);
    quad(4, 0, 4, 1, 0xFFFFFFFFu);     // twice as wide
    quad(10.5f, 0, 2, 1, 0xFFFFFFFFu); // pixel centres between texel centres
    quad(0, 2, 2, 1, 0xFFFFFFFFu);     // texel for pixel again, after the mixing draws
    m_dev->EndScene();
    const auto px = frame();
    const auto red = [&](int i) { return static_cast<int>((px[i] >> 16) & 0xFF); };
    EXPECT_EQ(px[0], 0xFFFF0000u);
    EXPECT_EQ(px[1], 0xFF0000FFu);
    EXPECT_NEAR(red(5), 0xBF, 2); // three quarters of the way from the first texel
    EXPECT_NEAR(red(6), 0x40, 2);
    EXPECT_NEAR(red(11), 0x80, 2);
    EXPECT_NEAR(static_cast<int>(px[11] & 0xFF), 0x80, 2);
    EXPECT_EQ(px[2 * W], 0xFFFF0000u);
    EXPECT_EQ(px[2 * W + 1], 0xFF0000FFu);
    m_dev->SetTexture(0, nullptr);
    t->Release();
}

// Source-alpha blending of opaque texels with an opaque diffuse leaves the source; any alpha
// below 1 from the diffuse, the texture, a second stage or the factor still blends, draw
// after draw.
TEST_F(GLDeviceTest, SourceAlphaBlendsWhereverAnAlphaIsBelowOne) {
    const std::uint16_t red565 = 0xF800;
    const std::uint32_t half_red = 0x80FF0000u, half_alpha = 0x80FFFFFFu;
    IDirect3DTexture8* opaque = texture(1, 1, D3DFMT_R5G6B5, &red565);
    IDirect3DTexture8* translucent = texture(1, 1, D3DFMT_A8R8G8B8, &half_red);
    IDirect3DTexture8* mask = texture(1, 1, D3DFMT_A8R8G8B8, &half_alpha);
    m_dev->BeginScene();
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
    m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    m_dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    m_dev->SetTexture(0, opaque);
    quad(0, 0, 1, 1, 0xFFFFFFFFu);
    m_dev->SetTexture(0, translucent);
    quad(1, 0, 1, 1, 0xFFFFFFFFu);
    m_dev->SetTexture(0, opaque);
    quad(2, 0, 1, 1, 0xFFFFFFFFu);
    m_dev->SetTexture(0, nullptr); // opaque white, modulated by a translucent diffuse
    quad(3, 0, 1, 1, 0x80FF0000u);
    m_dev->SetTexture(0, opaque);
    m_dev->SetTexture(1, mask);
    m_dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    m_dev->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    m_dev->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    m_dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    m_dev->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
    m_dev->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    quad(4, 0, 1, 1, 0xFFFFFFFFu);
    m_dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    m_dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    m_dev->SetTexture(1, nullptr);
    m_dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80000000u);
    m_dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
    quad(5, 0, 1, 1, 0xFFFFFFFFu);
    m_dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    quad(6, 0, 1, 1, 0xFFFFFFFFu);
    m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    m_dev->EndScene();
    const auto px = frame();
    for (int i : {0, 2, 6})
        EXPECT_EQ(px[i], 0xFFFF0000u) << i;
    for (int i : {1, 3, 4, 5}) {
        EXPECT_NEAR(static_cast<int>((px[i] >> 16) & 0xFF), 0x80, 2) << i;
        EXPECT_NEAR(static_cast<int>((px[i] >> 8) & 0xFF), 0x7F, 2) << i;
    }
    m_dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    m_dev->SetTexture(0, nullptr);
    opaque->Release();
    translucent->Release();
    mask->Release();
}

// A clear of the whole target, of rectangles (cut to the viewport) and of a smaller viewport.
TEST_F(GLDeviceTest, ClearsTheWholeTargetItsRectanglesOrTheViewport) {
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    const RECT rects[2] = {{1, 1, 3, 2}, {W - 2, H - 2, W + 5, H + 5}};
    m_dev->Clear(2, rects, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    auto px = frame();
    EXPECT_EQ(px[0], 0xFF0000FFu);
    EXPECT_EQ(px[1 * W + 1], 0xFFFF0000u);
    EXPECT_EQ(px[1 * W + 2], 0xFFFF0000u);
    EXPECT_EQ(px[1 * W + 3], 0xFF0000FFu);
    EXPECT_EQ(px[2 * W + 1], 0xFF0000FFu);
    EXPECT_EQ(px[(H - 1) * W + W - 1], 0xFFFF0000u);
    EXPECT_EQ(px[(H - 3) * W + W - 1], 0xFF0000FFu);
    const D3DVIEWPORT8 vp{4, 2, 3, 2, 0.0f, 1.0f};
    ASSERT_EQ(m_dev->SetViewport(&vp), D3D_OK);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
    px = frame();
    EXPECT_EQ(px[2 * W + 4], 0xFF00FF00u);
    EXPECT_EQ(px[3 * W + 6], 0xFF00FF00u);
    EXPECT_EQ(px[2 * W + 7], 0xFF0000FFu);
    EXPECT_EQ(px[4 * W + 4], 0xFF0000FFu);
    EXPECT_EQ(px[1 * W + 1], 0xFFFF0000u);
}

// A clear of a part writes its colour whatever the draws' states are (blending that would keep
// the old colour, a texture that would tint, wireframe, culling of either winding), and draws
// after it keep their own states.
TEST_F(GLDeviceTest, ClearOfAPartIgnoresTheDrawStates) {
    const std::uint32_t blue = 0xFF0000FFu;
    const auto tint =
        tarvo::d3d8::ComPtr<IDirect3DTexture8>::adopt(texture(1, 1, D3DFMT_A8R8G8B8, &blue));
    for (const DWORD cull : {D3DCULL_CW, D3DCULL_CCW}) {
        SCOPED_TRACE(cull);
        m_dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_dev->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
        m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        m_dev->SetTexture(0, nullptr);
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        quad(0, 0, 2, 2, 0xFF00FF00u);
        m_dev->SetTexture(0, tint.get());
        m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        m_dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
        m_dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
        m_dev->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
        m_dev->SetRenderState(D3DRS_CULLMODE, cull);
        const RECT part{2, 1, 9, 7};
        m_dev->Clear(1, &part, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
        // Blending that keeps what is there: the quad leaves the clear's colour.
        m_dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        m_dev->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
        quad(4, 3, 2, 2, 0xFFFFFFFFu);
        const auto px = frame();
        for (const auto& [x, y] :
             {std::pair{2, 1}, std::pair{8, 1}, std::pair{5, 4}, std::pair{2, 6}, std::pair{8, 6}})
            EXPECT_EQ(px[y * W + x], 0xFFFF0000u) << x << ", " << y;
        EXPECT_EQ(px[1 * W + 1], 0xFF00FF00u) << "the quad left of the part";
        EXPECT_EQ(px[0 * W + 2], 0xFF000000u) << "above the part";
        EXPECT_EQ(px[7 * W + 8], 0xFF000000u) << "below the part";
        EXPECT_EQ(px[6 * W + 9], 0xFF000000u) << "right of the part";
    }
    m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    m_dev->SetTexture(0, nullptr);
}

// GetFrontBuffer shows the last presented picture whatever the back buffer does after it:
// a clear of all of it, a draw, a clear of a part. The back buffer keeps its pixels across a
// present.
TEST_F(GLDeviceTest, FrontBufferKeepsThePresentedPictureWhileTheBackBufferChanges) {
    m_dev->SetTexture(0, nullptr);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    EXPECT_EQ(front()[0], 0xFF000000u); // nothing presented since the first, black, frame
    auto px = frame();
    EXPECT_EQ(px[0], 0xFFFF0000u);
    quad(0, 0, 2, 2, 0xFF00FF00u); // drawn on the kept picture
    EXPECT_EQ(front()[0], 0xFFFF0000u);
    px = frame();
    EXPECT_EQ(px[0], 0xFF00FF00u);
    EXPECT_EQ(px[W - 1], 0xFFFF0000u);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    px = front();
    EXPECT_EQ(px[0], 0xFF00FF00u);
    EXPECT_EQ(px[W - 1], 0xFFFF0000u);
    px = frame();
    EXPECT_EQ(px[0], 0xFF0000FFu);
    const RECT part{0, 0, 1, 1};
    m_dev->Clear(1, &part, D3DCLEAR_TARGET, 0xFFFFFF00u, 1.0f, 0);
    EXPECT_EQ(front()[0], 0xFF0000FFu);
    px = frame();
    EXPECT_EQ(px[0], 0xFFFFFF00u);
    EXPECT_EQ(px[1], 0xFF0000FFu);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    px = front();
    EXPECT_EQ(px[0], 0xFFFFFF00u);
    EXPECT_EQ(px[1], 0xFF0000FFu);
    // Presents in a row show the same picture; a reset makes the front buffer black.
    px = frame();
    px = frame();
    EXPECT_EQ(px[0], 0xFF000000u);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0);
    EXPECT_EQ(frame()[0], 0xFFFFFFFFu);
    ASSERT_EQ(m_dev->Reset(&m_params), D3D_OK);
    EXPECT_EQ(front()[0], 0xFF000000u);
}

// A frame drawn again only in part: the back buffer's scissor bounds its draws and clears,
// never another render target's, and the front buffer still shows each presented picture
// whole while the back buffer changes in parts.
TEST_F(GLDeviceTest, BackBufferScissorBoundsItsDrawsAndClearsOnly) {
    m_dev->SetTexture(0, nullptr);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    frame();
    const RECT part{2, 1, 6, 4};
    ASSERT_EQ(m_dev->SetBackBufferScissor(&part), D3D_OK);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    quad(0, 0, 4, 2, 0xFF00FF00u);
    // A render target drawn meanwhile is drawn whole.
    const auto rt = drawn_render_target(0xFFFFFFFFu, 0xFF00FFFFu);
    ASSERT_TRUE(rt);
    m_dev->SetTexture(0, rt.get());
    quad(0, 3, 8, 4, 0xFFFFFFFFu);
    m_dev->SetTexture(0, nullptr);
    EXPECT_EQ(front()[2 * W + 3], 0xFF0000FFu) << "the front buffer holds the first picture";
    ASSERT_EQ(m_dev->Present(&part, nullptr, nullptr, nullptr), D3D_OK);
    auto px = front();
    EXPECT_EQ(px[1 * W + 2], 0xFF00FF00u) << "the quad inside the scissor";
    EXPECT_EQ(px[0 * W + 2], 0xFF0000FFu) << "the quad above it";
    EXPECT_EQ(px[1 * W + 1], 0xFF0000FFu) << "the quad left of it";
    EXPECT_EQ(px[2 * W + 5], 0xFFFF0000u) << "the clear inside it";
    EXPECT_EQ(px[2 * W + 6], 0xFF0000FFu) << "the clear right of it";
    EXPECT_EQ(px[3 * W + 3], 0xFF00FFFFu) << "the render target, drawn whole, inside it";
    EXPECT_EQ(px[4 * W + 3], 0xFF0000FFu) << "the render target's picture below it";
    // Without the scissor the whole back buffer is drawn again; the front buffer keeps the
    // picture presented, the part drawn under the scissor included.
    ASSERT_EQ(m_dev->SetBackBufferScissor(nullptr), D3D_OK);
    quad(0, 0, W, H, 0xFFFFFF00u);
    px = front();
    EXPECT_EQ(px[1 * W + 2], 0xFF00FF00u);
    EXPECT_EQ(px[2 * W + 5], 0xFFFF0000u);
    EXPECT_EQ(px[0], 0xFF0000FFu);
    px = frame();
    EXPECT_EQ(px[1 * W + 2], 0xFFFFFF00u);
    EXPECT_EQ(px[(H - 1) * W + W - 1], 0xFFFFFF00u);
}

TEST_F(GLDeviceTest, DrawsBesideTheScissorAreLeftOutAndTheRestStillDraw) {
    m_dev->SetTexture(0, nullptr);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    frame();
    const RECT part{20, 10, 30, 20};
    ASSERT_EQ(m_dev->SetBackBufferScissor(&part), D3D_OK);
    // One-pixel quads on the part's edge pixels and just beside them.
    const struct {
        float x, y;
        bool inside;
    } pixels[] = {{20, 15, true},  {29, 15, true},  {25, 10, true}, {25, 19, true},
                  {19, 15, false}, {30, 15, false}, {25, 9, false}, {25, 20, false}};
    // A triangle whose corners all lie outside, on different sides, crosses the part.
    const Vertex across[3] = {vtx(0, 0, 0xFFFF0000u), vtx(63, 0, 0xFFFF0000u),
                              vtx(32, 47, 0xFFFF0000u)};
    ASSERT_EQ(m_dev->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, across, sizeof(Vertex)), D3D_OK);
    for (const auto& p : pixels)
        quad(p.x, p.y, 1, 1, 0xFF00FF00u);
    // A render target is drawn whole, wherever the back buffer's part lies.
    const auto rt = drawn_render_target(0xFF000000u, 0xFFFFFFFFu);
    ASSERT_TRUE(rt);
    m_dev->SetTexture(0, rt.get());
    quad(21, 11, 8, 4, 0xFFFFFFFFu);
    m_dev->SetTexture(0, nullptr);
    ASSERT_EQ(m_dev->Present(&part, nullptr, nullptr, nullptr), D3D_OK);
    const auto px = front();
    for (const auto& p : pixels)
        EXPECT_EQ(px[static_cast<int>(p.y) * W + static_cast<int>(p.x)],
                  p.inside ? 0xFF00FF00u : 0xFF0000FFu)
            << p.x << ", " << p.y;
    EXPECT_EQ(px[17 * W + 25], 0xFFFF0000u) << "the triangle across the part";
    EXPECT_EQ(px[12 * W + 24], 0xFFFFFFFFu) << "the render target's picture";
}

TEST_F(GLDeviceTest, TextureTransformsMoveWorldVerticesOnly) {
    const std::uint32_t texels[2] = {0xFFFF0000u, 0xFF0000FFu};
    IDirect3DTexture8* t = texture(2, 1, D3DFMT_A8R8G8B8, texels);
    D3DMATRIX shift{}, projection{};
    for (int i = 0; i < 4; ++i)
        shift.m[i][i] = projection.m[i][i] = 1;
    shift.m[2][0] = 0.5f;          // u + 0.5: two coordinates enter as (u, v, 1, 0)
    projection.m[0][0] = 2.0f / W; // pixels, top row first
    projection.m[1][1] = -2.0f / H;
    projection.m[3][0] = -1;
    projection.m[3][1] = 1;
    m_dev->SetTransform(D3DTS_PROJECTION, &projection);
    m_dev->SetTransform(D3DTS_TEXTURE0, &shift);
    m_dev->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT4);
    m_dev->SetTexture(0, t);
    m_dev->BeginScene();
    quad(0, 0, 2, 1, 0xFFFFFFFFu); // transformed vertices: coordinates as given
    struct World {
        float x, y, z;
        D3DCOLOR diffuse, specular;
        float u0, v0, u1, v1;
    };
    auto w = [](float x, float y, float u, float v) {
        return World{x, y, 0, 0xFFFFFFFFu, 0, u, v, u, v};
    };
    const World world[4] = {w(-0.5f, 1.5f, 0, 0), w(1.5f, 1.5f, 1, 0), w(-0.5f, 2.5f, 0, 1),
                            w(1.5f, 2.5f, 1, 1)};
    m_dev->SetVertexShader(706);
    EXPECT_EQ(m_dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, world, sizeof(World)), D3D_OK);
    m_dev->EndScene();
    m_dev->SetTexture(0, nullptr);
    const auto px = frame();
    EXPECT_EQ(px[0], 0xFFFF0000u);
    EXPECT_EQ(px[1], 0xFF0000FFu);
    EXPECT_EQ(px[2 * W + 0], 0xFF0000FFu); // shifted by one texel, wrapped
    EXPECT_EQ(px[2 * W + 1], 0xFFFF0000u);
    EXPECT_EQ(px[2 * W + 2], 0xFF000000u);
    t->Release();
}

TEST_F(GLDeviceTest, WorldViewProjectionApplyInThatOrderWithTheDivideByW) {
    D3DMATRIX world{}, view{}, projection{};
    for (int i = 0; i < 4; ++i)
        world.m[i][i] = view.m[i][i] = 1;
    world.m[0][0] = world.m[1][1] = 2; // scaled first...
    view.m[3][0] = 4;                  // ...then moved
    view.m[3][1] = 6;
    // Pixels, top row first, with every output doubled: w = 2 must divide out.
    projection.m[0][0] = 2 * 2.0f / W;
    projection.m[1][1] = 2 * -2.0f / H;
    projection.m[2][2] = 2;
    projection.m[3][0] = -2;
    projection.m[3][1] = 2;
    projection.m[3][3] = 2;
    m_dev->SetTransform(D3DTS_WORLD, &world);
    m_dev->SetTransform(D3DTS_VIEW, &view);
    m_dev->SetTransform(D3DTS_PROJECTION, &projection);
    struct World {
        float x, y, z;
        D3DCOLOR diffuse, specular;
        float u0, v0, u1, v1;
    };
    auto w = [](float x, float y) { return World{x, y, 0.25f, 0xFFFFFFFFu, 0, 0, 0, 0, 0}; };
    // (-0.25 .. 0.75) * 2 + (4, 6): the pixels 4..5 by 6..7.
    const World quad[4] = {w(-0.25f, -0.25f), w(0.75f, -0.25f), w(-0.25f, 0.75f), w(0.75f, 0.75f)};
    m_dev->SetTexture(0, nullptr);
    m_dev->SetVertexShader(706);
    m_dev->BeginScene();
    EXPECT_EQ(m_dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(World)), D3D_OK);
    m_dev->EndScene();
    const auto px = frame();
    for (int y = 5; y <= 8; ++y)
        for (int x = 3; x <= 6; ++x)
            EXPECT_EQ(px[y * W + x],
                      x >= 4 && x <= 5 && y >= 6 && y <= 7 ? 0xFFFFFFFFu : 0xFF000000u)
                << x << "," << y;
}

TEST_F(GLDeviceTest, RenderTargetTextureReadsBackWhatWasDrawn) {
    IDirect3DTexture8* rt = nullptr;
    ASSERT_EQ(
        m_dev->CreateTexture(8, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &rt),
        D3D_OK);
    D3DLOCKED_RECT lr;
    EXPECT_EQ(rt->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL); // default pool
    IDirect3DSurface8 *surface = nullptr, *back = nullptr;
    rt->GetSurfaceLevel(0, &surface);
    m_dev->GetRenderTarget(&back);
    ASSERT_EQ(m_dev->SetRenderTarget(surface, nullptr), D3D_OK);
    m_dev->BeginScene();
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00000000u, 1.0f, 0);
    m_dev->SetTexture(0, nullptr);
    quad(1, 0, 2, 1, 0x80FF0000u); // no blending: the alpha is stored
    m_dev->EndScene();
    m_dev->SetRenderTarget(back, nullptr);

    IDirect3DTexture8* sys = nullptr;
    ASSERT_EQ(m_dev->CreateTexture(8, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &sys), D3D_OK);
    IDirect3DSurface8* sys_surface = nullptr;
    sys->GetSurfaceLevel(0, &sys_surface);
    const RECT r{0, 0, 4, 2};
    ASSERT_EQ(m_dev->CopyRects(surface, &r, 1, sys_surface, nullptr), D3D_OK);
    ASSERT_EQ(sys_surface->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    const auto* row0 = static_cast<const std::uint32_t*>(lr.pBits);
    const auto* row1 =
        reinterpret_cast<const std::uint32_t*>(static_cast<char*>(lr.pBits) + lr.Pitch);
    EXPECT_EQ(row0[0], 0u);
    EXPECT_EQ(row0[1], 0x80FF0000u);
    EXPECT_EQ(row0[2], 0x80FF0000u);
    EXPECT_EQ(row0[3], 0u);
    EXPECT_EQ(row1[1], 0u);
    sys_surface->UnlockRect();
    // Drawing from the render target: the back buffer shows it.
    m_dev->BeginScene();
    m_dev->SetTexture(0, rt);
    m_dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    quad(10, 10, 8, 4, 0xFFFFFFFFu);
    m_dev->EndScene();
    const auto px = frame();
    EXPECT_EQ(px[10 * W + 11], 0xFFFF0000u);
    EXPECT_EQ(px[10 * W + 10], 0xFF000000u);
    m_dev->SetTexture(0, nullptr);
    sys_surface->Release();
    sys->Release();
    surface->Release();
    back->Release();
    // A reset needs the default pool empty.
    EXPECT_EQ(m_dev->Reset(&m_params), D3DERR_INVALIDCALL);
    rt->Release();
    EXPECT_EQ(m_dev->Reset(&m_params), D3D_OK);
}

TEST_F(GLDeviceTest, SimulatedLossAnswersLostThenNotResetUntilReset) {
    tarvo::d3d8::simulate_device_loss(2);
    EXPECT_EQ(m_dev->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(m_dev->Reset(&m_params), D3DERR_DEVICELOST);
    EXPECT_EQ(m_dev->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(m_dev->Reset(&m_params), D3DERR_DEVICELOST);
    EXPECT_EQ(m_dev->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(m_dev->Reset(&m_params), D3D_OK);
    EXPECT_EQ(m_dev->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

// The processors each thread of the process may run on, by thread.
std::map<int, int> processors_by_thread() {
    std::map<int, int> counts;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const int tid = std::stoi(task.path().filename().string());
        cpu_set_t set;
        if (sched_getaffinity(tid, sizeof set, &set) == 0)
            counts[tid] = CPU_COUNT(&set);
    }
    return counts;
}

// A device on a test window, made as the program makes its own.
struct DeviceOnWindow {
    explicit DeviceOnWindow(SDL_Window* window) {
        d3d.reset(Direct3DCreate8(D3D_SDK_VERSION));
        if (!d3d)
            return;
        D3DPRESENT_PARAMETERS pp = present_parameters(d3d.get(), window);
        result = d3d->CreateDevice(0, D3DDEVTYPE_HAL, pp.hDeviceWindow,
                                   D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, dev.put());
    }

    tarvo::d3d8::ComPtr<IDirect3D8> d3d;
    tarvo::d3d8::ComPtr<IDirect3DDevice8> dev;
    HRESULT result = D3DERR_NOTAVAILABLE;
};

std::string thread_name(int tid) {
    std::ifstream comm("/proc/self/task/" + std::to_string(tid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// On a window of the picture's size whose parts can be shown alone (the x11 driver's), the
// device draws on the window itself and keeps no copy of the picture shown until the front
// buffer is first asked for.
TEST_F(GLDeviceTest, OnItsOwnWindowThePictureShownIsKeptFromTheFirstRequestOn) {
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11")
        GTEST_SKIP() << "needs a real window: TARVO_GL_TEST_DRIVER=x11 under xvfb-run";
    m_dev->SetTexture(0, nullptr);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    m_dev->Present(nullptr, nullptr, nullptr, nullptr);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00u, 1.0f, 0);
    tarvo::d3d8::ComPtr<IDirect3DSurface8> s;
    ASSERT_EQ(m_dev->CreateImageSurface(W, H, D3DFMT_A8R8G8B8, s.put()), D3D_OK);
    EXPECT_EQ(m_dev->GetFrontBuffer(s.get()), D3DERR_NOTAVAILABLE);
    // From then on the picture shown stays whole while the back buffer changes.
    EXPECT_EQ(frame()[0], 0xFF00FF00u);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FFu, 1.0f, 0);
    quad(0, 0, 2, 2, 0xFFFFFFFFu);
    const auto px = front();
    EXPECT_EQ(px[0], 0xFF00FF00u);
    EXPECT_EQ(px[W * H - 1], 0xFF00FF00u);
    EXPECT_EQ(frame()[0], 0xFFFFFFFFu);
}

// A window that takes another size between frames (the player drags its border) goes on
// showing the kept picture, drawn on further in part.
TEST_F(GLDeviceTest, AWindowOfAnotherSizeShowsTheKeptPictureDrawnOnInPart) {
    m_dev->SetTexture(0, nullptr);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    EXPECT_EQ(frame()[0], 0xFFFF0000u);
    SDL_SetWindowSize(m_window.window(), 2 * W, H);
    int dw = 0, dh = 0;
    for (int i = 0; i < 100 && dw != 2 * W; ++i) {
        SDL_PumpEvents();
        SDL_GL_GetDrawableSize(m_window.window(), &dw, &dh);
        if (dw != 2 * W)
            SDL_Delay(10);
    }
    ASSERT_EQ(dw, 2 * W);
    quad(0, 0, 2, 2, 0xFF00FF00u);
    const RECT part{0, 0, 2, 2};
    ASSERT_EQ(m_dev->Present(&part, nullptr, nullptr, nullptr), D3D_OK);
    const auto px = front();
    EXPECT_EQ(px[0], 0xFF00FF00u);
    EXPECT_EQ(px[W - 1], 0xFFFF0000u);
    EXPECT_EQ(px[W * H - 1], 0xFFFF0000u);
}

// The device's tests once more, drawn through a real X window (xvfb-run, SDL's x11 driver):
// there the back buffer is the window's own, drawn bottom row first.
TEST(GLDeviceOnARealWindow, DrawsReadsAndShowsAsOffscreen) {
    if (std::getenv("TARVO_GL_TEST_DRIVER"))
        GTEST_SKIP() << "this run is the one on a window";
    ASSERT_EQ(std::system("command -v xvfb-run > /dev/null 2>&1"), 0)
        << "xvfb-run is needed (scripts/deps.sh test)";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "env TARVO_GL_TEST_DRIVER=x11 LSAN_OPTIONS=exitcode=0 timeout 300 xvfb-run -a -s "
        "'-screen 0 640x480x24' '" +
        self + "' --gtest_filter='GLDeviceTest.*:GLDevicePresent.*' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(GLDeviceThreads, DriverThreadsMayUseEveryProcessorThoughTheMakerIsPinned) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    if (CPU_COUNT(&allowed) < 2)
        GTEST_SKIP() << "one processor: nothing to pin away from";
    // The driver sizes its thread pool once, when it is first loaded.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        GTEST_SKIP() << "the GL driver was loaded earlier in this process: run this test alone";
    // Rendering threads for the driver to start with its context, as on a desktop.
    setenv("LP_NUM_THREADS", "2", 1);
    int cpu = 0;
    while (!CPU_ISSET(cpu, &allowed))
        ++cpu;
    ASSERT_TRUE(tarvo::os::pin_current_thread(cpu));
    tarvo::test::GLTestWindow window(W, H);
    TARVO_NEED_GL(window.window(), window.error());
    const std::map<int, int> before = processors_by_thread();
    DeviceOnWindow made(window.window());
    TARVO_NEED_GL(SUCCEEDED(made.result), tarvo::d3d8::error_name(made.result));
    tarvo::test::GLTestWindow::pin_libraries();
    const int self = int(gettid());
    int started = 0;
    for (const auto& [tid, count] : processors_by_thread()) {
        if (tid == self) {
            EXPECT_EQ(count, 1) << "the maker keeps its pinning";
        } else if (!before.count(tid)) {
            ++started;
            EXPECT_EQ(count, CPU_COUNT(&allowed)) << "thread " << tid << " of the driver";
        }
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (renderer && std::strstr(renderer, "llvmpipe")) {
        EXPECT_GT(started, 0) << "llvmpipe started no rendering threads";
    }
    cpu_set_t now;
    ASSERT_EQ(sched_getaffinity(0, sizeof now, &now), 0);
    EXPECT_TRUE(CPU_ISSET(cpu, &now));
    tarvo::os::unpin_current_thread();
}

TEST(GLDeviceThreads, SoftwareRendererStartsTheCappedCountUnlessTheUserChose) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        GTEST_SKIP() << "the GL driver was loaded earlier in this process: run this test alone";
    setenv("LP_NUM_THREADS", "3", 1);
    tarvo::os::cap_software_gl_threads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
    EXPECT_EQ(tarvo::os::software_gl_threads_note(), "3 (LP_NUM_THREADS)");
    unsetenv("LP_NUM_THREADS");
    EXPECT_EQ(tarvo::os::software_gl_threads_note(), "one per processor");
    tarvo::os::cap_software_gl_threads();
    const bool capped = sysconf(_SC_NPROCESSORS_ONLN) > tarvo::os::software_gl_thread_cap;
    if (!capped) {
        EXPECT_EQ(std::getenv("LP_NUM_THREADS"), nullptr) << "no more processors than the cap";
        GTEST_SKIP() << "too few processors to cap the driver's threads";
    }
    EXPECT_EQ(tarvo::os::software_gl_threads_note(),
              std::to_string(tarvo::os::software_gl_thread_cap) +
                  " (the game's cap; LP_NUM_THREADS chooses)");
    const std::map<int, int> before = processors_by_thread();
    tarvo::test::GLTestWindow window(W, H);
    TARVO_NEED_GL(window.window(), window.error());
    DeviceOnWindow made(window.window());
    TARVO_NEED_GL(SUCCEEDED(made.result), tarvo::d3d8::error_name(made.result));
    tarvo::test::GLTestWindow::pin_libraries();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer || !std::strstr(renderer, "llvmpipe"))
        GTEST_SKIP() << "not Mesa's software renderer: " << (renderer ? renderer : "none");
    int started = 0;
    for (const auto& [tid, count] : processors_by_thread())
        if (!before.count(tid) && thread_name(tid).rfind("llvmpipe", 0) == 0)
            ++started;
    EXPECT_EQ(started, tarvo::os::software_gl_thread_cap);
}

TEST(Direct3DCreate8Test, OtherSdkVersionsGetNothing) {
    EXPECT_EQ(Direct3DCreate8(D3D_SDK_VERSION + 1), nullptr);
    EXPECT_STREQ(tarvo::d3d8::error_name(D3DERR_INVALIDCALL), "D3DERR_INVALIDCALL");
    EXPECT_STREQ(tarvo::d3d8::error_name(D3DERR_DEVICENOTRESET), "D3DERR_DEVICENOTRESET");
}

TEST(GLDevicePresent, LetterboxesThePictureInAWindowOfAnotherShape) {
    // Full screen: the window is wider than the picture, which keeps its shape between bars.
    tarvo::test::GLTestWindow window(2 * W, H);
    TARVO_NEED_GL(window.window(), window.error());
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS pp = present_parameters(d3d, window.window());
    IDirect3DDevice8* dev = nullptr;
    const HRESULT hr = d3d->CreateDevice(0, D3DDEVTYPE_HAL, pp.hDeviceWindow,
                                         D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &dev);
    TARVO_NEED_GL(SUCCEEDED(hr), tarvo::d3d8::error_name(hr));
    tarvo::test::GLTestWindow::pin_libraries();
    dev->BeginScene();
    dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    dev->EndScene();
    ASSERT_EQ(dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    // The window's own buffer, read back (the picture is one colour, so any row will do).
    using BindFramebuffer = void(APIENTRY*)(GLenum, GLuint);
    const auto bind_framebuffer =
        reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    ASSERT_NE(bind_framebuffer, nullptr);
    bind_framebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    std::vector<std::uint8_t> row(2 * W * 4);
    glReadPixels(0, H / 2, 2 * W, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    const auto red_at = [&](int x) { return row[x * 4] == 255 && row[x * 4 + 1] == 0; };
    const auto black_at = [&](int x) { return row[x * 4] == 0 && row[x * 4 + 1] == 0; };
    EXPECT_TRUE(black_at(W / 2 - 1)) << "left bar";
    EXPECT_TRUE(red_at(W / 2)) << "picture's left edge";
    EXPECT_TRUE(red_at(W + W / 2 - 1)) << "picture's right edge";
    EXPECT_TRUE(black_at(W + W / 2)) << "right bar";
    dev->Release();
    d3d->Release();
}

} // namespace
