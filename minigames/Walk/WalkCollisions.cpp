/*
 * Moves a person's disc among the obstacle segments by treating the person as its centre point and
 * growing each segment by the radius into faces and corner discs. position_dst builds these
 * obstacles once per radius; move then follows the path to the first contact, slides along what
 * was hit and, past a corner, starts a fresh straight move. move and move_along_obstacle recurse
 * under separate depth counters, and the grid narrows the search for contacts to boxes near the
 * path. Edits of the segment list must end in changed(), which drops the built obstacles. The view
 * test reads the plain segments instead.
 */
#include "minigames/Walk/WalkCollisions.h"

#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "minigames/Walk/WalkSettings.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "popcap/Skin.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tarvo::walk {

namespace {

// Squared so that it compares with length_sq without a root: a point within 0.0001 of a slide's
// end counts as having reached it.
constexpr float move_rest_sq = 0.0001f * 0.0001f;

// A grid row, kept in int range for coordinates of any size.
int row_of(float v, float cell) {
    // Truncation goes toward zero, so with cell 8 both -7 and 7 land in row 0. Row numbers still
    // never fall as v grows, which the range scan in query relies on.
    const float row = std::trunc(v / cell);
    // The negated tests also catch a NaN, which gets the lowest row instead of reaching the cast.
    // Limits at half the int range leave room for key.row + 1 in query.
    if (!(row > float(INT_MIN / 2)))
        return INT_MIN / 2;
    if (!(row < float(INT_MAX / 2)))
        return INT_MAX / 2;
    return int(row);
}

// Undoes its step of a depth counter however the call ends.
struct Depth {
    int& counter;
    explicit Depth(int& c) : counter(c) {
        ++counter;
        // Reports from the tenth nested call on, well before move and move_along_obstacle give up
        // at 21.
        if (counter > 9)
            soft_check("stack_n < 10");
    }
    ~Depth() { --counter; }
    // A copy would count down twice for one count up.
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
};

bool finite(const Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

void ObstacleGridLevel::insert(const boost::shared_ptr<Obstacle>& obstacle, const WalkBox& box) {
    // Entries are keyed by the min corner of their box alone, so the largest width and height tell
    // query how far back a box that reaches into its area can start.
    m_max_width = std::max(m_max_width, box.width());
    m_max_height = std::max(m_max_height, box.height());
    m_entries.emplace(Key{row_of(box.min.y, m_cell), box.min.x}, Entry{obstacle, box});
}

void ObstacleGridLevel::query(const WalkBox& q,
                              const std::function<void(const Obstacle&)>& handler) const {
    // With q.min.x = 100 and a widest box of 30, the scan starts at x = 70: a box from 75 to 105
    // has its key outside q but still overlaps it.
    const WalkBox w{{q.min.x - m_max_width, q.min.y - m_max_height}, q.max};
    const int last_row = row_of(w.max.y, m_cell);
    auto it = m_entries.lower_bound(Key{row_of(w.min.y, m_cell), w.min.x});
    while (it != m_entries.end()) {
        const Key key = it->first;
        if (key.row > last_row)
            break;
        // Keys sort by row, then by x, so the parts of a row outside the wanted x range are jumped
        // over: here forward to its start, below on to the next row.
        if (key.x < w.min.x) {
            it = m_entries.lower_bound(Key{key.row, w.min.x});
            continue;
        }
        if (key.x >= w.max.x) {
            if (key.row == INT_MAX / 2)
                break;
            it = m_entries.lower_bound(Key{key.row + 1, w.min.x});
            continue;
        }
        const Entry& entry = it->second;
        ++it;
        // The widened window also lets in boxes that end short of q, so the real box decides. The
        // comparisons are strict: boxes that only touch are left out.
        if (q.min.x < entry.box.max.x && q.min.y < entry.box.max.y && entry.box.min.y < q.max.y)
            handler(*entry.obstacle);
    }
}

void ObstacleGrid::insert(const boost::shared_ptr<Obstacle>& obstacle, const WalkBox& box) {
    float cell = m_base_cell;
    // A box of height 5 goes to the level of cell 8 (1, 2, 4, 8), so a tall box does not widen the
    // scan among small ones. For an infinite height the loop ends when cell itself overflows to
    // infinity.
    while (box.height() > cell && std::isfinite(cell))
        cell *= 2;
    m_levels.try_emplace(cell, cell).first->second.insert(obstacle, box);
}

void ObstacleGrid::enumerate(const WalkBox& q,
                             const std::function<void(const Obstacle&)>& handler) const {
    for (const auto& [cell, level] : m_levels)
        level.query(q, handler);
}

void WalkCollisions::bind(Walk* walk, const std::string& graphics_dir) {
    m_game = walk;
    m_graphics_dir = graphics_dir;
    load();
}

Walk* WalkCollisions::game() const {
    if (!m_game)
        soft_check("m_game");
    return m_game;
}

std::string WalkCollisions::obstacles_path() const {
    return m_graphics_dir + "/obstacles.dat";
}

void WalkCollisions::load() {
    // Reads into a copy, so a file that does not open leaves the segments, the built obstacles and
    // the modified flag as they were.
    std::vector<CollisionSegment> segments = m_segments;
    if (!load_obstacles_file(obstacles_path(), segments))
        return;
    // A point that is not a number would make every move through it meaningless.
    const auto bad = [](const CollisionSegment& s) { return !finite(s.p0) || !finite(s.p1); };
    const auto end = std::remove_if(segments.begin(), segments.end(), bad);
    if (end != segments.end()) {
        log_error_channel.record()
            << "Walk data file " << obstacles_path() << ": " << int(segments.end() - end)
            << " segments with points that are not numbers were dropped" << std::endl;
        segments.erase(end, segments.end());
    }
    m_segments = std::move(segments);
    changed();
    // Must follow changed(), which sets the flag; a load does not count as an edit.
    m_modified = false;
}

bool WalkCollisions::save() {
    // After a failed write the flag stays set, so the edits still count as unsaved.
    if (!save_walk_edit_file(obstacles_path(), obstacles_file_bytes(m_segments)))
        return false;
    m_modified = false;
    return true;
}

void WalkCollisions::changed() {
    m_modified = true;
    // This destroys what obstacles() and create_obstacles() returned by reference, so such
    // references must not be held across an edit.
    m_built.clear();
}

bool WalkCollisions::check_index(std::size_t index) const {
    if (index < m_segments.size())
        return true;
    soft_check("index < m_segments.size()");
    return false;
}

void WalkCollisions::add_segment(const CollisionSegment& segment) {
    m_segments.push_back(segment);
    changed();
}

void WalkCollisions::remove_segment(std::size_t index) {
    if (!check_index(index))
        return;
    m_segments.erase(m_segments.begin() + std::ptrdiff_t(index));
    changed();
}

void WalkCollisions::set_segment(std::size_t index, const CollisionSegment& segment) {
    // Setting an equal segment is no edit and keeps the built obstacles.
    if (!check_index(index) || m_segments[index] == segment)
        return;
    m_segments[index] = segment;
    changed();
}

WalkCollisions::ForRadius& WalkCollisions::create_obstacles(float r) {
    // The radius is matched exactly. A std::map does not move its elements, so building for one
    // radius leaves references for another valid.
    auto found = m_built.find(r);
    if (found != m_built.end())
        return found->second;
    ProfileScope scope("WalkCollisions::create_obstacles()");
    ForRadius& built = m_built[r];
    built.obstacles.reserve(m_segments.size() * 4);
    const auto add = [&](Obstacle* obstacle) {
        boost::shared_ptr<Obstacle> shared(obstacle);
        built.grid.insert(shared, shared->box(r));
        built.obstacles.push_back(shared);
    };
    for (const CollisionSegment& s : m_segments) {
        // A segment without length has no faces: its two discs are its whole capsule.
        if (s.p0 != s.p1) {
            const Vec2 u = unit(s.p1 - s.p0);
            // For p0 (0, 0), p1 (10, 0) and r = 2, u is (1, 0) and l is (0, -1): the faces lie at
            // y = 2 and y = -2, each with a direction pointing away from the segment.
            const Vec2 l(u.y, -u.x);
            add(new ObstacleSegment(s.p0 - l * r, s.p1 - l * r, -l));
            add(new ObstacleSegment(s.p0 + l * r, s.p1 + l * r, l));
        }
        add(new ObstacleCircle(s.p0, r));
        add(new ObstacleCircle(s.p1, r));
    }
    return built;
}

const std::vector<boost::shared_ptr<Obstacle>>& WalkCollisions::obstacles(float r) {
    return create_obstacles(r).obstacles;
}

float WalkCollisions::person_radius(const Sexy::Image* image) {
    if (!image)
        return 0;
    const int w = image->GetWidth();
    const int h = image->GetHeight();
    // A 30 by 40 image gives sqrt(2500 / 4) = 25, a disc that covers the image however it is
    // turned.
    return std::sqrt(float(w * w + h * h) / 4);
}

Vec2 WalkCollisions::position_dst(const Sexy::Image* image, const Vec2& from, const Vec2& to) {
    return position_dst(person_radius(image), from, to);
}

Vec2 WalkCollisions::position_dst(float radius, const Vec2& from, const Vec2& to) {
    ProfileScope scope("WalkCollisions::position_dst()");
    if (!finite(from) || !finite(to))
        return from;
    const ForRadius& built = create_obstacles(radius);
    return move(PathSegment(from, to), radius, built);
}

int& WalkCollisions::move_depth() {
    static int depth = 0;
    return depth;
}

int& WalkCollisions::slide_depth() {
    static int depth = 0;
    return depth;
}

Vec2 WalkCollisions::move(const Path& path, float r, const ForRadius& built) {
    ProfileScope scope("WalkCollisions::move()");
    // At the limit the rest of the move is given up and the point reached so far is the result.
    if (move_depth() >= 21)
        return path.start();
    Depth depth(move_depth());
    if (path.empty())
        return path.end();
    const Collision c = find_first_collision(path, r, built);
    if (!c.found)
        return path.end();
    const Slide s = c.obstacle->slide(c.point, path.end(), r);
    if (s.path->empty())
        return c.point;
    const Stop m = move_along_obstacle(*c.obstacle, *s.path, path.end(), r, built);
    // An interior slide that reached its end is final. Otherwise the person left the first
    // obstacle or stopped short of that end, and may still get nearer to the destination.
    if (m.stopped || (s.interior && length_sq(m.point - s.path->end()) < move_rest_sq))
        return m.point;
    // The rest of the move after going round a corner.
    return move(PathSegment(m.point, path.end()), r, built);
}

WalkCollisions::Stop WalkCollisions::move_along_obstacle(const Obstacle& obstacle,
                                                         const Path& slide, const Vec2& destination,
                                                         float r, const ForRadius& built) {
    ProfileScope scope("WalkCollisions::move_along_obstacle()");
    if (slide_depth() > 20)
        return {true, slide.start()};
    Depth depth(slide_depth());
    const Collision c = find_first_collision(slide, r, built);
    if (!c.found)
        return {false, slide.end()};
    const Slide next = c.obstacle->slide(c.point, destination, r);
    if (next.path->empty())
        return {true, c.point};
    // Wedged between the two obstacles.
    boost::shared_ptr<Path> into_first = clone(*next.path);
    // The trial runs on a clone because intersect shortens its path. Nothing left means that
    // sliding along the second obstacle leads straight back into the first.
    Path::intersect(*into_first, obstacle, r);
    if (into_first->empty())
        return {true, c.point};
    Stop m = move_along_obstacle(*c.obstacle, *next.path, destination, r, built);
    // Marks the point as final, so that move does not set off again from it.
    if (next.interior && length_sq(m.point - next.path->end()) < move_rest_sq)
        m.stopped = true;
    return m;
}

WalkCollisions::Collision WalkCollisions::find_first_collision(const Path& path, float r,
                                                               const ForRadius& built) const {
    ProfileScope scope("WalkCollisions::find_first_collision()");
    // Each hit cuts the probe back to its contact, so a later hit can only be nearer: contacts at
    // 6 and then 4 leave 4, and one at 8 is no longer reached. The last hit recorded is therefore
    // the first along the path, whatever order the grid uses.
    boost::shared_ptr<Path> probe = clone(path);
    Collision result;
    const WalkBox query = probe->box();
    ProfileScope enum_scope("WalkCollisions::find_first_collision: enum_intersected");
    built.grid.enumerate(query, [&](const Obstacle& obstacle) {
        ProfileScope handler_scope("EnumHandler::operator()");
        if (probe->empty() || !boxes_overlap(obstacle.box(r), probe->box()))
            return;
        if (Path::intersect(*probe, obstacle, r)) {
            result.found = true;
            result.point = probe->end();
            result.obstacle = &obstacle;
        }
    });
    return result;
}

bool WalkCollisions::collision_exists(const Vec2& a, const Vec2& b) const {
    ProfileScope scope("WalkCollisions::collision_exists()");
    // Tests the bare segments without a radius, since a line of sight has no width.
    for (const CollisionSegment& s : m_segments)
        if (s.blocks_vision && segments_intersect(s.p0, s.p1, a, b))
            return true;
    return false;
}

void WalkCollisions::draw(Sexy::Graphics& g) const {
    ProfileScope scope("WalkCollisions::draw()");
    if (!walk_cheating())
        return;
    const int side = int(2 * walk_place_radius());
    const auto marker = [&](const Vec2& p) {
        g.FillRect(int(p.x) - side / 2, int(p.y) - side / 2, side, side);
    };
    for (const CollisionSegment& s : m_segments) {
        g.SetColor(s.blocks_vision ? Sexy::Color(255, 255, 255) : Sexy::Color(0, 255, 0));
        marker(s.p0);
        marker(s.p1);
        g.DrawLine(int(s.p0.x), int(s.p0.y), int(s.p1.x), int(s.p1.y));
    }
    popcap::Skin* skin = popcap::skin();
    Sexy::Font* font = skin ? skin->find_font("DebugFont") : nullptr;
    if (!font)
        return;
    std::size_t obstacles = 0;
    // Sums over the radii in use: 10 segments with length and two radii show 80.
    for (const auto& [radius, built] : m_built)
        obstacles += built.obstacles.size();
    g.SetFont(font);
    g.SetColor(Sexy::Color(255, 255, 255));
    g.DrawString(L"segments.size = " + std::to_wstring(m_segments.size()), 200, 150);
    g.DrawString(L"obstacles.size = " + std::to_wstring(obstacles), 200, 180);
}

} // namespace tarvo::walk
