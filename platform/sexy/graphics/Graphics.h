#pragma once
// The framework's drawing state over a destination image: translation, clip rectangle,
// colour, colourising, draw mode, filtering and font, plus the state that only the 3D display
// reads (texture stage operation, blend factors, culling, second texture, matrices).
//
// Every operation translates and clips, marks itself as the destination's drawing state, and
// calls the destination image's drawing operation: a memory image draws in software, the
// display's images through the device. Copies are cheap and independent, so helpers draw
// through a copy to leave the caller's state untouched.
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Point.h"
#include "platform/sexy/graphics/Rect.h"
#include "platform/sexy/graphics/SexyMatrix.h"
#include "platform/sexy/graphics/TriangleVertex.h"

#include <string>

namespace Sexy {

class Font;
class Image;
class Transform;

class Graphics {
public:
    enum {
        DRAWMODE_NORMAL = 0,
        DRAWMODE_ADDITIVE = 1,
        DRAWMODE_MULTIPLY = 2,
    };

    // The display's defaults (Direct3D 8 values).
    static constexpr int default_color_op = 4;   // D3DTOP_MODULATE
    static constexpr int default_src_blend = 5;  // D3DBLEND_SRCALPHA
    static constexpr int default_dest_blend = 6; // D3DBLEND_INVSRCALPHA

    Graphics();
    explicit Graphics(Image* destImage);
    Graphics(const Graphics&) = default;
    Graphics& operator=(const Graphics&) = default;

    Image* GetDestImage() const { return m_dest_image; }

    void SetFont(Font* font) { m_font = font; }
    Font* GetFont() const { return m_font; }
    void SetColor(const Color& color) { m_color = color; }
    const Color& GetColor() const { return m_color; }
    void SetDrawMode(int drawMode) { m_draw_mode = drawMode; }
    int GetDrawMode() const { return m_draw_mode; }
    // Images are drawn multiplied by the colour when on, as they are when off.
    void SetColorizeImages(bool colorize) { m_colorize_images = colorize; }
    bool GetColorizeImages() const { return m_colorize_images; }
    void SetFastStretch(bool fastStretch) { m_fast_stretch = fastStretch; }
    bool GetFastStretch() const { return m_fast_stretch; }
    void SetLinearBlend(bool linear) { m_linear_blend = linear; }
    bool GetLinearBlend() const { return m_linear_blend; }

    void Translate(int x, int y);
    float GetTransX() const { return m_trans_x; }
    float GetTransY() const { return m_trans_y; }
    void TranslateF(float x, float y);

    // The clip rectangle, given in translated coordinates, kept in the destination's; never
    // outside the limit.
    void SetClipRect(int x, int y, int width, int height);
    void SetClipRect(const Rect& rect);
    void ClearClipRect();                               // the whole destination (limit)
    void ClipRect(int x, int y, int width, int height); // narrows the clip
    void ClipRect(const Rect& rect);
    // What may be drawn at all, in destination coordinates, for this object and its copies:
    // no clip reaches beyond it (a frame drawn again only where it changed).
    void LimitTo(const Rect& rect);

    void FillRect(int x, int y, int width, int height);
    void FillRect(const Rect& rect);
    // Outline including the right and bottom lines: (width + 1) x (height + 1) pixels.
    void DrawRect(int x, int y, int width, int height);
    void DrawRect(const Rect& rect);
    void ClearRect(int x, int y, int width, int height);
    void ClearRect(const Rect& rect);
    void DrawLine(int startX, int startY, int endX, int endY);
    void DrawLineAA(int startX, int startY, int endX, int endY);
    void PolyFill(const Point* vertices, int numVertices, bool convex = false);
    void PolyFillAA(const Point* vertices, int numVertices, bool convex = false);

    // Through the font; nothing without one.
    void DrawString(const std::wstring& text, int x, int y);

