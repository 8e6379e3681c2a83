// Page layout tables: grid lines from the contents' needs, spans by shared names, the spreading
// of a span's excess, alignment and paddings, and tables that place nothing.
#include "popcap/gui/TableLayout.h"
#include "popcap/Control.h"
#include "popcap/gui/BasicSpot.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tarvo::popcap;
using tarvo::math::Point2;

class TableLayoutTest : public ::testing::Test {
protected:
    // Each test its own file: parsed files stay cached for the run.
    std::string file(const std::string& body) {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir.write(name + ".xml", "<layouts>" + body + "</layouts>");
        return dir / (name + ".xml");
    }
    static std::string edges(const tarvo::math::RectI& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," +
               std::to_string(r.right) + "," + std::to_string(r.bottom);
    }

    tarvo::test::TempFolder dir;
};

TEST_F(TableLayoutTest, LinesFollowTheNeedsOfOneRow) {
    const std::string f = file("<t position=\"100; 50\"><r><c cn=\"a\"/><c cn=\"b\"/></r></t>");
    BasicSpot a, b;
    a.set_size({40, 10});
    b.set_size({60, 20});
    {
        TableLayout layout(f, "layouts/t");
        EXPECT_EQ(layout.origin(), Point2<int>(100, 50));
        layout.put_spot(&a, "a");
        layout.put_spot(&b, "b");
        layout.put_spot(&b, "nobody");
        layout.compute();
        EXPECT_EQ(edges(layout.cell_edges("a")), "100,50,140,70");
        EXPECT_EQ(edges(layout.cell_edges("b")), "140,50,200,70");
        EXPECT_EQ(edges(layout.cell_edges("nobody")), "0,0,0,0");
        EXPECT_EQ(layout.extent(), Point2<int>(201, 71));
    }
    EXPECT_EQ(a.position(), Point2<int>(100, 50));
    EXPECT_EQ(b.position(), Point2<int>(140, 50));
}

TEST_F(TableLayoutTest, ASpanWiderThanItsColumnsSpreadsTheExcess) {
    // Row 1: x | y | z of widths 20, 20, 20; row 2: span s over the first two, 70 wide.
    const std::string f = file("<t><r><c cn=\"x\"/><c cn=\"y\"/><c cn=\"z\"/></r>"
                               "<r><c cn=\"s\"/><c cn=\"s\"/><c cn=\"w\"/></r></t>");
    BasicSpot x, y, z, s;
    for (BasicSpot* spot : {&x, &y, &z})
        spot->set_size({20, 5});
    s.set_size({70, 5});
    TableLayout layout(f, "layouts/t");
    layout.put_spot(&x, "x");
    layout.put_spot(&y, "y");
    layout.put_spot(&z, "z");
    layout.put_spot(&s, "s");
    layout.compute();
    // 30 over 40: step 15; the first column's right line +15, the second's +30, so the column
    // after the span loses 30 and is left 10 short, until the empty cell below z, whose 0 now
    // exceeds that, pulls its right line up to its left one.
    EXPECT_EQ(edges(layout.cell_edges("x")), "0,0,35,5");
    EXPECT_EQ(edges(layout.cell_edges("y")), "35,0,70,5");
    EXPECT_EQ(edges(layout.cell_edges("z")), "70,0,70,5");
    EXPECT_EQ(z.position(), Point2<int>(70, 0));
    EXPECT_EQ(edges(layout.cell_edges("s")), "0,5,70,10");
    EXPECT_EQ(s.position(), Point2<int>(0, 5));
}

TEST_F(TableLayoutTest, AlignmentAndPaddingPlaceTheContentInItsCell) {
    // A cell 21 wide (content 5 + paddings 10 and 6 ... widened by a wider row below).
    const std::string f =
        file("<t><r align=\"center\"><c cn=\"m\" padding_left=\"10\" padding_right=\"0\"/></r>"
             "<r><c cn=\"wide\"/></r></t>"
             "<u><r align=\"hcenter\"><c cn=\"h\"/></r><r><c cn=\"big\"/></r></u>"
             "<v><r><c cn=\"p\" padding_left=\"3\" padding=\"7\" align=\"bottom\"/></r></v>");
    BasicSpot m, wide;
    m.set_size({5, 4});
    wide.set_size({31, 2});
    {
        TableLayout layout(f, "layouts/t");
        layout.put_spot(&m, "m");
        layout.put_spot(&wide, "wide");
    }
    // left 10, right 31: x = 10 + 10 - 2; the row is as high as the content, so y stays 0.
    EXPECT_EQ(m.position(), Point2<int>(18, 0));

    BasicSpot h, big;
    h.set_size({10, 10});
    big.set_size({30, 20});
    {
        TableLayout layout(f, "layouts/u");
        layout.put_spot(&h, "h");
        layout.put_spot(&big, "big");
    }
    EXPECT_EQ(h.position(), Point2<int>(10, 0));

    BasicSpot p;
    p.set_size({4, 4});
    {
        TableLayout layout(f, "layouts/v");
        layout.put_spot(&p, "p");
        layout.compute();
        EXPECT_EQ(edges(layout.cell_edges("p")), "0,0,18,18");
    }
    EXPECT_EQ(p.position(), Point2<int>(7, 7));
}

TEST_F(TableLayoutTest, UnnamedCellsFormOneSpanAndControlsArePlacedToo) {
    const std::string f = file("<t position=\"5; 6\"><r><c/><c/></r></t>");
    Control control;
    control.set_dimensions({12, 8});
    {
        TableLayout layout(f, "layouts/t");
        layout.put_control(&control, "");
        layout.compute();
        EXPECT_EQ(edges(layout.cell_edges("")), "5,6,17,14");
    }
    EXPECT_EQ(control.position(), Point2<int>(5, 6));
}

TEST_F(TableLayoutTest, MissingFilesNodesAndRaggedRowsPlaceNothing) {
    const std::string f = file("<t position=\"1; 2; 3\"><r><c cn=\"a\"/><c cn=\"b\"/></r>"
                               "<r><c cn=\"a\"/></r></t>");
    BasicSpot spot;
    spot.set_position({9, 9});
    spot.set_size({3, 3});
    for (const auto& [path, node] : {std::pair<std::string, std::string>{f, "layouts/t"},
                                     {f, "layouts/none"},
                                     {dir / "missing.xml", "layouts/t"}}) {
        TableLayout layout(path, node);
        EXPECT_EQ(layout.origin(), Point2<int>(0, 0));
        layout.put_spot(&spot, "a");
        layout.compute();
        EXPECT_EQ(edges(layout.cell_edges("a")), "0,0,0,0");
    }
    EXPECT_EQ(spot.position(), Point2<int>(9, 9));
}

} // namespace
