/*
 * Connects an input object stream to its file buffer: opening adds binary input to the mode and
 * passes read_header along as a step, and closing also resets the stream's object tables.
 */
#include "base/io/IFStream.h"

#include "base/io/FStreamOpen.h"

namespace tarvo::io {

bool open_file_buffer(Stream& stream, FileBuf& buffer, const char* path, unsigned mode,
                      int exception_mask) {
    stream.clear();
    stream.exceptions(exception_mask);
    if (!buffer.open(path, mode)) {
        // Built before setstate, which may throw under the mask just set; with a mask that does
        // not throw, the caller gets false.
        ErrorInfo info(path, buffer.last_error());
        stream.setstate(state_fail, info);
        return false;
    }
    // Later failures name the file.
    buffer.set_name(path);
    return true;
}

IFStream::IFStream() : IStream(NoInit{}) {
    init_extended(&m_file_buffer, nullptr);
}

IFStream::IFStream(const char* path, unsigned mode, int exception_mask) : IFStream() {
    open(path, mode, exception_mask);
}

IFStream::~IFStream() {
    m_file_buffer.close();
}

void IFStream::open(const char* path, unsigned mode, int exception_mask) {
    open_file_stream(*this, m_file_buffer, path, mode | mode_in | mode_binary, exception_mask,
                     [this] { read_header(); });
}

void IFStream::close() {
    m_file_buffer.close();
    reset();
}

} // namespace tarvo::io
