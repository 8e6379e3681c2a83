#pragma once
// The framework's image: size, cels, file path, and the drawing operations that the graphics
// object calls on its destination. The base draws nothing; MemoryImage draws in software and
// the display's images override the operations to draw through the device.
//
// An image may be a sub-image: it shows a rectangle of a parent image and has no pixels of its
// own. Drawing operations draw from the parent with the rectangle moved by the offset; pixel
// reads and locks walk up to the image that holds the pixels.
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Point.h"
#include "platform/sexy/graphics/Rect.h"
#include "platform/sexy/graphics/TriangleVertex.h"

#include <cstdint>
#include <string>

struct IDirect3DTexture8;

namespace Sexy {

class Graphics;
class MemoryImage;
class SexyMatrix3;

class Image {
public:
    // Direct access to a rectangle of 32-bit ARGB pixels, whatever holds them. Mode 1 reads;
    // modes 0, 2 and 3 write.
    class Lock {
    public:
        Lock(Image* image, const Rect& rect, int mode);
        virtual ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

        Image* m_image = nullptr;
        // In the coordinates of the image that finally holds the pixels.
        int m_x = 0;
        int m_y = 0;
        int m_width = 0;
        int m_height = 0;
        int m_mode = 0;
        std::uint32_t* m_pixels = nullptr; // the rectangle's first pixel; null: nothing locked
        int m_pitch = 0;                   // bytes from one row to the next

    private:
        Image* m_holder = nullptr; // the top of the parent chain, which unlocks
    };

    // Reference counting of a parent held by sub-images (the image-link registry sets these).
    struct ParentHooks {
        void (*acquire)(Image* parent) = nullptr;
        void (*release)(Image* parent) = nullptr;
    };
    static void SetParentHooks(const ParentHooks& hooks);

    Image();
    // A copy of a sub-image shows the same rectangle of the same parent and holds its own
    // reference on it.
    Image(const Image& other);
    Image& operator=(const Image&) = delete;
    virtual ~Image();

    // Makes this image show (x, y, width, height) of parent; takes a reference on the parent.
    void SetSubImage(Image* parent, int x, int y, int width, int height);
    Image* GetParent() const { return m_parent; }
    int GetOffsetX() const { return m_offset_x; }
    int GetOffsetY() const { return m_offset_y; }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    Rect GetRect() const { return Rect(0, 0, m_width, m_height); }
    int GetCelWidth() const { return m_num_cols > 0 ? m_width / m_num_cols : m_width; }
    int GetCelHeight() const { return m_num_rows > 0 ? m_height / m_num_rows : m_height; }
    Rect GetCelRect(int cel) const;
    Rect GetCelRect(int col, int row) const;

    // The colour at (x, y); a sub-image reads its parent at its offset.
    Color get_pixel(int x, int y);

    // Polygon fill: true when drawn.
    virtual bool PolyFill3D(const Point vertices[], int numVertices, const Rect* clip,
                            const Color& color, int drawMode, int tx, int ty, bool convex);

    virtual void do_lock(Lock& lock, const Rect& rect, int mode);
    virtual void do_unlock(Lock& lock);
    // The default reads a 2 x 2 lock at (x, y) and answers its first pixel (black and
    // transparent when nothing could be locked).
    virtual Color do_get_pixel(int x, int y);

    virtual void FillRect(const Rect& rect, const Color& color, int drawMode);
    // The outline of rect, its right and bottom lines included (width + 1 by height + 1).
    virtual void DrawRect(const Rect& rect, const Color& color, int drawMode);
    virtual void ClearRect(const Rect& rect);
    virtual void DrawLine(double startX, double startY, double endX, double endY,
                          const Color& color, int drawMode);
    virtual void DrawLineAA(double startX, double startY, double endX, double endY,
                            const Color& color, int drawMode);
    virtual void Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color,
                     int drawMode);
    virtual void BltF(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                      const Color& color, int drawMode);
    // rot in radians; the centre is relative to the source rectangle's corner.
    virtual void BltRotated(Image* image, float x, float y, const Rect& srcRect,
                            const Rect& clipRect, const Color& color, int drawMode, double rot,
                            float rotCenterX, float rotCenterY);
    virtual void StretchBlt(Image* image, const Rect& destRect, const Rect& srcRect,
                            const Rect& clipRect, const Color& color, int drawMode,
                            bool fastStretch);
    // The source rectangle, centred on the origin, through the matrix, then moved by (x, y).
    virtual void BltMatrix(Image* image, float x, float y, const SexyMatrix3& matrix,
                           const Rect& clipRect, const Color& color, int drawMode,
                           const Rect& srcRect, bool blend);
    // Screen-space triangles, three vertices each, moved by (tx, ty).
    virtual void BltTrianglesTex(Image* texture, const TriangleVertex* vertices, int numTriangles,
                                 const Rect& clipRect, const Color& color, int drawMode, float tx,
                                 float ty, bool blend);
    // Model-space triangles, moved by (tx, ty) in the model, through the drawing state's world,
    // view, projection and texture matrices.
    virtual void BltTrianglesTexUT(Image* texture, const TriangleVertex* vertices, int numTriangles,
                                   const Rect& clipRect, const Color& color, int drawMode, float tx,
                                   float ty, bool blend);
    virtual void BltMirror(Image* image, int x, int y, const Rect& srcRect, const Color& color,
                           int drawMode);
    virtual void StretchBltMirror(Image* image, const Rect& destRect, const Rect& srcRect,
                                  const Rect& clipRect, const Color& color, int drawMode,
                                  bool fastStretch);

    // Render-target operations; plain images have none.
    virtual void Create(int width, int height);
    virtual void begin_draw();
    virtual void end_draw();
    virtual IDirect3DTexture8* texture();
    // The image as a memory image, or null: what a software blit asks of every source, without
    // a cast.
    virtual MemoryImage* as_memory_image() { return nullptr; }

    // Sub-image state.
    Image* m_parent = nullptr; // not owned
    int m_offset_x = 0;
    int m_offset_y = 0;
    int m_rect_width = 0;
    int m_rect_height = 0;

    bool m_drawn = false;
    std::string m_file_path;
    int m_width = 0;
    int m_height = 0;
    int m_num_rows = 1;
    int m_num_cols = 1;

    // The graphics object that last started a drawing operation on this image; valid only
    // inside that operation (the triangle drawing reads its culling and second texture).
    Graphics* m_drawing_state = nullptr;
};

} // namespace Sexy
