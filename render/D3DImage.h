#pragma once
// A memory image whose drawing operations go straight to the Direct3D display interface, into
// whatever render target is current. Sub-image sources draw from their parents.
#include "platform/sexy/graphics/MemoryImage.h"

namespace Sexy {

class D3DInterface;

class D3DImage : public MemoryImage {
public:
    // Without an interface: the application's display's.
    explicit D3DImage(D3DInterface* d3dInterface = nullptr);
    D3DImage(const D3DImage& other);
    ~D3DImage() override;

    // After the display was made again: take the application's interface again.
    void reinit();
    // reinit for every image that exists.
    static void reinit_all();
    D3DInterface* d3d_interface() const { return m_d3d_interface; }

    bool PolyFill3D(const Point vertices[], int numVertices, const Rect* clip, const Color& color,
                    int drawMode, int tx, int ty, bool convex) override;
    void FillRect(const Rect& rect, const Color& color, int drawMode) override;
    // The outline as four fills, each pixel once; nothing goes to the memory bits.
    void DrawRect(const Rect& rect, const Color& color, int drawMode) override;
    // Through the device's clear; nothing goes to the memory bits.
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

protected:
    // Calls draw(interface, source, map) with a sub-image texture (and a sub-image mask of the
    // drawing state) mapped into its parent; nothing without a device.
    template <typename Draw> void draw_mapped_triangles(Image* texture, Draw draw);
    void stretch(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                 const Color& color, int drawMode, bool fastStretch, bool mirror);
    // The interface when it has a device, else null.
    D3DInterface* ready() const;
    // ready(), with the source redirected to its parent for a sub-image; null: draw nothing.
    D3DInterface* prepare(Image* image, const Rect& srcRect, bool markDrawn, Image** source,
                          Rect* src) const;

    D3DInterface* m_d3d_interface;
};

} // namespace Sexy
