/*
 * Draws in software onto images held as 32-bit words and keeps track of when those words change. A
 * draw resolves its source to a texture (a sub-image through its parent), reaches its own pixels
 * through GetBits, hands both to the soft routines and ends with BitsChanged. GetBits is the gate:
 * before it gives out a pointer it writes a held fill, then makes, expands or recovers the pixels
 * if their number does not fit the size. BitsChanged only raises counters and marks the flags
 * stale; the transparency flags and the source forms are worked out again on demand. One set of
 * display hooks serves all images.
 */
#include "platform/sexy/graphics/MemoryImage.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/SexyMatrix.h"
#include "platform/sexy/graphics/SoftwareDraw.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>

namespace Sexy {

namespace {

// Each hook is tested for null before it is called, so images also work with no display set.
MemoryImage::DisplayHooks g_display_hooks;
// Images are loaded on worker threads too.
std::atomic<std::uint64_t> g_change_serial{0};

// The pixels to draw image from. A sub-image draws from its parent: src moves by the offset
// and reads stay inside the sub-image's rectangle. holder, when given, gets the image that
// holds the pixels.
bool texture_of(Image* image, Rect* src, soft::Texture* out, MemoryImage** holder_out = nullptr) {
    if (!image)
        return false;
    // Marked on the image passed in, even when the draw then finds no pixels; a parent's own mark
    // is left alone.
    image->m_drawn = true;
    Image* holder = image;
    Rect area = image->GetRect();
    if (image->m_parent) {
        holder = image->m_parent;
        // Goes from sub-image to parent coordinates: for a 32 x 32 sub-image at (64, 0), a source
        // corner (8, 4) becomes (72, 4) and reads are kept to x 64-95. Only one step up is taken,
        // so the parent itself must hold the pixels.
        area.m_x += image->m_offset_x;
        area.m_y += image->m_offset_y;
        if (src) {
            src->m_x += image->m_offset_x;
            src->m_y += image->m_offset_y;
        }
    }
    MemoryImage* memory = holder->as_memory_image();
    if (!memory)
        return false;
    // The virtual call matters: a render target reads its pixels back here, and purged ones are
    // recovered.
    std::uint32_t* bits = memory->GetBits();
    if (!bits)
        return false;
    out->bits = bits;
    // Rows are as long as the holder's, not the sub-image's, since the pixels lie in the holder's
    // memory.
    out->stride = memory->m_width;
    // A sub-image hanging over its parent's edge is cut here, so that no read leaves the parent's
    // rows. If nothing is left the answer is false and callers skip the draw.
    out->area = area.Intersection(memory->GetRect());
    if (holder_out)
        *holder_out = memory;
    return !out->area.IsEmpty();
}

// Plain draws (untinted, normal or additive) of the same source again and again read its
// opaque form and, where they ask for it, its premultiplied one.
void read_plain_form(MemoryImage& holder, std::uint32_t color, int drawMode, bool premultiplied,
                     soft::Texture* tex) {
    // A tint changes the texels before they are drawn, and other modes do not use these forms, so
    // the scan of the source would be wasted on them.
    if (color != 0xFFFFFFFFu || (drawMode != soft::mode_normal && drawMode != soft::mode_additive))
        return;
    const MemoryImage::SourceForm form = holder.source_form(premultiplied);
    tex->opaque = form.opaque;
    tex->premultiplied = form.premultiplied;
}

// The bound keeps the caller's cast to int in range (an int ends near 2.1e9). NaN fails the first
// test and infinity the second.
bool is_whole(float v) {
    return std::floor(v) == v && std::fabs(v) < 1e9f;
}

// Takes the top two rows; the bottom row is dropped, so a perspective part has no effect.
soft::Affine affine_of(const SexyMatrix3& m) {
    return {m.m00, m.m01, m.m02, m.m10, m.m11, m.m12};
}

} // namespace

// Replaces the whole set: a hook left null here switches off one set earlier.
void MemoryImage::SetDisplayHooks(const DisplayHooks& hooks) {
    g_display_hooks = hooks;
}

MemoryImage::MemoryImage() = default;

// The copy gets its own change serial from the member's initializer, so it cannot be taken for the
// original. It starts with no held fill and does not take over the permission to hold fills.
MemoryImage::MemoryImage(const MemoryImage& other) : Image(other) {
    // Makes the original's pixels real first: a purged image is recovered and a palette one
    // expanded, so the copy does not depend on the display for them.
    const_cast<MemoryImage&>(other).GetBits();
    m_bits = other.bits_held();
    m_color_indices = other.m_color_indices;
    m_color_table = other.m_color_table;
    m_has_trans = other.m_has_trans;
    m_has_alpha = other.m_has_alpha;
    m_flags_stale = other.m_flags_stale;
    m_purge_bits = other.m_purge_bits;
    m_d3d_flags = other.m_d3d_flags;
}

// Runs before the members are destroyed, so the hook can still reach m_texture_data. Any derived
// part is already gone by then, and virtual calls made by the hook end in this class.
MemoryImage::~MemoryImage() {
    if (g_display_hooks.destroyed)
        g_display_hooks.destroyed(*this);
}

void MemoryImage::Create(int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_color_indices.clear();
    m_color_table.clear();
    m_bits.assign(static_cast<std::size_t>(m_width) * m_height, 0u);
    // A fill held for the old contents would otherwise be written over the new zeros at the next
    // GetBits.
    m_fill_held = false;
    m_bits_purged = false;
    BitsChanged();
}

void MemoryImage::Clear() {
    // Every pixel is overwritten: nothing to read back first.
    if (std::uint32_t* bits = MemoryImage::GetBits())
        std::fill_n(bits, static_cast<std::size_t>(m_width) * m_height, 0u);
    BitsChanged();
}

// Writes straight into m_bits; going through GetBits would lead back here. The flag goes down
// first, so the fill is written once at most.
void MemoryImage::write_held_fill() const {
    m_fill_held = false;
    soft::Target t;
    t.bits = m_bits.data();
    t.width = m_width;
    t.height = m_height;
    t.clip = GetRect();
    // If the size was changed after the fill was held, the buffer no longer matches it, and the
    // fill is dropped instead of running past the end.
    if (m_bits.size() == static_cast<std::size_t>(m_width) * m_height)
        soft::fill_rect(t, t.clip, m_held_fill_color, soft::mode_normal);
}

// Turning holding off writes a waiting fill at once, because from then on callers may keep
// pointers to the pixels.
void MemoryImage::set_holds_whole_fills(bool holds) {
    if (!holds && m_fill_held)
        write_held_fill();
    m_holds_whole_fills = holds;
}

std::uint32_t* MemoryImage::GetBits() {
    if (m_width <= 0 || m_height <= 0)
        return nullptr;
    // Must come before anything is read, since until then m_bits still shows what lay under the
    // fill.
    if (m_fill_held)
        write_held_fill();
    const std::size_t size = static_cast<std::size_t>(m_width) * m_height;
    // A wrong count means the pixels were never made, were dropped, or the size was changed
    // directly. The buffer is given its full size first, so a GetBits call from within the recover
    // hook returns at once.
    if (m_bits.size() != size) {
        m_bits.assign(size, 0u);
        // With all 256 colours present, every byte is a valid index, so the loop needs no range
        // check.
        if (m_color_indices.size() == size && m_color_table.size() == 256) {
            for (std::size_t i = 0; i < size; ++i)
                m_bits[i] = m_color_table[m_color_indices[i]];
            // From here on the pixels are what counts.
            m_color_indices.clear();
            m_color_table.clear();
        } else if (m_bits_purged && g_display_hooks.recover_bits) {
            // A failed recovery may have written part of the picture, hence the second wipe to
            // zero.
            if (!g_display_hooks.recover_bits(*this))
                std::fill(m_bits.begin(), m_bits.end(), 0u);
        }
        // Lowered even after a failure, so recovery is not tried again on each call.
        m_bits_purged = false;
        m_flags_stale = true;
        // The change count is not raised here, so the cached source form has to be dropped by
        // hand.
        m_source_cache.changed_count = -1;
    }
    return m_bits.data();
}

// The returned pointer leads into the cache: it holds until the pixels change and the form is
// asked for again.
MemoryImage::SourceForm MemoryImage::source_form(bool premultiplied) {
    SourceForm form;
    // The pixels in memory: drawing has just fetched them (a render target reads back once).
    const std::uint32_t* bits = MemoryImage::GetBits();
    if (!bits)
        return form;
    SourceCache& c = m_source_cache;
    const std::size_t size = static_cast<std::size_t>(m_width) * m_height;
    if (c.changed_count != m_bits_changed_count) {
        c.changed_count = m_bits_changed_count;
        c.premultiplied.clear();
        // ANDs all alphas together, with the colour bits masked off from the start: 0xFF102030
        // leaves 0xFF000000, and one pixel of alpha 0x80 then leaves 0x80000000, so the image is
        // not opaque.
        std::uint32_t all = 0xFF000000u;
        for (std::size_t i = 0; i < size; ++i)
            all &= bits[i];
        c.opaque = all == 0xFF000000u;
    }
    // An opaque image needs no such copy, and others get it only on first demand, as it takes as
    // much memory as the image.
    if (premultiplied && !c.opaque && c.premultiplied.size() != size) {
        c.premultiplied.resize(size);
        for (std::size_t i = 0; i < size; ++i)
            c.premultiplied[i] = soft::premultiply(bits[i]);
    }
    form.opaque = c.opaque;
    form.premultiplied = c.premultiplied.size() == size ? c.premultiplied.data() : nullptr;
    return form;
}

// bits must hold width x height words outside this image's own buffer, which is being overwritten.
// Null gives zeros, and negative sides count as 0.
void MemoryImage::SetBits(const std::uint32_t* bits, int width, int height, bool commit) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_color_indices.clear();
    m_color_table.clear();
    const std::size_t size = static_cast<std::size_t>(m_width) * m_height;
    if (bits)
        m_bits.assign(bits, bits + size);
    else
        m_bits.assign(size, 0u);
    m_fill_held = false;
    m_bits_purged = false;
    // Before CommitBits, because it marks the flags stale and would undo the commit.
    BitsChanged();
    if (commit)
        CommitBits();
}

