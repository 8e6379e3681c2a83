#include "render/D3DImage.h"

#include "platform/sexy/graphics/Graphics.h"
#include "render/D3DInterface.h"

#include <mutex>
#include <set>

namespace Sexy {

namespace {

// A sub-image draws from its parent, the source rectangle moved by its offset.
Image* redirect(Image* image, Rect* src) {
    if (image && image->m_parent) {
        src->m_x += image->m_offset_x;
        src->m_y += image->m_offset_y;
        return image->m_parent;
    }
    return image;
}

// Every image that exists, so that a display made again can rebind them all.
std::mutex& live_images_lock() {
    static std::mutex lock;
    return lock;
}

std::set<D3DImage*>& live_images() {
    static std::set<D3DImage*> images;
    return images;
}

} // namespace

D3DImage::D3DImage(D3DInterface* d3dInterface)
    : m_d3d_interface(d3dInterface ? d3dInterface : D3DInterface::current()) {
    std::lock_guard<std::mutex> guard(live_images_lock());
    live_images().insert(this);
}

D3DImage::D3DImage(const D3DImage& other)
    : MemoryImage(other), m_d3d_interface(other.m_d3d_interface) {
    std::lock_guard<std::mutex> guard(live_images_lock());
    live_images().insert(this);
}

D3DImage::~D3DImage() {
    std::lock_guard<std::mutex> guard(live_images_lock());
    live_images().erase(this);
}

void D3DImage::reinit() {
    m_d3d_interface = D3DInterface::current();
}

void D3DImage::reinit_all() {
    std::lock_guard<std::mutex> guard(live_images_lock());
    for (D3DImage* image : live_images())
        image->reinit();
}

D3DInterface* D3DImage::ready() const {
    // An interface that has gone (the display was made again) is never used.
    return m_d3d_interface && m_d3d_interface == D3DInterface::current() &&
                   m_d3d_interface->device()
               ? m_d3d_interface
               : nullptr;
}

D3DInterface* D3DImage::prepare(Image* image, const Rect& srcRect, bool markDrawn, Image** source,
                                Rect* src) const {
    D3DInterface* d3d = ready();
    if (!d3d || !image)
        return nullptr;
    *src = srcRect;
    *source = redirect(image, src);
    if (markDrawn)
        (*source)->m_drawn = true;
    return d3d;
}

bool D3DImage::PolyFill3D(const Point vertices[], int numVertices, const Rect* clip,
                          const Color& color, int drawMode, int tx, int ty, bool) {
    D3DInterface* d3d = ready();
    return d3d &&
           d3d->fill_poly(vertices, numVertices, clip, color, drawMode, tx, ty, m_drawing_state);
}

void D3DImage::FillRect(const Rect& rect, const Color& color, int drawMode) {
    D3DInterface* d3d = ready();
    if (!d3d)
        return;
    // An opaque normal fill of the whole image leaves exactly the colour: as a device clear it
    // costs no blended quad, and the display can swap its buffers instead of copying them.
    const Graphics* g = m_drawing_state;
    if (g && drawMode == Graphics::DRAWMODE_NORMAL && color.m_alpha == 255 && !g->m_mask_image &&
        g->m_color_op == Graphics::default_color_op &&
        g->m_src_blend == Graphics::default_src_blend &&
        g->m_dest_blend == Graphics::default_dest_blend && rect == GetRect()) {
        d3d->clear_rect(rect, color, m_drawing_state);
        return;
    }
    d3d->fill_rect(rect, color, drawMode, m_drawing_state);
}

void D3DImage::DrawRect(const Rect& rect, const Color& color, int drawMode) {
    D3DInterface* d3d = ready();
    const int x = rect.m_x, y = rect.m_y, w = rect.m_width, h = rect.m_height;
    if (!d3d || w < 0 || h < 0)
        return;
    d3d->fill_rect(Rect(x, y, w + 1, 1), color, drawMode, m_drawing_state);
    if (h > 0)
        d3d->fill_rect(Rect(x, y + h, w + 1, 1), color, drawMode, m_drawing_state);
    if (h > 1) {
        d3d->fill_rect(Rect(x, y + 1, 1, h - 1), color, drawMode, m_drawing_state);
        if (w > 0)
            d3d->fill_rect(Rect(x + w, y + 1, 1, h - 1), color, drawMode, m_drawing_state);
    }
}

void D3DImage::ClearRect(const Rect& rect) {
    if (D3DInterface* d3d = ready())
        d3d->clear_rect(rect, Color(0, 0, 0, 0), m_drawing_state);
}

void D3DImage::DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                        int drawMode) {
    if (D3DInterface* d3d = ready())
        d3d->draw_line(startX, startY, endX, endY, color, drawMode, m_drawing_state);
}

void D3DImage::DrawLineAA(double startX, double startY, double endX, double endY,
                          const Color& color, int drawMode) {
    DrawLine(startX, startY, endX, endY, color, drawMode);
}

void D3DImage::Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color,
                   int drawMode) {
    Image* source;
    Rect src;
    D3DInterface* d3d = prepare(image, srcRect, false, &source, &src);
    if (!d3d)
        return;
    const Rect dest = Rect(x, y, src.m_width, src.m_height).Intersection(GetRect());
    if (dest.IsEmpty())
        return;
    source->m_drawn = true;
    src.m_x += dest.m_x - x;
    src.m_y += dest.m_y - y;
    src.m_width = dest.m_width;
    src.m_height = dest.m_height;
    d3d->blt(source, static_cast<float>(dest.m_x), static_cast<float>(dest.m_y), src, color,
             drawMode, m_drawing_state, false);
}

