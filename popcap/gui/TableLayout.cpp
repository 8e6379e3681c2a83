/*
 * Places controls and spots in a table described by an XML node. The constructor reads rows and
 * cells, then build_lines gives neighbouring cells shared edges and build_spans joins adjoining
 * cells of one name into a span with a single owner. put_control and put_spot hang an item on a
 * name's owner; compute then sizes rows and columns, makes room for spanning items and positions
 * the items. Edges are shared integers, so moving one moves it for every cell that uses it.
 */
#include "popcap/gui/TableLayout.h"

#include "base/property/PropertyValueUpdater.h"
#include "base/util/Text.h"
#include "base/xml/XmlDocument.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Control.h"
#include "popcap/gui/BasicSpot.h"

#include <boost/shared_ptr.hpp>

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

namespace tarvo::popcap {

namespace {

using Line = boost::shared_ptr<int>;

// right_most, bottom_most and owner start as pointers to the cell itself, so a copy would point
// into the original; cells are therefore kept behind shared pointers. halign and valign are 0 for
// left or top, 1 for the middle and 2 for right or bottom.
struct Cell {
    std::string name;
    int halign = 0, valign = 0;
    int pad_left = 0, pad_right = 0, pad_top = 0, pad_bottom = 0;
    Line left, top, right, bottom;
    Control* control = nullptr;
    BasicSpot* spot = nullptr;
    Cell* left_cell = nullptr;
    Cell* upper_cell = nullptr;
    Cell* right_cell = nullptr;
    Cell* lower_cell = nullptr;
    Cell* right_most = this;
    Cell* bottom_most = this;
    Cell* owner = this;
    int span_columns = 1, span_rows = 1;

    math::Dimensions2<int> content() const {
        if (control)
            return control->dimensions();
        if (spot)
            return spot->size();
        return math::Dimensions2<int>(0, 0);
    }
    // Padding counts even in an empty cell: with 5 on all sides it needs 10 by 10.
    math::Dimensions2<int> need() const {
        const math::Dimensions2<int> c = content();
        return math::Dimensions2<int>(c.width + pad_left + pad_right,
                                      c.height + pad_top + pad_bottom);
    }
};

using CellPtr = boost::shared_ptr<Cell>;

struct Format {
    int halign = 0, valign = 0;
    int pad_left = 0, pad_right = 0, pad_top = 0, pad_bottom = 0;
};

// Overwrites just what the node states, so a row's format can be handed on to its cells. An align
// word may set a single axis: in a row aligned right, a cell with bottom ends up right and bottom.
void read_format(const xml::Node& node, Format& f) {
    if (const xml::Attribute* a = node.find_attribute("align")) {
        const std::string v = to_narrow(a->value);
        if (v == "left")
            f.halign = 0;
        else if (v == "top")
            f.valign = 0;
        else if (v == "right")
            f.halign = 2;
        else if (v == "bottom")
            f.valign = 2;
        else if (v == "hcenter")
            f.halign = 1;
        else if (v == "vcenter")
            f.valign = 1;
        else if (v == "center")
            f.halign = f.valign = 1;
    }
    auto number = [&](const char* name, int& out) {
        if (const xml::Attribute* a = node.find_attribute(name))
            out = a->as_int();
    };
    number("padding_left", f.pad_left);
    number("padding_right", f.pad_right);
    number("padding_top", f.pad_top);
    number("padding_bottom", f.pad_bottom);
    // Read last, so it wins over the single sides of the same node: padding_left 4 with padding 2
    // gives 2 on the left as well.
    if (const xml::Attribute* a = node.find_attribute("padding"))
        f.pad_left = f.pad_right = f.pad_top = f.pad_bottom = a->as_int();
}

void copy_format(const Format& f, Cell& c) {
    c.halign = f.halign;
    c.valign = f.valign;
    c.pad_left = f.pad_left;
    c.pad_right = f.pad_right;
    c.pad_top = f.pad_top;
    c.pad_bottom = f.pad_bottom;
}

// Parsed once per path for the rest of the run.
boost::shared_ptr<xml::Document> load_layout_xml(const std::string& path) {
    static std::mutex lock;
    static std::map<std::string, boost::shared_ptr<xml::Document>> documents;
    std::lock_guard<std::mutex> guard(lock);
    // The reference fills the map entry in place, under the lock, so two threads do not parse one
    // file twice. If building the document throws, the entry stays null and the next call tries
    // again.
    boost::shared_ptr<xml::Document>& doc = documents[path];
    if (!doc)
        doc.reset(new xml::Document(path));
    return doc;
}

} // namespace

struct TableLayout::Table {
    std::vector<std::vector<CellPtr>> rows;
    std::map<std::string, Cell*> owners;
    math::Point2<int> extent{0, 0};
    math::Point2<int> origin{0, 0};
    bool computed = false;

