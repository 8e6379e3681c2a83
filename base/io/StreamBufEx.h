#pragma once
// Interfaces that stream buffers may add to std::streambuf for the object streams.
#include <cstdint>

namespace tarvo {
class ErrorInfo;
}

namespace tarvo::io {

// Name and last failure of a buffer, for the streams' error texts (file buffers).
class StreamBufEx {
public:
    virtual const ErrorInfo* last_error() const = 0;
    virtual const char* name() const = 0;

protected:
    ~StreamBufEx() = default;
};

// A buffer that knows how many bytes are left to read, so that lengths and counts read from
// a stream can be checked before anything is allocated.
class SizedStreamBuf {
public:
    // -1 when unknown.
    virtual std::int64_t remaining_bytes() = 0;

protected:
    ~SizedStreamBuf() = default;
};

} // namespace tarvo::io