// indices must hold width x height bytes and colorTable 256 entries; both are copied.
void MemoryImage::SetPalette(const std::uint8_t* indices, const std::uint32_t* colorTable,
                             int width, int height) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    const std::size_t size = static_cast<std::size_t>(m_width) * m_height;
    m_color_indices.assign(indices, indices + size);
    m_color_table.assign(colorTable, colorTable + 256);
    // The empty buffer is what makes the next GetBits expand the indices.
    m_bits.clear();
    m_fill_held = false;
    m_bits_purged = false;
    BitsChanged();
}

// The atomic increment gives each caller a different number, starting at 1, on any thread.
std::uint64_t MemoryImage::next_change_serial() {
    return ++g_change_serial;
}

// Two images may both stand at count 3, but they never share a serial; the count only tells apart
// states of one image.
void MemoryImage::BitsChanged() {
    ++m_bits_changed_count;
    m_change_serial = next_change_serial();
    m_flags_stale = true;
}

void MemoryImage::CommitBits() {
    m_has_trans = false;
    m_has_alpha = false;
    if (const std::uint32_t* bits = MemoryImage::GetBits()) {
        const std::size_t size = static_cast<std::size_t>(m_width) * m_height;
        // Alpha 0 sets one flag, 1 to 254 the other, 255 neither. The scan stops once both are
        // set, since no later pixel can change the answer.
        for (std::size_t i = 0; i < size && !(m_has_trans && m_has_alpha); ++i) {
            const std::uint32_t a = bits[i] >> 24;
            if (a == 0)
                m_has_trans = true;
            else if (a != 255)
                m_has_alpha = true;
        }
    }
    // Last on purpose: GetBits above marks the flags stale when it has to make the pixels.
    m_flags_stale = false;
}

