#pragma once
// The file interface and the file class over the OS layer. Failures never throw: they answer
// false, 0 or -1 and write records on the "tarvo.io" channels.
#include "base/error/Exception.h"
#include "base/util/OpenMode.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tarvo {

// The shared buffer size (the system page size), set by the first file object made.
std::size_t shared_buffer_size();

class AbstractFile {
public:
    AbstractFile();
    virtual ~AbstractFile() = default;

    bool open(const char* name, unsigned mode);
    bool close();
    unsigned mode() const { return m_mode; }
    bool is_open() const { return m_mode != 0; }
    // Bytes the range takes when written in text mode (one more per line feed).
    int text_size(const char* begin, const char* end) const;

    virtual std::uint32_t size() = 0;
    virtual bool flush() = 0;
    virtual int read(void* buffer, int count) = 0;
    virtual int write(const void* buffer, int count) = 0;
    virtual std::int64_t seek(std::int64_t distance, int origin) = 0;
    virtual const ErrorInfo& last_error() const = 0;

protected:
    virtual bool do_open(const char* name, unsigned mode) = 0;
    virtual bool do_close() = 0;
    // For implementations that open without do_open (adopting a handle).
    void set_mode(unsigned mode) { m_mode = mode; }

private:
    unsigned m_mode = 0;
};

class File : public AbstractFile {
public:
    File();
    ~File() override;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Adopts an open handle without owning it.
    bool attach(int handle, unsigned mode);
    int handle() const { return m_handle; }

    std::uint32_t size() override;
    bool flush() override;
    // Also flushes to the device: the safe-save step before a rename.
    bool sync();
    int read(void* buffer, int count) override;
    int write(const void* buffer, int count) override;
    std::int64_t seek(std::int64_t distance, int origin) override;
    const ErrorInfo& last_error() const override { return *m_last_error; }

protected:
    bool do_open(const char* name, unsigned mode) override;
    bool do_close() override;

private:
    // Refreshes the last error from the system and writes "<what> failed: <error text>".
    void log_failure(const char* what);
    // Text mode: CR LF becomes LF, byte 26 ends the text; answers the bytes kept.
    int convert_text(char* data, int count);

    int m_handle = -1;
    bool m_owned = false;
    std::unique_ptr<SystemErrorInfo> m_last_error;
};

// The log's search for a place to open a file (LogFileBuf.h), opening a file object.
bool open_in_known_places(File& file, const std::string& name, unsigned mode,
                          std::string* opened_path = nullptr);

} // namespace tarvo