    void DrawImage(Image* image, int x, int y);
    void DrawImage(Image* image, int x, int y, const Rect& srcRect);
    void DrawImage(Image* image, const Rect& destRect, const Rect& srcRect); // stretched
    void DrawImage(Image* image, int x, int y, int stretchedWidth, int stretchedHeight);
    void DrawImageF(Image* image, float x, float y);
    void DrawImageF(Image* image, float x, float y, const Rect& srcRect);
    void DrawImageMirror(Image* image, int x, int y, bool mirror = true);
    void DrawImageMirror(Image* image, int x, int y, const Rect& srcRect, bool mirror = true);
    void DrawImageMirror(Image* image, const Rect& destRect, const Rect& srcRect,
                         bool mirror = true);
    // Turned by rot radians about the image's (or the source rectangle's) centre, or about a
    // centre given relative to its corner.
    void DrawImageRotated(Image* image, int x, int y, double rot, const Rect* srcRect = nullptr);
    void DrawImageRotated(Image* image, int x, int y, double rot, int rotCenterX, int rotCenterY,
                          const Rect* srcRect = nullptr);
    void DrawImageRotatedF(Image* image, float x, float y, double rot,
                           const Rect* srcRect = nullptr);
    void DrawImageRotatedF(Image* image, float x, float y, double rot, float rotCenterX,
                           float rotCenterY, const Rect* srcRect = nullptr);
    // The image centred on (x, y) through the matrix.
    void DrawImageMatrix(Image* image, const SexyMatrix3& matrix, float x = 0, float y = 0);
    void DrawImageMatrix(Image* image, const SexyMatrix3& matrix, const Rect& srcRect, float x = 0,
                         float y = 0);
    void DrawImageTransform(Image* image, const Transform& transform, float x = 0, float y = 0);
    void DrawImageTransformF(Image* image, const Transform& transform, const Rect& srcRect,
                             float x = 0, float y = 0);
    void DrawImageCel(Image* image, int x, int y, int cel);
    void DrawImageCel(Image* image, int x, int y, int celCol, int celRow);

    // Screen-space textured triangles, three vertices each, with per-vertex colours (0: the
    // colour of the call: the graphics colour when colourising, else white).
    void DrawTriangleTex(Image* texture, const TriangleVertex& v1, const TriangleVertex& v2,
                         const TriangleVertex& v3);
    void DrawTrianglesTex(Image* texture, const TriangleVertex* vertices, int numTriangles);
    void DrawTrianglesTex(Image* texture, const TriangleVertex (*vertices)[3], int numTriangles);
    // Model-space triangles through the world, view, projection and texture matrices, onto the
    // display's viewport: the 3D display draws them on the device, memory images in software.
    void DrawTrianglesTexUT(Image* texture, const TriangleVertex* vertices, int numTriangles);

    // The display's extra state.
    void set_second_texture(Image* image) { m_mask_image = image; }
    Image* second_texture() const { return m_mask_image; }
    void set_two_sided(bool twoSided) { m_no_cull = twoSided; }
    bool two_sided() const { return m_no_cull; }
    void set_view_matrix(const SexyMatrix4& m) { m_view_matrix = m; }
    void set_projection_matrix(const SexyMatrix4& m) { m_projection_matrix = m; }
    void set_world_matrix(const SexyMatrix4& m) { m_world_matrix = m; }
    void set_texture_matrix1(const SexyMatrix4& m) { m_texture_matrix1 = m; }
    void set_texture_matrix2(const SexyMatrix4& m) { m_texture_matrix2 = m; }

    Image* m_dest_image = nullptr;
    float m_trans_x = 0;
    float m_trans_y = 0;
    Rect m_clip_rect; // in destination coordinates
    bool m_limited = false;
    Rect m_limit; // with m_limited, in destination coordinates
    Color m_color = Color::White;
    Font* m_font = nullptr;
    int m_draw_mode = DRAWMODE_NORMAL;
    bool m_colorize_images = false;
    bool m_fast_stretch = false;
    bool m_linear_blend = false;

    int m_color_op = default_color_op;
    int m_src_blend = default_src_blend;
    int m_dest_blend = default_dest_blend;
    bool m_no_cull = true;         // both sides of triangles are drawn
    Image* m_mask_image = nullptr; // second texture stage: its alpha multiplies what is drawn
    SexyMatrix4 m_view_matrix;
    SexyMatrix4 m_projection_matrix;
    SexyMatrix4 m_world_matrix;
    SexyMatrix4 m_texture_matrix1;
    SexyMatrix4 m_texture_matrix2;

private:
    Color image_color() const { return m_colorize_images ? m_color : Color::White; }
    Rect moved(int x, int y, int width, int height) const; // by the translation
    Image* begin(); // the destination, marked as drawn by this state; null: nothing to draw on
    Rect clip_bounds() const; // the destination's rectangle within the limit
    void blit_clipped(Image* image, int x, int y, const Rect& srcRect, bool mirror);
};

} // namespace Sexy
