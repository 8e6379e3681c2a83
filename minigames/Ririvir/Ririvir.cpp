/*
 * Keeps the board as a row-major array of elements plus a list of moving lines, and hands elements
 * back and forth between the two. The input handlers record a press or launch a release;
 * on_update() does the rest in a fixed order: drag, landing, group search, preview, element
 * animation, removal, cursor, hint, completion. A snapped release or a fall sets check_pending,
 * the search waits until no line is moving, the groups it finds set consuming, and consume() turns
 * the holes into falling lines, which starts the next round. cell_position() and board_rect() read
 * the settings unchecked, so they need a successful create_game() first.
 */
#include "minigames/Ririvir/Ririvir.h"

#include "Gui/minigame/MiniGameTable.h"
#include "base/config/ConfigValues.h"
#include "base/config/SharedKeys.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "support/ImagesCache.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>
#include <boost/weak_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace tarvo::ririvir {

namespace {

// Compared in on_update() with the time since the last removal, or since the start of the game
// while nothing has been removed.
popcap::ConfigValueReadOnly<float> config_time_for_hint("ririvir/@time_for_hint", 30.0f);
using popcap::config_debug_out;

const char* const catch_sound = "data/Sound/Game/Ririvir/user_catch_line";
const char* const release_sound = "data/Sound/Game/Ririvir/user_release_line";
const char* const attaching_sound = "data/Sound/Game/Ririvir/line_attaching";
const char* const falled_sound = "data/Sound/Game/Ririvir/line_falled";
const char* const disappearing_sound = "data/Sound/Game/Ririvir/elements_disappearing";
constexpr int hand_cursor = 1;
constexpr int dragging_cursor = 2;
// Boards dealt before the settings are taken for ones that never give a playable board.
constexpr int board_tries = 1000;

using Cell = math::Point2<int>;

// With a unit axis as one argument this picks a coordinate: dot({5, 7}, {0, 1}) is 7. That lets
// the code below treat rows and columns alike.
int dot(const Cell& a, const Cell& b) {
    return a.x * b.x + a.y * b.y;
}

Cell add(const Cell& a, const Cell& b) {
    return {a.x + b.x, a.y + b.y};
}

Cell sub(const Cell& a, const Cell& b) {
    return {a.x - b.x, a.y - b.y};
}

// Into [low, high) by whole spans.
int wrap(int v, int low, int high) {
    const int span = high - low;
    // An empty span would make the remainder below divide by zero, so v comes back unchanged.
    if (span <= 0)
        return v;
    // The remainder takes the sign of the dividend, hence the added span: wrap(-1, 0, 8) goes from
    // -1 to 7, while wrap(17, 0, 8) gives 1 directly.
    int r = (v - low) % span;
    if (r < 0)
        r += span;
    return low + r;
}

// Same rule for pixel offsets, since std::fmod also keeps the sign of its first argument:
// wrap_f(-30, 100, 580) has the remainder -130, which becomes 350 and gives 450.
float wrap_f(float v, float low, float high) {
    const float span = high - low;
    if (span <= 0)
        return v;
    float r = std::fmod(v - low, span);
    if (r < 0)
        r += span;
    return low + r;
}

} // namespace

void RirivirPreview::clear() {
    cells.clear();
    indices.clear();
    target = -1;
}

struct Ririvir::Impl {
    explicit Impl(Ririvir& g) : game(g) {}

    Ririvir& game;
    boost::shared_ptr<RirivirSettings> settings;
    unsigned consumed = 0;
    bool holding = false;
    Cell press_point;
    // (0, 0) from the press until the mouse first moves, then a unit vector for the rest of the
    // drag.
    Cell drag_axis;
    // While this is not empty the board may have holes, so presses, the group search, the hint and
    // the shuffle query wait for it to drain.
    std::list<Line> lines;
    // The player's line while it exists (it stays in the list until it lands).
    RirivirLine* held_line = nullptr;
    Cell element_size;
    // Set by a release that snaps and by a fall, but not by a line that slides back; cleared once
    // the groups have been searched.
    bool check_pending = false;
    RirivirPreview preview;
    // True from the moment groups are marked until consume() removes the first finished elements.
    // New presses are refused meanwhile.
    bool consuming = false;
    // Weak, so that a hint does not keep a consumed or reshuffled element alive.
    std::vector<boost::weak_ptr<RirivirElement>> hint_list;
    float last_consume_time = 0;
    game::lib::ImagesCache images_cache;
    // Row after row: with 8 columns, cell (3, 2) is at 2 * 8 + 3 = 19. A null entry is a cell
    // whose element was lifted, removed or not set.
    std::vector<ElementPtr> cells;
    // A shuffle found no playable board: the notice is not asked for again.
    bool stuck = false;

