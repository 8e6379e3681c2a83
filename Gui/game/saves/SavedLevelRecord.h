#pragma once
// A level's saved game: the stream header, the record version (byte 1; a file of version 0
// has no blot state), the launch data, the game's own state and the blot foul's state. It is
// written whole in memory, then through the safe writer beside the save path, so that a
// failure or a crash leaves either the previous saved game or the new one. A saved game that
// does not read, or that is of another level than the one being opened, is reported naming
// the file and kept aside ("<file>.damaged") before anything of it is used.
#include "Gui/game/screen/LevelLaunchData.h"
#include "Gui/scene/fouls/FoulBlot.h"

#include <functional>
#include <string>
#include <vector>

namespace tarvo::game::logic {
class Game;
}

namespace tarvo::game::gui {

// digits ";" digits, with an optional third ";" digits part: the only level ids a saved game
// may name.
bool is_saved_level_id(const std::string& text);

class SavedLevelRecord {
public:
    // Builds the game from its saved state (the desktop's game creator); by default the game
    // loads it and binds the objects.
    using GameReader = std::function<void(io::IStream& in)>;

    // info: the level saved, or the level being opened; a saved game of another level does not
    // read. save_path: a player-data path (resolved on the disk).
    SavedLevelRecord(LevelLaunchData& info, logic::Game& game, FoulBlot& blot,
                     const std::string& save_path, GameReader read_game = {});

    // The record after the stream header.
    void write(io::OStream& out) const;
    // Raises std::exception on a record that does not read or is of another level; the level
    // info and the blot change only once the whole record has read.
    void read(io::IStream& in);

    // False (logged) when the saved game was not written; the previous one and its blot picture
    // then stay. The picture of a blot being wiped is written with it, both whole before the
    // saved game takes its name last; one left by an older save goes once the new saved game is
    // in place.
    bool save() const;
    // save in two steps, for a save whose disk work runs on a worker: the files, made here
    // (false, logged, when the record does not write) ...
    struct Files {
        std::string save_path; // as given, for messages
        std::string disk_path;
        std::string blot_path;
        std::string bytes;
        std::vector<unsigned char> blot_png; // empty: no blot is shown
    };
    bool files(Files* files) const;
    // ... and their writing, on any thread; false (logged) as save.
    static bool write_files(const Files& files);
    // False when there is no saved game (silently) or it does not read (logged and kept aside).
    bool load();

    const std::string& save_path() const { return m_save_path; }

private:
    LevelLaunchData& m_info;
    logic::Game& m_game;
    FoulBlot& m_blot;
    std::string m_save_path;
    GameReader m_read_game;
};

} // namespace tarvo::game::gui
