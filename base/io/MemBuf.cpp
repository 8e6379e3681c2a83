/*
 * Keeps a memory block that grows as it is written and can be read back and repositioned. m_begin
 * and m_end bound the block, and m_high marks the end of the written data. The put pointer can run
 * ahead of m_high between calls, so methods fold it in with note_written before they rely on
 * m_high or move the put area. Reading stops at m_high, and underflow widens the get area when
 * more has been written.
 */
#include "base/io/MemBuf.h"

#include "base/io/FactoryRegistry.h"

#include <algorithm>
#include <cstdlib>

namespace tarvo::io {

namespace {
constexpr std::size_t min_block = 4096;

struct RegisterName {
    RegisterName() { register_class_name(typeid(MemBuf), "class tarvo::io::MemBuf"); }
} g_register_name;
} // namespace

MemBuf::~MemBuf() {
    std::free(m_begin);
}

char* MemBuf::written_end() const {
    return std::max(m_high, pptr());
}

void MemBuf::note_written() {
    m_high = written_end();
}

std::int64_t MemBuf::remaining_bytes() {
    note_written();
    return gptr() ? std::int64_t(m_high - gptr()) : std::int64_t(m_high - m_begin);
}

MemBuf::int_type MemBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::eof();
    note_written();
    // Positions are kept as offsets because realloc may move the block. Capacity goes 0, 4096,
    // 8192; if memory runs out, the old block is freed and the buffer is left empty.
    const std::size_t put = std::size_t(pptr() - m_begin);
    const std::size_t high = std::size_t(m_high - m_begin);
    const std::size_t got = gptr() ? std::size_t(gptr() - m_begin) : 0;
    const std::size_t new_size = std::max(capacity() * 2, min_block);
    char* block = static_cast<char*>(std::realloc(m_begin, new_size));
    if (!block) {
        std::free(m_begin);
        m_begin = m_end = m_high = nullptr;
        setg(nullptr, nullptr, nullptr);
        setp(nullptr, nullptr);
        return traits_type::eof();
    }
    m_begin = block;
    m_end = block + new_size;
    block[put] = traits_type::to_char_type(c);
    setp(block + put + 1, m_end);
    m_high = block + std::max(high, put + 1);
    setg(block, block + got, m_high);
    return c;
}

MemBuf::int_type MemBuf::underflow() {
    note_written();
    char* get = gptr() ? gptr() : m_begin;
    if (get >= m_high)
        return traits_type::eof();
    setg(m_begin, get, m_high);
    return traits_type::to_int_type(*get);
}

std::streamsize MemBuf::showmanyc() {
    const std::int64_t left = remaining_bytes();
    return left > 0 ? std::streamsize(left) : -1;
}

MemBuf::pos_type MemBuf::seekpos(pos_type position, std::ios_base::openmode which) {
    // Must come before setp, which forgets the old put position: after writing 10 bytes, seeking
    // output to 0 still leaves 10 readable.
    note_written();
    const off_type offset = off_type(position);
    // Only the written data can be reached.
    if (offset < 0 || offset > m_high - m_begin)
        return pos_type(off_type(-1));
    char* at = m_begin + offset;
    // The get area never ends before the new position: with 10 bytes written and a get end of 4,
    // seeking to 7 gives an end of 7, and the next read goes through underflow, which extends it
    // to 10.
    if (which & std::ios_base::in)
        setg(m_begin, at, std::max(egptr() ? egptr() : m_begin, at));
    if (which & std::ios_base::out) {
        // setp resets the put position to its first argument.
        setp(at, m_end);
    }
    return position;
}

MemBuf::pos_type MemBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                 std::ios_base::openmode which) {
    // Telling a position (no move from the current one) seeks nothing: streams ask before and
    // after every object body.
    if (offset == 0 && direction == std::ios_base::cur) {
        if (which == std::ios_base::in && gptr())
            return pos_type(off_type(gptr() - m_begin));
        if (which == std::ios_base::out && pptr())
            return pos_type(off_type(pptr() - m_begin));
    }
    note_written();
    off_type base;
    switch (direction) {
    case std::ios_base::beg:
        base = 0;
        break;
    case std::ios_base::cur:
        // With both directions asked for, the get position is the base and both pointers move to
        // the result.
        if (which & std::ios_base::in)
            base = (gptr() ? gptr() : m_begin) - m_begin;
        else if (which & std::ios_base::out)
            base = (pptr() ? pptr() : m_begin) - m_begin;
        else
            return pos_type(off_type(-1));
        break;
    case std::ios_base::end:
        // Relative to the written data, not to the unused end of the block.
        base = m_high - m_begin;
        break;
    default:
        return pos_type(off_type(-1));
    }
    return seekpos(pos_type(base + offset), which);
}

} // namespace tarvo::io
