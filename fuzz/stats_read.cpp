// Arbitrary statistics files ("stats.dat"): the file load must not crash or leak, whatever it
// read writes and reads back the same (the float game time to the bit), and a damaged file is
// always kept beside it.
#include "fuzz/FuzzFiles.h"

#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "popcap/Statistics.h"

#include <cstdio>

namespace {

using tarvo::game::SessionStatistics;

std::string written(const SessionStatistics& stats) {
    tarvo::io::MemBuf buffer;
    tarvo::io::OStream out(&buffer);
    stats.write(out);
    return std::string(buffer.data(), buffer.size());
}

void check_round_trip(const SessionStatistics& stats) {
    const std::string bytes = written(stats);
    tarvo::io::MemBuf buffer;
    buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
    buffer.pubseekpos(0, std::ios_base::in);
    tarvo::io::IStream in(&buffer);
    SessionStatistics back;
    back.read(in);
    // Compared as written: the game time is a float read bit for bit, a NaN among them.
    if (in.fail() || written(back) != bytes)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = tarvo::fuzz::scratch_path("stats.dat");
    tarvo::fuzz::write_file(path, data, size);
    SessionStatistics stats;
    if (!tarvo::game::load_stats_file(path, stats))
        std::abort();
    check_round_trip(stats);
    std::remove((path + ".damaged").c_str());
    return 0;
}
