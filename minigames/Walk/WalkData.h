#pragma once
// The walk's two layout files in its graphics folder: "obstacles.dat" (the obstacle segments)
// and "enemies.dat" (the enemies' patrol paths), both object streams; and the one way the
// edit mode writes its files.
#include "base/io/Object.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace tarvo::walk {

// Every segment blocks movement; only those with blocks_vision block the view.
struct CollisionSegment {
    math::Point2<float> p0;
    math::Point2<float> p1;
    bool blocks_vision = true;
};
bool operator==(const CollisionSegment& a, const CollisionSegment& b);
bool operator!=(const CollisionSegment& a, const CollisionSegment& b);

struct WalkRotation {
    float dangle = 0; // radians, signed
    float dtime = 0;  // seconds
};

struct WalkPathPoint {
    math::Point2<float> pos;
    std::vector<WalkRotation> rotations;
};

// One enemy's patrol: its points in order, walked back and forth or, when circular, round.
class WalkEnemyPath : public io::Object {
public:
    void write(io::OStream& out) const override;
    // A body older than version 2 leaves the path empty (the stream's framing skips it).
    void read(io::IStream& in) override;

    std::vector<WalkPathPoint> points;
    bool circular = false;
};

using WalkEnemyPaths = std::vector<boost::shared_ptr<WalkEnemyPath>>;

// The files' bytes as written (stream header, then version 1 for obstacles, 0 for enemies).
std::string obstacles_file_bytes(const std::vector<CollisionSegment>& segments);
std::string enemies_file_bytes(const WalkEnemyPaths& paths);

// Read through the pak layer. False, with segments untouched, when the file is missing. A
// damaged file logs an error naming it and keeps what was read before the damage (true); a
// list of paths never holds a null one.
bool load_obstacles_file(const std::string& path, std::vector<CollisionSegment>& segments);
bool load_enemies_file(const std::string& path, WalkEnemyPaths& paths);

// The edit mode's writes: only with "debug/@cheating", through the safe file write, so a
// failure leaves the previous file intact; a refusal or failure is logged with the file name.
bool save_walk_edit_file(const std::string& path, const std::string& bytes);

} // namespace tarvo::walk
