// Arbitrary walk obstacle files ("obstacles.dat"): loading never crashes and keeps only
// segments with finite points; persons of two sizes then move among them without a crash or a
// position that is not a number, sight tests answer, and the segments save and read back to
// what was loaded.
#include "fuzz/FuzzFiles.h"

#include "minigames/Walk/WalkCollisions.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dir = tarvo::fuzz::make_scratch_folder("walk");
    tarvo::fuzz::write_file(dir + "/obstacles.dat", data, size);
    tarvo::walk::WalkCollisions collisions;
    collisions.bind(nullptr, dir);
    const auto& segments = collisions.segments();
    // Bounded work per input: the moves below visit every segment.
    if (segments.size() > 64)
        return 0;

    tarvo::walk::Vec2 at(size % 97, size % 89);
    for (int i = 0; i < 32; ++i) {
        const float radius = i % 2 ? 6.5f : 0.0f;
        const tarvo::walk::Vec2 target(float((i * 37 + int(size)) % 300),
                                       float((i * 53 + int(size)) % 200));
        const tarvo::walk::Vec2 next = collisions.position_dst(radius, at, target);
        if (!std::isfinite(next.x) || !std::isfinite(next.y))
            std::abort();
        (void)collisions.collision_exists(at, target);
        at = next;
    }

    const std::string again = tarvo::fuzz::scratch_path("again_obstacles.dat");
    const std::string bytes = tarvo::walk::obstacles_file_bytes(segments);
    tarvo::fuzz::write_file(again, bytes.data(), bytes.size());
    std::vector<tarvo::walk::CollisionSegment> read;
    if (!tarvo::walk::load_obstacles_file(again, read) || read != segments)
        std::abort();
    return 0;
}
