/*
 * A stream buffer over an AbstractFile that uses one block of memory for either reading or
 * writing, not both at once. The first read or write enters its direction through enter_reading or
 * enter_writing, which also obtain the buffer. A seek that really moves the file leaves the
 * direction, and so does close; the other direction is refused until then. While reading, the file
 * position is at the end of the bytes read ahead; while writing, it is at the start of the pending
 * output. A failed write sets m_failed, which blocks both directions until close.
 */
#include "base/io/FileBuf.h"

#include "base/io/FactoryRegistry.h"

#include <cstdlib>
#include <cstring>

namespace tarvo::io {

namespace {
const std::streampos invalid_position = std::streampos(std::streamoff(-1));

struct RegisterName {
    RegisterName() { register_class_name(typeid(FileBuf), "class tarvo::io::FileBuf"); }
} g_register_name;

// The smallest multiple of the shared buffer size that reaches 4096: 1024 gives 4096, 3000 gives
// 6000. A shared size of 0 counts as 4096.
std::size_t default_buffer_size() {
    const std::size_t page = shared_buffer_size() ? shared_buffer_size() : 4096;
    std::size_t size = page;
    while (size < 4096)
        size += page;
    return size;
}
} // namespace

BasicFileBuf::~BasicFileBuf() {
    close();
    free_buffer();
}

void BasicFileBuf::free_buffer() {
    if (m_owns_buffer)
        std::free(m_buffer);
    m_buffer = nullptr;
    m_size = 0;
    m_owns_buffer = false;
}

void BasicFileBuf::set_file(AbstractFile* file, const std::string& name) {
    m_file = file;
    m_name = file ? name : std::string();
}

const ErrorInfo* BasicFileBuf::last_error() const {
    return m_file ? &m_file->last_error() : nullptr;
}

bool BasicFileBuf::make_buffer() {
    if (m_buffer)
        return true;
    if (m_failed)
        return false;
    const std::size_t size = default_buffer_size();
    m_buffer = static_cast<char*>(std::malloc(size));
    if (!m_buffer)
        return false;
    m_size = size;
    m_owns_buffer = true;
    return true;
}

// Takes effect only before a buffer exists. A caller's buffer is not freed here and must outlive
// its use, which continues across close and reopening.
std::streambuf* BasicFileBuf::setbuf(char* buffer, std::streamsize size) {
    if (m_buffer || m_reading || m_writing || m_failed)
        return this;
    if (buffer && size > 0) {
        m_buffer = buffer;
        m_size = std::size_t(size);
        m_owns_buffer = false;
    } else if (!buffer && size == 0) {
        // One cell makes output unbuffered: the put area is empty, so each character goes through
        // overflow and is written at once.
        m_buffer = static_cast<char*>(std::malloc(1));
        m_size = m_buffer ? 1 : 0;
        m_owns_buffer = m_buffer != nullptr;
    }
    return this;
}

bool BasicFileBuf::enter_reading() {
    // A recorded failure stops both directions until the buffer is closed.
    if (m_failed)
        return false;
    if (m_reading)
        return true;
    if (!is_open() || !(m_file->mode() & mode_in) || m_writing || m_failed || !make_buffer())
        return false;
    m_reading = true;
    // An empty get area makes the next read go to underflow.
    setg(m_buffer, m_buffer, m_buffer);
    return true;
}

bool BasicFileBuf::enter_writing() {
    if (m_failed)
        return false;
    if (m_writing)
        return true;
    if (!is_open() || !(m_file->mode() & (mode_out | mode_app)) || m_reading || m_failed ||
        !make_buffer())
        return false;
    m_writing = true;
    // The last cell stays free for the character handed to overflow.
    setp(m_buffer, m_buffer + m_size - 1);
    return true;
}

BasicFileBuf::int_type BasicFileBuf::underflow() {
    if (gptr() && gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!enter_reading())
        return traits_type::eof();
    // A short read is normal and just gives a shorter get area; zero or an error both end as eof.
    const int got = m_file->read(m_buffer, int(m_size));
    if (got <= 0) {
        setg(m_buffer, m_buffer, m_buffer);
        return traits_type::eof();
    }
    setg(m_buffer, m_buffer, m_buffer + got);
    return traits_type::to_int_type(*gptr());
}

bool BasicFileBuf::write_out() {
    const int count = int(pptr() - pbase());
    // A partial write counts as a failure. The put area is then removed, so further characters
    // reach overflow, where enter_writing refuses them.
    if (count > 0 && m_file->write(pbase(), count) != count) {
        m_failed = true;
        setp(nullptr, nullptr);
        return false;
    }
    setp(m_buffer, m_buffer + m_size - 1);
    return true;
}

// With 4096 bytes, 4095 characters fill the put area and the next one takes the spare cell, so all
// 4096 go out together. The character that first enters writing is written on its own, as the put
// area did not exist before it.
BasicFileBuf::int_type BasicFileBuf::overflow(int_type c) {
    if (!enter_writing())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    if (!write_out())
        return traits_type::eof();
    // For a flush c is eof; not_eof turns it into another value, so sync can tell success from
    // failure.
    return traits_type::not_eof(c);
}

int BasicFileBuf::sync() {
    if (m_writing)
        return traits_type::eq_int_type(overflow(traits_type::eof()), traits_type::eof()) ? -1 : 0;
    return 0;
}

// Steps back only within the bytes still buffered. A different character replaces the one in
// memory; the file is not changed.
BasicFileBuf::int_type BasicFileBuf::pbackfail(int_type c) {
    if (!m_reading || !gptr() || gptr() <= eback())
        return traits_type::eof();
    gbump(-1);
    if (traits_type::eq_int_type(c, traits_type::eof()) ||
        traits_type::eq(traits_type::to_char_type(c), *gptr()))
        return traits_type::to_int_type(*gptr());
    *gptr() = traits_type::to_char_type(c);
    return c;
}

// Counts only what is left in the file itself, not unread bytes in the buffer; remaining_bytes
// adds those.
std::streamsize BasicFileBuf::showmanyc() {
    if (!is_open() || m_writing || m_failed)
        return -1;
    const std::int64_t size = m_file->size();
    const std::int64_t position = m_file->seek(0, 1);
    return (position >= 0 && position < size) ? std::streamsize(size - position) : 0;
}

// With a size of 10000, the file at 4096 and 96 bytes unread, the answer is 96 + 5904 = 6000. -1
// means that it cannot be told.
std::int64_t BasicFileBuf::remaining_bytes() {
    if (!is_open() || m_writing || m_failed)
        return -1;
    const std::int64_t buffered = (m_reading && gptr()) ? std::int64_t(egptr() - gptr()) : 0;
    const std::int64_t size = m_file->size();
    const std::int64_t position = m_file->seek(0, 1);
    if (position < 0)
        return -1;
    return buffered + (position < size ? size - position : 0);
}

BasicFileBuf::pos_type BasicFileBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                             std::ios_base::openmode) {
    if (!is_open())
        return invalid_position;
    // Without mode_binary only offset 0 is accepted, so seekpos can reach only the start.
    if (offset != 0 && !(m_file->mode() & mode_binary))
        return invalid_position;
    if (m_writing && offset == 0 && direction == std::ios_base::cur) {
        // Telling while writing keeps the pending output.
        const std::int64_t position = m_file->seek(0, 1);
        // With the file at 4096 and 10 characters pending, the position told is 4106.
        return position < 0 ? invalid_position : pos_type(position + (pptr() - pbase()));
    }
    if (m_writing) {
        // Pending output must reach the file before its position moves, or it would land at the
        // new place.
        if (!write_out())
            return invalid_position;
        m_writing = false;
        setp(nullptr, nullptr);
    }
    const std::int64_t ahead = (m_reading && gptr()) ? std::int64_t(egptr() - gptr()) : 0;
    if (m_reading && direction == std::ios_base::cur) {
        // Telling, or a move within the bytes read ahead, keeps the buffer.
        if (offset == 0 || (offset > 0 && offset <= ahead) ||
            (offset < 0 && -offset <= gptr() - eback())) {
            const std::int64_t position = m_file->seek(0, 1);
            if (position < 0)
                return invalid_position;
            if (offset != 0)
                gbump(int(offset));
            return pos_type(position - ahead + offset);
        }
        // The file is ahead of the reader by the unread bytes. With the file at 4096 and the
        // reader at 100, ahead is 3996; a move by 5000 becomes 1004 and ends at 5100.
        offset -= ahead;
    }
    const int origin = direction == std::ios_base::beg   ? 0
                       : direction == std::ios_base::cur ? 1
                                                         : 2;
    const std::int64_t position = m_file->seek(offset, origin);
    // The bytes read ahead no longer match the position. Dropping them, even when the seek failed,
    // also lets writing start next.
    m_reading = false;
    setg(nullptr, nullptr, nullptr);
    if (position < 0)
        return invalid_position;
    return pos_type(position);
}

