#include "Gui/game/saves/RestartPoint.h"

#include "Core/CampaignPlayer.h"
#include "Core/PlayResults.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/game/saves/SavedLevelRecord.h"
#include "Gui/game/saves/StreamFile.h"
#include "Gui/scene/fouls/FoulBlot.h"
#include "base/file/FileSystem.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "platform/os/BackgroundWork.h"
#include "platform/os/Files.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tarvo::game::gui {

const char* const restart_player_file = "player_data.dat";
const char* const restart_marker_file = "restoring";

namespace {

const char* const new_suffix = ".new";
const char* const old_suffix = ".old";
const char* const done_suffix = ".done";
const char* const restart_prefix = "restart_for_";
const char* const ending_prefix = "ending_for_";
const char* const autosave_prefix = "autosave_for_";
// The names inside a level end's folder.
const char* const ending_profiles = "profiles";
const char* const ending_results = "results";
const char* const ending_saved_game = "saved_game";
const char* const ending_result = "result";
const char* const ending_blot = "blot";

std::string in_folder(const std::string& folder, const std::string& name) {
    return folder + "/" + name;
}

// The files of a folder, links and sub-folders left out.
std::vector<std::string> files_of(const std::string& folder) {
    std::vector<os::DirEntry> entries;
    std::vector<std::string> names;
    if (!os::list_directory(folder, "*.*", &entries))
        return names;
    for (const os::DirEntry& entry : entries)
        if (!(entry.attributes & (os::attr_directory | os::attr_link)))
            names.push_back(entry.name);
    return names;
}

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Ids the game makes: 32 characters of digits and capitals, "S" appended in the single mode.
// The folders of one level's restart point, on the disk, for the current player.
struct PointPaths {
    std::string level; // the level's id
    std::string dir;   // the player's save folder
    std::string point; // its restart folder of the level
    std::string saved; // the level's saved game
    std::string fresh() const { return point + new_suffix; }
    std::string old() const { return point + old_suffix; }
    std::string done() const { return point + done_suffix; }
    std::string player_file() const { return in_folder(point, restart_player_file); }
    std::string marker() const { return in_folder(point, restart_marker_file); }
};

// False (logged) unless the player's folder is a player folder right below the autosave folder
// and the level id names a folder right inside it.
bool player_point_paths(core::CampaignPlayer& player, const std::string& level, PointPaths& paths) {
    const std::string id = player.player_id();
    std::vector<std::string> steps;
    if (!core::is_player_id(id) || !is_saved_level_id(level) ||
        !os::path_stays_inside(id + "/" + restart_prefix + level, &steps) || steps.size() != 2) {
        log_error_channel.record() << "Not a restart point of a player's level, left alone: " << id
                                   << " " << level << std::endl;
        return false;
    }
    const std::string dir = core::autosave_folder() + "/" + id;
    paths.level = level;
    paths.dir = os::resolve_path(dir);
    paths.point = in_folder(paths.dir, restart_prefix + level);
    paths.saved = os::resolve_path(dir + "/level_" + level);
    return true;
}

// The same for the current player, whose folder the session must name as such.
bool point_paths(core::Session& session, const std::string& level, PointPaths& paths) {
    core::CampaignPlayer* player = session.current_player();
    if (!player) {
        log_error_channel.record() << "No player: no restart point" << std::endl;
        return false;
    }
    if (!player_point_paths(*player, level, paths))
        return false;
    if (session.player_dir() != core::autosave_folder() + "/" + player->player_id() ||
        session.restart_flag_path(core::LevelId(level.c_str())) !=
            session.player_dir() + "/" + restart_prefix + level) {
        log_error_channel.record()
            << "Not a restart point of a player's level, left alone: " << player->player_id() << " "
            << level << std::endl;
        return false;
    }
    return true;
}

bool delete_tree(const std::string& folder) {
    if (!os::path_exists(folder) || delete_directory_tree(folder))
        return true;
    log_error_channel.record() << "Cannot delete the folder " << folder << std::endl;
    return false;
}

// A new restart point is whole once the old one was moved aside for it; before that it may be
// cut short, and goes. A restored one goes too.
void finish_point_save(const PointPaths& paths) {
    delete_tree(paths.done());
    if (os::path_exists(paths.fresh())) {
        if (!os::path_exists(paths.point) && os::path_exists(paths.old()))
            os::move_file(paths.fresh(), paths.point);
        else
            delete_tree(paths.fresh());
    }
    if (os::path_exists(paths.old())) {
        if (os::path_exists(paths.point))
            delete_tree(paths.old());
        else
            os::move_file(paths.old(), paths.point);
    }
}

// The results file's copy inside a restart folder: its name without folder and extension.
std::string results_copy_name(core::Session& session) {
    return std::string(split_path(session.results_manager().path()).name);
}

// The campaign player's own stream, and nothing after it.
void read_player_whole(core::CampaignPlayer& player, io::IStream& in) {
    player.read(in);
    // A body that ends early or runs on (a damaged count, a dropped object) is not the player
    // that was kept.
    if (in.good() && in.remaining() != 0)
        throw std::runtime_error("bytes after the player's end");
}

// Raises std::exception when the session has no campaign or the progress is not of it.
void bind_player(core::Session& session, core::CampaignPlayer& player) {
    player.set_packets_sender(&session.game_packet_sender());
    if (!session.campaign() || !player.init_campaign(session.campaign()))
        throw std::runtime_error("not a progress of the campaign");
}

// The campaign player kept in the restart folder; null (logged) when it does not read whole,
// is not the current player or has lost the progress the current player has.
boost::shared_ptr<core::CampaignPlayer> read_kept_player(core::Session& session,
                                                         const std::string& file) {
    try {
        auto player = read_restart_player_file(file);
        bind_player(session, *player);
        core::CampaignPlayer* current = session.current_player();
        if (!current || player->stored_player_id() != current->stored_player_id() ||
            player->game_mode() != current->game_mode())
            throw std::runtime_error("not the current player");
        if (current->progress() && !player->progress())
            throw std::runtime_error("no progress in it");
        return player;
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "The restart point's player " << file << " does not read: " << e.what() << std::endl;
        return nullptr;
    }
}

// An object of its own with the current player's state: what the restore changes, until saved.
boost::shared_ptr<core::CampaignPlayer> copy_of_current(core::Session& session) {
    core::CampaignPlayer* current = session.current_player();
    try {
        const std::string bytes =
            stream_file_bytes([current](io::OStream& out) { current->write(out); });
        auto player = boost::make_shared<core::CampaignPlayer>();
        read_stream_bytes(bytes, [&player](io::IStream& in) { read_player_whole(*player, in); });
        bind_player(session, *player);
        return player;
    } catch (const std::exception& e) {
        log_error_channel.record() << "Cannot copy the current player: " << e.what() << std::endl;
        return nullptr;
    }
}

// The files of the player's folder that belong to one level: its saved game and those named
// after it (the blot shown when it was saved).
bool of_level(const std::string& name, const std::string& saved_name) {
    return name == saved_name || name.compare(0, saved_name.size() + 1, saved_name + "_") == 0;
}

// Only what belongs to the restarted level goes back: its part of the campaign player, its
// saved game and the player's results of it. What was won elsewhere meanwhile (other levels,
// other players' results) stays. Every step may run again and puts back the same: the player
// is saved with the level's part put back, the level's files are copied over theirs or go,
// the results are put back, and last the restart folder goes.
RestartRestore finish_restore(core::Session& session, const PointPaths& paths,
                              boost::shared_ptr<core::CampaignPlayer> kept) {
    if (!kept)
        kept = read_kept_player(session, paths.player_file());
    const boost::shared_ptr<core::Profile> profile = session.current_profile();
    if (!kept || !profile || !session.current_player())
        return RestartRestore::failed;
    const core::LevelId level(paths.level.c_str());
    const boost::shared_ptr<core::CampaignPlayer> player = copy_of_current(session);
    if (!player)
        return RestartRestore::failed;
    player->put_back_level(*kept, level);
    profile->set_property<core::CampaignPlayer>(player);
    bool done = session.profiles_manager().save();

    const std::string saved_name = paths.saved.substr(paths.saved.find_last_of('/') + 1);
    const std::string results_name = results_copy_name(session);
    std::set<std::string> kept_files;
    for (const std::string& name : files_of(paths.point))
        if (name != restart_player_file && name != restart_marker_file && name != results_name &&
            !ends_with(name, ".tmp") && of_level(name, saved_name))
            kept_files.insert(name);
    for (const std::string& name : kept_files)
        done =
            done && os::copy_file(in_folder(paths.point, name), in_folder(paths.dir, name), true);
    // Copies of damaged files are never dropped with the rest.
    for (const std::string& name : files_of(paths.dir))
        if (done && of_level(name, saved_name) && !kept_files.count(name) &&
            name.find(".damaged") == std::string::npos)
            done = os::delete_file(in_folder(paths.dir, name));
    const std::string results_copy = in_folder(paths.point, results_name);
    if (done && os::path_exists(results_copy))
        done = session.results_manager().put_back_level(results_copy, level, profile->name());
    // Used up in one step: a point half deleted must never restore again.
    if (!done || !os::move_file(paths.point, paths.done())) {
        log_error_channel.record() << "The restart point " << paths.point
                                   << " is not fully restored; it is finished later" << std::endl;
        return RestartRestore::failed;
    }
    os::sync_folder(paths.dir);
    delete_tree(paths.done());
    return RestartRestore::restored;
}

// The folder of a level's end beside the level's restart point.
std::string ending_folder(const PointPaths& paths, const std::string& level) {
    return in_folder(paths.dir, ending_prefix + level);
}

// A file's bytes; "missing" tells it apart from an empty one.
std::string file_state(const std::string& path) {
    std::string bytes;
    if (!os::path_exists(path))
        return "missing";
    return os::read_whole_file(path, &bytes) ? "file " + bytes : "unreadable";
}

// Copies the file when it exists; true when nothing was to copy.
bool copy_if_present(const std::string& from, const std::string& to) {
    return !os::path_exists(from) || os::copy_file(from, to, false);
}

// Puts the kept copy back over the file, or deletes the file when none was kept.
bool put_back(const std::string& kept, const std::string& file) {
    if (os::path_exists(kept))
        return os::copy_file(kept, file, true);
    return !os::path_exists(file) || os::delete_file(file);
}

void finish_ending(core::Session& session, const PointPaths& paths, const std::string& level) {
    const std::string folder = ending_folder(paths, level);
    // Unfinished, it changed nothing yet.
    delete_tree(folder + new_suffix);
    if (!os::path_exists(folder))
        return;
    const std::string profiles = os::resolve_path(session.profiles_manager().path());
    core::ResultsManager& results = session.results_manager();
    const std::string results_file = os::resolve_path(results.path());
    const std::string& saved = paths.saved;
    const bool committed = file_state(profiles) != file_state(in_folder(folder, ending_profiles));
    bool done = true;
    if (!committed) {
        done = put_back(in_folder(folder, ending_results), results_file) &&
               copy_if_present(in_folder(folder, ending_saved_game), saved);
        results.load();
    } else {
        std::string kept_result;
        if (file_state(results_file) == file_state(in_folder(folder, ending_results)) &&
            os::read_whole_file(in_folder(folder, ending_result), &kept_result)) {
            std::istringstream in(kept_result);
            std::int32_t score = 0;
            std::string name;
            in >> score;
            std::getline(in >> std::ws, name);
            // What the table holds in memory beyond the disk (a refused save) goes first.
            results.load();
            results.add_level_result(boost::make_shared<core::ScoreLevelResult>(
                StrDup(name.c_str()), core::LevelId(level.c_str()), score));
            done = file_state(results_file) != file_state(in_folder(folder, ending_results));
        }
        // Only the saved game the end began with: a later one of a level played again stays.
        const bool ended_game =
            os::path_exists(saved) &&
            file_state(saved) == file_state(in_folder(folder, ending_saved_game));
        done = done && (!ended_game || os::delete_file(saved));
    }
    if (!done) {
        log_error_channel.record() << "The end of the level " << level << " in " << folder
                                   << " is not finished; it is finished later" << std::endl;
        return;
    }
    os::sync_folder(paths.dir);
    delete_tree(folder);
}

// An autosave keeps the profiles file, the saved game and its blot picture as they were, then
// writes the saved game and commits with the profiles' save. Not committed, the old saved game
// and picture go back, so the profiles and the saved game always belong together.
// profiles: the profiles file's disk path. Disk work alone, so that a worker may run it.
void finish_autosave(const std::string& profiles, const PointPaths& paths) {
    const std::string folder = in_folder(paths.dir, autosave_prefix + paths.level);
    delete_tree(folder + new_suffix);
    if (!os::path_exists(folder))
        return;
    const bool committed = file_state(profiles) != file_state(in_folder(folder, ending_profiles));
    const bool done = committed || (put_back(in_folder(folder, ending_saved_game), paths.saved) &&
                                    put_back(in_folder(folder, ending_blot),
                                             os::resolve_path(blot_image_path(paths.saved))));
    if (!done) {
        log_error_channel.record() << "The autosave in " << folder
                                   << " is not finished; it is finished later" << std::endl;
        return;
    }
    os::sync_folder(paths.dir);
    delete_tree(folder);
}

// Keeps the files the named operation's commit may have to put back, made whole as ".new".
bool keep_files(const PointPaths& paths, const std::string& folder,
                const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string fresh = folder + new_suffix;
    bool made = !os::path_exists(folder) && delete_tree(fresh) && create_folder(fresh);
    // Each copy is synced once; the folder, unused until renamed in, needs no safe write of
    // each: one sync of its entries before the rename makes them all durable.
    for (const auto& [from, name] : files) {
        std::string bytes;
        made =
            made && (!os::path_exists(from) ||
                     (os::read_whole_file(from, &bytes) &&
                      os::write_synced_file(in_folder(fresh, name), bytes.data(), bytes.size())));
    }
    return made && os::sync_folder(fresh) && os::move_file(fresh, folder) &&
           os::sync_folder(paths.dir);
}

// The player's folder is named after its profile before anything goes into it, so that a player
// id changed by damage is seen; a folder left unnamed (a full disk, logged) holds its saves all
// the same.
// owner: the profile's name, empty without a profile. Disk work alone.
void name_player_folder(const std::string& owner, const PointPaths& paths) {
    if (!owner.empty() && create_folder(paths.dir))
        core::mark_player_folder(paths.dir, owner);
}

std::string profile_name(core::Session& session) {
    const boost::shared_ptr<core::Profile> profile = session.current_profile();
    return profile ? profile->name() : std::string();
}

void finish_level(core::Session& session, const PointPaths& paths) {
    finish_point_save(paths);
    if (os::path_exists(paths.marker()))
        finish_restore(session, paths, nullptr);
}

} // namespace

