#pragma once
// One per-user file the player would miss (the results, the profiles): saved whole through the
// safe writer with the previous file kept as "<file>.bak". A file that does not read is reported,
// kept beside it ("<file>.damaged") and its backup read in its place; a damaged file is never
// written over before it has been kept.
#include <functional>
#include <string>

namespace tarvo::io {
class OStream;
}

namespace tarvo::game::core {

class PlayerDataFile {
public:
    enum class Loaded { missing, sound, damaged, from_backup };

    // path: a player-data path, resolved on the disk; what: the file in messages ("results file").
    PlayerDataFile(const std::string& path, const std::string& what);
    ~PlayerDataFile();
    PlayerDataFile(const PlayerDataFile&) = delete;
    PlayerDataFile& operator=(const PlayerDataFile&) = delete;

    // read(disk path) reads the whole file into the caller's data and raises a std::exception on
    // damage; it is called for the live file and, when that is damaged, for the backup.
    Loaded load(const std::function<void(const std::string&)>& read);
    // bytes: the whole file. False (logged) when it was not written; never throws. A failed
    // save is told to the failed saves, which may try these bytes again.
    bool save(const std::string& bytes);
    // The file as an object stream: the header, then what write puts (all of it in memory
    // before anything reaches the disk).
    bool save_stream(const std::function<void(io::OStream&)>& write);
    // Those bytes alone; false (logged) when they cannot be made.
    bool stream_bytes(const std::function<void(io::OStream&)>& write, std::string* bytes) const;

    // save in three steps, for a save whose disk work runs on a worker: what to write, taken
    // here; its writing, on any thread; its answer, told here as save tells it.
    struct Commit {
        std::string disk_path;
        std::string backup_path; // empty: the previous file does not become the backup
        std::string bytes;
        bool allowed = false; // false: a damaged file could not be kept aside (logged)
    };
    Commit commit_of(const std::string& bytes) const;
    static bool write_commit(const Commit& commit);
    bool committed(const Commit& commit, bool written);

    const std::string& path() const { return m_path; }
    const std::string& disk_path() const { return m_disk_path; }
    std::string backup_path() const { return m_disk_path + ".bak"; }

private:
    bool try_read(const std::function<void(const std::string&)>& read, const std::string& file);

    std::string m_path;
    std::string m_disk_path;
    std::string m_what;
    // The bytes of the last save that failed, for its retry.
    std::string m_unsaved;
    // The live file as the last load found it: a damaged one kept aside is replaced without
    // becoming the backup; one that could not be kept aside is not written over.
    enum class State { sound, damaged_kept, damaged_unkept };
    State m_state = State::sound;
};

} // namespace tarvo::game::core
