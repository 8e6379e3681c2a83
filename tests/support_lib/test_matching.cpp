// The maximum bipartite matching: which pairs the augmenting search finds, unmatching and the
// alternating reachability walk.
#include "support/BipartiteMatching.h"

#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::lib::maximum_bipartite_matching;

boost::shared_ptr<Graph> graph_of(std::vector<std::vector<std::int32_t>> adjacency,
                                  std::int32_t y_count) {
    boost::shared_ptr<Graph> graph(new Graph);
    graph->x_count = std::int32_t(adjacency.size());
    graph->y_count = y_count;
    graph->adjacency = std::move(adjacency);
    return graph;
}

class Matching : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
};

TEST_F(Matching, TheLastFreeNodeOfTheSearchIsTaken) {
    BipartiteMatching m;
    m.set_graph(graph_of({{0, 1, 2}}, 3));
    EXPECT_TRUE(m.try_augment(0));
    EXPECT_EQ(m.y_of(0), 2) << "lists are scanned from the end";
    EXPECT_EQ(m.x_of(2), 0);
    EXPECT_EQ(m.matching_size(), 1u);
}

TEST_F(Matching, AugmentingPathsMoveEarlierPairs) {
    // x0 takes y1 (its last entry); x1 can only have y1, so x0 moves on to y0.
    BipartiteMatching m;
    m.set_graph(graph_of({{0, 1}, {1}, {1, 0}}, 2));
    m.compute();
    EXPECT_EQ(m.matching_size(), 2u);
    EXPECT_EQ(m.y_of(0), 0);
    EXPECT_EQ(m.y_of(1), 1);
    EXPECT_FALSE(m.is_x_node_in_use(2)) << "no path is left for the third";
    EXPECT_EQ(m.reachable_x_nodes(2), (std::vector<std::int32_t>{0, 1}));

    m.unmatch(1);
    EXPECT_EQ(m.matching_size(), 1u);
    EXPECT_EQ(m.x_of(1), -1);
    // The search from x2 finds y1 free, goes on through x0 and finds y1 again from there: the
    // last find wins, so x0 moves to y1 and x2 takes y0.
    EXPECT_TRUE(m.try_augment(2));
    EXPECT_EQ(m.y_of(2), 0);
    EXPECT_EQ(m.y_of(0), 1);
    m.unmatch(1); // already unmatched: nothing, and nothing logged
    EXPECT_EQ(m.matching_size(), 2u);

    // A new graph starts over.
    m.set_graph(graph_of({{}, {0}}, 1));
    EXPECT_EQ(m.matching_size(), 0u);
    EXPECT_FALSE(m.try_augment(0));
    EXPECT_TRUE(m.try_augment(1));
    EXPECT_TRUE(m.reachable_x_nodes(0).empty());
    EXPECT_EQ(log_text().find("EXPECT"), std::string::npos);
}

TEST_F(Matching, ComputeWithoutAGraphSaysSo) {
    BipartiteMatching m;
    m.compute();
    EXPECT_EQ(m.matching_size(), 0u);
    EXPECT_NE(log_text().find("EXPECT: m.graph"), std::string::npos);
}

} // namespace
} // namespace tarvo::test