void MemoryImage::PurgeBits() {
    // The display keeps what the pixels are, fill and all.
    if (m_fill_held)
        write_held_fill();
    // clear alone would keep the memory reserved. The change count stays as it is, because the
    // picture itself has not changed.
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_bits_purged = true;
}

// The stated flags last until BitsChanged is called or GetBits has to make the pixels anew.
void MemoryImage::SetImageMode(bool hasTrans, bool hasAlpha) {
    m_has_trans = hasTrans;
    m_has_alpha = hasAlpha;
    m_flags_stale = false;
}

// One scan settles both flags, so asking HasAlpha next costs nothing.
bool MemoryImage::HasTrans() {
    if (m_flags_stale)
        CommitBits();
    return m_has_trans;
}

bool MemoryImage::HasAlpha() {
    if (m_flags_stale)
        CommitBits();
    return m_has_alpha;
}

// When the rectangle misses the image, lock is left as it came in, so the caller must tell that
// case by its fields.
void MemoryImage::do_lock(Lock& lock, const Rect& rect, int) {
    std::uint32_t* bits = GetBits();
    const Rect r = rect.Intersection(GetRect());
    if (!bits || r.IsEmpty())
        return;
    lock.m_x = r.m_x;
    lock.m_y = r.m_y;
    lock.m_width = r.m_width;
    lock.m_height = r.m_height;
    // In an image 100 wide, a lock at (10, 2) starts at word 210. The pitch is in bytes, 400 here.
    lock.m_pixels = bits + static_cast<std::size_t>(r.m_y) * m_width + r.m_x;
    lock.m_pitch = m_width * 4;
}

