/*
 * Reads the results file into two maps, ranks and trims named results, and writes both maps back.
 * The constructor loads the file once; queries then answer from memory, while add,
 * add_level_result, put_back_level and clear change the maps first and save afterwards.
 * read_results_file and save describe the same layout from both sides, so a field added to one
 * must be added to the other at the same place. ResultRank decides the order of every table, and
 * LevelIdOrder that of the level lists.
 */
#include "Core/ResultsManager.h"

#include "Core/StreamReads.h"
#include "base/file/FileSystem.h"
#include "base/io/Containers.h"
#include "base/io/IFStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <exception>

namespace tarvo::game::core {

namespace {

constexpr std::int32_t file_version = 0;

// An empty result is worse than any other.
bool worse(const PlayResultPtr& a, const PlayResultPtr& b) {
    // The multiset needs a strict order, so two empty results must come out as neither worse:
    // empty against empty is false, empty against set is true, set against empty is false.
    if (!a)
        return bool(b);
    return b && a->less(*b);
}

// Each count drives a loop of reads, so it is checked before the loop starts rather than after a
// damaged number has been followed.
std::int32_t read_checked_count(io::IStream& in) {
    std::int32_t count = 0;
    if (!io::read_count(in, count))
        in.fail_with("Count beyond the end of the file.");
    return count;
}

// Raises (a std::exception) on a damaged file.
void read_results_file(const std::string& disk_path, ResultsManager::Tables& tables,
                       ResultsManager::LevelResults& levels) {
    io::IFStream in(disk_path.c_str());
    // Set before the first read: from here a short or bad read raises, which is why the reads
    // below do not test the stream themselves.
    in.exceptions(io::state_bad | io::state_fail | io::state_eof | io::state_soft);
    read_int(in);

    const std::int32_t tables_num = read_checked_count(in);
    for (std::int32_t t = 0; t < tables_num; ++t) {
        std::string key;
        in.read_string(key);
        ResultsManager::Table table;
        const std::int32_t rows = read_checked_count(in);
        for (std::int32_t r = 0; r < rows; ++r) {
            // save writes an integer 0 ahead of each row's name. Its value is dropped, but it has
            // to be consumed to keep the reader in step.
            read_int(in);
            std::string name;
            in.read_string(name);
            PlayResultPtr result;
            io::read_shared(in, result);
            if (!result)
                in.fail_with("A results row without its result.");
            // Inserting ranks the rows again. Rows that rank equal keep their file order, because
            // a multiset inserts after its equals.
            table.insert(ResultEntry(name, result));
        }
        tables[key] = std::move(table);
    }

    const std::int32_t levels_num = read_checked_count(in);
    for (std::int32_t l = 0; l < levels_num; ++l) {
        std::string id;
        in.read_string(id);
        std::vector<LevelResultPtr> results;
        const std::int32_t count = read_checked_count(in);
        for (std::int32_t i = 0; i < count; ++i) {
            LevelResultPtr result;
            io::read_shared(in, result);
            if (!result)
                in.fail_with("An empty level result.");
            results.push_back(result);
        }
        levels[StrDup(id)] = std::move(results);
    }
}

} // namespace

// The arguments are swapped on purpose: a goes first when b is the worse one. If 50 is less than
// 80, comparing (80, 50) asks worse(50, 80), which is true, so 80 stands ahead.
bool ResultRank::operator()(const ResultEntry& a, const ResultEntry& b) const {
    return worse(b.result(), a.result());
}

ResultsManager::ResultsManager(const std::string& path, int rows)
    : m_file(path, "results file"), m_rows(rows) {
    create_directories(m_file.disk_path());
    load();
}

bool ResultsManager::load() {
    // The file is read into locals that are swapped in only once it has been read whole. A read
    // that raises halfway leaves no partial rows in the members, and a second call for the backup
    // starts from empty maps.
    const PlayerDataFile::Loaded loaded = m_file.load([this](const std::string& file) {
        Tables tables;
        LevelResults levels;
        read_results_file(file, tables, levels);
        m_tables.swap(tables);
        m_level_results.swap(levels);
    });
    if (loaded == PlayerDataFile::Loaded::damaged) {
        m_tables.clear();
        m_level_results.clear();
    }
    return loaded == PlayerDataFile::Loaded::sound;
}

bool ResultsManager::save() {
    // Each size goes out before its rows, as the reader needs it to know where a table or level
    // list ends.
    return m_file.save_stream([this](io::OStream& out) {
        io::write_pod4(out, file_version);
        io::write_pod4(out, std::int32_t(m_tables.size()));
        for (const auto& [key, table] : m_tables) {
            out.write_string(key);
            io::write_pod4(out, std::int32_t(table.size()));
            for (const ResultEntry& entry : table) {
                io::write_pod4(out, std::int32_t(0));
                out.write_string(entry.name());
                io::write_shared(out, entry.result());
            }
        }
        io::write_pod4(out, std::int32_t(m_level_results.size()));
        for (const auto& [id, results] : m_level_results) {
            out.write_string(id.str());
            io::write_pod4(out, std::int32_t(results.size()));
            for (const LevelResultPtr& result : results)
                io::write_shared(out, result);
        }
    });
}

unsigned ResultsManager::add(const std::string& key, const ResultEntry& entry) {
    Table& table = m_tables[key];
    table.insert(entry);
    // A negative m_rows means no limit. The size test also keeps std::next from stepping past the
    // end: with a limit of 10 and 11 entries, only the last one is erased.
    if (m_rows >= 0 && table.size() > std::size_t(m_rows))
        table.erase(std::next(table.begin(), m_rows), table.end());
    save();
    // The place is searched by rank, since the inserted entry itself may just have been erased.
    // Adding 80 to 90, 80, 70 stops at index 1 and answers 2; reaching the end means that every
    // row left ranks better.
    const auto first_equal = table.lower_bound(entry);
    if (first_equal == table.end())
        return 0;
    return unsigned(std::distance(table.begin(), first_equal)) + 1;
}

std::vector<ResultEntry> ResultsManager::top(const std::string& key, std::size_t n) const {
    std::vector<ResultEntry> rows;
    const auto found = m_tables.find(key);
    if (found == m_tables.end())
        return rows;
    for (const ResultEntry& entry : found->second) {
        if (rows.size() >= n)
            break;
        rows.push_back(entry);
    }
    return rows;
}

void ResultsManager::add_level_result(const LevelResultPtr& result) {
    if (!result) {
        soft_check("result");
        return;
    }
    m_level_results[result->level_id()].push_back(result);
    save();
}

bool ResultsManager::put_back_level(const std::string& kept_disk_path, StrDup level_id,
                                    const std::string& player_name) {
    Tables kept_tables;
    LevelResults kept_levels;
    try {
        read_results_file(kept_disk_path, kept_tables, kept_levels);
    } catch (const std::exception& e) {
        log_error_channel.record() << "The kept results file " << kept_disk_path
                                   << " does not read: " << e.what() << std::endl;
        return false;
    }
    // A result without a name text belongs to no player and stays; the null test also keeps the
    // string comparison from reading a null pointer.
    const auto of_player = [&player_name](const LevelResultPtr& result) {
        const char* name = result ? result->player_name().c_str() : nullptr;
        return name && player_name == name;
    };
    std::vector<LevelResultPtr>& rows = m_level_results[level_id];
    // Rows are touched only after the copy has been read whole. The player's restored rows are
    // appended behind the others, so on equal scores level_top now lists the others first.
    rows.erase(std::remove_if(rows.begin(), rows.end(), of_player), rows.end());
    const auto kept = kept_levels.find(level_id);
    if (kept != kept_levels.end())
        for (const LevelResultPtr& result : kept->second)
            if (of_player(result))
                rows.push_back(result);
    // operator[] above may have created this list just now; an empty one is dropped so that it is
    // not saved. The reference rows is dead after the erase.
    if (rows.empty())
        m_level_results.erase(level_id);
    return save();
}

std::vector<LevelResultPtr> ResultsManager::level_top(StrDup level_id, std::size_t n) const {
    std::vector<LevelResultPtr> scores;
    const auto found = m_level_results.find(level_id);
    if (found == m_level_results.end())
        return scores;
    // Only score results pass, and the static_casts in the sort below rely on that.
    for (const LevelResultPtr& result : found->second)
        if (boost::dynamic_pointer_cast<ScoreLevelResult>(result))
            scores.push_back(result);
    std::stable_sort(scores.begin(), scores.end(),
                     [](const LevelResultPtr& a, const LevelResultPtr& b) {
                         return static_cast<const ScoreLevelResult&>(*a).score() >
                                static_cast<const ScoreLevelResult&>(*b).score();
                     });
    // Only ever shrinks: resizing upwards would append null results.
    if (scores.size() > n)
        scores.resize(n);
    return scores;
}

unsigned ResultsManager::level_position(const LevelResultPtr& result) const {
    if (!result)
        return no_position;
    const std::vector<LevelResultPtr> all =
        level_top(result->level_id(), std::numeric_limits<std::size_t>::max());
    // Compares pointers, not scores: another object with the same score is not a match, and a
    // result that is not a score result gives no_position.
    const auto found = std::find(all.begin(), all.end(), result);
    return found == all.end() ? no_position : unsigned(std::distance(all.begin(), found));
}

void ResultsManager::clear() {
    m_tables.clear();
    m_level_results.clear();
    save();
}

} // namespace tarvo::game::core