std::string autosave_folder() {
    return core::autosave_folder();
}

boost::shared_ptr<core::CampaignPlayer> read_restart_player_file(const std::string& disk_path) {
    auto player = boost::make_shared<core::CampaignPlayer>();
    read_stream_file(disk_path, [&player](io::IStream& in) { read_player_whole(*player, in); });
    return player;
}

bool clear_folder(const std::string& folder) {
    bool cleared = true;
    for (const std::string& name : files_of(folder))
        cleared = os::delete_file(in_folder(folder, name)) && cleared;
    return cleared;
}

bool copy_folder_files(const std::string& from, const std::string& to) {
    bool copied = true;
    for (const std::string& name : files_of(from))
        copied = os::copy_file(in_folder(from, name), in_folder(to, name), false) && copied;
    return copied;
}

bool create_folder(const std::string& path) {
    return os::create_folders(os::resolve_path(path));
}

bool save_restart_point(core::Session& session, const core::LevelId& id) {
    PointPaths paths;
    if (!point_paths(session, id.str(), paths))
        return false;
    finish_level(session, paths);
    name_player_folder(profile_name(session), paths);
    core::CampaignPlayer* player = session.current_player();
    core::ResultsManager& results = session.results_manager();
    const std::string results_file = os::resolve_path(results.path());
    const std::string fresh = paths.fresh();
    std::string player_bytes;
    try {
        player_bytes = stream_file_bytes([player](io::OStream& out) { player->write(out); });
    } catch (const std::exception& e) {
        log_error_channel.record() << "Cannot write the player of the restart point " << paths.point
                                   << ": " << e.what() << std::endl;
        return false;
    }
    const bool made =
        delete_tree(fresh) && create_folder(fresh) && copy_folder_files(paths.dir, fresh) &&
        os::write_file_safely(in_folder(fresh, restart_player_file), player_bytes.data(),
                              player_bytes.size()) &&
        (os::path_exists(results_file) || results.save()) &&
        os::copy_file(results_file, in_folder(fresh, results_copy_name(session)), false) &&
        (!os::path_exists(paths.point) || os::move_file(paths.point, paths.old())) &&
        os::move_file(fresh, paths.point);
    if (made)
        os::sync_folder(paths.dir);
    else
        log_error_channel.record() << "Cannot take the restart point " << paths.point << std::endl;
    finish_point_save(paths);
    return made;
}

