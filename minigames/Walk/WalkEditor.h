#pragma once
// The walk's edit mode: obstacle segments drawn as chains of right clicks whose ends snap
// together, and enemy patrol paths drawn point by point; ends and points are dragged with the
// left button and removed with Delete. The editor keeps the enemy paths ("enemies.dat").
#include "minigames/Walk/WalkData.h"
#include "minigames/Walk/WalkGeometry.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>
#include <vector>

namespace Sexy {
class Graphics;
}

namespace tarvo::walk {

class Walk;
class WalkCollisions;

struct PathPointID {
    boost::weak_ptr<WalkEnemyPath> path;
    int point_index = -1;
};

struct SegmentEndID {
    int segment_index = 0;
    int end = 0; // 0: p0, 1: p1
};

class MoveablePoint {
public:
    virtual ~MoveablePoint() = default;
    virtual void set_position(const Vec2& position, const Vec2& delta) = 0;
    // Remembers where the point lies under the mouse.
    void grab(const Vec2& mouse, const Vec2& point);
    void move_to(const Vec2& mouse);

private:
    Vec2 m_grab_offset;
    Vec2 m_last_mouse;
};

class MoveablePoint_ObstacleSegment : public MoveablePoint {
public:
    MoveablePoint_ObstacleSegment(WalkCollisions& collisions, std::vector<SegmentEndID> ends)
        : m_collisions(collisions), m_ends(std::move(ends)) {}
    // An end whose segment is gone is logged and left alone.
    void set_position(const Vec2& position, const Vec2& delta) override;

private:
    WalkCollisions& m_collisions;
    std::vector<SegmentEndID> m_ends;
};

class MoveablePoint_Path : public MoveablePoint {
public:
    using Move = boost::function<void(const PathPointID&, const Vec2&)>;
    MoveablePoint_Path(const PathPointID& id, const Move& move) : m_id(id), m_move(move) {}
    void set_position(const Vec2& position, const Vec2& delta) override;

private:
    PathPointID m_id;
    Move m_move;
};

class WalkEditor {
public:
    enum Target { obstacles = 0, enemies = 1 };

    explicit WalkEditor(Walk& walk) : m_walk(walk) {}

    int target() const { return m_target; }
    // A different target drops the pending point, the selection and the drag.
    void set_target(int target);
    WalkEnemyPaths& paths() { return m_paths; }
    const WalkEnemyPaths& paths() const { return m_paths; }
    const PathPointID& selected() const { return m_path_point_id; }
    bool modified() const { return m_modified; }
    // x < 0: none.
    const Vec2& pending_point() const { return m_pending; }
    int new_segment_flag() const { return m_new_segment_flag; }
    void set_new_segment_flag(int flag);
    void set_point_rotations(const std::vector<WalkRotation>& rotations);
    void set_path_circular(bool circular);

    void load(const std::string& path);
    bool save();
    void move_path_point(const PathPointID& id, const Vec2& p);

    void update();
    void on_select_press();
    void on_select_release();
    void on_context_release();
    void draw(Sexy::Graphics& g) const;

    // max("editor/@place_radius", 6)
    static float pick_radius();

private:
    bool has_pending() const { return m_pending.x >= 0; }
    std::vector<SegmentEndID> pick_segment_ends(const Vec2& x) const;
    Vec2 snap_to_segment_end(const Vec2& x) const;
    PathPointID pick_path_point(const Vec2& x) const;
    Vec2 snap_to_path_point(const Vec2& x, const WalkEnemyPath& path) const;
    Vec2 mouse() const;
    WalkCollisions& collisions() const;

    Walk& m_walk;
    int m_target = obstacles;
    WalkEnemyPaths m_paths;
    PathPointID m_path_point_id;
    bool m_modified = false;
    Vec2 m_pending{-1.0f, -1.0f};
    boost::shared_ptr<MoveablePoint> m_dragged;
    int m_new_segment_flag = 1;
    std::string m_file;
};

} // namespace tarvo::walk
