#pragma once
// Buffered stream buffers over the file class, with a name and the last error for the object
// streams' error texts. Bytes pass unconverted (the streams are binary).
#include "base/file/File.h"
#include "base/io/StreamBufEx.h"

#include <streambuf>
#include <string>

namespace tarvo::io {

class BasicFileBuf : public std::streambuf, public StreamBufEx, public SizedStreamBuf {
public:
    BasicFileBuf() = default;
    BasicFileBuf(const BasicFileBuf&) = delete;
    BasicFileBuf& operator=(const BasicFileBuf&) = delete;
    ~BasicFileBuf() override;

    void set_file(AbstractFile* file, const std::string& name);
    void set_name(const std::string& name) { m_name = name; }
    bool is_open() const { return m_file && m_file->mode() != 0; }
    // Writes out pending output and closes the file; null when either failed.
    BasicFileBuf* close();

    const ErrorInfo* last_error() const override;
    const char* name() const override { return m_name.c_str(); }
    std::int64_t remaining_bytes() override;

protected:
    int_type overflow(int_type c) override;
    int_type pbackfail(int_type c) override;
    std::streamsize showmanyc() override;
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
    std::streambuf* setbuf(char* buffer, std::streamsize size) override;
    int sync() override;

    AbstractFile* file() const { return m_file; }

private:
    bool make_buffer();
    bool enter_reading();
    bool enter_writing();
    // Writes the put area; false records the failure.
    bool write_out();
    void free_buffer();

    AbstractFile* m_file = nullptr;
    bool m_owns_buffer = false;
    bool m_reading = false;
    bool m_writing = false;
    bool m_failed = false;
    char* m_buffer = nullptr;
    std::size_t m_size = 0;
    std::string m_name;
};

class FileBuf : public BasicFileBuf {
public:
    FileBuf();
    // Opens the path; the path becomes the buffer's name.
    FileBuf(const char* path, unsigned mode);
    // Attaches a handle opened elsewhere without owning it.
    FileBuf(int handle, unsigned mode);
    ~FileBuf() override;

    // The name is not changed.
    FileBuf* open(const char* path, unsigned mode);

private:
    File m_own;
};

} // namespace tarvo::io
