// Object streams against cereal's binary archives over the same memory buffer: a vector of
// 32-bit values, a vector of short strings, and a graph of small polymorphic objects each held
// twice by shared pointers, written and read. Before timing, each side reads back what it
// wrote and is checked equal to the source (values, and for the graph the identity of the two
// holders of every object).
#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"

#include <benchmark/benchmark.h>
#include <boost/shared_ptr.hpp>
#include <cereal/archives/binary.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// kObjects must share no factor with 7919, the multiplier that orders the second half of the
// graph. Otherwise that half would repeat some objects and skip others, and each would no longer
// be held exactly twice.
constexpr std::size_t kInts = 1000000, kStrings = 100000, kObjects = 100000;

std::vector<std::int32_t> ints() {
    std::vector<std::int32_t> v(kInts);
    // The product is taken in std::size_t and cut to 32 bits, which spreads the values over the
    // whole signed range: where std::size_t has 64 bits, i = 1 gives 2654435761, stored as
    // -1640531535. The multiplier is odd, so no value repeats.
    for (std::size_t i = 0; i < kInts; ++i)
        v[i] = std::int32_t(i * 2654435761u);
    return v;
}

std::vector<std::string> strings() {
    std::vector<std::string> v(kStrings);
    // 100003 is prime and larger than kStrings, so all the strings differ. For i = 13, 102947 %
    // 100003 gives "item_2944"; the longest has 11 characters.
    for (std::size_t i = 0; i < kStrings; ++i)
        v[i] = "item_" + std::to_string(i * 7919 % 100003);
    return v;
}

// The graph's objects, in both libraries' forms: a small base with one value and a derived
// class with another, created through each library's own polymorphic registry.
class Shape : public tarvo::io::Object {
public:
    void write(tarvo::io::OStream& out) const override {
        tarvo::io::write_pod1(out, std::uint8_t(1));
        tarvo::io::write_pod4(out, m_value);
    }
    // Must mirror write() field by field: the leading byte has to be consumed for the value to be
    // read from its own position.
    void read(tarvo::io::IStream& in) override {
        std::uint8_t version = 0;
        tarvo::io::read_pod1(in, version);
        tarvo::io::read_pod4(in, m_value);
    }
    std::int32_t m_value = 0;
};

class Circle : public Shape {
public:
    // The base part goes first, and read() takes it back in the same order.
    void write(tarvo::io::OStream& out) const override {
        Shape::write(out);
        tarvo::io::write_pod4(out, m_radius);
    }
    void read(tarvo::io::IStream& in) override {
        Shape::read(in);
        tarvo::io::read_pod4(in, m_radius);
    }
    float m_radius = 0;
};

tarvo::Factory<Shape> g_shape_factory("class bench::Shape");
tarvo::Factory<Circle> g_circle_factory("class bench::Circle");

} // namespace

struct CerealShape {
    // Needed twice over: graph() hands derived objects to the shared pointer as base pointers,
    // which then deletes them through the base, and dynamic_cast needs a polymorphic type.
    virtual ~CerealShape() = default;
    template <class Archive> void serialize(Archive& archive) { archive(value); }
    std::int32_t value = 0;
};

struct CerealCircle : CerealShape {
    template <class Archive> void serialize(Archive& archive) {
        // base_class also tells cereal how the two types are related, which it needs to save and
        // load a CerealCircle held by a pointer to CerealShape.
        archive(cereal::base_class<CerealShape>(this), radius);
    }
    float radius = 0;
};

// Has to stand at global scope, hence the break in the unnamed namespace, and after the archive
// header, since it binds the type to the archives known by then.
CEREAL_REGISTER_TYPE(CerealCircle)

