#include "render/D3DInterface.h"

#include "platform/sexy/Graphics.h"
#include "platform/sexy/MemoryImage.h"
#include "render/RTImage.h"
#include "render/TextureSet.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace Sexy {

namespace {

std::atomic<D3DInterface*> g_current{nullptr};

bool hook_recover_bits(MemoryImage& image) {
    D3DInterface* d3d = D3DInterface::current();
    return d3d && d3d->recover_bits(&image);
}

void hook_destroyed(MemoryImage& image) {
    if (!image.m_texture_data)
        return;
    if (D3DInterface* d3d = D3DInterface::current()) {
        d3d->remove_image_texture(&image);
    } else {
        // Only sets around an image's own texture outlive the display; they release nothing.
        image.m_texture_data.reset();
    }
}

} // namespace

bool& linear_filter_cache() {
    static bool linear = false;
    return linear;
}

D3DInterface::D3DInterface(DisplayApp* app)
    : m_display_lock(&m_own_lock), m_app(app ? app : &m_default_app),
      m_main_thread(std::this_thread::get_id()) {
    texture_limits() = TextureLimits{64, 64, 64, 64, 1, 0};
    g_current = this;
    MemoryImage::DisplayHooks hooks;
    hooks.recover_bits = hook_recover_bits;
    hooks.destroyed = hook_destroyed;
    MemoryImage::SetDisplayHooks(hooks);
}

D3DInterface::~D3DInterface() {
    cleanup();
    D3DInterface* self = this;
    g_current.compare_exchange_strong(self, nullptr);
    delete_pending_sets();
}

void D3DInterface::install() {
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

bool D3DInterface::check_dx_error(HRESULT hr, const std::string& text) {
    if (SUCCEEDED(hr))
        return false;
    last_error_text() = text + ": " + tarvo::d3d8::error_name(hr);
    if (D3DInterface* d3d = current())
        d3d->m_app->write_registry_string("Dava3D\\RuntimeError", last_error_text());
    return true;
}

bool D3DInterface::init_from_display(DDInterface& display) {
    last_error_text().clear();
    m_hwnd = display.m_hwnd;
    m_width = display.m_width;
    m_height = display.m_height;
    m_refresh_rate = display.m_refresh_rate;
    m_is_windowed = display.m_is_windowed;
    m_display_lock = &display.m_critical_section;
    if (m_app == &m_default_app && display.app())
        m_app = display.app();
    return init_device();
}

bool D3DInterface::init_device() {
    try {
        m_d3d = Direct3DCreate8(D3D_SDK_VERSION);
    } catch (...) {
        m_d3d = nullptr;
    }
    if (!m_d3d)
        return false;

    m_present_params = D3DPRESENT_PARAMETERS{};
    m_present_params.BackBufferWidth = static_cast<UINT>(m_width);
    m_present_params.BackBufferHeight = static_cast<UINT>(m_height);
    D3DDISPLAYMODE mode{};
    if (check_dx_error(m_d3d->GetAdapterDisplayMode(0, &mode), "") || mode.Format == D3DFMT_UNKNOWN)
        return false;
    m_present_params.BackBufferFormat = mode.Format;
    m_present_params.Windowed = m_is_windowed ? TRUE : FALSE;
    m_present_params.hDeviceWindow = m_hwnd;
    if (!m_is_windowed)
        m_present_params.FullScreen_RefreshRateInHz = static_cast<UINT>(m_refresh_rate);
    m_present_params.SwapEffect =
        m_app->wait_for_vsync() ? D3DSWAPEFFECT_COPY_VSYNC : D3DSWAPEFFECT_COPY;

    if (check_dx_error(m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, m_hwnd,
                                           D3DCREATE_SOFTWARE_VERTEXPROCESSING, &m_present_params,
                                           &m_d3d_device),
                       "CreateDevice")) {
        m_d3d_device = nullptr;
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
    linear_filter_cache() = false;
    if (caps.MaxTextureWidth == 0) {
        limits.max_width = limits.max_height = limits.min_width = limits.min_height = 64;
        limits.max_aspect_ratio = 1;
    }
    limits.max_width = std::min(limits.max_width, 2048);
    limits.max_height = std::min(limits.max_height, 2048);
    if (limits.max_aspect_ratio == 0)
        limits.max_aspect_ratio = 65536;
    limits.supported_formats = 7;

    reset_viewport();
    m_d3d_device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
    return true;
}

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
    if (m_d3d_device)
        m_d3d_device->SetViewport(&m_viewport);
}

