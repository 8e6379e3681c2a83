#pragma once
// Memory streams and hand-written little-endian bytes for the tests of stored classes.
// Header only: a suite that uses it links the object streams itself.
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace tarvo::test {

inline std::string le32(std::int32_t v) {
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[i] = char((std::uint32_t(v) >> (8 * i)) & 0xFF);
    return s;
}
inline std::string f32(float v) {
    std::string s(4, '\0');
    std::memcpy(&s[0], &v, 4);
    return s;
}
inline std::string u8(unsigned v) {
    return std::string(1, char(v));
}
inline std::string u16(unsigned v) {
    return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)};
}

// Writes into memory, then reads the same bytes back with a fresh stream.
struct MemoryStreams {
    io::MemBuf buffer;
    std::unique_ptr<io::OStream> out = std::make_unique<io::OStream>(&buffer);
    std::unique_ptr<io::IStream> in;

    io::IStream& reader() {
        out.reset();
        in = std::make_unique<io::IStream>(&buffer);
        return *in;
    }
    std::string bytes() const { return std::string(buffer.data(), buffer.size()); }
};

// An input stream over bytes written by hand.
struct ByteStream {
    io::MemBuf buffer;
    std::unique_ptr<io::IStream> in;

    explicit ByteStream(const std::string& bytes) {
        buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
        buffer.pubseekpos(0, std::ios_base::in);
        in = std::make_unique<io::IStream>(&buffer);
    }
    io::IStream& operator*() { return *in; }
    io::IStream* operator->() { return in.get(); }
};

} // namespace tarvo::test
