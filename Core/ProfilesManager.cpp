/*
 * Keeps the list of profiles and moves it to and from the profiles file, checking it against the
 * save folders. Each save folder can hold a file naming its owner, and a profile whose player id
 * differs from its folder's counts as damage, so the backup gets its turn. If neither file passes,
 * what the live file gave is used and its players are bound to their folders' ids. Saving runs in
 * one call, or as save_commit, a write elsewhere, and saved.
 */
#include "Core/ProfilesManager.h"

#include "Core/CampaignPlayer.h"
#include "Core/Session.h"
#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IFStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "platform/os/BackgroundWork.h"
#include "platform/os/Files.h"

#include <exception>
#include <stdexcept>

namespace tarvo {

// The classes the profiles file holds, made by name as it is read.
Factory<game::core::Profile, 3> g_profile_factory("class tarvo::game::core::Profile");
Factory<game::core::CampaignPlayer, 3>
    g_campaign_player_factory(game::core::CampaignPlayer::type_name);

} // namespace tarvo

namespace tarvo::game::core {

namespace {

constexpr std::int32_t file_version = 0;

// Raises (a std::exception) on a damaged file; the profiles read whole before it stay in the list.
void read_profiles_file(const std::string& disk_path,
                        std::vector<ProfilesManager::ProfilePtr>& list) {
    io::IFStream in(disk_path.c_str());
    // With these states raising, any failed read leaves the function at once, including one that
    // Profile::read reports, so the loop needs no tests of its own.
    in.exceptions(io::state_bad | io::state_fail | io::state_eof | io::state_soft);
    std::int32_t version = 0;
    io::read_pod4(in, version);
    std::int32_t count = 0;
    if (!io::read_count(in, count))
        in.fail_with("Profile count beyond the end of the file.");
    // Reserved after read_count has accepted the count, so a damaged number is refused before
    // memory is asked for.
    list.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        ProfilesManager::ProfilePtr profile;
        io::read_shared(in, profile);
        if (!profile)
            in.fail_with("An empty profile.");
        list.push_back(profile);
    }
}

// The save folders that name a profile (disk path, owner name, player id without the mode).
struct OwnedFolder {
    std::string path;
    std::string owner;
    std::string id;
};

std::vector<OwnedFolder> owned_folders() {
    std::vector<OwnedFolder> folders;
    const std::string root = os::resolve_path(autosave_folder());
    std::vector<os::DirEntry> entries;
    // Without a folder to list there is nothing to compare, so no profile is found mismatched.
    if (!os::list_directory(root, "*", &entries))
        return folders;
    for (const os::DirEntry& entry : entries) {
        if (!(entry.attributes & os::attr_directory) || (entry.attributes & os::attr_link) ||
            !is_player_id(entry.name))
            continue;
        OwnedFolder folder{root + "/" + entry.name, std::string(), entry.name};
        // The mode suffix is not part of the stored id: a folder named as the id plus "S" is
        // compared by the id alone, while its path keeps the full name.
        if (folder.id.back() == 'S')
            folder.id.pop_back();
        // A folder whose owner file cannot be read names no profile and is left out.
        if (os::read_whole_file(folder.path + "/" + player_folder_owner_file, &folder.owner))
            folders.push_back(std::move(folder));
    }
    return folders;
}

// Each player whose id is not that of the folder naming its profile, with that folder.
std::vector<std::pair<boost::shared_ptr<CampaignPlayer>, const OwnedFolder*>>
mismatched_players(const std::vector<ProfilesManager::ProfilePtr>& list,
                   const std::vector<OwnedFolder>& folders) {
    // The result points into the folders argument, so that vector must stay alive and unchanged
    // while the result is used.
    std::vector<std::pair<boost::shared_ptr<CampaignPlayer>, const OwnedFolder*>> found;
    for (const OwnedFolder& folder : folders)
        for (const ProfilesManager::ProfilePtr& profile : list) {
            if (!profile || profile->name() != folder.owner ||
                !profile->has_property<CampaignPlayer>())
                continue;
            const boost::shared_ptr<CampaignPlayer> player = profile->property<CampaignPlayer>();
            if (player && player->stored_player_id() != folder.id)
                found.emplace_back(player, &folder);
        }
    return found;
}

} // namespace

const char* const player_folder_owner_file = "owner";

bool mark_player_folder(const std::string& disk_folder, const std::string& profile_name) {
    const std::string file = disk_folder + "/" + player_folder_owner_file;
    std::string owner;
    // The file holds the bare name with no line end, so a plain comparison is enough, and a folder
    // already marked is not written again.
    if (os::read_whole_file(file, &owner) && owner == profile_name)
        return true;
    if (os::write_file_safely(file, profile_name.data(), profile_name.size()))
        return true;
    log_error_channel.record() << "Cannot name the player's save folder in " << file << std::endl;
    return false;
}