RestartRestore restore_restart_point(core::Session& session, const core::LevelId& id) {
    PointPaths paths;
    if (!point_paths(session, id.str(), paths))
        return RestartRestore::failed;
    finish_point_save(paths);
    if (!os::path_exists(paths.player_file()))
        return RestartRestore::nothing;
    if (os::path_exists(paths.marker()))
        return finish_restore(session, paths, nullptr);
    boost::shared_ptr<core::CampaignPlayer> player = read_kept_player(session, paths.player_file());
    if (!player)
        return RestartRestore::failed;
    if (!os::write_file_safely(paths.marker(), "", 0)) {
        log_error_channel.record()
            << "Cannot restore the restart point " << paths.point << std::endl;
        return RestartRestore::failed;
    }
    return finish_restore(session, paths, player);
}

bool begin_level_end(core::Session& session, const core::LevelId& id) {
    PointPaths paths;
    if (!point_paths(session, id.str(), paths))
        return false;
    finish_ending(session, paths, id.str());
    name_player_folder(profile_name(session), paths);
    const std::string folder = ending_folder(paths, id.str());
    const bool made =
        keep_files(paths, folder,
                   {{os::resolve_path(session.profiles_manager().path()), ending_profiles},
                    {os::resolve_path(session.results_manager().path()), ending_results},
                    {paths.saved, ending_saved_game}});
    if (!made)
        log_error_channel.record() << "Cannot keep the player's files before the end of the level "
                                   << id.str() << " in " << folder << std::endl;
    return made;
}

