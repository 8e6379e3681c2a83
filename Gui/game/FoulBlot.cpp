/*
 * Turns the blot's state into a flat record and back: one version byte, then five 4-byte values
 * that load() reads in exactly the order save() writes them.
 */
#include "Gui/game/FoulBlot.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/util/Path.h"

namespace tarvo::game::gui {

namespace {
constexpr std::uint8_t blot_state_version = 0;
}

// For "saves/one.sav" the result is "saves/one_foul_blot.png".
std::string blot_image_path(const std::string& save_path) {
    const PathParts<char> parts = split_path(save_path);
    return join_path(parts.folder, std::string(parts.name) + "_foul_blot.png");
}

void FoulBlot::reset() {
    *this = FoulBlot();
}

void FoulBlot::save(io::OStream& out) const {
    io::write_pod1(out, blot_state_version);
    io::write_pod4(out, count);
    io::write_pod4(out, position.x);
    io::write_pod4(out, position.y);
    io::write_pod4(out, visible);
    io::write_pod4(out, initial);
}

void FoulBlot::load(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    if (in.good() && version > blot_state_version) {
        in.fail_with("A blot foul record of a newer version.");
        return;
    }
    // Read into a fresh blot and copied over only at the end, so a record cut short cannot leave
    // half of its values here.
    FoulBlot read;
    io::read_pod4(in, read.count);
    io::read_pod4(in, read.position.x);
    io::read_pod4(in, read.position.y);
    io::read_pod4(in, read.visible);
    io::read_pod4(in, read.initial);
    if (in.good())
        *this = read;
}

} // namespace tarvo::game::gui
