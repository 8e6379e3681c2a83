#pragma once
// Opening an output object stream on a path whose folders may not exist yet.
#include "base/file/File.h"
#include "base/io/OFStream.h"

namespace tarvo {

// Makes every folder of the path, then opens the stream (writing its header). When the
// folders cannot be made the stream stays closed and its first write fails.
void open_for_writing(io::OFStream& stream, const char* path, unsigned mode = mode_out | mode_trunc,
                      int exception_mask = io::default_exception_mask);

} // namespace tarvo
