/*
 * Supplies the base behaviour of images: sub-images that share a parent's pixels, pixel locking,
 * cel rectangles and drawing operations that do nothing until a derived class overrides them. A
 * sub-image holds a reference to its parent through process-wide hooks, taken on copying or
 * SetSubImage and returned on reparenting or destruction. Locks and pixel reads climb the parent
 * chain, adding offsets, to the image without a parent.
 */
#include "platform/sexy/graphics/Image.h"

#include "platform/os/Profiling.h"

namespace Sexy {

namespace {
// Shared by all images. Changing the hooks while sub-images exist would send their release to a
// different hook from the one that took the reference.
Image::ParentHooks g_parent_hooks;
}

void Image::SetParentHooks(const ParentHooks& hooks) {
    g_parent_hooks = hooks;
}

Image::Lock::Lock(Image* image, const Rect& rect, int mode) : m_image(image), m_mode(mode) {
    if (!image)
        return;
    Image* holder = image;
    Rect r = rect;
    // Offsets add up on the way to the outermost image: (2, 3) in a sub-image at (10, 5), whose
    // parent sits at (100, 0) in its own parent, becomes (112, 8).
    while (holder->m_parent) {
        r.m_x += holder->m_offset_x;
        r.m_y += holder->m_offset_y;
        holder = holder->m_parent;
    }
    holder->do_lock(*this, r, mode);
    // The holder is stored only when the lock produced pixels, so the destructor unlocks nothing
    // after a failed lock.
    if (m_pixels)
        m_holder = holder;
}

Image::Lock::~Lock() {
    if (m_pixels && m_holder)
        m_holder->do_unlock(*this);
}

Image::Image() = default;

Image::Image(const Image& other)
    : m_parent(other.m_parent), m_offset_x(other.m_offset_x), m_offset_y(other.m_offset_y),
      m_rect_width(other.m_rect_width), m_rect_height(other.m_rect_height), m_drawn(other.m_drawn),
      m_file_path(other.m_file_path), m_width(other.m_width), m_height(other.m_height),
      m_num_rows(other.m_num_rows), m_num_cols(other.m_num_cols),
      m_drawing_state(other.m_drawing_state) {
    // Every image with a parent gives a reference back when it dies, so a copy takes its own.
    if (m_parent && g_parent_hooks.acquire)
        g_parent_hooks.acquire(m_parent);
}

Image::~Image() {
    if (m_parent && g_parent_hooks.release)
        g_parent_hooks.release(m_parent);
}

void Image::SetSubImage(Image* parent, int x, int y, int width, int height) {
    // The new parent is acquired before the old one is released. When both are the same image, its
    // count goes 1, 2, 1 and does not touch 0 on the way.
    if (parent && g_parent_hooks.acquire)
        g_parent_hooks.acquire(parent);
    if (m_parent && g_parent_hooks.release)
        g_parent_hooks.release(m_parent);
    m_parent = parent;
    m_offset_x = x;
    m_offset_y = y;
    m_rect_width = width;
    m_rect_height = height;
    m_width = width;
    m_height = height;
}

Rect Image::GetCelRect(int cel) const {
    // With 4 columns, cel 6 is column 2 of row 1. Treating a column count below 1 as 1 avoids
    // dividing by zero.
    const int cols = m_num_cols > 0 ? m_num_cols : 1;
    return GetCelRect(cel % cols, cel / cols);
}

Rect Image::GetCelRect(int col, int row) const {
    const int w = GetCelWidth();
    const int h = GetCelHeight();
    return Rect(col * w, row * h, w, h);
}

Color Image::get_pixel(int x, int y) {
    tarvo::os::PlatformProfileScope scope("Image:get_pixel");
    // Each level adds its own offset and hands over to its parent, so do_get_pixel runs on an
    // image without one and the lock there adds no offset again.
    if (m_parent)
        return m_parent->get_pixel(x + m_offset_x, y + m_offset_y);
    return do_get_pixel(x, y);
}

bool Image::PolyFill3D(const Point*, int, const Rect*, const Color&, int, int, int, bool) {
    return false;
}

void Image::do_lock(Lock&, const Rect&, int) {}
void Image::do_unlock(Lock&) {}

Color Image::do_get_pixel(int x, int y) {
    tarvo::os::PlatformProfileScope scope("Image:do_get_pixel");
    Lock lock(this, Rect(x, y, 2, 2), 1);
    // An image that gives no pixels reads as packed 0, black with alpha 0, not the opaque black of
    // a default Color.
    if (!lock.m_pixels)
        return Color(0u);
    return Color(*lock.m_pixels);
}

// An image type that leaves one of these operations alone accepts the call and draws nothing.
void Image::FillRect(const Rect&, const Color&, int) {}
void Image::DrawRect(const Rect&, const Color&, int) {}
void Image::ClearRect(const Rect&) {}
void Image::DrawLine(double, double, double, double, const Color&, int) {}
void Image::DrawLineAA(double, double, double, double, const Color&, int) {}
void Image::Blt(Image*, int, int, const Rect&, const Color&, int) {}
void Image::BltF(Image*, float, float, const Rect&, const Rect&, const Color&, int) {}
void Image::BltRotated(Image*, float, float, const Rect&, const Rect&, const Color&, int, double,
                       float, float) {}
void Image::StretchBlt(Image*, const Rect&, const Rect&, const Rect&, const Color&, int, bool) {}
void Image::BltMatrix(Image*, float, float, const SexyMatrix3&, const Rect&, const Color&, int,
                      const Rect&, bool) {}
void Image::BltTrianglesTex(Image*, const TriangleVertex*, int, const Rect&, const Color&, int,
                            float, float, bool) {}
void Image::BltTrianglesTexUT(Image*, const TriangleVertex*, int, const Rect&, const Color&, int,
                              float, float, bool) {}
void Image::BltMirror(Image*, int, int, const Rect&, const Color&, int) {}
void Image::StretchBltMirror(Image*, const Rect&, const Rect&, const Rect&, const Color&, int,
                             bool) {}

void Image::Create(int, int) {}
void Image::begin_draw() {}
void Image::end_draw() {}
IDirect3DTexture8* Image::texture() {
    return nullptr;
}

} // namespace Sexy
