/*
 * Implements file objects on top of the system's raw handles. The base class's open and close keep
 * the mode, and a nonzero mode is what counts as open; do_open and do_close keep the handle and
 * whether it is owned. Text-mode reads go through a converter that can move the file position
 * back, so the next read starts where the delivered text stopped. Writes go out unconverted.
 */
#include "base/file/File.h"

#include "base/log/Log.h"
#include "base/log/LogFileBuf.h"
#include "platform/os/Error.h"
#include "platform/os/Files.h"
#include "platform/os/System.h"

#include <algorithm>
#include <atomic>

namespace tarvo {

namespace {

LogChannel io_info("tarvo.io", log_bit_info);
LogChannel io_warning("tarvo.io", log_bit_warning);
LogChannel io_error("tarvo.io", log_bit_error);

std::atomic<std::size_t> g_shared_buffer_size{0};

constexpr char ctrl_z = 26;
// One system write at most this long, so a failure still tells how much was written before.
constexpr int write_chunk = 1 << 20;

std::string error_text(const ErrorInfo& error) {
    char buffer[512];
    error.format(buffer, sizeof buffer);
    return buffer;
}

} // namespace

std::size_t shared_buffer_size() {
    return g_shared_buffer_size.load();
}

AbstractFile::AbstractFile() {
    if (g_shared_buffer_size.load() == 0) {
        std::size_t expected = 0;
        // Two threads may both have seen 0 above; the exchange stores the page size only while the
        // value is still 0, so it is set once.
        g_shared_buffer_size.compare_exchange_strong(expected, os::page_size());
    }
}

bool AbstractFile::open(const char* name, unsigned mode) {
    if (!do_open(name, mode))
        return false;
    // Stored only after do_open succeeds, so a refused second open leaves the mode of the open
    // file as it was.
    m_mode = mode;
    return true;
}

bool AbstractFile::close() {
    if (m_mode == 0 || !do_close())
        return false;
    m_mode = 0;
    return true;
}

// For "a\nb\n" this gives 4 in binary mode and 6 in text mode, one extra for each of the two line
// feeds.
int AbstractFile::text_size(const char* begin, const char* end) const {
    const int length = static_cast<int>(end - begin);
    if (m_mode & mode_binary)
        return length;
    return length + static_cast<int>(std::count(begin, end, '\n'));
}

File::File() : m_last_error(std::make_unique<SystemErrorInfo>()) {}

File::~File() {
    // The base destructor closes nothing, so an owned handle has to be released here.
    if (is_open())
        do_close();
}

void File::log_failure(const char* what) {
    m_last_error->set_code(0);
    io_error.record() << what << " failed: " << error_text(*m_last_error) << std::endl;
}

bool File::do_open(const char* name, unsigned mode) {
    const unsigned flags = os_open_flags(mode);
    if (is_open() || m_handle != os::invalid_file || flags == 0 || !name)
        return false;
    os::FileHandle handle = os::open_file(name, flags);
    bool ok = handle != os::invalid_file;
    if (ok && (mode & mode_ate) && os::seek_file(handle, 0, 2) < 0) {
        ok = false;
        // Closing may overwrite the system error, so the seek's code is put back for the record
        // below.
        const std::uint32_t code = os::last_error();
        os::close_file(handle);
        os::set_last_error(code);
    }
    if (!ok) {
        m_last_error->set_code(0);
        // A mode that includes reading logs its failure as a warning, other modes as an error.
        LogRecord record = (mode & mode_in) ? io_warning.open_record(1) : io_error.record();
        record << "'" << name << "' open failed: " << error_text(*m_last_error) << std::endl;
        return false;
    }
    m_handle = handle;
    m_owned = true;
    io_info.open_record(5) << "'" << name << "' file opened." << std::endl;
    return true;
}

// The mode must be nonzero, because is_open looks at nothing else.
bool File::attach(int handle, unsigned mode) {
    if (is_open() || handle < 0)
        return false;
    m_handle = handle;
    m_owned = false;
    set_mode(mode);
    return true;
}

bool File::do_close() {
    const int handle = m_handle;
    const bool owned = m_owned;
    // The handle is forgotten before the close, so even a failed close is never repeated on a
    // number the system may have given out again.
    m_handle = os::invalid_file;
    m_owned = false;
    if (handle == os::invalid_file)
        return false;
    if (!owned)
        return true;
    if (os::close_file(handle))
        return true;
    m_last_error->set_code(0);
    return false;
}

std::uint32_t File::size() {
    const std::int64_t size = os::file_size(m_handle);
    return size < 0 ? 0 : static_cast<std::uint32_t>(size);
}

bool File::flush() {
    // Writes go straight to the system, so there is nothing of ours to push out; reaching the
    // device is sync's job, kept apart because it is slow.
    return is_open();
}

bool File::sync() {
    if (!is_open())
        return false;
    if (os::sync_file(m_handle))
        return true;
    log_failure("flush");
    return false;
}

// An answer of 0 may mean the end, a failure or a count below 1; only the failure is logged.
int File::read(void* buffer, int count) {
    if (count <= 0)
        return 0;
    const std::int64_t n = os::read_file(m_handle, buffer, static_cast<std::size_t>(count));
    if (n < 0) {
        log_failure("reading");
        return 0;
    }
    if (mode() & mode_binary)
        return static_cast<int>(n);
    return convert_text(static_cast<char*>(buffer), static_cast<int>(n));
}

// Packs the text in place: kept never runs ahead of i, so no unread byte is overwritten. "a\r\nb"
// keeps 3 of its 4 bytes.
int File::convert_text(char* data, int count) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const char c = data[i];
        // With byte 26 at index 6 of 10, the seek goes back 4, so the next read meets it first and
        // answers 0.
        if (c == ctrl_z) {
            // The text ends here for every later read too.
            os::seek_file(m_handle, i - count, 1);
            break;
        }
        if (c == '\r') {
            if (i + 1 < count) {
                if (data[i + 1] == '\n')
                    continue;
            } else {
                char next;
                // A CR in last place can be judged only by the byte after it, which is fetched
                // here. If there is none, the CR is kept.
                if (os::read_file(m_handle, &next, 1) == 1) {
                    if (next == '\n' && kept == 0) {
                        // The read was this CR alone: deliver the line feed, or the caller
                        // would take the empty answer for the end of the file.
                        data[kept++] = '\n';
                        break;
                    }
                    // The fetched byte goes back for the next read. If it is a line feed, the CR
                    // is dropped now and that read starts with the line feed.
                    os::seek_file(m_handle, -1, 1);
                    if (next == '\n')
                        break;
                }
            }
        }
        data[kept++] = c;
    }
    return kept;
}

