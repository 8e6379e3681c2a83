/*
 * Replaces a file by writing the new contents to a temporary file beside it and moving that over
 * the target as the last step. Until then the target is not written to, and each failing step logs
 * its name and returns false.
 */
#include "base/SafeSave.h"

#include "base/FileSystem.h"
#include "base/Log.h"
#include "platform/os/Error.h"
#include "platform/os/Files.h"

namespace tarvo {

namespace {

bool fail(const std::string& path, const char* step) {
    // The code is fetched first because logging may change the system's last error.
    const std::uint32_t code = os::last_error();
    log_error_channel.record() << "Cannot save '" << path << "': " << step
                               << " failed: " << os::error_text(code) << std::endl;
    os::set_last_error(code);
    return false;
}

} // namespace

bool save_file_safely(const std::string& path, const std::string& bytes,
                      const std::string& backup_path) {
    create_directories(path);
    const std::string temp = path + ".tmp";
    os::delete_file(temp);
    const os::FileHandle h =
        os::open_file(temp, os::open_write | os::open_create | os::open_truncate);
    if (h == os::invalid_file)
        return fail(path, "creating the temporary file");
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than offered: of 10000 bytes with 4096 written, the next
        // round offers 5904 from offset 4096.
        const std::int64_t n = os::write_file(h, bytes.data() + done, bytes.size() - done);
        // Zero counts as failure too, or the loop would never end.
        if (n <= 0) {
            fail(path, "writing");
            os::close_file(h);
            os::delete_file(temp);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // The bytes have to reach the disk before the new file takes over the name.
    if (!os::sync_file(h)) {
        fail(path, "syncing");
        os::close_file(h);
        os::delete_file(temp);
        return false;
    }
    if (!os::close_file(h)) {
        fail(path, "closing");
        os::delete_file(temp);
        return false;
    }
    // A backup needs both a given path and an existing file, so a first save passes without one.
    if (!backup_path.empty() && os::path_exists(path) && !os::copy_file(path, backup_path, true)) {
        fail(path, "keeping the backup");
        os::delete_file(temp);
        return false;
    }
    if (!os::replace_file(temp, path)) {
        fail(path, "replacing the file");
        os::delete_file(temp);
        return false;
    }
    return true;
}

} // namespace tarvo
