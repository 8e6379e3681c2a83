/*
 * Draws 2D pictures, shapes and triangle batches through one Direct3D 8 device, keeping a set of
 * texture pieces for each image it draws from. Draw calls start with pre_draw, which begins the
 * scene on the first draw of a frame; present ends that scene and shows it. Images are turned into
 * textures at draw time by create_image_texture, and most blits then become a matrix handed to
 * blt_transformed. Images reach the interface from outside through hooks and the global current
 * pointer. The image registry and the queue of sets awaiting release are shared between threads
 * under the display lock, while textures are made on the constructing thread alone.
 */
#include "render/D3DInterface.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "render/RTImage.h"
#include "render/TextureSet.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <memory>

namespace Sexy {

namespace {

// Atomic because the hooks below read it from whatever thread an image dies on, while the
// constructor and destructor write it.
std::atomic<D3DInterface*> g_current{nullptr};

// Gives false when no interface exists or the image has no texture set, so the caller knows its
// pixels were not read back.
bool hook_recover_bits(MemoryImage& image) {
    D3DInterface* d3d = D3DInterface::current();
    return d3d && d3d->recover_bits(&image);
}

// An image without texture data leaves at once, before the interface or its lock is touched.
void hook_destroyed(MemoryImage& image) {
    if (!image.m_texture_data)
        return;
    if (D3DInterface* d3d = D3DInterface::current()) {
        // The set cannot just be reset here: the registry holds a raw pointer to the image, which
        // would dangle, and the release may have to wait for the main thread.
        d3d->remove_image_texture(&image);
    } else {
        // Only sets around an image's own texture outlive the display; they release nothing.
        image.m_texture_data.reset();
    }
}

// The screen's viewport, for model-space triangles drawn into memory images.
bool hook_viewport(Rect& viewport) {
    D3DInterface* d3d = D3DInterface::current();
    // m_viewport is filled by reset_viewport during init_device, so it is trusted only once a
    // device exists; otherwise the caller's rectangle is left as it was.
    if (!d3d || !d3d->device())
        return false;
    const D3DVIEWPORT8& vp = d3d->m_viewport;
    viewport = Rect(static_cast<int>(vp.X), static_cast<int>(vp.Y), static_cast<int>(vp.Width),
                    static_cast<int>(vp.Height));
    return true;
}

} // namespace

// Mirrors the min, mag and mip filters of texture stage 0, true for linear. Code that sets those
// filters directly must set this as well, or set_linear_filter will skip a call that is needed.
bool& linear_filter_cache() {
    static bool linear = false;
    return linear;
}

// The thread that runs this becomes the main thread for textures, so the interface has to be
// constructed on the thread that will draw. Its own lock serves until init_from_display supplies
// the display's.
D3DInterface::D3DInterface(DisplayApp* app)
    : m_display_lock(&m_own_lock), m_app(app ? app : &m_default_app),
      m_main_thread(std::this_thread::get_id()) {
    // Placeholder limits until init_device has read the device's capabilities.
    texture_limits() = TextureLimits{64, 64, 64, 64, 1, 0};
    // The interface constructed last becomes the current one, and is the one the hooks find.
    g_current = this;
    MemoryImage::DisplayHooks hooks;
    hooks.recover_bits = hook_recover_bits;
    hooks.destroyed = hook_destroyed;
    hooks.viewport = hook_viewport;
    MemoryImage::SetDisplayHooks(hooks);
}

// cleanup comes first because it still needs the device. The last call frees sets that other
// threads queued between cleanup and the moment the global pointer was cleared.
D3DInterface::~D3DInterface() {
    cleanup();
    D3DInterface* self = this;
    // Clears the pointer only if it still names this object; when a newer interface has already
    // taken over, that one stays current.
    g_current.compare_exchange_strong(self, nullptr);
    delete_pending_sets();
}

void D3DInterface::install() {
    // The lambda captures nothing and builds an interface for the application of whichever display
    // asks for one.
    DDInterface::SetD3DFactory(
        [](DDInterface& display) { return std::make_unique<D3DInterface>(display.app()); });
}

D3DInterface* D3DInterface::current() {
    return g_current;
}

std::string& D3DInterface::last_error_text() {
    static std::string text;
    return text;
}

// The sense is inverted: true means the call failed. That lets callers write "if
// (check_dx_error(...)) return false", and others ignore the result and use it for logging alone.
bool D3DInterface::check_dx_error(HRESULT hr, const std::string& text) {
    if (SUCCEEDED(hr))
        return false;
    last_error_text() = text + ": " + tarvo::d3d8::error_name(hr);
    // The text is kept in memory in any case; it goes to the registry only when there is a current
    // interface whose application can write it.
    if (D3DInterface* d3d = current())
        d3d->m_app->write_registry_string("Dava3D\\RuntimeError", last_error_text());
    return true;
}

// Copies the window, size and mode from the display before init_device, which reads them from the
// members.
bool D3DInterface::init_from_display(DDInterface& display) {
    last_error_text().clear();
    m_hwnd = display.m_hwnd;
    m_width = display.m_width;
    m_height = display.m_height;
    m_refresh_rate = display.m_refresh_rate;
    m_is_windowed = display.m_is_windowed;
    // From here on the image registry is guarded by the display's own lock. It is recursive, so
    // code already holding it may call in again.
    m_display_lock = &display.m_critical_section;
    // An application given to the constructor wins; the display's replaces only the built-in
    // default.
    if (m_app == &m_default_app && display.app())
        m_app = display.app();
    return init_device();
}

bool D3DInterface::init_device() {
    // An exception while Direct3D is being created counts as having no Direct3D, and ends in the
    // same false result.
    try {
        m_d3d.reset(Direct3DCreate8(D3D_SDK_VERSION));
    } catch (...) {
        m_d3d.reset();
    }
    if (!m_d3d)
        return false;

    m_present_params = D3DPRESENT_PARAMETERS{};
    m_present_params.BackBufferWidth = static_cast<UINT>(m_width);
    m_present_params.BackBufferHeight = static_cast<UINT>(m_height);
    // The back buffer takes the format the desktop has now, since a windowed Direct3D 8 device
    // must match it. An unknown format ends the start-up here.
    D3DDISPLAYMODE mode{};
    if (check_dx_error(m_d3d->GetAdapterDisplayMode(0, &mode), "") || mode.Format == D3DFMT_UNKNOWN)
        return false;
    m_present_params.BackBufferFormat = mode.Format;
    m_present_params.Windowed = m_is_windowed ? TRUE : FALSE;
    m_present_params.hDeviceWindow = m_hwnd;
    // Direct3D 8 requires a refresh rate of zero in windowed mode; the zeroed structure already
    // provides it.
    if (!m_is_windowed)
        m_present_params.FullScreen_RefreshRateInHz = static_cast<UINT>(m_refresh_rate);
    // Both copy effects keep the back buffer's content after Present, which limit_frame relies on
    // when just part of the next frame is redrawn. The flip and discard effects give no such
    // guarantee.
    m_present_params.SwapEffect =
        m_app->wait_for_vsync() ? D3DSWAPEFFECT_COPY_VSYNC : D3DSWAPEFFECT_COPY;

    // Vertices are processed on the CPU, which suits drawing straight from memory with
    // DrawPrimitiveUP, as all draws here do.
    if (check_dx_error(m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, m_hwnd,
                                           D3DCREATE_SOFTWARE_VERTEXPROCESSING, &m_present_params,
                                           m_d3d_device.put()),
                       "CreateDevice")) {
        m_d3d_device.reset();
        return false;
    }
    D3DCAPS8 caps{};
    if (check_dx_error(m_d3d_device->GetDeviceCaps(&caps), ""))
        return false;

