#include "platform/d3d8/GLDevice.h"

#include "platform/d3d8/ComPtr.h"
#include "platform/d3d8/DeviceBase.h"
#include "platform/os/Diagnostics.h"
#include "platform/os/Letterbox.h"
#include "platform/os/SdlHandles.h"
#include "platform/os/StopRequests.h"
#include "platform/os/Thread.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::d3d8 {

namespace {

// Entry points beyond OpenGL 1.1, looked up through SDL.
struct GLFunctions {
    PFNGLACTIVETEXTUREPROC ActiveTexture = nullptr;
    PFNGLCLIENTACTIVETEXTUREARBPROC ClientActiveTexture = nullptr;
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;
    PFNGLDRAWRANGEELEMENTSPROC DrawRangeElements = nullptr;

    bool load() {
        bool ok = true;
        auto get = [&ok](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(
                SDL_GL_GetProcAddress(name));
            ok = ok && fn != nullptr;
        };
        get(ActiveTexture, "glActiveTexture");
        get(ClientActiveTexture, "glClientActiveTexture");
        get(GenFramebuffers, "glGenFramebuffers");
        get(DeleteFramebuffers, "glDeleteFramebuffers");
        get(BindFramebuffer, "glBindFramebuffer");
        get(FramebufferTexture2D, "glFramebufferTexture2D");
        get(FramebufferRenderbuffer, "glFramebufferRenderbuffer");
        get(CheckFramebufferStatus, "glCheckFramebufferStatus");
        get(GenRenderbuffers, "glGenRenderbuffers");
        get(DeleteRenderbuffers, "glDeleteRenderbuffers");
        get(BindRenderbuffer, "glBindRenderbuffer");
        get(RenderbufferStorage, "glRenderbufferStorage");
        get(BlitFramebuffer, "glBlitFramebuffer");
        get(DrawRangeElements, "glDrawRangeElements");
        return ok;
    }
};

// A part of a GLX window's back buffer copied to the window without a swap
// (GLX_MESA_copy_sub_buffer, which Mesa's software drivers have): the back buffer keeps the
// whole picture, and only the part travels to the X server. GLX's types are passed as what
// they are (a display pointer, an XID) so that no X header comes in.
class SubBufferCopy {
public:
    // For the context current on the window; false where the window is not a GLX drawable
    // or the extension is missing.
    bool load() {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || std::strcmp(driver, "x11") != 0 ||
            SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE))
            return false;
        using CurrentDisplay = void* (*)();
        using CurrentDrawable = unsigned long (*)();
        using CurrentContext = void* (*)();
        using QueryContext = int (*)(void*, void*, int, int*);
        using QueryExtensions = const char* (*)(void*, int);
        const auto get = [](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(
                SDL_GL_GetProcAddress(name));
            return fn != nullptr;
        };
        CurrentDisplay current_display;
        CurrentDrawable current_drawable;
        CurrentContext current_context;
        QueryContext query_context;
        QueryExtensions query_extensions;
        if (!get(current_display, "glXGetCurrentDisplay") ||
            !get(current_drawable, "glXGetCurrentDrawable") ||
            !get(current_context, "glXGetCurrentContext") ||
            !get(query_context, "glXQueryContext") ||
            !get(query_extensions, "glXQueryExtensionsString") ||
            !get(m_copy, "glXCopySubBufferMESA"))
            return false;
        m_display = current_display();
        m_drawable = current_drawable();
        void* context = current_context();

        constexpr int glx_screen = 0x800C;
        int screen = 0;
        if (!m_display || !m_drawable || !context ||
            query_context(m_display, context, glx_screen, &screen) != 0)
            return false;
        const char* extensions = query_extensions(m_display, screen);
        m_ready = extensions && has_word(extensions, "GLX_MESA_copy_sub_buffer");
        return m_ready;
    }

    bool ready() const { return m_ready; }
    // x and y: GL's window coordinates of the part's lower left corner.
    void copy(int x, int y, int width, int height) const {
        m_copy(m_display, m_drawable, x, y, width, height);
    }

private:
    static bool has_word(const char* list, const char* word) {
        const std::size_t n = std::strlen(word);
        for (const char* p = std::strstr(list, word); p; p = std::strstr(p + 1, word))
            if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'))
                return true;
        return false;
    }

    void (*m_copy)(void*, unsigned long, int, int, int, int) = nullptr;
    void* m_display = nullptr;
    unsigned long m_drawable = 0;
    bool m_ready = false;
};

struct PixelFormat {
    GLint internal;
    GLenum format;
    GLenum type;
};

bool gl_format(D3DFORMAT format, PixelFormat* out) {
    switch (format) {
    case D3DFMT_A8R8G8B8:
        *out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE};
        return true;
    case D3DFMT_X8R8G8B8:
        *out = {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE};
        return true;
    case D3DFMT_A4R4G4B4:
        *out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV};
        return true;
    case D3DFMT_R5G6B5:
        *out = {GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        return true;
    case D3DFMT_A1R5G5B5:
        *out = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
        return true;
    case D3DFMT_X1R5G5B5:
        *out = {GL_RGB8, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV};
        return true;
    default:
        return false;
    }
}

GLenum gl_blend(DWORD blend) {
    switch (blend) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_ONE:
        return GL_ONE;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    }
    return GL_ONE;
}

// Whether GL keeps the format's alpha; a texture stored without it reads alpha 1.
bool has_alpha(D3DFORMAT format) {
    PixelFormat gl;
    return !gl_format(format, &gl) || gl.internal != GL_RGB8;
}

