#pragma once
// The statistics file "saves\stats.dat" in the per-user folder: an object stream holding the
// session's statistics record and its table of further records by key. The same record is kept
// three times by every campaign player. The game sets only the points and the game time (when a
// level's game is created); the other fields pass unchanged through the files.
#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game {

struct PlayStatisticsSlot {
    std::int32_t m_value = 0;
    std::array<std::int32_t, 3> m_values{};
    std::string m_text;
    bool operator==(const PlayStatisticsSlot& o) const {
        return m_value == o.m_value && m_values == o.m_values && m_text == o.m_text;
    }
};

struct PlayStatistics {
    std::uint8_t m_flag = 0;
    std::array<PlayStatisticsSlot, 12> m_slots{};
    std::int32_t m_value = 0;
    std::int32_t m_points = 0;
    float m_game_time = 0;
    bool operator==(const PlayStatistics& o) const {
        return m_flag == o.m_flag && m_slots == o.m_slots && m_value == o.m_value &&
               m_points == o.m_points && m_game_time == o.m_game_time;
    }
};

// Version bytes are written as 0 and skipped on reading. Reading replaces the block field by
// field, so a failed read keeps what came before the failure.
void write_play_statistics(io::OStream& out, const PlayStatistics& block);
void read_play_statistics(io::IStream& in, PlayStatistics& block);

// The session's part of the file: its current record and its records by name.
struct SessionStatistics {
    PlayStatistics m_stats;
    std::map<std::string, PlayStatistics> m_stats_by_name;

    void write(io::OStream& out) const;
    // Empties the table first; stops at the first failed read.
    void read(io::IStream& in);
};

// The statistics path under the per-user folder (which ends with a separator).
std::string stats_path(const std::string& user_folder);
// Written whole through a temporary file renamed over the old one, its folders made first.
// Never throws: a failure is logged with the path and answered false (the shutdown goes on).
bool save_stats_file(const std::string& path, const SessionStatistics& stats);
// A missing file reads nothing; a damaged one is logged with its path, read as far as it goes
// and kept beside it ("<path>.damaged") before anything can write over it. False when a damaged
// file could not be kept: then it must not be written over. Never throws.
bool load_stats_file(const std::string& path, SessionStatistics& stats);

} // namespace tarvo::game
