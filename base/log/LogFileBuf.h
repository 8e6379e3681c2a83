#pragma once
// The log's stream buffer: it collects a record's text, puts the channel's prefix in front of
// each line and the prefix's width of spaces in front of continuation lines, and writes every
// finished line to the log file (made at the first output) and, for errors and warnings, to
// the debugger output. The file is UTF-8: bytes that are not UTF-8 are read as the game's code
// page, windows-1251. It writes through the OS layer itself: the log sits below the file
// layer, whose file class logs.
#include "base/util/OpenMode.h"
#include "platform/os/Files.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>

namespace tarvo {

class LogFileBuf : public std::streambuf {
public:
    LogFileBuf();
    ~LogFileBuf() override;
    LogFileBuf(const LogFileBuf&) = delete;
    LogFileBuf& operator=(const LogFileBuf&) = delete;

    // Stores the file to make at the first output; an empty or missing name accepts no output.
    // Nothing is opened here; a file opened before is closed.
    void set_file(const char* name, unsigned mode);
    // Starts a record: the text of an earlier record of another channel or level goes out first.
    void begin_record(const char* name, int level, std::int32_t detail);

    // The buffer lock, held by a record's sentry for the record's whole life.
    std::recursive_mutex& lock() { return m_lock; }
    // The file name as handed in (no folder); empty when no place would take the file.
    const std::string& file_name() const { return m_name; }
    // The full path the file was opened at; empty until it is open.
    const std::string& file_path() const { return m_path; }
    bool is_open() const { return m_file != os::invalid_file; }

    // Drops pending text and the record state, closes the file and takes a new file (tests).
    void reset(const char* name, unsigned mode);

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes the pending text (and c unless it is end-of-file); false when it reached neither
    // the debugger output nor the file.
    bool write_pending(int_type c);
    void empty_put_area();
    void close_file();

    std::recursive_mutex m_lock;
    bool m_debugger;
    os::FileHandle m_file = os::invalid_file;
    unsigned m_mode = 0;
    std::string m_name;
    std::string m_path;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_buffer_size = 0;
    // The record's channel name is kept as a copy: the name handed to open_record_as need not
    // outlive the record, but it is compared with the next record's name.
    std::string m_record_name;
    int m_level = 2;
    std::int32_t m_detail = 0;
    std::string m_prefix;
    // The start of a UTF-8 character the last write cut off at the buffer's end.
    std::string m_carry;
    bool m_prefix_pending = true;
    bool m_indent_pending = false;
};

class LogSentry;

// An output stream over a log buffer.
class LogStream : public std::ostream {
public:
    using Sentry = LogSentry;

    explicit LogStream(LogFileBuf* buffer) : std::ostream(buffer), m_buffer(buffer) {}
    LogFileBuf* buffer() const { return m_buffer; }

private:
    LogFileBuf* m_buffer;
};

// The stream's sentry plus its buffer's lock, held from the opening of a record to the release
// of its last handle.
class LogSentry {
public:
    explicit LogSentry(LogStream& stream);
    LogSentry(const LogSentry&) = delete;
    LogSentry& operator=(const LogSentry&) = delete;

private:
    std::unique_lock<std::recursive_mutex> m_lock;
    std::ostream::sentry m_sentry;
};

// Finds the place for a file: the name's own folder, the program's folder, then (for output
// only) the per-user data folder's sub-folder named like the file, the temporary folder and
// the current folder. open is asked to open each candidate path and answers whether it did.
// For output an existing file is first kept under its ".prev" name, and a file that cannot be
// opened (another running copy holds it) gives way to "name_1.ext", "name_2.ext", ... in the
// same folder. The path opened goes to opened_path.
using PlaceOpener = std::function<bool(const std::string& path)>;
bool open_in_known_places(const std::string& name, unsigned mode, const PlaceOpener& open,
                          std::string* opened_path = nullptr);
// The same for a handle of the OS layer, opened with the mode's flags.
bool open_in_known_places(os::FileHandle& handle, const std::string& name, unsigned mode,
                          std::string* opened_path = nullptr);

} // namespace tarvo
