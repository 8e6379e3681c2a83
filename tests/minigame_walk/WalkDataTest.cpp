#include "minigames/Walk/WalkData.h"
#include "minigames/Walk/WalkCollisions.h"

#include "base/config/ConfigValues.h"
#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/OStream.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Streams.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using walk::CollisionSegment;
using walk::WalkEnemyPath;
using walk::WalkEnemyPaths;

// The stream header alone, as the writers put it first.
std::string stream_header() {
    std::string bytes = walk::obstacles_file_bytes({});
    bytes.resize(bytes.size() - 5); // the version byte and the empty list
    return bytes;
}

std::string corners(float x0, float y0, float x1, float y1) {
    return f32(x0) + f32(y0) + f32(x1) + f32(y1);
}

boost::shared_ptr<WalkEnemyPath> path_of(std::vector<walk::WalkPathPoint> points, bool circular) {
    auto path = boost::make_shared<WalkEnemyPath>();
    path->points = std::move(points);
    path->circular = circular;
    return path;
}

void expect_same_paths(const WalkEnemyPaths& a, const WalkEnemyPaths& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->circular, b[i]->circular) << i;
        ASSERT_EQ(a[i]->points.size(), b[i]->points.size()) << i;
        for (std::size_t j = 0; j < a[i]->points.size(); ++j) {
            const walk::WalkPathPoint &p = a[i]->points[j], &q = b[i]->points[j];
            EXPECT_EQ(p.pos, q.pos) << i << " " << j;
            ASSERT_EQ(p.rotations.size(), q.rotations.size()) << i << " " << j;
            for (std::size_t k = 0; k < p.rotations.size(); ++k) {
                EXPECT_EQ(p.rotations[k].dangle, q.rotations[k].dangle);
                EXPECT_EQ(p.rotations[k].dtime, q.rotations[k].dtime);
            }
        }
    }
}

class WalkDataTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =*\n[*] e=* w=* i=*\n");
        set_cheating(true);
    }
    void TearDown() override {
        set_cheating(false);
        LogFixture::TearDown();
    }
    static void set_cheating(bool on) {
        popcap::app_config_values().set("debug/@cheating", on);
        popcap::app_config_values().sync_values();
    }
    std::vector<CollisionSegment> load_obstacles(const std::string& bytes) {
        dir.write("obstacles.dat", bytes);
        std::vector<CollisionSegment> segments;
        EXPECT_TRUE(walk::load_obstacles_file(dir / "obstacles.dat", segments));
        return segments;
    }

    const WalkEnemyPaths paths = {
        path_of({{{10, 20}, {{0.5f, 1}, {-0.25f, 2}}}, {{300, 40}, {}}, {{60, 700}, {{3, 0}}}},
                false),
        path_of({{{1, 2}, {}}}, true),
        path_of({}, false),
    };
};

TEST_F(WalkDataTest, TheFirstObstaclesFormLoadsAsVisionBlockingSegmentsAndIsSavedAsTheNewForm) {
    const std::string old_form =
        stream_header() + u8(0) + le32(2) + corners(1, 2, 3, 4) + corners(-5, 6.5f, 7, 8);
    dir.write("obstacles.dat", old_form);
    walk::WalkCollisions collisions;
    collisions.bind(nullptr, dir.path());
    const std::vector<CollisionSegment> expected = {{{1, 2}, {3, 4}, true},
                                                    {{-5, 6.5f}, {7, 8}, true}};
    EXPECT_EQ(collisions.segments(), expected);
    EXPECT_FALSE(collisions.modified());

    ASSERT_TRUE(collisions.save());
    const std::string saved = dir.read("obstacles.dat");
    const std::string segment_bytes = u8(0) + corners(1, 2, 3, 4) + u8(1);
    EXPECT_EQ(saved.substr(0, stream_header().size() + 1 + 4 + segment_bytes.size()),
              stream_header() + u8(1) + le32(2) + segment_bytes);
    EXPECT_EQ(load_obstacles(saved), expected);
}

TEST_F(WalkDataTest, ACountMarkedWithMinusTwoIsFollowedByTheRealCount) {
    std::string elements;
    for (int i = 0; i < 3; ++i)
        elements += u8(0) + corners(float(i), 0, float(i), 10) + u8(i % 2);
    const auto segments = load_obstacles(stream_header() + u8(1) + le32(-2) + le32(3) + elements);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[2].p0.x, 2);
    EXPECT_TRUE(segments[1].blocks_vision);
    EXPECT_FALSE(segments[2].blocks_vision);
}

