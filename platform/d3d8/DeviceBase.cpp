/*
 * Keeps the Direct3D 8 state of a device, checks the arguments of calls and leaves pixels and
 * drawing to an implementation through hooks such as create_texture, clear, draw and present.
 * Setters mostly just store; DrawPrimitiveUP and Clear test the stored state and then call the
 * hook. The lists of live textures and surfaces hold plain pointers, so objects must leave them
 * when they die, and a dying device must detach those that remain. make_back_buffer has to succeed
 * before there is a render target. When a log is attached, most calls are recorded before their
 * arguments are checked, so refused calls appear in it too.
 */
#include "platform/d3d8/DeviceBase.h"

#include <algorithm>
#include <cstring>

namespace tarvo::d3d8 {

namespace {

// The braces zero all sixteen elements, so only the diagonal needs setting.
D3DMATRIX identity() {
    D3DMATRIX m{};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

std::vector<std::uint8_t> bytes_of(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    return std::vector<std::uint8_t>(p, p + size);
}

// The number that stands for a texture in the log; 0 means none.
std::uint32_t id_of(Texture* texture) {
    return texture ? texture->m_id : 0;
}

} // namespace

// One state for the whole process: a Reset tried on one device counts the lost period down for all
// of them.
LossState& loss_state() {
    static LossState state;
    return state;
}

DeviceBase::DeviceBase(const D3DPRESENT_PARAMETERS& params, const D3DCAPS8& caps)
    : m_params(params), m_caps(caps) {
    // Reads m_params, so it must follow the initialisers. No back buffer is made here: a base
    // constructor cannot reach the overrides of a derived class, so make_back_buffer has to run
    // later.
    reset_states();
}

// The derived part is already gone when this runs, so free is false and no free_texture or
// free_surface is called. Objects are detached before the bindings drop, so that a last release
// here finds no device to report to.
DeviceBase::~DeviceBase() {
    // Implementations have run release_resources; whatever is left only loses its device.
    detach_all(false);
    drop_bindings();
}

void DeviceBase::drop_bindings() {
    for (ComPtr<Texture>& t : m_textures)
        t.reset();
    m_render_target.reset();
    m_back_buffer.reset();
}

// Cuts the link from each live object to this device; callers may hold references that outlive it.
// With free true the implementation's side is freed first. Nothing is released inside the loops,
// so the lists do not change while they are walked. The surface inside a texture has its own
// device pointer and is cleared along with it.
void DeviceBase::detach_all(bool free) {
    for (Texture* t : m_live_textures) {
        if (free)
            free_texture(*t);
        t->m_device = nullptr;
        t->level0().m_device = nullptr;
    }
    for (Surface* s : m_live_surfaces) {
        if (free)
            free_surface(*s);
        s->m_device = nullptr;
    }
    m_live_textures.clear();
    m_live_surfaces.clear();
}

// Must run while the implementation is still whole, since it calls the free hooks. The device's
// own references go first; what is still live after that is held by someone else and loses its
// resources but not its object.
void DeviceBase::release_resources() {
    drop_bindings();
    detach_all(true);
}

// Puts back Direct3D 8's starting values, during construction and in each Reset that gets past its
// checks. Render target and back buffer are left alone; make_back_buffer replaces those.
void DeviceBase::reset_states() {
    // States not named below read back as 0, which is FALSE for the switches such as alpha
    // blending.
    m_render_states.fill(0);
    m_render_states[D3DRS_ZENABLE] = m_params.EnableAutoDepthStencil ? 1 : 0;
    m_render_states[D3DRS_FILLMODE] = D3DFILL_SOLID;
    m_render_states[D3DRS_SHADEMODE] = 2; // Gouraud
    m_render_states[D3DRS_ZWRITEENABLE] = TRUE;
    m_render_states[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    m_render_states[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    m_render_states[D3DRS_CULLMODE] = D3DCULL_CCW;
    m_render_states[D3DRS_ZFUNC] = 4; // less or equal
    m_render_states[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFFu;
    m_render_states[D3DRS_CLIPPING] = TRUE;
    m_render_states[D3DRS_LIGHTING] = TRUE;
    for (int stage = 0; stage < stage_count; ++stage) {
        auto& s = m_stage_states[stage];
        s.fill(0);
        // Only stage 0 starts enabled: its colour is texture times current, and current at the
        // first stage is the vertex's diffuse colour. Its alpha comes from the first argument
        // alone.
        s[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        s[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        s[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        s[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        s[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        s[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
        // Each stage starts with the coordinate pair of its own number.
        s[D3DTSS_TEXCOORDINDEX] = static_cast<DWORD>(stage);
        s[D3DTSS_ADDRESSU] = D3DTADDRESS_WRAP;
        s[D3DTSS_ADDRESSV] = D3DTADDRESS_WRAP;
        s[D3DTSS_MAGFILTER] = D3DTEXF_POINT;
        s[D3DTSS_MINFILTER] = D3DTEXF_POINT;
        s[D3DTSS_MIPFILTER] = D3DTEXF_NONE;
        s[D3DTSS_TEXTURETRANSFORMFLAGS] = D3DTTFF_DISABLE;
    }
    for (ComPtr<Texture>& t : m_textures)
        t.reset();
    m_world = m_view = m_projection = m_texture0 = m_texture1 = identity();
    // Covers the whole back buffer: for 640 by 480 it is {0, 0, 640, 480} with depth 0 to 1.
    m_viewport = {0, 0, m_params.BackBufferWidth, m_params.BackBufferHeight, 0.0f, 1.0f};
    m_fvf = 0;
    m_in_scene = false;
    m_scissored = false;
}

// Builds the surface completely before touching the members. If create_back_buffer fails, the
// local holder releases the new surface and the old target and back buffer stay in place.
HRESULT DeviceBase::make_back_buffer() {
    auto surface = ComPtr<Surface>::adopt(
        new Surface(this, Surface::Kind::BackBuffer, nullptr, m_params.BackBufferWidth,
                    m_params.BackBufferHeight, m_params.BackBufferFormat, D3DPOOL_DEFAULT,
                    D3DUSAGE_RENDERTARGET));
    const HRESULT hr = create_back_buffer(*surface);
    if (FAILED(hr))
        return hr;
    // Copied before the move below, which empties surface. Both members then hold a reference to
    // the same object, and scissor() relies on that identity to tell when the back buffer is the
    // target.
    m_render_target = surface;
    m_back_buffer = std::move(surface);
    bind_render_target(*m_render_target);
    return D3D_OK;
}

// Does nothing without a log. The bytes behind data are copied, so the caller may reuse its
// buffer; a null data records no bytes whatever the size.
void DeviceBase::log(const char* name, std::initializer_list<std::uint32_t> args, const void* data,
                     std::size_t size) {
    if (!m_log)
        return;
    m_log->push_back(Call{name, std::vector<std::uint32_t>(args),
                          data ? bytes_of(data, size) : std::vector<std::uint8_t>{}});
}

DWORD DeviceBase::AddRef() {
    return ++m_refs;
}

DWORD DeviceBase::Release() {
    // Kept in a local because no member may be read after the delete.
    const DWORD left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HRESULT DeviceBase::TestCooperativeLevel() {
    log("TestCooperativeLevel", {});
    const LossState& loss = loss_state();
    // The lost count is tested first, as a reset is not yet worth trying during that time.
    // m_not_reset is this device's own mark of a failed Reset, while the other two values are
    // shared.
    if (loss.lost_frames > 0)
        return D3DERR_DEVICELOST;
    if (loss.waiting_for_reset || m_not_reset)
        return D3DERR_DEVICENOTRESET;
    return D3D_OK;
}

HRESULT DeviceBase::GetDeviceCaps(D3DCAPS8* caps) {
    log("GetDeviceCaps", {});
    if (!caps)
        return D3DERR_INVALIDCALL;
    *caps = m_caps;
    return D3D_OK;
}

// Goes through three gates before anything changes: parameters given, lost period over, no live
// default-pool texture. A texture still bound with SetTexture is live through the device's
// reference, so callers must unbind such textures as well as release them.
HRESULT DeviceBase::Reset(D3DPRESENT_PARAMETERS* params) {
    log("Reset", {});
    if (!params)
        return D3DERR_INVALIDCALL;
    LossState& loss = loss_state();
    if (loss.lost_frames > 0) {
        // With lost_frames at 2, the first try leaves 1, the second leaves 0 and sets
        // waiting_for_reset, and both fail; the third can succeed.
        if (--loss.lost_frames == 0)
            loss.waiting_for_reset = true;
        return D3DERR_DEVICELOST;
    }
    // As in Direct3D 8, the default pool must be empty before a reset.
    for (const Texture* t : m_live_textures)
        if (const_cast<Texture*>(t)->level0().m_pool == D3DPOOL_DEFAULT)
            return D3DERR_INVALIDCALL;
    // Stored first because reset_states and make_back_buffer take the new size and format from it.
    m_params = *params;
    reset_states();
    const HRESULT hr = make_back_buffer();
    if (FAILED(hr)) {
        // Keeps TestCooperativeLevel and Present failing until a later Reset gets through.
        m_not_reset = true;
        return hr;
    }
    loss.waiting_for_reset = false;
    m_not_reset = false;
    return D3D_OK;
}

// Uses source alone; the destination, window and dirty region are ignored. Null source presents
// the whole picture.
HRESULT DeviceBase::Present(const RECT* source, const RECT*, HWND, const RGNDATA*) {
    if (source)
        log("Present",
            {static_cast<std::uint32_t>(source->left), static_cast<std::uint32_t>(source->top),
             static_cast<std::uint32_t>(source->right),
             static_cast<std::uint32_t>(source->bottom)});
    else
        log("Present", {});
    const LossState& loss = loss_state();
    // Answers D3DERR_DEVICELOST even when only a reset is missing; a caller learns which of the
    // two it is from TestCooperativeLevel.
    if (loss.lost_frames > 0 || loss.waiting_for_reset || m_not_reset)
        return D3DERR_DEVICELOST;
    if (!source) {
        present(nullptr);
        return D3D_OK;
    }
    const RECT part = clamp_to_back_buffer(*source);
    // Nothing changed: the window shows the picture already.
    if (part.left < part.right && part.top < part.bottom)
        present(&part);
    return D3D_OK;
}

HRESULT DeviceBase::GetFrontBuffer(IDirect3DSurface8* dest) {
    log("GetFrontBuffer", {});
    // Interface pointers are cast down without a check, here and in the other calls, so they must
    // come from this implementation. Null stays null through the cast.
    auto* surface = static_cast<Surface*>(dest);
    if (!surface || surface->m_format != D3DFMT_A8R8G8B8 || !surface->lockable() ||
        surface->m_width != m_params.BackBufferWidth ||
        surface->m_height != m_params.BackBufferHeight)
        return D3DERR_INVALIDCALL;
    return read_front_buffer(*surface);
}

// Makes textures of one level: 0 and 1 are both accepted for levels and lead to the same result.
// Render targets are allowed in the default pool only.
HRESULT DeviceBase::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                  D3DFORMAT format, D3DPOOL pool, IDirect3DTexture8** texture) {
    log("CreateTexture", {width, height, levels, usage, format, pool});
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    const bool render_target = (usage & D3DUSAGE_RENDERTARGET) != 0;
    if (width == 0 || height == 0 || levels > 1 || bytes_per_texel(format) == 0 ||
        (render_target && pool != D3DPOOL_DEFAULT))
        return D3DERR_INVALIDCALL;
    if (width > m_caps.MaxTextureWidth || height > m_caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    // Held by a ComPtr so that a failing create_texture releases it; detach later hands the single
    // reference to the caller.
    auto made = ComPtr<Texture>::adopt(new Texture(this, width, height, format, pool, usage));
    const HRESULT hr = create_texture(*made);
    if (FAILED(hr))
        return hr;
    *texture = made.detach();
    return D3D_OK;
}

// Image surfaces are in system memory, so no create hook of the implementation is called as for
// textures.
HRESULT DeviceBase::CreateImageSurface(UINT width, UINT height, D3DFORMAT format,
                                       IDirect3DSurface8** surface) {
    log("CreateImageSurface", {width, height, format});
    if (!surface || width == 0 || height == 0 || bytes_per_texel(format) == 0)
        return D3DERR_INVALIDCALL;
    *surface = new Surface(this, Surface::Kind::Image, nullptr, width, height, format,
                           D3DPOOL_SYSTEMMEM, 0);
    return D3D_OK;
}

// Copies pixels without scaling or converting, so the formats must match. Rectangles are checked
// one by one as they are copied: if the third is bad, the call fails with the first two already
// written.
HRESULT DeviceBase::CopyRects(IDirect3DSurface8* source, const RECT* sourceRects, UINT count,
                              IDirect3DSurface8* dest, const POINT* destPoints) {
    log("CopyRects", {count});
    auto* src = static_cast<Surface*>(source);
    auto* dst = static_cast<Surface*>(dest);
    // The same surface on both sides is refused; the rows are copied with memcpy, which does not
    // allow overlap.
    if (!src || !dst || src == dst || src->m_format != dst->m_format || !dst->lockable() ||
        dst->m_locked)
        return D3DERR_INVALIDCALL;
    const RECT whole{0, 0, static_cast<std::int32_t>(src->m_width),
                     static_cast<std::int32_t>(src->m_height)};
    // Without rectangles the count is ignored and the whole source is copied once, to
    // destPoints[0] if points are given. A count of 0 with rectangles copies nothing and succeeds.
    const UINT n = sourceRects ? count : 1;
    for (UINT i = 0; i < n; ++i) {
        const RECT r = sourceRects ? sourceRects[i] : whole;
        // Without points each rectangle lands at its own coordinates. For {10, 20, 42, 36} and the
        // point {0, 0}, w is 32 and h is 16, so the destination must be at least that large.
        const POINT at = destPoints ? destPoints[i] : POINT{r.left, r.top};
        const std::int32_t w = r.right - r.left, h = r.bottom - r.top;
        if (r.left < 0 || r.top < 0 || w <= 0 || h <= 0 || r.right > whole.right ||
            r.bottom > whole.bottom || at.x < 0 || at.y < 0 ||
            at.x + w > static_cast<std::int32_t>(dst->m_width) ||
            at.y + h > static_cast<std::int32_t>(dst->m_height))
            return D3DERR_INVALIDCALL;
        HRESULT hr = D3D_OK;
        if (src->lockable()) {
            // Rows are copied singly because the two surfaces may differ in row length. Offsets
            // are in bytes: x of 10 at two bytes per texel starts at byte 20.
            const int bpp = bytes_per_texel(src->m_format);
            for (std::int32_t y = 0; y < h; ++y)
                std::memcpy(dst->row(static_cast<UINT>(at.y + y)) + at.x * bpp,
                            src->row(static_cast<UINT>(r.top + y)) + r.left * bpp,
                            static_cast<std::size_t>(w) * bpp);
        } else {
            // Pixels that cannot be locked, such as a rendered picture, have to be fetched by the
            // implementation.
            hr = read_pixels(*src, r, *dst, at);
        }
        if (FAILED(hr))
            return hr;
    }
    return D3D_OK;
}

HRESULT DeviceBase::SetRenderTarget(IDirect3DSurface8* target, IDirect3DSurface8* depth) {
    auto* surface = static_cast<Surface*>(target);
    // The first number is 0 for no target, the id of the owning texture, or 0xFFFFFFFF for a
    // surface without one, such as the back buffer.
    log("SetRenderTarget",
        {surface ? (surface->m_owner ? surface->m_owner->m_id : 0xFFFFFFFFu) : 0u,
         depth ? 1u : 0u});
    if (depth)
        return D3DERR_INVALIDCALL; // no depth buffers are made
    if (!surface)
        return D3D_OK; // keeps the current target, as Direct3D 8 does for a null target
    if (!(surface->m_usage & D3DUSAGE_RENDERTARGET))
        return D3DERR_INVALIDCALL;
    // Draws still waiting for the old target keep the scissor they were made under.
    if (m_scissored)
        scissor_changing();
    // Takes a reference of its own, so the caller may release the surface while it is the target.
    m_render_target = ComPtr<Surface>::share(surface);
    // The viewport is widened to the whole new target, so a caller wanting a smaller one must set
    // it after this call.
    m_viewport = {0, 0, surface->m_width, surface->m_height, 0.0f, 1.0f};
    bind_render_target(*surface);
    return D3D_OK;
}

// Copying the holder adds a reference and detach passes it on, so the caller must release the
// surface it gets.
HRESULT DeviceBase::GetRenderTarget(IDirect3DSurface8** target) {
    log("GetRenderTarget", {});
    if (!target)
        return D3DERR_INVALIDCALL;
    *target = ComPtr<Surface>(m_render_target).detach();
    return *target ? D3D_OK : D3DERR_NOTFOUND;
}

HRESULT DeviceBase::GetDepthStencilSurface(IDirect3DSurface8** depth) {
    log("GetDepthStencilSurface", {});
    if (!depth)
        return D3DERR_INVALIDCALL;
    *depth = nullptr;
    return D3DERR_NOTFOUND;
}

HRESULT DeviceBase::BeginScene() {
    log("BeginScene", {});
    if (m_in_scene)
        return D3DERR_INVALIDCALL;
    m_in_scene = true;
    return D3D_OK;
}

HRESULT DeviceBase::EndScene() {
    log("EndScene", {});
    if (!m_in_scene)
        return D3DERR_INVALIDCALL;
    m_in_scene = false;
    return D3D_OK;
}

// Fills the given rectangles, or everything, within the viewport and the scissor. The depth and
// stencil values are unused.
HRESULT DeviceBase::Clear(DWORD count, const void* rects, DWORD flags, D3DCOLOR color, float,
                          DWORD) {
    log("Clear", {count, flags, color}, rects && count ? rects : nullptr, count * sizeof(RECT));
    if (!(flags & D3DCLEAR_TARGET))
        return D3D_OK;
    // All clearing is cut to this rectangle. With a 640 by 480 viewport and the scissor {100, 100,
    // 200, 200}, a request for {150, 50, 300, 150} clears {150, 100, 200, 150}.
    RECT vp{static_cast<std::int32_t>(m_viewport.X), static_cast<std::int32_t>(m_viewport.Y),
            static_cast<std::int32_t>(m_viewport.X + m_viewport.Width),
            static_cast<std::int32_t>(m_viewport.Y + m_viewport.Height)};
    if (const RECT* s = scissor())
        vp = RECT{std::max(vp.left, s->left), std::max(vp.top, s->top),
                  std::min(vp.right, s->right), std::min(vp.bottom, s->bottom)};
    if (!rects || count == 0) {
        if (vp.left < vp.right && vp.top < vp.bottom)
            clear(vp, color);
        return D3D_OK;
    }
    const auto* list = static_cast<const RECT*>(rects);
    for (DWORD i = 0; i < count; ++i) {
        RECT r{std::max(list[i].left, vp.left), std::max(list[i].top, vp.top),
               std::min(list[i].right, vp.right), std::min(list[i].bottom, vp.bottom)};
        if (r.left < r.right && r.top < r.bottom)
            clear(r, color);
    }
    return D3D_OK;
}

RECT DeviceBase::clamp_to_back_buffer(const RECT& rect) const {
    const auto w = static_cast<std::int32_t>(m_params.BackBufferWidth);
    const auto h = static_cast<std::int32_t>(m_params.BackBufferHeight);
    RECT r{std::clamp(rect.left, 0, w), std::clamp(rect.top, 0, h), std::clamp(rect.right, 0, w),
           std::clamp(rect.bottom, 0, h)};
    // A rectangle given inside out becomes empty instead of negative: {50, 0, 20, 10} turns into
    // {50, 0, 50, 10}. Callers can rely on right >= left and bottom >= top.
    r.right = std::max(r.right, r.left);
    r.bottom = std::max(r.bottom, r.top);
    return r;
}

HRESULT DeviceBase::SetBackBufferScissor(const RECT* rect) {
    if (rect)
        log("SetBackBufferScissor",
            {static_cast<std::uint32_t>(rect->left), static_cast<std::uint32_t>(rect->top),
             static_cast<std::uint32_t>(rect->right), static_cast<std::uint32_t>(rect->bottom)});
    else
        log("SetBackBufferScissor", {});
    // An empty rectangle differs from null: it shuts out all clearing of the back buffer, while
    // null lifts the limit.
    const RECT next = rect ? clamp_to_back_buffer(*rect) : RECT{};
    // Compared after clamping, so on a 640 wide buffer right edges of 700 and 800 count as the
    // same and scissor_changing is not called.
    if (m_scissored == (rect != nullptr) &&
        (!rect || std::memcmp(&next, &m_scissor, sizeof next) == 0))
        return D3D_OK;
    // Must come before the members change, because draws still waiting belong to the old scissor.
    scissor_changing();
    m_scissored = rect != nullptr;
    m_scissor = next;
    return D3D_OK;
}

// Gives the scissor only while the back buffer is the target. m_scissored survives a switch to
// another target, so the limit applies again when the back buffer returns.
const RECT* DeviceBase::scissor() const {
    return m_scissored && m_render_target && m_render_target.get() == m_back_buffer.get()
               ? &m_scissor
               : nullptr;
}

const D3DMATRIX& DeviceBase::transform(D3DTRANSFORMSTATETYPE state) const {
    switch (state) {
    case D3DTS_VIEW:
        return m_view;
    case D3DTS_PROJECTION:
        return m_projection;
    case D3DTS_TEXTURE0:
        return m_texture0;
    case D3DTS_TEXTURE1:
        return m_texture1;
    default:
        // States without a matrix of their own read as the world matrix, though SetTransform
        // refuses to set them.
        return m_world;
    }
}

HRESULT DeviceBase::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    if (!matrix)
        return D3DERR_INVALIDCALL;
    log("SetTransform", {state}, matrix, sizeof(D3DMATRIX));
    switch (state) {
    case D3DTS_VIEW:
        m_view = *matrix;
        break;
    case D3DTS_PROJECTION:
        m_projection = *matrix;
        break;
    case D3DTS_TEXTURE0:
        m_texture0 = *matrix;
        break;
    case D3DTS_TEXTURE1:
        m_texture1 = *matrix;
        break;
    case D3DTS_WORLD:
        m_world = *matrix;
        break;
    default:
        return D3DERR_INVALIDCALL;
    }
    return D3D_OK;
}

HRESULT DeviceBase::SetViewport(const D3DVIEWPORT8* viewport) {
    if (!viewport)
        return D3DERR_INVALIDCALL;
    log("SetViewport", {viewport->X, viewport->Y, viewport->Width, viewport->Height});
    const Surface* target = m_render_target.get();
    // The viewport may touch the target's edge but not pass it: X 320 with Width 320 fits a target
    // 640 wide. Without a target no limit is checked.
    if (target && (viewport->X + viewport->Width > target->m_width ||
                   viewport->Y + viewport->Height > target->m_height))
        return D3DERR_INVALIDCALL;
    m_viewport = *viewport;
    return D3D_OK;
}

HRESULT DeviceBase::GetViewport(D3DVIEWPORT8* viewport) {
    if (!viewport)
        return D3DERR_INVALIDCALL;
    *viewport = m_viewport;
    return D3D_OK;
}

// Only the number of the state is checked, not the value, and no hook is called.
HRESULT DeviceBase::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    log("SetRenderState", {state, value});
    if (state >= D3DRS_RENDERSTATE_COUNT)
        return D3DERR_INVALIDCALL;
    m_render_states[state] = value;
    return D3D_OK;
}

HRESULT DeviceBase::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    if (!value || state >= D3DRS_RENDERSTATE_COUNT)
        return D3DERR_INVALIDCALL;
    *value = m_render_states[state];
    return D3D_OK;
}

HRESULT DeviceBase::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
    auto* t = static_cast<Texture*>(texture);
    log("SetTexture", {stage, id_of(t)});
    if (stage >= stage_count)
        return D3DERR_INVALIDCALL;
    // A render target can be drawn from; a system-memory texture cannot.
    if (t && t->level0().m_pool == D3DPOOL_SYSTEMMEM)
        return D3DERR_INVALIDCALL;
    // Null empties the stage. The new reference is taken before the old one is released, so
    // binding the texture already bound cannot destroy it.
    m_textures[stage] = ComPtr<Texture>::share(t);
    return D3D_OK;
}

HRESULT DeviceBase::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    log("SetTextureStageState", {stage, type, value});
    if (stage >= stage_count || type >= D3DTSS_STATE_COUNT)
        return D3DERR_INVALIDCALL;
    m_stage_states[stage][type] = value;
    return D3D_OK;
}

HRESULT DeviceBase::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
    if (!value || stage >= stage_count || type >= D3DTSS_STATE_COUNT)
        return D3DERR_INVALIDCALL;
    *value = m_stage_states[stage][type];
    return D3D_OK;
}

// Takes a vertex format, not a shader handle. Any value is stored; DrawPrimitiveUP refuses the
// layouts it does not support.
HRESULT DeviceBase::SetVertexShader(DWORD fvf) {
    log("SetVertexShader", {fvf});
    m_fvf = fvf;
    return D3D_OK;
}

// Ten triangles need 30 vertices as a list but 12 as a strip or fan, where each one after the
// first adds a single vertex. An unknown type gives 0, which DrawPrimitiveUP refuses.
UINT DeviceBase::vertex_count(D3DPRIMITIVETYPE type, UINT n) {
    switch (type) {
    case D3DPT_POINTLIST:
        return n;
    case D3DPT_LINELIST:
        return 2 * n;
    case D3DPT_LINESTRIP:
        return n + 1;
    case D3DPT_TRIANGLELIST:
        return 3 * n;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return n + 2;
    }
    return 0;
}

HRESULT DeviceBase::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                    const void* vertices, UINT stride) {
    const UINT count = vertex_count(type, primitiveCount);
    log("DrawPrimitiveUP",
        {type, primitiveCount, stride, m_fvf, id_of(m_textures[0].get()),
         id_of(m_textures[1].get())},
        vertices, static_cast<std::size_t>(count) * stride);
    // primitiveCount needs its own test because a strip of 0 triangles still counts as 2 vertices.
    if (!vertices || primitiveCount == 0 || count == 0)
        return D3DERR_INVALIDCALL;
    // The two layouts the display writes: screen and world vertices with colour, specular
    // and two coordinate pairs.
    const DWORD pos = m_fvf & (D3DFVF_XYZ | D3DFVF_XYZRHW);
    // Position takes 16 bytes with RHW or 12 without, two colours take 8 and two coordinate pairs
    // 16, so the stride must be 40 or 36. A format with both position bits set matches neither
    // value below and is refused.
    const UINT expected = (pos == D3DFVF_XYZRHW ? 16u : 12u) + 8u + 16u;
    if ((pos != D3DFVF_XYZ && pos != D3DFVF_XYZRHW) ||
        (m_fvf & ~(D3DFVF_XYZ | D3DFVF_XYZRHW)) !=
            (D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2) ||
        stride != expected)
        return D3DERR_INVALIDCALL;
    draw(type, count, static_cast<const std::uint8_t*>(vertices), stride);
    return D3D_OK;
}

void DeviceBase::surface_unlocked(Surface& surface) {
    upload(surface);
}

// The pointer has to leave the list before the texture's memory goes, or a later Reset or
// detach_all would follow it.
void DeviceBase::texture_destroyed(Texture& texture) {
    free_texture(texture);
    m_live_textures.erase(std::remove(m_live_textures.begin(), m_live_textures.end(), &texture),
                          m_live_textures.end());
}

void DeviceBase::surface_destroyed(Surface& surface) {
    free_surface(surface);
    m_live_surfaces.erase(std::remove(m_live_surfaces.begin(), m_live_surfaces.end(), &surface),
                          m_live_surfaces.end());
}

} // namespace tarvo::d3d8
