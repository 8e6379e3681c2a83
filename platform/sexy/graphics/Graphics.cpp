/*
 * Turns drawing calls in translated coordinates into calls on the destination image in the image's
 * own coordinates. Fills, outlines and unscaled blits are cut to the clip here, and lines are cut
 * as segments, so the image gets geometry already inside the clip. Stretched, subpixel, rotated,
 * matrix, polygon and triangle drawing hands the clip over with the call instead. Convenience
 * overloads fill in a source rectangle, centre or pointer and end in a shared routine for their
 * kind of drawing. The image call comes right after begin(), which records this object as the
 * image's drawing state.
 */
#include "platform/sexy/graphics/Graphics.h"

#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/Transform.h"

#include <algorithm>
#include <cmath>

namespace Sexy {

Graphics::Graphics() = default;

// The clip is worked out from the destination at this point. Assigning m_dest_image later does not
// recompute it, so ClearClipRect() or SetClipRect() has to follow such a change.
Graphics::Graphics(Image* destImage) : m_dest_image(destImage) {
    ClearClipRect();
}

// The sum is made in float and then cut toward zero, so whole-pixel drawing drops the fraction of
// the translation: x = 10 with m_trans_x = 0.75 lands on 10, and x = -3 with 0.5 lands on -2.
// Width and height pass through unchanged.
Rect Graphics::moved(int x, int y, int width, int height) const {
    return Rect(static_cast<int>(static_cast<float>(x) + m_trans_x),
                static_cast<int>(static_cast<float>(y) + m_trans_y), width, height);
}

// Records this object before the image draws, because the image may need state that is not among
// the call's arguments, such as blend factors and matrices. Callers must test the result for null.
Image* Graphics::begin() {
    if (m_dest_image)
        m_dest_image->m_drawing_state = this;
    return m_dest_image;
}

// Moves later drawing only. The current clip is held in destination coordinates and stays where it
// is.
void Graphics::Translate(int x, int y) {
    m_trans_x += static_cast<float>(x);
    m_trans_y += static_cast<float>(y);
}

void Graphics::TranslateF(float x, float y) {
    m_trans_x += x;
    m_trans_y += y;
}

// The widest clip allowed at the moment. Without a destination it starts from a default Rect.
Rect Graphics::clip_bounds() const {
    const Rect bounds = m_dest_image ? m_dest_image->GetRect() : Rect();
    return m_limited ? bounds.Intersection(m_limit) : bounds;
}

// Starts again from the full bounds, not from the current clip, so it can widen a clip that
// ClipRect narrowed, but not past the limit.
void Graphics::SetClipRect(int x, int y, int width, int height) {
    m_clip_rect = clip_bounds().Intersection(moved(x, y, width, height));
}

void Graphics::SetClipRect(const Rect& rect) {
    SetClipRect(rect.m_x, rect.m_y, rect.m_width, rect.m_height);
}

void Graphics::ClearClipRect() {
    m_clip_rect = clip_bounds();
}

// Limits accumulate: after x 0-100, a second limit of x 50-150 leaves 50-100. The rectangle is not
// translated, and the current clip is cut at once so that it does not reach outside the new limit
// until the next SetClipRect.
void Graphics::LimitTo(const Rect& rect) {
    m_limit = m_limited ? m_limit.Intersection(rect) : rect;
    m_limited = true;
    m_clip_rect = m_clip_rect.Intersection(m_limit);
}

void Graphics::ClipRect(int x, int y, int width, int height) {
    m_clip_rect = m_clip_rect.Intersection(moved(x, y, width, height));
}

void Graphics::ClipRect(const Rect& rect) {
    ClipRect(rect.m_x, rect.m_y, rect.m_width, rect.m_height);
}

void Graphics::FillRect(int x, int y, int width, int height) {
    const Rect r = m_clip_rect.Intersection(moved(x, y, width, height));
    if (r.IsEmpty())
        return;
    if (Image* dest = begin())
        dest->FillRect(r, m_color, m_draw_mode);
}

void Graphics::FillRect(const Rect& rect) {
    FillRect(rect.m_x, rect.m_y, rect.m_width, rect.m_height);
}

// Width and height are distances between opposite sides, so 0 is valid: a 0 x 0 call still marks
// one pixel. Negative sizes draw nothing.
void Graphics::DrawRect(int x, int y, int width, int height) {
    if (width < 0 || height < 0)
        return;
    const Rect r = moved(x, y, width, height);
    const Rect outline(r.m_x, r.m_y, width + 1, height + 1);
    // The outline lies wholly within the clip when cutting it changes nothing; then the image can
    // draw it in one call.
    if (m_clip_rect.Intersection(outline) == outline) {
        if (Image* dest = begin())
            dest->DrawRect(r, m_color, m_draw_mode);
        return;
    }
    // Partly clipped: the four sides as clipped fills, each pixel once.
    FillRect(x, y, width + 1, 1);
    // With height 0 the bottom side is the top side, and filling it again would apply a
    // translucent or additive colour twice.
    if (height > 0)
        FillRect(x, y + height, width + 1, 1);
    // The vertical sides leave out both corner rows. For width 4 and height 3 the fills are 5 + 5
    // + 2 + 2 = 14 pixels, the border of a 5 x 4 block. At height 1 no rows remain between top and
    // bottom.
    if (height > 1) {
        FillRect(x, y + 1, 1, height - 1);
        if (width > 0)
            FillRect(x + width, y + 1, 1, height - 1);
    }
}

void Graphics::DrawRect(const Rect& rect) {
    DrawRect(rect.m_x, rect.m_y, rect.m_width, rect.m_height);
}

void Graphics::ClearRect(int x, int y, int width, int height) {
    const Rect r = m_clip_rect.Intersection(moved(x, y, width, height));
    if (r.IsEmpty())
        return;
    if (Image* dest = begin())
        dest->ClearRect(r);
}

void Graphics::ClearRect(const Rect& rect) {
    ClearRect(rect.m_x, rect.m_y, rect.m_width, rect.m_height);
}

namespace {

// Cuts the segment to the box of pixel centres lo..hi (Liang-Barsky); false when nothing is
// left.
bool clip_segment(double& x0, double& y0, double& x1, double& y1, double lox, double loy,
                  double hix, double hiy) {
    // The kept part runs from t0 to t1 along the segment, 0 being its start and 1 its end.
    // Example: x from -5 to 15 at constant y = 3, box x from -0.5 to 9.5. The left edge gives t0 =
    // -4.5 / -20 = 0.225, the right edge t1 = 14.5 / 20 = 0.725, and the ends become -0.5 and 9.5.
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    // One entry per edge, in the order left, right, top, bottom. A negative p means the segment
    // enters across that edge, a positive one that it leaves; a negative q means the start lies
    // outside it.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - lox, hix - x0, y0 - loy, hiy - y0};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: the segment is either wholly outside it or not limited by it, and
        // dividing by p would be a division by zero.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // The parameters refer to the uncut start, so it is saved before x0 and y0 are overwritten;
    // the new end is computed from it too.
    const double sx = x0, sy = y0;
    x0 = sx + t0 * dx;
    y0 = sy + t0 * dy;
    x1 = sx + t1 * dx;
    y1 = sy + t1 * dy;
    return true;
}

} // namespace

void Graphics::DrawLine(int startX, int startY, int endX, int endY) {
    // The translation keeps its fraction here, unlike in moved(), so a line can start between
    // pixel centres.
    double x0 = startX + static_cast<double>(m_trans_x),
           y0 = startY + static_cast<double>(m_trans_y);
    double x1 = endX + static_cast<double>(m_trans_x), y1 = endY + static_cast<double>(m_trans_y);
    const Rect& c = m_clip_rect;
    if (c.IsEmpty())
        return;
    // Pixel centres are whole numbers, so a pixel reaches half a unit to either side. A clip of x
    // = 0 and width 10 spans -0.5 to 9.5; the tiny 1e-9 keeps the far end just short of the
    // boundary with column 10.
    const double lox = c.m_x - 0.5, loy = c.m_y - 0.5;
    const double hix = c.m_x + c.m_width - 0.5 - 1e-9, hiy = c.m_y + c.m_height - 0.5 - 1e-9;
    // A line already inside keeps its exact ends and skips the cutting arithmetic.
    const bool inside = std::min(x0, x1) >= lox && std::max(x0, x1) <= hix &&
                        std::min(y0, y1) >= loy && std::max(y0, y1) <= hiy;
    if (!inside && !clip_segment(x0, y0, x1, y1, lox, loy, hix, hiy))
        return;
    if (Image* dest = begin())
        dest->DrawLine(x0, y0, x1, y1, m_color, m_draw_mode);
}

void Graphics::DrawLineAA(int startX, int startY, int endX, int endY) {
    DrawLine(startX, startY, endX, endY);
}

// Vertices go on untranslated, with the translation beside them cut to whole pixels. Fewer than
// three vertices enclose no area.
void Graphics::PolyFill(const Point* vertices, int numVertices, bool convex) {
    if (!vertices || numVertices < 3)
        return;
    if (Image* dest = begin())
        dest->PolyFill3D(vertices, numVertices, &m_clip_rect, m_color, m_draw_mode,
                         static_cast<int>(m_trans_x), static_cast<int>(m_trans_y), convex);
}

void Graphics::PolyFillAA(const Point* vertices, int numVertices, bool convex) {
    PolyFill(vertices, numVertices, convex);
}

void Graphics::DrawString(const std::wstring& text, int x, int y) {
    if (m_font)
        m_font->DrawString(this, x, y, text, m_color, m_clip_rect);
}

void Graphics::blit_clipped(Image* image, int x, int y, const Rect& srcRect, bool mirror) {
    if (!image)
        return;
    // The unclipped target, the same size as the source because nothing is scaled. The distance
    // from its corner to the clipped corner tells how much of the source to skip.
    const Rect at = moved(x, y, srcRect.m_width, srcRect.m_height);
    const int dx = at.m_x, dy = at.m_y;
    const Rect d = m_clip_rect.Intersection(at);
    if (d.IsEmpty())
        return;
    // What the clip cuts from the left of a mirrored image comes off the source's right.
    const int sx = mirror ? srcRect.m_x + (dx + srcRect.m_width) - (d.m_x + d.m_width)
                          : srcRect.m_x + d.m_x - dx;
    // For a 10-wide source at x = 0 drawn at 0 with a clip starting at 3, the target is 3-9.
    // Unmirrored, sx is 3; mirrored, sx is 0 + 10 - 10 = 0, so columns 0-6 are read and the right
    // three are dropped.
    const Rect s(sx, srcRect.m_y + d.m_y - dy, d.m_width, d.m_height);
    Image* dest = begin();
    if (!dest)
        return;
    if (mirror)
        dest->BltMirror(image, d.m_x, d.m_y, s, image_color(), m_draw_mode);
    else
        dest->Blt(image, d.m_x, d.m_y, s, image_color(), m_draw_mode);
}

void Graphics::DrawImage(Image* image, int x, int y) {
    if (image)
        blit_clipped(image, x, y, image->GetRect(), false);
}

void Graphics::DrawImage(Image* image, int x, int y, const Rect& srcRect) {
    blit_clipped(image, x, y, srcRect, false);
}

// The target is not cut here: trimming a scaled rectangle could need a fractional source edge, so
// the image gets the whole mapping and the clip.
void Graphics::DrawImage(Image* image, const Rect& destRect, const Rect& srcRect) {
    if (!image)
        return;
    const Rect d = moved(destRect.m_x, destRect.m_y, destRect.m_width, destRect.m_height);
    if (Image* dest = begin())
        dest->StretchBlt(image, d, srcRect, m_clip_rect, image_color(), m_draw_mode,
                         m_fast_stretch);
}

void Graphics::DrawImage(Image* image, int x, int y, int stretchedWidth, int stretchedHeight) {
    if (image)
        DrawImage(image, Rect(x, y, stretchedWidth, stretchedHeight), image->GetRect());
}

void Graphics::DrawImageF(Image* image, float x, float y) {
    if (image)
        DrawImageF(image, x, y, image->GetRect());
}

void Graphics::DrawImageF(Image* image, float x, float y, const Rect& srcRect) {
    if (!image)
        return;
    if (Image* dest = begin())
        dest->BltF(image, x + m_trans_x, y + m_trans_y, srcRect, m_clip_rect, image_color(),
                   m_draw_mode);
}

void Graphics::DrawImageMirror(Image* image, int x, int y, bool mirror) {
    if (image)
        blit_clipped(image, x, y, image->GetRect(), mirror);
}

void Graphics::DrawImageMirror(Image* image, int x, int y, const Rect& srcRect, bool mirror) {
    blit_clipped(image, x, y, srcRect, mirror);
}

void Graphics::DrawImageMirror(Image* image, const Rect& destRect, const Rect& srcRect,
                               bool mirror) {
    if (!mirror) {
        DrawImage(image, destRect, srcRect);
        return;
    }
    if (!image)
        return;
    const Rect d = moved(destRect.m_x, destRect.m_y, destRect.m_width, destRect.m_height);
    if (Image* dest = begin())
        dest->StretchBltMirror(image, d, srcRect, m_clip_rect, image_color(), m_draw_mode,
                               m_fast_stretch);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double rot, const Rect* srcRect) {
    DrawImageRotatedF(image, static_cast<float>(x), static_cast<float>(y), rot, srcRect);
}

void Graphics::DrawImageRotated(Image* image, int x, int y, double rot, int rotCenterX,
                                int rotCenterY, const Rect* srcRect) {
    DrawImageRotatedF(image, static_cast<float>(x), static_cast<float>(y), rot,
                      static_cast<float>(rotCenterX), static_cast<float>(rotCenterY), srcRect);
}

void Graphics::DrawImageRotatedF(Image* image, float x, float y, double rot, const Rect* srcRect) {
    if (!image)
        return;
    const Rect src = srcRect ? *srcRect : image->GetRect();
    // Dividing by 2.0f keeps the half pixel: a source 5 wide turns about 2.5. The centre is
    // relative to the source rectangle's corner, not the image's.
    DrawImageRotatedF(image, x, y, rot, src.m_width / 2.0f, src.m_height / 2.0f, &src);
}

void Graphics::DrawImageRotatedF(Image* image, float x, float y, double rot, float rotCenterX,
                                 float rotCenterY, const Rect* srcRect) {
    if (!image)
        return;
    const Rect src = srcRect ? *srcRect : image->GetRect();
    if (Image* dest = begin())
        dest->BltRotated(image, x + m_trans_x, y + m_trans_y, src, m_clip_rect, image_color(),
                         m_draw_mode, rot, rotCenterX, rotCenterY);
}

void Graphics::DrawImageMatrix(Image* image, const SexyMatrix3& matrix, float x, float y) {
    if (image)
        DrawImageMatrix(image, matrix, image->GetRect(), x, y);
}

void Graphics::DrawImageMatrix(Image* image, const SexyMatrix3& matrix, const Rect& srcRect,
                               float x, float y) {
    if (!image)
        return;
    if (Image* dest = begin())
        dest->BltMatrix(image, x + m_trans_x, y + m_trans_y, matrix, m_clip_rect, image_color(),
                        m_draw_mode, srcRect, m_linear_blend);
}

void Graphics::DrawImageTransform(Image* image, const Transform& transform, float x, float y) {
    DrawImageMatrix(image, transform.GetMatrix(), x, y);
}

void Graphics::DrawImageTransformF(Image* image, const Transform& transform, const Rect& srcRect,
                                   float x, float y) {
    DrawImageMatrix(image, transform.GetMatrix(), srcRect, x, y);
}

// The cel number is turned into a source rectangle by Image::GetCelRect, counting along a row
// first.
void Graphics::DrawImageCel(Image* image, int x, int y, int cel) {
    if (image)
        DrawImage(image, x, y, image->GetCelRect(cel));
}

void Graphics::DrawImageCel(Image* image, int x, int y, int celCol, int celRow) {
    if (image)
        DrawImage(image, x, y, image->GetCelRect(celCol, celRow));
}

void Graphics::DrawTriangleTex(Image* texture, const TriangleVertex& v1, const TriangleVertex& v2,
                               const TriangleVertex& v3) {
    const TriangleVertex vertices[3] = {v1, v2, v3};
    DrawTrianglesTex(texture, vertices, 1);
}

void Graphics::DrawTrianglesTex(Image* texture, const TriangleVertex* vertices, int numTriangles) {
    if (!texture || !vertices || numTriangles <= 0)
        return;
    if (Image* dest = begin())
        dest->BltTrianglesTex(texture, vertices, numTriangles, m_clip_rect, image_color(),
                              m_draw_mode, m_trans_x, m_trans_y, m_linear_blend);
}

// Rows of three vertices lie one after another in memory, so the first row's address serves as a
// flat list of 3 * numTriangles vertices. A null array is passed on as null, which the flat
// overload rejects.
void Graphics::DrawTrianglesTex(Image* texture, const TriangleVertex (*vertices)[3],
                                int numTriangles) {
    DrawTrianglesTex(texture, vertices ? vertices[0] : nullptr, numTriangles);
}

void Graphics::DrawTrianglesTexUT(Image* texture, const TriangleVertex* vertices,
                                  int numTriangles) {
    if (!texture || !vertices || numTriangles <= 0)
        return;
    if (Image* dest = begin())
        dest->BltTrianglesTexUT(texture, vertices, numTriangles, m_clip_rect, image_color(),
                                m_draw_mode, m_trans_x, m_trans_y, m_linear_blend);
}

} // namespace Sexy
