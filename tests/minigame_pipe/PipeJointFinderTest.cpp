// The joints one pipe piece finds in the marking mask, on 10 x 10 masks drawn in code: vertical
// and horizontal seams with the direction each piece faces, marks on one piece only, a single
// pixel, marks of one colour apart and touching, no marks, and masks of different sizes.
#include "minigames/PipeMove/PipeJointFinder.h"

#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/MiniGameHarness.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using math::Point2;
using math::Vector2;
using pipe_move::FinderElementConnections;
using pipe_move::JointRecord;

constexpr std::uint32_t piece_a = 0xFF0000FF;
constexpr std::uint32_t piece_b = 0xFF00FF00;
constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t mark = 0xFFFF8000;

// Rows of characters: 'a', 'b' the two pieces' regions, '.' white, 'm' the mark.
boost::shared_ptr<Sexy::MemoryImage> picture(const std::vector<std::string>& rows) {
    // The lookup uses at(), so a mistyped character in a mask throws instead of silently becoming
    // a new colour.
    const std::map<char, std::uint32_t> colours = {
        {'a', piece_a}, {'b', piece_b}, {'.', white}, {'m', mark}};
    auto image = boost::make_shared<Sexy::MemoryImage>();
    image->Create(int(rows[0].size()), int(rows.size()));
    // The pixels are filled row by row with the first row's length as the stride. Rows must
    // therefore be equally long: a longer one would run into the next, and a shorter one would
    // leave pixels unset.
    std::uint32_t* bits = image->GetBits();
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            bits[y * rows[0].size() + x] = colours.at(rows[y][x]);
    return image;
}

// Nothing is painted into this image. The joint tests give the finder such a piece image of the
// right size, so the expected joints have to come from the two masks.
boost::shared_ptr<Sexy::MemoryImage> blank(int width, int height) {
    auto image = boost::make_shared<Sexy::MemoryImage>();
    image->Create(width, height);
    return image;
}

// Piece a takes columns 0 to 4 and piece b columns 5 to 9, so the seam runs between x = 4 and x =
// 5.
const std::vector<std::string> left_right(10, "aaaaabbbbb");
// The same split lying down: piece a has rows 0 to 4 and piece b rows 5 to 9.
const std::vector<std::string> top_bottom = {"aaaaaaaaaa", "aaaaaaaaaa", "aaaaaaaaaa", "aaaaaaaaaa",
                                             "aaaaaaaaaa", "bbbbbbbbbb", "bbbbbbbbbb", "bbbbbbbbbb",
                                             "bbbbbbbbbb", "bbbbbbbbbb"};

class PipeJointFinderTest : public MiniGameHarness {
protected:
    // The joints of the piece of colour at position with a piece image of size.
    std::vector<JointRecord> joints(const std::vector<std::string>& cutting,
                                    const std::vector<std::string>& marking, std::uint32_t colour,
                                    Point2<int> position, Point2<int> size) {
        // The position is the piece's top left corner in the masks. Joints come back relative to
        // it, so mask pixel (5, 2) is (0, 2) for a piece placed at (5, 0).
        FinderElementConnections finder(blank(size.x, size.y), position, picture(cutting), colour,
                                        picture(marking));
        return finder.joints();
    }
    std::vector<JointRecord> left(const std::vector<std::string>& marking) {
        return joints(left_right, marking, piece_a, {0, 0}, {5, 10});
    }
    std::vector<JointRecord> right(const std::vector<std::string>& marking) {
        return joints(left_right, marking, piece_b, {5, 0}, {5, 10});
    }
    // The colour is compared with the one mark colour the masks use, so a joint that took its
    // colour from the cutting mask would fail here.
    static void expect_joint(const JointRecord& j, Point2<int> first, Point2<int> second,
                             Vector2<int> direction) {
        EXPECT_EQ(j.first, first);
        EXPECT_EQ(j.second, second);
        EXPECT_EQ(j.direction.x, direction.x);
        EXPECT_EQ(j.direction.y, direction.y);
        EXPECT_EQ(j.color.ToInt(), mark);
    }
};

// The mark is two pixels wide, one column on each side of the seam, over rows 2 to 6. The left
// piece sees column 4. The right piece sees mask column 5, which is its own column 0, with the
// direction reversed.
TEST_F(PipeJointFinderTest, AVerticalSeamGivesEachSideOneJointFacingTheOther) {
    const std::vector<std::string> marking = {
        "..........", "..........", "....mm....", "....mm....", "....mm....",
        "....mm....", "....mm....", "..........", "..........", ".........."};
    const auto l = left(marking);
    ASSERT_EQ(l.size(), 1u);
    expect_joint(l[0], {4, 2}, {4, 6}, {1, 0});
    const auto r = right(marking);
    ASSERT_EQ(r.size(), 1u);
    expect_joint(r[0], {0, 2}, {0, 6}, {-1, 0});
    EXPECT_EQ(log_count("EXPECT: "), 0u) << log_text();
}