GLint gl_address(DWORD address) {
    switch (address) {
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

GLint gl_filter(DWORD filter) {
    return filter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
}

// A texture argument as a combiner source and operand.
void gl_argument(DWORD arg, int stage, bool alpha, GLint* source, GLint* operand) {
    switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_TEXTURE:
        *source = GL_TEXTURE;
        break;
    case D3DTA_TFACTOR:
        *source = GL_CONSTANT;
        break;
    case D3DTA_CURRENT:
        *source = stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS;
        break;
    default: // diffuse; specular is never enabled, so it reads as the diffuse colour
        *source = GL_PRIMARY_COLOR;
        break;
    }
    const bool complement = (arg & D3DTA_COMPLEMENT) != 0;
    if (alpha || (arg & D3DTA_ALPHAREPLICATE))
        *operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    else
        *operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
}

// One combiner function (colour or alpha) of a stage.
void gl_combine(DWORD op, DWORD arg1, DWORD arg2, int stage, bool alpha) {
    const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    const GLenum src[3] = {static_cast<GLenum>(alpha ? GL_SRC0_ALPHA : GL_SRC0_RGB),
                           static_cast<GLenum>(alpha ? GL_SRC1_ALPHA : GL_SRC1_RGB),
                           static_cast<GLenum>(alpha ? GL_SRC2_ALPHA : GL_SRC2_RGB)};
    const GLenum opnd[3] = {static_cast<GLenum>(alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB),
                            static_cast<GLenum>(alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB),
                            static_cast<GLenum>(alpha ? GL_OPERAND2_ALPHA : GL_OPERAND2_RGB)};
    GLint s1, o1, s2, o2;
    gl_argument(arg1, stage, alpha, &s1, &o1);
    gl_argument(arg2, stage, alpha, &s2, &o2);
    GLint mode = GL_MODULATE;
    GLfloat scale = 1.0f;
    GLint s3 = GL_PRIMARY_COLOR;
    switch (op) {
    case D3DTOP_DISABLE: // alpha only: what came before passes
        mode = GL_REPLACE;
        gl_argument(D3DTA_CURRENT, stage, alpha, &s1, &o1);
        break;
    case D3DTOP_SELECTARG1:
        mode = GL_REPLACE;
        break;
    case D3DTOP_SELECTARG2:
        mode = GL_REPLACE;
        s1 = s2;
        o1 = o2;
        break;
    case D3DTOP_MODULATE2X:
        scale = 2.0f;
        break;
    case D3DTOP_MODULATE4X:
        scale = 4.0f;
        break;
    case D3DTOP_ADD:
    case D3DTOP_ADDSMOOTH:
        mode = GL_ADD;
        break;
    case D3DTOP_ADDSIGNED:
        mode = GL_ADD_SIGNED;
        break;
    case D3DTOP_ADDSIGNED2X:
        mode = GL_ADD_SIGNED;
        scale = 2.0f;
        break;
    case D3DTOP_SUBTRACT:
        mode = GL_SUBTRACT;
        break;
    case D3DTOP_BLENDDIFFUSEALPHA:
        mode = GL_INTERPOLATE;
        s3 = GL_PRIMARY_COLOR;
        break;
    case D3DTOP_BLENDTEXTUREALPHA:
        mode = GL_INTERPOLATE;
        s3 = GL_TEXTURE;
        break;
    case D3DTOP_BLENDFACTORALPHA:
        mode = GL_INTERPOLATE;
        s3 = GL_CONSTANT;
        break;
    case D3DTOP_BLENDCURRENTALPHA:
        mode = GL_INTERPOLATE;
        s3 = stage == 0 ? GL_PRIMARY_COLOR : GL_PREVIOUS;
        break;
    default:
        break;
    }
    glTexEnvi(GL_TEXTURE_ENV, combine, mode);
    glTexEnvi(GL_TEXTURE_ENV, src[0], s1);
    glTexEnvi(GL_TEXTURE_ENV, opnd[0], o1);
    glTexEnvi(GL_TEXTURE_ENV, src[1], s2);
    glTexEnvi(GL_TEXTURE_ENV, opnd[1], o2);
    glTexEnvi(GL_TEXTURE_ENV, src[2], s3);
    glTexEnvi(GL_TEXTURE_ENV, opnd[2], GL_SRC_ALPHA);
    glTexEnvf(GL_TEXTURE_ENV, alpha ? GL_ALPHA_SCALE : GL_RGB_SCALE, scale);
}

// With every vertex's diffuse opaque white, a modulate by the diffuse colour is the other
// argument alone: the same pixels from a lighter GL combiner.
void drop_white_diffuse(DWORD* op, DWORD* arg1, DWORD* arg2, int stage) {
    const auto diffuse = [stage](DWORD arg) {
        return arg == D3DTA_DIFFUSE || (stage == 0 && arg == D3DTA_CURRENT);
    };
    if (*op != D3DTOP_MODULATE)
        return;
    if (diffuse(*arg2))
        *op = D3DTOP_SELECTARG1;
    else if (diffuse(*arg1))
        *op = D3DTOP_SELECTARG2;
}

void column_colour(D3DCOLOR c, GLfloat out[4]) {
    out[0] = ((c >> 16) & 0xFF) / 255.0f;
    out[1] = ((c >> 8) & 0xFF) / 255.0f;
    out[2] = (c & 0xFF) / 255.0f;
    out[3] = ((c >> 24) & 0xFF) / 255.0f;
}

class GLDevice : public DeviceBase {
public:
    GLDevice(const D3DPRESENT_PARAMETERS& params, const D3DCAPS8& caps, SDL_Window* window,
             tarvo::os::sdl::GLContextPtr context, const GLFunctions& gl)
        : DeviceBase(params, caps), m_window(window), m_context(std::move(context)), m_gl(gl) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGenTextures(1, &m_white);
        glBindTexture(GL_TEXTURE_2D, m_white);
        const std::uint32_t white = 0xFFFFFFFFu;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glFrontFace(GL_CCW);
        m_vsync = params.SwapEffect == D3DSWAPEFFECT_COPY_VSYNC;
        SDL_GL_SetSwapInterval(m_vsync ? 1 : 0);
        // A swap waits for the display's refresh; a copied part would not.
        if (!m_vsync)
            m_sub_buffer.load();
    }

    ~GLDevice() override {
        SDL_GL_MakeCurrent(m_window, m_context.get());
        m_pending.clear(); // nothing more is drawn
        release_resources();
        free_front();
        glDeleteTextures(1, &m_white);
        m_context.reset();
    }

    bool ok() const { return m_ok; }
    bool start() {
        m_ok = SUCCEEDED(make_back_buffer());
        return m_ok;
    }

protected:
    HRESULT create_texture(Texture& texture) override {
        flush();
        m_applied_valid = false; // binds textures
        Surface& level = texture.level0();
        if (level.m_pool == D3DPOOL_SYSTEMMEM)
            return D3D_OK; // only read back into, never drawn from
        PixelFormat pf;
        if (!gl_format(level.m_format, &pf))
            return D3DERR_INVALIDCALL;
        glGenTextures(1, &texture.m_gl_texture);
        glBindTexture(GL_TEXTURE_2D, texture.m_gl_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, pf.internal, static_cast<GLsizei>(level.m_width),
                     static_cast<GLsizei>(level.m_height), 0, pf.format, pf.type,
                     level.m_bits.empty() ? nullptr : level.m_bits.data());
        if (glGetError() != GL_NO_ERROR) {
            glDeleteTextures(1, &texture.m_gl_texture);
            texture.m_gl_texture = 0;
            return D3DERR_OUTOFVIDEOMEMORY;
        }
        if (level.m_usage & D3DUSAGE_RENDERTARGET) {
            m_gl.GenFramebuffers(1, &level.m_gl_framebuffer);
            m_gl.BindFramebuffer(GL_FRAMEBUFFER, level.m_gl_framebuffer);
            m_gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                      texture.m_gl_texture, 0);
            const GLenum status = m_gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
            rebind();
            if (status != GL_FRAMEBUFFER_COMPLETE)
                return D3DERR_OUTOFVIDEOMEMORY;
        }
        return D3D_OK;
    }

    void upload(Surface& surface) override {
        flush(); // draws waiting for the texture see its old texels
        m_applied_valid = false;
        if (surface.m_kind != Surface::Kind::TextureLevel || !surface.m_owner ||
            !surface.m_owner->m_gl_texture)
            return;
        PixelFormat pf;
        if (!gl_format(surface.m_format, &pf))
            return;
        glBindTexture(GL_TEXTURE_2D, surface.m_owner->m_gl_texture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(surface.m_width),
                        static_cast<GLsizei>(surface.m_height), pf.format, pf.type,
                        surface.m_bits.data());
    }

    void free_texture(Texture& texture) override {
        flush();
        m_applied_valid = false;
        free_surface(texture.level0());
        if (texture.m_gl_texture)
            glDeleteTextures(1, &texture.m_gl_texture);
        texture.m_gl_texture = 0;
    }

    void free_surface(Surface& surface) override {
        flush();
        if (surface.m_gl_framebuffer)
            m_gl.DeleteFramebuffers(1, &surface.m_gl_framebuffer);
        if (surface.m_gl_renderbuffer)
            m_gl.DeleteRenderbuffers(1, &surface.m_gl_renderbuffer);
        surface.m_gl_framebuffer = 0;
        surface.m_gl_renderbuffer = 0;
    }

    HRESULT create_back_buffer(Surface& surface) override {
        flush();
        m_window_back_kept = false;
        // A window of the picture's size whose parts can be shown alone is drawn on itself:
        // nothing is copied into it but what it shows.
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(m_window, &dw, &dh);
        m_direct = m_sub_buffer.ready() && dw == static_cast<int>(surface.m_width) &&
                   dh == static_cast<int>(surface.m_height);
        m_gl_scissor_known = false;
        m_applied_valid = false;
        if (m_direct) {
            surface.m_gl_framebuffer = 0;
            surface.m_gl_renderbuffer = 0;
            m_gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
            set_gl_scissor(nullptr);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        } else if (!make_renderbuffer(surface.m_width, surface.m_height, &surface.m_gl_framebuffer,
                                      &surface.m_gl_renderbuffer)) {
            return D3DERR_OUTOFVIDEOMEMORY;
        }
        // The last presented picture, for GetFrontBuffer: black until the first present.
        free_front();
        m_front_in_back = false;
        m_front_kept = true;
        m_front_stale = RECT{};
        m_front_width = surface.m_width;
        m_front_height = surface.m_height;
        if (!make_renderbuffer(m_front_width, m_front_height, &m_front_framebuffer,
                               &m_front_renderbuffer))
            return D3DERR_OUTOFVIDEOMEMORY;
        return D3D_OK;
    }

    void bind_render_target(Surface& surface) override {
        flush();
        m_gl.BindFramebuffer(GL_FRAMEBUFFER, surface.m_gl_framebuffer);
    }

    void scissor_changing() override { flush(); }

    void clear(const RECT& rect, D3DCOLOR color) override {
        const Surface* target = render_target();
        // Only a clear of the whole target is GL's own fast clear.
        const bool whole = target && rect.left == 0 && rect.top == 0 &&
                           rect.right == static_cast<std::int32_t>(target->m_width) &&
                           rect.bottom == static_cast<std::int32_t>(target->m_height);
        if (!whole) {
            fill(rect, color);
            return;
        }
        flush();
        keep_front(true);
        back_drawn(rect);
        GLfloat c[4];
        column_colour(color, c);
        set_gl_scissor(nullptr);
        glClearColor(c[0], c[1], c[2], c[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void draw(D3DPRIMITIVETYPE type, UINT count, const std::uint8_t* vertices,
              UINT stride) override {
        const bool screen = (fvf() & D3DFVF_XYZRHW) != 0;
        const bool triangles =
            type == D3DPT_TRIANGLELIST || type == D3DPT_TRIANGLESTRIP || type == D3DPT_TRIANGLEFAN;
        // Screen triangles wholly outside the back buffer's scissor leave every pixel as it is:
        // GL is not asked to draw them.
        if (screen && triangles && outside_scissor(count, vertices, stride))
            return;
        // Screen triangles drawn with the same state join the waiting batch; everything else
        // draws at once, after it.
        DrawState state = current_state(screen);
        if (screen && triangles)
            for (DWORD unit = 0; unit < 2; ++unit)
                if (texel_per_pixel(unit, count, vertices, stride)) {
                    // The nearest filter reads what the linear one would, in fewer steps.
                    state.stage[unit][6] = D3DTEXF_POINT;
                    state.stage[unit][7] = D3DTEXF_POINT;
                }
        if (screen && triangles) {
            batch(state, type, count, vertices, stride, drawable_part());
            return;
        }
        flush();
        keep_front(false);
        back_drawn(drawable_part());
        unpack(count, vertices, stride, screen);
        take_vertex_flags(state);
        apply_states(state);
        point_arrays(m_pending);
        set_gl_scissor(scissor());
        glDrawArrays(gl_primitive(type), 0, static_cast<GLsizei>(count));
        m_pending.clear();
    }

    void present(const RECT* source) override {
        // The window system's driver fails badly once its display connection is gone.
        if (tarvo::os::display_lost())
            return;
        flush();
        Surface* back = back_buffer();
        if (!back)
            return;
        const GLint w = static_cast<GLint>(back->m_width), h = static_cast<GLint>(back->m_height);
        // The picture stays in the back buffer, which is the front buffer's picture until the
        // back buffer is next drawn on (keep_front).
        m_front_in_back = true;
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(m_window, &dw, &dh);
        if (m_direct && dw == w && dh == h) {
            const bool whole = !source || !m_window_back_kept;
            const RECT part = whole ? RECT{0, 0, w, h} : *source;
            m_sub_buffer.copy(part.left, h - part.bottom, part.right - part.left,
                              part.bottom - part.top);
            m_window_back_kept = true;
            return;
        }
        if (m_direct) {
            leave_window(*back);
            // Without a renderbuffer to move to, the window goes on being drawn on.
            if (m_direct) {
                m_sub_buffer.copy(0, 0, w, h);
                return;
            }
        }
        set_gl_scissor(nullptr);
        m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, back->m_gl_framebuffer);
        // A window of another shape (full screen) shows the picture scaled, centred, with black
        // bars. The window shows the bottom row first.
        m_gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // A window of the picture's size takes the changed part alone, as long as its back
        // buffer holds the rest of the picture (it is never swapped then).
        if (m_sub_buffer.ready() && dw == w && dh == h) {
            const bool whole = !source || !m_window_back_kept;
            const RECT part = whole ? RECT{0, 0, w, h} : *source;
            m_gl.BlitFramebuffer(part.left, part.top, part.right, part.bottom, part.left,
                                 h - part.top, part.right, h - part.bottom, GL_COLOR_BUFFER_BIT,
                                 GL_NEAREST);
            m_sub_buffer.copy(part.left, h - part.bottom, part.right - part.left,
                              part.bottom - part.top);
            m_window_back_kept = true;
            rebind();
            return;
        }
        m_window_back_kept = false;
        const tarvo::os::LetterboxRect box = tarvo::os::letterbox(dw, dh, w, h);
        if (box.width != dw || box.height != dh) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        m_gl.BlitFramebuffer(0, 0, w, h, box.x, dh - box.y, box.x + box.width,
                             dh - box.y - box.height, GL_COLOR_BUFFER_BIT,
                             box.width == w && box.height == h ? GL_NEAREST : GL_LINEAR);
        SDL_GL_SwapWindow(m_window);
        rebind();
    }

    HRESULT read_pixels(Surface& source, const RECT& rect, Surface& dest, POINT at) override {
        flush();
        if ((!source.m_gl_framebuffer && !on_window(source)) || bytes_per_texel(dest.m_format) != 4)
            return D3DERR_INVALIDCALL;
        read_framebuffer(source.m_gl_framebuffer, on_window(source), rect, dest, at);
        return D3D_OK;
    }

    HRESULT read_front_buffer(Surface& dest) override {
        flush();
        const RECT all{0, 0, static_cast<std::int32_t>(m_front_width),
                       static_cast<std::int32_t>(m_front_height)};
        const Surface* back = back_buffer();
        m_front_watched = true;
        if (!m_front_in_back && !m_front_kept)
            return D3DERR_NOTAVAILABLE;
        if (m_front_in_back && back)
            read_framebuffer(back->m_gl_framebuffer, on_window(*back), all, dest, POINT{0, 0});
        else
            read_framebuffer(m_front_framebuffer, false, all, dest, POINT{0, 0});
        return D3D_OK;
    }

private:
    static GLenum gl_primitive(D3DPRIMITIVETYPE type) {
        switch (type) {
        case D3DPT_POINTLIST:
            return GL_POINTS;
        case D3DPT_LINELIST:
            return GL_LINES;
        case D3DPT_LINESTRIP:
            return GL_LINE_STRIP;
        case D3DPT_TRIANGLESTRIP:
            return GL_TRIANGLE_STRIP;
        case D3DPT_TRIANGLEFAN:
            return GL_TRIANGLE_FAN;
        default:
            return GL_TRIANGLES;
        }
    }

    bool make_renderbuffer(UINT width, UINT height, GLuint* framebuffer, GLuint* renderbuffer) {
        m_gl.GenRenderbuffers(1, renderbuffer);
        m_gl.BindRenderbuffer(GL_RENDERBUFFER, *renderbuffer);
        // No alpha, as in an X8R8G8B8 back buffer: destination alpha reads as opaque.
        m_gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, static_cast<GLsizei>(width),
                                 static_cast<GLsizei>(height));
        m_gl.GenFramebuffers(1, framebuffer);
        m_gl.BindFramebuffer(GL_FRAMEBUFFER, *framebuffer);
        m_gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                     *renderbuffer);
        const bool complete =
            m_gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete) {
            set_gl_scissor(nullptr);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        rebind();
        return complete;
    }

    // Before the back buffer changes while it still holds the presented picture: a clear of
    // all of it takes the front buffer's storage (the picture's storage becomes the front
    // buffer, nothing is copied); anything else copies the picture to the front buffer first,
    // as the back buffer keeps its pixels across a present.
    void keep_front(bool whole_clear) {
        Surface* back = back_buffer();
        if (!m_front_in_back || !back || render_target() != back)
            return;
        // On the window the copy costs a frame's worth of driver work: it is made only once
        // the front buffer has been asked for.
        if (m_direct && !m_front_watched) {
            m_front_in_back = false;
            m_front_stale = RECT{};
            m_front_kept = false;
            return;
        }
        m_front_in_back = false;
        // A front buffer not kept since some present differs anywhere.
        const RECT stale = m_front_kept ? m_front_stale
                                        : RECT{0, 0, static_cast<std::int32_t>(back->m_width),
                                               static_cast<std::int32_t>(back->m_height)};
        m_front_stale = RECT{};
        m_front_kept = true;
        if (whole_clear && !m_direct) {
            std::swap(back->m_gl_framebuffer, m_front_framebuffer);
            std::swap(back->m_gl_renderbuffer, m_front_renderbuffer);
            m_gl.BindFramebuffer(GL_FRAMEBUFFER, back->m_gl_framebuffer);
            return;
        }
        // The front buffer differs from the picture only where the back buffer was drawn on
        // since the last copy.
        if (is_empty(stale))
            return;
        set_gl_scissor(nullptr);
        m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, back->m_gl_framebuffer);
        m_gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, m_front_framebuffer);
        const GLint top = window_row(*back, stale.top), bottom = window_row(*back, stale.bottom);
        m_gl.BlitFramebuffer(stale.left, top, stale.right, bottom, stale.left, stale.top,
                             stale.right, stale.bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        rebind();
    }

    static bool is_empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

    // Whether screen vertices lie so far outside the scissor that nothing they bound reaches
    // a pixel of it (a pixel is drawn when a triangle holds its centre: a margin of a pixel
    // covers every rounding); false without a scissor.
    bool outside_scissor(UINT count, const std::uint8_t* vertices, UINT stride) const {
        const RECT* s = scissor();
        if (!s || count == 0)
            return false;
        float low[2], high[2];
        for (UINT i = 0; i < count; ++i) {
            float p[2];
            std::memcpy(p, vertices + static_cast<std::size_t>(i) * stride, sizeof p);
            if (!std::isfinite(p[0]) || !std::isfinite(p[1]))
                return false;
            for (int k = 0; k < 2; ++k) {
                low[k] = i == 0 ? p[k] : std::min(low[k], p[k]);
                high[k] = i == 0 ? p[k] : std::max(high[k], p[k]);
            }
        }
        return high[0] + 1 < static_cast<float>(s->left) ||
               low[0] - 1 > static_cast<float>(s->right) ||
               high[1] + 1 < static_cast<float>(s->top) ||
               low[1] - 1 > static_cast<float>(s->bottom);
    }

    // Where the back buffer, being the target, is drawn on: there the front buffer no longer
    // holds the back buffer's picture.
    void back_drawn(const RECT& rect) {
        if (render_target() != back_buffer() || is_empty(rect))
            return;
        RECT& s = m_front_stale;
        s = is_empty(s) ? rect
                        : RECT{std::min(s.left, rect.left), std::min(s.top, rect.top),
                               std::max(s.right, rect.right), std::max(s.bottom, rect.bottom)};
    }

    // GL's scissor test to rect (null: off), set only when it differs from what GL has.
    void set_gl_scissor(const RECT* rect) {
        if (m_gl_scissor_known && m_gl_scissor_on == (rect != nullptr) &&
            (!rect || (std::memcmp(rect, &m_gl_scissor, sizeof *rect) == 0 &&
                       m_gl_scissor_flipped == window_bound())))
            return;
        m_gl_scissor_flipped = window_bound();
        m_gl_scissor_known = true;
        m_gl_scissor_on = rect != nullptr;
        if (!rect) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        m_gl_scissor = *rect;
        glEnable(GL_SCISSOR_TEST);
        // On the window the rectangle's bottom edge is GL's lower one.
        const GLint y = window_bound() ? window_row(*render_target(), rect->bottom) : rect->top;
        glScissor(rect->left, y, rect->right - rect->left, rect->bottom - rect->top);
    }

    void free_front() {
        if (m_front_framebuffer)
            m_gl.DeleteFramebuffers(1, &m_front_framebuffer);
        if (m_front_renderbuffer)
            m_gl.DeleteRenderbuffers(1, &m_front_renderbuffer);
        m_front_framebuffer = m_front_renderbuffer = 0;
    }

    void rebind() {
        const Surface* target = render_target();
        m_gl.BindFramebuffer(GL_FRAMEBUFFER, target ? target->m_gl_framebuffer : 0);
    }

    // window: the framebuffer is the window's, whose lowest GL row is the bottom row.
    void read_framebuffer(GLuint framebuffer, bool window, const RECT& rect, Surface& dest,
                          POINT at) {
        m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        const Surface* back = back_buffer();
        const std::int32_t rows = back ? static_cast<std::int32_t>(back->m_height) : 0;
        // Elsewhere rows come lowest GL row first, which is the top row of these surfaces.
        for (std::int32_t y = rect.top; y < rect.bottom; ++y)
            glReadPixels(rect.left, window ? rows - 1 - y : y, rect.right - rect.left, 1, GL_BGRA,
                         GL_UNSIGNED_BYTE,
                         dest.row(static_cast<UINT>(at.y + y - rect.top)) + at.x * 4);
        rebind();
    }

    // The part of the back buffer a draw may change: its scissor, else all of it.
    RECT drawable_part() const {
        if (const RECT* s = scissor())
            return *s;
        const Surface* back = back_buffer();
        return back ? RECT{0, 0, static_cast<std::int32_t>(back->m_width),
                           static_cast<std::int32_t>(back->m_height)}
                    : RECT{};
    }

    // The back buffer is the window's own (drawn directly, bottom row first).
    bool on_window(const Surface& surface) const {
        return m_direct && surface.m_kind == Surface::Kind::BackBuffer;
    }
    bool window_bound() const {
        const Surface* target = render_target();
        return target && on_window(*target);
    }
    // GL's row coordinate of the edge above the surface's row y (top first).
    GLint window_row(const Surface& surface, std::int32_t y) const {
        return on_window(surface) ? static_cast<GLint>(surface.m_height) - y : y;
    }

    // The window no longer has the picture's size: the picture moves to a renderbuffer,
    // which present copies into the window scaled.
    void leave_window(Surface& back) {
        GLuint framebuffer = 0, renderbuffer = 0;
        const GLint w = static_cast<GLint>(back.m_width), h = static_cast<GLint>(back.m_height);
        // Without one the window goes on being drawn on, its picture in a corner.
        if (!make_renderbuffer(back.m_width, back.m_height, &framebuffer, &renderbuffer))
            return;
        m_direct = false;
        m_gl_scissor_known = false;
        m_applied_valid = false;
        set_gl_scissor(nullptr);
        m_gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        m_gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        m_gl.BlitFramebuffer(0, h, w, 0, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        back.m_gl_framebuffer = framebuffer;
        back.m_gl_renderbuffer = renderbuffer;
        m_window_back_kept = false;
        rebind();
    }

    // Everything GL state is made from, as one comparable value. Screen draws ignore the
    // transforms, so only world draws carry them.
    struct DrawState {
        bool screen;
        D3DVIEWPORT8 viewport;
        DWORD render[7];
        DWORD stage[2][11];
        GLuint texture[2];
        D3DMATRIX matrix[3];
        bool white;          // every vertex's diffuse is opaque white (set when the draw is sent)
        bool opaque_diffuse; // every vertex's diffuse alpha is 255 (set when the draw is sent)
        bool opaque[2];      // the stage's texture reads alpha 1 everywhere
        bool flipped;        // drawn on the window (the back buffer), bottom row first

        bool operator==(const DrawState& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
    };

    DrawState current_state(bool screen) const {
        DrawState st;
        std::memset(&st, 0, sizeof st); // padding too, for the byte comparison
        st.screen = screen;
        st.viewport = viewport();
        st.flipped = window_bound();
        const D3DRENDERSTATETYPE render[7] = {
            D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND,     D3DRS_DESTBLEND,    D3DRS_CULLMODE,
            D3DRS_FILLMODE,         D3DRS_DITHERENABLE, D3DRS_TEXTUREFACTOR};
        for (int i = 0; i < 7; ++i)
            st.render[i] = render_state(render[i]);
        const D3DTEXTURESTAGESTATETYPE stage[11] = {
            D3DTSS_COLOROP,   D3DTSS_COLORARG1, D3DTSS_COLORARG2,    D3DTSS_ALPHAOP,
            D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2, D3DTSS_MINFILTER,    D3DTSS_MAGFILTER,
            D3DTSS_ADDRESSU,  D3DTSS_ADDRESSV,  D3DTSS_TEXCOORDINDEX};
        for (DWORD unit = 0; unit < 2; ++unit) {
            for (int i = 0; i < 11; ++i)
                st.stage[unit][i] = stage_state(unit, stage[i]);
            Texture* t = texture(unit);
            const bool own = t && t->m_gl_texture;
            st.texture[unit] = own ? t->m_gl_texture : m_white;
            // A stage without a texture reads opaque white.
            st.opaque[unit] = !own || !has_alpha(t->level0().m_format);
        }
        if (!screen) {
            st.matrix[0] = transform(D3DTS_PROJECTION);
            st.matrix[1] = transform(D3DTS_VIEW);
            st.matrix[2] = transform(D3DTS_WORLD);
        }
        return st;
    }

    // Whether screen vertices put one texel of the unit's texture on each pixel: every vertex
    // has rhw 1 and its texel position (u and v times the texture's size) is its pixel position
    // (x + 0.5, y + 0.5) moved by the same whole numbers. Then each pixel centre samples a
    // texel centre, where a linear filter reads that texel alone, as the nearest one does.
    bool texel_per_pixel(DWORD unit, UINT count, const std::uint8_t* vertices, UINT stride) const {
        Texture* t = texture(unit);
        if (!t || !t->m_gl_texture || count == 0 ||
            (unit == 1 && stage_state(0, D3DTSS_COLOROP) == D3DTOP_DISABLE) ||
            stage_state(unit, D3DTSS_COLOROP) == D3DTOP_DISABLE ||
            (stage_state(unit, D3DTSS_MINFILTER) != D3DTEXF_LINEAR &&
             stage_state(unit, D3DTSS_MAGFILTER) != D3DTEXF_LINEAR))
            return false;
        const double width = t->level0().m_width, height = t->level0().m_height;
        // Screen vertices: position and rhw, diffuse and specular, then the coordinate pairs.
        const std::size_t pair = 24 + 8 * (stage_state(unit, D3DTSS_TEXCOORDINDEX) & 1);
        double ds = 0, dt = 0;
        for (UINT i = 0; i < count; ++i) {
            const std::uint8_t* v = vertices + static_cast<std::size_t>(i) * stride;
            float f[4], uv[2];
            std::memcpy(f, v, sizeof f);
            std::memcpy(uv, v + pair, sizeof uv);
            if (f[3] != 1.0f)
                return false;
            const double s = uv[0] * width - (f[0] + 0.5), tt = uv[1] * height - (f[1] + 0.5);
            if (i == 0) {
                ds = s;
                dt = tt;
                if (ds != std::floor(ds) || dt != std::floor(dt))
                    return false;
            } else if (s != ds || tt != dt) {
                return false;
            }
        }
        return true;
    }

    // The vertices of draws waiting to be sent as one, in the arrays GL reads.
    struct Batch {
        std::vector<GLfloat> positions;
        std::vector<GLubyte> colours;
        std::vector<GLfloat> coords[2];
        std::vector<GLuint> indices;
        bool white = true;
        bool opaque_diffuse = true;

        bool empty() const { return indices.empty(); }
        std::size_t vertices() const { return positions.size() / 4; }
        void clear() {
            positions.clear();
            colours.clear();
            coords[0].clear();
            coords[1].clear();
            indices.clear();
            white = true;
            opaque_diffuse = true;
        }
    };

    // Appends count vertices: position, colour as RGBA bytes, two coordinate pairs with the
    // texture transforms applied.
    void unpack(UINT count, const std::uint8_t* vertices, UINT stride, bool screen) {
        Batch& b = m_pending;
        const std::size_t base = b.positions.size() / 4;
        // A second stage's coordinates only when it draws.
        const int units = stage_state(0, D3DTSS_COLOROP) != D3DTOP_DISABLE &&
                                  stage_state(1, D3DTSS_COLOROP) != D3DTOP_DISABLE
                              ? 2
                              : 1;
        b.positions.resize(4 * (base + count));
        b.colours.resize(4 * (base + count));
        for (int unit = 0; unit < units; ++unit)
            b.coords[unit].resize(2 * (base + count));
        GLfloat* positions = b.positions.data() + 4 * base;
        GLubyte* colours = b.colours.data() + 4 * base;
        GLfloat* coords[2] = {b.coords[0].data() + 2 * base,
                              units == 2 ? b.coords[1].data() + 2 * base : nullptr};
        const std::size_t colour_at = screen ? 16 : 12;
        bool white = b.white;
        bool opaque_diffuse = b.opaque_diffuse;
        DWORD index[2];
        bool moved[2];
        for (DWORD unit = 0; unit < 2; ++unit) {
            index[unit] = stage_state(unit, D3DTSS_TEXCOORDINDEX) & 1;
            // Direct3D leaves the coordinates of transformed vertices alone.
            moved[unit] =
                !screen && stage_state(unit, D3DTSS_TEXTURETRANSFORMFLAGS) != D3DTTFF_DISABLE;
        }
        for (UINT i = 0; i < count; ++i) {
            const std::uint8_t* v = vertices + static_cast<std::size_t>(i) * stride;
            float f[4] = {0, 0, 0, 1};
            std::memcpy(f, v, screen ? 16 : 12);
            if (screen) {
                const float w = f[3] > 0 ? 1.0f / f[3] : 1.0f;
                positions[4 * i + 0] = f[0] * w;
                positions[4 * i + 1] = f[1] * w;
                positions[4 * i + 2] = 0.0f;
                positions[4 * i + 3] = w;
            } else {
                std::memcpy(&positions[4 * i], f, 12);
                positions[4 * i + 3] = 1.0f;
            }
            D3DCOLOR colour;
            std::memcpy(&colour, v + colour_at, 4);
            white = white && colour == 0xFFFFFFFFu;
            opaque_diffuse = opaque_diffuse && (colour >> 24) == 0xFFu;
            colours[4 * i + 0] = static_cast<GLubyte>(colour >> 16);
            colours[4 * i + 1] = static_cast<GLubyte>(colour >> 8);
            colours[4 * i + 2] = static_cast<GLubyte>(colour);
            colours[4 * i + 3] = static_cast<GLubyte>(colour >> 24);
            float pairs[4];
            std::memcpy(pairs, v + colour_at + 8, 16);
            for (int unit = 0; unit < units; ++unit) {
                float u = pairs[2 * index[unit]], t = pairs[2 * index[unit] + 1];
                if (moved[unit]) {
                    // Two coordinates enter the matrix as (u, v, 1, 0), as in Direct3D.
                    const D3DMATRIX& m = transform(unit == 0 ? D3DTS_TEXTURE0 : D3DTS_TEXTURE1);
                    const float nu = u * m.m[0][0] + t * m.m[1][0] + m.m[2][0];
                    const float nt = u * m.m[0][1] + t * m.m[1][1] + m.m[2][1];
                    u = nu;
                    t = nt;
                }
                coords[unit][2 * i] = u;
                coords[unit][2 * i + 1] = t;
            }
        }
        b.white = white;
        b.opaque_diffuse = opaque_diffuse;
    }

    void point_arrays(const Batch& b) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(4, GL_FLOAT, 0, b.positions.data());
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, b.colours.data());
        for (int unit = 0; unit < 2; ++unit) {
            m_gl.ClientActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
            if (b.coords[unit].size() < 2 * b.vertices()) {
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
                continue;
            }
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, b.coords[unit].data());
        }
        m_gl.ClientActiveTexture(GL_TEXTURE0);
    }

    // What the vertices being sent tell of their diffuse, known once they are unpacked.
    void take_vertex_flags(DrawState& st) const {
        st.white = m_pending.white;
        st.opaque_diffuse = m_pending.opaque_diffuse;
    }

    // Screen triangles drawn with state join the waiting batch (sent first when it was drawn
    // with another); drawn marks the part of the back buffer they may change.
    void batch(const DrawState& state, D3DPRIMITIVETYPE type, UINT count,
               const std::uint8_t* vertices, UINT stride, const RECT& drawn) {
        if (!m_pending.empty() && !(state == m_pending_state))
            flush();
        keep_front(false);
        back_drawn(drawn);
        const std::size_t first = m_pending.positions.size() / 4;
        unpack(count, vertices, stride, true);
        m_pending_state = state;
        auto& index = m_pending.indices;
        const auto at = [first](UINT i) { return static_cast<GLuint>(first + i); };
        if (type == D3DPT_TRIANGLELIST) {
            for (UINT i = 0; i + 3 <= count; i += 3)
                index.insert(index.end(), {at(i), at(i + 1), at(i + 2)});
        } else if (type == D3DPT_TRIANGLESTRIP) {
            // Every other triangle of a strip turns the other way round; GL keeps the
            // facing of each, so culling sees the same triangles.
            for (UINT i = 0; i + 2 < count; ++i)
                if (i % 2 == 0)
                    index.insert(index.end(), {at(i), at(i + 1), at(i + 2)});
                else
                    index.insert(index.end(), {at(i + 1), at(i), at(i + 2)});
        } else {
            for (UINT i = 1; i + 1 < count; ++i)
                index.insert(index.end(), {at(0), at(i), at(i + 1)});
        }
    }

    // Fills rect of the render target with colour, as a clear does: GL clears part of a
    // target with a quad drawn between a save and a restore of all its state (Mesa's software
    // drivers do), which costs several draws. Drawn as a quad of the diffuse alone, unblended,
    // it is one batch among the others.
    void fill(const RECT& rect, D3DCOLOR colour) {
        DrawState state = current_state(true);
        state.render[0] = FALSE;
        state.render[3] = D3DCULL_NONE;
        state.render[4] = D3DFILL_SOLID;
        for (DWORD unit = 0; unit < 2; ++unit) {
            std::fill(std::begin(state.stage[unit]), std::end(state.stage[unit]), 0);
            state.stage[unit][0] = state.stage[unit][3] = D3DTOP_DISABLE;
            state.texture[unit] = m_white;
            state.opaque[unit] = true;
        }
        // The edges lie between pixel centres (Direct3D's centres are whole numbers), so
        // exactly the rectangle's pixels are drawn.
        struct Vertex {
            float x, y, z, rhw;
            D3DCOLOR diffuse, specular;
            float uv[4];
        };
        const auto corner = [colour](std::int32_t x, std::int32_t y) {
            return Vertex{static_cast<float>(x) - 0.5f,
                          static_cast<float>(y) - 0.5f,
                          0,
                          1,
                          colour,
                          0,
                          {0, 0, 0, 0}};
        };
        const Vertex quad[4] = {corner(rect.left, rect.top), corner(rect.right, rect.top),
                                corner(rect.left, rect.bottom), corner(rect.right, rect.bottom)};
        static_assert(sizeof(Vertex) == 40, "the screen vertex layout");
        batch(state, D3DPT_TRIANGLESTRIP, 4, reinterpret_cast<const std::uint8_t*>(quad),
              sizeof(Vertex), rect);
    }

    // Sends the waiting screen triangles in one call.
    void flush() {
        if (m_pending.empty()) {
            m_pending.clear();
            return;
        }
        take_vertex_flags(m_pending_state);
        apply_states(m_pending_state);
        point_arrays(m_pending);
        set_gl_scissor(scissor());
        // With the range given, GL need not scan the indices for it.
        m_gl.DrawRangeElements(GL_TRIANGLES, 0, static_cast<GLuint>(m_pending.vertices() - 1),
                               static_cast<GLsizei>(m_pending.indices.size()), GL_UNSIGNED_INT,
                               m_pending.indices.data());
        m_pending.clear();
    }

    // Sets the GL state of st: all of it when GL's is not known, else only what differs from
    // what GL was last set to (a matrix or texture environment set again makes GL rebuild its
    // programs' inputs, even to the same values).
    void apply_states(const DrawState& st) {
        const bool all = !m_applied_valid;
        if (!all && st == m_applied)
            return;
        const DrawState& was = m_applied;
        const auto differs = [](const auto& a, const auto& b) {
            return std::memcmp(&a, &b, sizeof a) != 0;
        };
        if (all || st.screen != was.screen || differs(st.viewport, was.viewport) ||
            st.flipped != was.flipped || (!st.screen && differs(st.matrix, was.matrix)))
            apply_transforms(st);
        // Turned over, the triangles' windings turn too.
        if (all || st.flipped != was.flipped)
            glFrontFace(st.flipped ? GL_CW : GL_CCW);
        if (all || differs(st.render, was.render) || st.white != was.white ||
            st.opaque_diffuse != was.opaque_diffuse || differs(st.opaque, was.opaque) ||
            differs(st.stage, was.stage))
            apply_blend(st, all ? nullptr : &was);
        if (all || st.render[3] != was.render[3])
            apply_cull(st.render[3]);
        if (all || st.render[4] != was.render[4]) {
            const DWORD fill = st.render[4];
            glPolygonMode(GL_FRONT_AND_BACK, fill == D3DFILL_WIREFRAME
                                                 ? GL_LINE
                                                 : (fill == D3DFILL_POINT ? GL_POINT : GL_FILL));
        }
        if (all || st.render[5] != was.render[5]) {
            if (st.render[5])
                glEnable(GL_DITHER);
            else
                glDisable(GL_DITHER);
        }
        GLfloat factor[4];
        column_colour(st.render[6], factor);
        bool enabled = true;
        int active = 0;
        for (int unit = 0; unit < 2; ++unit) {
            const DWORD* ts = st.stage[unit];
            enabled = enabled && ts[0] != D3DTOP_DISABLE;
            // A stage's GL state follows from its own states, its texture, the factor, the
            // white diffuse and whether the stages before draw.
            if (!all && !differs(st.stage[unit], was.stage[unit]) &&
                st.texture[unit] == was.texture[unit] && st.render[6] == was.render[6] &&
                st.white == was.white && (unit == 0 || st.stage[0][0] == was.stage[0][0]))
                continue;
            if (active != unit)
                m_gl.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
            active = unit;
            if (!enabled) {
                glDisable(GL_TEXTURE_2D);
                continue;
            }
            glEnable(GL_TEXTURE_2D);
            // A stage without a texture reads opaque white.
            glBindTexture(GL_TEXTURE_2D, st.texture[unit]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gl_filter(ts[6]));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, gl_filter(ts[7]));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, gl_address(ts[8]));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, gl_address(ts[9]));
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
            glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, factor);
            DWORD colour[3] = {ts[0], ts[1], ts[2]}, alpha[3] = {ts[3], ts[4], ts[5]};
            if (st.white) {
                drop_white_diffuse(&colour[0], &colour[1], &colour[2], unit);
                drop_white_diffuse(&alpha[0], &alpha[1], &alpha[2], unit);
            }
            gl_combine(colour[0], colour[1], colour[2], unit, false);
            gl_combine(alpha[0], alpha[1], alpha[2], unit, true);
        }
        if (active != 0)
            m_gl.ActiveTexture(GL_TEXTURE0);
        m_applied = st;
        m_applied_valid = true;
    }

    void apply_transforms(const DrawState& st) {
        const D3DVIEWPORT8& vp = st.viewport;
        const GLint y =
            st.flipped ? window_row(*back_buffer(), static_cast<std::int32_t>(vp.Y + vp.Height))
                       : static_cast<GLint>(vp.Y);
        glViewport(static_cast<GLint>(vp.X), y, static_cast<GLsizei>(vp.Width),
                   static_cast<GLsizei>(vp.Height));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        if (st.screen) {
            // Pixel centres on whole coordinates, the top row first (last on the window).
            const double top = vp.Y - 0.5, bottom = vp.Y + vp.Height - 0.5;
            glOrtho(vp.X - 0.5, vp.X + vp.Width - 0.5, st.flipped ? bottom : top,
                    st.flipped ? top : bottom, -1.0, 1.0);
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            return;
        }
        // Direct3D's clip space into GL's: y turned over (top row first) but on the window,
        // depth 0..w to -w..w, and half a pixel to the pixel centres.
        const GLfloat turn = st.flipped ? 1.0f : -1.0f;
        const GLfloat adjust[16] = {1,
                                    0,
                                    0,
                                    0,
                                    0,
                                    turn,
                                    0,
                                    0,
                                    0,
                                    0,
                                    2,
                                    0,
                                    1.0f / static_cast<GLfloat>(vp.Width),
                                    -turn / static_cast<GLfloat>(vp.Height),
                                    -1,
                                    1};
        glLoadMatrixf(adjust);
        glMultMatrixf(&st.matrix[0].m[0][0]);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(&st.matrix[1].m[0][0]);
        glMultMatrixf(&st.matrix[2].m[0][0]);
    }

    // Blending as st asks for it; was: the state GL was last set to, if known.
    void apply_blend(const DrawState& st, const DrawState* was) {
        const bool on = blends(st);
        const bool was_on = was && blends(*was);
        if (!on) {
            if (!was || was_on)
                glDisable(GL_BLEND);
            return;
        }
        if (!was || !was_on)
            glEnable(GL_BLEND);
        if (!was || !was_on || st.render[1] != was->render[1] || st.render[2] != was->render[2])
            glBlendFunc(gl_blend(st.render[1]), gl_blend(st.render[2]));
    }

    // Whether blending changes anything: with every fragment's alpha 1 a source-alpha blend
    // over the destination leaves the source alone, and GL need not read the destination.
    static bool blends(const DrawState& st) {
        if (!st.render[0])
            return false;
        const bool one = alpha_one(st);
        const DWORD src = st.render[1], dest = st.render[2];
        return !((src == D3DBLEND_ONE || (one && src == D3DBLEND_SRCALPHA)) &&
                 (dest == D3DBLEND_ZERO || (one && dest == D3DBLEND_INVSRCALPHA)));
    }

    // Whether the stages give every fragment alpha 1 (1 times 1 is exactly 1 in GL too).
    static bool alpha_one(const DrawState& st) {
        bool current = st.opaque_diffuse; // the first stage's current alpha is the diffuse's
        for (int unit = 0; unit < 2; ++unit) {
            const DWORD* ts = st.stage[unit];
            if (ts[0] == D3DTOP_DISABLE) // neither this stage nor those after it draw
                break;
            const auto one = [&](DWORD arg) {
                if (arg & D3DTA_COMPLEMENT)
                    return false;
                switch (arg & D3DTA_SELECTMASK) {
                case D3DTA_TEXTURE:
                    return st.opaque[unit];
                case D3DTA_CURRENT:
                    return current;
                case D3DTA_TFACTOR:
                    return (st.render[6] >> 24) == 0xFF;
                default: // diffuse (specular reads as the diffuse, as gl_argument has it)
                    return st.opaque_diffuse;
                }
            };
            switch (ts[3]) {
            case D3DTOP_DISABLE: // what came before passes
                break;
            case D3DTOP_SELECTARG1:
                current = one(ts[4]);
                break;
            case D3DTOP_SELECTARG2:
                current = one(ts[5]);
                break;
            case D3DTOP_MODULATE:
                current = one(ts[4]) && one(ts[5]);
                break;
            default:
                return false;
            }
        }
        return current;
    }

    static void apply_cull(DWORD cull) {
        switch (cull) {
        case D3DCULL_CW:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case D3DCULL_CCW:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        default:
            glDisable(GL_CULL_FACE);
            break;
        }
    }

    SDL_Window* m_window;
    tarvo::os::sdl::GLContextPtr m_context;
    GLFunctions m_gl;
    bool m_ok = false;
    bool m_vsync = false;
    SubBufferCopy m_sub_buffer;
    // The window's back buffer holds the picture presented last (after a copied part, not
    // after a swap).
    bool m_window_back_kept = false;
    // The back buffer is the window's own: drawn bottom row first, shown by copying parts.
    bool m_direct = false;
    GLuint m_white = 0;
    GLuint m_front_framebuffer = 0;
    GLuint m_front_renderbuffer = 0;
    UINT m_front_width = 0;
    UINT m_front_height = 0;
    bool m_front_in_back = false; // the back buffer holds the last presented picture
    RECT m_front_stale{};         // where the front buffer may differ from the back buffer
    bool m_front_watched = false; // the front buffer has been asked for
    bool m_front_kept = true;     // the front buffer holds the picture presented last
    bool m_gl_scissor_known = false;
    bool m_gl_scissor_on = false;
    bool m_gl_scissor_flipped = false;
    RECT m_gl_scissor{};
    Batch m_pending;
    DrawState m_pending_state{};
    DrawState m_applied{};
    bool m_applied_valid = false;
};

