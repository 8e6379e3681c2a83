#include "support/BipartiteMatching.h"

namespace tarvo::game::lib::maximum_bipartite_matching {

struct BipartiteMatching::Private {
    boost::shared_ptr<Graph> graph;
    std::uint32_t matching_size = 0;
    std::vector<std::int32_t> stack;
    // The x node each x node was reached from in the current search; -1 while not visited.
    std::vector<std::int32_t> marks;
    std::vector<std::int32_t> x_to_y;
    std::vector<std::int32_t> y_to_x;
};

BipartiteMatching::BipartiteMatching() : m(std::make_unique<Private>()) {
    m->graph.reset(new Graph);
}

BipartiteMatching::~BipartiteMatching() = default;

std::uint32_t BipartiteMatching::matching_size() const {
    return m ? m->matching_size : 0;
}

} // namespace tarvo::game::lib::maximum_bipartite_matching
