/*
 * Flood-fills the mask into labelled areas and copies the picture's pixels under each area into an
 * image of its own. The constructor scans column by column and calls cut at every pixel that has
 * no label yet, so pieces come out ordered by the first pixel the scan meets. The label table is
 * shared by all the calls and ties them together: it stops an area from being cut twice and tells
 * cut which pixels of a box belong to its area.
 */
#include "support/ImageCutterByMask.h"

#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <algorithm>

using tarvo::math::Point2;

ImageCutterByMask::ImageCutterByMask(const boost::shared_ptr<Sexy::MemoryImage>& image,
                                     const boost::shared_ptr<Sexy::MemoryImage>& mask,
                                     int shadow_alpha)
    : m_image(image), m_mask(mask) {
    tarvo::ProfileScope profile("ImageCutterByMask::ImageCutterByMask()");
    TARVO_EXPECT(m_image && m_mask);
    if (!m_image || !m_mask)
        return;
    TARVO_EXPECT(m_image->GetHeight() == m_mask->GetHeight() &&
                 m_image->GetWidth() == m_mask->GetWidth());
    m_width = std::min(m_image->GetWidth(), m_mask->GetWidth());
    m_height = std::min(m_image->GetHeight(), m_mask->GetHeight());
    if (m_width <= 0 || m_height <= 0 || !m_image->GetBits() || !m_mask->GetBits())
        return;
    // 0 means not reached yet, which is why marks start at 1.
    m_labels.assign(std::size_t(m_width) * m_height, 0);
    // Skipped areas keep their own marks, so a mark is not always a place in the list.
    int marks = 0;
    for (int x = 0; x < m_width; ++x)
        for (int y = 0; y < m_height; ++y)
            if (m_labels[x + std::size_t(y) * m_width] == 0)
                cut(x, y, ++marks, shadow_alpha);
}

ImageCutterByMask::~ImageCutterByMask() = default;

void ImageCutterByMask::cut(int start_x, int start_y, int using_mark, int shadow_alpha) {
    TARVO_EXPECT(using_mark);
    const std::uint32_t* mask = m_mask->GetBits();
    // Rows are stepped by each image's own width, since either may be wider than the common area
    // in m_width.
    const int mask_width = m_mask->GetWidth();
    const std::uint32_t color = mask[start_x + start_y * mask_width];
    auto label = [&](int x, int y) -> int& { return m_labels[x + std::size_t(y) * m_width]; };

    m_stack.clear();
    m_stack.reserve(std::size_t(m_width) * m_height);
    m_stack.emplace_back(start_x, start_y);
    // Labelled when pushed, not when popped, so a pixel enters the stack at most once and the
    // reserved size is enough.
    label(start_x, start_y) = using_mark;
    int left = start_x, right = start_x, top = start_y, bottom = start_y;
    static const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    while (!m_stack.empty()) {
        const Point2<int> p = m_stack.back();
        m_stack.pop_back();
        for (const auto& step : steps) {
            const int x = p.x + step[0];
            const int y = p.y + step[1];
            // As unsigned, -1 becomes a huge number, so one comparison catches both sides.
            if (unsigned(x) >= unsigned(m_width) || unsigned(y) >= unsigned(m_height))
                continue;
            if (label(x, y) != 0 || mask[x + y * mask_width] != color)
                continue;
            label(x, y) = using_mark;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            m_stack.emplace_back(x, y);
        }
    }

    const std::uint32_t* picture = m_image->GetBits();
    const int picture_width = m_image->GetWidth();
    Piece piece;
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    piece.image.reset(new Sexy::MemoryImage);
    piece.image->Create(width, height);
    std::uint32_t* out = piece.image->GetBits();
    std::uint32_t* shadow = nullptr;
    if (shadow_alpha > 0) {
        piece.shadow.reset(new Sexy::MemoryImage);
        piece.shadow->Create(width, height);
        shadow = piece.shadow->GetBits();
    }
    bool visible = false;
    for (int x = left; x <= right; ++x) {
        for (int y = top; y <= bottom; ++y) {
            // The box may also hold pixels of neighbouring areas; they are not written and stay as
            // Create left them.
            if (label(x, y) != using_mark)
                continue;
            const std::uint32_t pixel = picture[x + y * picture_width];
            const std::size_t to = (x - left) + std::size_t(y - top) * width;
            out[to] = pixel;
            visible = visible || (pixel >> 24) != 0;
            // Only the alpha byte is set, which leaves the colour black: shadow alpha 128 over an
            // opaque pixel gives 128 * 255 >> 8 = 127.
            if (shadow)
                shadow[to] = ((std::uint32_t(shadow_alpha) * (pixel >> 24)) >> 8) << 24;
        }
    }
    // The labels remain although the piece is dropped, so the scan does not come back to this
    // area.
    if (!visible)
        return;
    piece.image->BitsChanged();
    if (piece.shadow)
        piece.shadow->BitsChanged();
    piece.position = {left, top};
    piece.color = Sexy::Color(color);
    m_pieces.push_back(piece);
}