    Cell* at(std::size_t row, std::size_t column) const { return rows[row][column].get(); }
    // Into the span owning the name; other names are ignored.
    void put(const std::string& name, Control* control, BasicSpot* spot) {
        auto it = owners.find(name);
        if (it == owners.end())
            return;
        it->second->control = control;
        it->second->spot = spot;
        computed = false;
    }
    void build_lines();
    void build_spans();
    void compute();
};

// Goes row by row because a cell takes its lines from the cells above and before it. The first
// cell makes four lines, the others of the first row one right edge, the others of the first
// column one bottom edge, and inner cells none: 2 rows by 3 columns make 7 lines. They all start
// at the origin, which must be known by then.
void TableLayout::Table::build_lines() {
    auto line = [](int v) { return Line(new int(v)); };
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            Cell& cell = *at(r, c);
            if (r == 0 && c == 0) {
                cell.left = line(origin.x);
                cell.right = line(origin.x);
                cell.top = line(origin.y);
                cell.bottom = line(origin.y);
            } else if (c == 0) {
                Cell& above = *at(r - 1, 0);
                cell.left = above.left;
                cell.right = above.right;
                cell.top = above.bottom;
                cell.bottom = line(origin.y);
            } else if (r == 0) {
                Cell& before = *at(0, c - 1);
                cell.top = before.top;
                cell.bottom = before.bottom;
                cell.left = before.right;
                cell.right = line(origin.x);
            } else {
                Cell& above = *at(r - 1, c);
                Cell& before = *at(r, c - 1);
                cell.upper_cell = &above;
                above.lower_cell = &cell;
                cell.left_cell = &before;
                before.right_cell = &cell;
                cell.left = before.right;
                cell.top = above.bottom;
                cell.right = above.right;
                cell.bottom = before.bottom;
            }
            // The first row and column link their neighbours too.
            if (r == 0 && c > 0) {
                cell.left_cell = at(0, c - 1);
                at(0, c - 1)->right_cell = &cell;
            }
            if (c == 0 && r > 0) {
                cell.upper_cell = at(r - 1, 0);
                at(r - 1, 0)->lower_cell = &cell;
            }
        }
}

// The first cell met with a name owns it and extends right along its row and down its column while
// the name repeats. Rows "a a b" and "a a c" make the cell at row 0, column 0 the owner of a,
// spanning 2 by 2. The table must not be empty.
void TableLayout::Table::build_spans() {
    const std::size_t columns = rows[0].size();
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < columns; ++c) {
            Cell& cell = *at(r, c);
            // Skips the rest of a finished span, and also a later, separate group of the same
            // name, whose cells stay their own owners with a span of 1.
            if (owners.count(cell.name))
                continue;
            std::size_t last_column = c, last_row = r;
            while (last_column + 1 < columns && at(r, last_column + 1)->name == cell.name)
                ++last_column;
            while (last_row + 1 < rows.size() && at(last_row + 1, c)->name == cell.name)
                ++last_row;
            for (std::size_t i = r; i <= last_row; ++i)
                for (std::size_t j = c; j <= last_column; ++j) {
                    Cell& member = *at(i, j);
                    member.span_columns = static_cast<int>(last_column - c + 1);
                    member.span_rows = static_cast<int>(last_row - r + 1);
                    member.owner = &cell;
                }
            // Set on the owner alone; the other cells of the span still point to themselves.
            cell.right_most = at(r, last_column);
            cell.bottom_most = at(last_row, c);
            owners[cell.name] = &cell;
        }
}