TEST_F(WalkDataTest, SavingAndLoadingRestoresEverySegmentAndPath) {
    walk::WalkCollisions collisions;
    collisions.bind(nullptr, dir.path());
    const std::vector<CollisionSegment> segments = {
        {{0.5f, 1}, {100, 1}, true}, {{7, 7}, {7, 7}, false}, {{-3, 1e6f}, {2, -4}, false}};
    for (const auto& s : segments)
        collisions.add_segment(s);
    EXPECT_TRUE(collisions.modified());
    ASSERT_TRUE(collisions.save());
    EXPECT_FALSE(collisions.modified());
    walk::WalkCollisions again;
    again.bind(nullptr, dir.path());
    EXPECT_EQ(again.segments(), segments);

    ASSERT_TRUE(walk::save_walk_edit_file(dir / "enemies.dat", walk::enemies_file_bytes(paths)));
    WalkEnemyPaths read;
    ASSERT_TRUE(walk::load_enemies_file(dir / "enemies.dat", read));
    expect_same_paths(read, paths);
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

TEST_F(WalkDataTest, APathPointBeyondTheScreenIsLoadedAndLogged) {
    dir.write("enemies.dat",
              walk::enemies_file_bytes({path_of({{{1024, 5}, {}}, {{5, 5}, {}}}, false)}));
    WalkEnemyPaths read;
    ASSERT_TRUE(walk::load_enemies_file(dir / "enemies.dat", read));
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0]->points.size(), 2u);
    EXPECT_EQ(read[0]->points[0].pos.x, 1024);
    EXPECT_EQ(log_count("p.pos.x() < cfg_screen_lx() && p.pos.y() < cfg_screen_ly()"), 1u);
}

// A path body of the version before 2, with a field the current one does not know.
class OldPath : public WalkEnemyPath {
public:
    void write(io::OStream& out) const override {
        io::write_pod1(out, std::uint8_t(1));
        io::write_pod4(out, std::int32_t(77777)); // a count the old body meant differently
        io::write_pod4(out, 1.5f);
    }
};

TEST_F(WalkDataTest, AnOldPathBodyIsSkippedByItsFramingAndTheNextPathStillReads) {
    std::string bytes;
    {
        Factory<OldPath, 3> old_factory("class tarvo::walk::WalkEnemyPath");
        bytes = walk::enemies_file_bytes({boost::make_shared<OldPath>(), paths[0]});
    }
    dir.write("enemies.dat", bytes);
    WalkEnemyPaths read;
    ASSERT_TRUE(walk::load_enemies_file(dir / "enemies.dat", read));
    ASSERT_EQ(read.size(), 2u) << log_text();
    EXPECT_TRUE(read[0]->points.empty());
    EXPECT_FALSE(read[0]->circular);
    expect_same_paths({read[1]}, {paths[0]});
    EXPECT_EQ(log_count("Не загрузился WalkEnemyPath из-за старой версии"), 1u);
    EXPECT_EQ(log_count("damaged"), 0u) << log_text();
}

TEST_F(WalkDataTest, AMissingFileChangesNothingAndADamagedOneIsReportedByName) {
    std::vector<CollisionSegment> segments = {{{1, 1}, {2, 2}, true}};
    EXPECT_FALSE(walk::load_obstacles_file(dir / "none.dat", segments));
    EXPECT_EQ(segments.size(), 1u);
    WalkEnemyPaths none;
    EXPECT_FALSE(walk::load_enemies_file(dir / "none.dat", none));
    EXPECT_TRUE(none.empty());

    const std::string good = walk::obstacles_file_bytes({{{1, 2}, {3, 4}, false}});
    const std::string enemies = walk::enemies_file_bytes(paths);
    struct Case {
        const char* what;
        const char* file;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"a count larger than the bytes left", "obstacles.dat",
         stream_header() + u8(1) + le32(0x7FFFFFF0) + u8(0)},
        {"a marked count larger than the bytes left", "obstacles.dat",
         stream_header() + u8(0) + le32(-2) + le32(400000000)},
        {"cut in a segment", "obstacles.dat", good.substr(0, good.size() - 3)},
        {"cut in a path", "enemies.dat", enemies.substr(0, enemies.size() / 2)},
        {"no header", "enemies.dat", "garbage"},
        {"a negative count", "enemies.dat", stream_header() + u8(0) + le32(-7)},
    };
    for (const Case& c : cases) {
        testing_reset_log(rules_path(), log_path());
        dir.write(c.file, c.bytes);
        std::vector<CollisionSegment> read_segments;
        WalkEnemyPaths read_paths;
        const bool opened = std::string(c.file) == "obstacles.dat"
                                ? walk::load_obstacles_file(dir / c.file, read_segments)
                                : walk::load_enemies_file(dir / c.file, read_paths);
        EXPECT_TRUE(opened) << c.what;
        EXPECT_EQ(log_count("Walk data file " + (dir / c.file) + " is damaged"), 1u)
            << c.what << "\n"
            << log_text();
        for (const auto& path : read_paths)
            EXPECT_TRUE(path) << c.what;
    }
}

