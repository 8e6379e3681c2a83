/*
 * Splits a picture into separately owned images and maps picture coordinates onto them. After set
 * has built the parts, edits go through pixel or clear_parts, which flag the parts they touch;
 * commit then notifies the flagged parts and clears the flags. Images, bit pointers and flags are
 * parallel lists with the same row-by-row index, so they have to be rebuilt or emptied together.
 * Drawing does not commit, so commit belongs between the last edit and draw.
 */
#include "support/ImagePartsGrid.h"

#include "base/log/Log.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <algorithm>

namespace tarvo::game::lib {
namespace {

// Rounds up for totals of zero or more: 100 in 3 parts gives 34.
int ceil_div(int total, int parts) {
    return total / parts + (total % parts != 0 ? 1 : 0);
}

} // namespace

ImagePartsGrid::ImagePartsGrid() = default;
ImagePartsGrid::~ImagePartsGrid() = default;

void ImagePartsGrid::set(const math::Dimensions2I& size_overall, int parts_num_by_x,
                         int parts_num_by_y) {
    TARVO_EXPECT(parts_num_by_x > 0 && parts_num_by_y > 0);
    if (parts_num_by_x <= 0 || parts_num_by_y <= 0)
        return;
    m_size_overall = size_overall;
    m_parts_by_x = parts_num_by_x;
    m_parts_by_y = parts_num_by_y;
    m_images.clear();
    m_bits.clear();
    const std::size_t count = std::size_t(parts_num_by_x) * std::size_t(parts_num_by_y);
    m_images.reserve(count);
    m_bits.reserve(count);
    // Rounding up keeps every picture pixel within the grid. A width of 100 in 3 parts gives 34,
    // 34 and 32; a width of 5 in 4 parts gives 2, 2, 2 and 0.
    m_part_size = {ceil_div(size_overall.width, parts_num_by_x),
                   ceil_div(size_overall.height, parts_num_by_y)};
    // The last column and row take the rest; with rounded-up parts the rest can be nothing.
    const int last_width =
        std::max(0, size_overall.width - (parts_num_by_x - 1) * m_part_size.width);
    const int last_height =
        std::max(0, size_overall.height - (parts_num_by_y - 1) * m_part_size.height);
    for (int row = 0; row < parts_num_by_y; ++row) {
        for (int column = 0; column < parts_num_by_x; ++column) {
            auto part = boost::shared_ptr<Sexy::MemoryImage>(new Sexy::MemoryImage);
            part->Create(column == parts_num_by_x - 1 ? last_width : m_part_size.width,
                         row == parts_num_by_y - 1 ? last_height : m_part_size.height);
            // Borrowed pointer into the image's own storage; the entry in m_images keeps the image
            // alive.
            m_bits.push_back(part->GetBits());
            m_images.push_back(part);
        }
    }
    m_changed.assign(count, false);
}

// The part is flagged when the reference is handed out, so a mere read through here also costs a
// notification at the next commit. The reference must not be kept across set or reset, which
// release the parts.
std::uint32_t& ImagePartsGrid::pixel(int x, int y) {
    const bool inside = !m_images.empty() && x >= 0 && y >= 0 && x < m_size_overall.width &&
                        y < m_size_overall.height;
    TARVO_EXPECT(inside);
    // The scratch pixel is zeroed on each such call, so nothing written to it earlier is read
    // back.
    if (!inside)
        return m_scratch = 0;
    const auto [index, offset] = part_of(x, y);
    m_changed[index] = true;
    return m_bits[index][offset];
}

// In a 100 x 60 picture cut 3 by 2 the parts are 34 x 30. Pixel (70, 40) falls in column 2, row 1,
// so the index is 5; inside the part it is (2, 10), and as that last part is 32 wide the offset is
// 2 + 10 * 32 = 322.
std::pair<std::size_t, std::size_t> ImagePartsGrid::part_of(int x, int y) const {
    const std::size_t index =
        std::size_t(x / m_part_size.width + (y / m_part_size.height) * m_parts_by_x);
    // The row step is the part's actual width, because the last column can be narrower than
    // m_part_size.
    const std::size_t offset =
        std::size_t(x % m_part_size.width) +
        std::size_t(y % m_part_size.height) * std::size_t(m_images[index]->GetWidth());
    return {index, offset};
}

void ImagePartsGrid::set_alpha(int alpha) {
    // Only the low byte counts, so 256 acts as 0.
    const std::uint32_t a = std::uint32_t(alpha & 0xFF) << 24;
    for (int y = 0; y < m_size_overall.height && !m_images.empty(); ++y)
        for (int x = 0; x < m_size_overall.width; ++x) {
            std::uint32_t& p = pixel(x, y);
            p = (p & 0x00FFFFFFu) | a;
        }
}

void ImagePartsGrid::copy_alpha(Sexy::MemoryImage& src) {
    const bool same_size =
        m_size_overall.width == src.GetWidth() && m_size_overall.height == src.GetHeight();
    TARVO_EXPECT(same_size);
    const std::uint32_t* bits = src.GetBits();
    if (!same_size || !bits || m_images.empty())
        return;
    const int width = m_size_overall.width;
    for (int y = 0; y < m_size_overall.height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t& p = pixel(x, y);
            p = (p & 0x00FFFFFFu) | (bits[x + y * width] & 0xFF000000u);
        }
}

void ImagePartsGrid::copy_from(Sexy::MemoryImage& image_src) {
    const bool same_size = m_size_overall.width == image_src.GetWidth() &&
                           m_size_overall.height == image_src.GetHeight();
    // After reset the overall size is zero, so a non-empty image stops here until set is called
    // again.
    if (!same_size) {
        soft_check("m_size_overall == image_size(image_src)");
        return;
    }
    const int width = image_src.GetWidth();
    const int height = image_src.GetHeight();
    if (width <= 0 || height <= 0)
        return;
    const std::uint32_t* source = image_src.GetBits();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            pixel(x, y) = source[x + y * width];
}

// Writes to the bits directly instead of through pixel, so it has to set the flags itself. The
// size is taken from each part, since those at the right and bottom edges may be smaller.
void ImagePartsGrid::clear_parts() {
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        const Sexy::MemoryImage& part = *m_images[i];
        std::fill_n(m_bits[i], std::size_t(part.GetWidth()) * std::size_t(part.GetHeight()), 0u);
        m_changed[i] = true;
    }
}

void ImagePartsGrid::reset() {
    m_images.clear();
    m_bits.clear();
    m_changed.clear();
    m_size_overall = {};
    m_part_size = {};
    m_parts_by_x = 0;
    m_parts_by_y = 0;
}

void ImagePartsGrid::commit() {
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        // Untouched parts are skipped, which keeps the cost of a small edit to the parts it hit.
        if (!m_changed[i])
            continue;
        m_images[i]->BitsChanged();
        m_changed[i] = false;
    }
}

void ImagePartsGrid::draw(Sexy::Graphics& g, const math::Point2<int>& position) {
    for (int row = 0; row < m_parts_by_y; ++row) {
        for (int column = 0; column < m_parts_by_x; ++column) {
            const std::size_t index = std::size_t(column + row * m_parts_by_x);
            if (index >= m_images.size()) {
                soft_check("part_by_x + part_by_y * m_parts_by_x < m_images.size()");
                return;
            }
            // Full part sizes are right for the last column and row too: they are smaller, but
            // start at the same regular step.
            g.DrawImage(m_images[index].get(), position.x + m_part_size.width * column,
                        position.y + m_part_size.height * row);
        }
    }
}

} // namespace tarvo::game::lib
