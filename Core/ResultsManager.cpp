#include "Core/ResultsManager.h"

#include "base/config/ConfigValues.h"
#include "base/file/FileSystem.h"
#include "base/file/SafeSave.h"
#include "base/io/Containers.h"
#include "base/io/IFStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "platform/os/Files.h"

#include <boost/pointer_cast.hpp>

#include <algorithm>
#include <exception>

namespace tarvo::game::core {

namespace {

constexpr std::int32_t file_version = 0;

// An empty result is worse than any other.
bool worse(const PlayResultPtr& a, const PlayResultPtr& b) {
    if (!a)
        return bool(b);
    return b && a->less(*b);
}

std::int32_t read_int(io::IStream& in) {
    std::int32_t value = 0;
    io::read_pod4(in, value);
    return value;
}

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
    in.exceptions(io::state_bad | io::state_fail | io::state_eof | io::state_soft);
    read_int(in);

    const std::int32_t tables_num = read_checked_count(in);
    for (std::int32_t t = 0; t < tables_num; ++t) {
        std::string key;
        in.read_string(key);
        ResultsManager::Table table;
        const std::int32_t rows = read_checked_count(in);
        for (std::int32_t r = 0; r < rows; ++r) {
            read_int(in);
            std::string name;
            in.read_string(name);
            PlayResultPtr result;
            io::read_shared(in, result);
            if (!result)
                in.fail_with("A results row without its result.");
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

bool read_results(const std::string& disk_path, const std::string& shown_path,
                  ResultsManager::Tables& tables, ResultsManager::LevelResults& levels) {
    try {
        read_results_file(disk_path, tables, levels);
        return true;
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "The results file " << shown_path << " is damaged: " << e.what() << std::endl;
    }
    tables.clear();
    levels.clear();
    return false;
}

} // namespace

bool ResultRank::operator()(const ResultEntry& a, const ResultEntry& b) const {
    return worse(b.result(), a.result());
}

ResultsManager::ResultsManager(const std::string& path, int rows)
    : m_path(path), m_disk_path(os::resolve_path(path)), m_rows(rows) {
    create_directories(m_disk_path);
    load();
}

bool ResultsManager::load() {
    if (!file_exists(m_disk_path))
        return false;
    Tables tables;
    LevelResults levels;
    if (read_results(m_disk_path, m_path, tables, levels)) {
        m_tables.swap(tables);
        m_level_results.swap(levels);
        m_file_state = FileState::sound;
        return true;
    }
    m_tables.clear();
    m_level_results.clear();
    m_file_state = popcap::keep_damaged_file(m_disk_path).empty() ? FileState::damaged_unkept
                                                                  : FileState::damaged_kept;
    const std::string backup = backup_path();
    if (file_exists(backup) && read_results(backup, backup, tables, levels)) {
        m_tables.swap(tables);
        m_level_results.swap(levels);
        log_warning_channel.record()
            << "The results are taken from the backup " << backup << std::endl;
    }
    return false;
}

bool ResultsManager::save() {
    if (m_file_state == FileState::damaged_unkept) {
        log_error_channel.record() << "The results are not saved: the damaged file " << m_path
                                   << " could not be kept aside" << std::endl;
        return false;
    }
    std::string bytes;
    try {
        io::MemBuf buffer;
        io::OStream out(&buffer);
        out.write_header();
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
        if (!out.good())
            return false;
        bytes.assign(buffer.data(), buffer.size());
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "Cannot write the results file " << m_path << ": " << e.what() << std::endl;
        return false;
    }
    // A damaged file kept aside does not become the backup: the older backup is the good one.
    const bool sound = m_file_state == FileState::sound;
    if (!save_file_safely(m_disk_path, bytes, sound ? backup_path() : std::string()))
        return false;
    m_file_state = FileState::sound;
    return true;
}

unsigned ResultsManager::add(const std::string& key, const ResultEntry& entry) {
    Table& table = m_tables[key];
    table.insert(entry);
    if (m_rows >= 0 && table.size() > std::size_t(m_rows))
        table.erase(std::next(table.begin(), m_rows), table.end());
    save();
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
        log_error_channel.record() << "EXPECT: "
                                   << "result" << std::endl;
        return;
    }
    m_level_results[result->level_id()].push_back(result);
    save();
}

std::vector<LevelResultPtr> ResultsManager::level_top(StrDup level_id, std::size_t n) const {
    std::vector<LevelResultPtr> scores;
    const auto found = m_level_results.find(level_id);
    if (found == m_level_results.end())
        return scores;
    for (const LevelResultPtr& result : found->second)
        if (boost::dynamic_pointer_cast<ScoreLevelResult>(result))
            scores.push_back(result);
    std::stable_sort(scores.begin(), scores.end(),
                     [](const LevelResultPtr& a, const LevelResultPtr& b) {
                         return static_cast<const ScoreLevelResult&>(*a).score() >
                                static_cast<const ScoreLevelResult&>(*b).score();
                     });
    if (scores.size() > n)
        scores.resize(n);
    return scores;
}

unsigned ResultsManager::level_position(const LevelResultPtr& result) const {
    if (!result)
        return no_position;
    const std::vector<LevelResultPtr> all =
        level_top(result->level_id(), std::numeric_limits<std::size_t>::max());
    const auto found = std::find(all.begin(), all.end(), result);
    return found == all.end() ? no_position : unsigned(std::distance(all.begin(), found));
}

void ResultsManager::clear() {
    m_tables.clear();
    m_level_results.clear();
    save();
}

} // namespace tarvo::game::core
