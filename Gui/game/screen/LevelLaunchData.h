#pragma once
// What a level screen is started from: its level id with the index of the level action that
// plays it, and its file. It heads every saved game, so that a saved game is only ever loaded
// into the level it was saved from.
#include "Core/LevelActionDescriptor.h"

#include <string>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game::gui {

class LevelLaunchData {
public:
    LevelLaunchData() = default;
    // The path is the levels folder ("levels/@dir"), "/" and the file name; the level's XML is
    // the path and ".xml".
    LevelLaunchData(const core::LevelActionID& id, const std::string& file_name);
    // A level outside the campaign: no level id, action index 0.
    explicit LevelLaunchData(const std::string& file_name);

    // Byte version 1, the level id and action index, the path and the file name (each an int32
    // length and its bytes). Version 0 has no action index (read as 0). A version above 1 fails
    // the stream; a stream that fails leaves this as it was.
    void write(io::OStream& out) const;
    void read(io::IStream& in);

    // False for a dialog's background level.
    bool has_level_id() const;
    bool same_path(const LevelLaunchData& other) const { return path == other.path; }
    bool different_path(const LevelLaunchData& other) const { return !same_path(other); }

    core::LevelActionID id;
    std::string file_name;
    std::string path;
};

// Tells the level's author why its files do not load: the level's name and the reason (which
// names the file) in an error box.
void show_damaged_level(const std::string& name, const std::string& reason);

// The level id as its text (int32 length, bytes) and the action index (int32).
void write_level_action_id(io::OStream& out, const core::LevelActionID& id);
void read_level_action_id(io::IStream& in, core::LevelActionID& id);

} // namespace tarvo::game::gui
