/*
 * Turns a level in play into bytes and disk files, and back again. Saving goes from files(), which
 * builds the record in memory and resolves the paths, to the static write_files(), which works
 * from that bundle alone and needs no live game. Loading checks the version, the level id and the
 * path in read() before the game is handed the stream. write() and read() must go through the
 * parts in the same order.
 */
#include "Gui/game/saves/SavedLevelRecord.h"
#include "Gui/game/saves/StreamFile.h"

#include "base/config/ConfigValues.h"
#include "base/file/FileSystem.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "platform/os/Files.h"

#include <cctype>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tarvo::game::gui {

namespace {

// read() refuses a greater number and takes 0 as a record that ends after the game's state, so a
// change of layout needs a higher number here and a branch there.
constexpr std::uint8_t saved_level_version = 1;

// The characters from pos up to the next ";" or the end are digits, at least one.
bool digits_at(const std::string& text, std::size_t& pos) {
    // pos is moved past the digits even for the caller's next part; the cast keeps isdigit defined
    // for characters that are negative as plain char.
    const std::size_t start = pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
        ++pos;
    return pos > start;
}

} // namespace

// Each pass takes one run of digits and the ";" after it. "12;3" ends in the second pass and is
// accepted; "12" ends in the first and is not; "1;2;" fails because no digit follows the last ";";
// "1;2;3;4" still has a ";" after the third part and falls out of the loop to false.
bool is_saved_level_id(const std::string& text) {
    std::size_t pos = 0;
    for (int part = 0; part < 3; ++part) {
        if (!digits_at(text, pos))
            return false;
        if (pos == text.size())
            return part > 0;
        if (text[pos] != ';')
            return false;
        ++pos;
    }
    return false;
}

SavedLevelRecord::SavedLevelRecord(LevelLaunchData& info, logic::Game& game, FoulBlot& blot,
                                   const std::string& save_path, GameReader read_game)
    : m_info(info), m_game(game), m_blot(blot), m_save_path(save_path),
      m_read_game(std::move(read_game)) {}

void SavedLevelRecord::write(io::OStream& out) const {
    io::write_pod1(out, saved_level_version);
    m_info.write(out);
    m_game.save(out);
    m_blot.save(out);
}

void SavedLevelRecord::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // A byte that did not read is not judged as a version: the stream is no longer good then, and
    // the check after the launch data raises instead.
    if (in.good() && version > saved_level_version)
        throw std::runtime_error("a saved level of a newer version");
    // Read into a local, because m_info is still needed below to compare against and must keep its
    // values when something later raises.
    LevelLaunchData read_info;
    read_info.read(in);
    if (!in.good())
        throw std::runtime_error("the launch data do not read");
    const std::string id = read_info.id.level_id.str();
    if (!is_saved_level_id(id))
        throw std::runtime_error("not a level id: \"" + id + "\"");
    // Both must match: the same id under another path is refused too.
    if (id != m_info.id.level_id.str() || read_info.path != m_info.path)
        throw std::runtime_error("saved from the level " + id + " (" + read_info.path +
                                 "), not from " + m_info.id.level_id.str() + " (" + m_info.path +
                                 ")");
    if (m_read_game)
        m_read_game(in);
    else
        m_game.load(in, true, m_save_path);
    // Last of the record: the blot changes only once everything before it has read.
    if (version != 0) {
        m_blot.load(in, m_save_path);
        if (!in.good())
            throw std::runtime_error("the blot foul state does not read");
    } else {
        m_blot.reset();
    }
    m_info = read_info;
}

bool SavedLevelRecord::save() const {
    Files out;
    // Nothing on the disk is touched when the record could not be built.
    return files(&out) && write_files(out);
}

bool SavedLevelRecord::files(Files* files) const {
    try {
        files->bytes = stream_file_bytes([this](io::OStream& out) { write(out); });
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "Cannot write the saved game " << m_save_path << ": " << e.what() << std::endl;
        return false;
    }
    files->save_path = m_save_path;
    // The paths are resolved here, so the writing step depends on nothing but the bundle.
    files->disk_path = os::resolve_path(m_save_path);
    files->blot_path = os::resolve_path(blot_image_path(m_save_path));
    files->blot_png = m_blot.picture_png();
    return true;
}

bool SavedLevelRecord::write_files(const Files& files) {
    const std::string& disk_path = files.disk_path;
    const std::string& blot_path = files.blot_path;
    const std::vector<unsigned char>& blot_png = files.blot_png;
    const std::string blot_temp = os::temporary_name(blot_path);
    const std::string temp = os::temporary_name(disk_path);
    // Both files are written whole before either takes its name; the saved game's rename comes
    // last, and the blot reads back only with the visible count its record names, so a picture
    // left by a save that did not finish is never shown with another saved game.
    auto failed = [&](const char* what) {
        log_error_channel.record()
            << "Cannot save the game " << files.save_path << ": " << what << std::endl;
        // Runs at any stage, so either temporary file may not exist yet, or may already have taken
        // its final name.
        os::delete_file(blot_temp);
        os::delete_file(temp);
        return false;
    };
    if (!create_directories(disk_path))
        return failed("no folder");
    if (!blot_png.empty() && !os::write_synced_file(blot_temp, blot_png.data(), blot_png.size()))
        return failed("the blot picture is not written");
    if (!os::write_synced_file(temp, files.bytes.data(), files.bytes.size()))
        return failed("the saved game is not written");
    // The previous picture goes back when the saved game cannot follow the new one.
    std::string old_png;
    // Read before the commit below replaces it. It stays false when there was no earlier picture
    // or it could not be read.
    const bool had_png = !blot_png.empty() && os::read_whole_file(blot_path, &old_png);
    if (!blot_png.empty() && !os::commit_file(blot_temp, blot_path))
        return failed("the blot picture is not written");
    if (!os::commit_file(temp, disk_path)) {
        // The new picture is already in place here, while the old saved game still stands. With an
        // earlier picture its bytes go back; without one the new picture is removed.
        if (had_png)
            os::write_file_safely(blot_path, old_png.data(), old_png.size());
        else if (!blot_png.empty())
            os::delete_file(blot_path);
        return failed("the saved game is not written");
    }
    // No blot is shown: one from an older save no longer belongs.
    if (blot_png.empty() && os::path_exists(blot_path) && !os::delete_file(blot_path))
        log_warning_channel.record()
            << "Cannot delete the old blot picture " << blot_path << std::endl;
    // A leftover picture that could not be deleted is only a warning, since the saved game itself
    // is already in place.
    return true;
}

bool SavedLevelRecord::load() {
    const std::string disk_path = os::resolve_path(m_save_path);
    // A first visit to a level ends here, with no message and nothing set aside.
    if (!os::path_exists(disk_path) || os::is_directory(disk_path))
        return false;
    try {
        read_stream_file(disk_path, [this](io::IStream& in) { read(in); });
        return true;
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "The saved game " << m_save_path << " does not read: " << e.what() << std::endl;
    }
    popcap::keep_damaged_file(disk_path);
    return false;
}

} // namespace tarvo::game::gui
