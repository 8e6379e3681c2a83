/*
 * Makes the path's folders first and opens the stream only when that succeeded.
 */
#include "base/io/OpenForWriting.h"

#include "base/file/FileSystem.h"

namespace tarvo {

void open_for_writing(io::OFStream& stream, const char* path, unsigned mode, int exception_mask) {
    if (create_directories(path))
        stream.open(path, mode, exception_mask);
}

} // namespace tarvo
