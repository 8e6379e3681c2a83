// Vectors of plain numbers move as one block: the same bytes as element after element, on odd
// sizes, across the reader's steps, through buffers with and without bytes held ready, and
// the same partial result when the stream ends inside the data.
#include "base/io/Containers.h"
#include "tests/support/Streams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <streambuf>
#include <vector>

namespace tarvo::test {
namespace {

enum class Shade : std::int16_t { dark = -3, light = 700 };

// Element after element, as the stream format lays them out.
template <class T> std::string element_bytes(const std::vector<T>& v) {
    std::string bytes = le32(std::int32_t(v.size()));
    for (const T& e : v)
        bytes.append(reinterpret_cast<const char*>(&e), sizeof(T));
    return bytes;
}

template <class T> void expect_round_trip(const std::vector<T>& v) {
    MemoryStreams s;
    io::write_value(*s.out, v);
    EXPECT_TRUE(s.out->good());
    EXPECT_EQ(s.bytes(), element_bytes(v)) << v.size() << " elements of " << sizeof(T);
    std::vector<T> back{T()};
    io::read_value(s.reader(), back);
    EXPECT_FALSE(s.in->fail());
    EXPECT_EQ(back, v);
}

TEST(StreamBlocks, PlainVectorsKeepTheirElementBytes) {
    for (std::size_t n : {0u, 1u, 3u, 7u, 300001u}) {
        std::vector<std::int32_t> i32(n);
        std::vector<std::uint8_t> u8s(n);
        std::vector<double> f64(n);
        std::vector<Shade> shades(n);
        for (std::size_t k = 0; k < n; ++k) {
            i32[k] = std::int32_t(k * 2654435761u);
            u8s[k] = std::uint8_t(k * 7);
            f64[k] = double(k) / 3;
            shades[k] = k % 2 ? Shade::dark : Shade::light;
        }
        expect_round_trip(i32);
        expect_round_trip(u8s);
        expect_round_trip(f64);
        expect_round_trip(shades);
    }
}

// Hands out one byte at a time and holds none ready, as a buffer over a pipe might.
class TrickleBuf : public std::streambuf {
public:
    explicit TrickleBuf(std::string bytes) : m_bytes(std::move(bytes)) {}

protected:
    int_type underflow() override {
        if (m_at >= m_bytes.size())
            return traits_type::eof();
        m_one = m_bytes[m_at++];
        setg(&m_one, &m_one, &m_one + 1);
        return traits_type::to_int_type(m_one);
    }

private:
    std::string m_bytes;
    std::size_t m_at = 0;
    char m_one = 0;
};

// Reads v, which fails (here by throwing, as streams do by default) or not.
template <class T> bool read_fails(io::IStream& in, std::vector<T>& v) {
    try {
        io::read_value(in, v);
    } catch (const std::exception&) {
        return true;
    }
    return in.fail();
}

// A stream that ends inside the data: the elements read whole, then the one it ended in with
// the bytes that came and zeros for the rest, as element-wise reading left them; a count
// beyond the bytes left reads nothing.
TEST(StreamBlocks, TruncatedDataKeepsWholeElementsAndThePartOne) {
    const std::vector<std::int32_t> v = {0x11223344, -5, 0x7F000001, 0x0A0B0C0D, 9};
    const std::string full = element_bytes(v);
    for (std::size_t cut : {4u, 8u, 13u, 15u, 20u}) {
        const std::string bytes = full.substr(0, cut);
        for (bool trickle : {false, true}) {
            // A buffer that knows its size refuses the count first.
            std::vector<std::int32_t> expected;
            if (trickle || cut - 4 >= v.size()) {
                expected.assign(v.begin(), v.begin() + (cut - 4) / 4);
                std::int32_t part = 0;
                std::memcpy(&part, bytes.data() + 4 + 4 * expected.size(), (cut - 4) % 4);
                expected.push_back(part);
            }
            std::vector<std::int32_t> back;
            TrickleBuf slow(bytes);
            ByteStream fast(bytes);
            io::IStream trickled(&slow);
            io::IStream& in = trickle ? trickled : *fast;
            EXPECT_TRUE(read_fails(in, back)) << cut;
            EXPECT_EQ(back, expected) << "cut at " << cut << (trickle ? ", trickled" : "");
        }
    }
}

TEST(StreamBlocks, StringsReadFromHeldAndTrickledBytes) {
    const std::vector<std::string> v = {"", "a", "item_1234", std::string(300, 'x')};
    MemoryStreams s;
    io::write_value(*s.out, v);
    const std::string bytes = s.bytes();
    for (std::size_t cut : {bytes.size(), bytes.size() - 1}) {
        TrickleBuf slow(bytes.substr(0, cut));
        io::IStream trickled(&slow);
        ByteStream fast(bytes.substr(0, cut));
        for (io::IStream* in : {&trickled, fast.in.get()}) {
            std::vector<std::string> back;
            EXPECT_EQ(read_fails(*in, back), cut != bytes.size());
            if (cut == bytes.size())
                EXPECT_EQ(back, v);
            else
                EXPECT_EQ(back.size(), v.size());
        }
    }
}

} // namespace
} // namespace tarvo::test
