#pragma once
// A destination that draws nothing: every drawing operation folds what it was asked to do into
// a digest (the operation, its arguments, the drawing state it reads, and which pixels of which
// source image it draws from). Two frames drawn into it with the same digest put the same
// picture on the screen, so the second need not be drawn or shown again.
//
// A source image is named by its change serial, which is new with every change of its pixels.
// A frame that reads its destination back (a lock, a pixel read) cannot be told by its
// operations: the digest is then unknown.
//
// Each operation also leaves a mark: its own digest and the destination pixels it may touch.
// Between two frames of the same operations, the marks that differ bound where the picture
// changed.
#include "platform/sexy/graphics/Image.h"

#include <cstdint>
#include <vector>

namespace Sexy {

class SignatureImage : public Image {
public:
    SignatureImage(int width, int height);

    // Whether the digest describes the frame.
    bool known() const { return m_known; }
    std::uint64_t digest() const { return m_digest; }
    struct Mark {
        std::uint64_t digest = 0;
        Rect bounds; // within the image; empty: touches nothing
    };
    const std::vector<Mark>& marks() const { return m_marks; }
    // Where the frames of two mark lists differ: the bounds of every differing mark of
    // either; the whole image when the lists are not of the same operations' count.
    static Rect changed_area(const std::vector<Mark>& a, const std::vector<Mark>& b,
                             const Rect& whole);

    void do_lock(Lock& lock, const Rect& rect, int mode) override;
    Color do_get_pixel(int x, int y) override;

    bool PolyFill3D(const Point vertices[], int numVertices, const Rect* clip, const Color& color,
                    int drawMode, int tx, int ty, bool convex) override;
    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    void DrawRect(const Rect& rect, const Color& color, int drawMode) override;
    void ClearRect(const Rect& rect) override;
    void DrawLine(double startX, double startY, double endX, double endY, const Color& color,
                  int drawMode) override;
    void DrawLineAA(double startX, double startY, double endX, double endY, const Color& color,
                    int drawMode) override;
    void Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color,
             int drawMode) override;
    void BltF(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
              const Color& color, int drawMode) override;
    void BltRotated(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                    const Color& color, int drawMode, double rot, float rotCenterX,
                    float rotCenterY) override;
    void StretchBlt(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                    const Color& color, int drawMode, bool fastStretch) override;
    void BltMatrix(Image* image, float x, float y, const SexyMatrix3& matrix, const Rect& clipRect,
                   const Color& color, int drawMode, const Rect& srcRect, bool blend) override;
    void BltTrianglesTex(Image* texture, const TriangleVertex* vertices, int numTriangles,
                         const Rect& clipRect, const Color& color, int drawMode, float tx, float ty,
                         bool blend) override;
    void BltTrianglesTexUT(Image* texture, const TriangleVertex* vertices, int numTriangles,
                           const Rect& clipRect, const Color& color, int drawMode, float tx,
                           float ty, bool blend) override;
    void BltMirror(Image* image, int x, int y, const Rect& srcRect, const Color& color,
                   int drawMode) override;
    void StretchBltMirror(Image* image, const Rect& destRect, const Rect& srcRect,
                          const Rect& clipRect, const Color& color, int drawMode,
                          bool fastStretch) override;

private:
    enum class Op : std::uint8_t;
    // The operation with the drawing state every operation reads.
    void begin_op(Op op, const Color& color, int drawMode);
    // Closes the operation with the pixels it may touch (clipped to the image).
    void end_op(const Rect& bounds);
    void add(const void* data, std::size_t size);
    template <class T> void add_value(const T& value) { add(&value, sizeof value); }
    void add_rect(const Rect& rect);
    void add_image(Image* image);
    void add_matrices();
    // The operations that differ from another only in their kind.
    void line(Op op, double startX, double startY, double endX, double endY, const Color& color,
              int drawMode);
    void blit(Op op, Image* image, int x, int y, const Rect& srcRect, const Color& color,
              int drawMode);
    void stretch(Op op, Image* image, const Rect& destRect, const Rect& srcRect,
                 const Rect& clipRect, const Color& color, int drawMode, bool fastStretch);
    void triangles(Op op, Image* texture, const TriangleVertex* vertices, int numTriangles,
                   const Rect& clipRect, const Color& color, int drawMode, float tx, float ty,
                   bool blend);

    std::uint64_t m_digest;
    std::uint64_t m_op = 0;
    std::vector<Mark> m_marks;
    bool m_known = true;
};

} // namespace Sexy
