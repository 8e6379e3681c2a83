#pragma once
// An image whose pixels live in memory: 32-bit ARGB words (alpha in bits 24-31), row by row,
// index x + y * width. Everything drawn onto it is drawn in software, deterministically.
//
// Writers that change the pixels directly call BitsChanged, which raises the change count that
// the display compares to decide when to refill its textures. The transparency flags are
// worked out from the pixels by CommitBits when they are asked for.
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/TextureData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Sexy {

class MemoryImage : public Image {
public:
    // Ties to the display: getting pixels back from textures after PurgeBits, forgetting an
    // image's textures when it dies, and the viewport of model-space triangles: a memory image
    // maps them onto the display's viewport from its own corner, so that it shows what the
    // screen would (a smaller image the screen's top-left part); without one, onto the image
    // itself. The display sets them once at start-up.
    struct DisplayHooks {
        bool (*recover_bits)(MemoryImage& image) = nullptr;
        void (*destroyed)(MemoryImage& image) = nullptr;
        bool (*viewport)(Rect& viewport) = nullptr;
    };
    static void SetDisplayHooks(const DisplayHooks& hooks);

    // Texture flags the resource loader sets (read by the display).
    enum D3DFlags {
        D3DFLAG_MINIMIZE_NUM_SUBDIVISIONS = 1,
        D3DFLAG_USE_64_BY_64_SUBDIVISIONS = 2,
        D3DFLAG_USE_A4R4G4B4 = 4,
        D3DFLAG_USE_A8R8G8B8 = 8,
    };

    MemoryImage();
    // Copies size, pixels and flags; textures are not shared.
    MemoryImage(const MemoryImage& other);
    ~MemoryImage() override;
    MemoryImage* as_memory_image() override { return this; }

    // A new size with every pixel 0 (transparent black).
    void Create(int width, int height) override;
    // Every pixel 0.
    void Clear();
    // The pixels (made, expanded from the palette or recovered from textures when needed);
    // null for an empty image. Images whose pixels live elsewhere (render targets) read them
    // into the memory bits first.
    virtual std::uint32_t* GetBits();
    // Copies width x height pixels in; commit: work out the transparency flags now.
    void SetBits(const std::uint32_t* bits, int width, int height, bool commit = true);
    // The pixels changed behind the image's back.
    void BitsChanged();
    // Works out the transparency flags from the pixels in memory.
    void CommitBits();
    // Drops the pixels; GetBits gets them back from the display, else starts from zero.
    void PurgeBits();

    // States the transparency flags instead of working them out.
    void SetImageMode(bool hasTrans, bool hasAlpha);
    bool HasTrans(); // some pixel is fully transparent
    bool HasAlpha(); // some pixel is partly transparent
    int GetBitsChangedCount() const { return m_bits_changed_count; }
    // Unique over every memory image of the process and raised with each change: one image's
    // pixels told apart from another's that took its address.
    std::uint64_t GetChangeSerial() const { return m_change_serial; }

    // The image as a source of software drawing, worked out once per change of the pixels:
    // whether every pixel is opaque and, when asked for and not opaque, the pixels with their
    // colours multiplied by their alpha (null when not made). Reads the pixels held in memory,
    // which the caller has just fetched with GetBits.
    struct SourceForm {
        bool opaque = false;
        const std::uint32_t* premultiplied = nullptr;
    };
    SourceForm source_form(bool premultiplied);

    // An 8-bit image: one index per pixel into 256 ARGB colours; GetBits expands it.
    void SetPalette(const std::uint8_t* indices, const std::uint32_t* colorTable, int width,
                    int height);

    void do_lock(Lock& lock, const Rect& rect, int mode) override;
    void do_unlock(Lock& lock) override;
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

    // Lets an opaque fill of the whole image wait until the pixels are next reached, and go
    // unwritten when a whole opaque picture is drawn over it first (the screen each frame:
    // cleared, then the room's backdrop). Only for an image whose pixels are always reached
    // afresh through GetBits or bits_held, never through a pointer kept from before the fill.
    void set_holds_whole_fills(bool holds);

    // The pixels held in memory, as they are to be seen (a held-back fill written first);
    // empty when none are held: unlike GetBits, nothing is made, expanded or recovered.
    const std::vector<std::uint32_t>& bits_held() const {
        if (m_fill_held)
            write_held_fill();
        return m_bits;
    }
    std::vector<std::uint32_t>& bits_held() {
        if (m_fill_held)
            write_held_fill();
        return m_bits;
    }

    std::vector<std::uint8_t> m_color_indices; // palette images only
    std::vector<std::uint32_t> m_color_table;  // 256 entries with m_color_indices
    bool m_has_trans = false;
    bool m_has_alpha = false;
    bool m_flags_stale = false; // the pixels changed since the flags were worked out
    bool m_bits_purged = false; // PurgeBits dropped pixels that the display holds
    bool m_purge_bits = false;  // the display may drop the pixels once uploaded
    int m_bits_changed_count = 0;
    std::uint64_t m_change_serial = next_change_serial();
    int m_d3d_flags = 0;
    std::unique_ptr<TextureData> m_texture_data; // the display's textures; made by the display

private:
    static std::uint64_t next_change_serial();
    // Mutable: a held fill is written on a look at the pixels, which changes nothing seen.
    mutable std::vector<std::uint32_t> m_bits; // empty: none (not made yet, or purged)
    bool m_holds_whole_fills = false;
    // An opaque fill of the whole image not written yet: a whole opaque picture drawn over it
    // next (a room's backdrop over the cleared screen) hides it, and it is then never written.
    mutable bool m_fill_held = false;
    std::uint32_t m_held_fill_color = 0;
    void write_held_fill() const;

    struct SourceCache {
        int changed_count = -1; // -1: nothing worked out
        bool opaque = false;
        std::vector<std::uint32_t> premultiplied;
    };
    SourceCache m_source_cache;

    void blit(Image* image, int x, int y, const Rect& srcRect, const Color& color, int drawMode,
              bool mirror);
    void stretch(Image* image, const Rect& destRect, const Rect& srcRect, const Rect& clipRect,
                 const Color& color, int drawMode, bool fastStretch, bool mirror);
};

} // namespace Sexy
