#pragma once
// Where things are on disk: the program's folder (the process path), the per-user
// application-data folder (the user path), the product's folder under it (configuration,
// profiles, saves) and the language form of a resource path under the data folder. Process-wide
// state, written once at start-up on the main thread and only read afterwards.
#include <string>

namespace tarvo::popcap {

// Stores the product's sub-folder of the user path and computes the paths (once).
void set_path_postfix(const std::string& postfix);
// Computes the paths while the process path is still empty.
void init_paths();
// The product path + relative, or the process path + relative without a product path.
std::string product_path(const std::string& relative);
const std::string& process_path();
const std::string& user_path();
const std::string& path_postfix();

// The language form of a content path: "data/Gui/x.png" with the language "en" gives
// "data/en/gui/x.png", or the resource folder + "/gui/x.png" when one is set. A path that would
// climb out of that folder gives an empty answer; callers then use the path they were given.
std::string resource_local_path(const std::string& path);
const std::string& resource_folder();
// Drops one trailing separator.
void set_resource_folder(const std::string& folder);

// The language id of the resource paths.
const std::string& language_id();
void set_language_id(const std::string& id);

// The data folder of the GUI files ("data/" until set); set_data_path appends "/" unless the
// text already ends in a separator.
const std::string& data_path();
void set_data_path(const std::string& path);

// The game's data folder, set by the game from "data/@path".
const std::string& game_data_path();
void set_game_data_path(const std::string& path);

// Forgets every path; the program file is taken as given when not empty (tests only).
void reset_path_manager_for_tests(const std::string& program = std::string());

} // namespace tarvo::popcap
