#pragma once
// An input object stream over a named resource opened through the archive-formats manager.
#include "base/io/IStream.h"

#include <memory>
#include <streambuf>

namespace tarvo::io {

class ArcStreamMixin {
protected:
    std::unique_ptr<std::streambuf> m_arc_buffer;
};

class IArcStream : public ArcStreamMixin, public IStream {
public:
    // No buffer yet: the stream starts bad.
    IArcStream();
    ~IArcStream() override;

    // The mode is not used: resources are always read in binary. A name that cannot be opened
    // throws a Failure naming it (under the constructor's mask).
    void open(const char* path, unsigned mode = 1, int exception_mask = default_exception_mask);
};

} // namespace tarvo::io
