// 2000 textured 64 x 64 sprites a frame through the OpenGL device, sent the way the display
// draws an image (its state calls, one strip per sprite), against SDL_Renderer's opengl
// driver drawing the same sprites on the same GL driver. Both frames are read back once and
// compared before the timing starts. Run with SDL_VIDEODRIVER=offscreen where no X server is.
#include "platform/d3d8/ComPtr.h"
#include "platform/d3d8/D3D8.h"

#include "BenchGl.h"
#include "BenchPixels.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Draws one fixed sprite list through two renderers, Ours and Reference, which take their textures
// from the same texels() and their positions from the same scene(). sprites_ours checks its
// picture against the reference pixels before its timed loop and gives up with an error if they
// differ, while sprites_reference only measures. Both frame() methods end in glFinish, so an
// iteration lasts until the GL work is done and not just until it is queued.
constexpr int kWidth = bench::kGlWidth, kHeight = bench::kGlHeight, kSprites = 2000, kSize = 64,
              kTextures = 8;

// x and y are the top left corner in pixels; texture is an index into the texture list of either
// renderer, from 0 to kTextures - 1.
struct Sprite {
    int x, y, texture;
};

// Runs of the same texture, as a particle system or a tiled background draws them.
std::vector<Sprite> scene() {
    std::vector<Sprite> s;
    // A fixed seed makes every call return the same list, which the pixel comparison depends on.
    // The arithmetic wraps modulo 2^32, and the low 8 bits are dropped because they repeat with a
    // short period in such a generator.
    std::uint32_t r = 12345;
    for (int i = 0; i < kSprites; ++i) {
        r = r * 1103515245u + 12345u;
        // The remainder is at most kWidth - kSize - 1, so a sprite never crosses the right edge; y
        // is limited in the same way at the bottom.
        const int x = int((r >> 8) % (kWidth - kSize));
        r = r * 1103515245u + 12345u;
        const int y = int((r >> 8) % (kHeight - kSize));
        // Integer division gives runs of 250 sprites: i = 249 gives 1992 / 2000 = 0, i = 250 gives
        // 1, and i = 1999 gives 7.
        s.push_back({x, y, i * kTextures / kSprites});
    }
    return s;
}

// Texels with alpha: a disc of colour per texture, transparent outside.
std::vector<std::uint32_t> texels(int t) {
    std::vector<std::uint32_t> p(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Doubled coordinates put the centre between texels 31 and 32 without fractions. Texel
            // (0, 31) has dx = -63 and dy = -1, and 3970 is below 4096, so it is inside; the
            // corner (0, 0) gives 7938 and is outside.
            const int dx = 2 * x - kSize + 1, dy = 2 * y - kSize + 1;
            const bool in = dx * dx + dy * dy < kSize * kSize;
            // Inside the disc a runs from 237 at texel (9, 9) down to 147 at (54, 54), so no disc
            // texel is opaque. Overlapping sprites therefore show through, and both renderers must
            // draw in list order to get the same picture.
            const std::uint32_t a = in ? 255 - std::uint32_t(x + y) : 0;
            p[y * kSize + x] = (a << 24) | (std::uint32_t(40 * t) << 16) |
                               (std::uint32_t(x * 4) << 8) | std::uint32_t(y * 4);
        }
    return p;
}

// The device reads these as raw memory with sizeof(Vertex) as the stride, so the order and size of
// the fields have to agree with the vertex format selected before the draw.
struct Vertex {
    float x, y, z, rhw;
    D3DCOLOR diffuse, specular;
    float u0, v0, u1, v1;
};

