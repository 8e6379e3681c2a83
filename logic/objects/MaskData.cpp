/*
 * Cuts an object out of a source picture by one alpha byte per pixel, and keeps three things in
 * step: the byte rectangle, the picture built from it, and the junction point of the presentation
 * held by the reader. Trimming and expanding change the rectangle first and then redo the other
 * two from it. Painting changes one byte and its built pixel in place, and widens the
 * presentation's painted box. The junction point can be updated only while a reader is attached,
 * so registration comes before the first trim. A stream carries the bytes and the geometry, but
 * neither picture nor the painted flag.
 */
#include "logic/objects/MaskData.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvo::game::core {

namespace {

Factory<MaskData> g_mask_data_factory("class tarvo::game::core::MaskData");

// The product is taken in 64 bits: in 32 bits a size of 65536 x 65536 would wrap to 0 and seem to
// match an empty mask.
bool valid_size(const math::Point2<int>& size, std::size_t bytes) {
    return size.x >= 0 && size.y >= 0 && std::int64_t(size.x) * size.y == std::int64_t(bytes);
}

} // namespace

MaskData::MaskData(const std::string& name, const math::Point2<float>& position, ImagePtr image,
                   const math::Point2<float>& image_position)
    : m_name(name), m_position(position), m_image(std::move(image)),
      m_image_position(image_position) {}

// The trim also rebuilds the picture and updates the junction point, so a write has effects beyond
// the byte rectangle. read takes the fields in exactly this order.
void MaskData::write(io::OStream& out) const {
    // Stored masks are always trimmed: writing changes the mask itself.
    const_cast<MaskData*>(this)->trim();
    io::write_pod1(out, std::uint8_t(0));
    out.write_string(m_name);
    io::write_pod4(out, m_position.x);
    io::write_pod4(out, m_position.y);
    io::write_pod4(out, m_image_position.x);
    io::write_pod4(out, m_image_position.y);
    io::write_pod4(out, std::int32_t(m_mask.size()));
    if (!m_mask.empty())
        out.write_raw(m_mask.data(), m_mask.size());
    io::write_pod4(out, m_offset.x);
    io::write_pod4(out, m_offset.y);
    io::write_pod4(out, m_size.x);
    io::write_pod4(out, m_size.y);
}

// The size comes after the bytes in the stream, so whether they agree can be tested only at the
// end. After any failure the bytes and size are emptied together, which leaves a valid 0 x 0 mask
// for the later loops.
void MaskData::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    in.read_string(m_name);
    io::read_pod4(in, m_position.x);
    io::read_pod4(in, m_position.y);
    io::read_pod4(in, m_image_position.x);
    io::read_pod4(in, m_image_position.y);
    m_mask.clear();
    std::int32_t count = 0;
    // The count is tested before the resize, so a refused one allocates nothing.
    if (io::read_count(in, count) && in.check_length(count, 1, "Mask byte count")) {
        m_mask.resize(std::size_t(count));
        if (count > 0)
            in.read_raw(m_mask.data(), m_mask.size());
    }
    io::read_pod4(in, m_offset.x);
    io::read_pod4(in, m_offset.y);
    io::read_pod4(in, m_size.x);
    io::read_pod4(in, m_size.y);
    // Every later step indexes the bytes by the size: the two must agree.
    if (!in.fail() && !valid_size(m_size, m_mask.size()))
        in.fail_with("Mask size does not match its bytes.");
    // What the writer stores is trimmed: no bytes is 0 x 0 (trimming a mask without bytes but
    // with a side would walk that whole side), and the rectangle lies within the int range.
    if (!in.fail() && m_mask.empty() && (m_size.x != 0 || m_size.y != 0))
        in.fail_with("Mask without bytes has a size.");
    // Both sums are made in 64 bits. An offset of 2147483000 with a width of 1000 gives
    // 2147484000, above the int limit of 2147483647, and is refused; the int sums of pixel and
    // offset in build_image and untrim rely on this.
    if (!in.fail() && (std::int64_t(m_offset.x) + m_size.x > std::numeric_limits<int>::max() ||
                       std::int64_t(m_offset.y) + m_size.y > std::numeric_limits<int>::max()))
        in.fail_with("Mask rectangle leaves the int range.");
    if (in.fail()) {
        m_mask.clear();
        m_size = math::Point2<int>();
    }
}

// Replaces the rectangle only: the built picture and the junction point stay as they were until a
// trim or untrim. When size and bytes disagree the old mask is kept whole.
void MaskData::set_mask(const math::Point2<int>& offset, const math::Point2<int>& size,
                        std::vector<std::uint8_t> bytes) {
    if (!valid_size(size, bytes.size())) {
        TARVO_EXPECT(valid_size(size, bytes.size()));
        return;
    }
    m_offset = offset;
    m_size = size;
    m_mask = std::move(bytes);
}

