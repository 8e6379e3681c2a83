#pragma once
// The walk's obstacle segments and the movement of persons against them: a wanted move is
// clipped where the person's disc touches an obstacle and continued as a slide along it. A grid
// of the obstacles keeps each move to the obstacles near it.
#include "minigames/Walk/WalkData.h"
#include "minigames/Walk/WalkGeometry.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::walk {

class Walk;

class ObstacleGridLevel {
public:
    struct Key {
        int row = 0;
        float x = 0;
        bool operator<(const Key& other) const {
            return row != other.row ? row < other.row : x < other.x;
        }
    };
    struct Entry {
        boost::shared_ptr<Obstacle> obstacle;
        WalkBox box;
    };

    explicit ObstacleGridLevel(float cell = 1.0f) : m_cell(cell) {}
    void insert(const boost::shared_ptr<Obstacle>& obstacle, const WalkBox& box);
    void query(const WalkBox& q, const std::function<void(const Obstacle&)>& handler) const;
    float cell() const { return m_cell; }
    std::size_t size() const { return m_entries.size(); }

private:
    float m_cell;
    std::multimap<Key, Entry> m_entries;
    float m_max_width = 0;
    float m_max_height = 0;
};

class ObstacleGrid {
public:
    void insert(const boost::shared_ptr<Obstacle>& obstacle, const WalkBox& box);
    void clear() { m_levels.clear(); }
    // Every obstacle whose box may overlap q, level by level in ascending cell size.
    void enumerate(const WalkBox& q, const std::function<void(const Obstacle&)>& handler) const;
    const std::map<float, ObstacleGridLevel>& levels() const { return m_levels; }

private:
    float m_base_cell = 1.0f;
    std::map<float, ObstacleGridLevel> m_levels;
};

class WalkCollisions {
public:
    struct Collision {
        bool found = false;
        Vec2 point;
        const Obstacle* obstacle = nullptr;
    };

    // Keeps the game and loads graphics_dir + "/obstacles.dat".
    void bind(Walk* walk, const std::string& graphics_dir);
    Walk* game() const;

    void load();
    // Only with "debug/@cheating"; false (logged) when refused or the write failed.
    bool save();
    std::string obstacles_path() const;

    const std::vector<CollisionSegment>& segments() const { return m_segments; }
    bool modified() const { return m_modified; }
    void add_segment(const CollisionSegment& segment);
    // An index past the end is logged and the list stays as it is.
    void remove_segment(std::size_t index);
    void set_segment(std::size_t index, const CollisionSegment& segment);

    // The reachable point for a person whose radius is half its image's diagonal (0 without
    // an image).
    Vec2 position_dst(const Sexy::Image* image, const Vec2& from, const Vec2& to);
    Vec2 position_dst(float radius, const Vec2& from, const Vec2& to);
    static float person_radius(const Sexy::Image* image);
    // True when a vision-blocking segment crosses (a, b).
    bool collision_exists(const Vec2& a, const Vec2& b) const;
    // The debug overlay, with "debug/@cheating" only.
    void draw(Sexy::Graphics& g) const;

    // The obstacles for radius r, built on first use and kept per radius until an edit.
    const std::vector<boost::shared_ptr<Obstacle>>& obstacles(float r);

    // The process-wide recursion depths of move and of the slide along obstacles (main thread
    // only); a test presets them to reach the depth limits.
    static int& move_depth();
    static int& slide_depth();

private:
    struct ForRadius {
        std::vector<boost::shared_ptr<Obstacle>> obstacles;
        ObstacleGrid grid;
    };
    struct Stop {
        bool stopped = false;
        Vec2 point;
    };

    ForRadius& create_obstacles(float r);
    void changed();
    Vec2 move(const Path& path, float r, const ForRadius& built);
    Stop move_along_obstacle(const Obstacle& obstacle, const Path& slide, const Vec2& destination,
                             float r, const ForRadius& built);
    Collision find_first_collision(const Path& path, float r, const ForRadius& built) const;
    bool check_index(std::size_t index) const;

    Walk* m_game = nullptr;
    std::string m_graphics_dir;
    std::vector<CollisionSegment> m_segments;
    bool m_modified = false;
    // Persons of different radii each keep theirs, so no radius rebuilds another's.
    std::map<float, ForRadius> m_built;
};

} // namespace tarvo::walk