TEST_F(WalkDataTest, PointsThatAreNotNumbersAreDroppedWithTheFileNamed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    dir.write("obstacles.dat", walk::obstacles_file_bytes({{{1, 2}, {3, 4}, true},
                                                           {{nan, 2}, {3, 4}, true},
                                                           {{1, 2}, {3, 1.0f / 0.0f}, true}}));
    walk::WalkCollisions collisions;
    collisions.bind(nullptr, dir.path());
    ASSERT_EQ(collisions.segments().size(), 1u);
    EXPECT_EQ(log_count((dir / "obstacles.dat") + ": 2 segments"), 1u) << log_text();

    dir.write("enemies.dat", walk::enemies_file_bytes({path_of(
                                 {{{nan, 1}, {}}, {{1, 1}, {{nan, 1}}}, {{2, 2}, {}}}, false)}));
    WalkEnemyPaths read;
    ASSERT_TRUE(walk::load_enemies_file(dir / "enemies.dat", read));
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0]->points.size(), 1u);
    EXPECT_EQ(read[0]->points[0].pos, walk::WalkPathPoint({{2, 2}, {}}).pos);
    EXPECT_EQ(log_count((dir / "enemies.dat") + ": 2 path points"), 1u) << log_text();
}

TEST_F(WalkDataTest, TheEditFilesAreWrittenOnlyWithCheating) {
    walk::WalkCollisions collisions;
    collisions.bind(nullptr, dir.path());
    collisions.add_segment({{1, 1}, {5, 5}, true});
    dir.write("obstacles.dat", "old");
    set_cheating(false);
    EXPECT_FALSE(collisions.save());
    EXPECT_TRUE(collisions.modified());
    EXPECT_FALSE(walk::save_walk_edit_file(dir / "hero.txt", "new"));
    EXPECT_EQ(dir.read("obstacles.dat"), "old");
    EXPECT_FALSE(os::path_exists(dir / "hero.txt"));
    EXPECT_EQ(log_count("Walk edit file " + (dir / "obstacles.dat") + " not written"), 1u);
}

// Every call of the safe write refused in turn, then a kill at every step: the previous file
// stays whole, each failure is logged, and a later save still succeeds.
TEST_F(WalkDataTest, AFailedOrKilledEditWriteLeavesThePreviousFileIntact) {
    const std::string old_obstacles = walk::obstacles_file_bytes({{{1, 2}, {3, 4}, true}});
    const std::string old_enemies = walk::enemies_file_bytes({paths[1]});
    struct Writer {
        const char* file;
        std::string old_bytes;
        std::string new_bytes;
    };
    const std::vector<Writer> writers = {
        {"obstacles.dat", walk::obstacles_file_bytes({{{1, 2}, {3, 4}, true}}),
         walk::obstacles_file_bytes({{{9, 9}, {90, 9}, false}})},
        {"enemies.dat", walk::enemies_file_bytes({paths[1]}), walk::enemies_file_bytes(paths)},
        {"hero.txt", "Hero\nold\n", "Hero\nnew\n"},
    };
    for (const Writer& w : writers) {
        const std::string target = dir / w.file;
        const auto write = [&] { return walk::save_walk_edit_file(target, w.new_bytes); };
        const auto prepare = [&] {
            dir.write(w.file, w.old_bytes);
            testing_reset_log(rules_path(), log_path());
        };
        const std::size_t refusals =
            refuse_each_call(prepare, write, [&](std::size_t nth, bool written) {
                const std::string now = dir.read(w.file);
                if (written) {
                    EXPECT_EQ(now, w.new_bytes) << w.file << " " << nth;
                } else {
                    EXPECT_EQ(now, w.old_bytes) << w.file << " " << nth;
                    EXPECT_EQ(log_count("Walk edit file " + target + " cannot be written"), 1u)
                        << w.file << " " << nth;
                }
            });
        EXPECT_GE(refusals, 3u) << w.file;

        int kills = 0;
        for (;; ++kills) {
            prepare();
            if (!killed_at(kills + 1, [&] { write(); }))
                break;
            const std::string now = dir.read(w.file);
            EXPECT_TRUE(now == w.old_bytes || now == w.new_bytes) << w.file << " " << kills;
            ASSERT_TRUE(write()) << w.file << " " << kills;
            EXPECT_EQ(dir.read(w.file), w.new_bytes);
        }
        EXPECT_GE(kills, 3) << w.file;
    }
}

} // namespace
} // namespace tarvo::test
