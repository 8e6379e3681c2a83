#pragma once
// The list of every profile and the profiles file ("saves\profiles.dat" in the per-user folder)
// that keeps them, with their campaign players. Saved whole through the safe writer with a
// backup of the previous file; a damaged file is reported and kept, never written over unseen.
#include "Core/PlayerDataFile.h"
#include "Core/Profile.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

namespace tarvo::game::core {

// The file in a player's save folder that names the folder's profile: a profile whose player id
// is not that folder's is damage, and its saves are not left orphaned.
extern const char* const player_folder_owner_file; // "owner"
// Writes the owner file into the player's folder (a disk path) unless it names the profile
// already; false (logged) when it could not.
bool mark_player_folder(const std::string& disk_folder, const std::string& profile_name);

class ProfilesManager {
public:
    using ProfilePtr = boost::shared_ptr<Profile>;

    ProfilesManager();
    // Saves the file.
    ~ProfilesManager();
    ProfilesManager(const ProfilesManager&) = delete;
    ProfilesManager& operator=(const ProfilesManager&) = delete;

    // A player-data path; loads the file.
    void set_path(const std::string& path);
    const std::string& path() const { return m_path; }

    // True when the file was read whole. No file leaves the list as it is. A file in which a
    // profile's player id is not that of the save folder naming the profile is damaged. A
    // damaged file is
    // reported and copied aside ("<file>.damaged"), then the backup of the previous save is read;
    // when that fails too, the profiles read before the damage stay, each player bound again to
    // the save folder naming it. While a damaged file could not be copied aside, saves fail so
    // that it is not written over.
    bool load();
    // True when the whole file was written; a failure is logged and leaves the old file (the
    // next save tries again). Never throws.
    bool save();
    // save's disk work taken out, for a save that commits the file on a worker
    // (PlayerDataFile::write_commit): false (logged) when there is nothing to write ...
    bool save_commit(PlayerDataFile::Commit* commit);
    // ... and its answer, told as save tells it.
    void saved(const PlayerDataFile::Commit& commit, bool written);

    unsigned count() const { return unsigned(m_profiles.size()); }
    // Empty when the index is not below count().
    ProfilePtr profile_at(unsigned index) const;
    // The first profile of exactly that name (case-sensitive); count() when none.
    unsigned index_of(const std::string& name) const;
    bool contains(const std::string& name) const { return index_of(name) != count(); }
    ProfilePtr find(const std::string& name) const { return profile_at(index_of(name)); }
    // Appends the profile when no profile of its name exists; does not save.
    void add(const ProfilePtr& profile);
    // Moves the last profile into the index; does not save.
    void remove_at(unsigned index);

private:
    void write(io::OStream& out) const;

    std::vector<ProfilePtr> m_profiles;
    std::string m_path;
    std::unique_ptr<PlayerDataFile> m_file;
};

} // namespace tarvo::game::core