    const RirivirSettings& s() const { return *settings; }
    int rows() const { return settings->rows; }
    int columns() const { return settings->columns; }
    int group() const { return int(settings->group_length); }

    bool on_board(const Cell& c) const {
        return c.x >= 0 && c.x < columns() && c.y >= 0 && c.y < rows();
    }
    // No range check here: the caller must know that c is on the board.
    ElementPtr& cell(const Cell& c) { return cells[std::size_t(c.y * columns() + c.x)]; }
    const ElementPtr& cell(const Cell& c) const {
        return cells[std::size_t(c.y * columns() + c.x)];
    }
    // -1 stands for both an empty cell and one off the board, so a scan for a real kind stops at
    // either.
    int kind_at(const Cell& c) const {
        if (!on_board(c))
            return -1;
        const ElementPtr& e = cell(c);
        return e ? e->kind_index() : -1;
    }
    bool point_on_board(const Cell& p) const {
        const math::RectI r = game.board_rect();
        return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom;
    }
    // Integer division rounds towards zero, so a point just left of or above the board would also
    // land in cell 0. Callers pass points that are on the board or wrapped into it.
    Cell cell_of(const Cell& p) const {
        return {(p.x - s().board_pos.x) / element_size.x, (p.y - s().board_pos.y) / element_size.y};
    }

    std::vector<Cell> run_through(const Cell& c, int k, int o) const;
    // The run leaves out c itself, hence the + 1.
    bool makes_group(const Cell& c, int k, int o) const {
        return int(run_through(c, k, o).size()) + 1 >= group();
    }
    bool in_group(const Cell& c) const {
        const int k = kind_at(c);
        return k >= 0 && (makes_group(c, k, 0) || makes_group(c, k, 1));
    }
    bool any_in_group() const;
    bool has_move() const;
    void deal();
    bool generate();
    void lift_line(const Cell& mouse);
    void place_line(RirivirLine& line);
    void compute_preview(unsigned threshold, RirivirPreview& out) const;
    void consume();
    void find_hint();
    void clear_hint();
    void start_completion();
    std::vector<RirivirElement*> all_elements() const;
};

// Treats c as if it held kind k, whatever is there now, which lets callers try out a move without
// making it. The result holds the neighbouring cells but not c, and is empty when the run is too
// short: with a group length of 3, two matching cells on one side give those two, a single one
// gives nothing. Orientation 1 is vertical, 0 horizontal.
std::vector<Cell> Ririvir::Impl::run_through(const Cell& c, int k, int o) const {
    const Cell step = o == 1 ? Cell(0, 1) : Cell(1, 0);
    std::vector<Cell> run;
    for (Cell p = sub(c, step); on_board(p) && kind_at(p) == k; p = sub(p, step))
        run.push_back(p);
    for (Cell p = add(c, step); on_board(p) && kind_at(p) == k; p = add(p, step))
        run.push_back(p);
    if (int(run.size()) + 1 < group())
        run.clear();
    return run;
}

bool Ririvir::Impl::any_in_group() const {
    for (int x = 0; x < columns(); ++x)
        for (int y = rows() - 1; y >= 0; --y)
            if (in_group({x, y}))
                return true;
    return false;
}

