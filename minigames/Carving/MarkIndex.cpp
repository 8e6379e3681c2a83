/*
 * Stores marks in a map sorted by row and left edge, and decides whether a set of marks fits a set
 * of targets. marks_match_targets() asks find() for the marks near each target, makes a graph of
 * the possible pairs and lets a bipartite matching tell whether all targets can be served at once.
 * find() depends on the largest width and height that add() records.
 */
#include "minigames/Carving/MarkIndex.h"

#include "support/BipartiteMatching.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace tarvo::carving {

namespace {

// Clamps instead of wrapping, so differences worked out in 64 bits stay usable near the ends of
// int.
int to_int(std::int64_t v) {
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : int(v);
}

// A box edge truncated toward zero. Marks lie on the board, far inside 2^30, so any farther
// edge (a huge or not-a-number tolerance) is cut there and never overflows.
int box_edge(float v) {
    constexpr int limit = 1 << 30;
    // Written as a negated test so that a not-a-number value, for which each comparison is false,
    // also ends here and never reaches the cast.
    if (!(v > -float(limit)))
        return -limit;
    if (v >= float(limit))
        return limit;
    return int(v);
}

} // namespace

void MarkIndex::add(const math::RectI& rect, int value) {
    m_entries.emplace(Key(row_of(rect.top), rect.left), Entry{rect, value});
    // find() widens its box by these maxima; if one were too small, entries that start left of or
    // above the box but reach into it would be missed.
    m_max_width = std::max(m_max_width, to_int(std::int64_t(rect.right) - rect.left));
    m_max_height = std::max(m_max_height, to_int(std::int64_t(rect.bottom) - rect.top));
}

void MarkIndex::find(const math::RectI& rect, std::vector<Entry>& out) const {
    // Every entry that can overlap rect starts inside the box widened by the largest entry.
    const int left = to_int(std::int64_t(rect.left) - m_max_width);
    const int top = to_int(std::int64_t(rect.top) - m_max_height);
    const int last_row = row_of(rect.bottom);
    // Skips from row to row instead of walking whole rows. For 1 x 1 marks and a box x 12 to 18, y
    // 20 to 26, with rows one pixel high, the walk starts at key (19, 11). An entry in row 20 at
    // left 5 jumps to (20, 11), and one at left 18 jumps to (21, 11).
    auto it = m_entries.lower_bound(Key(row_of(top), left));
    while (it != m_entries.end()) {
        const auto [row, entry_left] = it->first;
        if (row > last_row)
            break;
        if (entry_left < left) {
            it = m_entries.lower_bound(Key(row, left));
            continue;
        }
        if (entry_left >= rect.right) {
            // Keeps row + 1 from overflowing.
            if (row == INT_MAX)
                break;
            it = m_entries.lower_bound(Key(row + 1, left));
            continue;
        }
        const math::RectI& r = it->second.rect;
        // The exact test is still needed: the widened box lets in entries that end before rect,
        // and a row may hold several top edges.
        if (r.left < rect.right && rect.left < r.right && r.top < rect.bottom &&
            rect.top < r.bottom)
            out.push_back(it->second);
        ++it;
    }
}

bool marks_match_targets(const MarkIndex& marks, const std::vector<math::Point2<int>>& targets,
                         float sx, float sy, float error_dist_max) {
    namespace matching = game::lib::maximum_bipartite_matching;
    const std::size_t n = targets.size();
    if (marks.size() != n)
        return false;
    if (n == 0)
        return true;
    // Target k is joined to the number of each mark in its box. Taking the first mark found would
    // not do: on one line with tolerance 3, targets at 10 and 14 and marks at 12 and 8, target 10
    // can take either mark but target 14 only 12. The matching gives 8 to the first and 12 to the
    // second.
    const auto graph = boost::make_shared<matching::Graph>();
    graph->x_count = graph->y_count = std::int32_t(n);
    graph->adjacency.resize(n);
    std::vector<MarkIndex::Entry> found;
    for (std::size_t k = 0; k < n; ++k) {
        const float cx = float(targets[k].x) * sx, cy = float(targets[k].y) * sy;
        const math::RectI box{box_edge(cx - error_dist_max), box_edge(cy - error_dist_max),
                              box_edge(cx + error_dist_max), box_edge(cy + error_dist_max)};
        found.clear();
        marks.find(box, found);
        if (found.empty())
            return false;
        for (const MarkIndex::Entry& mark : found)
            if (mark.value >= 0 && std::size_t(mark.value) < n)
                graph->adjacency[k].push_back(mark.value);
    }
    matching::BipartiteMatching pairs;
    pairs.set_graph(graph);
    pairs.compute();
    // The counts are equal, so a matching of size n uses every target and every mark exactly once.
    return pairs.matching_size() == n;
}

} // namespace tarvo::carving