ProfilesManager::ProfilesManager() = default;

ProfilesManager::~ProfilesManager() {
    // Runs while the list and the file object still exist, as members are destroyed after this
    // body. If no path was set, save just answers false.
    save();
}

void ProfilesManager::set_path(const std::string& path) {
    m_path = path;
    // The new file object is built before the old one is released, and the old one's destructor
    // waits for background work.
    m_file = std::make_unique<PlayerDataFile>(path, "profiles file");
    load();
}

bool ProfilesManager::load() {
    if (!m_file)
        return false;
    std::vector<ProfilePtr> first_read;
    bool first = true;
    // The callback runs for the live file and, if that raises, for the backup. Say the live file
    // gives a player id A while the folder says B: the live file is refused, and a backup with B
    // is taken. If the backup fails too, the live list is used and that player adopts B.
    const PlayerDataFile::Loaded loaded = m_file->load([&](const std::string& file) {
        std::vector<ProfilePtr> list;
        const bool live = first;
        first = false;
        try {
            read_profiles_file(file, list);
            const std::vector<OwnedFolder> folders = owned_folders();
            const auto mismatched = mismatched_players(list, folders);
            if (!mismatched.empty())
                throw std::runtime_error("the player id of \"" + mismatched[0].second->owner +
                                         "\" is not that of its save folder " +
                                         mismatched[0].second->path);
        } catch (...) {
            // Just the live file's profiles are kept for the fallback; those of a failed backup
            // are dropped.
            if (live)
                first_read.swap(list);
            throw;
        }
        // Reached after both the reading and the id check have passed, so a refused file leaves
        // the current list alone.
        m_profiles.swap(list);
    });
    if (loaded == PlayerDataFile::Loaded::damaged) {
        m_profiles.swap(first_read);
        // Listed again because the folders used in the callback were local to it, and the
        // mismatches point into this vector.
        const std::vector<OwnedFolder> folders = owned_folders();
        for (const auto& [player, folder] : mismatched_players(m_profiles, folders)) {
            log_error_channel.record()
                << "The profiles file " << m_path << " gave \"" << folder->owner
                << "\" another player id; the player is "
                << "bound again to its save folder " << folder->path << std::endl;
            player->adopt_player_id(folder->id);
        }
    }
    // A list taken from the backup is in use, yet the answer is still false.
    return loaded == PlayerDataFile::Loaded::sound;
}

void ProfilesManager::write(io::OStream& out) const {
    io::write_pod4(out, file_version);
    // The reader raises on an empty profile, so the list must hold none when it is written; add
    // keeps them out.
    io::write_pod4(out, std::int32_t(m_profiles.size()));
    for (const ProfilePtr& profile : m_profiles)
        io::write_shared(out, profile);
}

bool ProfilesManager::save() {
    return m_file && m_file->save_stream([this](io::OStream& out) { write(out); });
}

// True means that the bytes were made, not that they may be written: the commit can still be
// refused, and write_commit then answers false. On false the caller's commit is untouched.
bool ProfilesManager::save_commit(PlayerDataFile::Commit* commit) {
    // The file's state as the commit on its way leaves it.
    os::wait_for_background_work();
    std::string bytes;
    if (!m_file || !m_file->stream_bytes([this](io::OStream& out) { write(out); }, &bytes))
        return false;
    *commit = m_file->commit_of(bytes);
    return true;
}

void ProfilesManager::saved(const PlayerDataFile::Commit& commit, bool written) {
    if (m_file)
        m_file->committed(commit, written);
}

ProfilesManager::ProfilePtr ProfilesManager::profile_at(unsigned index) const {
    return index < m_profiles.size() ? m_profiles[index] : ProfilePtr();
}

unsigned ProfilesManager::index_of(const std::string& name) const {
    for (std::size_t i = 0; i < m_profiles.size(); ++i)
        if (m_profiles[i] && m_profiles[i]->name() == name)
            return unsigned(i);
    // The count stands for "not found"; profile_at answers it with an empty pointer.
    return count();
}

void ProfilesManager::add(const ProfilePtr& profile) {
    // An empty profile or a name already in the list is passed over silently, since index_of finds
    // just the first of a name.
    if (profile && !contains(profile->name()))
        m_profiles.push_back(profile);
}

void ProfilesManager::remove_at(unsigned index) {
    if (index >= m_profiles.size()) {
        soft_check("index < count()");
        return;
    }
    // The last profile fills the gap, so order is not kept and its index changes: removing index 1
    // from A, B, C, D leaves A, D, C.
    m_profiles[index] = m_profiles.back();
    m_profiles.pop_back();
}

} // namespace tarvo::game::core
