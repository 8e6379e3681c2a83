#pragma once
// A stream buffer over one growable block of memory (object streams kept in memory, such as
// the editor's undo states). Reading ends at the written data, never in the unused rest.
#include "base/io/StreamBufEx.h"

#include <streambuf>

namespace tarvo::io {

class MemBuf : public std::streambuf, public SizedStreamBuf {
public:
    MemBuf() = default;
    MemBuf(const MemBuf&) = delete;
    MemBuf& operator=(const MemBuf&) = delete;
    ~MemBuf() override;

    // Bytes allocated and bytes written.
    std::size_t capacity() const { return std::size_t(m_end - m_begin); }
    std::size_t size() const { return std::size_t(written_end() - m_begin); }
    const char* data() const { return m_begin; }

    std::int64_t remaining_bytes() override;

protected:
    int_type overflow(int_type c) override;
    int_type underflow() override;
    std::streamsize showmanyc() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    // The end of the written data: the furthest the put position has been.
    char* written_end() const;
    void note_written();

    char* m_begin = nullptr;
    char* m_end = nullptr;
    char* m_high = nullptr;
};

} // namespace tarvo::io
