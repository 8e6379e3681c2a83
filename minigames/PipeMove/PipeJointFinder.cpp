/*
 * Finds where one pipe piece meets its neighbours by turning each connected seam mark on it into a
 * joint record. The constructor runs everything: it takes the bits of both masks, scans the piece
 * image, floods each mark not yet visited, then compares the pixels on either side of the piece's
 * half to choose the outward direction. Points are in piece coordinates, and m_position shifts
 * them into the masks. The masks are held by shared pointer because the raw bit pointers lead into
 * them.
 */
#include "minigames/PipeMove/PipeJointFinder.h"

#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "base/util/Text.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <algorithm>

namespace tarvo::pipe_move {

using math::Point2;
using math::Vector2;

namespace {

constexpr std::uint32_t opaque_white = 0xFFFFFFFFu;

int sign(int v) {
    return (v > 0) - (v < 0);
}

std::string point_text(const Point2<int>& p) {
    return to_string_vector2(p.x, p.y);
}

} // namespace

// Inclusive corners: a one-pixel box has lx() == 0.
struct FinderElementConnections::Box {
    int left, top, right, bottom;

    explicit Box(const Point2<int>& p) : left(p.x), top(p.y), right(p.x), bottom(p.y) {}
    void grow(const Point2<int>& p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    int lx() const { return right - left; }
    int ly() const { return bottom - top; }
};

FinderElementConnections::FinderElementConnections(
    const boost::shared_ptr<Sexy::MemoryImage>& element_image, const Point2<int>& position,
    const boost::shared_ptr<Sexy::MemoryImage>& cutting_mask, std::uint32_t color,
    const boost::shared_ptr<Sexy::MemoryImage>& marking_mask)
    : m_element_image(element_image), m_position(position), m_cutting_mask(cutting_mask),
      m_color(color), m_marking_mask(marking_mask) {
    ProfileScope profile("FinderElementConnections::FinderElementConnections()");
    TARVO_EXPECT(m_element_image);
    TARVO_EXPECT(cutting_mask && marking_mask);
    // Leaving here keeps m_joints empty and m_cut_bits null, so on_element answers false for any
    // point.
    if (!m_element_image || !cutting_mask || !marking_mask)
        return;
    TARVO_EXPECT(cutting_mask->GetHeight() == marking_mask->GetHeight() &&
                 cutting_mask->GetWidth() == marking_mask->GetWidth());
    // The marks would be read at the wrong pixels: no joint beats a wrong one.
    if (cutting_mask->GetHeight() != marking_mask->GetHeight() ||
        cutting_mask->GetWidth() != marking_mask->GetWidth())
        return;
    m_cut_bits = cutting_mask->GetBits();
    m_mark_bits = marking_mask->GetBits();
    m_mask_width = cutting_mask->GetWidth();
    m_mask_height = cutting_mask->GetHeight();
    if (!m_cut_bits || !m_mark_bits)
        return;
    // Sized by the whole mask, not the piece, because a flood also crosses the half of the seam on
    // the neighbouring piece.
    m_visited.assign(std::size_t(m_mask_width) * std::size_t(m_mask_height), false);
    const int width = m_element_image->GetWidth();
    const int height = m_element_image->GetHeight();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const Point2<int> q(x, y);
            if (is_joint_pixel(q) && !m_visited[mask_index(q)])
                flood_joint(q);
        }
}

FinderElementConnections::~FinderElementConnections() = default;

bool FinderElementConnections::in_mask(const Point2<int>& q) const {
    const int x = m_position.x + q.x;
    const int y = m_position.y + q.y;
    return x >= 0 && y >= 0 && x < m_mask_width && y < m_mask_height;
}

// Row-major index into either mask, as both have the same size. With m_position (100, 40) and a
// mask 512 wide, q (3, 2) gives 42 * 512 + 103 = 21607. The point must pass in_mask first: a
// negative coordinate would become a huge value in the cast.
std::size_t FinderElementConnections::mask_index(const Point2<int>& q) const {
    return std::size_t(m_position.y + q.y) * std::size_t(m_mask_width) +
           std::size_t(m_position.x + q.x);
}

bool FinderElementConnections::on_element(const Point2<int>& q) const {
    if (!m_element_image || !m_cut_bits || q.x < 0 || q.y < 0 ||
        q.x >= m_element_image->GetWidth() || q.y >= m_element_image->GetHeight() || !in_mask(q))
        return false;
    // Only the exact region colour counts, so a neighbour's pixels inside this piece's bounding
    // box are left out.
    return m_cut_bits[mask_index(q)] == m_color;
}

bool FinderElementConnections::is_joint_pixel(const Point2<int>& q) const {
    // on_element goes first because it proves that the index lies inside the masks.
    return on_element(q) && m_mark_bits[mask_index(q)] != opaque_white;
}

// Walks one pixel at a time, so a and b must share a row or column, or the walk can step past b
// and never end. Points outside the piece image or the mask count as zero, which lets make_joint
// probe a line beyond the edge.
int FinderElementConnections::count_on_element(const Point2<int>& a, const Point2<int>& b) const {
    const Point2<int> step(sign(b.x - a.x), sign(b.y - a.y));
    int count = 0;
    Point2<int> p = a;
    for (;;) {
        if (on_element(p))
            ++count;
        if (p.x == b.x && p.y == b.y)
            break;
        p.x += step.x;
        p.y += step.y;
    }
    return count;
}

// Breadth-first fill through side neighbours of exactly the start's colour, so touching seams of
// different colours stay apart. One box measures the whole seam, the other only the half on this
// piece.
void FinderElementConnections::flood_joint(const Point2<int>& start) {
    const std::uint32_t c = m_mark_bits[mask_index(start)];
    m_queue.clear();
    m_queue.reserve(std::size_t(m_element_image->GetWidth()) *
                    std::size_t(m_element_image->GetHeight()));
    m_queue.push_back(start);
    m_visited[mask_index(start)] = true;
    Box connection_box_total(start);
    Box connection_box_on_element(start);
    static const Point2<int> offsets[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (std::size_t head = 0; head < m_queue.size(); ++head) {
        // Copied, since push_back below may reallocate the queue.
        const Point2<int> q = m_queue[head];
        for (const Point2<int>& o : offsets) {
            const Point2<int> n(q.x + o.x, q.y + o.y);
            if (!in_mask(n))
                continue;
            const std::size_t i = mask_index(n);
            if (m_visited[i] || m_mark_bits[i] != c)
                continue;
            // Marked when queued, not when taken out, so no pixel enters the queue twice.
            m_visited[i] = true;
            m_queue.push_back(n);
            connection_box_total.grow(n);
            if (on_element(n))
                connection_box_on_element.grow(n);
        }
    }

    const std::string where = point_text({m_position.x + start.x, m_position.y + start.y});
    // Box sides are differences, so one is added to count pixels. A seam on columns 10 and 11,
    // rows 5 to 24, with the piece on column 10, gives w = 1 and h = 20.
    const int w = connection_box_on_element.lx() + 1;
    const int h = connection_box_on_element.ly() + 1;
    // The half must be one pixel thick in exactly one direction. A single pixel or a thicker block
    // is reported, and the work still goes on below.
    if ((w == 1) == (h == 1))
        soft_check(
            ("Неправильная разметка стыка или стыкующихся краев деталей. Стык с точкой: " + where)
                .c_str());
    if (w < h) {
        TARVO_EXPECT(connection_box_total.lx() == 1);
        TARVO_EXPECT(connection_box_on_element.lx() == 0);
        if (connection_box_total.ly() != connection_box_on_element.ly())
            soft_check(("Не по всей длине точки вертикального стыка находятся на детали. Стык с "
                        "точкой: " +
                        where)
                           .c_str());
        make_joint({-1, 0}, {1, 0}, {connection_box_on_element.left, connection_box_on_element.top},
                   {connection_box_on_element.left, connection_box_on_element.bottom},
                   {connection_box_on_element.right, connection_box_on_element.top},
                   {connection_box_on_element.right, connection_box_on_element.bottom}, c);
    } else {
        TARVO_EXPECT(connection_box_total.ly() == 1);
        TARVO_EXPECT(connection_box_on_element.ly() == 0);
        if (connection_box_total.lx() != connection_box_on_element.lx())
            soft_check(("Не по всей длине точки горизонтального стыка находятся на детали. Стык "
                        "с точкой: " +
                        where)
                           .c_str());
        make_joint({0, -1}, {0, 1}, {connection_box_on_element.left, connection_box_on_element.top},
                   {connection_box_on_element.right, connection_box_on_element.top},
                   {connection_box_on_element.left, connection_box_on_element.bottom},
                   {connection_box_on_element.right, connection_box_on_element.bottom}, c);
    }
}

// Counts piece points one pixel beyond each side of the half; the side with fewer is outward,
// since the body lies on the other. For a half on column 10, rows 5 to 24, with the body to its
// left, column 9 gives m1 = 20 and column 11 gives m2 = 0, so the direction is (1, 0).
void FinderElementConnections::make_joint(const Vector2<int>& d1, const Vector2<int>& d2,
                                          const Point2<int>& first_start,
                                          const Point2<int>& first_end,
                                          const Point2<int>& second_start,
                                          const Point2<int>& second_end, std::uint32_t color) {
    const int m1 = count_on_element({first_start.x + d1.x, first_start.y + d1.y},
                                    {first_end.x + d1.x, first_end.y + d1.y});
    const int m2 = count_on_element({second_start.x + d2.x, second_start.y + d2.y},
                                    {second_end.x + d2.x, second_end.y + d2.y});
    const std::string where =
        point_text({m_position.x + first_start.x, m_position.y + first_start.y});
    const std::string size =
        point_text({m_element_image->GetWidth(), m_element_image->GetHeight()});
    // With no piece points on either side, nothing tells inside from outside, so no joint is
    // added.
    if (m1 == 0 && m2 == 0) {
        soft_check(("У стыка с координатой (" + where + ") для детали (позиция: (" +
                    point_text(m_position) + "), размер: (" + size +
                    ") невозможно определить направление стыка")
                       .c_str());
        return;
    }
    // Only reported: the joint is still made, and equal counts choose the second line.
    if (m1 > 0 && m2 > 0)
        soft_check(("У стыка с координатой (" + where +
                    ") у обоих линий есть точки относящиеся к детали: позиция (" +
                    point_text(m_position) + ") размер (" + size + ")")
                       .c_str());
    JointRecord joint;
    if (m1 < m2) {
        joint.first = first_start;
        joint.second = first_end;
        joint.direction = d1;
    } else {
        joint.first = second_start;
        joint.second = second_end;
        joint.direction = d2;
    }
    joint.color = Sexy::Color(color);
    m_joints.push_back(joint);
}

} // namespace tarvo::pipe_move