// As the change count stays put, a source form worked out earlier also remains in use until
// BitsChanged is called.
void MemoryImage::do_unlock(Lock& lock) {
    // A write lock commits the pixels but does not count as a change: whoever wrote reports
    // that with BitsChanged when the display should see it.
    if (lock.m_mode != 1)
        CommitBits();
}

Color MemoryImage::do_get_pixel(int x, int y) {
    const std::uint32_t* bits = GetBits();
    if (!bits || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Color(0u);
    return Color(bits[static_cast<std::size_t>(y) * m_width + x]);
}

namespace {

// Whether the area at (left, top) covers every pixel of the image; wide, so that far places
// and large sizes do not overflow.
bool covers_whole(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height,
                  const Image& image) {
    // On an 800 x 600 image, an area from -10 that is 805 wide ends at 795 and does not cover it.
    // An empty image counts as not covered.
    return image.m_width > 0 && image.m_height > 0 && left <= 0 && top <= 0 &&
           left + width >= image.m_width && top + height >= image.m_height;
}

// GetBits writes a held fill, so any decision to drop that fill must be made before this call.
// Without pixels the clip is empty and nothing is drawn.
soft::Target target_of(MemoryImage& image, const Rect& clip) {
    soft::Target t;
    t.bits = image.GetBits();
    t.width = image.m_width;
    t.height = image.m_height;
    t.clip = t.bits ? clip.Intersection(image.GetRect()) : Rect();
    return t;
}

} // namespace

// Without a clip the whole image is used. The answer is true even when no pixel is touched.
bool MemoryImage::PolyFill3D(const Point vertices[], int numVertices, const Rect* clip,
                             const Color& color, int drawMode, int tx, int ty, bool) {
    const soft::Target t = target_of(*this, clip ? *clip : GetRect());
    soft::fill_polygon(t, vertices, numVertices, tx, ty, color.ToInt(), drawMode);
    BitsChanged();
    return true;
}

void MemoryImage::FillRect(const Rect& rect, const Color& color, int drawMode) {
    const std::uint32_t c = color.ToInt();
    // Only a fill that hides everything beneath it may wait. The buffer must already exist at full
    // size, because the delayed write does not allocate one.
    if (m_holds_whole_fills && drawMode == soft::mode_normal && c >> 24 == 255 &&
        covers_whole(rect.m_x, rect.m_y, rect.m_width, rect.m_height, *this) &&
        m_bits.size() == static_cast<std::size_t>(m_width) * m_height) {
        // A second whole fill just replaces the colour. The change is counted now, as writing the
        // fill later is not reported.
        m_fill_held = true;
        m_held_fill_color = c;
        BitsChanged();
        return;
    }
    soft::fill_rect(target_of(*this, GetRect()), rect, c, drawMode);
    BitsChanged();
}

// The outline covers w + 1 by h + 1 pixels: (0, 0, 3, 2) gives 4 in row 0, 4 in row 2 and one at
// each end of row 1, ten in all. With h or w 0 it shrinks to a single line.
void MemoryImage::DrawRect(const Rect& rect, const Color& color, int drawMode) {
    const int x = rect.m_x, y = rect.m_y, w = rect.m_width, h = rect.m_height;
    if (w < 0 || h < 0)
        return;
    // Each pixel once, so that translucent outlines blend evenly.
    const soft::Target t = target_of(*this, GetRect());
    const std::uint32_t c = color.ToInt();
    soft::fill_rect(t, Rect(x, y, w + 1, 1), c, drawMode);
    if (h > 0)
        soft::fill_rect(t, Rect(x, y + h, w + 1, 1), c, drawMode);
    if (h > 1) {
        soft::fill_rect(t, Rect(x, y + 1, 1, h - 1), c, drawMode);
        if (w > 0)
            soft::fill_rect(t, Rect(x + w, y + 1, 1, h - 1), c, drawMode);
    }
    BitsChanged();
}

void MemoryImage::ClearRect(const Rect& rect) {
    soft::clear_rect(target_of(*this, GetRect()), rect);
    BitsChanged();
}

void MemoryImage::DrawLine(double startX, double startY, double endX, double endY,
                           const Color& color, int drawMode) {
    soft::draw_line(target_of(*this, GetRect()), startX, startY, endX, endY, color.ToInt(),
                    drawMode);
    BitsChanged();
}

// Gives the same line as DrawLine, which also reports the change.
void MemoryImage::DrawLineAA(double startX, double startY, double endX, double endY,
                             const Color& color, int drawMode) {
    DrawLine(startX, startY, endX, endY, color, drawMode);
}

void MemoryImage::blit(Image* image, int x, int y, const Rect& srcRect, const Color& color,
                       int drawMode, bool mirror) {
    Rect src = srcRect;
    soft::Texture tex;
    MemoryImage* holder = nullptr;
    if (!texture_of(image, &src, &tex, &holder))
        return;
    const std::uint32_t c = color.ToInt();
    if (!mirror)
        read_plain_form(*holder, c, drawMode, true, &tex);
    // An image drawn onto itself does not get here with its fill held: source_form has already
    // written it.
    if (m_fill_held && tex.opaque && !mirror && c == 0xFFFFFFFFu && drawMode == soft::mode_normal) {
        // Every pixel of the held fill is drawn over by an opaque one: it would never be seen.
        const Rect s = src.Intersection(tex.area);
        // Uses the part of the source that really exists: if src begins 5 pixels left of the
        // texture, the opaque pixels begin at x + 5 and the fill still shows in the gap.
        if (covers_whole(std::int64_t(x) + s.m_x - src.m_x, std::int64_t(y) + s.m_y - src.m_y,
                         s.m_width, s.m_height, *this))
            m_fill_held = false;
    }
    // target_of writes whatever fill is still held, so a picture that covers only part of it lands
    // on top.
    soft::blit(target_of(*this, GetRect()), tex, x, y, src, c, drawMode, mirror);
    BitsChanged();
}

void MemoryImage::Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color,
                      int drawMode) {
    blit(image, x, y, srcRect, color, drawMode, false);
}

