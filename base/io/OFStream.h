#pragma once
// An output object stream over a file; opening writes the stream header.
#include "base/file/File.h"
#include "base/io/FStreamMixin.h"
#include "base/io/OStream.h"

namespace tarvo::io {

class OFStream : public FStreamMixin, public OStream {
public:
    OFStream();
    OFStream(const char* path, unsigned mode = mode_out | mode_trunc,
             int exception_mask = default_exception_mask);
    ~OFStream() override;

    // A file that cannot be opened fails the stream with its system error and the path.
    void open(const char* path, unsigned mode = mode_out | mode_trunc,
              int exception_mask = default_exception_mask);
    // Fails the stream when pending output could not be written out.
    void close();
};

} // namespace tarvo::io
