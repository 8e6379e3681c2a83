#pragma once
// The carving game's record of stamped marks and the completion check over it. Each instrument
// keeps its marks in an index of board rectangles ordered by row and left edge, so that a box
// query walks only the rows and columns of the box; a pattern is matched when its targets and
// the marks pair off one to one, each mark within the tolerance of its target.
#include "base/util/Math.h"

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace tarvo::carving {

class MarkIndex {
public:
    struct Entry {
        math::RectI rect;
        int value = 0;
    };

    explicit MarkIndex(int cell_height = 1) : m_cell_height(cell_height > 0 ? cell_height : 1) {}

    void add(const math::RectI& rect, int value);
    // Appends every entry whose rectangle overlaps rect, both half-open.
    void find(const math::RectI& rect, std::vector<Entry>& out) const;
    std::size_t size() const { return m_entries.size(); }
    int max_width() const { return m_max_width; }
    int max_height() const { return m_max_height; }

    // The 1 x 1 rectangle of a board point.
    static math::RectI point_rect(const math::Point2<int>& p) {
        return {p.x, p.y, p.x + 1, p.y + 1};
    }

private:
    using Key = std::pair<int, int>; // (row, left)
    int row_of(int top) const { return top / m_cell_height; }

    int m_cell_height;
    std::multimap<Key, Entry> m_entries;
    int m_max_width = 0;
    int m_max_height = 0;
};

// True when the marks (values 0 .. n - 1, n the number of targets) and the targets pair off one
// to one, each target carried to the board by (sx, sy) and matched by a mark inside its box of
// error_dist_max either side, right and bottom edges outside.
bool marks_match_targets(const MarkIndex& marks, const std::vector<math::Point2<int>>& targets,
                         float sx, float sy, float error_dist_max);

} // namespace tarvo::carving