// open() must have returned true before frame() or pixels() is called, since both use m_dev
// without checking it.
class Ours {
public:
    bool open() {
        m_d3d.reset(Direct3DCreate8(D3D_SDK_VERSION));
        if (!m_d3d)
            return false;
        D3DPRESENT_PARAMETERS pp{};
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.Windowed = TRUE;
        pp.SwapEffect = D3DSWAPEFFECT_COPY;
        pp.hDeviceWindow = reinterpret_cast<HWND>(bench::window(0));
        if (FAILED(m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, pp.hDeviceWindow,
                                       D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, m_dev.put())))
            return false;
        for (int t = 0; t < kTextures; ++t) {
            IDirect3DTexture8* tex = nullptr;
            m_dev->CreateTexture(kSize, kSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &tex);
            D3DLOCKED_RECT lr;
            tex->LockRect(0, &lr, nullptr, 0);
            const auto p = texels(t);
            // Copied row by row because the pitch of the locked texture may be larger than the 256
            // bytes of a row of texels.
            for (int y = 0; y < kSize; ++y)
                std::memcpy(static_cast<char*>(lr.pBits) + y * lr.Pitch, &p[y * kSize], kSize * 4);
            tex->UnlockRect(0);
            m_textures.push_back(tarvo::d3d8::ComPtr<IDirect3DTexture8>::adopt(tex));
        }
        return true;
    }

    // The display's scene start, then per image its pre-draw states, blend mode, texture and
    // one strip of two triangles.
    void frame(const std::vector<Sprite>& sprites) {
        IDirect3DDevice8* dev = m_dev.get();
        dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        dev->BeginScene();
        dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        dev->SetRenderState(D3DRS_LIGHTING, FALSE);
        // Point sampling corresponds to SDL_ScaleModeNearest in Reference. Sprites are drawn at
        // their texture's size, so each pixel should take exactly one texel.
        dev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
        dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
        dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
        dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        dev->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
        dev->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
        dev->SetRenderState(D3DRS_ZENABLE, FALSE);
        for (const Sprite& s : sprites) {
            // These states are set again for each sprite although only the texture changes between
            // runs. With the vertex format and the draw that makes 13 device calls per sprite, or
            // 26000 a frame, and the cost of the repeated ones is part of the measurement.
            dev->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
            dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
            dev->SetRenderState(D3DRS_CLIPPING, TRUE);
            dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
            dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
            dev->SetTexture(1, nullptr);
            dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            dev->SetTexture(0, m_textures[std::size_t(s.texture)].get());
            // Direct3D 8 has pixel centres at whole coordinates, hence the half pixel shift. A
            // sprite at x = 10 spans 9.5 to 73.5 and covers pixels 10 to 73, with pixel 10
            // sampling u = 0.5 / 64, the centre of texel 0.
            const float l = float(s.x) - 0.5f, t = float(s.y) - 0.5f;
            const float r = l + kSize, b = t + kSize;
            // Full white leaves the texture's colour and alpha unchanged under the MODULATE
            // operations.
            const D3DCOLOR c = 0xFFFFFFFFu;
            // Strip order: top left, top right, bottom left, bottom right, so the two triangles
            // share the diagonal.
            const Vertex quad[4] = {{l, t, 0, 1, c, 0, 0, 0, 0, 0},
                                    {r, t, 0, 1, c, 0, 1, 0, 1, 0},
                                    {l, b, 0, 1, c, 0, 0, 1, 0, 1},
                                    {r, b, 0, 1, c, 0, 1, 1, 1, 1}};
            dev->SetVertexShader(708);
            dev->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
        }
        dev->EndScene();
        dev->Present(nullptr, nullptr, nullptr, nullptr);
        glFinish();
    }

    // Reads what was presented, so a frame() call has to come first.
    std::vector<std::uint32_t> pixels() { return bench::front_buffer(*m_dev); }

private:
    // Members are destroyed in reverse order: the textures go first, then the device, then the
    // interface that created it.
    tarvo::d3d8::ComPtr<IDirect3D8> m_d3d;
    tarvo::d3d8::ComPtr<IDirect3DDevice8> m_dev;
    std::vector<tarvo::d3d8::ComPtr<IDirect3DTexture8>> m_textures;
};