std::string restart_point_path(core::Session& session, const core::LevelId& id) {
    PointPaths paths;
    return point_paths(session, id.str(), paths) ? paths.point : std::string();
}

std::string level_end_result_path(core::Session& session, const core::LevelId& id) {
    PointPaths paths;
    return point_paths(session, id.str(), paths)
               ? in_folder(ending_folder(paths, id.str()), ending_result)
               : std::string();
}

bool keep_level_end_result(core::Session& session, const core::LevelId& id,
                           const std::string& player_name, std::int32_t score) {
    PointPaths paths;
    if (!point_paths(session, id.str(), paths))
        return false;
    const std::string text = std::to_string(score) + " " + player_name;
    const std::string file = in_folder(ending_folder(paths, id.str()), ending_result);
    if (os::write_file_safely(file, text.data(), text.size()))
        return true;
    log_error_channel.record() << "Cannot keep the result of the level's end in " << file
                               << std::endl;
    return false;
}

void finish_level_end(core::Session& session, const core::LevelId& id) {
    PointPaths paths;
    if (point_paths(session, id.str(), paths))
        finish_ending(session, paths, id.str());
}

bool save_level_with_profiles(core::Session& session, const core::LevelId& id,
                              SavedLevelRecord::Files game, std::function<void(bool)> done) {
    PointPaths paths;
    if (!point_paths(session, id.str(), paths))
        return false;
    core::ProfilesManager& profiles = session.profiles_manager();
    core::PlayerDataFile::Commit commit;
    if (!profiles.save_commit(&commit)) {
        log_error_channel.record()
            << "The level " << id.str() << " and the player's progress are not saved" << std::endl;
        return false;
    }
    const std::string owner = profile_name(session);
    const std::string profiles_file = os::resolve_path(profiles.path());
    const std::string blot = os::resolve_path(blot_image_path(paths.saved));
    // Written on the worker, read by the answer once the job has ended.
    struct Outcome {
        bool game = false;
        bool profiles = false;
    };
    const auto outcome = std::make_shared<Outcome>();
    os::run_in_background(
        [paths, owner, profiles_file, blot, commit, game = std::move(game), outcome] {
            finish_autosave(profiles_file, paths);
            name_player_folder(owner, paths);
            const std::string folder = in_folder(paths.dir, autosave_prefix + paths.level);
            if (!keep_files(paths, folder,
                            {{profiles_file, ending_profiles},
                             {paths.saved, ending_saved_game},
                             {blot, ending_blot}})) {
                log_error_channel.record()
                    << "Cannot keep the player's files before saving the level " << paths.level
                    << " in " << folder << std::endl;
                return false;
            }
            // Without its saved game the profiles stay as they were: one without the other
            // would resume a level that disagrees with the player's progress.
            outcome->game = SavedLevelRecord::write_files(game);
            outcome->profiles = outcome->game && core::PlayerDataFile::write_commit(commit);
            if (!outcome->profiles)
                log_error_channel.record()
                    << "The level " << paths.level << " and the player's progress are not saved"
                    << std::endl;
            finish_autosave(profiles_file, paths);
            return outcome->profiles;
        },
        [&profiles, commit, outcome, done = std::move(done)](bool saved) {
            if (outcome->game)
                profiles.saved(commit, outcome->profiles);
            if (done)
                done(saved);
        });
    return true;
}