void MemoryImage::BltMirror(Image* image, int x, int y, const Rect& srcRect, const Color& color,
                            int drawMode) {
    blit(image, x, y, srcRect, color, drawMode, true);
}

void MemoryImage::BltF(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                       const Color& color, int drawMode) {
    Rect src = srcRect;
    soft::Texture tex;
    if (!texture_of(image, &src, &tex))
        return;
    const soft::Target t = target_of(*this, clipRect);
    // At (10, 4) texels fall exactly on pixels and a plain copy will do; at (10.5, 4) they lie
    // between pixels and go through the filtered path.
    if (is_whole(x) && is_whole(y))
        soft::blit(t, tex, static_cast<int>(x), static_cast<int>(y), src, color.ToInt(), drawMode,
                   false);
    else
        soft::blit_transformed(t, tex, src, soft::Affine::translation(x, y), color.ToInt(),
                               drawMode, true);
    BitsChanged();
}

void MemoryImage::BltRotated(Image* image, float x, float y, const Rect& srcRect,
                             const Rect& clipRect, const Color& color, int drawMode, double rot,
                             float rotCenterX, float rotCenterY) {
    Rect src = srcRect;
    soft::Texture tex;
    if (!texture_of(image, &src, &tex))
        return;
    // Read from the bottom up: the rotation centre moves to the origin, the turn is made, and the
    // centre goes to its place on the target. With centre (16, 16) and position (100, 50), that
    // point lands on (116, 66) at any angle.
    const soft::Affine m = soft::Affine::translation(static_cast<double>(rotCenterX) + x,
                                                     static_cast<double>(rotCenterY) + y)
                               .after(soft::Affine::rotation(rot))
                               .after(soft::Affine::translation(-rotCenterX, -rotCenterY));
    soft::blit_transformed(target_of(*this, clipRect), tex, src, m, color.ToInt(), drawMode, true);
    BitsChanged();
}