class Reference {
public:
    // Textures go before the renderer, because SDL_DestroyRenderer frees the textures that belong
    // to it and the pointers here would then dangle.
    ~Reference() {
        for (SDL_Texture* t : m_textures)
            SDL_DestroyTexture(t);
        if (m_renderer)
            SDL_DestroyRenderer(m_renderer);
    }
    bool open() {
        m_renderer = bench::sdl_renderer(bench::window(1));
        if (!m_renderer)
            return false;
        for (int t = 0; t < kTextures; ++t) {
            SDL_Texture* tex = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, kSize, kSize);
            const auto p = texels(t);
            SDL_UpdateTexture(tex, nullptr, p.data(), kSize * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
            m_textures.push_back(tex);
        }
        return true;
    }
    void frame(const std::vector<Sprite>& sprites) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        for (const Sprite& s : sprites) {
            const SDL_Rect d{s.x, s.y, kSize, kSize};
            SDL_RenderCopy(m_renderer, m_textures[std::size_t(s.texture)], nullptr, &d);
        }
        SDL_RenderFlush(m_renderer);
        // One 32-bit word per pixel, matching the pitch of kWidth * 4 in the read below. The read
        // has to precede SDL_RenderPresent, after which the back buffer's contents are undefined.
        m_last.assign(kWidth * kHeight, 0);
        if (m_read_back)
            SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, m_last.data(),
                                 kWidth * 4);
        SDL_RenderPresent(m_renderer);
        glFinish();
    }
    // Draws one extra frame with reading back switched on, then switches it off so that timed
    // frames skip the slow read. Alpha is forced to 0xFF so that what blending left there does not
    // count as part of the picture.
    std::vector<std::uint32_t> pixels(const std::vector<Sprite>& sprites) {
        m_read_back = true;
        frame(sprites);
        m_read_back = false;
        for (auto& p : m_last)
            p |= 0xFF000000u;
        return m_last;
    }

private:
    SDL_Renderer* m_renderer = nullptr;
    std::vector<SDL_Texture*> m_textures;
    std::vector<std::uint32_t> m_last;
    bool m_read_back = false;
};

// The renderer lives only for this call and is gone before sprites_ours opens its device. The
// result is empty if the renderer could not be opened.
std::vector<std::uint32_t> reference_pixels() {
    Reference ref;
    if (!ref.open())
        return {};
    return ref.pixels(scene());
}

void sprites_ours(benchmark::State& state) {
    const auto sprites = scene();
    // The library may call this function several times while it settles on an iteration count; the
    // static keeps the reference from being drawn again each time.
    static const std::vector<std::uint32_t> expected = reference_pixels();
    Ours ours;
    if (!ours.open()) {
        state.SkipWithError("no OpenGL device");
        return;
    }
    ours.frame(sprites);
    if (!bench::same_frame(ours.pixels(), expected, 2)) {
        state.SkipWithError("the device drew another frame than SDL_Renderer");
        return;
    }
    for (auto _ : state)
        ours.frame(sprites);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kSprites);
}

void sprites_reference(benchmark::State& state) {
    const auto sprites = scene();
    Reference ref;
    if (!ref.open()) {
        state.SkipWithError("no SDL_Renderer opengl driver");
        return;
    }
    for (auto _ : state)
        ref.frame(sprites);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kSprites);
}

// Names: <row>/ours and <row>/<reference>; scripts/bench.sh divides ours by each reference
// (a time ratio: 0.5 is twice the frames).
BENCHMARK(sprites_ours)->Name("sprites_2000/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(sprites_reference)->Name("sprites_2000/sdl_renderer")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a driver already set in the environment. The call comes before the
    // benchmarks because SDL reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The windows belong to SDL, so they are closed before SDL_Quit shuts it down.
    bench::close_windows();
    SDL_Quit();
}