// The presentation must be in the reader before the trim, since the trim ends by looking it up
// there by the mask's name to set its junction point. The reader is kept as a plain pointer
// without ownership; detach_reader clears it.
void MaskData::add_to_reader(ObjsDataReader& reader) {
    m_reader = &reader;
    const BasicStrDup<char> id(m_name);
    boost::shared_ptr<logic::StaticObjData> obj_data(new logic::StaticObjData);
    obj_data->init(id, id);
    reader.add_obj_data(obj_data);
    boost::shared_ptr<logic::PresentationData> presentation(new logic::PresentationData);
    presentation->id = id;
    presentation->file_name = m_name;
    reader.add_presentation_data(presentation);
    trim();
}

// The comparison lets a mask that has since been added to another reader keep that one.
void MaskData::detach_reader(const ObjsDataReader* reader) {
    if (m_reader == reader)
        m_reader = nullptr;
}

// The former picture is dropped before the checks, so a failed check leaves none rather than one
// that no longer fits the mask. The new picture has the size of the mask's rectangle, not of the
// source.
void MaskData::build_image() {
    ProfileScope scope("MaskData::build_image()");
    m_built_image.reset();
    if (!m_image) {
        TARVO_EXPECT(m_image);
        return;
    }
    if (!valid_size(m_size, m_mask.size())) {
        TARVO_EXPECT(valid_size(m_size, m_mask.size()));
        return;
    }
    const int w = m_size.x, h = m_size.y;
    MemoryImagePtr built(new Sexy::MemoryImage);
    built->Create(w, h);
    if (w > 0 && h > 0) {
        std::uint32_t* bits = built->GetBits();
        // Pixels can be read directly only from a memory image; another kind of source, or one
        // that gives no pixels, is drawn into the new picture instead. In both ways the offset
        // selects the part: with offset (10, 5), built pixel (0, 0) comes from source pixel (10,
        // 5).
        auto* source = dynamic_cast<Sexy::MemoryImage*>(m_image.get());
        const std::uint32_t* from = source ? source->GetBits() : nullptr;
        if (from) {
            // Only the colour matters here (the alpha comes from the mask), so the pixels are
            // copied rather than blended; parts outside the source stay black.
            const int sw = source->GetWidth(), sh = source->GetHeight();
            for (int y = 0; y < h; ++y) {
                const int sy = y + m_offset.y;
                for (int x = 0; x < w; ++x) {
                    const int sx = x + m_offset.x;
                    if (sx >= 0 && sx < sw && sy >= 0 && sy < sh)
                        bits[x + y * w] = from[sx + sy * sw];
                }
            }
        } else {
            built->Blt(m_image.get(), 0, 0, Sexy::Rect(m_offset.x, m_offset.y, w, h),
                       Sexy::Color(255, 255, 255, 255), Sexy::Graphics::DRAWMODE_NORMAL);
            bits = built->GetBits();
        }
        // The mask byte replaces the top eight bits and the colour below stays: 0xFF336699 with
        // mask byte 0x80 becomes 0x80336699. The size check above guarantees one pixel for each
        // byte.
        for (std::size_t i = 0; i < m_mask.size(); ++i)
            bits[i] = (bits[i] & 0x00FFFFFFu) | (std::uint32_t(m_mask[i]) << 24);
    }
    built->SetImageMode(true, true);
    built->BitsChanged();
    m_built_image = built;
}

// x must lie within the width, as it is not tested here. A mask without rows counts as empty.
bool MaskData::column_empty(int x) const {
    for (int y = 0; y < m_size.y; ++y)
        if (m_mask[std::size_t(x) + std::size_t(y) * std::size_t(m_size.x)] != 0)
            return false;
    return true;
}

bool MaskData::row_empty(int y) const {
    for (int x = 0; x < m_size.x; ++x)
        if (m_mask[std::size_t(x) + std::size_t(y) * std::size_t(m_size.x)] != 0)
            return false;
    return true;
}

// Cuts the empty border off. In a 5 x 4 mask with bytes set only in columns 1 to 3 of row 2, left
// is 1, right 4, top 2 and bottom 3: the result is 3 x 1 and the offset grows by (1, 2), so the
// bytes stay over the same source pixels. A second trim changes no bytes.
void MaskData::trim() {
    ProfileScope scope("MaskData::trim()");
    const int w = m_size.x, h = m_size.y;
    if (valid_size(m_size, m_mask.size())) {
        int left = 0;
        while (left < w && column_empty(left))
            ++left;
        int top = 0;
        while (top < h && row_empty(top))
            ++top;
        // right and bottom lie one past the last kept column and row. They stop at left and top,
        // so a mask of zeros alone gives 0 x 0 and not a negative size.
        int right = w;
        while (right > left && column_empty(right - 1))
            --right;
        int bottom = h;
        while (bottom > top && row_empty(bottom - 1))
            --bottom;
        const int nw = right - left, nh = bottom - top;
        std::vector<std::uint8_t> trimmed(std::size_t(nw) * std::size_t(nh));
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x)
                trimmed[std::size_t(x) + std::size_t(y) * std::size_t(nw)] =
                    m_mask[std::size_t(left + x) + std::size_t(top + y) * std::size_t(w)];
        m_mask.swap(trimmed);
        m_offset.x += left;
        m_offset.y += top;
        m_size = math::Point2<int>(nw, nh);
    }
    // Both steps read the offset and size, so they must follow the change of the rectangle.
    build_image();
    update_junction_point();
}

