#pragma once
// Restart points: what the player had when a level began (the files of the player's save
// folder, the campaign player and the results file), kept in the folder "restart_for_<level
// id>" of the player's save folder and put back when the level is restarted.
//
// A restart point is made whole as "restart_for_<id>.new" and then takes the place of the old
// one. A restore first reads and checks the kept campaign player, then leaves a marker in the
// restart folder before it changes anything of the player's; from the marker on, every step
// may run again, so a restore cut short is finished by finish_restart_points. Nothing here
// deletes or copies outside the current player's folder under "saves\autosave".
#include "Core/CampaignBase.h"
#include "Gui/game/saves/SavedLevelRecord.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace tarvo::game::core {
class CampaignPlayer;
class Session;
} // namespace tarvo::game::core

namespace tarvo::game::gui {

// The user folder's "saves\autosave".
std::string autosave_folder();
// Deletes every file of the folder (not its sub-folders); false when one of them stays.
bool clear_folder(const std::string& folder);
// Copies every file of from (not its sub-folders) into to, never over a file there; false when
// one of them was not copied.
bool copy_folder_files(const std::string& from, const std::string& to);
// Creates the folder and its parents; true when it exists afterwards.
bool create_folder(const std::string& path);

// The names inside a restart folder besides the copies of the player's files.
extern const char* const restart_player_file; // "player_data.dat"
extern const char* const restart_marker_file; // present while a restore runs

// Reads a restart point's "player_data.dat" (a disk path): the campaign player's own stream,
// read whole, not yet bound to a campaign. Raises std::exception when it does not read whole.
boost::shared_ptr<core::CampaignPlayer> read_restart_player_file(const std::string& disk_path);

// Takes the restart point of the level for the current player; false (logged) when it was not
// taken, and the previous one of the level then stays.
bool save_restart_point(core::Session& session, const core::LevelId& id);

enum class RestartRestore {
    nothing,  // no restart point with a campaign player: the level only reloads
    restored, // the player's files, campaign player and results are as when it was taken
    failed,   // logged; nothing of the player's was changed, or the marker stays to finish it
};
// Puts the level's restart point back; the tutor lessons taught since stay.
RestartRestore restore_restart_point(core::Session& session, const core::LevelId& id);

// A level's end is recorded whole or not at all. Before its writes the end keeps, in the
// folder "ending_for_<level id>" of the player's save folder (made whole as ".new" and renamed
// in), the profiles file, the results file and the level's saved game as they were; then the
// result the end adds. The profiles' save commits the end: finish_level_end finds the profiles
// file unchanged and puts the results and the saved game back, or finds it changed and adds
// the kept result when the results file still lacks it and drops the saved game. False
// (logged) when the folder could not be made: the end must then leave the disk alone.
bool begin_level_end(core::Session& session, const core::LevelId& id);
// The disk paths a failed save of the restart point or of the level end's result is known by:
// the level's restart folder and its end's kept result; empty without a restart point of a
// player's level.
std::string restart_point_path(core::Session& session, const core::LevelId& id);
std::string level_end_result_path(core::Session& session, const core::LevelId& id);
bool keep_level_end_result(core::Session& session, const core::LevelId& id,
                           const std::string& player_name, std::int32_t score);
void finish_level_end(core::Session& session, const core::LevelId& id);

// Saves the level's saved game (its files, made by the caller) and then the profiles as one
// commit, the disk work on the worker (os::run_in_background): before them the profiles file,
// the saved game and its blot picture are kept in "autosave_for_<level id>"; when the profiles'
// save did not happen, the kept saved game and picture go back. The profiles are not saved when
// the saved game was not. done(saved) runs on the main thread once both are on the disk (true)
// or either is not (false, logged); a failed write of the profiles is told as their own save
// tells it. False (logged), with done never called, when nothing could be given to the worker.
bool save_level_with_profiles(core::Session& session, const core::LevelId& id,
                              SavedLevelRecord::Files game, std::function<void(bool)> done);

// Settles, for every player of the profiles, a level's end or an autosave that a kill cut
// short: run at start-up, before anything else saves the profiles (which would look like the
// commit of one that was never committed).
void settle_pending_saves(core::Session& session);

// Completes what a restart point's save or restore, or a level's end, cut short left in the
// current player's folder: a finished new restart point takes the old one's place, an
// unfinished one goes, a restore that left its marker is finished, and so is a level's end.
void finish_restart_points(core::Session& session);

} // namespace tarvo::game::gui