void TableLayout::Table::compute() {
    if (rows.empty())
        return;
    computed = true;
    extent = math::Point2<int>(0, 0);
    const std::size_t columns = rows[0].size();
    // Bottom and right edges are set anew from the edge before them, so a repeated compute does
    // not add to earlier growth. With an origin at y = 5, rows 20 and 30 high end at 25 and 55.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int height = 0;
        // An owner spanning several rows would push its full height into the first one; the growth
        // step below deals with it.
        for (const CellPtr& cell : rows[r])
            if (!(cell->owner == cell.get() && cell->span_rows > 1))
                height = std::max(height, cell->need().height);
        *at(r, 0)->bottom = *at(r, 0)->top + height;
    }
    for (std::size_t c = 0; c < columns; ++c) {
        int width = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Cell& cell = *at(r, c);
            if (!(cell.owner == &cell && cell.span_columns > 1))
                width = std::max(width, cell.need().width);
        }
        *at(0, c)->right = *at(0, c)->left + width;
    }
    for (std::size_t p = 0; p < rows.size(); ++p)
        for (std::size_t q = 0; q < columns; ++q) {
            Cell& cell = *at(p, q);
            const Cell& o = *cell.owner;
            const int available_w = *o.right_most->right - *o.left;
            const int available_h = *o.bottom_most->bottom - *o.top;
            const math::Dimensions2<int> content = o.content();
            if (content.width > available_w) {
                // Rounded up so the span gains at least what is lacking. Content 100 wide over two
                // columns of 30 lacks 40, so step is 20: the first right edge moves by 20 and the
                // second by 40, since edges are absolute positions, and both columns become 50
                // wide.
                const int step = static_cast<int>(std::ceil(
                    static_cast<double>(content.width - available_w) / cell.span_columns));
                for (std::size_t k = 0; q + k < columns; ++k) {
                    Cell& grown = *at(p, q + k);
                    *grown.right += step * static_cast<int>(k + 1);
                    if (&grown == cell.right_most)
                        break;
                }
            }
            if (content.height > available_h) {
                const int step = static_cast<int>(
                    std::ceil(static_cast<double>(content.height - available_h) / cell.span_rows));
                for (std::size_t k = 0; p + k < rows.size(); ++k) {
                    Cell& grown = *at(p + k, q);
                    *grown.bottom += step * static_cast<int>(k + 1);
                    if (&grown == cell.bottom_most)
                        break;
                }
            }
        }
    for (std::size_t p = 0; p < rows.size(); ++p)
        for (std::size_t q = 0; q < columns; ++q) {
            Cell& cell = *at(p, q);
            // Items sit on owners alone, so right_most and bottom_most below reach the far side of
            // the span.
            if (!cell.control && !cell.spot)
                continue;
            const int left = *cell.left + cell.pad_left;
            const int right = *cell.right_most->right - cell.pad_right;
            const int top = *cell.top + cell.pad_top;
            const int bottom = *cell.bottom_most->bottom - cell.pad_bottom;
            // The far inner edge plus 1, in the origin's coordinates; cells without an item do not
            // count. A right edge of 110 with padding 10 gives 101.
            extent.x = std::max(extent.x, right + 1);
            extent.y = std::max(extent.y, bottom + 1);
            const math::Dimensions2<int> size = cell.content();
            // Between 10 and 110 a length of 40 goes to 10, 40 or 70 for alignment 0, 1 or 2.
            auto place = [](int align, int low, int high, int length) {
                if (align == 2)
                    return high - length;
                if (align == 1)
                    return low + (high - low) / 2 - length / 2;
                return low;
            };
            const math::Point2<int> at_point(place(cell.halign, left, right, size.width),
                                             place(cell.valign, top, bottom, size.height));
            if (cell.control)
                cell.control->set_position(at_point);
            else
                cell.spot->set_position(at_point);
        }
}

TableLayout::TableLayout(const std::string& file_path, const std::string& node_path)
    : m_table(new Table) {
    const boost::shared_ptr<xml::Document> doc = load_layout_xml(file_path);
    const xml::NodePtr node = doc->find_node(node_path);
    if (!node)
        return;
    // The origin has to be read before build_lines copies it into the lines. A list of other than
    // two numbers leaves it at 0, 0.
    if (const xml::Attribute* a = node->find_attribute("position")) {
        const std::vector<int> v = parse_int_list(to_narrow(a->value));
        if (v.size() == 2)
            m_table->origin = math::Point2<int>(v[0], v[1]);
    }
    for (const xml::NodePtr& row_node : node->children) {
        Format row_format;
        read_format(*row_node, row_format);
        std::vector<CellPtr>& row = m_table->rows.emplace_back();
        for (const xml::NodePtr& cell_node : row_node->children) {
            CellPtr cell(new Cell);
            Format f = row_format;
            read_format(*cell_node, f);
            copy_format(f, *cell);
            if (const xml::Attribute* cn = cell_node->find_attribute("cn"))
                cell->name = to_narrow(cn->value);
            row.push_back(cell);
        }
    }
    // Only tables whose rows all hold the first row's count of cells can be laid out.
    auto& rows = m_table->rows;
    for (const auto& row : rows)
        if (row.size() != rows.front().size() || row.empty()) {
            // Clearing invalidates the loop's iterators, so the break must follow at once. An
            // emptied table ignores puts, and compute does nothing.
            rows.clear();
            break;
        }
    if (rows.empty())
        return;
    m_table->build_lines();
    m_table->build_spans();
}

// Finishes a pending layout, so the controls and spots put into it must still exist here.
TableLayout::~TableLayout() {
    if (!m_table->computed)
        m_table->compute();
    delete m_table;
}

void TableLayout::put_control(Control* control, const std::string& name) {
    m_table->put(name, control, nullptr);
}

void TableLayout::put_spot(BasicSpot* spot, const std::string& name) {
    m_table->put(name, nullptr, spot);
}

// Needed again after an item has changed its size, which the computed flag does not notice.
void TableLayout::compute() {
    m_table->compute();
}

math::Point2<int> TableLayout::origin() const {
    return m_table->origin;
}

math::Point2<int> TableLayout::extent() const {
    return m_table->extent;
}

// Outer edges of the whole span, padding included; before the first compute they all lie at the
// origin.
math::RectI TableLayout::cell_edges(const std::string& name) const {
    auto it = m_table->owners.find(name);
    if (it == m_table->owners.end())
        return math::RectI{};
    const Cell& c = *it->second;
    return math::RectI{*c.left, *c.top, *c.right_most->right, *c.bottom_most->bottom};
}

void TableLayout::draw_cells(Sexy::Graphics* g) const {
    for (const auto& [name, cell] : m_table->owners) {
        (void)name;
        const math::RectI r = cell_edges(cell->name);
        g->DrawRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
}

} // namespace tarvo::popcap
