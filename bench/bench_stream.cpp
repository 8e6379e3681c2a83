// Object streams against memcpy of the same bytes: a vector of 32-bit values written and read,
// and a vector of short strings read, through a memory stream.
#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Each row pairs a stream operation with a hand-written memcpy version that handles the same
// layout, a 4-byte count followed by the elements. The inputs are generated the same way on every
// call, and stream_bytes() supplies the bytes that writers are compared with and readers start
// from. Results are checked after the timed loop, so checking costs no measured time and a
// mismatch turns the row into an error.
constexpr std::size_t kInts = 1000000, kStrings = 100000;

std::vector<std::int32_t> ints() {
    std::vector<std::int32_t> v(kInts);
    // The product is cut to its low 32 bits. As the multiplier is odd, every index gives a
    // different value: 0 for i = 0, -1640531535 for i = 1.
    for (std::size_t i = 0; i < kInts; ++i)
        v[i] = std::int32_t(i * 2654435761u);
    return v;
}

std::vector<std::string> strings() {
    std::vector<std::string> v(kStrings);
    // 100003 is prime and larger than kStrings, so no two strings are equal; i = 13 gives 102947 %
    // 100003, or "item_2944". Lengths run from 6 to 11 characters, short enough for the usual
    // standard libraries to store without a heap allocation.
    for (std::size_t i = 0; i < kStrings; ++i)
        v[i] = "item_" + std::to_string(i * 7919 % 100003);
    return v;
}

// The bytes the stream holds.
template <class T> std::string stream_bytes(const T& value) {
    tarvo::io::MemBuf buffer;
    tarvo::io::OStream out(&buffer);
    tarvo::io::write_value(out, value);
    return std::string(buffer.data(), buffer.size());
}

void ints_write_ours(benchmark::State& state) {
    const auto v = ints();
    tarvo::io::MemBuf buffer;
    for (auto _ : state) {
        // Back to the start, so each iteration overwrites the last one's bytes. If they were
        // appended instead, the size check after the loop, 4000004 bytes, would fail.
        buffer.pubseekpos(0, std::ios_base::out);
        tarvo::io::OStream out(&buffer);
        tarvo::io::write_value(out, v);
        // Makes the compiler assume the written memory is read, so it cannot drop the writes.
        benchmark::ClobberMemory();
    }
    if (std::string(buffer.data(), buffer.size()) != stream_bytes(v) ||
        buffer.size() != 4 + 4 * kInts)
        state.SkipWithError("wrong bytes");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kInts * 4);
}

void ints_write_memcpy(benchmark::State& state) {
    const auto v = ints();
    std::vector<char> bytes(4 + 4 * kInts);
    for (auto _ : state) {
        const std::int32_t n = std::int32_t(v.size());
        std::memcpy(bytes.data(), &n, 4);
        std::memcpy(bytes.data() + 4, v.data(), v.size() * 4);
        benchmark::ClobberMemory();
    }
    if (std::string(bytes.data(), bytes.size()) != stream_bytes(v))
        state.SkipWithError("wrong bytes");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kInts * 4);
}

// Reads v's stream bytes back through a memory stream.
template <class T> void read_ours(benchmark::State& state, const std::vector<T>& v) {
    const std::string bytes = stream_bytes(v);
    tarvo::io::MemBuf buffer;
    buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
    // Kept outside the loop so that its memory can be reused between iterations, as in the memcpy
    // rows. The comparison with v at the end also shows that reading replaces the old contents and
    // does not add to them.
    std::vector<T> back;
    for (auto _ : state) {
        buffer.pubseekpos(0, std::ios_base::in);
        tarvo::io::IStream in(&buffer);
        tarvo::io::read_value(in, back);
        benchmark::DoNotOptimize(back.data());
    }
    if (back != v)
        state.SkipWithError("read back wrong");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

void ints_read_ours(benchmark::State& state) {
    read_ours(state, ints());
}

void ints_read_memcpy(benchmark::State& state) {
    const auto v = ints();
    const std::string bytes = stream_bytes(v);
    std::vector<std::int32_t> back;
    for (auto _ : state) {
        std::int32_t n = 0;
        std::memcpy(&n, bytes.data(), 4);
        // Allocates and zeroes in the first iteration only; later the size already fits and the
        // call changes nothing.
        back.resize(std::size_t(n));
        std::memcpy(back.data(), bytes.data() + 4, back.size() * 4);
        benchmark::DoNotOptimize(back.data());
    }
    if (back != v)
        state.SkipWithError("read back wrong");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kInts * 4);
}

void strings_read_ours(benchmark::State& state) {
    read_ours(state, strings());
}

// The same bytes copied out: the count, then for each string its length and characters.
void strings_read_memcpy(benchmark::State& state) {
    const auto v = strings();
    const std::string bytes = stream_bytes(v);
    std::vector<std::string> back;
    for (auto _ : state) {
        // p walks through the bytes. The first string, "item_0", takes 4 bytes for its length and
        // 6 for its characters, so p moves on by 10 to the next length.
        const char* p = bytes.data();
        std::int32_t n = 0;
        std::memcpy(&n, p, 4);
        p += 4;
        back.resize(std::size_t(n));
        for (auto& s : back) {
            std::int32_t len = 0;
            std::memcpy(&len, p, 4);
            p += 4;
            // The string must have its full length before the copy, since memcpy writes straight
            // into its characters.
            s.resize(std::size_t(len));
            std::memcpy(s.data(), p, std::size_t(len));
            p += len;
        }
        benchmark::DoNotOptimize(back.data());
    }
    if (back != v)
        state.SkipWithError("read back wrong");
    // Counts the whole stream, including the count and the length fields, as read_ours does, so
    // the two rates can be compared.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// Names: <row>/ours and <row>/<reference>; scripts/bench.sh divides ours by each reference.
BENCHMARK(ints_write_ours)->Name("ints_write/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(ints_write_memcpy)->Name("ints_write/memcpy")->Unit(benchmark::kMicrosecond);
BENCHMARK(ints_read_ours)->Name("ints_read/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(ints_read_memcpy)->Name("ints_read/memcpy")->Unit(benchmark::kMicrosecond);
BENCHMARK(strings_read_ours)->Name("strings_read/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(strings_read_memcpy)->Name("strings_read/memcpy")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