void D3DImage::BltF(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                    const Color& color, int drawMode) {
    Image* source;
    Rect src;
    D3DInterface* d3d = prepare(image, srcRect, true, &source, &src);
    if (!d3d)
        return;
    const FRect dest(x, y, src.m_width, src.m_height);
    const FRect clip(clipRect.m_x, clipRect.m_y, clipRect.m_width, clipRect.m_height);
    const FRect overlap = clip.Intersection(dest);
    if (overlap == dest)
        d3d->blt(source, x, y, src, color, drawMode, m_drawing_state, true);
    else if (overlap.m_width > 0 && overlap.m_height > 0)
        d3d->blt_clipped(source, x, y, src, clipRect, color, drawMode, m_drawing_state);
}

void D3DImage::BltRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                          const Color& color, int drawMode, double rot, float rotCenterX,
                          float rotCenterY) {
    Image* source;
    Rect src;
    D3DInterface* d3d = prepare(image, srcRect, true, &source, &src);
    if (!d3d)
        return;
    d3d->blt_rotated(source, x, y, src, &clipRect, color, drawMode, rot, rotCenterX, rotCenterY,
                     m_drawing_state);
}

void D3DImage::stretch(Image* image, const Rect& destRect, const Rect& srcRect,
                       const Rect& clipRect, const Color& color, int drawMode, bool fastStretch,
                       bool mirror) {
    Image* source;
    Rect src;
    if (D3DInterface* d3d = prepare(image, srcRect, true, &source, &src))
        d3d->stretch_blt(source, destRect, src, &clipRect, color, drawMode, fastStretch,
                         m_drawing_state, mirror);
}

void D3DImage::StretchBlt(Image* image, const Rect& destRect, const Rect& srcRect,
                          const Rect& clipRect, const Color& color, int drawMode,
                          bool fastStretch) {
    stretch(image, destRect, srcRect, clipRect, color, drawMode, fastStretch, false);
}

void D3DImage::StretchBltMirror(Image* image, const Rect& destRect, const Rect& srcRect,
                                const Rect& clipRect, const Color& color, int drawMode,
                                bool fastStretch) {
    stretch(image, destRect, srcRect, clipRect, color, drawMode, fastStretch, true);
}

void D3DImage::BltMirror(Image* image, int x, int y, const Rect& srcRect, const Color& color,
                         int drawMode) {
    Image* source;
    Rect src;
    D3DInterface* d3d = prepare(image, srcRect, false, &source, &src);
    if (!d3d)
        return;
    d3d->blt_mirror(source, static_cast<float>(x), static_cast<float>(y), src, color, drawMode,
                    m_drawing_state, false);
}

void D3DImage::BltMatrix(Image* image, float x, float y, const SexyMatrix3& matrix,
                         const Rect& clipRect, const Color& color, int drawMode,
                         const Rect& srcRect, bool blend) {
    Image* source;
    Rect src;
    D3DInterface* d3d = prepare(image, srcRect, true, &source, &src);
    if (!d3d)
        return;
    d3d->blt_transformed(source, &clipRect, color, drawMode, src, matrix, blend, m_drawing_state, x,
                         y, true);
}

template <typename Draw> void D3DImage::draw_mapped_triangles(Image* texture, Draw draw) {
    D3DInterface* d3d = ready();
    if (!d3d || !texture)
        return;
    TexMap map;
    Image* source = texture;
    if (Image* parent = texture->m_parent) {
        map.u_offset =
            static_cast<float>(texture->m_offset_x) / static_cast<float>(parent->m_width);
        map.v_offset =
            static_cast<float>(texture->m_offset_y) / static_cast<float>(parent->m_height);
        map.u_scale = static_cast<float>(texture->m_width) / static_cast<float>(parent->m_width);
        map.v_scale = static_cast<float>(texture->m_height) / static_cast<float>(parent->m_height);
        source = parent;
    }
    Graphics* g = m_drawing_state;
    Image* mask = g ? g->m_mask_image : nullptr;
    if (mask && mask->m_parent) {
        const Image* parent = mask->m_parent;
        map.mask_u_offset =
            static_cast<float>(mask->m_offset_x) / static_cast<float>(parent->m_width);
        map.mask_v_offset =
            static_cast<float>(mask->m_offset_y) / static_cast<float>(parent->m_height);
        map.mask_u_scale = static_cast<float>(mask->m_width) / static_cast<float>(parent->m_width);
        map.mask_v_scale =
            static_cast<float>(mask->m_height) / static_cast<float>(parent->m_height);
        g->m_mask_image = mask->m_parent;
    }
    draw(*d3d, source, map);
    // The caller's drawing state keeps its own mask for its next draw.
    if (g)
        g->m_mask_image = mask;
}

void D3DImage::BltTrianglesTex(Image* texture, const TriangleVertex* vertices, int numTriangles,
                               const Rect&, const Color& color, int drawMode, float tx, float ty,
                               bool blend) {
    draw_mapped_triangles(texture, [&](D3DInterface& d3d, Image* source, const TexMap& map) {
        d3d.draw_triangles(vertices, numTriangles, color, drawMode, source, m_drawing_state, tx, ty,
                           blend, map);
    });
}

void D3DImage::BltTrianglesTexUT(Image* texture, const TriangleVertex* vertices, int numTriangles,
                                 const Rect&, const Color& color, int drawMode, float tx, float ty,
                                 bool blend) {
    draw_mapped_triangles(texture, [&](D3DInterface& d3d, Image* source, const TexMap& map) {
        d3d.draw_triangles_3d(vertices, numTriangles, color, drawMode, source, m_drawing_state, tx,
                              ty, blend, map);
    });
}

} // namespace Sexy
