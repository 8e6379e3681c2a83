/*
 * Keeps what a level is launched from and stores it in a versioned binary form. write() and read()
 * must agree on the order of the fields. read() fills a temporary object and replaces this one
 * only when the stream is still good at the end.
 */
#include "Gui/game/screen/LevelLaunchData.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/os/MessageBox.h"

#include <cstdint>

namespace tarvo::game::gui {

namespace {
// A change of the layout needs a higher number here and a branch in read(), so that data already
// written still load.
constexpr std::uint8_t launch_data_version = 1;
}

LevelLaunchData::LevelLaunchData(const core::LevelActionID& level_id, const std::string& file)
    : id(level_id), file_name(file), path(core::level_path(file)) {}

LevelLaunchData::LevelLaunchData(const std::string& file)
    : file_name(file), path(core::level_path(file)) {}

bool LevelLaunchData::has_level_id() const {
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
    // Both fields are assigned together after this check, so a failed stream does not leave a new
    // level id beside an old index.
    if (!in.good())
        return;
    id.level_id = BasicStrDup<char>(text.c_str());
    id.level_action_index = index;
}

void LevelLaunchData::write(io::OStream& out) const {
    io::write_pod1(out, launch_data_version);
    write_level_action_id(out, id);
    out.write_string(path);
    out.write_string(file_name);
}

void LevelLaunchData::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // Tested before any other field is read, as the layout of a later version is not known here.
    if (version > launch_data_version) {
        in.fail_with("Level launch data of a newer version.");
        return;
    }
    LevelLaunchData got;
    if (version == 0) {
        std::string text;
        in.read_string(text);
        got.id.level_id = BasicStrDup<char>(text.c_str());
    } else {
        read_level_action_id(in, got.id);
    }
    in.read_string(got.path);
    in.read_string(got.file_name);
    if (in.good())
        *this = got;
}

void show_damaged_level(const std::string& name, const std::string& reason) {
    os::message_box(nullptr, "The level \"" + name + "\" cannot be opened:\n" + reason, "Error",
                    os::mb_ok | os::mb_iconerror);
}

} // namespace tarvo::game::gui
