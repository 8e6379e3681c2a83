#include "Core/PlayerDataFile.h"

#include "Core/FailedSaves.h"

#include "base/config/ConfigValues.h"
#include "base/file/FileSystem.h"
#include "base/file/SafeSave.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "platform/os/Files.h"

#include <exception>

namespace tarvo::game::core {

PlayerDataFile::PlayerDataFile(const std::string& path, const std::string& what)
    : m_path(path), m_disk_path(os::resolve_path(path)), m_what(what) {}

PlayerDataFile::~PlayerDataFile() {
    forget_failed_save(m_disk_path);
}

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
    if (!file_exists(m_disk_path))
        return Loaded::missing;
    if (try_read(read, m_disk_path)) {
        m_state = State::sound;
        return Loaded::sound;
    }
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
    if (m_state == State::damaged_unkept) {
        log_error_channel.record()
            << "The " << m_what << " " << m_path
            << " is not saved: the damaged file could not be kept aside" << std::endl;
    } else {
        // A damaged file kept aside does not become the backup: the older backup is the good
        // one.
        const bool sound = m_state == State::sound;
        if (save_file_safely(m_disk_path, bytes, sound ? backup_path() : std::string())) {
            m_state = State::sound;
            m_unsaved.clear();
            save_succeeded(m_disk_path);
            return true;
        }
    }
    if (&bytes != &m_unsaved)
        m_unsaved = bytes;
    save_failed(m_disk_path, [this] {
        if (m_state == State::damaged_unkept)
            m_state = popcap::keep_damaged_file(m_disk_path).empty() ? State::damaged_unkept
                                                                     : State::damaged_kept;
        return save(m_unsaved);
    });
    return false;
}

bool PlayerDataFile::save_stream(const std::function<void(io::OStream&)>& write) {
    std::string bytes;
    try {
        io::MemBuf buffer;
        io::OStream out(&buffer);
        out.write_header();
        write(out);
        if (!out.good()) {
            log_error_channel.record()
                << "Cannot write the " << m_what << " " << m_path << std::endl;
            return false;
        }
        bytes.assign(buffer.data(), buffer.size());
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "Cannot write the " << m_what << " " << m_path << ": " << e.what() << std::endl;
        return false;
    }
    return save(bytes);
}

} // namespace tarvo::game::core
