/*
 * Turns obstacle segments and enemy paths into bytes and back, and loads and saves their files. A
 * load takes the whole file into memory, reads the stream header and hands the stream to a body
 * that reads the list; a save builds all bytes in memory first, and a separate step writes them to
 * disk. Each write_value has a read_value that must keep the same field order. Damaged input is
 * logged and what was read before is kept, after which the enemy loader also drops null paths and
 * points with non-finite numbers.
 */
#include "minigames/Walk/WalkData.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "minigames/Walk/WalkSettings.h"
#include "platform/os/Error.h"
#include "platform/os/Files.h"
#include "platform/sexy/pak/PakInterface.h"

#include <algorithm>
#include <cmath>
#include <ios>

namespace tarvo::walk {

namespace {

Factory<WalkEnemyPath, 3> g_enemy_path_factory("class tarvo::walk::WalkEnemyPath");

void write_point(io::OStream& out, const math::Point2<float>& p) {
    io::write_pod4(out, p.x);
    io::write_pod4(out, p.y);
}
void read_point(io::IStream& in, math::Point2<float>& p) {
    io::read_pod4(in, p.x);
    io::read_pod4(in, p.y);
}

// The file's bytes through the pak layer (or the disk); false when it does not open.
bool read_walk_file(const std::string& path, std::string& bytes) {
    Sexy::PFILE* file = Sexy::p_fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char piece[4096];
    std::size_t got = 0;
    // A piece shorter than the buffer ends the loop. A file of exactly 4096 bytes takes a second
    // read that returns 0. The bytes are appended, so the caller passes an empty string.
    do {
        got = Sexy::p_fread(piece, 1, sizeof piece, file);
        bytes.append(piece, got);
    } while (got == sizeof piece);
    Sexy::p_fclose(file);
    return true;
}

// Reads the stream in memory, so that every count is bounded by the bytes left. A damaged file
// logs its name and what failed; what was read before stays with the caller.
template <class Body> bool read_walk_stream(const std::string& path, Body&& body) {
    std::string bytes;
    if (!read_walk_file(path, bytes))
        return false;
    try {
        io::MemBuf buffer;
        buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
        // Filling the buffer came first; reading has to start again at its first byte, where the
        // header is.
        buffer.pubseekpos(0, std::ios_base::in);
        io::IStream in(&buffer);
        in.read_header();
        body(in);
    } catch (const io::Failure& e) {
        log_error_channel.record()
            << "Walk data file " << path << " is damaged: " << e.what() << std::endl;
    }
    // Also true for a damaged file: false means only that it did not open, and callers keep their
    // old data just in that case.
    return true;
}

template <class Body> std::string walk_stream_bytes(Body&& body) {
    io::MemBuf buffer;
    io::OStream out(&buffer);
    out.write_header();
    body(out);
    // Built from pointer and size, since the data may contain zero bytes.
    return std::string(buffer.data(), buffer.size());
}

// An object body is framed by its length, stored just before it; the version byte read first
// is its first byte. Skips the rest of the body, so that an old body is never read as a newer one.
void skip_rest_of_body(io::IStream& in) {
    const std::streampos invalid = std::streampos(std::streamoff(-1));
    // Without stored lengths there is nothing to skip by, and the stream stays just after the
    // version byte.
    if (!(in.flags() & io::flag_body_lengths))
        return;
    const std::streampos after_version = in.tellg();
    // Five bytes back are the 4 of the length and the 1 of the version. With the length at 100 and
    // the version at 104, reading stands at 105; a length of 20 then leads to 105 + 19 = 124, the
    // end of the body.
    if (after_version == invalid || in.seekg(after_version - std::streamoff(5)) == invalid)
        return;
    std::int32_t length = 0;
    io::read_pod4(in, length);
    // Returns to the old place before the length is judged, so the skip below counts from the
    // version byte.
    if (in.seekg(after_version) == invalid)
        return;
    if (length < 1) {
        in.fail_with("Object body length is below its version byte.");
        return;
    }
    // The length comes from the file, so it is checked before the seek relies on it. A length of 1
    // is valid and skips nothing.
    if (in.check_length(std::int64_t(length) - 1, 1, "Old object body"))
        in.seekg(after_version + std::streamoff(length - 1));
}

} // namespace

// Element forms of the lists (found by the list readers by argument lookup).
void write_value(io::OStream& out, const CollisionSegment& segment) {
    // One element takes 18 bytes: the version, two points of 8 and the flag.
    io::write_pod1(out, std::uint8_t(0));
    write_point(out, segment.p0);
    write_point(out, segment.p1);
    io::write_pod1(out, segment.blocks_vision);
}
void read_value(io::IStream& in, CollisionSegment& segment) {
    std::uint8_t version = 0;
    // The version is read to step over it but is not compared, so elements of every version are
    // read in this one layout.
    io::read_pod1(in, version);
    read_point(in, segment.p0);
    read_point(in, segment.p1);
    io::read_pod1(in, segment.blocks_vision);
}

void write_value(io::OStream& out, const WalkRotation& rotation) {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, rotation.dangle);
    io::write_pod4(out, rotation.dtime);
}
void read_value(io::IStream& in, WalkRotation& rotation) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, rotation.dangle);
    io::read_pod4(in, rotation.dtime);
}

