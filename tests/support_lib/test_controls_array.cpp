// The controls array: children centred in their cells, the array growing to cover them.
#include "support/ControlsArray.h"

#include "tests/support/LogFixture.h"

#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

namespace lib = game::lib;
using popcap::Control;

using ControlsArrayTest = LogFixture;

boost::shared_ptr<Control> control_of_size(int width, int height) {
    boost::shared_ptr<Control> c(new Control);
    c->set_dimensions({width, height});
    return c;
}

// The child goes to the cell's corner plus half the spare room: 100 + (60 - 40) / 2 = 110 across
// and 50 + (40 - 20) / 2 = 60 down. The array then takes the larger of its own size and the cell's
// right and bottom edges, each axis by itself.
TEST_F(ControlsArrayTest, CentresInTheCellAndGrows) {
    const struct {
        math::Dimensions2<int> array_size;
        math::Dimensions2<int> control_size;
        // Left, top, right, bottom, in the array's own coordinates.
        math::RectI cell;
        math::Point2<int> position;
        // Growth follows the cell and not the child: the 64 wide control sticks out of its cell,
        // yet the array ends at 60.
        math::Dimensions2<int> grown;
    } cases[] = {
        {{0, 0}, {40, 20}, {100, 50, 160, 90}, {110, 60}, {160, 90}},
        {{300, 200}, {40, 20}, {100, 50, 160, 90}, {110, 60}, {300, 200}},
        // Only the height grows.
        {{300, 50}, {10, 10}, {0, 0, 10, 90}, {0, 40}, {300, 90}},
        // A control wider than its cell: -1 halves to 0.
        {{0, 0}, {61, 20}, {0, 0, 60, 20}, {0, 0}, {60, 20}},
        {{0, 0}, {64, 20}, {0, 0, 60, 20}, {-2, 0}, {60, 20}},
    };
    for (const auto& c : cases) {
        lib::ControlsArray array;
        // Set before the add, because the array grows from the size it already has and never
        // shrinks to the cell.
        array.set_dimensions(c.array_size);
        auto child = control_of_size(c.control_size.width, c.control_size.height);
        array.add(child, c.cell);
        EXPECT_EQ(child->position().x, c.position.x) << c.control_size.width;
        EXPECT_EQ(child->position().y, c.position.y) << c.control_size.width;
        EXPECT_EQ(array.dimensions().width, c.grown.width) << c.control_size.width;
        EXPECT_EQ(array.dimensions().height, c.grown.height) << c.control_size.width;
        EXPECT_EQ(child->parent(), &array);
    }
}

TEST_F(ControlsArrayTest, KeepsChildrenInOrderWhileItLives) {
    boost::weak_ptr<Control> first_alive;
    {
        lib::ControlsArray array;
        auto first = control_of_size(10, 10);
        array.add(first, {0, 0, 10, 10});
        array.add(control_of_size(10, 10), {10, 0, 20, 10});
        first_alive = first;
        // With the test's own reference gone the child lives only through the array. Otherwise the
        // weak pointer could not expire when the array is destroyed.
        first.reset();
        ASSERT_EQ(array.controls().size(), 2u);
        EXPECT_EQ(array.controls()[0].get(), first_alive.lock().get());
        EXPECT_EQ(array.children().size(), 2u);
        // The second cell ends at 20, so the width covers both cells.
        EXPECT_EQ(array.dimensions().width, 20);
    }
    EXPECT_TRUE(first_alive.expired());
}

TEST_F(ControlsArrayTest, EmptyReferenceIsReportedAndIgnored) {
    start_logging("[!] =* [*] e=*");
    lib::ControlsArray array;
    // The cell is a valid 50 by 50, so a width that stays 0 shows that the add stopped before
    // growing the array.
    array.add(boost::shared_ptr<Control>(), {0, 0, 50, 50});
    EXPECT_TRUE(array.controls().empty());
    EXPECT_TRUE(array.children().empty());
    EXPECT_EQ(array.dimensions().width, 0);
    // The whole log is compared, so the empty reference has to be reported exactly once.
    EXPECT_EQ(log_text(), "[] error: EXPECT: control\n");
}

} // namespace
} // namespace tarvo::test
