#pragma once
// The bytes a stream buffer holds ready to read, and the room it has ready to write. The
// standard buffer keeps both areas protected; member pointers named through a class derived
// from it reach them on any buffer. Moving bytes there directly is what sgetn and sputn do
// first, without their virtual call.
#include <cstddef>
#include <streambuf>

namespace tarvo::io {

struct BufferAreas : std::streambuf {
    static std::size_t ready(std::streambuf& b) {
        const char* next = (b.*&BufferAreas::gptr)();
        return next ? std::size_t((b.*&BufferAreas::egptr)() - next) : 0;
    }
    static const char* next(std::streambuf& b) { return (b.*&BufferAreas::gptr)(); }
    static void skip(std::streambuf& b, std::size_t n) { (b.*&BufferAreas::gbump)(int(n)); }

    static std::size_t room(std::streambuf& b) {
        char* put = (b.*&BufferAreas::pptr)();
        return put ? std::size_t((b.*&BufferAreas::epptr)() - put) : 0;
    }
    static char* put_next(std::streambuf& b) { return (b.*&BufferAreas::pptr)(); }
    static void put_skip(std::streambuf& b, std::size_t n) { (b.*&BufferAreas::pbump)(int(n)); }
};

// The most bytes moved in one step (within the bump functions' int).
constexpr std::size_t max_direct_move = std::size_t(1) << 30;

} // namespace tarvo::io