    TextureLimits& limits = texture_limits();
    limits.min_width = limits.min_height = 2;
    limits.max_width = static_cast<int>(caps.MaxTextureWidth);
    limits.max_height = static_cast<int>(caps.MaxTextureHeight);
    limits.max_aspect_ratio = static_cast<int>(caps.MaxTextureAspectRatio);
    // A new device starts with point filtering, so a linear value left by an earlier device must
    // not survive.
    linear_filter_cache() = false;
    // A device that reports no texture size gets fixed 64 by 64 textures.
    if (caps.MaxTextureWidth == 0) {
        limits.max_width = limits.max_height = limits.min_width = limits.min_height = 64;
        limits.max_aspect_ratio = 1;
    }
    // Larger capabilities are cut down: a device offering 4096 still gets 2048 here, and one
    // offering 1024 keeps 1024.
    limits.max_width = std::min(limits.max_width, 2048);
    limits.max_height = std::min(limits.max_height, 2048);
    // Zero from the device means no limit on the aspect ratio. 65536 stands for that, as no shape
    // within 2048 by 2048 can reach it.
    if (limits.max_aspect_ratio == 0)
        limits.max_aspect_ratio = 65536;
    limits.supported_formats = 7;

    reset_viewport();
    // The first picture is opaque black rather than whatever the video memory held.
    m_d3d_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    return true;
}

// Takes the smaller of client area and back buffer on each axis. With an 800 by 600 back buffer, a
// 1024 by 768 client gives 800 by 600 and a 640 by 480 client gives 640 by 480. If the client size
// cannot be read, the back buffer's size is used.
void D3DInterface::reset_viewport() {
    int width = m_width, height = m_height;
    int client_w = 0, client_h = 0;
    if (tarvo::d3d8::client_size(m_hwnd, &client_w, &client_h)) {
        // A window larger than the back buffer (a scaled full screen) still draws into it.
        width = std::min(client_w, m_width);
        height = std::min(client_h, m_height);
    }
    m_viewport =
        D3DVIEWPORT8{0, 0, static_cast<DWORD>(width), static_cast<DWORD>(height), 0.0f, 1.0f};
    // The member is set even without a device, so the two agree as soon as one exists.
    if (m_d3d_device)
        m_d3d_device->SetViewport(&m_viewport);
}

// Every draw calls this first and draws nothing when it returns false. The states above the
// m_scene_begun test depend on the Graphics and are set for each draw; those below it are set once
// per scene.
bool D3DInterface::pre_draw(Graphics* g) {
    if (m_app->is_minimized() || !m_d3d_device)
        return false;
    IDirect3DDevice8* dev = m_d3d_device.get();
    dev->SetTextureStageState(0, D3DTSS_COLOROP,
                              g ? static_cast<DWORD>(g->m_color_op) : D3DTOP_ADDSIGNED);
    dev->SetRenderState(D3DRS_CULLMODE, !g || g->m_no_cull ? D3DCULL_NONE : D3DCULL_CCW);
    dev->SetRenderState(D3DRS_CLIPPING, TRUE);

    // Stage 1 passes the colour of stage 0 through and multiplies its alpha by the mask's: alpha
    // 0.5 under a mask alpha of 0.5 comes out as 0.25.
    if (g && g->m_mask_image) {
        MemoryImage* mask = texture_source(g->m_mask_image);
        if (!mask || !create_image_texture(mask))
            return false;
        // Only the first piece of the mask's set is bound, so a mask is expected to fit in one
        // texture.
        dev->SetTexture(1, texture_set(*mask)->m_pieces.front().texture());
        // The mask reads the second pair of texture coordinates. screen_vertex fills that pair
        // with the same values as the first, while triangle batches compute it from the mask
        // fields.
        dev->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
        dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        dev->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        dev->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
        dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        dev->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
        dev->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    } else {
        // Undoes the stage left by an earlier masked draw, which would otherwise go on cutting
        // this one.
        dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        dev->SetTexture(1, nullptr);
    }

    // A starting point that set_blend_mode usually replaces. For a draw mode it does not know,
    // these factors are the ones that stay in force.
    dev->SetRenderState(D3DRS_SRCBLEND, g ? static_cast<DWORD>(g->m_src_blend) : D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND,
                        g ? static_cast<DWORD>(g->m_dest_blend) : D3DBLEND_INVSRCALPHA);

    if (m_scene_begun)
        return true;
    dev->BeginScene();
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    // Must agree with the filter cache, which is set to false at the end of this block.
    dev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    dev->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_POINT);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    // The texture's alpha is multiplied by the vertex alpha, so the alpha of a draw's colour fades
    // the whole picture.
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    dev->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    dev->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    dev->SetRenderState(D3DRS_DITHERENABLE, TRUE);
    dev->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    // Depth is neither written nor tested: later draws cover earlier ones, whatever their z.
    dev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    // Stays set until present, so further draws in the frame skip the block above.
    m_scene_begun = true;
    linear_filter_cache() = false;
    return true;
}

