#pragma once
// The statistics file "saves\stats.dat" in the per-user folder: an object stream holding the
// session's statistics block and its table of further blocks by key. What the fields mean is
// the session's; this fixes their order and encoding.
#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game {

struct StatisticsEntry {
    std::int32_t m_value = 0;
    std::array<std::int32_t, 3> m_values{};
    std::string m_text;
    bool operator==(const StatisticsEntry& o) const {
        return m_value == o.m_value && m_values == o.m_values && m_text == o.m_text;
    }
};

struct StatisticsBlock {
    std::uint8_t m_flag = 0;
    std::array<StatisticsEntry, 12> m_entries{};
    std::array<std::int32_t, 3> m_counters{};
    bool operator==(const StatisticsBlock& o) const {
        return m_flag == o.m_flag && m_entries == o.m_entries && m_counters == o.m_counters;
    }
};

// Version bytes are written as 0 and skipped on reading. Reading replaces the block field by
// field, so a failed read keeps what came before the failure.
void write_statistics_block(io::OStream& out, const StatisticsBlock& block);
void read_statistics_block(io::IStream& in, StatisticsBlock& block);

// The session's part of the file.
struct SessionStatistics {
    StatisticsBlock m_block;
    std::map<std::string, StatisticsBlock> m_table;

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
