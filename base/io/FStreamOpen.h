#pragma once
// The open step shared by the file object streams.
#include "base/io/FileBuf.h"
#include "base/io/Stream.h"

namespace tarvo::io {

// Opens the buffer on the path (its name becomes the path); false after failing the stream
// with the file's system error.
bool open_file_buffer(Stream& stream, FileBuf& buffer, const char* path, unsigned mode,
                      int exception_mask);

// Closes an open buffer first (the stream's tables start again), opens it, then writes or reads
// the header unless the stream is raw.
template <class FileStream, class Header>
void open_file_stream(FileStream& stream, FileBuf& buffer, const char* path, unsigned mode,
                      int exception_mask, Header header) {
    if (buffer.is_open()) {
        buffer.close();
        stream.reset();
    }
    if (open_file_buffer(stream, buffer, path, mode, exception_mask) &&
        !(stream.flags() & flag_raw))
        header();
}

} // namespace tarvo::io