// Spreads the bytes over the whole source picture, with zeros around them. With offset (1, 2) and
// a picture 5 wide, the mask's first byte goes to index 1 + 2 * 5 = 11.
void MaskData::untrim() {
    ProfileScope scope("MaskData::untrim()");
    if (!m_image) {
        TARVO_EXPECT(m_image);
        return;
    }
    const int W = m_image->GetWidth(), H = m_image->GetHeight();
    std::vector<std::uint8_t> full(std::size_t(std::max(W, 0)) * std::size_t(std::max(H, 0)));
    // Bytes that a damaged cache would place outside the picture are dropped.
    for (int y = 0; y < m_size.y; ++y) {
        const int ty = y + m_offset.y;
        for (int x = 0; x < m_size.x; ++x) {
            const int tx = x + m_offset.x;
            if (tx >= 0 && tx < W && ty >= 0 && ty < H)
                full[std::size_t(tx) + std::size_t(ty) * std::size_t(W)] =
                    m_mask[std::size_t(x) + std::size_t(y) * std::size_t(m_size.x)];
        }
    }
    m_mask.swap(full);
    m_offset = math::Point2<int>(0, 0);
    m_size = math::Point2<int>(W, H);
    build_image();
    update_junction_point();
}

// The junction point is the mask's position measured from the top left corner of its rectangle.
// With x values of 100 for the position, 40 for the picture and 10 for the offset it is 50; a trim
// that moves the corner right by 5 makes it 45, and corner plus junction point remains 100.
void MaskData::update_junction_point() {
    if (!m_reader) {
        TARVO_EXPECT(m_reader);
        return;
    }
    boost::shared_ptr<logic::PresentationData> presentation =
        m_reader->presentation_data_for_change(BasicStrDup<char>(m_name));
    if (!presentation) {
        TARVO_EXPECT(presentation);
        return;
    }
    presentation->junction_point =
        math::Point2<float>(m_position.x - (m_image_position.x + float(m_offset.x)),
                            m_position.y - (m_image_position.y + float(m_offset.y)));
}

void MaskData::paint(const logic::ObjsDataManager& manager, const math::Point2<int>& point,
                     std::uint8_t value, int mode) {
    if (!m_image)
        return;
    // The picture's place may be any float a cache holds: it is compared in doubles, so that
    // only a point on the picture gets to int arithmetic (NaN fails every comparison).
    const double gx = std::trunc(m_image_position.x), gy = std::trunc(m_image_position.y);
    if (!(point.x >= gx && point.x < gx + m_image->GetWidth() && point.y >= gy &&
          point.y < gy + m_image->GetHeight()))
        return;
    // px and py count from the picture's corner, mx and my from the mask's. The second pair is
    // 64-bit because subtracting a large negative offset could overflow an int.
    const int px = int(point.x - gx), py = int(point.y - gy);
    const std::int64_t mx = std::int64_t(px) - m_offset.x, my = std::int64_t(py) - m_offset.y;
    if (mx < 0 || mx >= m_size.x || my < 0 || my >= m_size.y)
        return;
    std::uint8_t& byte = m_mask[std::size_t(mx) + std::size_t(my) * std::size_t(m_size.x)];
    // A byte of 100 painted with 200 changes in mode 0 and stays in mode 1. An equal value returns
    // early in both, so it does not mark the mask as painted.
    if (mode == 0) {
        if (byte >= value)
            return;
    } else if (mode == 1) {
        if (byte <= value)
            return;
    } else {
        return;
    }
    byte = value;
    m_painted = true;
    // The built picture covers the mask's rectangle only: it is indexed like the mask, so a
    // trimmed mask is painted where it lies and never past the picture's end.
    if (m_built_image && m_built_image->GetWidth() == m_size.x &&
        m_built_image->GetHeight() == m_size.y) {
        std::uint32_t& pixel = m_built_image->GetBits()[mx + my * m_size.x];
        pixel = (pixel & 0x00FFFFFFu) | (std::uint32_t(value) << 24);
        m_built_image->BitsChanged();
    }
    boost::shared_ptr<logic::PresentationData> presentation =
        manager.presentation_data(BasicStrDup<char>(m_name));
    if (!presentation)
        return;
    // The box is in pixels of the source picture, with right and bottom one past the last painted
    // pixel. A box less than one pixel wide or high counts as empty and is replaced. Painting (7,
    // 3) first gives 7, 3, 8, 4 for left, top, right and bottom; (5, 4) then widens it to 5, 3, 8,
    // 5.
    math::RectI& box = presentation->painted_box;
    if (box.right - box.left < 1 || box.bottom - box.top < 1) {
        box = math::RectI{px, py, px + 1, py + 1};
    } else {
        box.left = std::min(box.left, px);
        box.top = std::min(box.top, py);
        box.right = std::max(box.right, px + 1);
        box.bottom = std::max(box.bottom, py + 1);
    }
}

} // namespace tarvo::game::core