class GLDirect3D : public IDirect3D8 {
public:
    DWORD AddRef() override { return ++m_refs; }
    DWORD Release() override {
        const DWORD left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) override {
        if (!mode)
            return D3DERR_INVALIDCALL;
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(static_cast<int>(adapter), &desktop) != 0)
            return D3DERR_NOTAVAILABLE;
        *mode = D3DDISPLAYMODE{static_cast<UINT>(desktop.w), static_cast<UINT>(desktop.h),
                               static_cast<UINT>(desktop.refresh_rate), D3DFMT_X8R8G8B8};
        return D3D_OK;
    }

    HRESULT CreateDevice(UINT, D3DDEVTYPE type, HWND focusWindow, DWORD,
                         D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device) override {
        if (!device || !params)
            return D3DERR_INVALIDCALL;
        *device = nullptr;
        auto* window = reinterpret_cast<SDL_Window*>(params->hDeviceWindow ? params->hDeviceWindow
                                                                           : focusWindow);
        if (!window || type != D3DDEVTYPE_HAL || params->BackBufferWidth == 0 ||
            params->BackBufferHeight == 0 || params->EnableAutoDepthStencil)
            return D3DERR_INVALIDCALL;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The driver's rendering threads start with the context; they inherit the processors
        // of the thread that makes it, and the main thread is pinned to one.
        tarvo::os::sdl::GLContextPtr context = [window] {
            const tarvo::os::ProcessorPinningLift lift;
            return tarvo::os::sdl::GLContextPtr(SDL_GL_CreateContext(window));
        }();
        if (!context)
            return D3DERR_NOTAVAILABLE;
        GLFunctions gl;
        if (!gl.load())
            return D3DERR_NOTAVAILABLE;
        GLint max_size = 0, units = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
        glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
        if (units < 2)
            return D3DERR_NOTAVAILABLE;
        log_renderer();
        D3DCAPS8 caps{};
        caps.DeviceType = D3DDEVTYPE_HAL;
        caps.MaxTextureWidth = caps.MaxTextureHeight = caps.MaxTextureAspectRatio =
            static_cast<DWORD>(max_size);
        caps.MaxSimultaneousTextures = caps.MaxTextureBlendStages = 2;
        caps.MaxPrimitiveCount = 0xFFFFF;
        loss_state() = LossState{};
        auto made =
            ComPtr<GLDevice>::adopt(new GLDevice(*params, caps, window, std::move(context), gl));
        if (!made->start())
            return D3DERR_OUTOFVIDEOMEMORY;
        *device = made.detach();
        return D3D_OK;
    }

private:
    // Once a process: which driver draws, and for Mesa's software one with how many threads.
    static void log_renderer() {
        static bool logged = false;
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (logged || !renderer)
            return;
        logged = true;
        std::string line = std::string("OpenGL renderer: ") + renderer;
        if (std::strstr(renderer, "llvmpipe"))
            line += ", rendering threads: " + tarvo::os::software_gl_threads_note();
        TARVO_OS_REPORT(tarvo::os::diagnostic_info, line);
    }

    std::atomic<DWORD> m_refs{1};
};

} // namespace

bool client_size(HWND window, int* width, int* height) {
    if (!window)
        return false;
    SDL_GetWindowSize(reinterpret_cast<SDL_Window*>(window), width, height);
    return *width > 0 && *height > 0;
}

IDirect3D8* create_gl_direct3d() {
    return new GLDirect3D();
}

} // namespace tarvo::d3d8
