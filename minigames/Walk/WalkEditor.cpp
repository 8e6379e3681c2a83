/*
 * Turns mouse clicks and the Delete key into edits of the walk's obstacle segments and enemy
 * paths. A left press picks what lies under the cursor and makes a drag handle, update moves that
 * handle, and the release drops it and leaves a pending point. A right release builds on from the
 * pending point, which then moves along, so repeated clicks draw a chain. Obstacle segments live
 * in the walk's WalkCollisions and are changed through its methods; enemy paths are kept here,
 * while the selection and the drag handle refer to them weakly, so a deleted path is noticed
 * instead of followed.
 */
#include "minigames/Walk/WalkEditor.h"

#include "base/log/Log.h"
#include "minigames/Walk/Walk.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Skin.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>

namespace tarvo::walk {

// The offset keeps the point from jumping to the cursor at the first move: grabbed at (103, 50)
// with the point at (100, 48) it is (3, 2), so a mouse at (110, 60) puts the point at (107, 58).
void MoveablePoint::grab(const Vec2& mouse, const Vec2& point) {
    m_grab_offset = mouse - point;
    m_last_mouse = mouse;
}

void MoveablePoint::move_to(const Vec2& mouse) {
    set_position(mouse - m_grab_offset, mouse - m_last_mouse);
    m_last_mouse = mouse;
}

// Moves all the ends gathered at the press together, so segments that met in one point stay joined
// while dragged. The indices date from the press and a Delete during the drag can shorten the
// list, hence the range check on each move.
void MoveablePoint_ObstacleSegment::set_position(const Vec2& position, const Vec2&) {
    for (const SegmentEndID& id : m_ends) {
        if (id.segment_index < 0 ||
            std::size_t(id.segment_index) >= m_collisions.segments().size()) {
            soft_check("id.segment_index < collisions.segments().size()");
            continue;
        }
        CollisionSegment s = m_collisions.segments()[std::size_t(id.segment_index)];
        (id.end == 0 ? s.p0 : s.p1) = position;
        m_collisions.set_segment(std::size_t(id.segment_index), s);
    }
}

// Once the path is deleted its weak pointer expires and the drag has no more effect. The point's
// index is not checked here but in the editor's move_path_point, which the callback leads to.
void MoveablePoint_Path::set_position(const Vec2& position, const Vec2&) {
    if (!m_id.path.expired() && m_move)
        m_move(m_id, position);
}

// The pick and snap methods compare strictly with this radius: at 6, an end exactly 6 away is out
// of reach, since 36 < 36 fails.
float WalkEditor::pick_radius() {
    return std::max(walk_place_radius(), 6.0f);
}

WalkCollisions& WalkEditor::collisions() const {
    return m_walk.collisions();
}

Vec2 WalkEditor::mouse() const {
    return m_walk.cursor_position();
}

void WalkEditor::set_target(int target) {
    if (target == m_target)
        return;
    m_target = target;
    m_path_point_id = PathPointID();
    m_pending = Vec2(-1.0f, -1.0f);
    m_dragged.reset();
}

// The flag counts for segments still to be drawn and, at once, for those whose ends are picked at
// the pending point, so the segment just drawn or clicked can still be changed.
void WalkEditor::set_new_segment_flag(int flag) {
    m_new_segment_flag = flag;
    if (!has_pending())
        return;
    for (const SegmentEndID& id : pick_segment_ends(m_pending)) {
        CollisionSegment s = collisions().segments()[std::size_t(id.segment_index)];
        s.blocks_vision = flag != 0;
        collisions().set_segment(std::size_t(id.segment_index), s);
    }
}

void WalkEditor::set_point_rotations(const std::vector<WalkRotation>& rotations) {
    const boost::shared_ptr<WalkEnemyPath> path = m_path_point_id.path.lock();
    if (!path || m_path_point_id.point_index < 0 ||
        std::size_t(m_path_point_id.point_index) >= path->points.size())
        return;
    std::vector<WalkRotation>& now =
        path->points[std::size_t(m_path_point_id.point_index)].rotations;
    // The panel hands over the whole list on each Enter or click, changed or not; comparing first
    // keeps an unchanged list from marking the paths as modified. Lists of different length count
    // as different.
    const bool same = std::equal(now.begin(), now.end(), rotations.begin(), rotations.end(),
                                 [](const WalkRotation& a, const WalkRotation& b) {
                                     return a.dangle == b.dangle && a.dtime == b.dtime;
                                 });
    if (!same) {
        now = rotations;
        m_modified = true;
    }
}

void WalkEditor::set_path_circular(bool circular) {
    const boost::shared_ptr<WalkEnemyPath> path = m_path_point_id.path.lock();
    if (path && path->circular != circular) {
        path->circular = circular;
        m_modified = true;
    }
}

// The name is kept even when the file is missing, so that save can create it. The old paths are
// dropped before reading, so a missing file leaves an empty list.
void WalkEditor::load(const std::string& path) {
    m_file = path;
    m_paths.clear();
    if (load_enemies_file(path, m_paths))
        m_modified = false;
}

bool WalkEditor::save() {
    if (!save_walk_edit_file(m_file, enemies_file_bytes(m_paths)))
        return false;
    m_modified = false;
    return true;
}

void WalkEditor::move_path_point(const PathPointID& id, const Vec2& p) {
    const boost::shared_ptr<WalkEnemyPath> path = id.path.lock();
    if (!path)
        return;
    if (id.point_index < 0 || std::size_t(id.point_index) >= path->points.size()) {
        soft_check("id.point_index < id.path.lock()->points.size()");
        return;
    }
    Vec2& pos = path->points[std::size_t(id.point_index)].pos;
    // The drag calls this on each update; a mouse held still must not set the modified mark.
    if (!(pos == p)) {
        pos = p;
        m_modified = true;
    }
}

// Returns all ends that share the least distance, so ends lying on one position come together:
// with segments A-B and B-C a click near B gives end 1 of the first and end 0 of the second. Empty
// when none is in reach.
std::vector<SegmentEndID> WalkEditor::pick_segment_ends(const Vec2& x) const {
    std::vector<SegmentEndID> ends;
    float best = std::numeric_limits<float>::infinity();
    const std::vector<CollisionSegment>& segments = collisions().segments();
    for (std::size_t i = 0; i < segments.size(); ++i)
        for (int end = 0; end < 2; ++end) {
            const float d = length_sq((end == 0 ? segments[i].p0 : segments[i].p1) - x);
            // A nearer end throws out the ties gathered so far; best then equals d, so the next
            // test adds this end as the first of a new group.
            if (d < best) {
                best = d;
                ends.clear();
            }
            if (d == best)
                ends.push_back({int(i), end});
        }
    const float r = pick_radius();
    if (!(best < r * r))
        ends.clear();
    return ends;
}

// Gives the end's own coordinates, bit for bit, or x unchanged when none is in reach. The exact
// comparisons with the pending point in update and on_context_release rely on that.
Vec2 WalkEditor::snap_to_segment_end(const Vec2& x) const {
    float best = std::numeric_limits<float>::infinity();
    Vec2 nearest = x;
    for (const CollisionSegment& s : collisions().segments())
        for (const Vec2& end : {s.p0, s.p1})
            if (length_sq(end - x) < best) {
                best = length_sq(end - x);
                nearest = end;
            }
    const float r = pick_radius();
    return best < r * r ? nearest : x;
}

PathPointID WalkEditor::pick_path_point(const Vec2& x) const {
    PathPointID picked;
    float best = std::numeric_limits<float>::infinity();
    for (const boost::shared_ptr<WalkEnemyPath>& path : m_paths)
        for (std::size_t k = 0; k < path->points.size(); ++k)
            if (length_sq(path->points[k].pos - x) < best) {
                best = length_sq(path->points[k].pos - x);
                picked.path = path;
                picked.point_index = int(k);
            }
    const float r = pick_radius();
    return best < r * r ? picked : PathPointID();
}

Vec2 WalkEditor::snap_to_path_point(const Vec2& x, const WalkEnemyPath& path) const {
    float best = std::numeric_limits<float>::infinity();
    Vec2 nearest = x;
    for (const WalkPathPoint& point : path.points)
        if (length_sq(point.pos - x) < best) {
            best = length_sq(point.pos - x);
            nearest = point.pos;
        }
    const float r = pick_radius();
    return best < r * r ? nearest : x;
}

void WalkEditor::update() {
    if (m_walk.key_down(walk_key_delete) && has_pending()) {
        if (m_target == obstacles) {
            // Runs from the last index down, so a removal does not shift the segments still to be
            // looked at. All segments that meet in the pending point go.
            for (std::size_t i = collisions().segments().size(); i-- > 0;) {
                const CollisionSegment& s = collisions().segments()[i];
                if (s.p0 == m_pending || s.p1 == m_pending)
                    collisions().remove_segment(i);
            }
        } else {
            const PathPointID picked = pick_path_point(m_pending);
            if (const boost::shared_ptr<WalkEnemyPath> path = picked.path.lock()) {
                path->points.erase(path->points.begin() + picked.point_index);
                // A path without points is not kept. The last path takes its place in the list, so
                // the order of the paths can change; the selection is unaffected, as it names a
                // path by pointer and not by position.
                if (path->points.empty()) {
                    const auto it = std::find(m_paths.begin(), m_paths.end(), path);
                    *it = m_paths.back();
                    m_paths.pop_back();
                }
                m_modified = true;
            }
        }
    }
    if (m_dragged)
        m_dragged->move_to(mouse());
}

void WalkEditor::on_select_press() {
    const Vec2 m = mouse();
    if (m_target == enemies) {
        m_path_point_id = pick_path_point(m);
        if (const boost::shared_ptr<WalkEnemyPath> path = m_path_point_id.path.lock()) {
            // The callback holds a bare this, which is sound because the handle is owned by the
            // editor's own m_dragged.
            auto handle = boost::make_shared<MoveablePoint_Path>(
                m_path_point_id,
                [this](const PathPointID& id, const Vec2& p) { move_path_point(id, p); });
            handle->grab(m, path->points[std::size_t(m_path_point_id.point_index)].pos);
            m_dragged = handle;
        }
        return;
    }
    const std::vector<SegmentEndID> ends = pick_segment_ends(m);
    if (ends.empty())
        return;
    const CollisionSegment& first =
        collisions().segments()[std::size_t(ends.front().segment_index)];
    auto handle = boost::make_shared<MoveablePoint_ObstacleSegment>(collisions(), ends);
    handle->grab(m, ends.front().end == 0 ? first.p0 : first.p1);
    m_dragged = handle;
    // The press alone, without any drag, already gives the current vision flag to the grabbed
    // segments.
    for (const SegmentEndID& id : ends) {
        CollisionSegment s = collisions().segments()[std::size_t(id.segment_index)];
        s.blocks_vision = m_new_segment_flag != 0;
        collisions().set_segment(std::size_t(id.segment_index), s);
    }
}

// On a segment end or path point the pending point takes its exact position, so what is drawn next
// joins there; elsewhere it is the bare cursor position.
void WalkEditor::on_select_release() {
    const Vec2 m = mouse();
    if (m_target == obstacles) {
        m_pending = snap_to_segment_end(m);
    } else {
        m_path_point_id = pick_path_point(m);
        const boost::shared_ptr<WalkEnemyPath> path = m_path_point_id.path.lock();
        m_pending = path ? path->points[std::size_t(m_path_point_id.point_index)].pos : m;
    }
    m_dragged.reset();
}

void WalkEditor::on_context_release() {
    const Vec2 m = mouse();
    if (m_target == obstacles) {
        if (has_pending()) {
            const Vec2 p = snap_to_segment_end(m);
            // A second click on the pending point would make a segment of no length, so it adds
            // none. Clicks at A, B and C give A-B and B-C, as the pending point moves on each
            // time.
            if (!(p == m_pending))
                collisions().add_segment({m_pending, p, m_new_segment_flag != 0});
        }
        m_pending = snap_to_segment_end(m);
        return;
    }
    if (!has_pending())
        return;
    // With no path selected, the pending point becomes the first point of a new one. The path must
    // enter m_paths before this block ends: the selection is only a weak pointer and would expire
    // at once.
    if (m_path_point_id.path.expired()) {
        auto path = boost::make_shared<WalkEnemyPath>();
        path->points.push_back({m_pending, {}});
        m_paths.push_back(path);
        m_path_point_id.path = path;
    }
    const boost::shared_ptr<WalkEnemyPath> path = m_path_point_id.path.lock();
    if (!path) {
        soft_check("!m_path_point_id.path.expired()");
        return;
    }
    const Vec2 p = snap_to_path_point(m, *path);
    // The new point goes to the end of the path, whichever of its points was selected, and becomes
    // the selection and the start of the next step.
    path->points.push_back({p, {}});
    m_modified = true;
    m_path_point_id.point_index = int(path->points.size()) - 1;
    m_pending = p;
}

void WalkEditor::draw(Sexy::Graphics& g) const {
    popcap::Skin* skin = popcap::skin();
    if (Sexy::Font* font = skin ? skin->find_font("DebugFont") : nullptr) {
        if (m_target < 0 || m_target > 1)
            soft_check("0 <= mode() && mode() < 2");
        // Obstacle changes are tracked by the collisions object, path changes by the editor, so
        // the star follows the current target's own mark.
        const bool modified = m_target == obstacles ? collisions().modified() : m_modified;
        std::wstring text = m_target == obstacles ? L"obstacles" : L"enemies";
        if (modified)
            text += L" *";
        g.SetFont(font);
        g.SetColor(Sexy::Color(255, 255, 255));
        g.DrawString(text, 50, 80);
    }
    if (has_pending()) {
        g.SetColor(Sexy::Color(0, 0, 255));
        draw_walk_marker(g, m_pending);
    }
}

} // namespace tarvo::walk