bool Ririvir::Impl::has_move() const {
    for (int y = 0; y < rows(); ++y)
        for (int x = 0; x < columns(); ++x) {
            const int k = kind_at({x, y});
            if (k < 0) {
                game::lib::soft_check("m->element_static(place)");
                continue;
            }
            // Dragging row y can bring this element to any column j. The other cells of column j
            // stay where they are, so a vertical run there decides whether the move works; the
            // loop after this one does the same for dragging column x.
            for (int j = 0; j < columns(); ++j)
                if (makes_group({j, y}, k, 1))
                    return true;
            for (int r = 0; r < rows(); ++r)
                if (makes_group({x, r}, k, 0))
                    return true;
        }
    return false;
}

// One board, row after row: each cell takes a kind that closes no group with the cells above
// it or to its left.
void Ririvir::Impl::deal() {
    cells.assign(std::size_t(rows() * columns()), ElementPtr());
    const int kinds = int(s().element_kinds.size());
    for (int y = 0; y < rows(); ++y)
        for (int x = 0; x < columns(); ++x) {
            // Index 0 is the kind ruled out by the cells above, index 1 by those to the left.
            // Cells below and to the right are still empty and make the same test when their turn
            // comes.
            int excluded[2] = {-1, -1};
            const Cell sides[2] = {Cell(0, -1), Cell(-1, 0)};
            for (int i = 0; i < 2; ++i) {
                const Cell first = add(Cell(x, y), sides[i]);
                const int k = kind_at(first);
                if (k < 0)
                    continue;
                int count = 0;
                for (Cell p = first; on_board(p) && kind_at(p) == k; p = add(p, sides[i]))
                    ++count;
                if (count + 1 >= group())
                    excluded[i] = k;
            }
            // One kind ruled out from both sides must count once, or the divisor below would be
            // too small and one allowed kind could never be drawn.
            if (excluded[1] == excluded[0])
                excluded[1] = -1;
            const int excluded_count = (excluded[0] >= 0) + (excluded[1] >= 0);
            // Draws a position among the allowed kinds, and the loop then skips the excluded ones.
            // With 5 kinds and 1 and 3 excluded, r is 0 to 2 and r = 2 picks kind 4. There must be
            // more kinds than exclusions, of which there can be two, or the divisor is zero.
            int r = os::rand() % (kinds - excluded_count);
            int chosen = 0;
            for (int k = 0; k < kinds; ++k) {
                if (k == excluded[0] || k == excluded[1])
                    continue;
                if (r-- == 0) {
                    chosen = k;
                    break;
                }
            }
            cell({x, y}) = boost::make_shared<RirivirElement>(&game, Cell(x, y), chosen);
        }
    element_size = s().element_size;
}

// On failure the last board dealt stays in place: it has no group, but no move either. The caller
// decides whether to keep it.
bool Ririvir::Impl::generate() {
    for (int i = 0; i < board_tries; ++i) {
        deal();
        if (has_move())
            return true;
    }
    return false;
}

// Moves a whole row or column from the board to a new line. It relies on press_point being on the
// board, which on_select_press() has checked, and on drag_axis being set.
void Ririvir::Impl::lift_line(const Cell& mouse) {
    auto line = boost::make_shared<RirivirLine>(&game, true);
    lines.push_back(line);
    held_line = line.get();
    line->orientation = drag_axis.y != 0 ? 1 : 0;
    const Cell at = cell_of(press_point);
    line->index = line->orientation == 1 ? at.x : at.y;
    const int length = line->orientation == 1 ? rows() : columns();
    const Cell across = line->cross_direction(), along = line->direction();
    for (int i = 0; i < length; ++i) {
        const Cell c(across.x * line->index + along.x * i, across.y * line->index + along.y * i);
        ElementPtr& e = cell(c);
        if (e) {
            // The index counts the elements taken so far, not the cells passed, so it stays equal
            // to the position in the line's list even when a cell was empty.
            e->set_line(line.get(), int(line->elements.size()));
            line->elements.push_back(e);
        }
        // Emptying the cell leaves the element with the line alone; otherwise it would be drawn
        // and updated twice.
        e.reset();
    }
    (void)mouse;
}

