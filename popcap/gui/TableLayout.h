#pragma once
// Places controls and spots on a page by a table a designer describes in a skin file: rows of
// cells, each with an alignment and paddings, cells merged into a span by sharing a name ("cn"),
// the table anchored at its "position". A screen fills named cells; when the layout is computed
// (at the latest when it goes out of scope) the columns and rows are sized to their contents and
// every content is moved into its cell. Contents are not owned and keep their places afterwards.
#include "base/util/Math.h"

#include <string>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {

class BasicSpot;
class Control;

class TableLayout {
public:
    // A missing file or node gives an empty table, which places nothing. Rows with another count
    // of cells than the first row make the table empty too.
    TableLayout(const std::string& file_path, const std::string& node_path);
    // Computes the layout when it is not up to date.
    ~TableLayout();
    TableLayout(const TableLayout&) = delete;
    TableLayout& operator=(const TableLayout&) = delete;

    // Into the span owning the name; other names are ignored.
    void put_control(Control* control, const std::string& name);
    void put_spot(BasicSpot* spot, const std::string& name);
    void compute();

    math::Point2<int> origin() const;
    math::Point2<int> extent() const;
    // The span's grid lines; (0, 0, 0, 0) for an unknown name.
    math::RectI cell_edges(const std::string& name) const;
    // Outlines every named span, for debugging.
    void draw_cells(Sexy::Graphics* g) const;

    struct Table;

private:
    Table* m_table;
};

} // namespace tarvo::popcap
