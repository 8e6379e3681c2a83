/*
 * Grows a matching between x and y nodes one augmenting path at a time. set_graph comes first and
 * empties both pair tables; compute then runs try_augment from each x node, and unmatch takes a
 * pair back out. The path search and the reachability walk share one stack and one marks list, and
 * each refills both at its start, so neither depends on what an earlier call left there.
 */
#include "support/BipartiteMatching.h"

#include "support/ValueParsers.h"

#include <algorithm>

namespace tarvo::game::lib::maximum_bipartite_matching {

struct BipartiteMatching::Private {
    boost::shared_ptr<Graph> graph;
    std::uint32_t matching_size = 0;
    std::vector<std::int32_t> stack;
    // During a search: the x node each x node was reached from (-1 while not visited); during
    // a reachability walk: 1 visited, 0 not.
    std::vector<std::int32_t> marks;
    // The two tables mirror each other: y_to_x[y] is x whenever x_to_y[x] is y, and -1 marks a
    // free node on either side.
    std::vector<std::int32_t> x_to_y;
    std::vector<std::int32_t> y_to_x;

    // Tests both sizes, because the tables are sized from x_count while the lists come from
    // adjacency, and the two may differ.
    bool valid_x(std::int32_t x) const {
        return x >= 0 && std::size_t(x) < x_to_y.size() && std::size_t(x) < adjacency_count();
    }
    std::size_t adjacency_count() const { return graph ? graph->adjacency.size() : 0; }
    // A y index outside the graph counts as taken by nobody it could ever give back.
    bool valid_y(std::int32_t y) const { return y >= 0 && std::size_t(y) < y_to_x.size(); }
};

// No graph until set_graph: compute before it is a caller's mistake and says so.
BipartiteMatching::BipartiteMatching() : m(std::make_unique<Private>()) {}

BipartiteMatching::~BipartiteMatching() = default;

// A null graph or a negative count gives empty tables. Table sizes are fixed here, while adjacency
// is read through the shared graph at each search.
void BipartiteMatching::set_graph(const boost::shared_ptr<Graph>& graph) {
    m->graph = graph;
    m->matching_size = 0;
    const std::int32_t x_count = graph ? std::max(graph->x_count, 0) : 0;
    const std::int32_t y_count = graph ? std::max(graph->y_count, 0) : 0;
    m->stack.clear();
    m->stack.reserve(std::size_t(x_count));
    m->marks.clear();
    m->marks.reserve(std::size_t(x_count));
    m->x_to_y.assign(std::size_t(x_count), -1);
    m->y_to_x.assign(std::size_t(y_count), -1);
}

// Say x0 is paired with y0 and may also take y1, and x1 may take just y0. A search from x1 reaches
// x0 through y0, finds y1 free, and flips the pairs to x0-y1 and x1-y0.
bool BipartiteMatching::try_augment(std::int32_t x) {
    if (!m->valid_x(x))
        return false;
    const Graph& graph = *m->graph;
    m->stack.clear();
    m->marks.assign(m->x_to_y.size(), -1);
    m->stack.push_back(x);
    m->marks[std::size_t(x)] = x;
    std::int32_t last_x = -1;
    std::int32_t last_y = -1;
    while (!m->stack.empty()) {
        const std::int32_t c = m->stack.back();
        m->stack.pop_back();
        const std::vector<std::int32_t>& list = graph.adjacency[std::size_t(c)];
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const std::int32_t e = *it;
            if (!m->valid_y(e))
                continue;
            const std::int32_t f = m->y_to_x[std::size_t(e)];
            // A free y ends the scan of this list but not the search: nodes still on the stack are
            // examined too, and a later find replaces this one.
            if (f == -1) {
                last_x = c;
                last_y = e;
                break;
            }
            if (m->valid_x(f) && m->marks[std::size_t(f)] == -1) {
                m->marks[std::size_t(f)] = c;
                m->stack.push_back(f);
            }
        }
    }
    if ((last_x >= 0) != (last_y >= 0))
        soft_check("(x_node_last_index >= 0) == (y_node_last_index >= 0)");
    if (last_x < 0 || last_y < 0)
        return false;
    ++m->matching_size;
    std::int32_t c = last_x;
    std::int32_t e = last_y;
    // Walks back from the free y: each x takes the y in hand and hands its former one to the node
    // that reached it, so the former one is read before it is overwritten.
    while (c != x) {
        const std::int32_t p = m->marks[std::size_t(c)];
        const std::int32_t old = m->x_to_y[std::size_t(c)];
        m->x_to_y[std::size_t(c)] = e;
        m->y_to_x[std::size_t(e)] = c;
        c = p;
        e = old;
    }
    m->x_to_y[std::size_t(x)] = e;
    m->y_to_x[std::size_t(e)] = x;
    return true;
}

void BipartiteMatching::compute() {
    if (!m->graph) {
        soft_check("m.graph");
        return;
    }
    // A flip leaves no x on its path unmatched, so one pass is enough when it starts without
    // pairs.
    for (std::int32_t x = 0; x < std::int32_t(m->x_to_y.size()); ++x)
        try_augment(x);
}

bool BipartiteMatching::is_x_node_in_use(std::int32_t x) const {
    return x >= 0 && std::size_t(x) < m->x_to_y.size() && m->x_to_y[std::size_t(x)] >= 0;
}

void BipartiteMatching::unmatch(std::int32_t x) {
    if (!is_x_node_in_use(x))
        return;
    // y is a reference into the table, so the partner's entry is cleared while y still holds its
    // index.
    std::int32_t& y = m->x_to_y[std::size_t(x)];
    if (m->valid_y(y))
        m->y_to_x[std::size_t(y)] = -1;
    y = -1;
    if (m->matching_size == 0)
        soft_check("m.matching_size > 0");
    else
        --m->matching_size;
}

std::vector<std::int32_t> BipartiteMatching::reachable_x_nodes(std::int32_t x) {
    std::vector<std::int32_t> result;
    if (!m->valid_x(x))
        return result;
    const Graph& graph = *m->graph;
    m->stack.clear();
    m->marks.assign(m->x_to_y.size(), 0);
    m->stack.push_back(x);
    m->marks[std::size_t(x)] = 1;
    while (!m->stack.empty()) {
        const std::int32_t c = m->stack.back();
        m->stack.pop_back();
        const std::vector<std::int32_t>& list = graph.adjacency[std::size_t(c)];
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (!m->valid_y(*it))
                continue;
            const std::int32_t f = m->y_to_x[std::size_t(*it)];
            // A free y leads nowhere. If x lists y1 then y2, held by x1 and x2, the result begins
            // x2, x1, because lists are read from the end.
            if (f >= 0 && m->valid_x(f) && !m->marks[std::size_t(f)]) {
                result.push_back(f);
                m->marks[std::size_t(f)] = 1;
                m->stack.push_back(f);
            }
        }
    }
    return result;
}

std::int32_t BipartiteMatching::y_of(std::int32_t x) const {
    return x >= 0 && std::size_t(x) < m->x_to_y.size() ? m->x_to_y[std::size_t(x)] : -1;
}

std::int32_t BipartiteMatching::x_of(std::int32_t y) const {
    return m->valid_y(y) ? m->y_to_x[std::size_t(y)] : -1;
}

std::uint32_t BipartiteMatching::matching_size() const {
    return m ? m->matching_size : 0;
}

} // namespace tarvo::game::lib::maximum_bipartite_matching