void Ririvir::Impl::place_line(RirivirLine& line) {
    Cell p = line.target_cell();
    const Cell d = line.direction();
    for (const ElementPtr& e : line.elements) {
        // Wrapping each cell closes the ring: on 8 columns, a full row with target 2 puts elements
        // 0 to 5 in columns 2 to 7 and elements 6 and 7 in columns 0 and 1.
        p = Cell(wrap(p.x, 0, columns()), wrap(p.y, 0, rows()));
        e->set_cell(p);
        cell(p) = e;
        p = add(p, d);
    }
    line.elements.clear();
}

// Works out what would vanish if the held line were released now. Stays empty when the line is
// further than threshold pixels from a cell-aligned place, or when no run forms across it.
void Ririvir::Impl::compute_preview(unsigned threshold, RirivirPreview& out) const {
    out.clear();
    if (!held_line)
        return;
    const RirivirLine& line = *held_line;
    const Cell d = line.direction(), j = line.cross_direction();
    const math::RectI r = game.board_rect();
    const int start = dot(Cell(r.left, r.top), d), end = dot(Cell(r.right, r.bottom), d);
    const int extent = dot(element_size, d);
    const int q = wrap(int(line.offset), start, end) - start;
    const int rem = q % extent;
    // The nearest aligned place may be ahead or behind: with cells of 60 pixels, a remainder of 55
    // is 5 away from the next one, not 55 from the last.
    if (std::min(rem, std::abs(rem - extent)) > int(threshold))
        return;
    for (int v = 0; v < int(line.elements.size()); ++v) {
        const math::Point2<float> pos = line.element_position(v);
        Cell centre(int(pos.x) + element_size.x / 2, int(pos.y) + element_size.y / 2);
        // The line can hang over the board's edge, so the centre is wrapped first; after that
        // cell_of() gives a cell that exists.
        centre = Cell(wrap(centre.x, r.left, r.right), wrap(centre.y, r.top, r.bottom));
        const Cell h = cell_of(centre);
        if (v == 0)
            out.target = dot(h, d);
        const int k = line.elements[std::size_t(v)]->kind_index();
        Cell lo = sub(h, j);
        while (on_board(lo) && kind_at(lo) == k)
            lo = sub(lo, j);
        Cell hi = add(h, j);
        while (on_board(hi) && kind_at(hi) == k)
            hi = add(hi, j);
        // lo and hi stop on the first cells that do not match, so the run lies strictly between
        // them: lo at 1 and hi at 5 leave cells 2, 3 and 4, a run of 3.
        if (dot(sub(hi, lo), j) - 1 < group())
            continue;
        for (Cell c = add(lo, j); c.x != hi.x || c.y != hi.y; c = add(c, j))
            if (c.x != h.x || c.y != h.y)
                out.cells.push_back(c);
        out.indices.push_back(v);
    }
}

