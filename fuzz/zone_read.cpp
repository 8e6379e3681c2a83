// Arbitrary zone bodies: the first byte picks the class (box or compound), the rest is its
// body. Nothing may crash; a body that reads cleanly writes and reads again into the same
// bytes, and the zone then answers every question and gives random points.
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "minigames/Zones/Zones.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace {

using namespace tarvo;
using puzzle::Zone;

boost::shared_ptr<Zone> make(std::uint8_t kind) {
    if (kind % 2 == 0)
        return boost::make_shared<puzzle::ZoneBox>();
    return boost::make_shared<puzzle::ZoneCompound>();
}

std::string written(const Zone& zone) {
    io::MemBuf buffer;
    {
        io::OStream out(&buffer);
        zone.write(out);
    }
    return std::string(buffer.data(), buffer.size());
}

// Null when the bytes do not read cleanly. The stream stays alive with the zone, as the
// children it read are held through it.
boost::shared_ptr<Zone> read(std::uint8_t kind, const char* data, std::size_t size,
                             std::unique_ptr<io::IStream>& in, io::MemBuf& buffer) {
    buffer.sputn(data, std::streamsize(size));
    buffer.pubseekpos(0, std::ios_base::in);
    in = std::make_unique<io::IStream>(&buffer);
    boost::shared_ptr<Zone> zone = make(kind);
    try {
        zone->read(*in);
    } catch (const std::exception&) {
        return nullptr;
    }
    return in->fail() ? nullptr : zone;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t kind = data[0];
    io::MemBuf buffer;
    std::unique_ptr<io::IStream> in;
    const boost::shared_ptr<Zone> zone =
        read(kind, reinterpret_cast<const char*>(data + 1), size - 1, in, buffer);
    if (!zone)
        return 0;
    const std::string once = written(*zone);
    io::MemBuf again_buffer;
    std::unique_ptr<io::IStream> again_in;
    const boost::shared_ptr<Zone> again =
        read(kind, once.data(), once.size(), again_in, again_buffer);
    if (!again || written(*again) != once)
        std::abort();

    volatile float sink = zone->area() + zone->radius() + zone->center().x;
    for (int i = 0; i < 4; ++i) {
        const math::Point2<float> p = zone->random_point();
        sink = sink + float(zone->contains(p.x, p.y));
        if (auto* compound = dynamic_cast<puzzle::ZoneCompound*>(zone.get()))
            for (float u : {0.f, 0.5f, 1.f})
                if (const boost::shared_ptr<Zone> child = compound->zone_at(u))
                    sink = sink + child->area();
    }
    (void)sink;
    return 0;
}