bool D3DInterface::present(const RECT* changed) {
    // Frees what loading threads queued, even when nothing was drawn or there is no device.
    delete_pending_sets();
    if (m_scene_begun) {
        if (m_d3d_device)
            m_d3d_device->EndScene();
        m_scene_begun = false;
        last_error_text().clear();
    }
    if (!m_d3d_device)
        return true;
    // Lifts any area set by limit_frame; the limit lasts for one frame at most.
    m_d3d_device->SetBackBufferScissor(nullptr);
    // A frame not shown leaves the window's picture other than the back buffer's; a reset
    // device has a new back buffer.
    m_frame_kept = false;
    const HRESULT hr = m_d3d_device->TestCooperativeLevel();
    if (hr == D3DERR_DEVICELOST)
        return SUCCEEDED(m_d3d_device->Reset(&m_present_params));
    if (hr == D3DERR_DEVICENOTRESET)
        return false;
    // If Present fails the flag goes false, and limit_frame then refuses a partial redraw until a
    // frame has been shown in full.
    m_frame_kept = SUCCEEDED(m_d3d_device->Present(changed, nullptr, nullptr, nullptr));
    return true;
}

// A null area lifts the limit and needs no more than a device. A real area also needs the last
// frame to have been shown, because everything outside it is taken over from the back buffer. On
// false the caller has to draw the whole frame.
bool D3DInterface::limit_frame(const RECT* area) {
    if (!m_d3d_device || (area && !m_frame_kept))
        return false;
    m_d3d_device->SetBackBufferScissor(area);
    return true;
}

// The order matters: present closes an open scene, the textures go while their device still
// exists, and the device goes before the Direct3D object that made it.
void D3DInterface::cleanup() {
    present();
    release_all_textures();
    m_d3d_device.reset();
    m_d3d.reset();
}

void D3DInterface::release_all_textures() {
    {
        // The lock covers both the walk and the clear, as a loading thread may be removing a dying
        // image from the same set.
        std::lock_guard<std::recursive_mutex> lock(*m_display_lock);
        for (MemoryImage* image : m_textured_images)
            image->m_texture_data.reset();
        m_textured_images.clear();
    }
    // Cleaning up a render target does not touch the registry; copy it all the same.
    const std::set<RTImage*> targets = std::move(m_render_targets);
    // A moved-from set has unspecified content, so it is emptied explicitly.
    m_render_targets.clear();
    for (RTImage* target : targets)
        target->cleanup();
    delete_pending_sets();
}

void D3DInterface::add_render_target(RTImage* image) {
    m_render_targets.insert(image);
}

void D3DInterface::remove_render_target(RTImage* image) {
    m_render_targets.erase(image);
}

// Counts images whose sets were made here; sets wrapped around an image's own texture are not
// entered by create_image_texture.
std::size_t D3DInterface::textured_image_count() {
    std::lock_guard<std::recursive_mutex> lock(*m_display_lock);
    return m_textured_images.size();
}

// Gives null for a null image and for one that is not a MemoryImage; callers test the result and
// draw nothing.
MemoryImage* D3DInterface::texture_source(Image* image) {
    return dynamic_cast<MemoryImage*>(image);
}

// Called before each textured draw. An image with a power-of-two texture of its own has that
// texture wrapped without copying; any other gets a set of pieces, which is refreshed on every
// call. True means the set can be drawn from.
bool D3DInterface::create_image_texture(MemoryImage* image) {
    // Textures are made on the main thread only: an image loaded elsewhere gets its textures
    // at its first draw.
    if (!image || !m_d3d_device || std::this_thread::get_id() != m_main_thread)
        return false;
    IDirect3DTexture8* own = image->texture();
    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 96 & 95 is 64.
    // Zero is ruled out by the first test.
    const auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    if (own && pow2(image->m_width) && pow2(image->m_height)) {
        // The wrapper is rebuilt only when it no longer matches: no set yet, a set that owns its
        // pieces, another texture, or another image size. Otherwise repeated draws reuse it.
        const TextureSet* old = texture_set(*image);
        if (!old || old->m_owning || old->m_pieces.empty() ||
            old->m_pieces.front().texture() != own || old->m_image_width != image->m_width ||
            old->m_image_height != image->m_height)
            image->m_texture_data =
                std::make_unique<TextureSet>(own, image->m_width, image->m_height);
        return true;
    }
    // A set around the image's own texture lasts only while the image has that texture: a
    // render target that released its texture would otherwise be drawn from a dead one.
    if (texture_set(*image) && !texture_set(*image)->m_owning)
        image->m_texture_data.reset();
    bool made = false;
    if (!image->m_texture_data) {
        image->m_texture_data = std::make_unique<TextureSet>();
        made = true;
        // Registering the image lets release_all_textures find its set before the device goes. It
        // needs the lock; the texture work below runs without it.
        std::lock_guard<std::recursive_mutex> lock(*m_display_lock);
        m_textured_images.insert(image);
    }
    TextureSet* set = texture_set(*image);
    // A set that fails to become valid stays with the image and is tried again at the next draw.
    set->refresh(m_d3d_device.get(), *image);
    // Pixels are dropped only once the textures hold them.
    if (made && image->m_purge_bits && set->valid())
        image->PurgeBits();
    return set->valid();
}