int File::write(const void* buffer, int count) {
    const char* data = static_cast<const char*>(buffer);
    int written = 0;
    while (written < count) {
        // Append mode moves to the end before each chunk, so an earlier seek cannot make it
        // overwrite existing data.
        if ((mode() & mode_app) && os::seek_file(m_handle, 0, 2) < 0) {
            log_failure("writing");
            return written;
        }
        const int chunk = std::min(count - written, write_chunk);
        const std::int64_t n = os::write_file(m_handle, data + written, chunk);
        if (n < 0) {
            log_failure("writing");
            return written;
        }
        // Advances by what the system took, so a short write goes on with the rest.
        written += static_cast<int>(n);
    }
    return written;
}

std::int64_t File::seek(std::int64_t distance, int origin) {
    if (origin < 0 || origin > 2 || (origin == 0 && distance < 0))
        return -1;
    // A target before the start is refused: in a file of 100 bytes, -100 lands on 0 and -120
    // answers -1.
    if (origin == 2 && distance < 0) {
        const std::int64_t size = os::file_size(m_handle);
        if (size < 0 || size + distance < 0)
            return -1;
    }
    return os::seek_file(m_handle, distance, origin);
}

bool open_in_known_places(File& file, const std::string& name, unsigned mode,
                          std::string* opened_path) {
    // The file must be closed beforehand, since open refuses an open one whatever the path.
    return open_in_known_places(
        name, mode, [&](const std::string& path) { return file.open(path.c_str(), mode); },
        opened_path);
}

} // namespace tarvo
