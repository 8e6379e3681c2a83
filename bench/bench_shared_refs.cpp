// Reading shared objects back from a memory stream: every object carries its own count
// block, which the stream holds until it is destroyed.
#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"

#include <benchmark/benchmark.h>
#include <boost/shared_ptr.hpp>
#include <vector>

namespace {

// Times rebuilding a vector of shared Item objects from a buffer that was filled once, before the
// timed loop. Item::write and Item::read must use the same order and widths, a one-byte version
// and then four bytes of value, or the fields after a mismatch would be read from the wrong place.
// Each iteration rewinds the buffer and reads through a new stream into an empty vector.
class Item : public tarvo::io::Object {
public:
    void write(tarvo::io::OStream& out) const override {
        tarvo::io::write_pod1(out, std::uint8_t(1));
        tarvo::io::write_pod4(out, m_value);
    }
    void read(tarvo::io::IStream& in) override {
        std::uint8_t version = 0;
        tarvo::io::read_pod1(in, version);
        tarvo::io::read_pod4(in, m_value);
    }
    std::int32_t m_value = 0;
};

tarvo::Factory<Item> g_item_factory("class bench::Item");

void read_shared_objects(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    tarvo::io::MemBuf buffer;
    {
        std::vector<boost::shared_ptr<Item>> items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            items.emplace_back(new Item);
            items.back()->m_value = std::int32_t(i);
        }
        tarvo::io::OStream out(&buffer);
        tarvo::io::write_value(out, items);
    }
    for (auto _ : state) {
        buffer.pubseekpos(0, std::ios_base::in);
        tarvo::io::IStream in(&buffer);
        // Declared after the stream, so it is destroyed before it. Both destructors run inside the
        // iteration, so the time covers freeing the objects and the stream's hold on them as well
        // as reading.
        std::vector<boost::shared_ptr<Item>> back;
        tarvo::io::read_value(in, back);
        if (back.size() != count)
            state.SkipWithError("short read");
        benchmark::DoNotOptimize(back.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}

BENCHMARK(read_shared_objects)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
