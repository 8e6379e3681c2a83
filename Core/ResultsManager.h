#pragma once
// The results file: text-keyed tables of named results, ranked best first and cut to a number
// of rows (the main menu's best results are one of them), and every level's results in order
// of arrival. Every change saves the whole file at once, through the safe writer with a backup
// of the previous file; a damaged file is reported and kept, never written over unseen.
#include "Core/PlayResults.h"
#include "Core/PlayerDataFile.h"

#include <boost/shared_ptr.hpp>

#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarvo::game::core {

using PlayResultPtr = boost::shared_ptr<PlayResultI>;
using LevelResultPtr = boost::shared_ptr<LevelResultBase>;

class ResultEntry {
public:
    ResultEntry() = default;
    ResultEntry(const std::string& name, const PlayResultPtr& result)
        : m_name(name), m_result(result) {}
    virtual ~ResultEntry() = default;
    ResultEntry(const ResultEntry&) = default;
    ResultEntry& operator=(const ResultEntry&) = default;

    const std::string& name() const { return m_name; }
    const PlayResultPtr& result() const { return m_result; }

private:
    std::string m_name;
    PlayResultPtr m_result;
};

// Best first: an entry ranks before another when the other's result is worse.
struct ResultRank {
    bool operator()(const ResultEntry& a, const ResultEntry& b) const;
};

// Level ids in byte order, a missing text counting as the empty one.
struct LevelIdOrder {
    bool operator()(StrDup a, StrDup b) const {
        return std::strcmp(a.c_str() ? a.c_str() : "", b.c_str() ? b.c_str() : "") < 0;
    }
};

class ResultsManager {
public:
    using Table = std::multiset<ResultEntry, ResultRank>;
    using Tables = std::map<std::string, Table>;
    using LevelResults = std::map<StrDup, std::vector<LevelResultPtr>, LevelIdOrder>;

    static constexpr unsigned no_position = std::numeric_limits<unsigned>::max();

    // Loads the file at path (a player-data path, resolved on the disk).
    ResultsManager(const std::string& path, int rows);
    virtual ~ResultsManager() = default;
    ResultsManager(const ResultsManager&) = delete;
    ResultsManager& operator=(const ResultsManager&) = delete;

    // True when the file was read. No file leaves the tables as they are. A damaged file is
    // reported and copied aside ("<file>.damaged"), then the backup of the previous save is
    // read; the tables are empty when neither reads. While a damaged file could not be copied
    // aside, saves fail so that it is not written over.
    bool load();
    // True when the whole file was written; a failed save leaves the old file (and the tables
    // in memory as they are now).
    bool save();

    // Inserts after the entries ranking equal, cuts the table to the rows and saves; answers the
    // 1-based place of the first entry ranking equal to the new one, 0 when it was cut off.
    unsigned add(const std::string& key, const ResultEntry& entry);
    std::vector<ResultEntry> top(const std::string& key, std::size_t n) const;

    // Appends to its level's list and saves.
    void add_level_result(const LevelResultPtr& result);
    // The level's score results, best first (equal scores in order of arrival), at most n.
    std::vector<LevelResultPtr> level_top(StrDup level_id, std::size_t n) const;
    // The 0-based place of that very result among its level's scores; no_position when absent.
    unsigned level_position(const LevelResultPtr& result) const;

    // The player's results of the level become those of the results file at kept_disk_path
    // (a copy taken earlier); every other row stays, and the table is saved. False (logged)
    // when the copy does not read or the save fails.
    bool put_back_level(const std::string& kept_disk_path, StrDup level_id,
                        const std::string& player_name);

    // Empties both and saves.
    void clear();

    const std::string& path() const { return m_file.path(); }
    std::string backup_path() const { return m_file.backup_path(); }
    const Tables& tables() const { return m_tables; }
    const LevelResults& level_results() const { return m_level_results; }

private:
    PlayerDataFile m_file;
    int m_rows;
    Tables m_tables;
    LevelResults m_level_results;
};

} // namespace tarvo::game::core
