/*
 * Ties an object stream to a file buffer: construction attaches the buffer, open ends by writing
 * the header through it, and close turns a failed flush into stream state.
 */
#include "base/io/OFStream.h"

#include "base/io/FStreamOpen.h"

namespace tarvo::io {

OFStream::OFStream() : OStream(NoInit{}) {
    init_extended(&m_file_buffer, nullptr);
}

OFStream::OFStream(const char* path, unsigned mode, int exception_mask) : OFStream() {
    open(path, mode, exception_mask);
}

OFStream::~OFStream() {
    // The result is dropped here, so a caller who must know that the output arrived calls close()
    // first.
    m_file_buffer.close();
}

void OFStream::open(const char* path, unsigned mode, int exception_mask) {
    open_file_stream(*this, m_file_buffer, path, mode | mode_out | mode_binary, exception_mask,
                     [this] { write_header(); });
}

void OFStream::close() {
    const bool written = m_file_buffer.close() != nullptr;
    reset();
    // Output that never reached the file must not pass for a finished file.
    if (!written) {
        if (const ErrorInfo* info = m_file_buffer.last_error())
            setstate(state_fail, *info);
        else
            setstate(state_fail);
    }
}

} // namespace tarvo::io