// Removes the elements whose disappearing has ended and starts the falls that fill the gaps.
// Columns are handled one by one, from the bottom row up.
void Ririvir::Impl::consume() {
    std::vector<char> marked(cells.size(), 0);
    bool any = false;
    for (int y = 0; y < rows(); ++y)
        for (int x = 0; x < columns(); ++x) {
            const ElementPtr& e = cell({x, y});
            if (!e) {
                game::lib::soft_check("element");
                continue;
            }
            if (e->disappeared()) {
                marked[std::size_t(y * columns() + x)] = 1;
                any = true;
            }
        }
    if (!any)
        return;
    const auto is_marked = [&](const Cell& c) {
        return on_board(c) && marked[std::size_t(c.y * columns() + c.x)] != 0;
    };
    // Cleared as soon as something is removed; from here on check_pending drives the next search,
    // after the falling lines have landed.
    consuming = false;
    s().report_milestone();
    const float h = float(element_size.y);
    for (int x = 0; x < columns(); ++x) {
        int lowest = -1;
        int removed = 0;
        int r = rows() - 1;
        while (r >= 0) {
            const Cell c(x, r);
            if (is_marked(c)) {
                cell(c).reset();
                marked[std::size_t(r * columns() + x)] = 0;
                ++consumed;
                ++removed;
                last_consume_time = game.elapsed_time();
                clear_hint();
            }
            // The lowest row not yet filled by a line made in this pass. Each line takes n rows
            // from it, so the next one lands right on top.
            if (lowest < 0 && !cell(c))
                lowest = r;
            if (cell(c)) {
                --r;
                continue;
            }
            // Goes up through a hole of several rows first, so that the hole yields a single line
            // starting above its topmost cell.
            if (is_marked(Cell(x, r - 1))) {
                --r;
                continue;
            }
            // The elements above the hole fall as one column; from the top, new ones follow.
            auto line = boost::make_shared<RirivirLine>(&game, false);
            lines.push_back(line);
            line->orientation = 1;
            line->index = x;
            line->elements.reserve(std::size_t(r + removed));
            const int start = r;
            for (--r; r >= 0 && !is_marked(Cell(x, r)); --r) {
                ElementPtr& e = cell({x, r});
                if (e)
                    line->elements.push_back(e);
                e.reset();
            }
            // Reaching the top means that every removal in this column has been counted, so this
            // last line brings as many new elements as the column lost.
            if (r < 0)
                for (int i = 0; i < removed; ++i)
                    line->elements.push_back(boost::make_shared<RirivirElement>(
                        &game, line.get(), 0, os::rand() % int(s().element_kinds.size())));
            // Elements were gathered from the bottom up, while a line counts from the top down.
            // The indices, including the placeholder 0 of the new ones, are set after this.
            std::reverse(line->elements.begin(), line->elements.end());
            const int n = int(line->elements.size());
            for (int i = 0; i < n; ++i)
                line->elements[std::size_t(i)]->set_line(line.get(), i);
            // The line starts where its elements already are, with the new ones above the board.
            // With rows 3 and 4 of 6 removed, rows 0 to 2 and two new elements make n = 5: the
            // first starts at row 3 - 5 = -2 and goes to row 4 - 5 + 1 = 0.
            line->offset = float(game.cell_position({x, start}).y) - float(n) * h;
            line->start_move(lowest - n + 1, true);
            lowest -= n;
        }
    }
    check_pending = !lines.empty();
}

// Searches like has_move() but keeps the cells of the first move found: the run that stays put
// plus the element to be dragged to it. Leaves the list empty if there is no move or a line is
// moving, and on_update() then tries again.
void Ririvir::Impl::find_hint() {
    if (!lines.empty())
        return;
    std::vector<Cell> found;
    for (int y = 0; y < rows() && found.empty(); ++y)
        for (int x = 0; x < columns() && found.empty(); ++x) {
            const int k = kind_at({x, y});
            if (k < 0)
                continue;
            for (int j = 0; j < columns() && found.empty(); ++j) {
                found = run_through({j, y}, k, 1);
                if (!found.empty())
                    found.push_back({x, y});
            }
            for (int r = 0; r < rows() && found.empty(); ++r) {
                found = run_through({x, r}, k, 0);
                if (!found.empty())
                    found.push_back({x, y});
            }
        }
    for (const Cell& c : found) {
        const ElementPtr& e = cell(c);
        e->set_hint(true);
        hint_list.push_back(e);
    }
}

void Ririvir::Impl::clear_hint() {
    // Elements that were consumed or replaced since then no longer lock and are skipped.
    for (const auto& weak : hint_list)
        if (const ElementPtr e = weak.lock())
            e->set_hint(false);
    hint_list.clear();
}

void Ririvir::Impl::start_completion() {
    if (!game.is_complete()) {
        game::lib::soft_check("ririvir.complete()");
        return;
    }
    // on_update() calls this on every pass once the target is reached. The wait lets the last
    // falls and removals finish, and the columns added below then keep it from starting again
    // while they are in the list.
    if (!lines.empty() || consuming)
        return;
    for (int x = 0; x < columns(); ++x) {
        auto line = boost::make_shared<RirivirLine>(&game, false);
        line->orientation = 1;
        line->index = x;
        for (int y = 0; y < rows(); ++y) {
            ElementPtr& e = cell({x, y});
            if (!e) {
                game::lib::soft_check("board_cell_");
                continue;
            }
            e->set_line(line.get(), int(line->elements.size()));
            line->elements.push_back(e);
            e.reset();
        }
        line->offset = float(game.cell_position({x, 0}).y);
        const int n = int(line->elements.size());
        // Even columns move down by their own length and odd ones up, so neighbours part in
        // opposite directions.
        line->start_move(x % 2 == 0 ? n : -n, false);
        lines.push_back(line);
    }
}

