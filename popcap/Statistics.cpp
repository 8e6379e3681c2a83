/*
 * Converts the statistics records to and from a binary stream, and that stream to and from a file.
 * Saving builds the whole stream in memory before touching the disk; loading reads straight from
 * the file into the caller's object. The write and read functions are mirror images without field
 * tags, so a change of order or type in one must be made in the other.
 */
#include "popcap/Statistics.h"

#include "base/config/ConfigValues.h"
#include "base/file/FileSystem.h"
#include "base/io/IFStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "platform/os/Error.h"
#include "platform/os/Files.h"
#include "popcap/ScreenCapture.h"

namespace tarvo::game {

namespace {
// Written at the head of the file, the session, each block and each slot. Readers pass over it
// without comparing, so raising it would not make them read a new layout.
const std::uint8_t version = 0;
}

void write_play_statistics(io::OStream& out, const PlayStatistics& block) {
    io::write_pod1(out, version);
    io::write_pod1(out, block.m_flag);
    // The number of slots is not stored: both sides rely on the fixed array length, and changing
    // that length shifts everything after the slots.
    for (const PlayStatisticsSlot& e : block.m_slots) {
        io::write_pod1(out, version);
        io::write_pod4(out, e.m_value);
        for (std::int32_t v : e.m_values)
            io::write_pod4(out, v);
        out.write_string(e.m_text);
    }
    io::write_pod4(out, block.m_value);
    io::write_pod4(out, block.m_points);
    io::write_pod4(out, block.m_game_time);
}

void read_play_statistics(io::IStream& in, PlayStatistics& block) {
    std::uint8_t skipped = 0;
    io::read_pod1(in, skipped);
    io::read_pod1(in, block.m_flag);
    for (PlayStatisticsSlot& e : block.m_slots) {
        io::read_pod1(in, skipped);
        io::read_pod4(in, e.m_value);
        for (std::int32_t& v : e.m_values)
            io::read_pod4(in, v);
        in.read_string(e.m_text);
    }
    io::read_pod4(in, block.m_value);
    io::read_pod4(in, block.m_points);
    io::read_pod4(in, block.m_game_time);
}

void SessionStatistics::write(io::OStream& out) const {
    io::write_pod1(out, version);
    write_play_statistics(out, m_stats);
    io::write_pod4(out, std::int32_t(m_stats_by_name.size()));
    for (const auto& [key, block] : m_stats_by_name) {
        // Stops early once the stream has failed; the count written above then exceeds the records
        // that follow.
        if (!out.good())
            return;
        out.write_string(key);
        write_play_statistics(out, block);
    }
}

void SessionStatistics::read(io::IStream& in) {
    std::uint8_t skipped = 0;
    io::read_pod1(in, skipped);
    read_play_statistics(in, m_stats);
    m_stats_by_name.clear();
    std::int32_t count = 0;
    io::read_pod4(in, count);
    // The count comes from the file, so the stream is tested on each round: an oversized count
    // ends at the first failed read, and a negative one reads nothing.
    for (std::int32_t i = 0; i < count && in.good(); ++i) {
        std::string key;
        in.read_string(key);
        // A fresh block for each key, stored only after it was read completely, so a record cut
        // short does not enter the table.
        PlayStatistics block;
        read_play_statistics(in, block);
        if (!in.good())
            return;
        m_stats_by_name[key] = block;
    }
}

std::string stats_path(const std::string& user_folder) {
    return user_folder + "saves\\stats.dat";
}

bool save_stats_file(const std::string& path, const SessionStatistics& stats) {
    try {
        // An exception while the records are being written leaves the file on disk as it was.
        io::MemBuf buffer;
        io::OStream out(&buffer);
        out.write_header();
        io::write_pod1(out, version);
        stats.write(out);
        const std::string disk = os::resolve_path(path);
        const std::string folder = path_dir(disk);
        // The folder is made first, and the file is not attempted when that fails, so the error
        // text below belongs to the step that failed.
        if ((!folder.empty() && !os::create_folders(folder)) ||
            !os::write_file_safely(disk, buffer.data(), buffer.size())) {
            log_error_channel.record() << "Cannot write the statistics file " << path << ": "
                                       << os::error_text(os::last_error()) << std::endl;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "Cannot write the statistics file " << path << ": " << e.what() << std::endl;
        return false;
    }
}

bool load_stats_file(const std::string& path, SessionStatistics& stats) {
    const std::string disk = os::resolve_path(path);
    // A first run has no file: the caller's statistics stay as they are and saving is allowed.
    if (!file_exists(disk))
        return true;
    try {
        io::IFStream in(disk.c_str());
        std::uint8_t skipped = 0;
        io::read_pod1(in, skipped);
        // Reads into the caller's object directly, which is how fields read before an exception
        // survive it.
        stats.read(in);
        return true;
    } catch (const std::exception& e) {
        log_warning_channel.record()
            << "The statistics file " << path
            << " is damaged; what was read before the damage is kept: " << e.what() << std::endl;
    }
    // The next save writes what could be read; the damaged file stays beside it.
    return !popcap::keep_damaged_file(disk).empty();
}

} // namespace tarvo::game