TEST_F(PipeJointFinderTest, AHorizontalSeamGivesTheJointsLeftEndFirst) {
    std::vector<std::string> marking(10, "..........");
    // Rows 4 and 5 are marked from x = 2 to x = 7, one row in each piece. The lower piece starts
    // at y = 5, so its joint lies on its own row 0 and points up.
    marking[4] = marking[5] = "..mmmmmm..";
    const auto above = joints(top_bottom, marking, piece_a, {0, 0}, {10, 5});
    ASSERT_EQ(above.size(), 1u);
    expect_joint(above[0], {2, 4}, {7, 4}, {0, 1});
    const auto below = joints(top_bottom, marking, piece_b, {0, 5}, {10, 5});
    ASSERT_EQ(below.size(), 1u);
    expect_joint(below[0], {2, 0}, {7, 0}, {0, -1});
    EXPECT_EQ(log_count("EXPECT: "), 0u) << log_text();
}

// A mark that crosses the seam passes the width check silently, as the vertical seam test shows.
// Here only column 4 is marked, so the check is logged, yet the joint is still returned with its
// usual direction.
TEST_F(PipeJointFinderTest, AMarkOnOnePieceOnlyGivesThatPieceAJointAndIsReported) {
    std::vector<std::string> marking(10, "..........");
    for (int y = 2; y <= 6; ++y)
        marking[std::size_t(y)] = "....m.....";
    const auto l = left(marking);
    ASSERT_EQ(l.size(), 1u);
    expect_joint(l[0], {4, 2}, {4, 6}, {1, 0});
    // Counted before the right piece is searched, so the one report belongs to the left piece.
    EXPECT_EQ(log_count("EXPECT: connection_box_total.lx() == 1"), 1u) << log_text();
    EXPECT_TRUE(right(marking).empty());
}

// One pixel has no length to tell a vertical joint from a horizontal one. The finder settles on
// horizontal, so its direction has no x part; the test leaves open whether it points up or down.
TEST_F(PipeJointFinderTest, ASinglePixelMarkIsReportedAndTakenAsHorizontal) {
    std::vector<std::string> marking(10, "..........");
    marking[4] = "....m.....";
    const auto l = left(marking);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].direction.x, 0);
    EXPECT_NE(l[0].direction.y, 0);
    EXPECT_EQ(l[0].first, Point2<int>(4, 4));
    // The logged message carries the pixel's position, so whoever draws the mask can find the
    // faulty mark.
    EXPECT_EQ(log_count("Неправильная разметка стыка или стыкующихся краев деталей. Стык с "
                        "точкой: 4; 4"),
              1u)
        << log_text();
}

TEST_F(PipeJointFinderTest, MarksOfOneColourApartAreTwoJointsTouchingOnesOne) {
    std::vector<std::string> apart(10, "..........");
    // Rows 3 to 5 stay white, which splits the one colour into two separate marks. Their joints
    // are expected from top to bottom, rows 0 to 2 and then 6 to 8.
    for (int y : {0, 1, 2, 6, 7, 8})
        apart[std::size_t(y)] = "....mm....";
    const auto two = left(apart);
    ASSERT_EQ(two.size(), 2u);
    expect_joint(two[0], {4, 0}, {4, 2}, {1, 0});
    expect_joint(two[1], {4, 6}, {4, 8}, {1, 0});

    std::vector<std::string> touching(10, "..........");
    // Rows 0 to 5 are marked without a gap, so the same colour now gives a single joint from y = 0
    // to y = 5.
    for (int y = 0; y < 6; ++y)
        touching[std::size_t(y)] = "....mm....";
    const auto one = left(touching);
    ASSERT_EQ(one.size(), 1u);
    expect_joint(one[0], {4, 0}, {4, 5}, {1, 0});
}

TEST_F(PipeJointFinderTest, APieceWithoutMarksOrWithMasksOfTwoSizesHasNoJoints) {
    const std::vector<std::string> unmarked(10, "..........");
    EXPECT_TRUE(left(unmarked).empty());
    // The log keeps growing during the test. This zero shows that an unmarked piece is no error,
    // and lets the count of one below stand for the size mismatch alone.
    EXPECT_EQ(log_count("EXPECT: "), 0u);

    std::vector<std::string> marked(10, "....mm....");
    // The cutting mask has 10 rows and the marking mask 9. The mismatch is logged once and the
    // list stays empty, although the marks cross the seam.
    FinderElementConnections finder(blank(5, 10), {0, 0}, picture(left_right), piece_a,
                                    picture(std::vector<std::string>(9, "....mm....")));
    EXPECT_TRUE(finder.joints().empty());
    EXPECT_EQ(log_count("EXPECT: "), 1u) << log_text();
    EXPECT_EQ(log_count("cutting_mask->GetHeight() == marking_mask->GetHeight()"), 1u);
}

} // namespace
} // namespace tarvo::test