void D3DInterface::remove_image_texture(MemoryImage* image) {
    if (!image)
        return;
    // Declared before the lock, so it is destroyed after it: on the main thread the textures are
    // released once the lock is free again.
    std::unique_ptr<TextureData> set = std::move(image->m_texture_data);
    std::lock_guard<std::recursive_mutex> lock(*m_display_lock);
    // Done even when there was no set, so the registry keeps no pointer to an image that is going
    // away.
    m_textured_images.erase(image);
    if (!set)
        return;
    // Textures are released on the main thread only; an image that dies on a loading thread
    // leaves its set for the next frame.
    if (std::this_thread::get_id() != m_main_thread)
        m_pending_sets.push_back(std::move(set));
}

void D3DInterface::delete_pending_sets() {
    // Lives outside the locked block: the queue is swapped out under the lock, and the textures
    // are released after it, without holding up loading threads.
    std::vector<std::unique_ptr<TextureData>> sets;
    {
        std::lock_guard<std::recursive_mutex> lock(*m_display_lock);
        sets.swap(m_pending_sets);
    }
}

// Without a set there is nothing to read pixels back from, and the result is false.
bool D3DInterface::recover_bits(MemoryImage* image) {
    TextureSet* set = image ? texture_set(*image) : nullptr;
    return set && set->recover_bits(*image);
}

// ---- Draw paths: blits through texture pieces, transformed and clipped quads, lines, rectangles,
// polygons and batches of 2D and 3D textured triangles.

namespace {

// With rhw 1 the position is already in screen pixels and is not transformed. Both texture stages
// get the same coordinates, so a mask lines up with the picture it covers.
ScreenVertex screen_vertex(float x, float y, D3DCOLOR colour, float u, float v) {
    return ScreenVertex{x, y, 0.0f, 1.0f, colour, 0, u, v, u, v};
}

// Copies the sixteen values in their order, without transposing; both types must share one layout.
D3DMATRIX d3d_matrix(const SexyMatrix4& m) {
    D3DMATRIX out;
    std::memcpy(out.m, m.m, sizeof(out.m));
    return out;
}

// Calls fn(x, y, width, height, texture, u1, v1, u2, v2) for the part of each piece under the
// source rectangle, row by row; x and y are relative to the rectangle's corner. An empty
// rectangle draws nothing, and every row either advances or ends the walk.
template <typename Fn> void for_each_piece(const TextureSet& set, const Rect& src, Fn fn) {
    if (src.m_width <= 0 || src.m_height <= 0)
        return;
    for (int py = 0; py < src.m_height;) {
        int row_height = 0;
        for (int px = 0; px < src.m_width;) {
            // Passed in as what is left of the rectangle and returned cut to the piece. With
            // 256-wide pieces and a source 300 wide from 0, the first step gets 256 and the second
            // the remaining 44.
            int w = src.m_width - px, h = src.m_height - py;
            float u1, v1, u2, v2;
            IDirect3DTexture8* texture =
                set.piece_for_rect(src.m_x + px, src.m_y + py, &w, &h, &u1, &v1, &u2, &v2);
            // Ends the whole walk, not just the row, so a source reaching past the texture cannot
            // loop forever.
            if (!texture || w <= 0 || h <= 0)
                return;
            fn(px, py, w, h, texture, u1, v1, u2, v2);
            px += w;
            // The last piece of the row sets the step down, so pieces side by side must return the
            // same height.
            row_height = h;
        }
        if (row_height <= 0)
            return;
        py += row_height;
    }
}

// One list of vertices per texture piece, kept between calls so that their memory is reused. It is
// shared by all interfaces for a given vertex type and takes no lock, so its content counts only
// within one draw.
template <typename V> std::vector<std::vector<V>>& piece_lists() {
    static std::vector<std::vector<V>> lists;
    return lists;
}

} // namespace

// Mode 0 is ordinary alpha blending, or the factors of the Graphics; mode 1 adds the source,
// weighted by its alpha, to the target; mode 2 multiplies the target by the source colour. Must
// follow pre_draw, which writes the same two states.
void D3DInterface::set_blend_mode(int drawMode, Graphics* g) {
    DWORD src, dest;
    switch (drawMode) {
    case 0:
        src = g ? static_cast<DWORD>(g->m_src_blend) : D3DBLEND_SRCALPHA;
        dest = g ? static_cast<DWORD>(g->m_dest_blend) : D3DBLEND_INVSRCALPHA;
        break;
    case 1:
        src = D3DBLEND_SRCALPHA;
        dest = D3DBLEND_ONE;
        break;
    case 2:
        src = D3DBLEND_ZERO;
        dest = D3DBLEND_SRCCOLOR;
        break;
    default:
        return;
    }
    m_d3d_device->SetRenderState(D3DRS_SRCBLEND, src);
    m_d3d_device->SetRenderState(D3DRS_DESTBLEND, dest);
}

// Skips the three device calls when the filter is already right, which matters when many blits
// follow each other.
void D3DInterface::set_linear_filter(bool linear) {
    if (linear_filter_cache() == linear)
        return;
    const DWORD filter = linear ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    const char* text = linear ? "SetTextureStageState LINEAR" : "SetTextureStageState Point";
    check_dx_error(m_d3d_device->SetTextureStageState(0, D3DTSS_MINFILTER, filter), text);
    check_dx_error(m_d3d_device->SetTextureStageState(0, D3DTSS_MAGFILTER, filter), text);
    check_dx_error(m_d3d_device->SetTextureStageState(0, D3DTSS_MIPFILTER, filter), text);
    linear_filter_cache() = linear;
}

