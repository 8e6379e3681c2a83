#pragma once
// An input object stream over a file; opening reads the stream header.
#include "base/file/File.h"
#include "base/io/FStreamMixin.h"
#include "base/io/IStream.h"

namespace tarvo::io {

class IFStream : public FStreamMixin, public IStream {
public:
    IFStream();
    IFStream(const char* path, unsigned mode = mode_in,
             int exception_mask = default_exception_mask);
    ~IFStream() override;

    // A file that cannot be opened fails the stream with its system error and the path.
    void open(const char* path, unsigned mode = mode_in,
              int exception_mask = default_exception_mask);
    void close();
};

} // namespace tarvo::io