// Raw pointers, good only until the board or the lines next change. An element sits in a cell or
// in one line, so it is listed once.
std::vector<RirivirElement*> Ririvir::Impl::all_elements() const {
    std::vector<RirivirElement*> out;
    for (const ElementPtr& e : cells)
        if (e)
            out.push_back(e.get());
    for (const Line& line : lines)
        for (const ElementPtr& e : line->elements)
            out.push_back(e.get());
    return out;
}

Ririvir::Ririvir()
    : MiniGameWith("dynamic_pointer_cast<RirivirSettings>(settings)"),
      m(std::make_unique<Impl>(*this)) {}

Ririvir::~Ririvir() {
    // Elements and lines point back at the game: they go first.
    m->lines.clear();
    m->cells.clear();
}

void Ririvir::create_game(
    const boost::shared_ptr<RirivirSettings>& own,
    const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>& /*data*/) {
    // Checked before anything is stored, so refused settings leave the game as it was.
    const std::string refusal = own->refusal();
    if (!refusal.empty())
        throw std::runtime_error(refusal);
    // Must come before generate(): the elements read the settings through the game while they are
    // built.
    m->settings = own;
    m->element_size = own->element_size;
    m->last_consume_time = elapsed_time();
    if (!m->generate()) {
        m->settings.reset();
        m->cells.clear();
        throw std::runtime_error("mini_games.xml: \"" + own->id + "\": no board without a group " +
                                 "and with a move came out of " + std::to_string(board_tries) +
                                 " tries");
    }
}

void Ririvir::reset() {
    m->lines.clear();
    // Points into the list just cleared, so it must be dropped along with it.
    m->held_line = nullptr;
    m->cells.clear();
    m->hint_list.clear();
    m->preview.clear();
    m->settings.reset();
    m->consumed = 0;
    m->holding = false;
    m->consuming = false;
    m->check_pending = false;
    m->stuck = false;
}

bool Ririvir::is_complete() const {
    return m->settings && m->consumed >= m->settings->consume_target;
}

bool Ririvir::need_shuffle() const {
    // With a line in motion its cells are empty, and has_move() would judge an incomplete board.
    if (!m->settings || m->stuck || !m->lines.empty())
        return false;
    return !m->has_move();
}

void Ririvir::shuffle() {
    if (!m->settings)
        return;
    m->clear_hint();
    if (!m->generate()) {
        m->stuck = true;
        log_error_channel.record()
            << "mini_games.xml: \"" << m->settings->id << "\": no board with a move came out of "
            << board_tries << " tries" << std::endl;
    }
}

unsigned Ririvir::consumed_count() const {
    return m->consumed;
}

unsigned Ririvir::count_for_complete() const {
    return m->settings ? m->settings->consume_target : 0;
}

const RirivirSettings* Ririvir::settings() const {
    return m->settings.get();
}

math::Point2<int> Ririvir::element_size() const {
    return m->element_size;
}

// Top left corner in pixels. The cell need not be on the board: row -1 gives the place just above
// it.
math::Point2<int> Ririvir::cell_position(const math::Point2<int>& c) const {
    const math::Point2<int> b = m->settings->board_pos;
    return {b.x + c.x * m->element_size.x, b.y + c.y * m->element_size.y};
}

math::RectI Ririvir::board_rect() const {
    const math::Point2<int> b = m->settings->board_pos;
    math::RectI r;
    r.left = b.x;
    r.top = b.y;
    r.right = b.x + m->settings->columns * m->element_size.x;
    r.bottom = b.y + m->settings->rows * m->element_size.y;
    return r;
}

game::lib::ImagesCache& Ririvir::images_cache() {
    return cache();
}

void Ririvir::play_element_sound(const std::string& path) {
    play_sound(path, false);
}

RirivirElement* Ririvir::element_at(const math::Point2<int>& c) const {
    if (!m->settings || !m->on_board(c) || m->cells.empty())
        return nullptr;
    return m->cell(c).get();
}