// A strip of n triangles reads n + 2 vertices, so the two triangles of a quad need four.
void D3DInterface::draw_strip(const ScreenVertex* vertices, int primitives) {
    m_d3d_device->SetVertexShader(ScreenVertex::fvf);
    check_dx_error(m_d3d_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, static_cast<UINT>(primitives),
                                                 vertices, sizeof(ScreenVertex)),
                   "DrawPrimitive (Tri) 1");
}

// The direct path for an unclipped, unscaled blit. The order is fixed: pre_draw opens the scene,
// the texture must exist before its pieces are walked, and the blend mode replaces what pre_draw
// set.
void D3DInterface::blt(Image* image, float x, float y, const Rect& src, const Color& color,
                       int drawMode, Graphics* g, bool linear) {
    if (!pre_draw(g))
        return;
    MemoryImage* source = texture_source(image);
    if (!source || !create_image_texture(source))
        return;
    set_blend_mode(drawMode, g);
    set_linear_filter(linear);
    draw_pieces(*texture_set(*source), x, y, src, color.ToInt());
}

void D3DInterface::draw_pieces(const TextureSet& set, float x, float y, const Rect& src,
                               D3DCOLOR colour) {
    for_each_piece(set, src,
                   [&](int px, int py, int w, int h, IDirect3DTexture8* texture, float u1, float v1,
                       float u2, float v2) {
                       // Direct3D 8 puts pixel centres on whole coordinates, so the quad moves by
                       // half a pixel to line texels up with pixels. At x 10 and width 32 it runs
                       // from 9.5 to 41.5 and covers pixels 10 to 41; without the shift, linear
                       // filtering would blur it.
                       const float l = x + static_cast<float>(px) - 0.5f;
                       const float t = y + static_cast<float>(py) - 0.5f;
                       const float r = l + static_cast<float>(w), b = t + static_cast<float>(h);
                       const ScreenVertex quad[4] = {screen_vertex(l, t, colour, u1, v1),
                                                     screen_vertex(r, t, colour, u2, v1),
                                                     screen_vertex(l, b, colour, u1, v2),
                                                     screen_vertex(r, b, colour, u2, v2)};
                       check_dx_error(m_d3d_device->SetTexture(0, texture), "SetTexture gTexture");
                       draw_strip(quad, 2);
                   });
}

void D3DInterface::blt_clipped(Image* image, float x, float y, const Rect& src, const Rect& clip,
                               const Color& color, int drawMode, Graphics* g) {
    // Clipping is done in blt_transformed, so the blit is expressed as a plain move, with linear
    // filtering.
    SexyTransform2D t;
    t.Translate(x, y);
    blt_transformed(image, &clip, color, drawMode, src, t, true, g, 0, 0, false);
}

void D3DInterface::blt_mirror(Image* image, float x, float y, const Rect& src, const Color& color,
                              int drawMode, Graphics* g, bool linear) {
    SexyTransform2D t;
    // Shifting left by the width before flipping keeps the picture at x. With width 100 and x 20,
    // the left edge goes 0, -100, 100, 120 and the right edge 100, 0, 0, 20, so it fills 20 to 120
    // reversed.
    t.Translate(-static_cast<float>(src.m_width), 0);
    t.Scale(-1, 1);
    t.Translate(x, y);
    blt_transformed(image, nullptr, color, drawMode, src, t, linear, g, 0, 0, false);
}

void D3DInterface::stretch_blt(Image* image, const Rect& dest, const Rect& src, const Rect* clip,
                               const Color& color, int drawMode, bool fast, Graphics* g,
                               bool mirror) {
    // Also keeps the divisions below from dividing by zero.
    if (src.m_width <= 0 || src.m_height <= 0)
        return;
    const float sx = static_cast<float>(dest.m_width) / static_cast<float>(src.m_width);
    const float sy = static_cast<float>(dest.m_height) / static_cast<float>(src.m_height);
    SexyTransform2D t;
    if (mirror) {
        // The shift is in source pixels, so it comes before the scale. From width 50 to 200, the
        // scale is 4 and the left edge goes 0, -50, 200 while the right edge goes 50, 0, 0.
        t.Translate(-static_cast<float>(src.m_width), 0);
        t.Scale(-sx, sy);
    } else {
        t.Scale(sx, sy);
    }
    t.Translate(static_cast<float>(dest.m_x), static_cast<float>(dest.m_y));
    // Fast stretching means point filtering, the smooth kind linear.
    blt_transformed(image, clip, color, drawMode, src, t, !fast, g, 0, 0, false);
}

void D3DInterface::blt_rotated(Image* image, float x, float y, const Rect& src, const Rect* clip,
                               const Color& color, int drawMode, double angle, float centerX,
                               float centerY, Graphics* g) {
    SexyTransform2D t;
    // The centre is measured from the picture's corner. It is moved to the origin, the picture is
    // turned by an angle in radians, and the centre is put back at its place plus x and y, so that
    // point stays still whatever the angle.
    t.Translate(-centerX, -centerY);
    t.RotateRad(static_cast<float>(angle));
    t.Translate(centerX + x, centerY + y);
    blt_transformed(image, clip, color, drawMode, src, t, true, g, 0, 0, false);
}

