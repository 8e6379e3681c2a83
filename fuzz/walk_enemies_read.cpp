// Arbitrary walk enemy files ("enemies.dat"): loading never crashes and gives only real paths
// (old bodies skipped by their framing, damaged ones dropped), and the paths save and read back
// to what was loaded.
#include "fuzz/FuzzFiles.h"

#include "minigames/Walk/WalkData.h"

#include <cstdlib>
#include <cstring>

namespace {

bool same_bits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Dereferences the entries without a null check, so the caller looks for null paths first. Sizes
// are compared before each inner loop, which keeps the indices valid in both lists.
bool same(const tarvo::walk::WalkEnemyPaths& a, const tarvo::walk::WalkEnemyPaths& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i]->circular != b[i]->circular || a[i]->points.size() != b[i]->points.size())
            return false;
        for (std::size_t j = 0; j < a[i]->points.size(); ++j) {
            const auto &p = a[i]->points[j], &q = b[i]->points[j];
            if (!same_bits(p.pos.x, q.pos.x) || !same_bits(p.pos.y, q.pos.y) ||
                p.rotations.size() != q.rotations.size())
                return false;
            for (std::size_t k = 0; k < p.rotations.size(); ++k)
                if (!same_bits(p.rotations[k].dangle, q.rotations[k].dangle) ||
                    !same_bits(p.rotations[k].dtime, q.rotations[k].dtime))
                    return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tarvo::fuzz::scratch_path("enemies.dat");
    tarvo::fuzz::write_file(path, data, size);
    tarvo::walk::WalkEnemyPaths paths;
    // The result is ignored because arbitrary bytes may well be refused. Whatever ended up in
    // paths, even nothing, must still survive the round trip.
    tarvo::walk::load_enemies_file(path, paths);
    for (const auto& p : paths)
        if (!p)
            std::abort();

    const std::string again = tarvo::fuzz::scratch_path("again_enemies.dat");
    const std::string bytes = tarvo::walk::enemies_file_bytes(paths);
    tarvo::fuzz::write_file(again, bytes.data(), bytes.size());
    tarvo::walk::WalkEnemyPaths read;
    // Here a refused load is an error, since the bytes come from the program's own writer.
    if (!tarvo::walk::load_enemies_file(again, read) || !same(read, paths))
        std::abort();
    return 0;
}
