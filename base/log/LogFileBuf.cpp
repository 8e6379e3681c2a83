/*
 * Collects the text of log records in a one-page put area and writes it, prefixed, indented and
 * converted to UTF-8, to a file opened when the first text is due. A record enters through
 * begin_record, which sets the prefix; characters then fill the put area, and overflow, sync or a
 * change of name or level pass them to write_pending. That step opens the file through
 * open_in_known_places, which tries a list of folders and, for output, alternative names. Buffer
 * state is guarded by one recursive lock, which LogSentry also takes, so these methods can call
 * one another while a record is held.
 */
#include "base/log/LogFileBuf.h"

#include "base/log/Log.h"
#include "base/util/Path.h"
#include "platform/os/CodePage.h"
#include "platform/os/Debug.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"

#include <cstring>
#include <string_view>

namespace tarvo {

namespace {

// One page: the put area of the log buffer.
constexpr std::size_t log_buffer_size = 4096;

// A write may take fewer bytes than asked, so the rest is offered again; zero counts as failure,
// or the loop could spin forever.
bool write_all(os::FileHandle file, std::string_view text) {
    while (!text.empty()) {
        const std::int64_t n = os::write_file(file, text.data(), text.size());
        if (n <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

LogFileBuf::LogFileBuf() : m_debugger(os::debugger_attached()) {}

// Pending text goes out before the file closes; if nothing was written earlier, this may be what
// opens the file.
LogFileBuf::~LogFileBuf() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    write_pending(traits_type::eof());
    close_file();
}

void LogFileBuf::close_file() {
    if (m_file != os::invalid_file)
        os::close_file(m_file);
    m_file = os::invalid_file;
}

// Opens nothing: the name and mode wait for write_pending. Text already in the put area stays and
// goes to the new file. An empty name sets the mode to 0, which makes overflow refuse characters.
void LogFileBuf::set_file(const char* name, unsigned mode) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    close_file();
    m_path.clear();
    if (name && *name) {
        m_name = name;
        m_mode = mode;
    } else {
        m_name.clear();
        m_mode = 0;
    }
}

// Drops unwritten text instead of flushing it. The put area is emptied only once a buffer exists,
// as its bounds are computed from the buffer's size.
void LogFileBuf::reset(const char* name, unsigned mode) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_buffer)
        empty_put_area();
    set_file(name, mode);
    m_record_name.clear();
    m_level = log_info;
    m_detail = 0;
    m_prefix.clear();
    m_carry.clear();
    m_prefix_pending = true;
    m_indent_pending = false;
}

void LogFileBuf::begin_record(const char* name, int level, std::int32_t detail) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const char* text = name ? name : "";
    // Unwritten text must leave under the old prefix and level, so it is flushed before they
    // change. With the same name and level it stays and shares one prefix with the new record; a
    // different detail alone causes no flush.
    if ((pptr() != pbase() || !m_carry.empty()) && (level != m_level || m_record_name != text))
        write_pending(traits_type::eof());
    m_record_name = text;
    m_level = level;
    m_detail = detail;
    m_prefix = "[" + m_record_name + "] ";
    if (level == log_error)
        m_prefix += "error: ";
    else if (level == log_warning)
        m_prefix += "warning: ";
    m_prefix_pending = true;
    m_indent_pending = false;
}

void LogFileBuf::empty_put_area() {
    // The last two bytes stay free: one more character and a NUL always fit.
    setp(m_buffer.get(), m_buffer.get() + m_buffer_size - 2);
}

// The first character lands here because there is no put area yet: the page is allocated and the
// character stored, with nothing written. Later calls mean the area is full.
LogFileBuf::int_type LogFileBuf::overflow(int_type c) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!(m_mode & mode_out))
        return traits_type::eof();
    if (!m_buffer) {
        m_buffer_size = log_buffer_size;
        m_buffer.reset(new char[m_buffer_size]);
        empty_put_area();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    return write_pending(c) ? traits_type::not_eof(c) : traits_type::eof();
}

// The -1 makes a flush set the stream's badbit, which LogSentry clears for the next record.
int LogFileBuf::sync() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return write_pending(traits_type::eof()) ? 0 : -1;
}