bool D3DInterface::pre_draw(Graphics* g) {
    if (m_app->is_minimized() || !m_d3d_device)
        return false;
    IDirect3DDevice8* dev = m_d3d_device;
    dev->SetTextureStageState(0, D3DTSS_COLOROP,
                              g ? static_cast<DWORD>(g->m_color_op) : D3DTOP_ADDSIGNED);
    dev->SetRenderState(D3DRS_CULLMODE, !g || g->m_no_cull ? D3DCULL_NONE : D3DCULL_CCW);
    dev->SetRenderState(D3DRS_CLIPPING, TRUE);

    if (g && g->m_mask_image) {
        MemoryImage* mask = texture_source(g->m_mask_image);
        if (!mask || !create_image_texture(mask))
            return false;
        dev->SetTexture(1, texture_set(*mask)->m_pieces.front().m_texture);
        dev->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
        dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
        dev->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        dev->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
        dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        dev->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
        dev->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    } else {
        dev->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        dev->SetTexture(1, nullptr);
    }

    dev->SetRenderState(D3DRS_SRCBLEND, g ? static_cast<DWORD>(g->m_src_blend) : D3DBLEND_SRCALPHA);
    dev->SetRenderState(D3DRS_DESTBLEND,
                        g ? static_cast<DWORD>(g->m_dest_blend) : D3DBLEND_INVSRCALPHA);

    if (m_scene_begun)
        return true;
    dev->BeginScene();
    dev->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    dev->SetRenderState(D3DRS_LIGHTING, FALSE);
    dev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    dev->SetTextureStageState(0, D3DTSS_MIPFILTER, D3DTEXF_POINT);
    dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    dev->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    dev->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    dev->SetRenderState(D3DRS_DITHERENABLE, TRUE);
    dev->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    dev->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    dev->SetRenderState(D3DRS_ZENABLE, FALSE);
    dev->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    m_scene_begun = true;
    linear_filter_cache() = false;
    return true;
}

bool D3DInterface::present() {
    delete_pending_sets();
    if (m_scene_begun) {
        if (m_d3d_device)
            m_d3d_device->EndScene();
        m_scene_begun = false;
        last_error_text().clear();
    }
    if (!m_d3d_device)
        return true;
    const HRESULT hr = m_d3d_device->TestCooperativeLevel();
    if (hr == D3DERR_DEVICELOST)
        return SUCCEEDED(m_d3d_device->Reset(&m_present_params));
    if (hr == D3DERR_DEVICENOTRESET)
        return false;
    m_d3d_device->Present(nullptr, nullptr, nullptr, nullptr);
    return true;
}

void D3DInterface::cleanup() {
    present();
    release_all_textures();
    if (m_d3d_device)
        m_d3d_device->Release();
    m_d3d_device = nullptr;
    if (m_d3d)
        m_d3d->Release();
    m_d3d = nullptr;
}

void D3DInterface::release_all_textures() {
    {
        std::lock_guard<std::recursive_mutex> lock(*m_display_lock);
        for (MemoryImage* image : m_textured_images)
            image->m_texture_data.reset();
        m_textured_images.clear();
    }
    // Cleaning up a render target does not touch the registry; copy it all the same.
    const std::set<RTImage*> targets = std::move(m_render_targets);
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

std::size_t D3DInterface::textured_image_count() {
    std::lock_guard<std::recursive_mutex> lock(*m_display_lock);
    return m_textured_images.size();
}

MemoryImage* D3DInterface::texture_source(Image* image) {
    return dynamic_cast<MemoryImage*>(image);
}

bool D3DInterface::create_image_texture(MemoryImage* image) {
    // Textures are made on the main thread only: an image loaded elsewhere gets its textures
    // at its first draw.
    if (!image || !m_d3d_device || std::this_thread::get_id() != m_main_thread)
        return false;
    IDirect3DTexture8* own = image->texture();
    const auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    if (own && pow2(image->m_width) && pow2(image->m_height)) {
        const TextureSet* old = texture_set(*image);
        if (!old || old->m_owning || old->m_pieces.empty() ||
            old->m_pieces.front().m_texture != own || old->m_image_width != image->m_width ||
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
        std::lock_guard<std::recursive_mutex> lock(*m_display_lock);
        m_textured_images.insert(image);
    }
    TextureSet* set = texture_set(*image);
    set->refresh(m_d3d_device, *image);
    // Pixels are dropped only once the textures hold them.
    if (made && image->m_purge_bits && set->valid())
        image->PurgeBits();
    return set->valid();
}

void D3DInterface::remove_image_texture(MemoryImage* image) {
    if (!image)
        return;
    std::unique_ptr<TextureData> set = std::move(image->m_texture_data);
    std::lock_guard<std::recursive_mutex> lock(*m_display_lock);
    m_textured_images.erase(image);
    if (!set)
        return;
    // Textures are released on the main thread only; an image that dies on a loading thread
    // leaves its set for the next frame.
    if (std::this_thread::get_id() != m_main_thread)
        m_pending_sets.push_back(std::move(set));
}

void D3DInterface::delete_pending_sets() {
    std::vector<std::unique_ptr<TextureData>> sets;
    {
        std::lock_guard<std::recursive_mutex> lock(*m_display_lock);
        sets.swap(m_pending_sets);
    }
}

bool D3DInterface::recover_bits(MemoryImage* image) {
    TextureSet* set = image ? texture_set(*image) : nullptr;
    return set && set->recover_bits(*image);
}

} // namespace Sexy