// Elements on a moving line are not in their cells, so those cells read -1 too.
std::vector<int> Ririvir::kinds() const {
    std::vector<int> out;
    for (const ElementPtr& e : m->cells)
        out.push_back(e ? e->kind_index() : -1);
    return out;
}

// Entries that are out of range or absent leave their cell empty. Neither groups nor moves are
// checked, and moving lines are left alone.
void Ririvir::set_board(const std::vector<int>& kinds) {
    if (!m->settings)
        return;
    m->clear_hint();
    m->cells.assign(std::size_t(m->rows() * m->columns()), ElementPtr());
    const int n = int(m->settings->element_kinds.size());
    for (int y = 0; y < m->rows(); ++y)
        for (int x = 0; x < m->columns(); ++x) {
            const std::size_t i = std::size_t(y * m->columns() + x);
            if (i < kinds.size() && kinds[i] >= 0 && kinds[i] < n)
                m->cells[i] = boost::make_shared<RirivirElement>(this, Cell(x, y), kinds[i]);
        }
}

const std::list<Ririvir::Line>& Ririvir::lines() const {
    return m->lines;
}

RirivirLine* Ririvir::held_line() const {
    return m->held_line;
}

const RirivirPreview& Ririvir::preview() const {
    return m->preview;
}

bool Ririvir::holding() const {
    return m->holding;
}

bool Ririvir::consuming() const {
    return m->consuming;
}

std::vector<RirivirElement*> Ririvir::hint() const {
    std::vector<RirivirElement*> out;
    for (const auto& weak : m->hint_list)
        if (const ElementPtr e = weak.lock())
            out.push_back(e.get());
    return out;
}

// Notes the press and nothing more: the row or column is lifted in on_update() once the mouse has
// moved and the axis is known. Refusing a press while lines move or groups vanish keeps the board
// full when the lift happens.
void Ririvir::on_select_press() {
    if (!m->settings)
        return;
    const Cell p = m->settings->cursor_position();
    if (!m->point_on_board(p) || !m->lines.empty() || m->consuming)
        return;
    m->holding = true;
    m->press_point = p;
    m->drag_axis = Cell(0, 0);
    play_sound(catch_sound, false);
}

void Ririvir::on_select_release() {
    m->holding = false;
    RirivirLine* line = m->held_line;
    if (!line)
        return;
    // Without a preview the line goes back to cell 0, where it was lifted, and no group search is
    // asked for.
    int target = 0;
    if (!m->preview.empty()) {
        m->check_pending = true;
        const math::RectI r = board_rect();
        const float span_start = float(line->orientation == 1 ? r.top : r.left);
        const float span_end = float(line->orientation == 1 ? r.bottom : r.right);
        line->offset = wrap_f(line->offset, span_start, span_end);
        target = m->preview.target;
        // A line wrapped to just below the span's end snaps to the start one span on, not
        // back across the whole board.
        const int n = int(line->elements.size());
        const float extent = float(line->orientation == 1 ? m->element_size.y : m->element_size.x);
        const float at = float(target) * extent + span_start;
        const float span = span_end - span_start;
        // With 8 cells of 60 pixels from 0, an offset of 475 has its first centre at 505, which
        // wraps to cell 0. Going back would take 475 pixels, so the target becomes 8 and the line
        // moves 5 pixels on; place_line() wraps 8 to 0.
        if (at - line->offset > span / 2)
            target -= n;
        else if (line->offset - at > span / 2)
            target += n;
    }
    line->start_move(target, true);
    m->preview.clear();
    m->held_line = nullptr;
    play_sound(release_sound, false);
}