void write_value(io::OStream& out, const WalkPathPoint& point) {
    io::write_pod1(out, std::uint8_t(0));
    write_point(out, point.pos);
    // The rotations are a nested list, whose elements go through the WalkRotation form above.
    io::write_vector(out, point.rotations);
}
void read_value(io::IStream& in, WalkPathPoint& point) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    read_point(in, point.pos);
    io::read_vector(in, point.rotations);
    // Written as a negation so that a NaN is reported too. The point is kept here;
    // load_enemies_file later removes those that are not finite.
    if (!(point.pos.x < float(walk_screen_lx()) && point.pos.y < float(walk_screen_ly())))
        soft_check("p.pos.x() < cfg_screen_lx() && p.pos.y() < cfg_screen_ly()");
}

bool operator==(const CollisionSegment& a, const CollisionSegment& b) {
    // Exact comparison without a tolerance: WalkCollisions::set_segment takes even the smallest
    // shift as an edit.
    return a.p0 == b.p0 && a.p1 == b.p1 && a.blocks_vision == b.blocks_vision;
}
bool operator!=(const CollisionSegment& a, const CollisionSegment& b) {
    return !(a == b);
}

void WalkEnemyPath::write(io::OStream& out) const {
    // Must stay at 2 or above, because read discards the body of anything lower.
    io::write_pod1(out, std::uint8_t(2));
    io::write_vector(out, points);
    io::write_pod1(out, circular);
}

void WalkEnemyPath::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // Cleared before the version is judged, so an old body yields an empty, non-circular path and
    // not leftovers from an earlier read.
    points.clear();
    circular = false;
    if (version < 2) {
        // The rest of an old body is skipped by the stream's framing.
        soft_check("Не загрузился WalkEnemyPath из-за старой версии");
        skip_rest_of_body(in);
        return;
    }
    io::read_vector(in, points);
    io::read_pod1(in, circular);
}

std::string obstacles_file_bytes(const std::vector<CollisionSegment>& segments) {
    return walk_stream_bytes([&](io::OStream& out) {
        // Any number but 0 will do for the loader, which takes 0 as the form without element
        // versions and view flags.
        io::write_pod1(out, std::uint8_t(1));
        io::write_vector(out, segments);
    });
}

std::string enemies_file_bytes(const WalkEnemyPaths& paths) {
    return walk_stream_bytes([&](io::OStream& out) {
        io::write_pod1(out, std::uint8_t(0));
        io::write_vector(out, paths);
    });
}

bool load_obstacles_file(const std::string& path, std::vector<CollisionSegment>& segments) {
    return read_walk_stream(path, [&](io::IStream& in) {
        std::uint8_t version = 0;
        io::read_pod1(in, version);
        // This version belongs to the whole list; in the newer form each element carries its own
        // byte as well.
        if (version != 0) {
            io::read_vector(in, segments);
            return;
        }
        // The first form: bare corner pairs, every one blocking the view.
        segments.clear();
        std::int32_t count = 0;
        if (!io::read_count(in, count))
            return;
        for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
            CollisionSegment segment;
            read_point(in, segment.p0);
            read_point(in, segment.p1);
            // Checked before the push, so a pair cut off by the end of the file is not added half
            // filled.
            if (in.fail())
                return;
            segments.push_back(segment);
        }
    });
}

bool load_enemies_file(const std::string& path, WalkEnemyPaths& paths) {
    const bool opened = read_walk_stream(path, [&](io::IStream& in) {
        std::uint8_t version = 0;
        io::read_pod1(in, version);
        // The caller's list is filled directly, so paths read before damage was met are still
        // there for the clean-up below.
        io::read_vector(in, paths);
    });
    // A null reference, or the element a damaged file stopped in, makes no enemy.
    paths.erase(std::remove(paths.begin(), paths.end(), nullptr), paths.end());
    // Nor does a number that is not one lead an enemy anywhere.
    std::size_t dropped = 0;
    // Null paths have to be gone by now, as each one is dereferenced. A bad rotation removes its
    // whole point, and a path that loses all its points stays in the list, empty.
    for (const auto& enemy_path : paths) {
        auto& points = enemy_path->points;
        const std::size_t before = points.size();
        points.erase(std::remove_if(points.begin(), points.end(),
                                    [](const WalkPathPoint& p) {
                                        if (!std::isfinite(p.pos.x) || !std::isfinite(p.pos.y))
                                            return true;
                                        for (const WalkRotation& rotation : p.rotations)
                                            if (!std::isfinite(rotation.dangle) ||
                                                !std::isfinite(rotation.dtime))
                                                return true;
                                        return false;
                                    }),
                     points.end());
        dropped += before - points.size();
    }
    if (dropped)
        log_error_channel.record()
            << "Walk data file " << path << ": " << dropped
            << " path points with values that are not numbers were dropped" << std::endl;
    return opened;
}

bool save_walk_edit_file(const std::string& path, const std::string& bytes) {
    // Refuses before the disk is touched. Both refusal and a failed write return false, which lets
    // WalkCollisions::save keep its modified flag.
    if (!walk_cheating()) {
        log_error_channel.record()
            << "Walk edit file " << path
            << " not written: the edit mode writes only with cheating on" << std::endl;
        return false;
    }
    if (!os::write_file_safely(os::resolve_path(path), bytes.data(), bytes.size())) {
        log_error_channel.record()
            << "Walk edit file " << path
            << " cannot be written: " << os::error_text(os::last_error()) << std::endl;
        return false;
    }
    return true;
}

} // namespace tarvo::walk
