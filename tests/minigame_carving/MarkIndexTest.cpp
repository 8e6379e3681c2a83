// The carving marks' index and the completion check: box queries against every entry tested
// one by one, the box's edges, one mark for two targets, scaled targets, and the check against
// a brute-force search over every pairing of seeded random cases.
#include "minigames/Carving/MarkIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace tarvo::test {
namespace {

using carving::MarkIndex;
using carving::marks_match_targets;
using Points = std::vector<math::Point2<int>>;

// Files each mark under its position in the list: the size is read before the add takes effect, so
// the first mark gets 0 and the second 1.
MarkIndex index_of(const Points& marks) {
    MarkIndex index;
    for (const auto& p : marks)
        index.add(MarkIndex::point_rect(p), int(index.size()));
    return index;
}

// Half-open on both axes, so boxes that only share an edge do not overlap. An empty box still
// overlaps an entry it lies strictly inside: 2..2 against 0..5 passes both 0 < 2 and 2 < 5, while
// 0..0 fails on 0 < 0.
bool overlap(const math::RectI& a, const math::RectI& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(MarkIndexTest, FindGivesEveryOverlappingEntryOnceWhateverItsSize) {
    std::mt19937 random(54);
    for (int round = 0; round < 200; ++round) {
        MarkIndex index;
        std::vector<math::RectI> rects;
        const int n = int(random() % 12);
        for (int i = 0; i < n; ++i) {
            const int x = int(random() % 30) - 5, y = int(random() % 30) - 5;
            const math::RectI r{x, y, x + 1 + int(random() % 5), y + 1 + int(random() % 5)};
            rects.push_back(r);
            index.add(r, i);
        }
        ASSERT_EQ(index.size(), std::size_t(n));
        for (int q = 0; q < 20; ++q) {
            // Boxes start at -7 to 26 where entries start at -5 to 24, so some queries reach past
            // the entries on either side and some find nothing.
            const int x = int(random() % 34) - 7, y = int(random() % 34) - 7;
            // Empty boxes too.
            const math::RectI box{x, y, x + int(random() % 8), y + int(random() % 8)};
            std::vector<MarkIndex::Entry> found;
            index.find(box, found);
            std::vector<int> got, want;
            for (const auto& e : found)
                got.push_back(e.value);
            for (int i = 0; i < n; ++i)
                if (overlap(rects[std::size_t(i)], box))
                    want.push_back(i);
            // Only the found values need sorting, as the wanted ones are collected in ascending
            // order. Comparing whole lists also fails on an entry reported twice.
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, want) << "round " << round << " box " << box.left << "," << box.top
                                 << " - " << box.right << "," << box.bottom;
        }
    }
}

TEST(MarkIndexTest, TheCheckAtTheEdgesOfTheBoxAndWithSharedMarks) {
    struct Case {
        const char* what;
        Points targets, marks;
        float scale, error;
        bool matched;
    };
    // A target at 5 with tolerance 1.5 covers int(3.5) = 3 up to, but not including, int(6.5) = 6.
    // In the swap row the boxes are [3, 6) and [5, 8): mark 6 fits only the second, so mark 5,
    // which fits both, has to go to the first. Scaling applies to the target alone, so x 10
    // doubled with tolerance 1 gives [19, 21). The huge tolerance puts the bounds far outside the
    // range of int and must still match.
    const Case cases[] = {
        {"nothing to match", {}, {}, 1, 1.5f, true},
        {"a mark without a target", {}, {{5, 5}}, 1, 1.5f, false},
        {"on the target", {{5, 5}}, {{5, 5}}, 1, 1.5f, true},
        {"zero tolerance: an empty box", {{5, 5}}, {{5, 5}}, 1, 0, false},
        {"at trunc(c.x - e)", {{5, 5}}, {{3, 5}}, 1, 1.5f, true},
        {"at trunc(c.x + e): outside", {{5, 5}}, {{6, 5}}, 1, 1.5f, false},
        {"at trunc(c.y - e)", {{5, 5}}, {{5, 3}}, 1, 1.5f, true},
        {"at trunc(c.y + e): outside", {{5, 5}}, {{5, 6}}, 1, 1.5f, false},
        {"one more mark than targets", {{5, 5}}, {{5, 5}, {4, 5}}, 1, 1.5f, false},
        {"one mark near two targets", {{5, 5}, {6, 5}}, {{5, 5}, {20, 20}}, 1, 1.5f, false},
        {"two marks near two targets", {{5, 5}, {6, 5}}, {{6, 5}, {5, 5}}, 1, 1.5f, true},
        {"the pairing needs a swap", {{5, 5}, {7, 5}}, {{6, 5}, {5, 5}}, 1, 1.5f, true},
        {"twice as wide: x 10 at 20", {{10, 3}}, {{20, 6}}, 2, 1, true},
        {"twice as wide: not at 10", {{10, 3}}, {{10, 3}}, 2, 1, false},
        {"a huge tolerance", {{5, 5}}, {{0, 30}}, 1, 3e38f, true},
        {"a negative tolerance", {{5, 5}}, {{5, 5}}, 1, -2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(marks_match_targets(index_of(c.marks), c.targets, c.scale, c.scale, c.error),
                  c.matched)
            << c.what;
}

// Any assignment of distinct marks to the targets, each inside its target's box.
bool brute_force(const Points& targets, const Points& marks, float s, float e) {
    if (targets.size() != marks.size())
        return false;
    std::vector<std::size_t> order(marks.size());
    // The permutations must start from ascending order, because next_permutation returns false
    // after the last one in sorted order and would skip those before its start. With no targets
    // the loop body still runs once and reports a match.
    std::iota(order.begin(), order.end(), 0);
    do {
        bool all = true;
        for (std::size_t k = 0; all && k < targets.size(); ++k) {
            const float cx = float(targets[k].x) * s, cy = float(targets[k].y) * s;
            const math::Point2<int> m = marks[order[k]];
            all =
                m.x >= int(cx - e) && m.x < int(cx + e) && m.y >= int(cy - e) && m.y < int(cy + e);
        }
        if (all)
            return true;
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}

TEST(MarkIndexTest, TheCheckEqualsABruteForceSearchOverRandomCases) {
    std::mt19937 random(11);
    const float scales[] = {1, 2, 0.5f};
    const float errors[] = {0, 0.5f, 1, 1.5f, 2.5f};
    int matched = 0, unmatched = 0;
    for (int round = 0; round < 3000; ++round) {
        const float s = scales[random() % 3], e = errors[random() % 5];
        Points targets, marks;
        // At most five targets keeps the search to 5! = 120 orders, since unequal counts return
        // before any are tried.
        const int n = int(random() % 6);
        for (int k = 0; k < n; ++k)
            targets.emplace_back(int(random() % 8), int(random() % 8));
        // Mostly near the targets, one more or one fewer now and then; never twice a point.
        const int m = n + int(random() % 5 == 0) - int(n > 0 && random() % 5 == 0);
        while (int(marks.size()) < m) {
            math::Point2<int> p(int(random() % 16), int(random() % 16));
            // Three draws in four land within two cells of a scaled target, which also gives
            // negative coordinates. There the cast rounds towards zero: a target at 0 with
            // tolerance 1.5 covers [-1, 1), one cell less than a target at 5.
            if (!targets.empty() && random() % 4 != 0) {
                const auto& t = targets[random() % targets.size()];
                p = {int(float(t.x) * s) + int(random() % 5) - 2,
                     int(float(t.y) * s) + int(random() % 5) - 2};
            }
            if (std::find(marks.begin(), marks.end(), p) == marks.end())
                marks.push_back(p);
        }
        const bool want = brute_force(targets, marks, s, e);
        ASSERT_EQ(marks_match_targets(index_of(marks), targets, s, s, e), want)
            << "round " << round;
        ++(want ? matched : unmatched);
    }
    // Keeps the comparison meaningful: if a change to the generator made nearly all cases match,
    // or nearly none, agreement with the search would prove little.
    EXPECT_GT(matched, 300);
    EXPECT_GT(unmatched, 300);
}

} // namespace
} // namespace tarvo::test