void MemoryImage::stretch(Image* image, const Rect& destRect, const Rect& srcRect,
                          const Rect& clipRect, const Color& color, int drawMode, bool fastStretch,
                          bool mirror) {
    // Also keeps the divisions below from dividing by zero.
    if (srcRect.IsEmpty() || destRect.IsEmpty())
        return;
    Rect src = srcRect;
    soft::Texture tex;
    MemoryImage* holder = nullptr;
    if (!texture_of(image, &src, &tex, &holder))
        return;
    // Scales come from the rectangle as passed, before any clipping, so a partly missing source is
    // not stretched to fill the gap.
    const double sx = static_cast<double>(destRect.m_width) / srcRect.m_width;
    const double sy = static_cast<double>(destRect.m_height) / srcRect.m_height;
    // Mirroring shifts the source left by its width and then flips it: 10 texels into 20 pixels
    // take x = 0 to 20 and x = 10 to 0, so the result stays within the destination.
    soft::Affine m =
        mirror
            ? soft::Affine::scaling(-sx, sy).after(soft::Affine::translation(-srcRect.m_width, 0))
            : soft::Affine::scaling(sx, sy);
    m = soft::Affine::translation(destRect.m_x, destRect.m_y).after(m);
    // Bilinear stretches filter the plain texels.
    read_plain_form(*holder, color.ToInt(), drawMode, fastStretch, &tex);
    soft::blit_transformed(target_of(*this, clipRect), tex, src, m, color.ToInt(), drawMode,
                           !fastStretch);
    BitsChanged();
}

void MemoryImage::StretchBlt(Image* image, const Rect& destRect, const Rect& srcRect,
                             const Rect& clipRect, const Color& color, int drawMode,
                             bool fastStretch) {
    stretch(image, destRect, srcRect, clipRect, color, drawMode, fastStretch, false);
}

void MemoryImage::StretchBltMirror(Image* image, const Rect& destRect, const Rect& srcRect,
                                   const Rect& clipRect, const Color& color, int drawMode,
                                   bool fastStretch) {
    stretch(image, destRect, srcRect, clipRect, color, drawMode, fastStretch, true);
}

