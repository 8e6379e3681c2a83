#pragma once
// The joints of one pipe piece: every seam the content author marked in the marking mask (a
// straight line two pixels wide, one column or row on each of the two pieces, of a colour of
// its own) gives the piece the half that lies on it, with its outward direction. Two pieces
// whose joints agree in length, orientation and colour fit together there.
#include "base/util/Math.h"
#include "platform/sexy/graphics/Color.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Sexy {
class MemoryImage;
}

namespace tarvo::pipe_move {

struct JointRecord {
    // The ends of the joint's line in the piece image's coordinates: the top or left end first.
    math::Point2<int> first;
    math::Point2<int> second;
    // Outward: (-1, 0), (1, 0), (0, -1) or (0, 1).
    math::Vector2<int> direction;
    // The mark's colour in the marking mask.
    Sexy::Color color;
};

class FinderElementConnections {
public:
    // Does all the work. The piece image is the piece's bounding box at position in the
    // masks; color (ARGB) is the piece's region in the cutting mask. Faulty marks are logged
    // as soft checks naming their picture pixel; masks of different sizes give no joints.
    FinderElementConnections(const boost::shared_ptr<Sexy::MemoryImage>& element_image,
                             const math::Point2<int>& position,
                             const boost::shared_ptr<Sexy::MemoryImage>& cutting_mask,
                             std::uint32_t color,
                             const boost::shared_ptr<Sexy::MemoryImage>& marking_mask);
    ~FinderElementConnections();

    // In the order found (piece columns left to right, each top to bottom).
    const std::vector<JointRecord>& joints() const { return m_joints; }

    // q (piece coordinates) lies in the piece image and on the piece's region.
    bool on_element(const math::Point2<int>& q) const;
    // On the piece and not opaque white in the marking mask.
    bool is_joint_pixel(const math::Point2<int>& q) const;
    // Points of the piece on the row or column from a to b, both included.
    int count_on_element(const math::Point2<int>& a, const math::Point2<int>& b) const;

private:
    struct Box;
    void flood_joint(const math::Point2<int>& start);
    void make_joint(const math::Vector2<int>& d1, const math::Vector2<int>& d2,
                    const math::Point2<int>& first_start, const math::Point2<int>& first_end,
                    const math::Point2<int>& second_start, const math::Point2<int>& second_end,
                    std::uint32_t color);
    bool in_mask(const math::Point2<int>& q) const;
    std::size_t mask_index(const math::Point2<int>& q) const;

    boost::shared_ptr<Sexy::MemoryImage> m_element_image;
    math::Point2<int> m_position;
    boost::shared_ptr<Sexy::MemoryImage> m_cutting_mask;
    std::uint32_t m_color = 0;
    boost::shared_ptr<Sexy::MemoryImage> m_marking_mask;
    const std::uint32_t* m_cut_bits = nullptr;
    const std::uint32_t* m_mark_bits = nullptr;
    int m_mask_width = 0;
    int m_mask_height = 0;
    std::vector<bool> m_visited;
    std::vector<math::Point2<int>> m_queue;
    std::vector<JointRecord> m_joints;
};

} // namespace tarvo::pipe_move