// The common end of the clipped, mirrored, stretched and rotated blits. Each piece's corners go
// through the matrix, are offset by x and y, and are drawn as a strip, or as a clipped polygon
// when a corner leaves the clip.
void D3DInterface::blt_transformed(Image* image, const Rect* clip, const Color& color, int drawMode,
                                   const Rect& src, const SexyMatrix3& transform, bool linear,
                                   Graphics* g, float x, float y, bool centred) {
    if (!pre_draw(g))
        return;
    MemoryImage* source = texture_source(image);
    if (!source || !create_image_texture(source))
        return;
    set_blend_mode(drawMode, g);
    // Triangle batches may have left the addressing on wrap, which would bleed the opposite edge
    // into the picture's border.
    m_d3d_device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    m_d3d_device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    set_linear_filter(linear);
    const TextureSet& set = *texture_set(*source);
    const D3DCOLOR colour = color.ToInt();
    // Centred drawing puts the source's middle at the origin before the matrix: a source 64 wide
    // runs from -32 to 32.
    const float ox = centred ? -static_cast<float>(src.m_width) / 2.0f : 0.0f;
    const float oy = centred ? -static_cast<float>(src.m_height) / 2.0f : 0.0f;
    // The half-pixel shift is applied after the matrix, so scaling does not enlarge it; centred
    // drawing goes without it.
    const float tx = centred ? x : x - 0.5f, ty = centred ? y : y - 0.5f;

    auto corner = [&](float cx, float cy, float u, float v) {
        const SexyVector2 p = transform * SexyVector2(cx + ox, cy + oy);
        return screen_vertex(p.x + tx, p.y + ty, colour, u, v);
    };
    // Right and bottom edges count as outside. It reads the clip without a null test, so it may be
    // called only when there is one.
    auto outside = [clip](const ScreenVertex& v) {
        return v.x < static_cast<float>(clip->m_x) ||
               v.x >= static_cast<float>(clip->m_x + clip->m_width) ||
               v.y < static_cast<float>(clip->m_y) ||
               v.y >= static_cast<float>(clip->m_y + clip->m_height);
    };

    for_each_piece(set, src,
                   [&](int px, int py, int w, int h, IDirect3DTexture8* texture, float u1, float v1,
                       float u2, float v2) {
                       const float l = static_cast<float>(px), t = static_cast<float>(py);
                       const float r = l + static_cast<float>(w), b = t + static_cast<float>(h);
                       const ScreenVertex tl = corner(l, t, u1, v1), bl = corner(l, b, u1, v2),
                                          tr = corner(r, t, u2, v1), br = corner(r, b, u2, v2);
                       check_dx_error(m_d3d_device->SetTexture(0, texture), "SetTexture gTexture");
                       // Four corners inside a rectangle mean the whole quad is inside, so the
                       // clipper runs only when it may have something to cut.
                       if (clip && (outside(tl) || outside(bl) || outside(tr) || outside(br))) {
                           m_clip_a.clear();
                           // A polygon needs its corners in order around the edge, unlike the
                           // strip below, which goes in a zigzag.
                           m_clip_a.push_back(tl);
                           m_clip_a.push_back(bl);
                           m_clip_a.push_back(br);
                           m_clip_a.push_back(tr);
                           draw_clipped_polygon(m_clip_a, *clip);
                       } else {
                           const ScreenVertex strip[4] = {tl, bl, tr, br};
                           draw_strip(strip, 2);
                       }
                   });
}

// The polygon is clipped in place, with m_clip_b as scratch space, so the caller's list is
// changed.
void D3DInterface::draw_clipped_polygon(VertexList<ScreenVertex>& polygon, const Rect& clip) {
    ClipPolygonToRect(polygon, m_clip_b, static_cast<float>(clip.m_x), static_cast<float>(clip.m_y),
                      static_cast<float>(clip.m_x + clip.m_width),
                      static_cast<float>(clip.m_y + clip.m_height));
    // Nothing is left inside the clip, and the count of triangles below would not be positive.
    if (polygon.size() < 3)
        return;
    m_d3d_device->SetVertexShader(ScreenVertex::fvf);
    // A fan of n corners makes n - 2 triangles: a quad that loses one corner to the clip has five
    // corners and gives three.
    check_dx_error(m_d3d_device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN,
                                                 static_cast<UINT>(polygon.size() - 2),
                                                 polygon.data(), sizeof(ScreenVertex)),
                   "DrawPrimitive (Tri) 1");
}

void D3DInterface::draw_line(double x1, double y1, double x2, double y2, const Color& color,
                             int drawMode, Graphics* g) {
    if (!pre_draw(g))
        return;
    set_blend_mode(drawMode, g);
    const D3DCOLOR colour = color.ToInt();
    const ScreenVertex line[2] = {
        screen_vertex(static_cast<float>(x1), static_cast<float>(y1), colour, 0, 0),
        screen_vertex(static_cast<float>(x2), static_cast<float>(y2), colour, 0, 0)};
    // Unbinds the texture of an earlier blit, which the line would otherwise sample.
    check_dx_error(m_d3d_device->SetTexture(0, nullptr), "SetTexture NULL");
    m_d3d_device->SetVertexShader(ScreenVertex::fvf);
    check_dx_error(m_d3d_device->DrawPrimitiveUP(D3DPT_LINESTRIP, 1, line, sizeof(ScreenVertex)),
                   "DrawPrimitive (Line)");
}

void D3DInterface::fill_rect(const Rect& rect, const Color& color, int drawMode, Graphics* g) {
    if (!pre_draw(g))
        return;
    set_blend_mode(drawMode, g);
    const D3DCOLOR colour = color.ToInt();
    // The same half-pixel shift as for blits: x 10 and width 5 run from 9.5 to 14.5 and fill
    // pixels 10 to 14, so neighbouring rectangles neither overlap nor leave a gap.
    const float l = static_cast<float>(rect.m_x) - 0.5f, t = static_cast<float>(rect.m_y) - 0.5f;
    const float r = l + static_cast<float>(rect.m_width), b = t + static_cast<float>(rect.m_height);
    const ScreenVertex quad[4] = {
        screen_vertex(l, t, colour, 0, 0), screen_vertex(r, t, colour, 0, 0),
        screen_vertex(l, b, colour, 0, 0), screen_vertex(r, b, colour, 0, 0)};
    m_d3d_device->SetTexture(0, nullptr);
    m_d3d_device->SetVertexShader(ScreenVertex::fvf);
    check_dx_error(
        m_d3d_device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex)),
        "DrawPrimitive (Rect)");
}