// Takes the character that did not fit, or eof for a plain flush. With eof everything goes out,
// even an incomplete UTF-8 tail, since no more bytes are promised.
bool LogFileBuf::write_pending(int_type c) {
    if (!m_buffer)
        return true;
    const bool more_follows = !traits_type::eq_int_type(c, traits_type::eof());
    if (more_follows) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    if (pptr() == pbase() && m_carry.empty())
        return true;
    // A record written while the log file is being opened (the search for a unique name logs)
    // would re-enter this buffer while it is busy.
    LogSuspension quiet;
    if (!is_open() && !m_name.empty()) {
        // On failure the name is cleared, so the folder search is not repeated at each flush.
        if (!open_in_known_places(m_file, m_name, m_mode, &m_path)) {
            m_name.clear();
            m_path.clear();
        }
    }

    // A UTF-8 character the full buffer cut in two waits for its end.
    std::string text = std::move(m_carry);
    m_carry.clear();
    text.append(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    empty_put_area();
    if (more_follows) {
        const std::size_t cut = os::utf8_truncated_tail(text);
        m_carry.assign(text, text.size() - cut, cut);
        text.resize(text.size() - cut);
        // Everything was carried over; text.back() below needs at least one character.
        if (text.empty())
            return true;
    }
    const std::string indent(m_prefix.size(), ' ');
    std::string out;
    out.reserve(m_prefix.size() + text.size() + 64);
    if (m_prefix_pending) {
        out = m_prefix;
        m_prefix_pending = false;
    } else if (m_indent_pending) {
        out = indent;
        m_indent_pending = false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        // Continuation lines align under the text: with the 13-character prefix "[net] error: ",
        // "a\nb\n" puts 13 spaces before b. A final newline adds none yet; m_indent_pending
        // supplies them if the same record writes more.
        if (text[i] == '\n' && i + 1 < text.size())
            out += indent;
    }
    if (text.back() == '\n')
        m_indent_pending = true;
    // One encoding for the file: texts of the game's code page become UTF-8 as well.
    out = os::utf8_or_cp1251_to_utf8(out);

    bool done = false;
    // With a debugger attached, showing an error or warning there counts as success even if the
    // file cannot be written.
    if (m_debugger && (m_level == log_error || m_level == log_warning)) {
        os::debug_output(out.c_str());
        done = true;
    }
    if (is_open() && write_all(m_file, out))
        done = true;
    return done;
}

// LogChannel::open creates this before calling begin_record, so the prefix set there belongs to
// the thread holding the buffer.
LogSentry::LogSentry(LogStream& stream)
    : m_lock(stream.buffer()->lock()),
      // A failed write earlier must not silence every later record.
      m_sentry((stream.clear(), stream)) {}

namespace {

// Adds no dot, so ext must bring its own.
std::string in_folder(const std::string& folder, std::string_view base, std::string_view ext) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    path.append(base).append(ext);
    return path;
}

// The do loop gives "0" for 0; 35 gives "z" and 36 gives "10".
std::string base36(unsigned n) {
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
        n /= 36;
    } while (n);
    return digits;
}

// The report reads the log back later, maybe after the current folder changed.
std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/')
        return path;
    const std::string current = os::current_directory();
    if (current.empty())
        return path;
    return current + "/" + (path.compare(0, 2, "./") == 0 ? path.substr(2) : path);
}

bool open_in_folder(const PlaceOpener& open, const std::string& folder, std::string_view base,
                    std::string_view ext, unsigned mode, std::string* opened_path) {
    const std::string path = in_folder(folder, base, ext);
    // Moved before opening, as mode_trunc would empty the old file: run.log becomes run.prev.log,
    // replacing an earlier one.
    if ((mode & (mode_out | mode_trunc)) && os::path_exists(path)) {
        // Keep the previous run's file; a failure (another copy holds it) goes unreported.
        const std::string previous = in_folder(folder, std::string(base) + ".prev", ext);
        os::delete_file(previous);
        os::move_file(path, previous);
    }
    if (open(path)) {
        if (opened_path)
            *opened_path = absolute(path);
        return true;
    }
    // Input stops here, since another name would be another file. Output goes on with run_1.log up
    // to run_2t.log (101 in base 36).
    if (mode & mode_in)
        return false;
    constexpr unsigned attempts = 101;
    for (unsigned n = 1; n <= attempts; ++n) {
        if (n > 1)
            log_info_channel.record() << "can't create unique file, trying again" << std::endl;
        const std::string unique = in_folder(folder, std::string(base) + "_" + base36(n), ext);
        if (open(unique)) {
            if (opened_path)
                *opened_path = absolute(unique);
            return true;
        }
    }
    return false;
}

} // namespace

// Input looks in one place: the name's own folder if it has one, else the program's folder. Output
// falls through to the user data folder (in a subfolder named after the base), the temporary
// folder and finally the current one.
bool open_in_known_places(const std::string& name, unsigned mode, const PlaceOpener& open,
                          std::string* opened_path) {
    const PathParts<char> parts = split_path(std::string_view(name));
    const std::string_view base = parts.name;
    const std::string_view ext = parts.extension;
    const bool input = (mode & mode_in) != 0;

    if (!parts.folder.empty()) {
        if (open_in_folder(open, std::string(parts.folder), base, ext, mode, opened_path))
            return true;
        if (input)
            return false;
    }
    const std::string program_folder = os::program_directory();
    if (!program_folder.empty() &&
        open_in_folder(open, program_folder, base, ext, mode, opened_path))
        return true;
    if (input)
        return false;

    const std::string user_data = os::user_data_directory(true);
    if (!user_data.empty()) {
        const std::string own = user_data + "/" + std::string(base);
        if ((os::is_directory(own) || os::create_directory(own)) &&
            open_in_folder(open, own, base, ext, mode, opened_path))
            return true;
    }
    const std::string temp = os::temp_directory();
    if (!temp.empty() && open_in_folder(open, temp, base, ext, mode, opened_path))
        return true;
    return open_in_folder(open, "./", base, ext, mode, opened_path);
}

bool open_in_known_places(os::FileHandle& handle, const std::string& name, unsigned mode,
                          std::string* opened_path) {
    const unsigned flags = os_open_flags(mode);
    // An open handle is refused, as the opener below would overwrite it. After failed attempts it
    // still holds invalid_file.
    if (flags == 0 || handle != os::invalid_file)
        return false;
    return open_in_known_places(
        name, mode,
        [&](const std::string& path) {
            handle = os::open_file(path, flags);
            return handle != os::invalid_file;
        },
        opened_path);
}

} // namespace tarvo