BasicFileBuf::pos_type BasicFileBuf::seekpos(pos_type position, std::ios_base::openmode which) {
    return seekoff(off_type(position), std::ios_base::beg, which);
}

BasicFileBuf* BasicFileBuf::close() {
    bool ok = true;
    // Output lost to a recorded failure makes the close fail too.
    if (m_writing && is_open())
        ok = !m_failed && write_out();
    // The file is closed even when the last write failed; ok only carries that failure into the
    // answer.
    if (m_file && m_file->mode() != 0)
        ok = m_file->close() && ok;
    // The failure mark is cleared for the next open. The buffer memory stays and is reused; the
    // destructor frees it.
    m_reading = m_writing = m_failed = false;
    setg(nullptr, nullptr, nullptr);
    setp(nullptr, nullptr);
    return ok ? this : nullptr;
}

FileBuf::FileBuf() {
    set_file(&m_own, std::string());
}

// A failed open is not reported here; is_open() tells, and the name stays set to the path.
FileBuf::FileBuf(const char* path, unsigned mode) {
    set_file(&m_own, path ? path : "");
    m_own.open(path, mode);
}

FileBuf::FileBuf(int handle, unsigned mode) {
    set_file(&m_own, std::string());
    m_own.attach(handle, mode);
}

FileBuf::~FileBuf() {
    close();
    // The base must not reach the file once it is gone.
    set_file(nullptr, std::string());
}

// Refuses while a file is open, so close comes first. The name given to set_file is not changed
// here.
FileBuf* FileBuf::open(const char* path, unsigned mode) {
    if (is_open())
        return nullptr;
    return m_own.open(path, mode) ? this : nullptr;
}

} // namespace tarvo::io
