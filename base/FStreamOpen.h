#pragma once
// The open step shared by the file object streams.
#include "base/FileBuf.h"
#include "base/Stream.h"

namespace tarvo::io {

// Opens the buffer on the path (its name becomes the path); false after failing the stream
// with the file's system error.
bool open_file_buffer(Stream& stream, FileBuf& buffer, const char* path, unsigned mode,
                      int exception_mask);

} // namespace tarvo::io