namespace {

// 1e5 objects, every third a circle, then the same objects again in another order: each
// object is held twice.
template <class Ptr, class Base, class Derived> std::vector<Ptr> graph() {
    std::vector<Ptr> v;
    v.reserve(2 * kObjects);
    for (std::size_t i = 0; i < kObjects; ++i) {
        Ptr p(i % 3 == 0 ? static_cast<Base*>(new Derived) : new Base);
        v.push_back(p);
    }
    // Slot kObjects + i shares the object of slot (i * 7919) % kObjects: for i = 13, 102947 %
    // 100000, so slot 100013 holds object 2947.
    for (std::size_t i = 0; i < kObjects; ++i)
        v.push_back(v[(i * 7919) % kObjects]);
    return v;
}

std::vector<boost::shared_ptr<Shape>> our_graph() {
    auto v = graph<boost::shared_ptr<Shape>, Shape, Circle>();
    // Filling the first half is enough, as the second half points to the same objects. Object 3 is
    // a circle and gets value 3 and radius 1.5.
    for (std::size_t i = 0; i < kObjects; ++i) {
        v[i]->m_value = std::int32_t(i);
        if (auto* c = dynamic_cast<Circle*>(v[i].get()))
            c->m_radius = float(i) * 0.5f;
    }
    return v;
}

std::vector<std::shared_ptr<CerealShape>> cereal_graph() {
    auto v = graph<std::shared_ptr<CerealShape>, CerealShape, CerealCircle>();
    // The same numbers as in our_graph(), so that both libraries carry equal data.
    for (std::size_t i = 0; i < kObjects; ++i) {
        v[i]->value = std::int32_t(i);
        if (auto* c = dynamic_cast<CerealCircle*>(v[i].get()))
            c->radius = float(i) * 0.5f;
    }
    return v;
}

// Same values, same kinds, and the second half holding the very objects of the first.
template <class Ptr, class Derived, class Value, class Radius>
bool same_graph(const std::vector<Ptr>& a, const std::vector<Ptr>& b, Value value, Radius radius) {
    // The sizes come first because the loop indexes both halves of b without further checks.
    if (a.size() != b.size() || a.size() != 2 * kObjects)
        return false;
    for (std::size_t i = 0; i < kObjects; ++i) {
        const auto* da = dynamic_cast<const Derived*>(a[i].get());
        const auto* db = dynamic_cast<const Derived*>(b[i].get());
        // The order matters: null holders are ruled out before they are dereferenced, and equal
        // kinds are established before radius(*db), so a non-null da implies a non-null db.
        if (!a[i] || !b[i] || value(*a[i]) != value(*b[i]) || bool(da) != bool(db) ||
            (da && radius(*da) != radius(*db)))
            return false;
        // Compares addresses within b alone, since a read graph has objects of its own. Two equal
        // copies in place of one shared object fail here.
        if (b[kObjects + i] != b[(i * 7919) % kObjects])
            return false;
    }
    return true;
}

bool same(const std::vector<boost::shared_ptr<Shape>>& a,
          const std::vector<boost::shared_ptr<Shape>>& b) {
    return same_graph<boost::shared_ptr<Shape>, Circle>(
        a, b, [](const Shape& s) { return s.m_value; }, [](const Circle& c) { return c.m_radius; });
}

bool same(const std::vector<std::shared_ptr<CerealShape>>& a,
          const std::vector<std::shared_ptr<CerealShape>>& b) {
    return same_graph<std::shared_ptr<CerealShape>, CerealCircle>(
        a, b, [](const CerealShape& s) { return s.value; },
        [](const CerealCircle& c) { return c.radius; });
}

// Serves the plain vectors. For graphs the non-template overloads win; == would compare the
// pointers' addresses, which differ after any read.
template <class T> bool same(const T& a, const T& b) {
    return a == b;
}

// Each side writes into and reads from a MemBuf rewound between rounds.
struct Ours {
    template <class T> static void write(tarvo::io::MemBuf& buffer, const T& value) {
        buffer.pubseekpos(0, std::ios_base::out);
        tarvo::io::OStream out(&buffer);
        tarvo::io::write_value(out, value);
    }
    template <class T> static void read(tarvo::io::MemBuf& buffer, T& value) {
        buffer.pubseekpos(0, std::ios_base::in);
        tarvo::io::IStream in(&buffer);
        tarvo::io::read_value(in, value);
    }
};

struct Cereal {
    template <class T> static void write(tarvo::io::MemBuf& buffer, const T& value) {
        buffer.pubseekpos(0, std::ios_base::out);
        std::ostream os(&buffer);
        // A new archive each time: cereal remembers the shared pointers an archive has saved, and
        // a reused one would write mere references to objects from the round before.
        cereal::BinaryOutputArchive archive(os);
        archive(value);
    }
    template <class T> static void read(tarvo::io::MemBuf& buffer, T& value) {
        buffer.pubseekpos(0, std::ios_base::in);
        std::istream is(&buffer);
        cereal::BinaryInputArchive archive(is);
        archive(value);
    }
};

// Side cannot be deduced and is named by the caller; T follows from the value and selects the
// same() overload.
template <class Side, class T> bool round_trip_holds(const T& value) {
    tarvo::io::MemBuf buffer;
    Side::write(buffer, value);
    T back;
    Side::read(buffer, back);
    return same(value, back);
}

template <class Side, class T> void write_row(benchmark::State& state, const T& value) {
    if (!round_trip_holds<Side>(value)) {
        state.SkipWithError("read back other values than written");
        return;
    }
    // Declared outside the loop, so its construction is not timed; every round overwrites the
    // bytes of the last.
    tarvo::io::MemBuf buffer;
    for (auto _ : state) {
        Side::write(buffer, value);
        benchmark::ClobberMemory();
    }
}

template <class Side, class T> void read_row(benchmark::State& state, const T& value) {
    if (!round_trip_holds<Side>(value)) {
        state.SkipWithError("read back other values than written");
        return;
    }
    tarvo::io::MemBuf buffer;
    Side::write(buffer, value);
    for (auto _ : state) {
        // Built and destroyed inside the loop, so allocating and freeing the values, for graphs
        // the objects too, is part of the time on both sides.
        T back;
        Side::read(buffer, back);
        benchmark::DoNotOptimize(back.data());
    }
}

void register_rows() {
    // Static because the benchmarks run after this function has returned, and so that the lambdas
    // can use the data without capturing it. All four sets are built here, even if a filter then
    // selects a single row.
    static const auto int_values = ints();
    static const auto string_values = strings();
    static const auto our_objects = our_graph();
    static const auto cereal_objects = cereal_graph();
    const auto add = [](const char* name, auto function) {
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMicrosecond);
    };
    add("cereal_ints_write/ours", [](auto& s) { write_row<Ours>(s, int_values); });
    add("cereal_ints_write/cereal", [](auto& s) { write_row<Cereal>(s, int_values); });
    add("cereal_ints_read/ours", [](auto& s) { read_row<Ours>(s, int_values); });
    add("cereal_ints_read/cereal", [](auto& s) { read_row<Cereal>(s, int_values); });
    add("cereal_strings_write/ours", [](auto& s) { write_row<Ours>(s, string_values); });
    add("cereal_strings_write/cereal", [](auto& s) { write_row<Cereal>(s, string_values); });
    add("cereal_strings_read/ours", [](auto& s) { read_row<Ours>(s, string_values); });
    add("cereal_strings_read/cereal", [](auto& s) { read_row<Cereal>(s, string_values); });
    add("cereal_graph_write/ours", [](auto& s) { write_row<Ours>(s, our_objects); });
    add("cereal_graph_write/cereal", [](auto& s) { write_row<Cereal>(s, cereal_objects); });
    add("cereal_graph_read/ours", [](auto& s) { read_row<Ours>(s, our_objects); });
    add("cereal_graph_read/cereal", [](auto& s) { read_row<Cereal>(s, cereal_objects); });
}

} // namespace

int main(int argc, char** argv) {
    // Registration must precede the run, which sees only the rows registered by then.
    register_rows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
