#include "base/file/SafeSave.h"

#include "base/file/FileSystem.h"
#include "base/log/Log.h"
#include "platform/os/Error.h"
#include "platform/os/Files.h"

namespace tarvo {

namespace {

bool fail(const std::string& path, const char* step) {
    const std::uint32_t code = os::last_error();
    log_error_channel.record() << "Cannot save '" << path << "': " << step
                               << " failed: " << os::error_text(code) << std::endl;
    os::set_last_error(code);
    return false;
}

// Removes a temporary file of a failed save; the error stays the save's own.
void discard(const std::string& temp) {
    const std::uint32_t code = os::last_error();
    os::delete_file(temp);
    os::set_last_error(code);
}

} // namespace

bool save_file_safely(const std::string& path, const std::string& bytes,
                      const std::string& backup_path) {
    create_directories(path);
    const std::string temp = os::temporary_name(path);
    if (!os::write_synced_file(temp, bytes.data(), bytes.size()))
        return fail(path, "writing the temporary file");

    // The previous file is copied aside now but becomes the backup only once the new file is in
    // place: a save that fails leaves the old backup as it was.
    const bool backup = !backup_path.empty() && os::path_exists(path);
    const std::string backup_temp = backup ? os::temporary_name(backup_path) : std::string();
    if (backup) {
        // Written as the new file is (a copy a killed save left behind is replaced).
        std::string previous;
        if (!os::read_whole_file(path, &previous) ||
            !os::write_synced_file(backup_temp, previous.data(), previous.size())) {
            fail(path, "copying the backup");
            discard(temp);
            return false;
        }
    }
    if (!os::commit_file(temp, path)) {
        fail(path, "replacing the file");
        discard(temp);
        if (backup)
            discard(backup_temp);
        return false;
    }
    if (backup && !os::commit_file(backup_temp, backup_path)) {
        // The file is saved; only the older backup stays.
        fail(path, "keeping the backup");
        discard(backup_temp);
    }
    return true;
}

} // namespace tarvo