// (x, y) is where the centre of the source goes, not its corner: the centre (20, 10) of a 40 x 20
// source lands there when the matrix itself moves nothing.
void MemoryImage::BltMatrix(Image* image, float x, float y, const SexyMatrix3& matrix,
                            const Rect& clipRect, const Color& color, int drawMode,
                            const Rect& srcRect, bool blend) {
    Rect src = srcRect;
    soft::Texture tex;
    if (!texture_of(image, &src, &tex))
        return;
    // The matrix turns the source about its centre.
    const soft::Affine m =
        soft::Affine::translation(x, y)
            .after(affine_of(matrix))
            .after(soft::Affine::translation(-srcRect.m_width / 2.0, -srcRect.m_height / 2.0));
    soft::blit_transformed(target_of(*this, clipRect), tex, src, m, color.ToInt(), drawMode, blend);
    BitsChanged();
}

void MemoryImage::BltTrianglesTex(Image* texture, const TriangleVertex* vertices, int numTriangles,
                                  const Rect& clipRect, const Color& color, int drawMode, float tx,
                                  float ty, bool blend) {
    soft::Texture tex;
    if (!texture_of(texture, nullptr, &tex))
        return;
    soft::Texture mask;
    // Mask and culling come from the Graphics drawing onto this image. Without one the triangles
    // are drawn unmasked and from both sides; a mask whose pixels cannot be had is left out too.
    const Graphics* g = m_drawing_state;
    const bool has_mask = g && g->m_mask_image && texture_of(g->m_mask_image, nullptr, &mask);
    const bool cull_ccw = g && !g->m_no_cull;
    soft::draw_triangles(target_of(*this, clipRect), tex, vertices, numTriangles, tx, ty,
                         color.ToInt(), drawMode, blend, has_mask ? &mask : nullptr, cull_ccw);
    BitsChanged();
}

void MemoryImage::BltTrianglesTexUT(Image* texture, const TriangleVertex* vertices,
                                    int numTriangles, const Rect& clipRect, const Color& color,
                                    int drawMode, float tx, float ty, bool blend) {
    const Graphics* g = m_drawing_state;
    soft::Texture tex;
    // The matrices exist only in the Graphics, so without one nothing is drawn, unlike in
    // BltTrianglesTex.
    if (!g || !texture_of(texture, nullptr, &tex))
        return;
    soft::Texture mask;
    const bool has_mask = g->m_mask_image && texture_of(g->m_mask_image, nullptr, &mask);
    soft::Projection projection;
    // (tx, ty) moves the model, then world, view and projection.
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {tx, ty, 0, 1}};
    // Points are row vectors, with the translation in the bottom row, so each further matrix
    // multiplies on the right and the order of this list is the order in which they act.
    for (const SexyMatrix4* next :
         {&g->m_world_matrix, &g->m_view_matrix, &g->m_projection_matrix}) {
        // A separate result is needed, as every entry of the product reads a whole row of m.
        double r[4][4];
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                r[i][j] = m[i][0] * next->m[0][j] + m[i][1] * next->m[1][j] +
                          m[i][2] * next->m[2][j] + m[i][3] * next->m[3][j];
        std::copy(&r[0][0], &r[0][0] + 16, &m[0][0]);
    }
    std::copy(&m[0][0], &m[0][0] + 16, &projection.position[0][0]);
    std::copy(&g->m_texture_matrix1.m[0][0], &g->m_texture_matrix1.m[0][0] + 16,
              &projection.texture[0][0][0]);
    std::copy(&g->m_texture_matrix2.m[0][0], &g->m_texture_matrix2.m[0][0] + 16,
              &projection.texture[1][0][0]);
    // A hook that answers false counts as having no viewport, and the image's own rectangle
    // replaces whatever it may have written.
    if (!g_display_hooks.viewport || !g_display_hooks.viewport(projection.viewport))
        projection.viewport = GetRect();
    soft::draw_triangles_3d(target_of(*this, clipRect), tex, vertices, numTriangles, projection,
                            color.ToInt(), drawMode, blend, has_mask ? &mask : nullptr,
                            !g->m_no_cull);
    BitsChanged();
}

} // namespace Sexy