void Ririvir::on_update(float dt) {
    ProfileScope scope("Ririvir::on_update()");
    if (!m->settings)
        return;
    Impl& d = *m;
    // Dragging.
    if (d.holding) {
        const Cell mouse = d.settings->cursor_position();
        if (d.drag_axis.x == 0 && d.drag_axis.y == 0 &&
            (mouse.x != d.press_point.x || mouse.y != d.press_point.y))
            d.drag_axis = std::abs(mouse.x - d.press_point.x) < std::abs(mouse.y - d.press_point.y)
                              ? Cell(0, 1)
                              : Cell(1, 0);
        if (d.drag_axis.x != 0 || d.drag_axis.y != 0) {
            if (d.lines.empty())
                d.lift_line(mouse);
            if (d.held_line)
                d.held_line->offset = float(dot(d.settings->board_pos, d.drag_axis) +
                                            dot(sub(mouse, d.press_point), d.drag_axis));
        }
    }
    // Lines.
    bool landed_held = false, landed_other = false;
    for (auto it = d.lines.begin(); it != d.lines.end();) {
        if ((*it)->update(dt)) {
            // This copy keeps the line alive while its elements go back to the board, and
            // held_line is dropped before the list lets go of it.
            const Line line = *it;
            const bool was_held = line->is_held();
            if (line.get() == d.held_line)
                d.held_line = nullptr;
            d.place_line(*line);
            it = d.lines.erase(it);
            (was_held ? landed_held : landed_other) = true;
        } else {
            ++it;
        }
    }
    if (landed_held || landed_other) {
        // When the landing completes a group, the disappearing sound below takes the place of the
        // landing sounds.
        const bool silent = d.check_pending && d.lines.empty() && d.any_in_group();
        if (!silent) {
            if (landed_held)
                play_sound(attaching_sound, false);
            if (landed_other)
                play_sound(falled_sound, false);
        }
    }
    // Groups.
    if (d.check_pending && d.lines.empty()) {
        // Marking changes the state but not the kind, so runs that cross are found in full and go
        // together.
        for (int x = 0; x < d.columns(); ++x)
            for (int y = d.rows() - 1; y >= 0; --y)
                if (d.in_group({x, y})) {
                    d.cell({x, y})->set_state(state_disappear);
                    d.consuming = true;
                }
        d.check_pending = false;
        if (d.consuming)
            play_sound(disappearing_sound, false);
    }
    // Preview.
    for (RirivirElement* e : d.all_elements())
        e->set_active(false);
    if (d.held_line) {
        RirivirPreview next;
        // One distance makes a preview appear and another makes it go. With a larger second one,
        // small mouse movements at the limit do not make it flicker.
        d.compute_preview(d.preview.empty() ? d.settings->snap_start_distance
                                            : d.settings->snap_finish_distance,
                          next);
        d.preview = next;
        for (const Cell& c : d.preview.cells)
            if (const ElementPtr& e = d.cell(c))
                e->set_active(true);
        for (int v : d.preview.indices)
            d.held_line->elements[std::size_t(v)]->set_active(true);
    } else {
        d.preview.clear();
    }
    for (RirivirElement* e : d.all_elements())
        e->update(dt);
    // Runs after the elements' update, so that an animation that ended in this pass is seen at
    // once.
    if (d.consuming)
        d.consume();
    // Cursor.
    if (d.holding)
        set_cursor_type(dragging_cursor);
    else if (d.point_on_board(d.settings->cursor_position()) && d.lines.empty() && !d.consuming)
        set_cursor_type(hand_cursor);
    // Hint.
    if (elapsed_time() - d.last_consume_time >= config_time_for_hint.value() && d.hint_list.empty())
        d.find_hint();
    if (is_complete())
        d.start_completion();
}

void Ririvir::draw(Sexy::Graphics& g) {
    if (!m->settings)
        return;
    const math::RectI r = board_rect();
    // The clip is set on a copy, so the caller's graphics keeps its own and the debug frame below
    // is drawn without the board's clip.
    Sexy::Graphics clipped(g);
    clipped.ClipRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    for (const ElementPtr& e : m->cells)
        if (e)
            e->draw(clipped);
    for (const Line& line : m->lines)
        line->draw(clipped);
    if (config_debug_out.value()) {
        g.SetColor(Sexy::Color(255, 255, 255));
        g.DrawRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
}

void install_row() {
    game::gui::set_mini_game_row(game::lib::mini_game_ririvir,
                                 game::gui::MiniGameRowOf<Ririvir>().row());
}

} // namespace tarvo::ririvir