// Clear replaces the pixels, alpha included, without blending; a transparent colour really empties
// the area. pre_draw still decides whether drawing is possible at all.
void D3DInterface::clear_rect(const Rect& rect, const Color& color, Graphics* g) {
    if (rect.IsEmpty() || !pre_draw(g))
        return;
    const RECT r{rect.m_x, rect.m_y, rect.m_x + rect.m_width, rect.m_y + rect.m_height};
    m_d3d_device->Clear(1, &r, D3DCLEAR_TARGET, color.ToInt(), 1.0f, 0);
}

// False means nothing was drawn: fewer than three points, or pre_draw refused. The points are
// drawn as a fan from the first one, so they should form a convex outline.
bool D3DInterface::fill_poly(const Point* points, int count, const Rect* clip, const Color& color,
                             int drawMode, int x, int y, Graphics* g) {
    if (!points || count < 3)
        return false;
    if (!pre_draw(g))
        return false;
    set_blend_mode(drawMode, g);
    m_d3d_device->SetTexture(0, nullptr);
    const D3DCOLOR colour = color.ToInt();
    m_clip_a.clear();
    for (int i = 0; i < count; ++i)
        m_clip_a.push_back(screen_vertex(static_cast<float>(points[i].m_x + x),
                                         static_cast<float>(points[i].m_y + y), colour, 0, 0));
    if (clip) {
        // Counts as done even when the clip leaves nothing to draw.
        draw_clipped_polygon(m_clip_a, *clip);
        return true;
    }
    m_d3d_device->SetVertexShader(ScreenVertex::fvf);
    check_dx_error(m_d3d_device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, static_cast<UINT>(count - 2),
                                                 m_clip_a.data(), sizeof(ScreenVertex)),
                   "DrawPrimitive (Tri) 1");
    return true;
}

// Draws with wrapping and full batches when the image fits in one piece; otherwise it cuts every
// triangle along the piece borders and draws piece by piece. V decides whether positions are
// screen pixels or go through the device's matrices.
template <typename V>
void D3DInterface::draw_triangle_batches(const TriangleVertex* vertices, int count,
                                         const Color& color, MemoryImage* source, float x, float y,
                                         const TexMap& map) {
    const TextureSet& set = *texture_set(*source);
    const D3DCOLOR colour = color.ToInt();
    // The image's extent measured in pieces. At 0.75, a u of 1 becomes 0.75, the end of the used
    // part of one texture; at 2.5, a u of 0.8 becomes 2.0, the start of the third column.
    const float max_u = set.m_max_total_u, max_v = set.m_max_total_v;
    auto make = [&](const TriangleVertex& t) {
        V v{};
        v.x = t.x + x;
        v.y = t.y + y;
        v.z = t.z;
        if constexpr (V::has_rhw)
            v.rhw = t.rhw;
        // A vertex colour of 0 means that the vertex has none and takes the colour of the draw.
        v.diffuse = t.color ? t.color : colour;
        v.specular = 0;
        v.tu0 = (map.u_offset + map.u_scale * t.u) * max_u;
        v.tv0 = (map.v_offset + map.v_scale * t.v) * max_v;
        // Only the single-piece path fills in mask coordinates; the other leaves them at zero.
        v.tu1 = 0;
        v.tv1 = 0;
        return v;
    };
    auto send = [&](D3DPRIMITIVETYPE type, const V* data, int triangles) {
        m_d3d_device->SetVertexShader(V::fvf);
        check_dx_error(
            m_d3d_device->DrawPrimitiveUP(type, static_cast<UINT>(triangles), data, sizeof(V)),
            "DrawPrimitive (Tri) 1");
        m_app->count_triangles(triangles);
    };

    if (max_u <= 1.0f && max_v <= 1.0f) {
        // A single texture can repeat by itself, so coordinates beyond 1 tile it.
        m_d3d_device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
        m_d3d_device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);
        check_dx_error(m_d3d_device->SetTexture(0, set.m_pieces.front().texture()),
                       "SetTexture gTexture");
        // Room for 100 triangles on the stack.
        V batch[300];
        int in_batch = 0;
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < 3; ++k) {
                const TriangleVertex& t = vertices[3 * i + k];
                V v = make(t);
                v.tu1 = map.mask_u_offset + map.mask_u_scale * t.mask_u;
                v.tv1 = map.mask_v_offset + map.mask_v_scale * t.mask_v;
                batch[3 * in_batch + k] = v;
            }
            // Sends when the batch is full or the input ends: 250 triangles go out as 100, 100 and
            // 50. With exactly 200 both conditions meet on the last one, and it is still sent
            // once.
            if (++in_batch == 100 || i == count - 1) {
                send(D3DPT_TRIANGLELIST, batch, in_batch);
                in_batch = 0;
            }
        }
        return;
    }

    // With wrapping, filtering at a seam would mix in the far edge of the same piece.
    m_d3d_device->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    m_d3d_device->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    auto& lists = piece_lists<V>();
    // List p belongs to m_pieces[p], and the index row * columns + column used below must match
    // that order. Clearing the lists keeps their memory.
    lists.resize(set.m_pieces.size());
    for (auto& list : lists)
        list.clear();
    VertexList<V> polygon, scratch;
    const float first_w = static_cast<float>(set.m_piece_width);
    const float first_h = static_cast<float>(set.m_piece_height);
    for (int i = 0; i < count; ++i) {
        const V tri[3] = {make(vertices[3 * i]), make(vertices[3 * i + 1]),
                          make(vertices[3 * i + 2])};
        const float min_u = std::min({tri[0].tu0, tri[1].tu0, tri[2].tu0});
        const float max_tu = std::max({tri[0].tu0, tri[1].tu0, tri[2].tu0});
        const float min_v = std::min({tri[0].tv0, tri[1].tv0, tri[2].tv0});
        const float max_tv = std::max({tri[0].tv0, tri[1].tv0, tri[2].tv0});
        // Converting a NaN or an infinity to int is undefined, so such a triangle is skipped.
        if (!std::isfinite(min_u + max_tu + min_v + max_tv))
            continue;
        // Finds the pieces the triangle may touch. A u from 0.5 to 1.75 gives columns 0 to 2;
        // column 2 is one too many, and the clip below empties it. Parts outside the grid are not
        // drawn.
        const int col0 = std::max(static_cast<int>(std::floor(min_u)), 0);
        const int col1 = std::min(static_cast<int>(std::ceil(max_tu)), set.m_columns - 1);
        const int row0 = std::max(static_cast<int>(std::floor(min_v)), 0);
        const int row1 = std::min(static_cast<int>(std::ceil(max_tv)), set.m_rows - 1);
        for (int row = row0; row <= row1; ++row) {
            for (int col = col0; col <= col1; ++col) {
                const TexturePiece& piece = set.piece(col, row);
                polygon.clear();
                for (const V& corner : tri) {
                    // Works on a copy, so each piece starts again from the unshifted coordinates.
                    V v = corner;
                    // Moves into the piece's own range: u 1.75 is 0.75 in column 1.
                    v.tu0 -= static_cast<float>(col);
                    v.tv0 -= static_cast<float>(row);
                    // The last column may be narrower than the first piece, whose width is the
                    // unit. With 256 and 64, an offset of 0.125 into the column becomes 0.5 of the
                    // narrow piece. The last row is treated likewise.
                    if (col == set.m_columns - 1)
                        v.tu0 *= first_w / static_cast<float>(piece.m_width);
                    if (row == set.m_rows - 1)
                        v.tv0 *= first_h / static_cast<float>(piece.m_height);
                    polygon.push_back(v);
                }
                // Keeps just the part whose coordinates lie within this piece; a triangle that
                // misses it leaves fewer than three corners and adds nothing.
                ClipPolygonToUnitUV(polygon, scratch);
                auto& list = lists[static_cast<std::size_t>(row * set.m_columns + col)];
                // Turns the fan into separate triangles, so that polygons of many triangles can
                // share one draw: five corners give three triangles, nine vertices.
                for (std::size_t k = 2; k < polygon.size(); ++k) {
                    list.push_back(polygon[0]);
                    list.push_back(polygon[k - 1]);
                    list.push_back(polygon[k]);
                }
            }
        }
    }
    // Each texture is bound once for all its triangles, so the drawing order is by piece and then
    // by input order.
    for (std::size_t p = 0; p < lists.size(); ++p) {
        if (lists[p].empty())
            continue;
        check_dx_error(m_d3d_device->SetTexture(0, set.m_pieces[p].texture()),
                       "SetTexture gTexture");
        send(D3DPT_TRIANGLELIST, lists[p].data(), static_cast<int>(lists[p].size() / 3));
    }
}

