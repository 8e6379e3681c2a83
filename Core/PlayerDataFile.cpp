/*
 * Loads and saves one file while tracking whether the copy on disk may be overwritten or become
 * the backup. Loading sets that state, commit_of turns it into a permission and a backup path,
 * write_commit does the disk work and committed records the outcome. A failed save leaves its
 * bytes and a retry behind. Loading and saving first wait for background work, so they don't meet
 * a commit half done.
 */
#include "Core/PlayerDataFile.h"

#include "Core/FailedSaves.h"

#include "base/config/ConfigValues.h"
#include "base/file/FileSystem.h"
#include "base/file/SafeSave.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "platform/os/BackgroundWork.h"
#include "platform/os/Files.h"

#include <exception>

namespace tarvo::game::core {

PlayerDataFile::PlayerDataFile(const std::string& path, const std::string& what)
    : m_path(path), m_disk_path(os::resolve_path(path)), m_what(what) {}

PlayerDataFile::~PlayerDataFile() {
    // A commit of the file on its way is told while the file stands.
    os::wait_for_background_work();
    // The retry registered by committed captures this object, so it must not outlive it.
    forget_failed_save(m_disk_path);
}

// Turns a std::exception from the reader into a logged false; an exception of another kind passes
// through. The reader may have changed its data before it raised, so it has to cope with being
// called again for the backup.
bool PlayerDataFile::try_read(const std::function<void(const std::string&)>& read,
                              const std::string& file) {
    try {
        read(file);
        return true;
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "The " << m_what << " " << (file == m_disk_path ? m_path : file)
            << " is damaged: " << e.what() << std::endl;
    }
    return false;
}

PlayerDataFile::Loaded PlayerDataFile::load(const std::function<void(const std::string&)>& read) {
    os::wait_for_background_work();
    if (!file_exists(m_disk_path))
        return Loaded::missing;
    if (try_read(read, m_disk_path)) {
        m_state = State::sound;
        return Loaded::sound;
    }
    // Set before the backup is tried, and left so even if the backup reads well: the live file is
    // still the damaged one, and the next save must not turn it into the backup.
    m_state = popcap::keep_damaged_file(m_disk_path).empty() ? State::damaged_unkept
                                                             : State::damaged_kept;
    const std::string backup = backup_path();
    if (!file_exists(backup) || !try_read(read, backup))
        return Loaded::damaged;
    log_warning_channel.record() << "The " << m_what << " " << m_path
                                 << " is taken from the backup " << backup << std::endl;
    return Loaded::from_backup;
}

bool PlayerDataFile::save(const std::string& bytes) {
    // A commit of this file still on its way goes first.
    os::wait_for_background_work();
    const Commit commit = commit_of(bytes);
    // A refused commit goes through here too: write_commit answers false and committed keeps the
    // bytes for a retry.
    return committed(commit, write_commit(commit));
}

PlayerDataFile::Commit PlayerDataFile::commit_of(const std::string& bytes) const {
    Commit commit;
    // Copied before the permission test, so that a refused commit still carries its bytes to the
    // retry.
    commit.bytes = bytes;
    if (m_state == State::damaged_unkept) {
        log_error_channel.record()
            << "The " << m_what << " " << m_path
            << " is not saved: the damaged file could not be kept aside" << std::endl;
        return commit;
    }
    commit.allowed = true;
    commit.disk_path = m_disk_path;
    // A damaged file kept aside does not become the backup: the older backup is the good one.
    if (m_state == State::sound)
        commit.backup_path = backup_path();
    return commit;
}

// Static and working from the commit alone, so a worker thread can run it without touching this
// object's state.
bool PlayerDataFile::write_commit(const Commit& commit) {
    return commit.allowed && save_file_safely(commit.disk_path, commit.bytes, commit.backup_path);
}

bool PlayerDataFile::committed(const Commit& commit, bool written) {
    if (written) {
        m_state = State::sound;
        m_unsaved.clear();
        save_succeeded(m_disk_path);
        return true;
    }
    m_unsaved = commit.bytes;
    // After a damaged file could not be kept aside, the retry must first try that again, or
    // commit_of would refuse once more. Passing m_unsaved by reference works because commit_of
    // copies it before committed clears it.
    save_failed(m_disk_path, [this] {
        if (m_state == State::damaged_unkept)
            m_state = popcap::keep_damaged_file(m_disk_path).empty() ? State::damaged_unkept
                                                                     : State::damaged_kept;
        return save(m_unsaved);
    });
    return false;
}

bool PlayerDataFile::stream_bytes(const std::function<void(io::OStream&)>& write,
                                  std::string* bytes) const {
    try {
        io::MemBuf buffer;
        io::OStream out(&buffer);
        out.write_header();
        write(out);
        // Covers writers that mark the stream as failed without raising. The caller's string is
        // assigned after this test, so a failure leaves it untouched.
        if (!out.good()) {
            log_error_channel.record()
                << "Cannot write the " << m_what << " " << m_path << std::endl;
            return false;
        }
        bytes->assign(buffer.data(), buffer.size());
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "Cannot write the " << m_what << " " << m_path << ": " << e.what() << std::endl;
        return false;
    }
    return true;
}

bool PlayerDataFile::save_stream(const std::function<void(io::OStream&)>& write) {
    std::string bytes;
    return stream_bytes(write, &bytes) && save(bytes);
}

} // namespace tarvo::game::core
