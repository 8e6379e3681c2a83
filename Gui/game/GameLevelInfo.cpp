/*
 * Describes a level by its id, file name and path, and saves or loads that description as a
 * versioned binary record. The writer puts out the version byte, id, path and file name, and the
 * reader must take them in the same order.
 */
#include "Gui/game/GameLevelInfo.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "logic/objects/ObjsDataReader.h"

#include <cstdint>

namespace tarvo::game::gui {

namespace {
constexpr std::uint8_t level_info_version = 1;
}

GameLevelInfo::GameLevelInfo(const core::LevelActionID& level_id, const std::string& file)
    : id(level_id), file_name(file), path(core::level_path(file)) {}

GameLevelInfo::GameLevelInfo(const std::string& file)
    : file_name(file), path(core::level_path(file)) {}

bool GameLevelInfo::has_level_id() const {
    return !id.level_id.str().empty();
}

void write_level_action_id(io::OStream& out, const core::LevelActionID& id) {
    out.write_string(id.level_id.str());
    io::write_pod4(out, id.level_action_index);
}

void read_level_action_id(io::IStream& in, core::LevelActionID& id) {
    std::string text;
    in.read_string(text);
    std::int32_t index = 0;
    io::read_pod4(in, index);
    // A failed read leaves the caller's id untouched, since both fields are assigned only after
    // this check.
    if (!in.good())
        return;
    id.level_id = BasicStrDup<char>(text.c_str());
    id.level_action_index = index;
}

void write_game_level_info(io::OStream& out, const GameLevelInfo& info) {
    io::write_pod1(out, level_info_version);
    write_level_action_id(out, info.id);
    out.write_string(info.path);
    out.write_string(info.file_name);
}

void read_game_level_info(io::IStream& in, GameLevelInfo& info) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // Older versions pass and are handled below; a newer one, such as 2, marks the stream failed
    // before its unknown layout is parsed.
    if (version > level_info_version) {
        in.fail_with("A level info record of a newer version.");
        return;
    }
    GameLevelInfo read;
    // Version 0 stores the level id without an action index, so the index keeps its default.
    if (version == 0) {
        std::string text;
        in.read_string(text);
        read.id.level_id = BasicStrDup<char>(text.c_str());
    } else {
        read_level_action_id(in, read.id);
    }
    in.read_string(read.path);
    in.read_string(read.file_name);
    if (in.good())
        info = read;
}

} // namespace tarvo::game::gui