// The shared opening of both triangle draws. Null means draw nothing; otherwise the result is an
// image whose texture set is ready for draw_triangle_batches.
MemoryImage* D3DInterface::begin_triangles(const TriangleVertex* vertices, int count, int drawMode,
                                           Image* image, Graphics* g, bool linear) {
    if (!vertices || count <= 0 || !pre_draw(g))
        return nullptr;
    MemoryImage* source = texture_source(image);
    if (!source || !create_image_texture(source))
        return nullptr;
    set_blend_mode(drawMode, g);
    set_linear_filter(linear);
    // Outlines from here to the end of the scene.
    if (m_app->wireframe())
        m_d3d_device->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
    return source;
}

// For vertices already in screen pixels, which carry their own rhw.
void D3DInterface::draw_triangles(const TriangleVertex* vertices, int count, const Color& color,
                                  int drawMode, Image* image, Graphics* g, float x, float y,
                                  bool linear, const TexMap& map) {
    if (MemoryImage* source = begin_triangles(vertices, count, drawMode, image, g, linear))
        draw_triangle_batches<ScreenVertex>(vertices, count, color, source, x, y, map);
}

// For vertices the device transforms; x and y are added before the world matrix and so are in
// model units.
void D3DInterface::draw_triangles_3d(const TriangleVertex* vertices, int count, const Color& color,
                                     int drawMode, Image* image, Graphics* g, float x, float y,
                                     bool linear, const TexMap& map) {
    MemoryImage* source = begin_triangles(vertices, count, drawMode, image, g, linear);
    if (!source)
        return;
    // Without a Graphics the transforms set earlier on the device stay in use.
    if (g) {
        const D3DMATRIX world = d3d_matrix(g->m_world_matrix);
        const D3DMATRIX projection = d3d_matrix(g->m_projection_matrix);
        const D3DMATRIX view = d3d_matrix(g->m_view_matrix);
        const D3DMATRIX texture0 = d3d_matrix(g->m_texture_matrix1);
        const D3DMATRIX texture1 = d3d_matrix(g->m_texture_matrix2);
        m_d3d_device->SetTransform(D3DTS_WORLD, &world);
        m_d3d_device->SetTransform(D3DTS_PROJECTION, &projection);
        m_d3d_device->SetTransform(D3DTS_VIEW, &view);
        m_d3d_device->SetTransform(D3DTS_TEXTURE0, &texture0);
        m_d3d_device->SetTransform(D3DTS_TEXTURE1, &texture1);
    }
    // Lets the texture matrices act on the coordinates of both stages.
    m_d3d_device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT4);
    m_d3d_device->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT4);
    draw_triangle_batches<WorldVertex>(vertices, count, color, source, x, y, map);
    // Must be turned off again, since no other draw here sets these flags and a later one would
    // have its coordinates transformed.
    m_d3d_device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    m_d3d_device->SetTextureStageState(1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
}

} // namespace Sexy
