#pragma once
// Cuts a picture into pieces along the regions of a cutting mask: every 4-connected area of one
// exact mask colour (alpha included) becomes a piece with its own image cropped to the area's
// box, its place in the picture, its mask colour and, on request, a black shadow of its shape.
// All work is done at construction.
#include "base/util/Math.h"
#include "platform/sexy/graphics/Color.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace Sexy {
class MemoryImage;
}

class ImageCutterByMask {
public:
    struct Piece {
        boost::shared_ptr<Sexy::MemoryImage> image;
        // Empty unless a shadow alpha above 0 was asked for.
        boost::shared_ptr<Sexy::MemoryImage> shadow;
        // The top-left corner of the piece's box in the picture.
        tarvo::math::Point2<int> position;
        Sexy::Color color;
    };

    // Pictures and masks of different sizes are reported and cut within their common size. An
    // area under which the picture is wholly transparent gives no piece: nothing of it could
    // be seen.
    ImageCutterByMask(const boost::shared_ptr<Sexy::MemoryImage>& image,
                      const boost::shared_ptr<Sexy::MemoryImage>& mask, int shadow_alpha);
    ~ImageCutterByMask();

    const std::vector<Piece>& pieces() const { return m_pieces; }

private:
    void cut(int start_x, int start_y, int using_mark, int shadow_alpha);

    boost::shared_ptr<Sexy::MemoryImage> m_image;
    boost::shared_ptr<Sexy::MemoryImage> m_mask;
    std::vector<Piece> m_pieces;
    std::vector<int> m_labels;
    std::vector<tarvo::math::Point2<int>> m_stack;
    int m_width = 0;
    int m_height = 0;
};
