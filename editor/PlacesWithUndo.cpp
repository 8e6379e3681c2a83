#include "editor/PlacesWithUndo.h"

#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"

#include <cstdint>

namespace tarvo::game {

namespace {
// A place takes at least its version byte, its id and its two flags.
constexpr std::int64_t min_place_bytes = 1 + 4 + 2;
} // namespace

void PlacesWithUndo::assign(const Places& places) {
    m_places = places;
}

void PlacesWithUndo::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, std::int32_t(m_places.size()));
    for (const logic::Place& place : m_places) {
        if (!out.good())
            return;
        place.write(out);
    }
}

void PlacesWithUndo::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    m_places.clear();
    std::int32_t count = 0;
    if (!io::read_count(in, count) || !in.check_length(count, min_place_bytes, "Place count"))
        return;
    for (std::int32_t i = 0; i < count && in.good(); ++i) {
        m_places.emplace_back();
        // A place the stream could not give whole is not kept.
        try {
            m_places.back().read(in);
        } catch (...) {
            m_places.pop_back();
            throw;
        }
        if (in.fail())
            m_places.pop_back();
    }
}

} // namespace tarvo::game