void settle_pending_saves(core::Session& session) {
    core::ProfilesManager& profiles = session.profiles_manager();
    for (unsigned i = 0; i < profiles.count(); ++i) {
        const boost::shared_ptr<core::Profile> profile = profiles.profile_at(i);
        const boost::shared_ptr<core::CampaignPlayer> player =
            profile ? profile->property<core::CampaignPlayer>() : nullptr;
        if (!player || player->stored_player_id().empty())
            continue;
        const std::string dir =
            os::resolve_path(core::autosave_folder() + "/" + player->player_id());
        for (const char* prefix : {ending_prefix, autosave_prefix}) {
            std::vector<os::DirEntry> entries;
            if (!os::list_directory(dir, std::string(prefix) + "*", &entries))
                continue;
            std::set<std::string> levels;
            for (const os::DirEntry& entry : entries)
                if ((entry.attributes & os::attr_directory) &&
                    !(entry.attributes & os::attr_link)) {
                    std::string level = entry.name.substr(std::string(prefix).size());
                    if (ends_with(level, new_suffix))
                        level.resize(level.size() - std::string(new_suffix).size());
                    levels.insert(level);
                }
            for (const std::string& level : levels) {
                PointPaths paths;
                if (!player_point_paths(*player, level, paths))
                    continue;
                if (prefix == ending_prefix)
                    finish_ending(session, paths, level);
                else
                    finish_autosave(os::resolve_path(session.profiles_manager().path()), paths);
            }
        }
    }
}

void finish_restart_points(core::Session& session) {
    if (!session.current_player())
        return;
    const std::string dir = os::resolve_path(session.player_dir());
    for (const char* prefix : {restart_prefix, ending_prefix, autosave_prefix}) {
        std::vector<os::DirEntry> entries;
        if (!os::list_directory(dir, std::string(prefix) + "*", &entries))
            continue;
        std::set<std::string> levels;
        for (const os::DirEntry& entry : entries) {
            if (!(entry.attributes & os::attr_directory) || (entry.attributes & os::attr_link))
                continue;
            std::string level = entry.name.substr(std::string(prefix).size());
            for (const char* suffix : {new_suffix, old_suffix, done_suffix})
                if (ends_with(level, suffix))
                    level.resize(level.size() - std::string(suffix).size());
            levels.insert(level);
        }
        for (const std::string& level : levels) {
            PointPaths paths;
            if (!point_paths(session, level, paths))
                continue;
            if (prefix == restart_prefix)
                finish_level(session, paths);
            else if (prefix == ending_prefix)
                finish_ending(session, paths, level);
            else
                finish_autosave(os::resolve_path(session.profiles_manager().path()), paths);
        }
    }
}

} // namespace tarvo::game::gui
